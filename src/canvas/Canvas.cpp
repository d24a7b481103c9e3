// Colour names of the canvas records, read back.
#include "canvas/Canvas.h"

namespace elektr {

std::optional<Colour> ColourPoImeni(std::string_view imya) {
  for (const SvedeniyaCveta& c : kCveta)
    if (c.imya == imya) return c.cvet;
  return std::nullopt;
}

}  // namespace elektr
