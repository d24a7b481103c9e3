// The report: its content and its PDF built for a lab, the picture as SVG, and "Проверить" in the report window.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <charconv>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "model/Opredelit.h"
#include "report/Otchet.h"
#include "state/Lab.h"
#include "tasks/UOtchet.h"

using namespace elektr;

namespace {

// Variant 1 of theme t at its last task (the longest text of the theme), started as the student does.
Lab OtchetLab(int t) {
  const KodTemy tema = kVseTemy[static_cast<size_t>(t)];
  Lab lab;
  RecordingCanvas c;
  VyborTemy(lab, tema);
  lab.st.NomWar = 1;
  PuskLab(lab, c);
  ZadMMPosleDialoga(lab, c, true, Svedeniya(tema).zadanii);
  return lab;
}

// Answers as a student types them, every one given: 4 significant digits, decimal comma.
std::vector<std::string> Otvety(const Lab& lab) {
  std::vector<std::string> r;
  for (const Velichina& v : VelichinyOpredelit(lab)) {
    char buf[32];
    const auto e = std::to_chars(buf, buf + sizeof buf, v.znachenie * 1.01, std::chars_format::general, 4);
    std::string s(buf, e.ptr);
    for (char& ch : s)
      if (ch == '.') ch = ',';
    r.push_back(s);
  }
  return r;
}

// The whole report PDF in memory (the target is well under 200 ms); counter: its size.
void BM_OtchetPdf(benchmark::State& state) {
  const Lab lab = OtchetLab(static_cast<int>(state.range(0)));
  DannyeOtcheta d;
  d.familiya = QStringLiteral("Иванов И. И.");
  d.gruppa = QStringLiteral("ЭТ-21");
  d.otvety = Otvety(lab);
  d.vremya = QDateTime::currentDateTime();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray pdf = OtchetPdf(lab, d);
    if (pdf.isEmpty()) state.SkipWithError("no PDF made");
    bytes = pdf.size();
  }
  state.counters["kB"] = static_cast<double>(bytes) / 1024.0;
  state.SetLabel(std::string(ImyaTemy(lab.st.Tema)));
}
BENCHMARK(BM_OtchetPdf)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The report's content alone, as a grader of many reports or the web page builds it.
void BM_SobratOtchet(benchmark::State& state) {
  const Lab lab = OtchetLab(static_cast<int>(state.range(0)));
  VvodOtcheta v;
  v.familiya = "Иванов И. И.";
  v.otvety = Otvety(lab);
  for (auto _ : state) benchmark::DoNotOptimize(SobratOtchet(lab, v).verno);
  state.SetLabel(std::string(ImyaTemy(lab.st.Tema)));
}
BENCHMARK(BM_SobratOtchet)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// "Сохранить рисунок…" as SVG, in memory.
void BM_RisunokSvg(benchmark::State& state) {
  const Lab lab = OtchetLab(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RisunokSvg(lab).size());
  state.SetLabel(std::string(ImyaTemy(lab.st.Tema)));
}
BENCHMARK(BM_RisunokSvg)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// "Проверить" in the report window, every field filled: the check and the marks shown.
void BM_ProveritVOkne(benchmark::State& state) {
  const Lab lab = OtchetLab(static_cast<int>(state.range(0)));
  TFOtchet okno(&lab);
  const std::vector<std::string> otvety = Otvety(lab);
  for (size_t i = 0; i < otvety.size(); ++i)
    okno.Pole(okno.Velichiny()[i].imya)->setText(QString::fromStdString(otvety[i]));
  for (auto _ : state) okno.ProveritClick();
  state.SetLabel(std::string(ImyaTemy(lab.st.Tema)));
}
BENCHMARK(BM_ProveritVOkne)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A key typed into an answer field: the mark cleared and the fields kept in the settings (written
// to disk at once, so a killed process loses nothing). The settings go to a folder of the run.
void BM_KlavishaVPole(benchmark::State& state) {
  QTemporaryDir papka;
  for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, papka.path());
  const Lab lab = OtchetLab(1);
  TFOtchet okno(&lab);
  const std::vector<std::string> otvety = Otvety(lab);
  for (size_t i = 0; i < otvety.size(); ++i)
    okno.Pole(okno.Velichiny()[i].imya)->setText(QString::fromStdString(otvety[i]));
  QLineEdit* pole = okno.Pole(okno.Velichiny().front().imya);
  int n = 0;
  for (auto _ : state) {
    pole->setText(QString::number(++n));
    emit pole->textEdited(pole->text());
  }
}
BENCHMARK(BM_KlavishaVPole)->Unit(benchmark::kMicrosecond);

}  // namespace
