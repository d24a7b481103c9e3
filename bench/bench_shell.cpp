// Start-up of the whole program and the title screen redraw.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QProcess>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"

using namespace elektr;

namespace {

// One clear of the drawing area and the title figure on the window's image.
void BM_TitleRedraw(benchmark::State& state) {
  QImage image(1100, 740, QImage::Format_RGB32);
  Lab lab;
  for (auto _ : state) {
    QtCanvas c(&image);
    ClearDrawingArea(c);
    RisTitul(lab, c);
  }
}
BENCHMARK(BM_TitleRedraw)->Unit(benchmark::kMicrosecond);

// The process from its start to the painted title screen written out.
void BM_StartToTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral(ELEKTR_BINARY), {QStringLiteral("--title"), QStringLiteral("--png"), QStringLiteral("/dev/null")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) state.SkipWithError("elektr did not finish");
  }
}
BENCHMARK(BM_StartToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
