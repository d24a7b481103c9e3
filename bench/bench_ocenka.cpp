// A class's reports graded (--grade over 30 and 300 files, one report in memory) and the key of a theme.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "lab/UIzmen.h"
#include "lab/ZapuskLaby.h"
#include "model/Opredelit.h"
#include "report/Klyuch.h"
#include "shell/Ocenivanie.h"
#include "state/Lab.h"
#include "tasks/UKlyuch.h"
#include "tasks/UOtchet.h"

using namespace elektr;

namespace {

// A student's report of variant war of a theme at its last task, a row stepped, every answer typed.
QByteArray Otchet(KodTemy tema, int32_t war) {
  Lab lab;
  RecordingCanvas c;
  ZapustitLabu(lab, c, tema, war, Svedeniya(tema).zadanii);
  UstanovitStroku(lab, c, 1, 150 + 10 * war);
  DannyeOtcheta d;
  d.familiya = QStringLiteral("Студент %1").arg(war);
  d.gruppa = QStringLiteral("ЭТ-21");
  for (const Velichina& v : VelichinyOpredelit(lab)) {
    char b[32];
    const auto e = std::to_chars(b, b + sizeof b, v.znachenie * (war % 3 == 0 ? 1.1 : 1.01), std::chars_format::general, 4);
    d.otvety.emplace_back(b, e.ptr);
  }
  d.vremya = QDateTime::currentDateTime();
  return OtchetPdf(lab, d);
}

// 300 report files of a class (the 60 labs of six themes and ten variants, each handed in by five
// students), made once.
struct Klass {
  QTemporaryDir papka;
  QStringList faily;
  Klass() {
    for (KodTemy tema : kVseTemy)
      for (int32_t war = 1; war <= 10; ++war) {
        const QByteArray pdf = Otchet(tema, war);
        for (int s = 0; s < 5; ++s) {
          const QString put = papka.filePath(QStringLiteral("%1-%2-%3.pdf").arg(QString::fromUtf8(ImyaTemy(tema))).arg(war).arg(s));
          QFile f(put);
          if (f.open(QIODevice::WriteOnly)) f.write(pdf);
          faily << put;
        }
      }
  }
};

const Klass& KlassOtchetov() {
  static const std::unique_ptr<Klass> k = std::make_unique<Klass>();
  return *k;
}

// The whole program: elektr --grade FILE… --csv /dev/null over the first N reports.
void BM_GradeReports(benchmark::State& state) {
  const QStringList faily = KlassOtchetov().faily.mid(0, static_cast<qsizetype>(state.range(0)));
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral(ELEKTR_BINARY), QStringList{QStringLiteral("--grade")} + faily +
                                               QStringList{QStringLiteral("--csv"), QStringLiteral("/dev/null")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) state.SkipWithError("elektr --grade did not grade them all");
  }
  state.counters["reports"] = static_cast<double>(faily.size());
}
BENCHMARK(BM_GradeReports)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One report in memory: the record found and read, the lab rebuilt, the answers judged.
void BM_GradeOneReport(benchmark::State& state) {
  const QByteArray pdf = Otchet(kVseTemy[static_cast<size_t>(state.range(0))], 3);
  for (auto _ : state) benchmark::DoNotOptimize(OcenitBaity(pdf).verno);
  state.SetLabel(std::string(ImyaTemy(kVseTemy[static_cast<size_t>(state.range(0))])));
}
BENCHMARK(BM_GradeOneReport)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The key of a theme: its content and its PDF, every variant and task.
void BM_KeyOfTheme(benchmark::State& state) {
  const KodTemy tema = kVseTemy[static_cast<size_t>(state.range(0))];
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray pdf = KlyuchPdf(SobratKlyuch(tema));
    if (pdf.isEmpty()) state.SkipWithError("no key made");
    bytes = pdf.size();
  }
  state.counters["kB"] = static_cast<double>(bytes) / 1024.0;
  state.SetLabel(std::string(ImyaTemy(tema)));
}
BENCHMARK(BM_KeyOfTheme)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
