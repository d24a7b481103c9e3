// The page's canvas: each operation as numbers, texts apart.
#include "bind/WebCanvas.h"

namespace elektr {

// Nothing is recorded here; the next LineTo takes its start from this position.
void WebCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void WebCanvas::LineTo(int x, int y) {
  // Each line carries its own start, then its end becomes the next start: after MoveTo(0, 0),
  // LineTo(5, 0) and LineTo(5, 5) record 0 0 5 0 and 5 0 5 5.
  Dobavit({kLine, x_, y_, x, y, static_cast<int32_t>(pen_)});
  x_ = x;
  y_ = y;
}

void WebCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Dobavit({kRect, x1, y1, x2, y2, static_cast<int32_t>(pen_)});
}

void WebCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Dobavit({kEllipse, x1, y1, x2, y2, static_cast<int32_t>(pen_)});
}

void WebCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Dobavit({kArc, x1, y1, x2, y2, x3, y3, x4, y4, static_cast<int32_t>(pen_)});
}

void WebCanvas::TextOut(int x, int y, std::string_view text) {
  Dobavit({kText, x, y, font_, static_cast<int32_t>(pen_)});
  // A newline inside the text would split it in two and shift the texts of all later kText
  // operations.
  for (char ch : text) teksty_ += ch == '\n' ? ' ' : ch;
  teksty_ += '\n';
}

void WebCanvas::FillRect(int x1, int y1, int x2, int y2) { Dobavit({kFill, x1, y1, x2, y2}); }

}  // namespace elektr
