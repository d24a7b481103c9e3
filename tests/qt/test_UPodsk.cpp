// Tests of the hint window: legends by theme, row 6, placement, opening and activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <string>

#include "state/Lab.h"
#include "tasks/UPodsk.h"

using namespace elektr;

namespace {

const QColor kBlack(0, 0, 0), kGreen(0, 128, 0), kRed(255, 0, 0), kMaroon(128, 0, 0), kBlue(0, 0, 255),
    kFuchsia(255, 0, 255);

struct Row {
  QColor colour;
  const char* text;
};

const Row kTrehfaz[5] = {
    {kBlack, "Векторы линейных напряжений"},
    {kGreen, "Векторы фазных  напряжений"},
    {kRed, "Векторы фазных токов"},
    {kMaroon, "Вектор напряжения между точками N и n"},
    {kBlue, "Вектор тока нулевого провода"},
};
const Row kPosl[6] = {
    {kFuchsia, "Вектор тока"},
    {kGreen, "Векторы напряжений активных элементов UR"},
    {kBlue, "Векторы напряжений ёмкостей Uc"},
    {kRed, "Векторы напряжений индуктивностей UL"},
    {kBlack, "Вектор напряжения питания U"},
    {kMaroon, "Вектор разности напряжений падения на реактивных элементах UL-Uc"},
};
const Row kPara[6] = {
    {kFuchsia, "Вектор напряжения"},
    {kGreen, "Векторы токов активных элементов IR"},
    {kBlue, "Векторы токов ёмкостей Ic"},
    {kRed, "Векторы токов индуктивностей IL"},
    {kBlack, "Вектор тока Io"},
    {kMaroon, "Вектор разности токов реактивных элементов Ic - IL"},
};

class PodskTest : public ::testing::Test {
 protected:
  void Otkryt(std::optional<KodTemy> tema) {
    lab.st.Tema = tema;
    p.Otkryt();
  }
  // The rows shown, compared with a legend of n rows.
  void ExpectRows(const Row* rows, int n) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(p.Shapes[i]->isVisible(), i < n);
      EXPECT_EQ(p.Labs[i]->isVisible(), i < n);
      if (i >= n) continue;
      EXPECT_EQ(p.Shapes[i]->Cvet(), rows[i].colour);
      EXPECT_EQ(p.Labs[i]->text().toStdString(), rows[i].text);
    }
  }

  Lab lab;
  TFPodsk p{&lab};
};

TEST_F(PodskTest, DesignRowsAndPlaces) {
  EXPECT_EQ(p.windowTitle().toStdString(), "Подсказка");
  EXPECT_EQ(p.geometry(), QRect(416, 457, 500, 232));
  const int tops[6] = {8, 40, 72, 104, 136, 168};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(p.Shapes[i]->geometry(), QRect(8, tops[i], 25, 25));
    EXPECT_EQ(p.Labs[i]->pos(), QPoint(40, tops[i]));
    EXPECT_EQ(p.Labs[i]->font().pixelSize(), 16);
  }
  EXPECT_TRUE(p.Shapes[5]->isHidden());
  EXPECT_EQ(p.Shapes[5]->Cvet(), kMaroon);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.Labs[i]->text().toStdString(), kTrehfaz[i].text);
}

