// Task texts: reading a course file, hostile 4 MiB inputs, and the task window's load with its layout.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextEdit>

#include "lab/Lab.h"
#include "tasks/RtfReader.h"
#include "tasks/UZadan.h"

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
  lab.st.Tema = "REZI";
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

}  // namespace
