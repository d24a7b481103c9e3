// Layout with the fonts at hand: every text keeps to its place in every lab, with the design font
// and with DejaVu Sans alone; without a usable font the program says so once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "lab/UIzmen.h"
#include "shell/ClickLabel.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "shell/UpDownWidget.h"
#include "tasks/UNZad.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";

// The pixels a label's letters take: one range per non-space character, in its parent's coordinates.
struct Znak {
  int x0, x1;
  QChar c;
};
std::vector<Znak> Znaki(const QLabel* l) {
  std::vector<Znak> r;
  const QString t = l->text();
  const QFontMetrics fm = l->fontMetrics();
  for (qsizetype i = 0; i < t.size(); ++i)
    if (!t[i].isSpace())
      r.push_back({l->x() + fm.horizontalAdvance(t.left(i)), l->x() + fm.horizontalAdvance(t.left(i + 1)), t[i]});
  return r;
}

std::string Imya(const QWidget* w) {
  const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return n.toStdString() + " \"" +
         (qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text() : QString()).toStdString() + "\"";
}

// Everything that does not keep to its place in a window: a label's text past its own width or its
// parent's edge, letters of two labels on one line over each other (a subscript over the next
// letter, the variant word over its number), a changeable row under its arrows, a button's or a
// spin box's text wider than the room it has.
std::vector<std::string> Problemy(QWidget& okno) {
  std::vector<std::string> out;
  std::vector<QLabel*> labels;
  for (QLabel* l : okno.findChildren<QLabel*>())
    if (l->isVisibleTo(&okno) && !l->text().isEmpty() && !l->wordWrap() && l->textFormat() != Qt::RichText)
      labels.push_back(l);
  for (QLabel* l : labels) {
    const std::vector<Znak> z = Znaki(l);
    if (z.empty()) continue;
    const int right = z.back().x1;
    const QWidget* p = l->parentWidget();
    if (right - l->x() > l->width()) out.push_back(Imya(l) + " wider than itself");
    if (z.front().x0 < 0 || right > p->width() - 2) out.push_back(Imya(l) + " past the edge of " + Imya(p));
  }
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t b = a + 1; b < labels.size(); ++b) {
      const QLabel *la = labels[a], *lb = labels[b];
      if (la->parentWidget() != lb->parentWidget()) continue;
      const int ta = la->y(), ba = la->y() + la->fontMetrics().ascent();
      const int tb = lb->y(), bb = lb->y() + lb->fontMetrics().ascent();
      if (ba <= tb || bb <= ta) continue;  // not on one line
      for (const Znak& za : Znaki(la))
        for (const Znak& zb : Znaki(lb))
          if (za.x0 + 1 < zb.x1 && zb.x0 + 1 < za.x1)
            out.push_back(Imya(la) + " '" + QString(za.c).toStdString() + "' over " + Imya(lb) + " '" +
                          QString(zb.c).toStdString() + "'");
    }
  if (auto* w = qobject_cast<TFElektr*>(&okno))
    for (int r = 0; r < 3; ++r) {
      const std::vector<Znak> z = Znaki(w->IzmenLab[r]);
      if (w->UpD[r]->isVisibleTo(w) && !z.empty() && z.back().x1 >= w->UpD[r]->x())
        out.push_back(Imya(w->IzmenLab[r]) + " under its arrows");
    }
  for (QPushButton* b : okno.findChildren<QPushButton*>())
    if (b->isVisibleTo(&okno) && b->fontMetrics().horizontalAdvance(b->text()) > b->width() - 8)
      out.push_back("button \"" + b->text().toStdString() + "\" wider than the button");
  for (QSpinBox* se : okno.findChildren<QSpinBox*>()) {
    const QLineEdit* e = se->findChild<QLineEdit*>();
    if (se->isVisibleTo(&okno) && e->fontMetrics().horizontalAdvance(QString::number(se->maximum())) > e->width() - 4)
      out.push_back("spin box " + se->objectName().toStdString() + " clips " + std::to_string(se->maximum()));
  }
  return out;
}

void ExpectFits(QWidget& okno, const std::string& gde) {
  for (const std::string& p : Problemy(okno)) ADD_FAILURE() << gde << ": " << p;
}

// The lab started as the student starts it; the dialog is looked at on the way.
void StartLab(TFElektr& w, int variant, KodTemy tema, bool proverit) {
  QTimer::singleShot(0, w.FWar(), [&w, variant, tema, proverit] {
    TFWar& war = *w.FWar();
    war.WarSE->setValue(variant);
    if (proverit) ExpectFits(war, "variant dialog");
    QTest::mouseClick(war.WarBtn, Qt::LeftButton);
    if (proverit) ExpectFits(war, "theme dialog");
    QTest::mouseClick(war.ThemeButton(tema), Qt::LeftButton);
  });
  if (w.PuskBtn->isVisible())
    QTest::mouseClick(w.PuskBtn, Qt::LeftButton);
  else
    w.PrWozwrMM->trigger();
}

