// The lab from the keyboard: dialogs, Tab order, the rows, the picture, the menus, the tool windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QAbstractTextDocumentLayout>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "json/JsonLaby.h"
#include "shell/ClickLabel.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "shell/UpDownWidget.h"
#include "tasks/UNZad.h"
#include "tasks/UOtchet.h"
#include "tasks/UPodsk.h"
#include "tasks/UTeoriya.h"
#include "tasks/UZadan.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

namespace {

// A key as the keyboard gives it: to the widget that has the focus, else to the active window.
void Nazhat(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  ASSERT_NE(w, nullptr) << "no window has the focus";
  QTest::keyClick(w, static_cast<Qt::Key>(key), m);
}

// Activates a window and waits until the application has it as its active window; asked again
// while waiting, as a queued activation of a dialog's parent may come in between.
bool Aktivno(QWidget* okno) {
  return QTest::qWaitFor(
      [okno] {
        if (QApplication::activeWindow() == okno) return true;
        okno->activateWindow();
        return false;
      },
      2000);
}

// Runs `v` in the next modal dialog once it has the focus, as the student's keys would reach it.
void VDialoge(std::function<void()> v) {
  auto* t = new QTimer(qApp);
  QObject::connect(t, &QTimer::timeout, [t, v, n = 0]() mutable {
    QWidget* d = QApplication::activeModalWidget();
    if ((!d || QApplication::activeWindow() != d || !QApplication::focusWidget()) && ++n < 400) return;
    t->stop();
    t->deleteLater();
    if (!d) {
      ADD_FAILURE() << "no dialog came up";
      return;
    }
    v();
  });
  t->start(5);
}

class Klaviatura : public ::testing::Test {
 protected:
  void SetUp() override {
    w.show();
    ASSERT_TRUE(Aktivno(&w));
  }
  // A lab started with the keys alone: Space on "Пуск", the arrows, Enter, Tab to the theme, Enter.
  void Start(KodTemy tema) {
    ASSERT_EQ(QApplication::focusWidget(), w.PuskBtn);
    VDialoge([this, tema] {
      w.FWar()->WarSE->setValue(1);
      Nazhat(Qt::Key_Up);
      Nazhat(Qt::Key_Return);
      while (QApplication::focusWidget() != w.FWar()->ThemeButton(tema) && w.FWar()->isVisible()) Nazhat(Qt::Key_Tab);
      Nazhat(Qt::Key_Return);
    });
    Nazhat(Qt::Key_Space);
    ASSERT_EQ(w.lab().st.Tema, tema);
    ASSERT_EQ(w.lab().st.NomWar, 2);
    ASSERT_TRUE(Aktivno(&w));  // the window manager's part when the dialog goes
  }
  void Fokus(QWidget* v) {
    v->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), v);
  }
  TFElektr w{true};
};

}  // namespace

