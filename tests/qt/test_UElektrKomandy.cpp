// Main window commands: views, full redraw, scroll bars, moving and resizing with the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QToolButton>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "lab/Roads.h"
#include "shell/UElektr.h"
#include "shell/ClickLabel.h"
#include "shell/UWar.h"
#include "shell/UpDownWidget.h"
#include "ZapuskLaby.h"

using namespace elektr;

namespace {

// Returns a copy, so a picture saved earlier stays as it was while the window draws on, and the
// two can be compared.
std::vector<std::string> Picture(const TFElektr& w) { return w.Record()->Picture(); }

// The record with every coordinate moved by (dx, dy); the clear line stays.
std::vector<std::string> Shifted(const std::vector<std::string>& rec, int dx, int dy) {
  std::vector<std::string> out;
  for (const std::string& line : rec) {
    std::istringstream in(line);
    std::string op;
    in >> op;
    // The number of leading coordinates for each operation. Others, such as "fill", give 0 and are
    // copied unchanged.
    const int coords = op == "line" || op == "rect" || op == "ellipse" ? 4 : op == "arc" ? 8 : op == "text" ? 2 : 0;
    if (coords == 0) {
      out.push_back(line);
      continue;
    }
    std::string s = op;
    for (int i = 0; i < coords; ++i) {
      int v;
      in >> v;
      // Coordinates come in x, y pairs, so even positions take dx and odd ones dy. Moved by (2,
      // 0), "text 437 260 12 0" becomes "text 439 260 12 0", and the last two numbers are not
      // touched.
      s += ' ' + std::to_string(v + (i % 2 == 0 ? dx : dy));
    }
    std::string rest;
    // The rest of the line keeps its leading space, so it can be appended without adding a
    // separator.
    std::getline(in, rest);
    out.push_back(s + rest);
  }
  return out;
}

// The colour must be the end of a longer line. The size test comes first because the subtraction
// is unsigned and would wrap on a shorter line.
bool HasColour(const std::vector<std::string>& rec, const std::string& colour) {
  return std::any_of(rec.begin(), rec.end(), [&](const std::string& l) {
    return l.size() > colour.size() && l.compare(l.size() - colour.size(), colour.size(), colour) == 0;
  });
}

bool Has(const std::vector<std::string>& rec, const std::string& line) {
  return std::find(rec.begin(), rec.end(), line) != rec.end();
}

// y = 470 is above the parameter panel, which starts at 512, so the click reaches the client area
// itself.
const QPoint kFree(300, 470);  // free client area below the schematic

}  // namespace

TEST(Komandy, ViewsInThreePhaseAndAClickRestoresAll) {
  TFElektr w(true);
  w.show();
  StartLab(w, 1, KodTemy::ZWEZNn);
  w.FazIWidDiagrMM->trigger();
  EXPECT_FALSE(w.lab().kadr.FazUWid);
  EXPECT_TRUE(w.lab().kadr.FazIWid);
  // Kept for the size comparison below: the view chosen by LinUWid has to draw fewer lines than
  // the phase currents do.
  const auto toki = Picture(w);
  EXPECT_FALSE(HasColour(toki, "clGreen"));  // no phase voltage
  EXPECT_TRUE(HasColour(toki, "clRed"));     // the phase currents
  // A plain click on free ground redraws with every view on, so it has the same effect as the
  // restore command at the end of the test.
  QTest::mouseClick(w.Client(), Qt::LeftButton, {}, kFree);
  EXPECT_TRUE(w.lab().kadr.FazUWid);
  EXPECT_TRUE(w.lab().kadr.FazIWid);
  const auto all = Picture(w);
  EXPECT_TRUE(HasColour(all, "clGreen"));  // the phase voltages came back
  w.LinUWidDiagrMM->trigger();
  EXPECT_FALSE(w.lab().kadr.FazUWid);
  EXPECT_FALSE(w.lab().kadr.FazIWid);
  EXPECT_LT(Picture(w).size(), toki.size());
  w.FazUWidDiagrMM->trigger();
  EXPECT_TRUE(w.lab().kadr.FazUWid);
  EXPECT_FALSE(w.lab().kadr.FazIWid);
  w.WosstanDiagrMM->trigger();
  EXPECT_EQ(Picture(w), all);
}

TEST(Komandy, ViewItemsInPoslOnlyRedraw) {
  TFElektr w(true);
  w.show();
  StartLab(w, 2, KodTemy::POSL);
  const auto start = Picture(w);
  for (QAction* a : {w.LinUWidDiagrMM, w.FazUWidDiagrMM, w.FazIWidDiagrMM, w.WosstanDiagrMM}) {
    SCOPED_TRACE(a->text().toStdString());
    a->trigger();
    // Equality with the first record also catches lines left over from an earlier drawing, not
    // just wrong ones.
    EXPECT_EQ(Picture(w), start);
  }
}

