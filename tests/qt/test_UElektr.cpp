// The main window and the variant dialog, driven as the student drives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <string>
#include <vector>

#include "lab/Roads.h"
#include "shell/OknaPrilozheniya.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "shell/UpDownWidget.h"
#include "tasks/UNZad.h"
#include "tasks/UPodsk.h"
#include "tasks/UZadan.h"
#include "widgets/FormWidgets.h"
#include "ZapuskLaby.h"

using namespace elektr;

namespace {

}  // namespace

// With no lab started, the window shows its caption, the subject line and "Пуск", while the
// parameter panel and both menus stay hidden. The tests below change this state by starting a lab.
TEST(TFElektr, TitleScreen) {
  TFElektr w;
  w.show();
  EXPECT_EQ(w.InfPanCaption->text(), QStringLiteral("ЭЛЕКТРОТЕХНИКА"));
  EXPECT_EQ(w.InfLab1->text(), QStringLiteral("Лабораторные работы"));
  EXPECT_TRUE(w.PuskBtn->isVisible());
  EXPECT_EQ(w.PuskBtn->text(), QStringLiteral("Пуск"));
  EXPECT_FALSE(w.ParamGB->isVisible());
  EXPECT_FALSE(w.ZadMM->isVisible());
  EXPECT_FALSE(w.DiagrMM->isVisible());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Учебная программа"));
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(0, 0));
  // Zastavka stands for the title state: true here, and false once a theme has been chosen, as the
  // next test checks.
  EXPECT_TRUE(w.lab().Zastavka);
  // The kept picture is what a repaint shows: the grabbed window equals the image there.
  const QImage shot = w.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The grab was converted to RGB32, so QImage::pixel gives it an opaque alpha and a different
  // pixel format cannot make equal colours compare as different.
  EXPECT_EQ(shot.pixel(500, 300), w.Image().pixel(500, 300));
}

// The callback runs while the dialog is open, so the stages are checked inside it, and the state
// of the lab after WithDialog has returned.
TEST(TFElektr, BothStagesOfTheDialogThenATheme) {
  TFElektr w;
  w.show();
  bool checked = false;
  WithDialog(w, [&](TFWar& war) {
    EXPECT_EQ(war.windowTitle(), QStringLiteral("Вариант"));
    EXPECT_EQ(war.geometry(), QRect(0, 520, 1020, 100));
    EXPECT_TRUE(war.WarBtn->isVisible());
    EXPECT_TRUE(war.WarSE->isVisible());
    EXPECT_FALSE(war.BtnPOST->isVisible());
    EXPECT_FALSE(war.BtnPOSL->isVisible());
    EXPECT_FALSE(war.BtnZWEZNn->isVisible());
    // At stage 1 this button already shows although BtnPOST does not. Clicking it here would skip
    // stage 2, which is why the test goes through WarBtn first.
    EXPECT_TRUE(war.BtnPARA->isVisible());  // the strip of the second row
    EXPECT_EQ(war.InfLab->y(), 18);
    EXPECT_EQ(war.InfLab->text(), QStringLiteral("   Наберите свой номер варианта и нажмите кнопку \"Дальше\""));
    EXPECT_EQ(war.WarSE->value(), 5);
    QTest::mouseClick(war.WarBtn, Qt::LeftButton);
    // Stage 2 grows the same window from 100 to 150 px. The top edge stays at 520, so the added
    // height goes downwards.
    EXPECT_EQ(war.height(), 150);
    EXPECT_EQ(war.geometry().y(), 520);
    EXPECT_EQ(war.windowTitle(), QStringLiteral("Tema"));
    EXPECT_FALSE(war.WarBtn->isVisible());
    EXPECT_TRUE(war.BtnPOST->isVisible());
    EXPECT_EQ(war.InfLab->y(), 0);
    EXPECT_EQ(war.InfLab->text(), QStringLiteral("                          Выберите тему работы"));
    // Set before the last click, because that click ends the dialog. The flag is tested outside,
    // so a callback that was not run cannot pass unnoticed.
    checked = true;
    QTest::mouseClick(war.BtnPARA, Qt::LeftButton);
  });
  EXPECT_TRUE(checked);
  const Lab& lab = w.lab();
  EXPECT_EQ(lab.st.Tema, KodTemy::PARA);
  EXPECT_EQ(lab.st.NomWar, 5);
  EXPECT_EQ(lab.st.NomZad, 1);
  // 550 and 220 are the picture offsets a lab starts with. The scroll bar tests count their shifts
  // from the same two numbers.
  EXPECT_EQ(lab.kadr.XPerem, 550);
  EXPECT_EQ(lab.kadr.YPerem, 220);
  EXPECT_FALSE(lab.Zastavka);
  EXPECT_TRUE(w.WarLab->isVisible());
  EXPECT_EQ(w.NomWarLab->text(), QStringLiteral("5"));
  EXPECT_EQ(w.TemaLab->text(), QStringLiteral("Параллельное включение R,L,C"));
  EXPECT_EQ(w.InfPanCaption->text(), QString());
  EXPECT_TRUE(w.DiagrMM->isVisible());
  EXPECT_TRUE(w.ZadMM->isVisible());
  EXPECT_TRUE(w.ParamGB->isVisible());
  EXPECT_TRUE(w.BtnN->isVisible());
  EXPECT_EQ(w.BtnN->text(), QStringLiteral("1"));
  EXPECT_FALSE(w.PuskBtn->isVisible());
  EXPECT_EQ(w.ParamGB->geometry(), QRect(0, 512, 1017, 174));
  EXPECT_EQ(w.InfPan->geometry(), QRect(0, 0, 1017, 50));
}

