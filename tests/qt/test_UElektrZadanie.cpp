// Task commands of the main window: the number dialog, the task window, the task button, hints.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>

#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "tasks/UNZad.h"
#include "tasks/UPodsk.h"
#include "tasks/UZadan.h"
#include "ZapuskLaby.h"

using namespace elektr;

namespace {

class ElektrZadanie : public ::testing::Test {
 protected:
  void SetUp() override {
    w.show();
    w.FZadan()->Soobshchenie = [this](const QString& m) { errors << m; };
  }
  void Start(int variant, KodTemy tema) { StartLab(w, variant, tema); }
  TFElektr w;
  QStringList errors;
};

}  // namespace

TEST_F(ElektrZadanie, MenuDialogInReziSelectsTheTaskAndShowsItsWindow) {
  Start(2, KodTemy::REZI);
  QString caption;
  int preset = 0;
  QTimer::singleShot(0, w.FNZad(), [&] {
    caption = w.FNZad()->windowTitle();
    preset = w.FNZad()->NZadSE->value();
    QTest::mouseClick(w.FNZad()->OKBBtn, Qt::LeftButton);
  });
  w.ZadMM->trigger();
  EXPECT_EQ(caption, QStringLiteral("Выбор задания (1-4)"));
  EXPECT_EQ(preset, 3);
  EXPECT_EQ(w.lab().st.NomZad, 3);
  EXPECT_EQ(w.BtnN->text(), QStringLiteral("3"));
  EXPECT_TRUE(w.FZadan()->isVisible());
  EXPECT_EQ(w.FZadan()->windowTitle(), QStringLiteral("Задание 3"));
  EXPECT_EQ(w.FZadan()->height(), 280);
  EXPECT_FALSE(w.FZadan()->ZadRE->toPlainText().isEmpty());
  // Task 3 of KodTemy::REZI for variant 2: U = 195 V in the constant panel.
  EXPECT_EQ(w.lab().view.PostLab1.caption, "U     = 195  В");
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ElektrZadanie, ClosingTheDialogWithoutOkKeepsTheTask) {
  Start(1, KodTemy::POSL);
  QTimer::singleShot(0, w.FNZad(), [&] { w.FNZad()->close(); });
  w.ZadMM->trigger();
  EXPECT_EQ(w.lab().st.NomZad, 1);
  EXPECT_TRUE(w.FZadan()->isVisible());
  EXPECT_EQ(w.FZadan()->windowTitle(), QStringLiteral("Задание 1"));
}

TEST_F(ElektrZadanie, TaskButtonCyclesClosesTheWindowAndRewritesTheHints) {
  struct Case {
    KodTemy tema;
    std::vector<int> cycle;
  } const cases[] = {{KodTemy::ZWEZNn, {2, 3, 4, 1}}, {KodTemy::PARA, {2, 1}}, {KodTemy::ZWEZNo, {2, 3, 4, 5, 6, 1}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tema);
    Start(3, k.tema);
    QTest::mouseClick(w.BtnZad, Qt::LeftButton);
    EXPECT_TRUE(w.FZadan()->isVisible());
    EXPECT_EQ(w.FZadan()->windowTitle(), QStringLiteral("Задание  1"));
    for (int n : k.cycle) {
      QTest::mouseClick(w.BtnN, Qt::LeftButton);
      EXPECT_EQ(w.lab().st.NomZad, n);
      EXPECT_EQ(w.BtnN->text(), QString::number(n));
      EXPECT_FALSE(w.FZadan()->isVisible());
    }
    w.PrWichMM->trigger();
  }
  EXPECT_EQ(w.FPodsk()->Labs[0]->text(), QStringLiteral("Векторы линейных напряжений"));  // hidden, yet rewritten
}

TEST_F(ElektrZadanie, HintCommandsAndWozwratClosesTheTaskWindow) {
  Start(1, KodTemy::POST);
  w.PodskMM->trigger();
  EXPECT_FALSE(w.FPodsk()->isVisible());  // nothing in KodTemy::POST
  QTest::mouseClick(w.BtnZad, Qt::LeftButton);
  EXPECT_TRUE(w.FZadan()->isVisible());
  QTimer::singleShot(0, w.FWar(), [this] { QTest::mouseClick(w.FWar()->BtnZWEZNo, Qt::LeftButton); });
  w.PrWozwrMM->trigger();
  EXPECT_FALSE(w.FZadan()->isVisible());
  EXPECT_EQ(w.FZadan()->windowTitle(), QStringLiteral("Задание"));
  w.PMPodsk->trigger();
  EXPECT_TRUE(w.FPodsk()->isVisible());
  EXPECT_EQ(w.FPodsk()->geometry(), QRect(510, 540, 500, 200));
  EXPECT_FALSE(w.FPodsk()->Labs[5]->isVisible());
}

// Tool windows offer no minimise or maximise. A window manager that minimises one anyway takes
// the whole program along (openbox does): the main window stays minimised, and when it comes back
// the tool windows come back with it where they were. One minimised alone goes away and opens
// again from its command.
TEST_F(ElektrZadanie, MinimisedToolWindowsComeBackWithTheMainWindow) {
  Start(1, KodTemy::PARA);
  for (QWidget* t : {static_cast<QWidget*>(w.FZadan()), static_cast<QWidget*>(w.FPodsk())}) {
    const Qt::WindowFlags f = t->windowFlags();
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
  }
  QTest::mouseClick(w.BtnZad, Qt::LeftButton);
  w.PodskMMClick();
  const QRect zadanie = w.FZadan()->geometry(), podsk = w.FPodsk()->geometry();
  for (QWidget* o : {static_cast<QWidget*>(w.FZadan()), static_cast<QWidget*>(w.FPodsk()), static_cast<QWidget*>(&w)})
    o->setWindowState(Qt::WindowMinimized);  // as the window manager does with the group
  QTest::qWait(400);
  EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
  w.setWindowState(Qt::WindowNoState);  // the student brings the lab back
  for (QWidget* t : {static_cast<QWidget*>(w.FZadan()), static_cast<QWidget*>(w.FPodsk())}) {
    EXPECT_TRUE(t->isVisible()) << t->windowTitle().toStdString();
    EXPECT_FALSE(t->windowState() & Qt::WindowMinimized) << t->windowTitle().toStdString();
  }
  // Where they were, but for the 2 px the offscreen platform's stand-in frame may shift a window
  // it brings back (the window-manager test sees the true places).
  const auto ryadom = [](const QRect& a, const QRect& b) {
    return a.size() == b.size() && std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2;
  };
  EXPECT_TRUE(ryadom(w.FZadan()->geometry(), zadanie));
  EXPECT_TRUE(ryadom(w.FPodsk()->geometry(), podsk));

  w.FZadan()->setWindowState(Qt::WindowMinimized);  // a window manager that minimises it alone
  QTest::qWait(400);
  EXPECT_FALSE(w.FZadan()->isVisible());
  EXPECT_TRUE(w.FPodsk()->isVisible());
  EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
  QTest::mouseClick(w.BtnZad, Qt::LeftButton);
  EXPECT_TRUE(w.FZadan()->isVisible());
  EXPECT_FALSE(w.FZadan()->windowState() & Qt::WindowMinimized);
}
