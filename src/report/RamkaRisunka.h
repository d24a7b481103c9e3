// The lab's picture for a report or a saved file: drawn without the clear, and the part of it that shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "canvas/Canvas.h"

namespace elektr {

struct Lab;

// Whether a lab is on the screen (started and not back at the title screen).
bool LabIdet(const Lab& lab);

// The picture of the lab as the window shows it: the redraw road run on a copy of the lab.
void NarisovatLab(const Lab& lab, Canvas& c);

// A rectangle of client pixels: left, top, width, height.
struct Pryamougolnik {
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Pryamougolnik&) const = default;
};

// The part of the drawing area the main window shows during a lab: its client area ends at the
// right, the header covers the top and the parameter panels everything from 512 down.
inline constexpr Pryamougolnik kVidimo{0, 50, 1026, 462};

// The width and height in pixels a text takes at a font size in points (the shell measures).
using RazmerTeksta = std::function<void(int punkty, std::string_view tekst, int32_t& w, int32_t& h)>;

// Forwards every operation but the clearing fill, so that a picture keeps only what is drawn, and
// notes what the drawing covers. Coordinates are the canvas's ints; the bounds are kept in 64 bits,
// so offsets at the ends of the int range overflow nothing.
class RamkaRisunka : public Canvas {
 public:
  RamkaRisunka(Canvas& c, RazmerTeksta razmer) : c_(c), razmer_(std::move(razmer)) {}
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, std::string_view t) override;
  void FillRect(int, int, int, int) override {}
  void SetPenColour(Colour col) override { c_.SetPenColour(col); }
  Colour PenColour() const override { return c_.PenColour(); }
  void SetFontSize(int p) override { c_.SetFontSize(p); }
  int FontSize() const override { return c_.FontSize(); }

  // The part to show: what the drawing covers with a margin, within kVidimo; kVidimo when nothing
  // of the drawing falls inside it.
  Pryamougolnik Vidno() const;

 private:
  // Inclusive bounds (x2 may be x1 - 1 for what has no width), the pen's half width added.
  void Zanyato(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  void ZanyatoPryamougolnikom(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  Canvas& c_;
  RazmerTeksta razmer_;
  int x_ = 0, y_ = 0;
  bool est_ = false;
  int64_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;  // inclusive, as drawn
};

}  // namespace elektr