TEST_F(Klaviatura, DialogsAnswerEnterAndEsc) {
  VDialoge([this] {
    EXPECT_EQ(QApplication::focusWidget(), w.FWar()->WarSE);
    Nazhat(Qt::Key_Up);
    Nazhat(Qt::Key_Up);     // 5 to 7
    Nazhat(Qt::Key_Enter);  // "Дальше"
    EXPECT_EQ(w.FWar()->windowTitle(), QStringLiteral("Tema"));
    EXPECT_EQ(QApplication::focusWidget(), w.FWar()->BtnPOST);
    Nazhat(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.FWar()->BtnPOSL);
    Nazhat(Qt::Key_Return);
  });
  Nazhat(Qt::Key_Space);
  EXPECT_EQ(w.lab().st.Tema, KodTemy::POSL);
  EXPECT_EQ(w.lab().st.NomWar, 7);
  ASSERT_TRUE(Aktivno(&w));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(QApplication::focusWidget()->isVisible());

  // The task number: Esc leaves the task, Enter takes the number the arrows chose.
  VDialoge([] {
    EXPECT_STREQ(QApplication::focusWidget()->metaObject()->className(), "QSpinBox");
    Nazhat(Qt::Key_Escape);
  });
  Nazhat(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(w.lab().st.NomZad, 1);
  ASSERT_TRUE(Aktivno(&w));
  VDialoge([this] {
    w.FNZad()->NZadSE->setValue(1);
    Nazhat(Qt::Key_Up);
    Nazhat(Qt::Key_Return);
  });
  Nazhat(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(w.lab().st.NomZad, 2);

  // "Возврат" closed with Esc starts the lab again as it was, from its first task.
  ASSERT_TRUE(Aktivno(&w));
  VDialoge([] { Nazhat(Qt::Key_Escape); });
  Nazhat(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(w.lab().st.Tema, KodTemy::POSL);
  EXPECT_EQ(w.lab().st.NomWar, 7);
  EXPECT_EQ(w.lab().st.NomZad, 1);
  EXPECT_FALSE(w.PuskBtn->isVisible());

  // "Выход": the title screen, the focus on "Пуск" again.
  ASSERT_TRUE(Aktivno(&w));
  Nazhat(Qt::Key_W, Qt::ControlModifier);
  ASSERT_TRUE(Aktivno(&w));
  EXPECT_TRUE(w.PuskBtn->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.PuskBtn);
}

TEST_F(Klaviatura, TabGoesInReadingOrder) {
  struct Case {
    const char* name;
    KodTemy tema;
    int rows;
  } const cases[] = {{"three rows", KodTemy::POSL, 3}, {"two rows", KodTemy::ZWEZNn, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (w.PuskBtn->isVisible())
      Start(c.tema);
    else {
      VDialoge([this, &c] { w.FWar()->ThemeButton(c.tema)->click(); });
      w.PrWozwrMM->trigger();
      ASSERT_TRUE(Aktivno(&w));
    }
    if (!w.XPeremSB->isVisible()) Nazhat(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    if (!w.YPeremSB->isVisible()) Nazhat(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
    std::vector<QWidget*> order = {w.BtnZad, w.BtnN, w.Client()};
    for (int r = 0; r < c.rows; ++r) order.push_back(w.UpD[r]);
    order.push_back(w.XPeremSB);
    order.push_back(w.YPeremSB);
    Fokus(w.BtnZad);
    for (size_t i = 1; i <= order.size(); ++i) {
      Nazhat(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << "after " << i << " tabs";
    }
    Nazhat(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), order.back());
  }
}

TEST_F(Klaviatura, RowStepsWithTheArrowsAndTogglesItsStepWithSpace) {
  Start(KodTemy::POSL);
  const ViewState& v = w.lab().view;
  Fokus(w.UpD[0]);
  const int32_t p0 = v.UpD1.position;
  Nazhat(Qt::Key_Up);
  EXPECT_EQ(v.UpD1.position, p0 + 10);
  EXPECT_TRUE(w.IzmenLab[0]->text().endsWith(QString::number(p0 + 10)));
  Nazhat(Qt::Key_Space);
  EXPECT_EQ(v.UpD1.increment, 1);
  EXPECT_EQ(w.Bev->geometry().topLeft(), QPoint(95, 25));
  Nazhat(Qt::Key_Down);
  Nazhat(Qt::Key_Down);
  EXPECT_EQ(v.UpD1.position, p0 + 8);
  Nazhat(Qt::Key_Up, Qt::ControlModifier);  // not a step
  EXPECT_EQ(v.UpD1.position, p0 + 8);
  Nazhat(Qt::Key_Space);
  EXPECT_EQ(v.UpD1.increment, 10);
  EXPECT_EQ(w.Bev->geometry().topLeft(), QPoint(85, 25));
  // The next row keeps its own step: fine at the start, coarse after Space.
  Nazhat(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.UpD[1]);
  EXPECT_EQ(v.UpD2.increment, 1);
  Nazhat(Qt::Key_Space);
  EXPECT_EQ(v.UpD2.increment, 10);
  EXPECT_EQ(w.Bev->geometry().topLeft(), QPoint(85, 57));
  EXPECT_EQ(v.UpD1.increment, 10);
  // Keys of the picture do not reach it from a row.
  const double masht = w.lab().kadr.Masht;
  Nazhat(Qt::Key_Plus, Qt::ShiftModifier);
  Nazhat(Qt::Key_Left);
  EXPECT_EQ(w.lab().kadr.Masht, masht);
  EXPECT_EQ(w.lab().kadr.XPerem, 550);
}

TEST_F(Klaviatura, PictureMovesScalesAndRedraws) {
  // Before any lab the picture keys have nothing to act on.
  Fokus(w.Client());
  Nazhat(Qt::Key_Right);
  Nazhat(Qt::Key_Plus, Qt::ShiftModifier);
  EXPECT_EQ(w.lab().kadr.XPerem, 0);
  EXPECT_EQ(w.lab().kadr.Masht, 1.0);
  EXPECT_TRUE(w.lab().Zastavka);

  Fokus(w.PuskBtn);
  Start(KodTemy::ZWEZNn);
  Fokus(w.Client());
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers m;
    int dx, dy;
    double masht;
  } const cases[] = {
      {"left", Qt::Key_Left, Qt::NoModifier, -2, 0, 1},
      {"right", Qt::Key_Right, Qt::NoModifier, 2, 0, 1},
      {"up", Qt::Key_Up, Qt::NoModifier, 0, -2, 1},
      {"down", Qt::Key_Down, Qt::NoModifier, 0, 2, 1},
      {"plus", Qt::Key_Plus, Qt::ShiftModifier, 0, 0, 1.1},
      {"equals", Qt::Key_Equal, Qt::NoModifier, 0, 0, 1.1},
      {"minus", Qt::Key_Minus, Qt::NoModifier, 0, 0, 0.9},
      {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 0, 0, 1.1},
      {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 0, 0, 0.9},
      {"ctrl+left", Qt::Key_Left, Qt::ControlModifier, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Kadr k = w.lab().kadr;
    const auto before = w.Record()->Picture();
    Nazhat(c.key, c.m);
    EXPECT_EQ(w.lab().kadr.XPerem, k.XPerem + c.dx);
    EXPECT_EQ(w.lab().kadr.YPerem, k.YPerem + c.dy);
    EXPECT_DOUBLE_EQ(w.lab().kadr.Masht, k.Masht * c.masht);
    const bool acted = c.dx != 0 || c.dy != 0 || c.masht != 1;
    EXPECT_EQ(w.Record()->Picture() != before, acted);
  }
  // Enter redraws the whole lab in the view chosen.
  Nazhat(Qt::Key_1, Qt::ControlModifier);
  EXPECT_FALSE(w.lab().kadr.FazUWid);
  const auto vid = w.Record()->Picture();
  Nazhat(Qt::Key_Return);
  EXPECT_FALSE(w.lab().kadr.FazUWid);
  EXPECT_FALSE(w.lab().kadr.FazIWid);
  EXPECT_EQ(w.Record()->Picture(), vid);
  EXPECT_EQ(w.Record()->Picture().front(), "fill 0 40 1100 700");
}

TEST_F(Klaviatura, PopupMenuFromTheKeyboard) {
  Fokus(w.Client());
  Nazhat(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_FALSE(w.PMenu->isVisible());  // no lab yet: no popup menu
  Fokus(w.PuskBtn);
  Start(KodTemy::POSL);
  const QPoint centre = w.Client()->mapToGlobal(w.OblastKartiny().center());
  struct Case {
    const char* name;
    std::function<void()> press;
  } const cases[] = {
      {"shift+F10", [] { Nazhat(Qt::Key_F10, Qt::ShiftModifier); }},
      {"menu key", [] { Nazhat(Qt::Key_Menu); }},
      {"menu key as the window system sends it",
       [this] {
         QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), w.Client()->mapToGlobal(QPoint(5, 5)));
         QApplication::sendEvent(w.Client(), &e);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fokus(w.Client());
    c.press();
    ASSERT_TRUE(QTest::qWaitFor([this] { return w.PMenu->isVisible(); }, 1000));
    EXPECT_EQ(w.PMenu->pos(), centre);
    w.PMenu->close();
  }
  // Its items are chosen with the arrows and Enter.
  Fokus(w.Client());
  Nazhat(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return w.PMenu->isVisible(); }, 1000));
  QTest::keyClick(w.PMenu, Qt::Key_Down);
  QTest::keyClick(w.PMenu, Qt::Key_Down);
  QTest::keyClick(w.PMenu, Qt::Key_Return);
  EXPECT_TRUE(w.lab().mysh.RazmRej);
  EXPECT_FALSE(w.PMenu->isVisible());
}

TEST_F(Klaviatura, CommandKeys) {
  Start(KodTemy::ZWEZNn);
  const Kadr& k = w.lab().kadr;
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers m;
    std::function<bool()> done;
  } const cases[] = {
      {"lines", Qt::Key_1, Qt::ControlModifier, [&] { return !k.FazUWid && !k.FazIWid; }},
      {"phase voltages", Qt::Key_2, Qt::ControlModifier, [&] { return k.FazUWid && !k.FazIWid; }},
      {"phase currents", Qt::Key_3, Qt::ControlModifier, [&] { return !k.FazUWid && k.FazIWid; }},
      {"all", Qt::Key_0, Qt::ControlModifier, [&] { return k.FazUWid && k.FazIWid; }},
      {"horizontal bar", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier,
       [this] { return w.XPeremSB->isVisible(); }},
      {"vertical bar", Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier, [this] { return w.YPeremSB->isVisible(); }},
      {"horizontal bar again", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier,
       [this] { return !w.XPeremSB->isVisible(); }},
      {"hints", Qt::Key_H, Qt::ControlModifier, [this] { return w.FPodsk()->isVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nazhat(c.key, c.m);
    EXPECT_TRUE(c.done());
  }
  // The hint window came up without taking the focus.
  EXPECT_EQ(QApplication::activeWindow(), &w);
  // The theory texts and the report: the keys trigger their menu items.
  struct Punkt {
    const char* name;
    QAction* action;
    int key;
    Qt::KeyboardModifiers m;
  } const punkty[] = {
      {"short theory", w.KratkoMM, Qt::Key_F1, Qt::ShiftModifier},
      {"full theory", w.PolneeMM, Qt::Key_F1, Qt::ControlModifier},
      {"report", w.OtchetMM, Qt::Key_R, Qt::ControlModifier},
  };
  for (const Punkt& p : punkty) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(Aktivno(&w));
    QSignalSpy spy(p.action, &QAction::triggered);
    Nazhat(p.key, p.m);
    EXPECT_EQ(spy.count(), 1);
  }
}

TEST_F(Klaviatura, MenusOpenWithAltAndKeepPlainCaptions) {
  Start(KodTemy::POSL);
  // Within each menu, and along the menu bar, every item has a letter of its own.
  std::function<void(const QList<QAction*>&, const std::string&)> proverit = [&](const QList<QAction*>& actions,
                                                                                 const std::string& gde) {
    QSet<int> letters;
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence m = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(m.isEmpty()) << gde << ": " << a->text().toStdString();
      EXPECT_FALSE(letters.contains(m[0].toCombined())) << gde << ": " << a->text().toStdString();
      letters.insert(m[0].toCombined());
      if (a->menu()) proverit(a->menu()->actions(), a->text().toStdString());
    }
  };
  proverit(w.menuBar()->actions(), "menu bar");
  proverit(w.PMenu->actions(), "popup menu");
  // Alt+В opens "Вектор".
  QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(0x0412), QStringLiteral("в"),
                      Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return w.DiagrMM->menu()->isVisible(); }, 1000));
  w.DiagrMM->menu()->close();
  // The view state, and the JSON written from it, keep the captions as they are.
  EXPECT_EQ(w.DiagrMM->text(), QStringLiteral("&Вектор"));
  EXPECT_EQ(w.lab().view.DiagrMM.caption, "Вектор");
  EXPECT_EQ(w.lab().view.ZadMM.caption, "Задание");
  EXPECT_EQ(JsonLaby(w.lab()).find('&'), std::string::npos);
}

TEST_F(Klaviatura, EscClosesTheToolWindows) {
  Start(KodTemy::POSL);
  struct Case {
    const char* name;
    QWidget* active;      // the window Esc is pressed in
    bool zadanie, podsk;  // which stay open after it
  } const cases[] = {
      {"main window", &w, false, false},
      {"task window", w.FZadan(), false, true},
      {"hint window", w.FPodsk(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Aktivno(&w));
    w.BtnZadClick();
    w.PodskMMClick();
    ASSERT_TRUE(w.FZadan()->isVisible());
    ASSERT_TRUE(w.FPodsk()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &w);  // neither took the focus
    ASSERT_TRUE(Aktivno(c.active));
    Nazhat(Qt::Key_Escape);
    EXPECT_EQ(w.FZadan()->isVisible(), c.zadanie);
    EXPECT_EQ(w.FPodsk()->isVisible(), c.podsk);
    w.FZadan()->close();
    w.FPodsk()->close();
  }
}

// A spin edit that is not typed into never shows a blinking text cursor; a typed field does.
TEST(SpinEdit, ShowsNoTextCursor) {
  QWidget okno;
  auto* l = new QVBoxLayout(&okno);
  QSpinBox* se = MakeSpinEdit(&okno, 0, 0, 49, 34, 1, 10, 5, 19);
  auto* pole = new QLineEdit(QStringLiteral("5"), &okno);
  l->addWidget(se);
  l->addWidget(pole);
  okno.show();
  ASSERT_TRUE(Aktivno(&okno));
  const int period = QApplication::cursorFlashTime();
  if (period <= 0) GTEST_SKIP() << "the cursor does not blink here";
  const auto migaet = [period](QWidget* v) {
    const QImage first = v->grab().toImage();
    for (int i = 0; i < 5; ++i) {
      QTest::qWait(period / 4);
      if (v->grab().toImage() != first) return true;
    }
    return false;
  };
  pole->setFocus();
  pole->deselect();
  ASSERT_TRUE(migaet(pole));  // the way of looking sees a cursor
  se->setFocus(Qt::TabFocusReason);
  QLineEdit* edit = se->findChild<QLineEdit*>();
  edit->deselect();  // a selection would hide a cursor behind it
  EXPECT_FALSE(migaet(edit));
  // The arrows still step it.
  Nazhat(Qt::Key_Up);
  EXPECT_EQ(se->value(), 6);
  EXPECT_EQ(edit->text(), QStringLiteral("6"));
}

// A menu the lab does not show takes its keys along: "Задание" before the first lab, "Вектор" in
// the direct-current lab.
TEST_F(Klaviatura, HiddenMenusKeepTheirKeysToThemselves) {
  QSignalSpy zadanie(w.ZadMM, &QAction::triggered);
  Nazhat(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(zadanie.count(), 0);
  Start(KodTemy::POST);
  for (const int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
    Nazhat(key, Qt::ControlModifier);
    EXPECT_TRUE(w.lab().kadr.FazUWid && w.lab().kadr.FazIWid);
  }
}

// Tab goes round each dialog and comes back to its spin box, where the arrows still choose; the
// strips of the second theme row that stage 1 shows are passed by.
TEST_F(Klaviatura, TabGoesRoundEveryDialogAndBackToItsNumber) {
  std::vector<QWidget*> etap1;
  QSet<QWidget*> etap2;
  VDialoge([&] {
    for (int i = 0; i < 4; ++i) {
      etap1.push_back(QApplication::focusWidget());
      Nazhat(Qt::Key_Tab);
    }
    w.FWar()->WarSE->setValue(3);
    Nazhat(Qt::Key_Up);
    Nazhat(Qt::Key_Return);  // "Дальше"
    for (int i = 0; i < 6; ++i) {
      etap2.insert(QApplication::focusWidget());
      Nazhat(Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), w.FWar()->BtnPOST);
    Nazhat(Qt::Key_Tab);
    Nazhat(Qt::Key_Return);  // "2. Последовательное соединение R,L,C"
  });
  Nazhat(Qt::Key_Space);
  TFWar& d = *w.FWar();
  EXPECT_EQ(etap1, (std::vector<QWidget*>{d.WarSE, d.WarBtn, d.WarSE, d.WarBtn}));
  EXPECT_EQ(etap2, (QSet<QWidget*>{d.BtnPOST, d.BtnPOSL, d.BtnZWEZNn, d.BtnPARA, d.BtnREZI, d.BtnZWEZNo}));
  EXPECT_EQ(w.lab().st.NomWar, 4);
  EXPECT_EQ(w.lab().st.Tema, KodTemy::POSL);

  ASSERT_TRUE(Aktivno(&w));
  std::vector<QWidget*> nomer;
  VDialoge([&] {
    for (int i = 0; i < 3; ++i) {
      if (i > 0) Nazhat(Qt::Key_Tab);
      nomer.push_back(QApplication::focusWidget());
    }
    w.FNZad()->NZadSE->setValue(1);
    Nazhat(Qt::Key_Up);
    Nazhat(Qt::Key_Return);
  });
  Nazhat(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(nomer, (std::vector<QWidget*>{w.FNZad()->NZadSE, w.FNZad()->OKBBtn, w.FNZad()->NZadSE}));
  EXPECT_EQ(w.lab().st.NomZad, 2);
}

// Return and Enter press the focused button of the main window as Space does.
TEST_F(Klaviatura, ReturnPressesTheFocusedButton) {
  ASSERT_EQ(QApplication::focusWidget(), w.PuskBtn);
  VDialoge([this] {
    w.FWar()->WarSE->setValue(2);
    Nazhat(Qt::Key_Return);
    w.FWar()->ThemeButton(KodTemy::REZI)->setFocus(Qt::TabFocusReason);
    Nazhat(Qt::Key_Return);
  });
  Nazhat(Qt::Key_Return);  // "Пуск"
  EXPECT_EQ(w.lab().st.Tema, KodTemy::REZI);
  ASSERT_TRUE(Aktivno(&w));
  Fokus(w.BtnN);
  Nazhat(Qt::Key_Return);
  EXPECT_EQ(w.lab().st.NomZad, 2);
  Fokus(w.BtnZad);
  Nazhat(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(w.FZadan()->isVisible());
  EXPECT_EQ(w.lab().st.NomZad, 2);
  Nazhat(Qt::Key_Return, Qt::ControlModifier);  // not a press
  EXPECT_EQ(w.lab().st.NomZad, 2);
}

// The style marks the focused control from the first show of a window, not only after a Tab; the
// picture, which has the focus when a lab starts, shows its frame.
TEST_F(Klaviatura, TheFocusedControlIsMarkedFromTheStart) {
  const auto otmechen = [](QWidget* v) {
    QStyleOption o;
    o.initFrom(v);
    return (o.state & QStyle::State_HasFocus) && (o.state & QStyle::State_KeyboardFocusChange);
  };
  EXPECT_TRUE(otmechen(w.PuskBtn));
  bool spin = false;
  VDialoge([&] {
    spin = otmechen(w.FWar()->WarSE);
    w.FWar()->WarBtn->click();
    w.FWar()->ThemeButton(KodTemy::POSL)->click();
  });
  Nazhat(Qt::Key_Space);
  EXPECT_TRUE(spin);
  ASSERT_TRUE(Aktivno(&w));
  ASSERT_EQ(QApplication::focusWidget(), w.Client());
  const QImage kartina = w.Client()->grab().toImage();
  const QPoint ugol = w.OblastKartiny().topLeft() + QPoint(2, 2);
  EXPECT_EQ(kartina.pixelColor(ugol), w.Client()->palette().color(QPalette::Active, QPalette::Highlight));
}

// F1 opens the help at the section of the window it is pressed in: the dialogs, the task and hint
// windows, the report; from the main window at its start.
TEST_F(Klaviatura, F1OpensTheHelpAtTheSectionOfItsWindow) {
  TFTeoriya& t = *w.FTeoriya();
  t.UstanovitPapki({ELEKTR_SOURCE_DIR});
  t.UstanovitZapominanie(false);
  // Where the reader stands in the help: 0 at its start, else the anchor must be in view.
  const auto proverit = [&t](const QString& razdel) {
    ASSERT_TRUE(t.isVisible());
    EXPECT_TRUE(t.Brauzer->source().path().endsWith(QStringLiteral("/Pomosch.html")));
    const QScrollBar* sb = t.Brauzer->verticalScrollBar();
    const QTextDocument* doc = t.Brauzer->document();
    double y = -1;
    for (QTextBlock b = doc->begin(); b.isValid() && y < 0; b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(razdel)) y = doc->documentLayout()->blockBoundingRect(b).y();
    ASSERT_GE(y, 0) << "no anchor " << razdel.toStdString();
    EXPECT_LE(sb->value(), y);
    EXPECT_LT(y, sb->value() + t.Brauzer->viewport()->height());
  };
  const auto vDialoge = [&](const QString& razdel) {
    VDialoge([&, razdel] {
      Nazhat(Qt::Key_F1);
      {
        SCOPED_TRACE(razdel.toStdString());
        proverit(razdel);
      }
      t.close();
      ASSERT_TRUE(Aktivno(QApplication::activeModalWidget()));
      Nazhat(Qt::Key_Escape);
    });
  };
  vDialoge(QStringLiteral("dialog"));
  Nazhat(Qt::Key_Space);
  ASSERT_TRUE(Aktivno(&w));
  vDialoge(QStringLiteral("vybor-zadaniya"));
  Nazhat(Qt::Key_T, Qt::ControlModifier);
  w.PodskMMClick();
  w.OtchetMM->trigger();
  struct Case {
    QWidget* okno;
    const char* razdel;
  } const cases[] = {{w.FZadan(), "okno-zadaniya"}, {w.FPodsk(), "podskazka"}, {w.FOtchet(), "otchet"}, {&w, "nachalo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.razdel);
    t.close();
    ASSERT_TRUE(Aktivno(c.okno));
    Nazhat(Qt::Key_F1);
    proverit(QString::fromUtf8(c.razdel));
  }
}

// A start builds the main window alone; each window beside it comes with its first use: F1 in the
// variant dialog builds the reader, which shows the help, and nothing else.
TEST_F(Klaviatura, WindowsBesideTheMainOneComeWithTheirFirstUse) {
  const auto postroeny = [this] {
    return std::vector<bool>{w.findChild<TFWar*>() != nullptr,    w.findChild<TFTeoriya*>() != nullptr,
                             w.findChild<TFZadan*>() != nullptr,  w.findChild<TFPodsk*>() != nullptr,
                             w.findChild<TFNZad*>() != nullptr,   w.findChild<TFOtchet*>() != nullptr};
  };
  EXPECT_EQ(postroeny(), std::vector<bool>(6, false));
  bool pomosch = false;
  VDialoge([&] {
    Nazhat(Qt::Key_F1);
    const TFTeoriya* t = w.findChild<TFTeoriya*>();
    pomosch = t && t->isVisible() && t->Brauzer->source().path().endsWith(QStringLiteral("/Pomosch.html"));
    ASSERT_TRUE(Aktivno(QApplication::activeModalWidget()));
    Nazhat(Qt::Key_Escape);
  });
  Nazhat(Qt::Key_Space);
  EXPECT_TRUE(pomosch);
  EXPECT_EQ(postroeny(), (std::vector<bool>{true, true, false, false, false, false}));
}

// F6 and Shift+F6 go round the open windows of the program, for a window manager whose switching
// leaves tool windows out.
TEST_F(Klaviatura, F6GoesRoundTheOpenWindows) {
  Start(KodTemy::POSL);
  w.BtnZadClick();
  w.PodskMMClick();
  const auto aktivnoe = [](QWidget* okno) {
    return QTest::qWaitFor([okno] { return QApplication::activeWindow() == okno; }, 2000);
  };
  for (QWidget* okno : {static_cast<QWidget*>(w.FZadan()), static_cast<QWidget*>(w.FPodsk()), static_cast<QWidget*>(&w)}) {
    Nazhat(Qt::Key_F6);
    EXPECT_TRUE(aktivnoe(okno)) << okno->windowTitle().toStdString();
  }
  Nazhat(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(aktivnoe(w.FPodsk()));
  w.FPodsk()->close();
  ASSERT_TRUE(Aktivno(w.FZadan()));
  Nazhat(Qt::Key_F6);  // a closed window is passed by
  EXPECT_TRUE(aktivnoe(&w));
}

// A dialog opened from a tool window gives the focus back to it when it closes, even when the
// window manager hands the focus to the main window first (a tool window is no candidate for it).
TEST_F(Klaviatura, FocusComesBackToTheWindowADialogWasOpenedFrom) {
  Start(KodTemy::POSL);
  w.OtchetMM->trigger();
  ASSERT_TRUE(Aktivno(w.FOtchet()));
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Отчёт"), QStringLiteral("Ошибка"), QMessageBox::Ok, w.FOtchet());
  VDialoge([] { Nazhat(Qt::Key_Return); });
  box.exec();
  w.activateWindow();  // the window manager's choice
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.FOtchet(); }, 2000));
  // Opened from the main window, a dialog gives it back there.
  QTest::qWait(300);  // the student's next step, not at once
  ASSERT_TRUE(Aktivno(&w));
  QMessageBox box2(QMessageBox::Warning, QStringLiteral("Отчёт"), QStringLiteral("Ошибка"), QMessageBox::Ok, &w);
  VDialoge([] { Nazhat(Qt::Key_Return); });
  box2.exec();
  QTest::qWait(300);
  EXPECT_EQ(QApplication::activeWindow(), &w);
}