TEST(TFElektr, PostHidesTheVectorMenu) {
  TFElektr w;
  w.show();
  StartLab(w, 3, KodTemy::POST);
  // The counterpart of the previous test: PARA shows this menu, POST must hide it.
  EXPECT_FALSE(w.DiagrMM->isVisible());
  EXPECT_EQ(w.TemaLab->text(), QStringLiteral("Постоянный ток"));
}

TEST(TFElektr, StripOfSecondRowStartsAtOnceKeepingVariant) {
  TFElektr w;
  w.show();
  WithDialog(w, [](TFWar& war) {
    // The number is set but not confirmed with WarBtn, so the test shows that a theme click at
    // stage 1 picks it up by itself on the first run.
    war.WarSE->setValue(7);
    QTest::mouseClick(war.BtnREZI, Qt::LeftButton);
  });
  EXPECT_EQ(w.lab().st.Tema, KodTemy::REZI);
  EXPECT_EQ(w.lab().st.NomWar, 7);  // first run: the spin edit's value
  // The last argument true opens the dialog by "Возврат" from a running lab, and without it the
  // dialog is opened by "Пуск".
  WithDialog(
      w,
      [](TFWar& war) {
        // The 2 is a decoy: it differs from the running variant 7, so the final check can tell a
        // kept variant from a newly read one.
        war.WarSE->setValue(2);
        QTest::mouseClick(war.BtnZWEZNo, Qt::LeftButton);
      },
      true);
  EXPECT_EQ(w.lab().st.Tema, KodTemy::ZWEZNo);
  // ZWEZNo must also set NulProv to "No", so the theme code and this string change together.
  EXPECT_EQ(w.lab().st.NulProv, "No");
  EXPECT_EQ(w.lab().st.NomWar, 7);  // later runs keep the variant
}

TEST(TFElektr, CloseBoxOnFirstRunStartsPosl) {
  TFElektr w;
  w.show();
  // Closing is not a cancel on the first run: the lab starts with POSL and the number standing in
  // the spin edit, here 4.
  WithDialog(w, [](TFWar& war) {
    war.WarSE->setValue(4);
    war.close();
  });
  EXPECT_EQ(w.lab().st.Tema, KodTemy::POSL);
  EXPECT_EQ(w.lab().st.NomWar, 4);
  EXPECT_EQ(w.TemaLab->text(), QStringLiteral("Последовательное включение R,L,C"));
}

