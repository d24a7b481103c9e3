// The course's twenty task texts: what they are made of, that they are read whole, that they fit
// the task window, that their resonance formula holds in the lab; and a teacher's plain
// Windows-1251 file in the real window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../VseLaby.h"
#include "model/Opredelit.h"
#include "state/Lab.h"
#include "state/Tema.h"
#include "tasks/RtfReader.h"
#include "tasks/UZadan.h"

using namespace elektr;

namespace {

struct Zadanie {
  KodTemy tema;
  int32_t nomZad;
};

// Every task of every theme, as the theme table counts them.
std::vector<Zadanie> VseZadaniya() {
  std::vector<Zadanie> v;
  for (KodTemy t : kVseTemy)
    for (int32_t n = 1; n <= Svedeniya(t).zadanii; ++n) v.push_back({t, n});
  return v;
}

std::string Imya(const Zadanie& z) { return std::string(ImyaTemy(z.tema)) + "Zad" + std::to_string(z.nomZad); }

// The course's own task files, in the source tree.
QString Put(const Zadanie& z) {
  return PutZadaniya({QDir(QStringLiteral(ELEKTR_SOURCE_DIR)).absolutePath()}, z.tema, z.nomZad);
}

bool Kirillica(char16_t c) { return (c >= u'А' && c <= u'я') || c == u'Ё' || c == u'ё'; }
bool Latinica(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// What a task text may hold: letters, digits, the usual punctuation, the symbols of the course.
// A phasor is İ, precomposed or as I with a combining dot above.
bool Dopustimyi(char16_t c) {
  static const std::u16string kZnaki =
      u" \u00a0\n\t\u2028.,;:!?()/+=%-"
      u"φ√²³·−«»—–≈Ωω°±×…"
      u"\u0130\u0307";
  return Kirillica(c) || Latinica(c) || (c >= u'0' && c <= u'9') || kZnaki.find(c) != std::u16string::npos;
}

// Forty characters of the text around place i.
std::string Vokrug(const QString& t, qsizetype i) { return t.mid(std::max<qsizetype>(0, i - 20), 40).toStdString(); }

// The first character of the text that is not allowed, with its place, or an empty string.
std::string PervyiLishnii(const QString& t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (!Dopustimyi(c)) {
      char kod[16];
      std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(c));
      return std::string(kod) + " in \"" + Vokrug(t, i) + "\"";
    }
    // A hyphen joins two letters; elsewhere it stands in for a dash or a minus.
    if (c == u'-' && (i == 0 || i + 1 == t.size() || !t[i - 1].isLetter() || !t[i + 1].isLetter()))
      return "a hyphen for a dash or a minus in \"" + Vokrug(t, i) + "\"";
  }
  return {};
}

// A font size given by the text itself overrides the 16 points the task window sets.
bool SvoiRazmerShrifta(const QTextDocument& doc) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().hasProperty(QTextFormat::FontPointSize)) return true;
  return false;
}

TEST(TekstyZadanii, ReadWholeAndMadeOfTheCourseSymbols) {
  for (const Zadanie& z : VseZadaniya()) {
    SCOPED_TRACE(Imya(z));
    QTextDocument doc;
    const TextReadResult r = LoadTaskFile(Put(z), doc);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.cut);
    const QString t = doc.toPlainText().trimmed();
    EXPECT_EQ(PervyiLishnii(t), "");
    // "cos ф" with a Cyrillic ef in place of φ.
    EXPECT_FALSE(t.contains(QStringLiteral("cos ф")) || t.contains(QStringLiteral("cos\u00a0ф")));
    // The last sentence is there to its end.
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.endsWith(u'.') || t.endsWith(u'?') || t.endsWith(u'!')) << t.right(40).toStdString();
    EXPECT_FALSE(SvoiRazmerShrifta(doc));
  }
}

// Each text in the real task window: the height its text needs at the window's font and width
// against the height of the box. Every course text fits without scrolling.
TEST(TekstyZadanii, FitTheirBoxInTheTaskWindow) {
  Lab lab;
  lab.st.NomWar = 1;
  TFZadan okno(&lab);
  okno.UstanovitPapki({QDir(QStringLiteral(ELEKTR_SOURCE_DIR)).absolutePath()});
  std::vector<std::string> soobshcheniya;
  okno.Soobshchenie = [&](const QString& m) { soobshcheniya.push_back(m.toStdString()); };
  okno.show();
  for (const Zadanie& z : VseZadaniya()) {
    SCOPED_TRACE(Imya(z));
    lab.st.Tema = z.tema;
    lab.st.NomZad = z.nomZad;
    okno.ZagruzkaZad();
    QTest::qWait(0);
    QTextEdit* re = okno.ZadRE;
    ASSERT_EQ(re->font().pointSize(), 16);

    // The text alone, laid out as the box lays it out without a scroll bar.
    QTextDocument doc;
    ASSERT_TRUE(LoadTaskFile(Put(z), doc).ok);
    doc.setDefaultFont(re->font());
    doc.setDocumentMargin(re->document()->documentMargin());
    const int ramka = re->frameWidth();
    doc.setTextWidth(re->width() - 2 * ramka);
    const int nuzhno = qCeil(doc.size().height()), est = re->height() - 2 * ramka;
    std::printf("%-11s text %3d px, box %3d px\n", Imya(z).c_str(), nuzhno, est);
    EXPECT_LE(nuzhno, est);
    // The box agrees: no scroll bar, nothing to scroll.
    EXPECT_FALSE(re->verticalScrollBar()->isVisible());
    EXPECT_EQ(re->verticalScrollBar()->maximum(), 0);
  }
  EXPECT_TRUE(soobshcheniya.empty());
}

