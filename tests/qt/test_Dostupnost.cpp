// What a screen reader hears: the name and description of every control and panel value.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "shell/ClickLabel.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "shell/UpDownWidget.h"
#include "tasks/UNZad.h"
#include "ZapuskLaby.h"

using namespace elektr;

namespace {

QString Imya(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }
QString Opisanie(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); }

QLabel* Metka(TFElektr& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name)); }

void Zadanie(TFElektr& w, int nomer) { w.ZadMMVybor(nomer); }

}  // namespace

TEST(Dostupnost, ValuesAreSaidWithTheirQuantityAndUnit) {
  TFElektr w;
  w.show();
  StartLab(w, 1, KodTemy::POSL);
  struct Case {
    const char* label;
    const char* name;
  } const cases[] = {
      {"IzmerLab1", "V1 — 45.17 \u0412"},  // the unit read as the Russian letter
      {"IzmerLab3", "A — 0.452 \u0410"},
      {"IzmerLab4", "W — 40.0 \u0412т"},
      {"PostLab2", "XL1 = 150 Ом"},
      {"IzmenLab3", "XC2 = 200 Ом"},
      {"OpredLab1", "Z = ?, I = ?, UR1 = ?, UR2 = ?, UL1 = ?, UL2 = ?"},
      {"OpredLab4", "Cosφ = ?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Imya(Metka(w, c.label)), QString::fromUtf8(c.name)) << c.label;
  EXPECT_EQ(Imya(w.WarLab), QStringLiteral("Вариант 1"));
  // The arrows of a row say its quantity, value and step, and follow the steps.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w.UpD[0])->role(), QAccessible::SpinBox);
  EXPECT_EQ(Imya(w.UpD[0]), QStringLiteral("U = 100 В"));
  EXPECT_TRUE(Opisanie(w.UpD[0]).contains(QStringLiteral("шаг 10"))) << Opisanie(w.UpD[0]).toStdString();
  w.StepRow(1, true);
  w.IzmenLabClick(1);
  EXPECT_EQ(Imya(w.UpD[0]), QStringLiteral("U = 110 В"));
  EXPECT_EQ(Imya(w.IzmenLab[0]), QStringLiteral("U = 110 В"));
  EXPECT_TRUE(Opisanie(w.UpD[0]).contains(QStringLiteral("шаг 1:"))) << Opisanie(w.UpD[0]).toStdString();
  // The subscripts and the units are said with their rows, not once more on their own.
  for (const char* part : {"IzmerLab11", "IzmenLab31", "IzmenLab12", "OpredLab13", "OpredLab6"}) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(Metka(w, part));
    EXPECT_TRUE(i->state().invisible) << part;
    EXPECT_EQ(i->text(QAccessible::Name), QString()) << part;
  }
  StartLab(w, 1, KodTemy::REZI);
  EXPECT_EQ(Imya(w.UpD[2]), QStringLiteral("f = 50.0 Гц"));
  EXPECT_EQ(Imya(Metka(w, "IzmerLab1")), QStringLiteral("A1 — 0.675 \u0410"));
  w.BtnNClick();
  EXPECT_EQ(Imya(w.BtnN), QStringLiteral("Номер задания 2"));
}

// Every theme, variant and task: each value of the panels, each row and each control has a name
// and a description, and a value's name reads as a quantity, a value and a unit.
TEST(Dostupnost, EveryValueAndControlHasANameAndDescription) {
  const QRegularExpression chislo(QStringLiteral("-?\\d+(\\.\\d+)?"));
  const QRegularExpression pribor(QStringLiteral("^\\S+ — %1 \\S+$").arg(chislo.pattern()));
  const QRegularExpression velichina(QStringLiteral("^\\S+ = %1 \\S+$").arg(chislo.pattern()));
  const QRegularExpression opredelit(QStringLiteral("^\\S+ = \\?(, \\S+ = \\?)*$"));
  TFElektr w;
  w.show();
  const auto proverit = [&](const std::string& gde) {
    SCOPED_TRACE(gde);
    for (QGroupBox* box : {w.PostGB, w.IzmenGB, w.IzmerGB, w.OpredGB}) {
      EXPECT_EQ(Imya(box), box->title());
      for (QLabel* l : box->findChildren<QLabel*>()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
        if (!l->isVisibleTo(&w) || i->state().invisible) continue;
        const QString name = i->text(QAccessible::Name);
        const QRegularExpression& shape = box == w.IzmerGB ? pribor : box == w.OpredGB ? opredelit : velichina;
        EXPECT_TRUE(shape.match(name).hasMatch()) << l->objectName().toStdString() << ": " << name.toStdString();
        EXPECT_FALSE(i->text(QAccessible::Description).isEmpty()) << l->objectName().toStdString();
      }
    }
    for (int r = 0; r < 3; ++r) {
      if (!w.UpD[r]->isVisibleTo(&w)) continue;
      EXPECT_EQ(Imya(w.UpD[r]), Imya(w.IzmenLab[r]));
      EXPECT_FALSE(Opisanie(w.UpD[r]).isEmpty());
    }
  };
  for (const KodTemy tema :
       {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int variant = 1; variant <= 10; ++variant) {
      StartLab(w, variant, tema);
      for (int zad = 1; zad <= Svedeniya(tema).zadanii; ++zad) {
        Zadanie(w, zad);
        proverit(std::string(ImyaTemy(tema)) + " variant " + std::to_string(variant) + " task " + std::to_string(zad));
      }
    }
  // The controls the keyboard reaches, in the window and in its dialogs.
  w.XPeremMMClick();
  w.YPeremMMClick();
  for (QWidget* c :
       {static_cast<QWidget*>(w.BtnZad), static_cast<QWidget*>(w.BtnN), w.Client(), static_cast<QWidget*>(w.XPeremSB),
        static_cast<QWidget*>(w.YPeremSB), static_cast<QWidget*>(w.PuskBtn), static_cast<QWidget*>(w.FWar()->WarSE),
        static_cast<QWidget*>(w.FWar()->WarBtn), static_cast<QWidget*>(w.FWar()->BtnPOSL),
        static_cast<QWidget*>(w.FNZad()->NZadSE), static_cast<QWidget*>(w.FNZad()->OKBBtn)}) {
    EXPECT_FALSE(Imya(c).isEmpty()) << c->metaObject()->className();
    EXPECT_FALSE(Opisanie(c).isEmpty()) << Imya(c).toStdString();
  }
}