TEST(Komandy, MoveDragStepsTwoPixelsPerEvent) {
  TFElektr w(true);
  w.show();
  StartLab(w, 1, KodTemy::POSL);
  const auto start = Picture(w);
  w.PMPerem->trigger();
  EXPECT_TRUE(w.lab().mysh.PeremRej);
  QTest::mousePress(w.Client(), Qt::LeftButton, {}, QPoint(300, 300));
  // The handler takes its direction from the last stored position. Setting it by hand makes the
  // next event a pure move to the right.
  w.lab().mysh.XMysh = 300;  // the previous move event of the drag
  w.lab().mysh.YMysh = 300;
  QTest::mouseMove(w.Client(), QPoint(350, 300));
  // The mouse went 50 px to the right, yet the offset grows from 550 to 552: the step follows the
  // direction and not the distance.
  EXPECT_EQ(w.lab().kadr.XPerem, 552);
  EXPECT_EQ(w.lab().kadr.YPerem, 220);
  EXPECT_EQ(Picture(w), Shifted(start, 2, 0));  // schematic and diagrams together
  // Switched off by hand so that the redraw on release can be seen to switch it on again.
  w.lab().kadr.FazUWid = false;
  QTest::mouseRelease(w.Client(), Qt::LeftButton, {}, QPoint(350, 300));
  EXPECT_FALSE(w.lab().mysh.MyshNagat);
  EXPECT_TRUE(w.lab().kadr.FazUWid);  // the release click redraws with every view on
  QTest::mouseDClick(w.Client(), Qt::LeftButton, {}, QPoint(350, 300));
  EXPECT_FALSE(w.lab().mysh.PeremRej);
}

TEST(Komandy, ResizeBands) {
  // The factor depends on the height of the previous mouse position: 200 enlarges, 100 and 400
  // shrink, and the limits 150 and 300 themselves leave the scale alone.
  struct Case {
    int previousY;
    double factor;
  } const cases[] = {{200, 1.1}, {100, 0.9}, {400, 0.9}, {150, 1.0}, {300, 1.0}};
  TFElektr w(true);
  w.show();
  StartLab(w, 1, KodTemy::PARA);
  w.PMRazm->trigger();
  EXPECT_TRUE(w.lab().mysh.RazmRej);
  EXPECT_FALSE(w.lab().mysh.PeremRej);
  QTest::mousePress(w.Client(), Qt::LeftButton, {}, QPoint(300, 200));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.previousY);
    // Stored before each move, so the handler picks the band by this value and not by where the
    // last case ended.
    w.lab().mysh.YMysh = k.previousY;
    // The scale carries over from one case to the next, so each case is measured against its own
    // start.
    const double before = w.lab().kadr.Masht;
    QTest::mouseMove(w.Client(), QPoint(300, k.previousY + 7));
    EXPECT_DOUBLE_EQ(w.lab().kadr.Masht, before * k.factor);
    // The previous y equals the new one, so there is no vertical motion and the scale must stay
    // where the first move put it.
    w.lab().mysh.YMysh = k.previousY;
    QTest::mouseMove(w.Client(), QPoint(320, k.previousY));  // horizontal motion alone
    EXPECT_DOUBLE_EQ(w.lab().kadr.Masht, before * k.factor);
  }
  QTest::mouseRelease(w.Client(), Qt::LeftButton, {}, QPoint(320, 300));
}

TEST(Komandy, ScrollBarsMoveThePicture) {
  TFElektr w(true);
  w.show();
  StartLab(w, 1, KodTemy::POSL);
  const auto start = Picture(w);
  w.XPeremMM->trigger();
  EXPECT_TRUE(w.XPeremSB->isVisible());
  w.XPeremSB->setValue(0);
  EXPECT_EQ(w.lab().kadr.XPerem, 0);
  // The bar's value is the offset itself: going from 550 to 0 moves every coordinate by -550.
  EXPECT_EQ(Picture(w), Shifted(start, -550, 0));
  w.YPeremMM->trigger();
  EXPECT_TRUE(w.YPeremSB->isVisible());
  // Puts x back to its start, so the comparison below differs from the first picture in y alone.
  w.XPeremSB->setValue(550);
  w.YPeremSB->setValue(440);
  EXPECT_EQ(w.lab().kadr.YPerem, 440);
  EXPECT_TRUE(Has(start, "text 437 260 12 0"));  // the origin mark of the first diagram
  // The offset went from 220 to 440, so the mark moves down by 220, from 260 to 480, and its x
  // stays at 437.
  EXPECT_TRUE(Has(Picture(w), "text 437 480 12 0"));
  // The same command works as a switch, and its second use hides the bar.
  w.XPeremMM->trigger();
  EXPECT_FALSE(w.XPeremSB->isVisible());
  // "Выход" hides the horizontal bar and keeps the vertical one.
  w.XPeremMM->trigger();
  w.PrWichMM->trigger();
  EXPECT_FALSE(w.XPeremSB->isVisible());
  EXPECT_TRUE(w.YPeremSB->isVisible());
}

