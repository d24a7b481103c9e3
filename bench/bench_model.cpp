// The circuit model: recomputation with its readings, the panel fill, the number format.
#include <benchmark/benchmark.h>

#include "state/Lab.h"
#include "model/UParam.h"
#include "circuit/Opisanie.h"
#include "schematic/UCxema.h"

using namespace elektr;

namespace {

const KodTemy kTemyModel[] = {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo};

// Variant 1, task 1 of theme t with its panels filled (the fill chooses its circuit).
Lab ModelLab(int t) {
  Lab lab;
  lab.st.Tema = kTemyModel[t];
  lab.st.NulProv = t == 4 ? "Nn" : "No";
  lab.st.NomWar = 1;
  lab.st.NomZad = 1;
  ZapolnPanel(lab);
  return lab;
}

// One recomputation: the calculation of the theme and the texts of its readings.
void BM_RaschPokaz(benchmark::State& state) {
  Lab lab = ModelLab(static_cast<int>(state.range(0)));
  int32_t p = 10;
  for (auto _ : state) {
    lab.view.UpD2.SetPosition(p);  // a new position each time, as a step gives
    p = p >= 700 ? 10 : p + 1;
    RaschPokaz(lab);
    benchmark::DoNotOptimize(lab.view.IzmerLab1.caption.data());
  }
  state.SetLabel(std::string(ImyaTemy(kTemyModel[state.range(0)])));
}
BENCHMARK(BM_RaschPokaz)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// The panel fill followed by the recomputation: what a task change costs the model.
void BM_ZapolnPanelRaschPokaz(benchmark::State& state) {
  Lab lab = ModelLab(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ZapolnPanel(lab);
    RaschPokaz(lab);
    benchmark::DoNotOptimize(lab.view.IzmerLab1.caption.data());
  }
  state.SetLabel(std::string(ImyaTemy(kTemyModel[state.range(0)])));
}
BENCHMARK(BM_ZapolnPanelRaschPokaz)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// KodTemy::REZI: a frequency step's rescaling with its row texts, then the recomputation.
void BM_PeresXFRaschPokaz(benchmark::State& state) {
  Lab lab = ModelLab(3);
  int32_t f = 10;
  for (auto _ : state) {
    lab.view.UpD3.SetPosition(f);
    f = f >= 800 ? 10 : f + 10;
    PeresXF(lab);
    RaschPokaz(lab);
    benchmark::DoNotOptimize(lab.view.IzmenLab1.caption.data());
  }
}
BENCHMARK(BM_PeresXFRaschPokaz)->Unit(benchmark::kNanosecond);

void BM_FormChisla(benchmark::State& state) {
  double x = 0.0001;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormChisla(x));
    x = x > 20000 ? 0.0001 : x * 1.37;
  }
}
BENCHMARK(BM_FormChisla);

}  // namespace
