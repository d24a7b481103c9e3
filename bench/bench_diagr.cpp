// Vector diagrams of each theme, on the window's image and on a record.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include "canvas/QtCanvas.h"
#include "canvas/RecordingCanvas.h"
#include "diagrams/UDiagr.h"
#include "state/Lab.h"

using namespace elektr;

namespace {

const KodTemy kTemy[] = {KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo};

// A lab of the theme with values of a typical task, as the calculation leaves them.
Lab DiagrLab(int tema) {
  Lab lab;
  LabState& s = lab.st;
  s.Tema = kTemy[tema];
  lab.kadr.XPerem = 550;
  lab.kadr.YPerem = 220;
  switch (tema) {
    case 0:
      s.TokI[0] = 0.5;
      s.NaprR = {0, 50, 40};
      s.NaprL = {0, 45, 35};
      s.NaprC = {0, 80, 70};
      break;
    case 1:
    case 2:
      s.UIst = 100;
      s.PostZn[1] = 100;
      s.TokR = {0, 0.2, 0.1};
      s.TokL = {0, 0.3, 0.2};
      s.TokC = {0, 0.15, 0.12};
      break;
    default:
      // Variant 2, task 3: phase B changed, phase C open; Ul = 380, Z1 = 55.
      s.NulProv = tema == 3 ? "Nn" : "No";
      s.Regim = "OC";
      s.FazaIzm = 'B';
      s.PovTok = 'P';
      lab.view.UpD1.position = 380;
      if (tema == 3) {
        s.NaprR = {219.393, 219.393, 219.393, 219.393, 0, 658.179};
        s.TokR = {0, 3.98897, 0, 1.99448, 3.45455};
      } else {
        s.NaprR = {219.393, 126.667, 341.6, 253.333, 136.8, 658.179};
        s.TokR = {0, 2.30303, 0, 2.30303, 0};
      }
      break;
  }
  return lab;
}

// Passes on only the operations picked by a mask: 1 lines, 2 ellipses, 4 texts.
class Sito : public Canvas {
 public:
  Sito(Canvas& c, int mask) : c_(c), mask_(mask) {}
  void MoveTo(int x, int y) override { c_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    if (mask_ & 1) c_.LineTo(x, y);
    else c_.MoveTo(x, y);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override { c_.Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    if (mask_ & 2) c_.Ellipse(x1, y1, x2, y2);
  }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override { c_.Arc(x1, y1, x2, y2, x3, y3, x4, y4); }
  void TextOut(int x, int y, std::string_view t) override {
    if (mask_ & 4) c_.TextOut(x, y, t);
  }
  void FillRect(int x1, int y1, int x2, int y2) override { c_.FillRect(x1, y1, x2, y2); }
  void SetPenColour(Colour c) override { c_.SetPenColour(c); }
  Colour PenColour() const override { return c_.PenColour(); }
  void SetFontSize(int p) override { c_.SetFontSize(p); }
  int FontSize() const override { return c_.FontSize(); }

 private:
  Canvas& c_;
  int mask_;
};

void Counters(benchmark::State& state, Lab lab) {
  RecordingCanvas r;
  RisDiagr(lab, r);
  int lines = 0, ellipses = 0, texts = 0;
  for (const auto& l : r.Lines()) {
    lines += l.rfind("line", 0) == 0;
    ellipses += l.rfind("ellipse", 0) == 0;
    texts += l.rfind("text", 0) == 0;
  }
  state.counters["lines"] = lines;
  state.counters["ellipses"] = ellipses;
  state.counters["texts"] = texts;
}

// RisDiagr on the window's image, the painter kept open as during a drag.
void BM_RisDiagr_Image(benchmark::State& state) {
  Lab lab = DiagrLab(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])));
  QImage image(1100, 740, QImage::Format_RGB32);
  QtCanvas c(&image);
  for (auto _ : state) RisDiagr(lab, c);
  Counters(state, lab);
}
BENCHMARK(BM_RisDiagr_Image)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The same with the clear of the drawing area before it and a fresh painter, as one redraw.
void BM_ClearAndRisDiagr_Image(benchmark::State& state) {
  Lab lab = DiagrLab(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])));
  QImage image(1100, 740, QImage::Format_RGB32);
  for (auto _ : state) {
    QtCanvas c(&image);
    ClearDrawingArea(c);
    RisDiagr(lab, c);
  }
}
BENCHMARK(BM_ClearAndRisDiagr_Image)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Where the image time goes: pen and font changes alone, then with only lines, dots or texts.
void BM_RisDiagr_ImagePart(benchmark::State& state) {
  static const char* const kPart[] = {"pen and font only", "lines", "dots", "", "texts"};
  Lab lab = DiagrLab(static_cast<int>(state.range(0)));
  const int mask = static_cast<int>(state.range(1));
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])) + " " + kPart[mask]);
  QImage image(1100, 740, QImage::Format_RGB32);
  QtCanvas q(&image);
  Sito c(q, mask);
  for (auto _ : state) RisDiagr(lab, c);
}
BENCHMARK(BM_RisDiagr_ImagePart)->ArgsProduct({{0, 3}, {0, 1, 2, 4}})->Unit(benchmark::kMicrosecond);

// The diagrams' own cost: RisDiagr on a record.
void BM_RisDiagr_Record(benchmark::State& state) {
  Lab lab = DiagrLab(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])));
  RecordingCanvas c;
  for (auto _ : state) {
    c.Clear();
    RisDiagr(lab, c);
    benchmark::DoNotOptimize(c.Lines().data());
  }
}
BENCHMARK(BM_RisDiagr_Record)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
