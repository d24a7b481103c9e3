// Checking the student's answers: the quantities of a lab, their tolerances and verdicts.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"
#include "state/Lab.h"

using namespace elektr;

namespace {

// Variant 1, task 1 of theme t, started as the student starts it.
Lab ProverkaLab(int t) {
  Lab lab;
  RecordingCanvas c;
  VyborTemy(lab, kVseTemy[static_cast<size_t>(t)]);
  lab.st.NomWar = 1;
  PuskLab(lab, c);
  ZadMMPosleDialoga(lab, c, true, 1);
  return lab;
}

// Answers as a student types them: 4 significant digits with a decimal comma, 2 % off.
std::vector<std::string> Otvety(const std::vector<Velichina>& q) {
  std::vector<std::string> r;
  for (const Velichina& v : q) {
    char buf[32];
    const auto e = std::to_chars(buf, buf + sizeof buf, v.znachenie * 1.02, std::chars_format::general, 4);
    std::string t(buf, e.ptr);
    for (char& ch : t)
      if (ch == '.') ch = ',';
    r.push_back(t);
  }
  return r;
}

// The exact quantities of the panel for the lab as it stands.
void BM_VelichinyOpredelit(benchmark::State& state) {
  const Lab lab = ProverkaLab(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto q = VelichinyOpredelit(lab);
    benchmark::DoNotOptimize(q.data());
  }
  state.SetLabel(std::string(ImyaTemy(kVseTemy[static_cast<size_t>(state.range(0))])));
}
BENCHMARK(BM_VelichinyOpredelit)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// "Проверить": the quantities, the reference sizes and every typed answer read and judged.
void BM_ProveritOtvety(benchmark::State& state) {
  const Lab lab = ProverkaLab(static_cast<int>(state.range(0)));
  const std::vector<std::string> teksty = Otvety(VelichinyOpredelit(lab));
  for (auto _ : state) {
    const auto q = VelichinyOpredelit(lab);
    const auto o = ProveritOtvety(q, teksty);
    benchmark::DoNotOptimize(ChisloVernyh(o));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * teksty.size()));
  state.SetLabel(std::string(ImyaTemy(kVseTemy[static_cast<size_t>(state.range(0))])));
}
BENCHMARK(BM_ProveritOtvety)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// Reading one typed number.
void BM_RazobratOtvet(benchmark::State& state) {
  const std::string tekst = " -1,234e-3 ";
  for (auto _ : state) benchmark::DoNotOptimize(RazobratOtvet(tekst).znachenie);
}
BENCHMARK(BM_RazobratOtvet)->Unit(benchmark::kNanosecond);

}  // namespace
