// QPainter with GDI meaning: pen 2 px, window-coloured brush, opaque bold text.
#include "canvas/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QCache>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace elektr {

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
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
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

QPen MakePen(Colour c) { return QPen(QtCanvas::ToQColor(c), kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The painter state every canvas starts from, apart from pen and font.
void Configure(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(QtCanvas::WindowColour());
  p.setBrush(QtCanvas::WindowColour());
}

// The operations themselves, shared by the painter and by the stamps made of them.
void PaintLine(QPainter& p, int x1, int y1, int x2, int y2) {
  double a = x1, b = y1, c = x2, d = y2;
  if (std::abs(a) < kFar && std::abs(b) < kFar && std::abs(c) < kFar && std::abs(d) < kFar)
    p.drawLine(x1, y1, x2, y2);
  else if (ClipFar(a, b, c, d))
    p.drawLine(QPointF(a, b), QPointF(c, d));
}

QRect GdiRect(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1));
}

void PaintRect(QPainter& p, int x1, int y1, int x2, int y2) { p.drawRect(GdiRect(x1, y1, x2, y2)); }

void PaintEllipse(QPainter& p, int x1, int y1, int x2, int y2) { p.drawEllipse(GdiRect(x1, y1, x2, y2)); }

void PaintArc(QPainter& p, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  constexpr double kDeg = 180.0 / 3.14159265358979323846;
  const double a0 = std::atan2(-(y3 - cy) / ry, (x3 - cx) / rx) * kDeg;
  const double a1 = std::atan2(-(y4 - cy) / ry, (x4 - cx) / rx) * kDeg;
  double span = a1 - a0;
  while (span <= 0) span += 360.0;
  p.drawArc(GdiRect(x1, y1, x2, y2), static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void PaintText(QPainter& p, int x, int y, const QString& s, int ascent) {
  if (std::abs(static_cast<double>(x)) > kFar || std::abs(static_cast<double>(y)) > kFar) return;  // never visible
  const qreal r = p.isActive() ? p.device()->devicePixelRatio() : 1;
  if (r == 1) {
    p.drawText(QPointF(x, y + ascent), s);
    return;
  }
  // At other ratios Qt blends the fractional edges of the opaque cell with what is under them: the
  // cell is filled here in whole device pixels, its edges at the nearest as at ratio 1, and wide
  // enough for the ink of glyphs that lean out of it (W, V).
  const QFontMetricsF fm(p.font(), p.device());
  const auto nearest = [r](double v) { return std::round(v * r) / r; };
  const auto down = [r](double v) { return std::floor(v * r) / r; };
  const auto up = [r](double v) { return std::ceil(v * r) / r; };
  const double top = y + ascent - fm.ascent();
  const QRectF ink = fm.boundingRect(s).translated(x, y + ascent);
  const QPointF from(std::min(nearest(x), down(ink.left())), std::min(nearest(top), down(ink.top())));
  const QPointF to(std::max(nearest(x + fm.horizontalAdvance(s)), up(ink.right())),
                   std::max(nearest(top + fm.ascent() + fm.descent()), up(ink.bottom())));
  p.fillRect(QRectF(from, to), p.background());
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(QPointF(x, y + ascent), s);
  p.setBackgroundMode(Qt::OpaqueMode);
}

// ---- Stamps: what an operation leaves on an RGB32 image, kept for the next time.
//
// Without antialiasing a line, rectangle, ellipse or arc sets each pixel it touches to the pen or
// the brush colour, whatever was there; an opaque text usually covers its cell with its own
// background first. Such a result moves with the operation, so it is painted once on a scratch
// image and then copied wherever the same operation comes again. A stamp is only made when the
// result was the same on two different backgrounds; anything else is painted for real.
//
// On an image with a device-pixel ratio the operations keep their logical coordinates and the
// stamps hold device pixels. A stamp is made at the image's ratio, and at a ratio of a half
// (0.5, 1.5, 2.5) for where its anchor falls inside a device pixel: an operation moved by a whole
// number of device pixels leaves the same pixels, one moved by half a device pixel does not. At
// quarter ratios (1.25) the round caps meet pixel centres exactly and the rasterizer's rounding
// differs from place to place: those and other ratios are painted for real.
//
// The stamps live in a QCache costed in bytes: the least recently used go first once the budget
// is full. An operation met once is kept as a bare entry, so that the second meeting makes its
// stamp; those entries share the budget.

enum Wid : int8_t { kLine, kRect, kEllipse, kArc, kText };

struct Kluch {
  Wid vid;
  int8_t colour;
  int16_t font;
  int32_t a[6];
  std::string text;
  uint8_t halves = 2;  // the image's device-pixel ratio, in halves
  uint8_t phase = 0;   // the anchor's place inside a device pixel (Faza)
  bool operator==(const Kluch& o) const {
    return vid == o.vid && colour == o.colour && font == o.font && halves == o.halves && phase == o.phase &&
           std::memcmp(a, o.a, sizeof a) == 0 && text == o.text;
  }
};

size_t qHash(const Kluch& k, size_t seed) noexcept {
  size_t h = std::hash<std::string>()(k.text) ^ seed;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(k.vid) | static_cast<uint64_t>(static_cast<uint8_t>(k.colour)) << 8 |
      static_cast<uint64_t>(static_cast<uint16_t>(k.font)) << 16 | static_cast<uint64_t>(k.halves) << 32 |
      static_cast<uint64_t>(k.phase) << 40);
  for (int32_t v : k.a) mix(static_cast<uint32_t>(v));
  return h;
}

struct Stamp {
  struct Run {
    int32_t dy, dx, len;
    uint32_t first;  // index of the run's first pixel in px
  };
  std::vector<Run> runs;
  std::vector<QRgb> px;
  bool made = false;  // false: the operation was met once, nothing painted yet
  bool ok = false;    // false: the result depends on the pixels under it
};

// Coordinates and sizes the stamps handle; anything past them is painted for real.
constexpr int kNear = 1 << 20;
constexpr int kMaxSize = 2048;
constexpr int kMaxArea = 1 << 17;  // pixels of the scratch image at ratio 1; up to four times that above
// Bytes the stamps may take: some thirty times what the largest picture uses (130 kB), so that a
// redraw finds every stamp of the pictures before it, and the readings of many steps stay stamped.
constexpr qsizetype kStampBudget = 4 << 20;

// What an entry costs: key, stamp, its runs and pixels, and about what the table spends on it.
qsizetype Bytes(const Kluch& k, const Stamp& s) {
  constexpr size_t kTable = 48;
  const size_t bytes = sizeof(Kluch) + k.text.size() + sizeof(Stamp) + kTable + s.runs.capacity() * sizeof(Stamp::Run) +
                       s.px.capacity() * sizeof(QRgb);
  return static_cast<qsizetype>(bytes);
}

struct StampCache {
  QCache<Kluch, Stamp> stamps{kStampBudget};
  std::map<std::pair<int, int>, int> ascent;  // pixels, by size in points and ratio in halves
};

StampCache& Cache() {
  static thread_local StampCache c;
  return c;
}

// The schematic font of each size; never destroyed, as a font must not outlive the application.
std::map<int, QFont>& Fonts() {
  static thread_local auto* fonts = new std::map<int, QFont>;
  return *fonts;
}

bool Blizko(int v) { return v >= -kNear && v <= kNear; }

// The device pixel of a logical coordinate at a ratio of n halves: floor(v * n / 2), exactly.
int Dev(int v, int n) {
  const int64_t t = static_cast<int64_t>(v) * n;
  return static_cast<int>(t >= 0 ? t / 2 : -((-t + 1) / 2));
}
// Logical coordinates that agree modulo this fall on the same place inside a device pixel.
int Period(int n) { return n % 2 == 0 ? 1 : 2; }
int Mod(int v, int q) {
  const int r = v % q;
  return r < 0 ? r + q : r;
}
int Faza(int ax, int ay, int n) { return Mod(ax, Period(n)) + 2 * Mod(ay, Period(n)); }

// The image a stamp goes into: its device pixels and its ratio in halves.
struct Target {
  uchar* bits;
  qsizetype bpl;
  int width, height, halves;
};

// Paints `paint` (an operation relative to its anchor at 0, 0, touching at most `box` in logical
// pixels) on two scratch images of different colours at the ratio and phase of key k, and keeps
// the device pixels it left, when they are the same on both.
template <class F>
Stamp MakeStamp(const Kluch& k, QRect box, Colour pen, const QFont& font, F&& paint) {
  Stamp s;
  constexpr int m = 4;
  const int n = k.halves, q = Period(n);
  int tx = m - box.left(), ty = m - box.top();
  tx += Mod(k.phase % 2 - tx, q);  // the anchor where it falls on the image
  ty += Mod(k.phase / 2 - ty, q);
  const int64_t lw = static_cast<int64_t>(tx) + box.right() + 1 + m,
                lh = static_cast<int64_t>(ty) + box.bottom() + 1 + m;
  if (lw <= 0 || lh <= 0) return s;
  const int64_t w = (lw * n + 1) / 2, h = (lh * n + 1) / 2;
  if (w * h > static_cast<int64_t>(kMaxArea) * std::min(n * n, 16) / 4) return s;
  const QRgb kA = qRgb(1, 2, 250), kB = qRgb(250, 3, 1);  // neither grey nor any pen colour
  QImage a(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  QImage b(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  a.fill(kA);
  b.fill(kB);
  a.setDevicePixelRatio(n / 2.0);
  b.setDevicePixelRatio(n / 2.0);
  const int dtx = Dev(tx, n), dty = Dev(ty, n);
  for (QImage* img : {&a, &b}) {
    QPainter p(img);
    Configure(p);
    p.setPen(MakePen(pen));
    p.setFont(font);
    paint(p, tx, ty);
  }
  // Gathered in reused buffers, so that the stamp takes no more than it holds.
  static thread_local std::vector<Stamp::Run> runs;
  static thread_local std::vector<QRgb> px;
  runs.clear();
  px.clear();
  for (int y = 0; y < h; ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < w;) {
      if (ra[x] == kA && rb[x] == kB) {
        ++x;
        continue;
      }
      Stamp::Run r{y - dty, x - dtx, 0, static_cast<uint32_t>(px.size())};
      for (; x < w && !(ra[x] == kA && rb[x] == kB); ++x) {
        if (ra[x] != rb[x]) return {};                                // shows what is underneath
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return {};  // may reach past the box
        px.push_back(ra[x]);
        ++r.len;
      }
      runs.push_back(r);
    }
  }
  s.runs.assign(runs.begin(), runs.end());
  s.px.assign(px.begin(), px.end());
  s.ok = true;
  return s;
}

// Copies a stamp anchored at device pixel (ax, ay) into the image; false when it cannot stand for
// the operation.
bool Copy(const Stamp& s, int ax, int ay, const Target& t) {
  if (!s.ok) return false;
  for (const Stamp::Run& r : s.runs) {
    const int y = ay + r.dy;
    if (y < 0 || y >= t.height) continue;
    int x0 = ax + r.dx;
    const int x1 = std::min(x0 + r.len, t.width);
    const QRgb* src = s.px.data() + r.first;
    if (x0 < 0) src -= x0, x0 = 0;
    if (x1 <= x0) continue;
    std::memcpy(t.bits + static_cast<qsizetype>(y) * t.bpl + static_cast<qsizetype>(x0) * 4, src,
                static_cast<size_t>(x1 - x0) * 4);
  }
  return true;
}

// Copies the stamp of operation k anchored at device pixel (ax, ay) into the image, making it when
// the operation comes the second time; false when the operation has to be painted for real.
template <class Box, class F>
bool Stamped(const Kluch& k, int ax, int ay, Box&& box, F&& paint, Colour pen, const QFont& font, const Target& t) {
  QCache<Kluch, Stamp>& stamps = Cache().stamps;
  const Stamp* s = stamps.object(k);
  if (!s) {  // the first time: remembered, painted for real
    auto* seen = new Stamp;
    stamps.insert(k, seen, Bytes(k, *seen));
    return false;
  }
  if (s->made) return Copy(*s, ax, ay, t);
  auto* made = new Stamp(MakeStamp(k, box(), pen, font, paint));
  made->made = true;
  // Copied before it goes in: a stamp beyond the budget is dropped at once.
  const bool copied = Copy(*made, ax, ay, t);
  stamps.insert(k, made, Bytes(k, *made));
  return copied;
}

// The box an operation from (0, 0) to (w, h) touches, pen included.
QRect Ramka(int w, int h) {
  return QRect(QPoint(std::min(0, w), std::min(0, h)), QPoint(std::max(0, w), std::max(0, h)))
      .adjusted(-kPenWidth, -kPenWidth, kPenWidth, kPenWidth);
}

}  // namespace

QColor QtCanvas::ToQColor(Colour c) {
  const SvedeniyaCveta& v = Cvet(c);
  return QColor(v.r, v.g, v.b);
}

qsizetype QtCanvas::StampCount() { return Cache().stamps.size(); }
qsizetype QtCanvas::StampBytes() { return Cache().stamps.totalCost(); }
qsizetype QtCanvas::StampBudget() { return Cache().stamps.maxCost(); }
void QtCanvas::SetStampBudget(qsizetype bytes) { Cache().stamps.setMaxCost(bytes); }

QColor QtCanvas::WindowColour() { return QColor(240, 240, 240); }

QStringList QtCanvas::FontFamilies() {
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

QFont QtCanvas::SchematicFont(int points) {
  QFont f;
  f.setFamilies(FontFamilies());
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  f.setPixelSize(PixelSizeForPoints(points));
  return f;
}

QtCanvas::QtCanvas(QPaintDevice* device) : painter_(device) {
  Configure(painter_);
  // Stamps go straight into the pixels of a plain RGB32 image (the window's picture), at a ratio
  // of whole halves up to 8; other ratios are painted for real.
  if (painter_.isActive() && device->devType() == QInternal::Image) {
    auto* img = static_cast<QImage*>(device);
    const double halves = img->devicePixelRatio() * 2;
    if (img->format() == QImage::Format_RGB32 && halves >= 1 && halves <= 16 && halves == std::floor(halves)) {
      bits_ = img->bits();  // the painter has detached the image already: the same pixels
      bpl_ = img->bytesPerLine();
      width_ = img->width();
      height_ = img->height();
      halves_ = static_cast<int>(halves);
    }
  }
  UsePen(Colour::clBlack);
  UseFont(12);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::SetPenColour(Colour c) { UsePen(c); }

void QtCanvas::SetFontSize(int points) { UseFont(points); }

void QtCanvas::UsePen(Colour c) {
  pen_ = c;
  painter_.setPen(MakePen(c));
}

void QtCanvas::UseFont(int points) {
  font_size_ = points;
  auto& fonts = Fonts();
  auto it = fonts.find(points);
  if (it == fonts.end()) it = fonts.emplace(points, SchematicFont(points)).first;
  painter_.setFont(it->second);
}

void QtCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

bool QtCanvas::Fits(std::initializer_list<int> coords) const {
  if (!bits_) return false;
  for (int v : coords)
    if (!Blizko(v)) return false;
  return true;
}

template <class Key, class Box, class F>
bool QtCanvas::CopyStamp(Key& k, int ax, int ay, Box&& box, F&& paint) {
  k.halves = static_cast<uint8_t>(halves_);
  k.phase = static_cast<uint8_t>(Faza(ax, ay, halves_));
  return Stamped(k, Dev(ax, halves_), Dev(ay, halves_), box, paint, pen_, painter_.font(),
                 Target{bits_, bpl_, width_, height_, halves_});
}

namespace {
bool Small(int w, int h) { return std::abs(w) <= kMaxSize && std::abs(h) <= kMaxSize; }
}  // namespace

void QtCanvas::LineTo(int x, int y) {
  const int x1 = x_, y1 = y_;
  x_ = x;
  y_ = y;
  if (Fits({x1, y1, x, y}) && Small(x - x1, y - y1)) {
    const int dx = x - x1, dy = y - y1;
    Kluch k{kLine, static_cast<int8_t>(pen_), 0, {dx, dy, 0, 0, 0, 0}, {}};
    if (CopyStamp(
            k, x1, y1, [dx, dy] { return Ramka(dx, dy); },
            [dx, dy](QPainter& p, int tx, int ty) { PaintLine(p, tx, ty, tx + dx, ty + dy); }))
      return;
  }
  PaintLine(painter_, x1, y1, x, y);
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (Fits({x1, y1, x2, y2}) && Small(x2 - x1, y2 - y1)) {
    const int w = x2 - x1, h = y2 - y1;
    Kluch k{kRect, static_cast<int8_t>(pen_), 0, {w, h, 0, 0, 0, 0}, {}};
    if (CopyStamp(
            k, x1, y1, [w, h] { return Ramka(w, h); },
            [w, h](QPainter& p, int tx, int ty) { PaintRect(p, tx, ty, tx + w, ty + h); }))
      return;
  }
  PaintRect(painter_, x1, y1, x2, y2);
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (Fits({x1, y1, x2, y2}) && Small(x2 - x1, y2 - y1)) {
    const int w = x2 - x1, h = y2 - y1;
    Kluch k{kEllipse, static_cast<int8_t>(pen_), 0, {w, h, 0, 0, 0, 0}, {}};
    if (CopyStamp(
            k, x1, y1, [w, h] { return Ramka(w, h); },
            [w, h](QPainter& p, int tx, int ty) { PaintEllipse(p, tx, ty, tx + w, ty + h); }))
      return;
  }
  PaintEllipse(painter_, x1, y1, x2, y2);
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (Fits({x1, y1, x2, y2, x3, y3, x4, y4}) && Small(x2 - x1, y2 - y1)) {
    const int w = x2 - x1, h = y2 - y1;
    const int a[6] = {w, h, x3 - x1, y3 - y1, x4 - x1, y4 - y1};
    Kluch k{kArc, static_cast<int8_t>(pen_), 0, {a[0], a[1], a[2], a[3], a[4], a[5]}, {}};
    if (CopyStamp(
            k, x1, y1, [w, h] { return Ramka(w, h); },
            [&a](QPainter& p, int tx, int ty) {
              PaintArc(p, tx, ty, tx + a[0], ty + a[1], tx + a[2], ty + a[3], tx + a[4], ty + a[5]);
            }))
      return;
  }
  PaintArc(painter_, x1, y1, x2, y2, x3, y3, x4, y4);
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  const auto qs = [text] { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); };
  if (!Fits({x, y}) || text.size() > 256) {
    PaintText(painter_, x, y, qs(), painter_.fontMetrics().ascent());
    return;
  }
  auto& ascents = Cache().ascent;
  auto as = ascents.find({font_size_, halves_});
  if (as == ascents.end()) as = ascents.emplace(std::pair{font_size_, halves_}, painter_.fontMetrics().ascent()).first;
  const int ascent = as->second;
  Kluch k{kText, static_cast<int8_t>(pen_), static_cast<int16_t>(font_size_), {0, 0, 0, 0, 0, 0}, std::string(text)};
  const auto box = [this, &qs, ascent] {
    // The ink and the opaque cell, with room for glyphs that lean out of it.
    const QFontMetrics fm = painter_.fontMetrics();
    const QString s = qs();
    const int pad = PixelSizeForPoints(font_size_);
    return fm.boundingRect(s)
        .translated(0, ascent)
        .united(QRect(0, 0, fm.horizontalAdvance(s) + 1, fm.height() + 1))
        .adjusted(-pad, -pad, pad, pad);
  };
  const auto paint = [&qs, ascent](QPainter& p, int tx, int ty) { PaintText(p, tx, ty, qs(), ascent); };
  if (CopyStamp(k, x, y, box, paint)) return;
  PaintText(painter_, x, y, qs(), ascent);
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), WindowColour());
}

}  // namespace elektr