TEST(TFElektr, WozwratStartsTheNewLabAtTaskOne) {
  TFElektr w;
  w.show();
  StartLab(w, 2, KodTemy::REZI);
  // Each click on BtnN advances the task by one, 1 to 2 to 3, so that a reset to task 1 can be
  // told from a number that was not touched.
  QTest::mouseClick(w.BtnN, Qt::LeftButton);
  QTest::mouseClick(w.BtnN, Qt::LeftButton);
  EXPECT_EQ(w.BtnN->text(), QStringLiteral("3"));
  bool captionChecked = false;
  WithDialog(
      w,
      [&](TFWar& war) {
        EXPECT_EQ(war.windowTitle(), QStringLiteral("Вариант"));
        EXPECT_TRUE(war.WarBtn->isVisible());  // stage 1 again
        // Read from inside the callback, because the title caption stands there while the dialog
        // is open and the lab that follows replaces it.
        EXPECT_EQ(w.InfPanCaption->text(), QStringLiteral("ЭЛЕКТРОТЕХНИКА"));
        captionChecked = true;
        QTest::mouseClick(war.WarBtn, Qt::LeftButton);
        QTest::mouseClick(war.BtnPOSL, Qt::LeftButton);
      },
      true);
  EXPECT_TRUE(captionChecked);
  EXPECT_EQ(w.lab().st.NomZad, 1);
  EXPECT_EQ(w.BtnN->text(), QStringLiteral("1"));
  EXPECT_FALSE(w.PuskBtn->isVisible());
  EXPECT_EQ(w.lab().st.Tema, KodTemy::POSL);
}

TEST(TFElektr, WychodReturnsToTheTitleScreen) {
  TFElektr w;
  w.show();
  StartLab(w, 1, KodTemy::ZWEZNn);
  // "Выход" brings the title screen back but does not undo everything: the two task buttons stay
  // visible and the chosen theme stays in the state until another one is picked.
  w.PrWichMM->trigger();
  EXPECT_TRUE(w.PuskBtn->isVisible());
  EXPECT_TRUE(w.BtnZad->isVisible());
  EXPECT_TRUE(w.BtnN->isVisible());
  EXPECT_FALSE(w.WarLab->isVisible());
  EXPECT_FALSE(w.NomWarLab->isVisible());
  EXPECT_FALSE(w.TemaLab->isVisible());
  EXPECT_FALSE(w.ParamGB->isVisible());
  EXPECT_EQ(w.InfPanCaption->text(), QStringLiteral("ЭЛЕКТРОТЕХНИКА"));
  EXPECT_EQ(w.lab().st.Tema, KodTemy::ZWEZNn);
  // "Пуск" again opens the dialog at stage 1 with its caption.
  bool stage1 = false;
  WithDialog(w, [&](TFWar& war) {
    // Both signs of stage 1 are stored before close(), since the caption and the button have to be
    // read while the dialog is still showing.
    stage1 = war.windowTitle() == QStringLiteral("Вариант") && war.WarBtn->isVisible();
    war.close();
  });
  EXPECT_TRUE(stage1);
}

namespace {

// The label of the window that shows the view state's label `name`.
QLabel* Metka(TFElektr& w, const QString& name) { return w.findChild<QLabel*>(name); }

}  // namespace

