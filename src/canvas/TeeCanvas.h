// Forwards every operation to two canvases (the window's image and a record).
#pragma once

#include "canvas/Canvas.h"

namespace elektr {

// Calls go to a_ first and then to b_, and the getters answer from a_ alone. That answer holds for
// b_ too only if both canvases start with the same pen and font and are afterwards changed through
// this object.
class TeeCanvas : public Canvas {
 public:
  TeeCanvas(Canvas& a, Canvas& b) : a_(a), b_(b) {}
  void MoveTo(int x, int y) override { a_.MoveTo(x, y), b_.MoveTo(x, y); }
  void LineTo(int x, int y) override { a_.LineTo(x, y), b_.LineTo(x, y); }
  void Rectangle(int x1, int y1, int x2, int y2) override { a_.Rectangle(x1, y1, x2, y2), b_.Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { a_.Ellipse(x1, y1, x2, y2), b_.Ellipse(x1, y1, x2, y2); }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    a_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    b_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  void TextOut(int x, int y, std::string_view t) override { a_.TextOut(x, y, t), b_.TextOut(x, y, t); }
  void FillRect(int x1, int y1, int x2, int y2) override { a_.FillRect(x1, y1, x2, y2), b_.FillRect(x1, y1, x2, y2); }
  void SetPenColour(Colour c) override { a_.SetPenColour(c), b_.SetPenColour(c); }
  Colour PenColour() const override { return a_.PenColour(); }
  void SetFontSize(int p) override { a_.SetFontSize(p), b_.SetFontSize(p); }
  int FontSize() const override { return a_.FontSize(); }

 private:
  // The canvases are held by reference and not owned, so both must outlive this object.
  Canvas& a_;
  Canvas& b_;
};

}  // namespace elektr