void Zadanie(TFElektr& w, int nomer, bool proverit) {
  QTimer::singleShot(0, w.FNZad(), [&w, nomer, proverit] {
    w.FNZad()->NZadSE->setValue(nomer);
    if (proverit) ExpectFits(*w.FNZad(), "task number dialog");
    w.FNZad()->OKBBtn->click();
  });
  w.ZadMMClick();
}

void Stroka(TFElektr& w, int row, int32_t position) {
  w.Road([&w, row, position](Canvas& c) { UstanovitStroku(w.lab(), c, row, position); });
}

// A fonts.conf of its own folder that offers the fonts of `dir` (or none) and no others.
QString Konfig(const QTemporaryDir& tmp, const QString& dir) {
  const QString path = tmp.filePath("fonts.conf");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                         "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n</fontconfig>\n")
              .arg(dir, tmp.filePath("cache"))
              .toUtf8());
  return path;
}

}  // namespace

// Every theme, variant and task, and each row at both ends of its range, with the fonts at hand.
// Run again by the test below with DejaVu Sans alone (ELEKTR_SHRIFT names the family expected).
TEST(Shrifty, EveryTextKeepsToItsPlace) {
  if (const char* ozhidaem = std::getenv("ELEKTR_SHRIFT")) {
    ASSERT_EQ(QFontInfo(PanelFont(16, true)).family(), QString::fromUtf8(ozhidaem));
  }
  TFElektr w;
  w.show();
  bool pervyi = true;
  for (const KodTemy tema :
       {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int variant = 1; variant <= 10; ++variant) {
      StartLab(w, variant, tema, pervyi);
      for (int zad = 1; zad <= Svedeniya(tema).zadanii; ++zad) {
        Zadanie(w, zad, variant == 1 && zad == 1);
        const std::string gde =
            std::string(ImyaTemy(tema)) + " variant " + std::to_string(variant) + " task " + std::to_string(zad);
        ExpectFits(w, gde);
        if (variant != 10) continue;
        for (int row = 1; row <= 3; ++row)
          for (const bool max : {true, false}) {
            const UpDown* const ud[3] = {&w.lab().view.UpD1, &w.lab().view.UpD2, &w.lab().view.UpD3};
            Stroka(w, row, max ? ud[row - 1]->max : ud[row - 1]->min);
            ExpectFits(w, gde + " row " + std::to_string(row) + (max ? " at its top" : " at its bottom"));
          }
      }
      pervyi = false;
    }
}

// The same with a font configuration that offers DejaVu Sans and nothing else: this test binary
// runs the test above in a process of its own, which reads that configuration from its start.
TEST(Shrifty, DejaVuAloneHoldsTheLayout) {
  if (!QFile::exists(QString::fromLatin1(kDejaVu) + "/DejaVuSans.ttf")) GTEST_SKIP() << "DejaVu Sans is not installed";
  QTemporaryDir tmp;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FONTCONFIG_FILE", Konfig(tmp, QString::fromLatin1(kDejaVu)));
  env.insert("ELEKTR_SHRIFT", "DejaVu Sans");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Shrifty.EveryTextKeepsToItsPlace"});
  ASSERT_TRUE(p.waitForFinished(240000));
  const QString out = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// The program's one line about fonts: none with Cyrillic letters, none of the program's own, or
// silence when one is there.
TEST(Shrifty, SaysOnceWhenNoUsableFontIsInstalled) {
  if (!QFile::exists(QString::fromLatin1(kDejaVu) + "/DejaVuSans.ttf")) GTEST_SKIP() << "DejaVu Sans is not installed";
  struct Case {
    const char* name;
    const char* font;  // the one font file offered, or nullptr for none
    const char* message;
  } const cases[] = {
      {"no font at all", nullptr, "no font with Cyrillic letters"},
      {"a serif font only", "DejaVuSerif.ttf", "neither Liberation Sans nor DejaVu Sans"},
      {"DejaVu Sans", "DejaVuSans.ttf", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir tmp;
    QDir(tmp.path()).mkdir("fonts");
    if (c.font) {
      const QString font = QString::fromLatin1(kDejaVu) + "/" + c.font;
      if (!QFile::exists(font)) continue;  // the package of this machine has it not
      ASSERT_TRUE(QFile::link(font, tmp.filePath("fonts/") + c.font));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", Konfig(tmp, tmp.filePath("fonts")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(tmp.path());
    p.start(QStringLiteral(ELEKTR_BINARY), {"--theme", "POSL", "--variant", "1", "--png", tmp.filePath("lab.png")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(tmp.filePath("lab.png")));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    if (!c.message) {
      EXPECT_EQ(err, QString());
      continue;
    }
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith("elektr: ") && err.contains(QString::fromLatin1(c.message))) << err.toStdString();
  }
}