// A subscript stands right after its letter and keeps clear of the next character of its row,
// in every panel of every theme and task.
TEST(TFElektr, SubscriptsKeepClearOfTheirRows) {
  // One row label and its subscript labels, listed in the order in which their letters stand in
  // the row's text. The loop below pairs them by position, so a wrong order here would measure
  // against the wrong letter.
  struct Ryad {
    const char* row;
    std::vector<const char*> subs;
  };
  // The names are looked up with findChild, which is case-sensitive, so "izmerLab21" has to keep
  // its small first letter.
  const std::vector<Ryad> ryady = {
      {"PostLab1", {"PostLab11"}},   {"PostLab2", {"PostLab21"}},   {"PostLab3", {"PostLab31"}},
      {"PostLab4", {"PostLab41"}},   {"PostLab5", {"PostLab51"}},   {"IzmenLab1", {"IzmenLab11"}},
      {"IzmenLab2", {"IzmenLab21"}}, {"IzmenLab3", {"IzmenLab31"}}, {"IzmerLab1", {"IzmerLab11"}},
      {"IzmerLab2", {"izmerLab21"}}, {"IzmerLab3", {"IzmerLab31"}}, {"IzmerLab4", {"IzmerLab41"}},
      {"OpredLab1", {"OpredLab11", "OpredLab12", "OpredLab13", "OpredLab14", "OpredLab15", "OpredLab16"}},
      {"OpredLab2", {"OpredLab21", "OpredLab22", "OpredLab23", "OpredLab24", "OpredLab25", "OpredLab26"}},
      {"OpredLab3", {"OpredLab31", "OpredLab32", "OpredLab33", "OpredLab34", "OpredLab35", "OpredLab36"}},
  };
  // Six themes with two variants give twelve runs, each in a window of its own, so no layout is
  // left over from the run before.
  for (const KodTemy tema : {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int war : {1, 2}) {
      SCOPED_TRACE(std::string(ImyaTemy(tema)) + " variant " + std::to_string(war));
      TFElektr w;
      w.show();
      StartLab(w, war, tema);
      for (const Ryad& r : ryady) {
        const QLabel* row = Metka(w, r.row);
        // A name that is not found ends the test here, before the null pointer is used.
        ASSERT_TRUE(row) << r.row;
        // The themes fill different rows, so a hidden row has nothing to measure.
        if (!row->isVisible()) continue;
        const QString t = row->text();
        const QFontMetrics fm(row->font());
        int k = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
          // A letter counts when it opens a word, that is, at the start of the text or after a
          // space. In "U     = 195  В" these are U at index 0 and В at the end.
          if (!(t[i].isLetter() && (i == 0 || t[i - 1] == u' '))) continue;
          // Letters beyond the listed subscripts are units or plain words. With one subscript
          // listed, the text "U     = 195  В" pairs U with it and stops at В.
          if (k >= static_cast<int>(r.subs.size())) break;
          // k moves on before the visibility check, so a hidden or empty subscript still uses up
          // its letter and the later ones stay paired correctly.
          const QLabel* sub = Metka(w, r.subs[k++]);
          if (!sub->isVisible() || sub->text().isEmpty()) continue;
          SCOPED_TRACE(std::string(r.row) + " '" + t.toStdString() + "' " + sub->objectName().toStdString());
          // The right edge of the letter in the parent's coordinates: the row's x plus the width
          // of the text up to and including index i. The row's own font is used, because the
          // subscript's font may differ.
          const int letterEnd = row->x() + fm.horizontalAdvance(t.left(i + 1));
          EXPECT_GE(sub->x(), letterEnd);
          // Together with the check above this leaves a slot of 0 to 2 px after the letter: no
          // overlap and no visible gap.
          EXPECT_LE(sub->x(), letterEnd + 2);
          qsizetype j = i + 1;
          while (j < t.size() && t[j] == u' ') ++j;
          // Without spaces after the letter, or with nothing but spaces up to the end, there is no
          // next character to keep clear of.
          if (j == i + 1 || j >= t.size()) continue;
          // t.left(j) ends where the next character begins. For "U     = 195  В" j runs from 1 to
          // 6, so the subscript must end before the "=" sign.
          EXPECT_LT(sub->x() + sub->fontMetrics().horizontalAdvance(sub->text()), row->x() + fm.horizontalAdvance(t.left(j)));
        }
      }
    }
}

