// Whole roads of a lab: start, full redraw on the image and on a record, an arrow step repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <cmath>

#include "canvas/QtCanvas.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"

using namespace elektr;

namespace {

const KodTemy kTemy[] = {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo};

// A core lab started at variant 1 of theme `t`.
Lab CoreLab(int t, Canvas& c) {
  Lab lab;
  VyborTemy(lab, kTemy[t]);
  ZakrytieWar(lab, 1);
  PuskLab(lab, c);
  return lab;
}

void BM_PuskLab(benchmark::State& state) {
  QImage image(1100, 740, QImage::Format_RGB32);
  for (auto _ : state) {
    QtCanvas c(&image);
    benchmark::DoNotOptimize(CoreLab(static_cast<int>(state.range(0)), c));
  }
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])));
}
BENCHMARK(BM_PuskLab)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The second argument is the image's device-pixel ratio in percent: the window's image on a
// screen of that ratio, 1100 x 740 logical pixels.
void BM_RedrawImage(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(1)) / 100;
  QImage image(static_cast<int>(std::ceil(1100 * ratio)), static_cast<int>(std::ceil(740 * ratio)),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QtCanvas c(&image);
  Lab lab = CoreLab(static_cast<int>(state.range(0)), c);
  for (auto _ : state) Pererisovka(lab, c);
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])) + " at " + QString::number(ratio).toStdString());
}
BENCHMARK(BM_RedrawImage)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {100, 200, 150}})
    ->ArgNames({"theme", "ratio%"})
    ->Unit(benchmark::kMicrosecond);

void BM_RedrawRecord(benchmark::State& state) {
  RecordingCanvas c;
  Lab lab = CoreLab(static_cast<int>(state.range(0)), c);
  for (auto _ : state) {
    c.Clear();
    Pererisovka(lab, c);
  }
  state.SetLabel(std::string(ImyaTemy(kTemy[state.range(0)])));
}
BENCHMARK(BM_RedrawRecord)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// One arrow step of row 1 in the real window, through to the repainted client area.
void BM_ArrowStepRepainted(benchmark::State& state) {
  TFElektr w;
  w.show();
  const KodTemy tema = kTemy[state.range(0)];
  QTimer::singleShot(0, w.FWar(), [&w, tema] {
    w.FWar()->WarSE->setValue(1);
    w.FWar()->WarBtn->click();
    w.FWar()->ThemeButton(tema)->click();
  });
  w.PuskBtnClick();
  bool up = true;
  for (auto _ : state) {
    w.StepRow(1, up);
    up = !up;
    QApplication::processEvents();  // the pending repaint of what changed
  }
  state.SetLabel(std::string(ImyaTemy(tema)));
}
BENCHMARK(BM_ArrowStepRepainted)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
