// The one drawing surface of the program: GDI-like operations in client pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace elektr {

enum class Colour { clBlack, clRed, clGreen, clBlue, clMaroon, clFuchsia };

// The colours of the program, once: the name written in canvas records and the RGB value.
struct SvedeniyaCveta {
  Colour cvet;
  std::string_view imya;      // as canvas records write it
  std::string_view nazvanie;  // as a screen reader says it
  uint8_t r, g, b;
};
inline constexpr SvedeniyaCveta kCveta[] = {
    {Colour::clBlack, "clBlack", "чёрный", 0, 0, 0},        {Colour::clRed, "clRed", "красный", 255, 0, 0},
    {Colour::clGreen, "clGreen", "зелёный", 0, 128, 0},     {Colour::clBlue, "clBlue", "синий", 0, 0, 255},
    {Colour::clMaroon, "clMaroon", "бордовый", 128, 0, 0}, {Colour::clFuchsia, "clFuchsia", "лиловый", 255, 0, 255},
};
// Each colour's row stands at its own number, and every colour has one.
constexpr bool CvetaPoPoryadku() {
  for (size_t i = 0; i < std::size(kCveta); ++i)
    if (static_cast<size_t>(kCveta[i].cvet) != i) return false;
  return std::size(kCveta) == static_cast<size_t>(Colour::clFuchsia) + 1;
}
static_assert(CvetaPoPoryadku());
constexpr const SvedeniyaCveta& Cvet(Colour c) { return kCveta[static_cast<size_t>(c)]; }

// Name of the colour constant, as written in canvas records.
constexpr std::string_view ColourName(Colour c) { return Cvet(c).imya; }
// The colour of a record's name; nullopt for any other text.
std::optional<Colour> ColourPoImeni(std::string_view imya);

class Canvas {
 public:
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // Outlined with the pen, filled with the brush; right and bottom edges excluded.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Counter-clockwise from the radial through (x3,y3) to the radial through (x4,y4).
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  // Top-left of the text cell, opaque background.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Fill with the brush (the window colour).
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  virtual void SetPenColour(Colour c) = 0;
  virtual Colour PenColour() const = 0;
  virtual void SetFontSize(int points) = 0;
  virtual int FontSize() const = 0;
  virtual ~Canvas() = default;
};

// The drawing area that every redraw clears first.
inline constexpr int kRisX1 = 0, kRisY1 = 40, kRisX2 = 1100, kRisY2 = 700;

inline void ClearDrawingArea(Canvas& c) { c.FillRect(kRisX1, kRisY1, kRisX2, kRisY2); }

}  // namespace elektr
