// QPainter with GDI meaning: pen 2 px, window-coloured brush, opaque bold text.
#include "canvas/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kPenWidth = 2;

// Far beyond any window; the painter never sees coordinates past this.
constexpr double kFar = 1 << 24;

int Near(int v) { return v > kFar ? static_cast<int>(kFar) : (v < -kFar ? static_cast<int>(-kFar) : v); }

// Cuts the segment to the far box so that its visible part keeps its direction.
bool ClipFar(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kFar, kFar - x1, y1 + kFar, kFar - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

int PixelSizeForPoints(int points) {
  // 96 dpi: 12 pt = 16 px, 8 pt = 11 px.
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}
}  // namespace

QColor QtCanvas::ToQColor(Colour c) {
  switch (c) {
    case Colour::clBlack: return QColor(0, 0, 0);
    case Colour::clRed: return QColor(255, 0, 0);
    case Colour::clGreen: return QColor(0, 128, 0);
    case Colour::clBlue: return QColor(0, 0, 255);
    case Colour::clMaroon: return QColor(128, 0, 0);
    case Colour::clFuchsia: return QColor(255, 0, 255);
  }
  return QColor(0, 0, 0);
}

QColor QtCanvas::WindowColour() { return QColor(240, 240, 240); }

QFont QtCanvas::SchematicFont(int points) {
  QFont f;
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  f.setPixelSize(PixelSizeForPoints(points));
  return f;
}

QtCanvas::QtCanvas(QPaintDevice* device) : painter_(device) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setBackground(WindowColour());
  painter_.setBrush(WindowColour());
  UsePen(Colour::clBlack);
  UseFont(12);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::SetPenColour(Colour c) { UsePen(c); }

void QtCanvas::SetFontSize(int points) { UseFont(points); }

void QtCanvas::UsePen(Colour c) {
  pen_ = c;
  QPen pen(ToQColor(c), kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter_.setPen(pen);
}

void QtCanvas::UseFont(int points) {
  font_size_ = points;
  painter_.setFont(SchematicFont(points));
}

void QtCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void QtCanvas::LineTo(int x, int y) {
  double x1 = x_, y1 = y_, x2 = x, y2 = y;
  if (std::abs(x1) < kFar && std::abs(y1) < kFar && std::abs(x2) < kFar && std::abs(y2) < kFar)
    painter_.drawLine(x_, y_, x, y);
  else if (ClipFar(x1, y1, x2, y2))
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  x_ = x;
  y_ = y;
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  painter_.drawRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                          QSize(std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1)));
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  painter_.drawEllipse(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QSize(std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1)));
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  constexpr double kDeg = 180.0 / 3.14159265358979323846;
  const double a0 = std::atan2(-(y3 - cy) / ry, (x3 - cx) / rx) * kDeg;
  const double a1 = std::atan2(-(y4 - cy) / ry, (x4 - cx) / rx) * kDeg;
  double span = a1 - a0;
  while (span <= 0) span += 360.0;
  const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)),
                QSize(std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1));
  painter_.drawArc(r, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (std::abs(static_cast<double>(x)) > kFar || std::abs(static_cast<double>(y)) > kFar) return;  // never visible
  const QFontMetrics fm = painter_.fontMetrics();
  painter_.drawText(QPointF(x, y + fm.ascent()), s);
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), WindowColour());
}