// What the student meets in the window: the horizontal scroll bar whole above the parameter
// panel, arrow controls in the style's colours, and the focus where the keys belong.
TEST(TFElektr, ScrollBarArrowsAndDialogFocus) {
  TFElektr w;
  w.show();
  StartLab(w, 1, KodTemy::POSL);
  w.XPeremMM->trigger();
  const QRect bar = w.XPeremSB->geometry();
  // The bar and the panel must really overlap, otherwise the stacking check below would pass
  // without testing anything.
  ASSERT_TRUE(bar.intersects(w.ParamGB->geometry()));
  // childAt gives the topmost child at a point. The point lies 2 px above the bar's lower edge, in
  // the part that the panel would cover if it were stacked higher.
  QWidget* top = w.Client()->childAt(bar.center().x(), bar.bottom() - 2);
  // The hit may be a child inside the bar, so a descendant counts as well.
  EXPECT_TRUE(top == w.XPeremSB || w.XPeremSB->isAncestorOf(top));
  for (QWidget* b : {static_cast<QWidget*>(w.UpD[0]->UpButton()), static_cast<QWidget*>(w.UpD[2]->DownButton())})
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
      EXPECT_EQ(b->palette().color(role), QApplication::palette().color(role));

  // Stage 1: the arrow keys step the variant and Return is "Дальше"; stage 2: the first theme.
  for (int raz = 0; raz < 2; ++raz) {  // "Возврат", twice
    QWidget* stage1 = nullptr;
    QWidget* stage2 = nullptr;
    int variant = 0;
    WithDialog(
        w,
        [&](TFWar& war) {
          stage1 = QApplication::focusWidget();
          // Without a focus widget no key can be sent, so the dialog is closed to let WithDialog
          // return. The null pointers then fail the checks after the call.
          if (!stage1) {
            war.close();
            return;
          }
          QTest::keyClick(stage1, Qt::Key_Up);
          // Read after the Up key, so it is the stepped number that the lab has to take over.
          variant = war.WarSE->value();
          QTest::keyClick(stage1, Qt::Key_Return);
          stage2 = QApplication::focusWidget();
          if (!stage2) {
            war.close();
            return;
          }
          QTest::keyClick(stage2, Qt::Key_Return);
        },
        true);
    // A spin box can pass its focus to the line edit inside it, so a descendant of WarSE is
    // accepted too.
    EXPECT_TRUE(stage1 == w.FWar()->WarSE || w.FWar()->WarSE->isAncestorOf(stage1));
    EXPECT_EQ(stage2, w.FWar()->BtnPOST);
    EXPECT_EQ(w.lab().st.Tema, KodTemy::POST);
    // Confirming stage 1 takes over the new number even on a later run, whereas a theme clicked
    // directly at stage 1 then keeps the old variant.
    EXPECT_EQ(w.lab().st.NomWar, variant);
  }
}

