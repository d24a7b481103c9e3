// Memory of a long session: one window stepping its arrow controls back and forth many times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <fstream>
#include <random>
#include <string>

#include "canvas/QtCanvas.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"

using namespace elektr;

namespace {

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// Starts the peak of the resident set afresh (Linux: "5" to clear_refs).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// `steps` arrow steps of POSL variant 1 (the theme that grew most), each repainted: runs of up to
// 200 steps on a row chosen at random, turning at the ends of its range, so that the readings of
// many combinations of the three rows come up. Counters: the resident set before and after and its
// peak during the run (MB), the stamps the image canvas keeps at the end and their kilobytes.
void BM_LongArrowRun(benchmark::State& state) {
  const int64_t steps = state.range(0);
  std::mt19937 gen(1);
  auto r = [&gen](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  for (auto _ : state) {
    TFElektr w;
    w.show();
    QTimer::singleShot(0, w.FWar(), [&w] {
      w.FWar()->WarSE->setValue(1);
      w.FWar()->WarBtn->click();
      w.FWar()->ThemeButton(KodTemy::POSL)->click();
    });
    w.PuskBtnClick();
    QApplication::processEvents();
    state.counters["rss_start_mb"] = StatusMb("VmRSS");
    ResetPeak();
    UpDown ViewState::* const rows[3] = {&ViewState::UpD1, &ViewState::UpD2, &ViewState::UpD3};
    int row = 0, left = 0;
    bool up = true;
    for (int64_t i = 0; i < steps; ++i) {
      if (left-- == 0) row = r(0, 2), up = r(0, 1) == 1, left = r(1, 200);
      const UpDown& ud = w.lab().view.*rows[row];
      if (ud.position >= ud.max) up = false;
      if (ud.position <= ud.min) up = true;
      w.StepRow(row + 1, up);
      QApplication::processEvents();
    }
    state.counters["rss_end_mb"] = StatusMb("VmRSS");
    state.counters["peak_mb"] = StatusMb("VmHWM");
    state.counters["stamps"] = static_cast<double>(QtCanvas::StampCount());
    state.counters["stamp_kb"] = static_cast<double>(QtCanvas::StampBytes()) / 1024.0;
  }
  state.SetLabel(std::string(ImyaTemy(KodTemy::POSL)));
}
BENCHMARK(BM_LongArrowRun)->Arg(60000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