// "REZI": the texts give the resonance frequency as f·√(…) with the reactances the panels show at
// the present frequency f. From the panels at 30 to 70 Hz, also after XL2 or XC2 was stepped at that
// frequency, it is the panel's fp; with the 50 Hz reactances kept it is where stepping the frequency
// makes the reactive currents cancel.
TEST(TekstyZadanii, ReziResonanceFormulaHoldsAtTheFrequencyShown) {
  const QString formula = QStringLiteral("fp = f·√((1/XL1 + 1/XL2)/(1/XC1 + 1/XC2))");
  for (int32_t zad = 1; zad <= Svedeniya(KodTemy::REZI).zadanii; ++zad) {
    QTextDocument doc;
    ASSERT_TRUE(LoadTaskFile(Put({KodTemy::REZI, zad}), doc).ok);
    const QString t = doc.toPlainText().replace(QChar(0x00a0), u' ');
    EXPECT_TRUE(t.contains(formula)) << "task " << zad;
    EXPECT_FALSE(t.contains(QStringLiteral("50·√"))) << "task " << zad;
  }
  const laby::Ustanovka ustanovki[] = {
      {{3, 400}}, {{3, 500}}, {{3, 590}}, {{3, 700}}, {{3, 300}, {1, 160}}, {{3, 400}, {2, 500}}, {{3, 700}, {1, 900}},
  };
  for (int32_t war = 1; war <= 10; ++war) {
    // Where the reactive currents cancel best as the frequency is stepped from the task's start.
    laby::Laba skan(KodTemy::REZI, war, 4);
    int32_t rezonans = 0;
    double razn = 1e9;
    for (int32_t x = 400; x <= 800; ++x) {
      skan.Stroka(3, x);
      const double r = std::abs(skan.lab.st.TokC[4] - skan.lab.st.TokL[4]);
      if (r < razn) razn = r, rezonans = x;
    }
    for (const laby::Ustanovka& u : ustanovki) {
      SCOPED_TRACE(laby::Imya(KodTemy::REZI, war, 4, u));
      const laby::Laba l(KodTemy::REZI, war, 4, u);
      const std::map<std::string, double> p = laby::Znachenia(l.lab.view);
      for (const char* imya : {"f", "XL1", "XL2", "XC1", "XC2"}) ASSERT_TRUE(p.count(imya)) << imya;
      const double fp = p.at("f") * std::sqrt((1 / p.at("XL1") + 1 / p.at("XL2")) / (1 / p.at("XC1") + 1 / p.at("XC2")));
      // The panels show whole ohms: a few parts in ten thousand.
      EXPECT_NEAR(fp, ChastotaRezonansa(l.lab), 0.001 * fp);
      if (u.size() == 1) {
        EXPECT_NEAR(fp, rezonans / 10.0, 0.1);
      }
    }
  }
}

// A text longer than its box: the box shows a scroll bar that reaches the end of the text.
TEST(TekstyZadanii, ALongerTextScrollsVisibly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("Zadan"));
  {
    QFile f(dir.filePath("Zadan/POSTZad1.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi\\ansicpg1251 ");
    for (int i = 1; i <= 8; ++i)
      f.write(QByteArray::number(i) + ". \\'d1\\'f2\\'f0\\'ee\\'ea\\'e0.\\par ");  // "Строка."
    f.write("}");
  }
  Lab lab;
  lab.st.Tema = KodTemy::POST;
  lab.st.NomWar = 1;
  lab.st.NomZad = 1;
  TFZadan okno(&lab);
  okno.UstanovitPapki({dir.path()});
  okno.show();
  okno.ZagruzkaZad();
  QTest::qWait(0);
  QScrollBar* sb = okno.ZadRE->verticalScrollBar();
  EXPECT_TRUE(sb->isVisible());
  EXPECT_GE(sb->maximum() + sb->pageStep(), qCeil(okno.ZadRE->document()->size().height()) - 1);
  EXPECT_EQ(okno.ZadRE->document()->blockCount(), 8);
}

// A teacher may still write a task as plain Windows-1251 text: it shows in the task window,
// decoded, line by line, at the window's font.
TEST(TekstyZadanii, APlainWindows1251FileStillShows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("Zadan"));
  {
    QFile f(dir.filePath("Zadan/PARAZad2.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "Задание 2. «Мощность» — по ваттметру.\r\nЁмкость C2."
    f.write(
        "\xc7\xe0\xe4\xe0\xed\xe8\xe5 2. \xab\xcc\xee\xf9\xed\xee\xf1\xf2\xfc\xbb \x97 \xef\xee "
        "\xe2\xe0\xf2\xf2\xec\xe5\xf2\xf0\xf3.\r\n\xa8\xec\xea\xee\xf1\xf2\xfc C2.\r\n");
  }
  Lab lab;
  lab.st.Tema = KodTemy::PARA;
  lab.st.NomWar = 4;
  lab.st.NomZad = 2;
  TFZadan okno(&lab);
  okno.UstanovitPapki({dir.path()});
  std::vector<std::string> soobshcheniya;
  okno.Soobshchenie = [&](const QString& m) { soobshcheniya.push_back(m.toStdString()); };
  okno.show();
  okno.ZagruzkaZad();
  EXPECT_TRUE(soobshcheniya.empty());
  EXPECT_EQ(okno.ZadRE->toPlainText().toStdString(), "Задание 2. «Мощность» — по ваттметру.\nЁмкость C2.\n");
  EXPECT_EQ(okno.ZadRE->font().pointSize(), 16);
  EXPECT_FALSE(SvoiRazmerShrifta(*okno.ZadRE->document()));
}

}  // namespace
