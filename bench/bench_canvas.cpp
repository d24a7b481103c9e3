// Where a full redraw spends its time on the window's image: each canvas operation timed by kind.
#include <benchmark/benchmark.h>

#include <QImage>
#include <array>
#include <chrono>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"

using namespace elektr;

namespace {

// Times the drawing calls of a full redraw by kind, for one theme per benchmark argument. The lab
// is started on the plain canvas, so drawing done at the start stays out of the sums. Each
// iteration then redraws through a forwarding wrapper that adds to per-kind totals, which are
// divided by the iteration count after the loop.
const KodTemy kTemyCanvas[] = {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo};

// kWidov comes last so that it equals the number of kinds and sizes the arrays; a new kind goes
// before it, with its name at the same place in kWidName.
enum Wid { kLine, kRect, kEllipse, kArc, kText, kFill, kPen, kFont, kWidov };
const char* const kWidName[kWidov] = {"line", "rect", "ellipse", "arc", "text", "fill", "pen", "font"};

// Forwards to a canvas and adds up the time and the count of each kind of operation.
class Sekundomer : public Canvas {
 public:
  explicit Sekundomer(Canvas& c) : c_(c) {}
  // Forwarded untimed, so the cost of moves appears in no counter.
  void MoveTo(int x, int y) override { c_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    Time(kLine, [&] { c_.LineTo(x, y); });
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Time(kRect, [&] { c_.Rectangle(x1, y1, x2, y2); });
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    Time(kEllipse, [&] { c_.Ellipse(x1, y1, x2, y2); });
  }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    Time(kArc, [&] { c_.Arc(x1, y1, x2, y2, x3, y3, x4, y4); });
  }
  void TextOut(int x, int y, std::string_view t) override {
    Time(kText, [&] { c_.TextOut(x, y, t); });
  }
  void FillRect(int x1, int y1, int x2, int y2) override {
    Time(kFill, [&] { c_.FillRect(x1, y1, x2, y2); });
  }
  void SetPenColour(Colour col) override {
    Time(kPen, [&] { c_.SetPenColour(col); });
  }
  Colour PenColour() const override { return c_.PenColour(); }
  void SetFontSize(int p) override {
    Time(kFont, [&] { c_.SetFontSize(p); });
  }
  int FontSize() const override { return c_.FontSize(); }

  std::array<double, kWidov> ns{};
  std::array<int64_t, kWidov> count{};

 private:
  template <class F>
  void Time(Wid v, F&& f) {
    // Part of the clock's own cost falls inside the interval, which weighs most on very short
    // calls such as pen changes.
    const auto t0 = std::chrono::steady_clock::now();
    f();
    ns[v] += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    ++count[v];
  }
  Canvas& c_;
};

// A full redraw of variant 1; counters: microseconds per redraw and calls per redraw of each kind.
void BM_RedrawImageByOperation(benchmark::State& state) {
  const int t = static_cast<int>(state.range(0));
  QImage image(1100, 740, QImage::Format_RGB32);
  QtCanvas q(&image);
  Lab lab;
  VyborTemy(lab, kTemyCanvas[t]);
  ZakrytieWar(lab, 1);
  PuskLab(lab, q);
  Sekundomer c(q);
  for (auto _ : state) Pererisovka(lab, c);
  const double n = static_cast<double>(state.iterations());
  for (int v = 0; v < kWidov; ++v) {
    if (c.count[v] == 0) continue;
    // Nanoseconds summed over all iterations become microseconds per redraw: 3,000,000 ns over 100
    // iterations gives 30.
    state.counters[std::string(kWidName[v]) + "_us"] = c.ns[v] / n / 1000.0;
    state.counters[std::string(kWidName[v]) + "_n"] = static_cast<double>(c.count[v]) / n;
  }
  state.SetLabel(std::string(ImyaTemy(kTemyCanvas[t])));
}
// DenseRange includes both ends, so 0 to 5 matches the six entries of kTemyCanvas.
BENCHMARK(BM_RedrawImageByOperation)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