TEST_F(PodskTest, LegendsByTheme) {
  struct Case {
    KodTemy tema;
    const Row* rows;
    int n;
    QRect place;
  } cases[] = {
      {KodTemy::POSL, kPosl, 6, QRect(510, 510, 500, 232)},   {KodTemy::PARA, kPara, 6, QRect(510, 510, 500, 232)},
      {KodTemy::REZI, kPara, 6, QRect(510, 510, 500, 232)},   {KodTemy::ZWEZNn, kTrehfaz, 5, QRect(510, 540, 500, 200)},
      {KodTemy::ZWEZNo, kTrehfaz, 5, QRect(510, 540, 500, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    Otkryt(c.tema);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.geometry(), c.place);
    ExpectRows(c.rows, c.n);
  }
}

// KodTemy::ZWEZNo after KodTemy::POSL in the same run: five three-phase rows, row 6 gone, the smaller window.
TEST_F(PodskTest, ZwezNoAfterPosl) {
  Otkryt(KodTemy::POSL);
  ExpectRows(kPosl, 6);
  Otkryt(KodTemy::ZWEZNo);
  ExpectRows(kTrehfaz, 5);
  EXPECT_EQ(p.geometry(), QRect(510, 540, 500, 200));
}

TEST_F(PodskTest, PostDoesNotOpen) {
  Otkryt(KodTemy::POST);
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.geometry(), QRect(416, 457, 500, 232));
  // Nor does it move or rewrite a window left open.
  Otkryt(KodTemy::REZI);
  Otkryt(KodTemy::POST);
  EXPECT_EQ(p.geometry(), QRect(510, 510, 500, 232));
  ExpectRows(kPara, 6);
}

// Before any lab: the design rows and row 6, 232 high at top 510.
TEST_F(PodskTest, BeforeAnyLab) {
  Otkryt(std::nullopt);
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(p.geometry(), QRect(510, 510, 500, 232));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.Shapes[i]->Cvet(), kTrehfaz[i].colour);
    EXPECT_EQ(p.Labs[i]->text().toStdString(), kTrehfaz[i].text);
  }
  EXPECT_TRUE(p.Labs[5]->isVisible());
  EXPECT_EQ(p.Labs[5]->text().toStdString(), "Вектор разности токов реактивных элементов Ic - IL");
  EXPECT_EQ(p.Shapes[5]->Cvet(), kMaroon);
}

// The task button rewrites the legend of a hidden window too; the place follows the rule.
TEST_F(PodskTest, PodskTekstyOnAHiddenWindow) {
  lab.st.Tema = KodTemy::POSL;
  p.PodskTeksty();
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.Labs[0]->text().toStdString(), kPosl[0].text);
  EXPECT_FALSE(p.Labs[5]->isHidden());
  EXPECT_EQ(p.geometry(), QRect(416, 510, 500, 232));
}

// A window left open keeps its legend until it is activated again.
TEST_F(PodskTest, ActivationRewritesTheRows) {
  QWidget main;
  main.setGeometry(0, 0, 300, 200);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  Otkryt(KodTemy::POSL);
  lab.st.Tema = KodTemy::PARA;
  EXPECT_EQ(p.Labs[0]->text().toStdString(), kPosl[0].text);
  p.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  QTRY_COMPARE(p.Labs[0]->text(), QString::fromUtf8(kPara[0].text));
}

// The long sixth row of KodTemy::POSL takes a second line inside the window instead of running off its
// edge; a wider window gives it one line again.
TEST_F(PodskTest, LongRowStaysInsideTheWindow) {
  Otkryt(KodTemy::POSL);
  QLabel* row6 = p.Labs[5];
  ASSERT_TRUE(row6->isVisible());
  for (const QLabel* l : p.Labs) {
    SCOPED_TRACE(l->text().toStdString());
    EXPECT_TRUE(p.rect().contains(l->geometry()));
    EXPECT_GE(l->height(), l->heightForWidth(l->width()));
  }
  const int twoLines = row6->height();
  EXPECT_GE(twoLines, 2 * row6->fontMetrics().height());
  p.resize(900, p.height());
  QTest::qWait(20);
  EXPECT_LT(row6->height(), twoLines);
  EXPECT_TRUE(p.rect().contains(row6->geometry()));
}

TEST(Kvadrat, PaintsOutlineAndFillAndSaysItsColour) {
  TKvadrat k;
  k.resize(25, 25);
  k.UstanovitCvet(Colour::clGreen);
  EXPECT_EQ(k.accessibleName(), QString::fromUtf8("Цвет: зелёный"));
  const QImage im = k.grab().toImage();
  EXPECT_EQ(im.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(im.pixelColor(24, 24), QColor(0, 0, 0));
  EXPECT_EQ(im.pixelColor(12, 12), QColor(0, 128, 0));
  EXPECT_EQ(im.pixelColor(1, 1), QColor(0, 128, 0));
}

}  // namespace
