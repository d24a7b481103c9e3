// Changeable rows: steps, clamping, captions with the spacer rule, step toggles and marker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "test_UParam_lab.h"

using namespace elektr;

namespace {
// Each recorded line equal to this exact fill adds one, so the count stands for the number of
// redraws. Another rectangle in the drawing code would make it 0.
int Ochistki(const RecordingCanvas& c) {
  int n = 0;
  for (const std::string& l : c.Lines()) n += l == "fill 0 40 1100 700";
  return n;
}
}  // namespace

// The step of 10 takes U from 100 to 90, so the current is 90 / sqrt(100² + 200²) = 90 / 223.6 =
// 0.4025 A. The meter caption is formatted from a value 1 % higher, 0.4065 A.
TEST(UIzmen, PoslRow1StepDownRedrawsWithTheNewVoltage) {
  Lab lab = NovayaLab(KodTemy::POSL, 1, 1);
  RecordingCanvas c;
  ASSERT_EQ(lab.view.UpD1.increment, 10);
  ASSERT_TRUE(ShagStroki(lab, c, 1, false));
  EXPECT_EQ(lab.view.UpD1.position, 90);
  EXPECT_EQ(lab.view.IzmenLab1.caption, "   U  =      90");
  EXPECT_EQ(Ochistki(c), 1);
  EXPECT_NEAR(lab.st.TokI[0], 90 / std::sqrt(100.0 * 100 + 200 * 200), 1e-12);
  EXPECT_EQ(lab.view.IzmerLab3.caption, " A  - " + FormChisla(lab.st.TokI[0] * 1.01) + " A");
  EXPECT_EQ(lab.view.Bev.left, 85);
  EXPECT_EQ(lab.view.Bev.top, 25);
}

TEST(UIzmen, ParaFineStepsAcrossOneHundred) {
  Lab lab = NovayaLab(KodTemy::PARA, 1, 1);
  RecordingCanvas c;
  // Starting at 102 lets three steps of 1 cross the change of width: 101 and 100 follow four
  // spaces, 99 follows six.
  lab.view.UpD2.SetPosition(102);
  ASSERT_EQ(lab.view.UpD2.increment, 1);
  ASSERT_TRUE(ShagStroki(lab, c, 2, false));
  EXPECT_EQ(lab.view.IzmenLab2.caption, " R    =    101");
  ASSERT_TRUE(ShagStroki(lab, c, 2, false));
  EXPECT_EQ(lab.view.IzmenLab2.caption, " R    =    100");
  ASSERT_TRUE(ShagStroki(lab, c, 2, false));
  EXPECT_EQ(lab.view.IzmenLab2.caption, " R    =      99");
  EXPECT_EQ(lab.st.SoprR[2], 99);
  EXPECT_EQ(lab.view.Bev.left, 95);
  EXPECT_EQ(lab.view.Bev.top, 57);
}

TEST(UIzmen, PostFirstStepDropsTheSpacesAfterTheNamePart) {
  Lab lab = NovayaLab(KodTemy::POST, 1, 1);
  RecordingCanvas c;
  // Below 100 the spacer restores the width; from 100 on the extra spaces are gone.
  ASSERT_TRUE(ShagStroki(lab, c, 2, true));
  EXPECT_EQ(lab.view.IzmenLab2.caption, " R    =      61");
  UstanovitStroku(lab, c, 2, 100);
  EXPECT_EQ(lab.view.IzmenLab2.caption, " R    =    100");
  // Row 3 ends at 40. With 100 in row 2 the current is 100 / (20 + 100 * 70 / 170) = 100 / 61.18 =
  // 1.635 A.
  ASSERT_TRUE(ShagStroki(lab, c, 3, true));
  EXPECT_EQ(lab.view.IzmenLab3.caption, " R    =      40");
  EXPECT_EQ(lab.view.Bev.left, 84);
  EXPECT_EQ(lab.view.Bev.top, 90);
  // The calculation reads the new resistor values.
  EXPECT_NEAR(lab.st.TokI[0], 100 / (20 + 100.0 * 70 / 170), 1e-12);
}

// The name part of row 1 is ten characters but eleven bytes, because its second letter takes two
// bytes in UTF-8. It has to be cut by characters, or the spacing shifts.
TEST(UIzmen, ZwezKeepsTenCharactersOfTheNamePart) {
  Lab lab = NovayaLab(KodTemy::ZWEZNo, 1, 1);
  RecordingCanvas c;
  ASSERT_TRUE(ShagStroki(lab, c, 1, false));
  EXPECT_EQ(lab.view.IzmenLab1.caption, "U\u043b   =    370");
  ASSERT_TRUE(ShagStroki(lab, c, 2, true));
  EXPECT_EQ(lab.view.IzmenLab2.caption, "   Ra  =  111");
  EXPECT_NEAR(lab.st.NaprR[0], 370 / std::sqrt(3.0), 1e-9);
}