// A rectangle is moved onto the free area of the screen, made smaller first where it is larger.
TEST(OknaNaEkrane, RectanglesAreKeptOnTheFreeArea) {
  // r is the wanted rectangle, oblast the free area. Moving is enough while the size fits: a
  // bottom edge at 1150 + 100 = 1250 on a height of 1200 gives y = 1100, and a right edge at 1500
  // + 1020 = 2520 on a width of 1920 gives x = 900. An empty area leaves the rectangle as it is.
  struct Case {
    const char* name;
    QRect r, oblast, expected;
  } const cases[] = {
      {"inside", {0, 520, 1020, 100}, {0, 0, 1920, 1200}, {0, 520, 1020, 100}},
      {"past the bottom", {200, 1150, 1020, 100}, {0, 0, 1920, 1200}, {200, 1100, 1020, 100}},
      {"past the right", {1500, 520, 1020, 100}, {0, 0, 1920, 1200}, {900, 520, 1020, 100}},
      {"above a top panel", {0, 0, 1026, 740}, {0, 28, 1920, 1052}, {0, 28, 1026, 740}},
      {"left of the screen", {-300, -10, 500, 232}, {0, 0, 1280, 1024}, {0, 0, 500, 232}},
      {"larger than the screen", {0, 0, 1026, 740}, {0, 0, 800, 600}, {0, 0, 800, 600}},
      {"a second screen", {100, 100, 420, 100}, {1920, 0, 1280, 1024}, {1920, 100, 420, 100}},
      {"no area (offscreen)", {-5, 2000, 10, 10}, {}, {-5, 2000, 10, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(VOblasti(c.r, c.oblast), c.expected) << c.name;
}

// With the main window moved, the dialogs and tool windows keep their places relative to it.
TEST(TFElektr, WindowsKeepTheirPlacesRelativeToTheMovedMainWindow) {
  TFElektr w;
  w.show();
  StartLab(w, 1, KodTemy::PARA);
  w.move(200, 100);
  const QPoint d = w.frameGeometry().topLeft();
  // The dialogs are compared with this offset, so the test stops if the move did not take effect.
  ASSERT_EQ(d, QPoint(200, 100));
  QRect variant, nomer;
  WithDialog(
      w,
      [&](TFWar& war) {
        variant = war.geometry();
        QTest::mouseClick(war.WarBtn, Qt::LeftButton);
        QTest::mouseClick(war.ThemeButton(KodTemy::PARA), Qt::LeftButton);
      },
      true);
  // The usual place (0, 520) plus the offset (200, 100) gives (200, 620), and the size stays the
  // same.
  EXPECT_EQ(variant, QRect(0, 520, 1020, 100).translated(d));
  // Queued before the trigger below, because trigger() does not return until the number dialog has
  // closed. The lambda runs in that dialog's own event loop, where the geometry is real and OK can
  // be clicked.
  QTimer::singleShot(0, w.FNZad(), [&] {
    nomer = w.FNZad()->geometry();
    w.FNZad()->OKBBtn->click();
  });
  w.ZadMM->trigger();
  EXPECT_EQ(nomer, QRect(0, 450, 420, 100).translated(d));
  EXPECT_EQ(w.FZadan()->geometry(), QRect(0, 445, 1020, 210).translated(d));
  w.PodskMMClick();
  EXPECT_EQ(w.FPodsk()->geometry(), QRect(510, 510, 500, 232).translated(d));
}

// The main window has one size and no maximise; a dialog the student maximised opens again as
// a normal window at its place.
TEST(TFElektr, OneSizeAndNormalWindowsWhenOpenedAgain) {
  TFElektr w;
  w.show();
  // An equal minimum and maximum fix the size, so neither dragging the frame nor a layout can
  // change it.
  EXPECT_EQ(w.minimumSize(), QSize(1026, 740));
  EXPECT_EQ(w.maximumSize(), QSize(1026, 740));
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
  w.setWindowState(Qt::WindowMaximized);  // a window manager that maximises it anyway
  // The way back to normal may need further events, so the state is polled for up to a second
  // instead of being read once.
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !(w.windowState() & Qt::WindowMaximized); }, 1000));
  EXPECT_EQ(w.size(), QSize(1026, 740));

  WithDialog(w, [](TFWar& war) {
    // The dialog is left maximised when the theme is chosen, which is the state the next opening
    // has to clear.
    war.setWindowState(Qt::WindowMaximized);
    QTest::mouseClick(war.WarBtn, Qt::LeftButton);
    EXPECT_TRUE(war.windowState() & Qt::WindowMaximized);  // stage 2 keeps what the student chose
    QTest::mouseClick(war.ThemeButton(KodTemy::POSL), Qt::LeftButton);
  });
  Qt::WindowStates sostoyanie;
  QRect mesto;
  WithDialog(
      w,
      [&](TFWar& war) {
        // State and place are copied while the dialog is open, before close() can change them.
        sostoyanie = war.windowState();
        mesto = war.geometry();
        war.close();
      },
      true);
  EXPECT_EQ(sostoyanie, Qt::WindowNoState);
  EXPECT_EQ(mesto, QRect(0, 520, 1020, 100));
}

