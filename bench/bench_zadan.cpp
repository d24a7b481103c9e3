// Task texts: reading course files and hostile inputs, the task window's load and layout of the worst.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include "state/Lab.h"
#include "tasks/RtfReader.h"
#include "tasks/UZadan.h"

using namespace elektr;

namespace {

QString IskhodnikPapka() { return QFileInfo(__FILE__).absoluteDir().filePath(".."); }

QByteArray Fail(const char* name) {
  QFile f(QDir(IskhodnikPapka()).filePath(QString("Zadan/%1.txt").arg(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_ReadCourseFile(benchmark::State& state, const char* name) {
  const QByteArray data = Fail(name);
  for (auto _ : state) {
    QTextDocument doc;
    benchmark::DoNotOptimize(ReadTaskText(data, doc).ok);
  }
  state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK_CAPTURE(BM_ReadCourseFile, rtf_REZIZad2, "REZIZad2");
BENCHMARK_CAPTURE(BM_ReadCourseFile, plain_ZWEZNoZad5, "ZWEZNoZad5");

// Near 4 MiB of the input kinds that cost most: format toggles, paragraphs, one unbroken line.
QByteArray Hostile(int kind) {
  switch (kind) {
    case 0: return "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(460000) + "}";
    case 1: return "{\\rtf1 " + QByteArray("a\\par ").repeated(690000) + "}";
    case 2: return "{\\rtf1 " + QByteArray(4 * 1024 * 1024 - 16, '{');
    default: return QByteArray(4 * 1024 * 1024, 'x');
  }
}

void BM_ReadHostile(benchmark::State& state) {
  const QByteArray data = Hostile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QTextDocument doc;
    benchmark::DoNotOptimize(ReadTaskText(data, doc).ok);
  }
  state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ReadHostile)->ArgName("toggles_pars_nesting_line")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// ZagruzkaZad of a course file, and the text box's layout when it is painted.
void BM_ZagruzkaZad(benchmark::State& state) {
  Lab lab;
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomWar = 3;
  lab.st.NomZad = 2;
  TFZadan z(&lab);
  z.UstanovitPapki({IskhodnikPapka()});
  z.Soobshchenie = [](const QString&) {};
  for (auto _ : state) {
    z.ZagruzkaZad();
    benchmark::DoNotOptimize(z.ZadRE->grab());
  }
}
BENCHMARK(BM_ZagruzkaZad)->Unit(benchmark::kMillisecond);

// The slowest texts to lay out that the reader's bounds let through, each under 4 MiB: format
// toggles in one paragraph, paragraphs of toggles at the run cap of a paragraph, one unbroken
// word as long as the character bound.
QByteArray WorstText(int kind) {
  const QByteArray toggle = "{\\b a}{\\i b}";
  const qsizetype room = kMaxTaskFileSize - 16;
  switch (kind) {
    case 0: return "{\\rtf1 " + toggle.repeated(room / toggle.size()) + "}";
    case 1: {
      const QByteArray par = toggle.repeated(TextLimits{}.maxRunsPerBlock / 2) + "\\par ";
      return "{\\rtf1 " + par.repeated(room / par.size()) + "}";
    }
    default: return "{\\rtf1 " + QByteArray(TextLimits{}.maxChars, 'x') + "}";
  }
}

// The task window shown offscreen loads such a text and its text box lays it out in full.
void BM_ShowWorstText(benchmark::State& state) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("Zadan");
  QFile f(QDir(dir.path()).filePath("Zadan/REZIZad2.txt"));
  if (!f.open(QIODevice::WriteOnly) || f.write(WorstText(static_cast<int>(state.range(0)))) < 0) {
    state.SkipWithError("cannot write the task file");
    return;
  }
  f.close();
  Lab lab;
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomWar = 3;
  lab.st.NomZad = 2;
  TFZadan z(&lab);
  z.UstanovitPapki({dir.path()});
  z.Soobshchenie = [](const QString&) {};
  z.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    z.ZagruzkaZad();
    benchmark::DoNotOptimize(z.ZadRE->document()->documentLayout()->documentSize());
  }
  state.counters["blocks"] = z.ZadRE->document()->blockCount();
  state.counters["chars"] = z.ZadRE->document()->characterCount();
}
BENCHMARK(BM_ShowWorstText)->ArgName("toggles_cappedpars_word")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