// Before the first lab a click or a scroll bar clears the picture, and the title figure, which
// every repaint of the title screen shows, is there again.
TEST(Komandy, BeforeTheFirstLabAClickKeepsTheTitleFigure) {
  TFElektr w(true);
  w.show();
  // The expected figure is drawn by the same routine from a fresh Lab into a separate canvas, so
  // the test holds no copy of its lines.
  Lab titul;
  RecordingCanvas figura;
  RisTitul(titul, figura);
  // Clearing comes first in the record, since a fill after the figure would wipe it out.
  std::vector<std::string> ozhid{"fill 0 40 1100 700"};
  ozhid.insert(ozhid.end(), figura.Lines().begin(), figura.Lines().end());
  QTest::mouseClick(w.Client(), Qt::LeftButton, {}, kFree);
  EXPECT_EQ(Picture(w), ozhid);
  w.YPeremMM->trigger();
  w.YPeremSB->setValue(100);
  // The bar's new value must not shift the title figure, although it does move a lab's picture.
  EXPECT_EQ(Picture(w), ozhid);
  // The popup is not attached yet: the modes cannot be set.
  EXPECT_FALSE(w.lab().view.PMenuAttached);
}

TEST(Komandy, AfterWychodAClickDrawsTheLastLab) {
  TFElektr w(true);
  w.show();
  StartLab(w, 4, KodTemy::REZI);
  const auto lab = Picture(w);
  w.PrWichMM->trigger();
  EXPECT_NE(Picture(w), lab);
  QTest::mouseClick(w.Client(), Qt::LeftButton, {}, kFree);
  // "Выход" changes the picture but keeps the lab's data, so a click draws the lab again while
  // "Пуск" is still showing.
  EXPECT_EQ(Picture(w), lab);
  EXPECT_TRUE(w.PuskBtn->isVisible());
}

TEST(Komandy, ModesAndScaleSurviveWozwrat) {
  TFElektr w(true);
  w.show();
  StartLab(w, 1, KodTemy::PARA);
  w.PMRazm->trigger();
  w.lab().kadr.Masht = 0.5;
  // Has to be queued before the trigger, which blocks while the dialog is open. BtnPARA is already
  // there at stage 1, so one click starts the lab.
  QTimer::singleShot(0, w.FWar(), [&w] { QTest::mouseClick(w.FWar()->BtnPARA, Qt::LeftButton); });
  w.PrWozwrMM->trigger();
  EXPECT_TRUE(w.lab().mysh.RazmRej);
  EXPECT_DOUBLE_EQ(w.lab().kadr.Masht, 0.5);
  EXPECT_EQ(w.lab().kadr.XPerem, 550);
}

TEST(Komandy, RowLabelTogglesTheStepAndTheArrowStepsTheRow) {
  TFElektr w(true);
  w.show();
  StartLab(w, 1, KodTemy::POSL);
  QTest::mouseClick(w.IzmenLab[0], Qt::LeftButton);
  // The label click switches the step from 10 to 1, and Bev moves 10 px to the right, from 85 to
  // 95. The second click below reverses both.
  EXPECT_EQ(w.lab().view.UpD1.increment, 1);
  EXPECT_EQ(w.Bev->geometry(), QRect(95, 25, 11, 23));
  QTest::mouseClick(w.UpD[0]->UpButton(), Qt::LeftButton);
  // With a step of 1 the arrow takes the position from 100 to 101. A step still at 10 would have
  // given 110.
  EXPECT_EQ(w.lab().view.UpD1.position, 101);
  EXPECT_EQ(w.IzmenLab[0]->text(), QStringLiteral("   U  =    101"));
  QTest::mouseClick(w.IzmenLab[0], Qt::LeftButton);
  EXPECT_EQ(w.lab().view.UpD1.increment, 10);
  EXPECT_EQ(w.Bev->geometry(), QRect(85, 25, 11, 23));
}
