// Colour names shared by every canvas.
#include "canvas/Canvas.h"

std::string_view ColourName(Colour c) {
  switch (c) {
    case Colour::clBlack: return "clBlack";
    case Colour::clRed: return "clRed";
    case Colour::clGreen: return "clGreen";
    case Colour::clBlue: return "clBlue";
    case Colour::clMaroon: return "clMaroon";
    case Colour::clFuchsia: return "clFuchsia";
  }
  return "clBlack";
}