// Row 3 holds the frequency in tenths of a hertz, so 510 is 51.0 Hz. The inductive reactance grows
// with it, 400 * 51 / 50 = 408, and the capacitive one falls, 560 * 50 / 51 = 549.02, kept as 549.
// Three captions change, yet one redraw is expected.
TEST(UIzmen, ReziFrequencyStepRescalesAndRewritesThreeRows) {
  Lab lab = NovayaLab(KodTemy::REZI, 1, 1);
  RecordingCanvas c;
  ASSERT_TRUE(ShagStroki(lab, c, 3, true));
  EXPECT_EQ(lab.view.UpD3.position, 510);
  EXPECT_EQ(lab.view.IzmenLab3.caption, "  f    =    51.0");
  EXPECT_EQ(lab.view.IzmenLab1.caption, " X     =   408");
  EXPECT_EQ(lab.view.IzmenLab2.caption, " X     =   549");
  EXPECT_EQ(lab.st.SoprXL[2], 408);
  EXPECT_EQ(lab.st.SoprXC[2], 549);
  EXPECT_EQ(Ochistki(c), 1);
  // The readings follow the rescaled reactances.
  const PokazPara r = RaschParaToki(lab);
  EXPECT_EQ(lab.view.IzmerLab1.caption, "A   - " + FormChisla(r.IA[1] - r.IA[1] / 100) + " A");
  // Down to 35.0 Hz: nothing is clamped with the wide ranges.
  UstanovitStroku(lab, c, 3, 350);
  // 560 * 50 / 35 is exactly 800.
  EXPECT_EQ(lab.view.UpD2.position, 800);
  EXPECT_EQ(lab.st.SoprXC[2], 800);
  EXPECT_EQ(lab.view.IzmenLab3.caption, "  f    =    35.0");
  // At 1.0 Hz XL2 is 8, below the old minimum, and keeps its spacer.
  UstanovitStroku(lab, c, 3, 10);
  // 400 * 1 / 50 = 8. A single digit gets two extra spaces, while the frequency caption gets none:
  // 1.0 and 51.0 both follow four spaces.
  EXPECT_EQ(lab.view.IzmenLab1.caption, " X     =     8");
  EXPECT_EQ(lab.view.IzmenLab3.caption, "  f    =    1.0");
}

// ShagStroki returns whether the position moved. At a limit it returns false and must leave the
// caption and the canvas untouched.
TEST(UIzmen, ClampedStepsChangeAndRedrawNothing) {
  Lab lab = NovayaLab(KodTemy::POSL, 1, 1);
  RecordingCanvas c;
  lab.view.UpD1.SetPosition(1000);
  const std::string before = lab.view.IzmenLab1.caption;
  EXPECT_FALSE(ShagStroki(lab, c, 1, true));
  EXPECT_EQ(lab.view.UpD1.position, 1000);
  EXPECT_EQ(lab.view.IzmenLab1.caption, before);
  EXPECT_TRUE(c.Lines().empty());
  lab.view.UpD3.SetPosition(10);
  EXPECT_FALSE(ShagStroki(lab, c, 3, false));
  // 695 + 10 is cut to 700. That is still a move of 5, so the step counts as done; the next one
  // starts at the limit and does not.
  lab.view.UpD2.SetPosition(695);
  lab.view.UpD2.increment = 10;
  EXPECT_TRUE(ShagStroki(lab, c, 2, true));
  EXPECT_EQ(lab.view.UpD2.position, 700);  // clamped to the maximum
  EXPECT_FALSE(ShagStroki(lab, c, 2, true));
}

// A click swaps the row's increment between 1 and 10. The marker's top follows the row (25, 57,
// 90) and its left the increment: 95 or 85 in rows 1 and 2, 94 or 84 in row 3. REZI has its own
// place for the fine step of row 3, 98.
TEST(UIzmen, StepTogglesMoveTheMarker) {
  Lab lab = NovayaLab(KodTemy::POSL, 1, 1);
  IzmenLab1Click(lab);
  EXPECT_EQ(lab.view.UpD1.increment, 1);
  EXPECT_EQ(lab.view.Bev.left, 95);
  EXPECT_EQ(lab.view.Bev.top, 25);
  IzmenLab1Click(lab);
  EXPECT_EQ(lab.view.UpD1.increment, 10);
  EXPECT_EQ(lab.view.Bev.left, 85);
  EXPECT_EQ(lab.view.Bev.top, 25);
  IzmenLab2Click(lab);
  EXPECT_EQ(lab.view.UpD2.increment, 10);
  EXPECT_EQ(lab.view.Bev.left, 85);
  EXPECT_EQ(lab.view.Bev.top, 57);
  IzmenLab3Click(lab);
  EXPECT_EQ(lab.view.UpD3.increment, 1);
  EXPECT_EQ(lab.view.Bev.left, 94);
  EXPECT_EQ(lab.view.Bev.top, 90);
  IzmenLab3Click(lab);
  EXPECT_EQ(lab.view.Bev.left, 84);
  lab = NovayaLab(KodTemy::REZI, 1, 1);
  IzmenLab3Click(lab);
  EXPECT_EQ(lab.view.Bev.left, 98);
  EXPECT_EQ(lab.view.Bev.top, 90);
}

TEST(UIzmen, StepsSurviveALabStart) {
  Lab lab = NovayaLab(KodTemy::POSL, 1, 1);
  EXPECT_EQ(lab.view.UpD1.increment, 10);
  EXPECT_EQ(lab.view.UpD2.increment, 1);
  EXPECT_EQ(lab.view.UpD3.increment, 10);
  IzmenLab1Click(lab);
  IzmenLab2Click(lab);
  RecordingCanvas c;
  lab.st.Tema = KodTemy::ZWEZNn;
  lab.st.NulProv = "Nn";
  PuskLab(lab, c);
  EXPECT_EQ(lab.view.UpD1.increment, 1);
  EXPECT_EQ(lab.view.UpD2.increment, 10);
  EXPECT_EQ(lab.view.Bev.left, 95);  // the three-phase fill puts the marker here
  EXPECT_EQ(lab.view.Bev.top, 57);
  // The step is 380 + 1, so the increment chosen before the start is the one in use, not just the
  // one stored.
  ASSERT_TRUE(ShagStroki(lab, c, 1, true));
  EXPECT_EQ(lab.view.UpD1.position, 381);
  EXPECT_EQ(lab.view.IzmenLab1.caption, "U\u043b   =    381");
}
