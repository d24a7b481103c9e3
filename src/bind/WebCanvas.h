// A canvas that keeps its operations for the web page to paint: numbers in one array, texts beside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/Canvas.h"

namespace elektr {

class WebCanvas : public Canvas {
 public:
  // The operations as the page reads them from Chisla(): the code, then its numbers.
  //   kFill x1 y1 x2 y2 | kLine x1 y1 x2 y2 colour | kRect, kEllipse x1 y1 x2 y2 colour
  //   kArc x1 y1 x2 y2 x3 y3 x4 y4 colour | kText x y size colour (its text the next of Teksty())
  enum Kod : int32_t { kFill = 1, kLine, kRect, kEllipse, kArc, kText };

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, std::string_view text) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void SetPenColour(Colour c) override { pen_ = c; }
  Colour PenColour() const override { return pen_; }
  void SetFontSize(int points) override { font_ = points; }
  int FontSize() const override { return font_; }

  const std::vector<int32_t>& Chisla() const { return chisla_; }
  // The texts of the kText operations, each ended by a newline (no text holds one).
  const std::string& Teksty() const { return teksty_; }
  // Forgets the operations once the page has painted them; pen, font and position stay.
  void Sbros() {
    chisla_.clear();
    teksty_.clear();
  }

 private:
  void Dobavit(std::initializer_list<int32_t> v) { chisla_.insert(chisla_.end(), v); }
  std::vector<int32_t> chisla_;
  std::string teksty_;
  Colour pen_ = Colour::clBlack;
  int font_ = 12;
  int x_ = 0, y_ = 0;
};

}  // namespace elektr