// Qt's own dialogs speak Russian once its translation is loaded, whatever the locale.
TEST(OknaPrilozheniya, QtsOwnTextsAreRussian) {
  QTranslator* t = ZagruzitPerevodQt(*qApp);
  // The translation file belongs to the system's Qt packages, so its absence skips the test and
  // does not fail it.
  if (!t) GTEST_SKIP() << "qtbase_ru.qm is not installed (package qt6-translations-l10n)";
  QMessageBox box(QMessageBox::Question, QStringLiteral("Отчёт"), QString(), QMessageBox::Save | QMessageBox::Cancel);
  // Button texts may carry "&" as a shortcut mark. It is removed so that the words alone are
  // compared.
  EXPECT_EQ(box.button(QMessageBox::Save)->text().remove(u'&'), QStringLiteral("Сохранить"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));
  QFileDialog d;
  // A native dialog would take its labels from the platform and not from the loaded translator.
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_EQ(d.labelText(QFileDialog::Reject).remove(u'&'), QStringLiteral("Отмена"));
  // The translator is installed on the application object that the tests share, so it is taken out
  // and deleted here to keep Russian texts from reaching later tests.
  QApplication::removeTranslator(t);
  delete t;
}

// The program's icon is there for every window without an installed icon theme.
TEST(OknaPrilozheniya, TheIconIsBuiltIn) {
  const QIcon i = IkonkaPrilozheniya();
  ASSERT_FALSE(i.isNull());
  const QImage img = i.pixmap(48, 48).toImage();
  // The loops below read pixels up to 47 in both directions, so a smaller image must stop the test
  // first.
  ASSERT_EQ(img.size(), QSize(48, 48));
  int narisovano = 0;
  // Adds one for each pixel that is not fully transparent. More than 48 * 48 / 4 = 576 of them
  // must be painted.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) narisovano += qAlpha(img.pixel(x, y)) > 0;
  EXPECT_GT(narisovano, 48 * 48 / 4);  // drawn, not an empty stand-in
}

// What the window shows after a row step, painted through the part of the picture around the
// parameter panel, is the kept picture pixel for pixel wherever no control lies over it.
TEST(TFElektr, ARepaintedStepShowsTheKeptPicture) {
  TFElektr w;
  w.show();
  // The check reads the screen itself, so the window must have been shown there before anything is
  // compared.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  StartLab(w, 1, KodTemy::POSL);
  // Two steps up and one down, so both directions are repainted and the row ends one step away
  // from its start.
  for (const bool up : {true, true, false}) {
    w.StepRow(1, up);
    // Lets the repaint of this step happen before the next one. Otherwise the steps could merge
    // into one repaint, and the grab could show an outdated picture.
    QApplication::processEvents();
  }
  const QImage ekran = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  // The grab covers the whole window, while the kept picture begins at the client area, so this
  // offset is added to each screen pixel.
  const QPoint o = w.Client()->mapTo(&w, QPoint(0, 0));
  const QImage& kartina = w.Image();
  // At a ratio of 1, widget coordinates and image pixels are the same numbers, which the loop
  // relies on.
  ASSERT_EQ(kartina.devicePixelRatio(), 1);
  int sravneno = 0, otlichno = 0;
  // Takes every third pixel in both directions, one in nine, from the top of the drawing down to
  // the parameter panel.
  for (int y = kRisY1; y < w.ParamGB->y(); y += 3)
    for (int x = 0; x < w.Client()->width(); x += 3) {
      // A control lying here hides the picture, so the point says nothing about the repaint.
      if (w.Client()->childAt(x, y)) continue;
      ++sravneno;
      otlichno += ekran.pixel(o + QPoint(x, y)) != kartina.pixel(x, y);
    }
  // Guards the check below, which would also hold if nothing had been compared. 30000 samples
  // stand for about 270000 pixels.
  EXPECT_GT(sravneno, 30000);
  EXPECT_EQ(otlichno, 0);
}
