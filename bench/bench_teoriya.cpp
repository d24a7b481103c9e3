// Theory pages: the reader window shows the slowest page of each kind that its bounds let through.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include "state/Lab.h"
#include "tasks/StranicaTeorii.h"
#include "tasks/UTeoriya.h"

using namespace elektr;

namespace {

const PredelyStranicy kP;
// The room a page has inside the file bound, its frame left out.
constexpr qsizetype kMesto = kMaxTekstTeorii - 64;

// Words of about `znakov` characters (33 bytes to 18 characters).
QByteArray Slova(qsizetype znakov) {
  const QByteArray s = "слово фраза текст ";
  return s.repeated(znakov / 18);
}
constexpr qsizetype VZnakah(qsizetype bajtov) { return bajtov * 18 / 33; }

// Paragraphs as long as allowed, of words, in about `bajtov` bytes.
QByteArray Abzacy(qsizetype bajtov) {
  const QByteArray p = "<p>" + Slova(kP.znakovVAbzace) + "</p>";
  return p.repeated(bajtov / p.size());
}

// A table of `stolbcov` columns with as many rows and as much text as allowed.
QByteArray Tablica(int stolbcov) {
  const int shire = std::max(1, stolbcov / 8);
  const int strok = kP.blokov / (6 * shire * stolbcov);
  const QByteArray yacheika = "<td>" + QByteArray("ж").repeated(kP.vesTeksta / (8 * shire) / strok / stolbcov) + "</td>";
  return "<table border=\"1\">" + ("<tr>" + yacheika.repeated(stolbcov) + "</tr>").repeated(strok) + "</table>";
}

// The page of each kind at its bound: as large as the file and the other bounds let it be.
QByteArray HudshayaStranica(int kind) {
  QByteArray b;
  switch (kind) {
    case 0: {  // lists of the most items, the file full of their words
      const int punktov = kP.blokov / 2;
      const QByteArray punkt = "<li>" + Slova(VZnakah(kMesto / punktov - 10)) + "</li>";
      b = ("<ul>" + punkt.repeated(kP.punktovSpiska) + "</ul>").repeated(punktov / kP.punktovSpiska);
      break;
    }
    case 1: {  // lists in lists, as deep as allowed, again and again, the file full of their words
      const int cepei =
          std::min(kP.blokov / (2 * kP.vlozhennostSpiskov), (kP.elementov - 10) / (2 * kP.vlozhennostSpiskov));
      const QByteArray punkt = "<ul><li>" + Slova(VZnakah(kMesto / cepei / kP.vlozhennostSpiskov - 20));
      b = (punkt.repeated(kP.vlozhennostSpiskov) + QByteArray("</li></ul>").repeated(kP.vlozhennostSpiskov))
              .repeated(cepei);
      break;
    }
    case 2: {  // the most paragraphs, the file full of their words
      const int abzacev = std::min(kP.blokov, kP.elementov - 10);
      const QByteArray p = "<p>" + Slova(VZnakah(kMesto / abzacev - 7)) + "</p>";
      b = p.repeated(abzacev);
      break;
    }
    case 3: {  // the longest words, the file full of them
      const QByteArray slovo = QByteArray("ж").repeated(kP.dlinaSlova) + ' ';
      const QByteArray p = "<p>" + slovo.repeated(10) + "</p>";
      b = p.repeated(kMesto / p.size());
      break;
    }
    case 4: {  // a table in a table, eight columns inside, its cells full of as much text as allowed
      const QByteArray yacheika = "<td>" + Slova(kP.vesTeksta / 64 / 8 / 10) + "</td>";
      b = "<p>Таблица в таблице</p><table border=\"1\"><tr><td><table border=\"1\">" +
          ("<tr>" + yacheika.repeated(8) + "</tr>").repeated(10) + "</table></td></tr></table>";
      break;
    }
    case 5:  // a table of 8 columns, as many rows as the cells allow, as much text as allowed
      b = Tablica(8);
      break;
    case 6: {  // letters with the most combining marks, in the longest words; paragraphs of words after
      const QByteArray bukva = "a" + QByteArray("\xcc\x81").repeated(kP.znakovNaBukvu);
      const int bukv = kP.dlinaSlova / (1 + kP.znakovNaBukvu);
      const int slov = kP.znakovVAbzace / (bukv * (1 + kP.znakovNaBukvu) + 1);
      const QByteArray p = "<p>" + (bukva.repeated(bukv) + ' ').repeated(slov) + "</p>";
      b = p.repeated(kP.znakov / (kP.znakovNaBukvu * bukv * slov));
      b += Abzacy(kMesto - b.size());
      break;
    }
    case 10:  // the longest paragraphs, the file full of them
      b = Abzacy(kMesto);
      break;
    case 12:  // the widest table
      b = Tablica(kP.stolbcov);
      break;
    case 13: {  // the course's help, the largest page of the course
      QFile f(QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../Teoriya/Pomosch.html")));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    case 11: {  // tables nested as deep as allowed, the most paragraphs in the innermost
      const int g = kP.glubinaTablic;
      const int vnutri = (kP.blokov - 1 - 3 * ((2 << g) - 2)) >> g;
      b = "<p>Таблицы в таблицах</p>" + QByteArray("<table border=\"1\"><tr><td>").repeated(g) +
          QByteArray("<p></p>").repeated(vnutri) + QByteArray("</td></tr></table>").repeated(g);
      break;
    }
    case 7: {  // the most tags, paragraphs of the most formatted words
      const QByteArray p = "<p>" + QByteArray("<b>жирное</b> ").repeated(kP.tegovVAbzace) + "</p>";
      b = p.repeated((kP.elementov - 10) / (kP.tegovVAbzace + 1));
      break;
    }
    case 8: {  // style rules as many as the elements allow
      const int elementov = 2000;
      const qint64 pravil = kP.pravilNaElementy / (elementov + 10);
      QByteArray stil = "<style>";
      for (qint64 i = 0; i < pravil; ++i) stil += "p.k" + QByteArray::number(i) + " span { color: #800000 }\n";
      b = stil + "</style>" + QByteArray("<p class=\"k1\"><span>текст</span></p>").repeated(elementov / 2);
      break;
    }
    default:  // the most pictures, each a lab: sixty different ones, then written with leading zeros
      for (int i = 0; i < kP.risunkov; ++i) {
        const std::string_view tema = ImyaTemy(kVseTemy[static_cast<size_t>(i % 6)]);
        b += "<p><img src=\"lab:" + QByteArray(tema.data(), static_cast<qsizetype>(tema.size())) + "/" +
             QByteArray(i / 60, '0') + QByteArray::number(i / 6 % 10 + 1) + "/1\"></p>";
      }
      break;
  }
  return "<html><body>" + b + "</body></html>";
}

// The reader window shown offscreen opens such a page, lays it out in full and paints what shows.
void BM_ShowWorstPage(benchmark::State& state) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("Teoriya");
  const QByteArray page = HudshayaStranica(static_cast<int>(state.range(0)));
  QFile f(QDir(dir.path()).filePath("Teoriya/Pomosch.html"));
  if (page.size() > kMaxTekstTeorii || !f.open(QIODevice::WriteOnly) || f.write(page) < 0) {
    state.SkipWithError(("cannot write the page of " + std::to_string(page.size()) + " bytes").c_str());
    return;
  }
  f.close();
  Lab lab;
  TFTeoriya t(&lab);
  t.UstanovitZapominanie(false);
  t.UstanovitPapki({dir.path()});
  t.Pokazat(TFTeoriya::Tekst::Pomosch);
  QCoreApplication::processEvents();
  if (t.Brauzer->Oshibka()) {
    state.SkipWithError(t.Brauzer->toPlainText().mid(7, 300).toUtf8().constData());
    return;
  }
  for (auto _ : state) {
    t.Brauzer->reload();
    benchmark::DoNotOptimize(t.Brauzer->document()->documentLayout()->documentSize());
    benchmark::DoNotOptimize(t.Brauzer->viewport()->grab());
  }
  state.counters["bytes"] = static_cast<double>(page.size());
  state.counters["blocks"] = t.Brauzer->document()->blockCount();
}
BENCHMARK(BM_ShowWorstPage)
    ->ArgName("lists_nested_pars_words_tableintable_table_marks_tags_style_pictures_longpars_deeptables_widetable_help")
    ->DenseRange(0, 13)
    ->Unit(benchmark::kMillisecond);

}  // namespace
