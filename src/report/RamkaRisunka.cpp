// The lab's picture for a report: the redraw on a copy, and the bounds of what it draws in 64 bits.
#include "report/RamkaRisunka.h"

#include <algorithm>

#include "lab/Roads.h"
#include "state/Lab.h"

namespace elektr {

bool LabIdet(const Lab& lab) { return lab.st.Tema.has_value() && lab.st.NomWar > 0 && lab.view.ParamGB.visible; }

void NarisovatLab(const Lab& lab, Canvas& c) {
  Lab kopiya = lab;
  PeremRedraw(kopiya, c);
}

void RamkaRisunka::MoveTo(int x, int y) {
  c_.MoveTo(x, y);
  x_ = x, y_ = y;
}

void RamkaRisunka::LineTo(int x, int y) {
  c_.LineTo(x, y);
  Zanyato(std::min(x_, x), std::min(y_, y), std::max(x_, x), std::max(y_, y));
  x_ = x, y_ = y;
}

void RamkaRisunka::Rectangle(int x1, int y1, int x2, int y2) {
  c_.Rectangle(x1, y1, x2, y2);
  ZanyatoPryamougolnikom(x1, y1, x2, y2);
}

void RamkaRisunka::Ellipse(int x1, int y1, int x2, int y2) {
  c_.Ellipse(x1, y1, x2, y2);
  ZanyatoPryamougolnikom(x1, y1, x2, y2);
}

void RamkaRisunka::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  c_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
  ZanyatoPryamougolnikom(x1, y1, x2, y2);
}

void RamkaRisunka::TextOut(int x, int y, std::string_view t) {
  c_.TextOut(x, y, t);
  int32_t w = 0, h = 0;
  if (razmer_) razmer_(c_.FontSize(), t, w, h);
  Zanyato(x, y, int64_t{x} + w - 1, int64_t{y} + h - 1);
}

void RamkaRisunka::ZanyatoPryamougolnikom(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // Corners given right to left (or bottom to top) cover what lies between them, both excluded.
  if (x2 < x1) std::swap(x1, x2), x1 += 1, x2 -= 1;
  if (y2 < y1) std::swap(y1, y2), y1 += 1, y2 -= 1;
  Zanyato(x1, y1, x2, y2);
}

void RamkaRisunka::Zanyato(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // The pen's half width around.
  x1 -= 1, y1 -= 1, x2 += 1, y2 += 1;
  if (!est_) {
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    est_ = true;
    return;
  }
  x1_ = std::min(x1_, x1), y1_ = std::min(y1_, y1), x2_ = std::max(x2_, x2), y2_ = std::max(y2_, y2);
}

Pryamougolnik RamkaRisunka::Vidno() const {
  if (!est_) return kVidimo;
  constexpr int64_t kPole = 8;
  const int64_t vx1 = kVidimo.x, vy1 = kVidimo.y, vx2 = vx1 + kVidimo.w - 1, vy2 = vy1 + kVidimo.h - 1;
  const int64_t x1 = std::max(x1_ - kPole, vx1), y1 = std::max(y1_ - kPole, vy1);
  const int64_t x2 = std::min(x2_ + kPole, vx2), y2 = std::min(y2_ + kPole, vy2);
  if (x1 > x2 || y1 > y2) return kVidimo;
  // Within kVidimo, so every value fits.
  return {static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2 - x1 + 1),
          static_cast<int32_t>(y2 - y1 + 1)};
}

}  // namespace elektr
