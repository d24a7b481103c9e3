// Diagram frame and single-phase diagrams: labels, thresholds, dispatch, chain and triangle geometry.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "diagrams/UDiagr.h"
#include "state/Lab.h"
#include "test_UDiagr_zapis.h"

using namespace elektr;

using zapis::Razbor;
using zapis::Zapis;

namespace {

// Series circuit values: current and element voltages.
struct Posl {
  // Voltages are in volts. At scale 1 the series diagrams draw one volt as one pixel and one
  // ampere as 200 pixels, so the current 0.5 in kEmk gives an arrow from x = 450 to 550.
  double I, UR1, UR2, UL1, UL2, UC1, UC2;
};

// The fields go to index 0 for the current and to indices 1 and 2 for the element voltages. With
// the default scale of 1, expected coordinates can be read straight off the input values.
Lab PoslLab(const Posl& v, double masht = 1.0) {
  Lab lab = zapis::NovLab(KodTemy::POSL);
  lab.kadr.Masht = masht;
  lab.st.TokI[0] = v.I;
  lab.st.NaprR[1] = v.UR1;
  lab.st.NaprR[2] = v.UR2;
  lab.st.NaprL[1] = v.UL1;
  lab.st.NaprL[2] = v.UL2;
  lab.st.NaprC[1] = v.UC1;
  lab.st.NaprC[2] = v.UC2;
  return lab;
}

// Parallel circuit values: supply voltage and branch currents.
struct Para {
  // At scale 1 a branch current is drawn at 300 pixels per ampere and the supply voltage at 1.5
  // pixels per volt, so 0.2 A gives 60 px and 100 V gives 150 px.
  double U, IR1, IR2, IL1, IL2, IC1, IC2;
};

// The theme is a parameter because REZI uses the same drawing routines, and the scale test also
// feeds these values to the three-phase themes. REZI takes its supply voltage from PostZn[1]
// instead of UIst, so its tests must set that as well.
Lab ParaLab(const Para& v, double masht = 1.0, KodTemy tema = KodTemy::PARA) {
  Lab lab = zapis::NovLab(tema);
  lab.kadr.Masht = masht;
  lab.st.UIst = v.U;
  lab.st.TokR[1] = v.IR1;
  lab.st.TokR[2] = v.IR2;
  lab.st.TokL[1] = v.IL1;
  lab.st.TokL[2] = v.IL2;
  lab.st.TokC[1] = v.IC1;
  lab.st.TokC[2] = v.IC2;
  return lab;
}

using Routine = void (*)(const Lab&, Canvas&, int32_t, int32_t);

// Every call records on a new canvas, so the result holds the lines of this one routine and
// indices such as linii[0] count from its first line.
Zapis Draw(Routine r, const Lab& lab, int32_t x, int32_t y) {
  RecordingCanvas c;
  r(lab, c, x, y);
  return Razbor(c);
}

// Expected texts, built from plain texts and vector labels.
struct Ozhid {
  // The texts are kept in the order they were added. The tests compare whole lists, so a change in
  // drawing order fails just as a wrong position does.
  std::vector<std::string> t;
  // Font size 12 is built in, so a subscript of size 8 can't be expected through T; those come
  // from M.
  Ozhid& T(int x, int y, const std::string& s) {
    t.push_back(std::to_string(x) + " " + std::to_string(y) + " 12 " + s);
    return *this;
  }
  // The label is drawn by OboznachWekt itself, so expectations name the anchor point and not the
  // letter positions. M(500, 268, "BUR1") adds the U at (487, 245) and then R1 in size 8. The
  // offsets themselves are pinned by literal numbers in the OboznachWekt test below, so that test
  // has to stay independent of this helper.
  Ozhid& M(int x, int y, const std::string& code) {
    RecordingCanvas c;
    OboznachWekt(c, x, y, code);
    for (const auto& s : Razbor(c).Nadpisi()) t.push_back(s);
    return *this;
  }
};

// QU is UC1 + UC2 - UL1 - UL2, here 80 + 70 - 20 - 15. Canvas y grows downwards, so a positive QU
// puts the end of the chain and the triangle below the origin.
const Posl kEmk{0.5, 50, 40, 20, 15, 80, 70};     // capacitive: QU = 115 V
const Posl kInd{0.1, 40, 35, 100, 80, 60, 50};    // inductive: QU = -70 V, UC1 + UC2 - UL2 = 30 V
const Posl kRez{0.4, 45, 36, 50, 30, 40, 40};     // series resonance: QU = 0
// QI is taken the other way round from QU: IL1 + IL2 - IC1 - IC2, here 0.3 + 0.2 - 0.15 - 0.05. A
// positive value again points down, but now it means an inductive circuit.
const Para kParaInd{100, 0.2, 0.1, 0.3, 0.2, 0.15, 0.05};  // QI = 0.3 A
const Para kParaEmk{60, 0.1, 0.16, 0.12, 0.12, 0.4, 0.2};  // QI = -0.36 A

}  // namespace

// ---- Vector label ----

TEST(OboznachWekt, PlacesLetterAndSubscriptBySide) {
  struct Case {
    const char* code;
    std::vector<std::string> want;
  } cases[] = {
      {"BUR1", {"text 87 177 12 U", "text 98 183 8 R1"}},
      {"LIC2", {"text 74 190 12 I", "text 79 198 8 C2"}},
      {"HIR2", {"text 90 201 12 I", "text 95 209 8 R2"}},
      {"HUC1", {"text 87 201 12 U", "text 98 209 8 C1"}},
      {"RUL2", {"text 106 190 12 U", "text 117 198 8 L2"}},
      {"RIC1", {"text 109 190 12 I", "text 114 198 8 C1"}},
      {"LUL1", {"text 71 190 12 U", "text 82 198 8 L1"}},
      {"BI", {"text 90 177 12 I"}},       // no subscript: no change of size
      {"RUL123", {"text 106 190 12 U", "text 117 198 8 L1"}},  // at most two subscript characters
      {"XU1", {}},
      {"B", {}},
      {"", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    RecordingCanvas c;
    OboznachWekt(c, 100, 200, k.code);
    EXPECT_EQ(c.Lines(), k.want);
    // The subscript is drawn in size 8, so this shows that the size is set back to 12 and later
    // plain texts are not shrunk.
    EXPECT_EQ(c.FontSize(), 12);
  }
}

// ---- Dispatcher ----

TEST(RisDiagr, DrawsNothingOutsideTheDiagramThemes) {
  // The empty optional stands for a lab with no theme chosen; POST is a theme that has no diagram.
  for (const std::optional<KodTemy> tema : {std::optional<KodTemy>(), std::optional(KodTemy::POST)}) {
    SCOPED_TRACE(ImyaTemy(tema));
    Lab lab = PoslLab(kEmk);
    // The lab holds nonzero voltages and current, so an empty canvas can only come from the choice
    // of theme and not from arrows of zero length.
    lab.st.Tema = tema;
    lab.st.UIst = 100;
    RecordingCanvas c;
    RisDiagr(lab, c);
    EXPECT_TRUE(c.Lines().empty());
  }
}

TEST(RisDiagr, SinglePhaseThemesDrawBundleChainTriangleAtTheirBases) {
  struct Case {
    KodTemy name;
    Lab lab;
    // The order matters: entry i is drawn at bases[i], and the joined output is compared line by
    // line with that of the dispatcher.
    Routine r[3];
  } cases[] = {
      {KodTemy::POSL, PoslLab(kEmk), {PoslPuchok, PoslCep, PoslTreug}},
      {KodTemy::PARA, ParaLab(kParaInd), {ParaPuchok, ParaCep, ParaTreug}},
      {KodTemy::REZI, ParaLab(kParaEmk, 1.3, KodTemy::REZI), {ParaPuchok, ParaCep, ParaTreug}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    // REZI reads its supply voltage here, so its bundle gets a real arrow of 75 px before scaling.
    k.lab.st.PostZn[1] = 50;
    k.lab.kadr.FazUWid = false;  // ignored by these themes
    RecordingCanvas all;
    RisDiagr(k.lab, all);
    std::vector<std::string> want;
    // The routines put their origin 550 px right of and 220 px below the base they are given, so
    // these three bases give origins at x = 450, 750 and 1050, all at y = 270.
    const int32_t bases[3] = {-100, 200, 500};
    for (int i = 0; i < 3; ++i) {
      // Each part is drawn on its own canvas. The lists therefore match only if what one routine
      // leaves on the shared canvas does not change the lines of the next.
      const auto part = Draw(k.r[i], k.lab, bases[i], 50).vse;
      want.insert(want.end(), part.begin(), part.end());
    }
    EXPECT_EQ(all.Lines(), want);
    EXPECT_FALSE(want.empty());
  }
}

TEST(RisDiagr, HugeOrZeroScaleStaysDefined) {
  // Lengths and coordinates saturate instead of overflowing.
  for (double masht : {0.0, 1e9, 1e300, -1e300}) {
    // The three-phase themes are included because the same scale reaches their diagrams through
    // the dispatcher.
    for (const KodTemy tema : {KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo}) {
      SCOPED_TRACE(std::string(ImyaTemy(tema)) + " " + std::to_string(masht));
      Lab lab = tema == KodTemy::POSL ? PoslLab(kEmk, masht) : ParaLab(kParaInd, masht, tema);
      lab.st.PostZn[1] = 100;
      // This replaces the resistor voltages set by PoslLab, and the next line does the same for
      // the resistor currents of ParaLab. The longer lists, the mode, the measured phase and the
      // slider position give the three-phase themes data to draw.
      lab.st.NaprR = {219.39, 164.5, 251.3, 251.3, 54.8, 658.2};
      lab.st.TokR = {0, 2.99, 2.28, 2.28, 0.7};
      lab.st.Regim = "OR";
      lab.st.FazaIzm = 'B';
      lab.st.PovTok = 'R';
      lab.view.UpD1.position = 380;
      RecordingCanvas c;
      RisDiagr(lab, c);
      EXPECT_FALSE(c.Lines().empty());
      // Saturation is expected for the two big positive scales. At 1e9 the series current of 0.5 A
      // would need 1e11 px, far beyond INT32_MAX. Zero and negative scales have to draw something
      // without failing, but no limit value is required of them.
      if (masht > 1) {
        bool saturated = false;
        // Both ends of the range are accepted for y because reactive arrows go up as well as down.
        for (const auto& l : Razbor(c).linii) saturated |= l.x2 == INT32_MAX || l.y2 == INT32_MAX || l.y2 == INT32_MIN;
        EXPECT_TRUE(saturated);
      }
    }
  }
}

// ---- Label thresholds ----

TEST(LabelThreshold, LengthMustExceedThirtyRoundedPixels) {
  // The length is the scaled voltage rounded to the nearest integer, with halves going to the even
  // neighbour, and the label needs more than 30. So 30.5 becomes 30 and has no label, while 31.5
  // becomes 32 and has one; 0.729 x 42 = 30.618 becomes 31 and passes.
  struct Case {
    const char* name;
    double UR1, masht;
    bool label;
  } cases[] = {
      {"30 px", 30, 1, false},       {"31 px", 31, 1, true},
      {"30.5 rounds to 30", 30.5, 1, false}, {"31.5 rounds to 32", 31.5, 1, true},
      {"0.729 x 42 = 30.6", 42, 0.729, true}, {"0.729 x 41 = 29.9", 41, 0.729, false},
      {"negative", -100, 1, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // All other values are zero, so the text R1 can come from this one arrow alone.
    const Lab lab = PoslLab({0, k.UR1, 0, 0, 0, 0, 0}, k.masht);
    const Zapis z = Draw(PoslPuchok, lab, -100, 50);
    EXPECT_EQ(z.EstTekst("R1"), k.label);
  }
}

// Resistor currents need more than 20 px for a label where capacitor currents need more than 30.
// At 300 px per ampere, 0.07 A is 21 px and labels the resistor but not the capacitor.
TEST(LabelThreshold, ParallelResistorCurrentsFromTwentyOnePixels) {
  struct Case {
    const char* name;
    double I;
    bool resistor, capacitor;
  } cases[] = {
      {"20 px", 20.0 / 300, false, false},
      {"21 px", 0.07, true, false},
      {"30 px", 0.1, true, false},
      {"31 px", 31.0 / 300, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The same current through R1 and C1, and then through R2 and C2.
    const Lab lab1 = ParaLab({0, k.I, 0, 0, 0, k.I, 0});
    // The second pair of branches gets its own lab, because both pairs must obey the same limits
    // and a single lab would let one pair shift the other along the chain.
    const Lab lab2 = ParaLab({0, 0, k.I, 0, 0, 0, k.I});
    const Zapis puchok1 = Draw(ParaPuchok, lab1, -100, 50), cep1 = Draw(ParaCep, lab1, 200, 50);
    const Zapis puchok2 = Draw(ParaPuchok, lab2, -100, 50), cep2 = Draw(ParaCep, lab2, 200, 50);
    EXPECT_EQ(puchok1.EstTekst("R1"), k.resistor);
    EXPECT_EQ(cep1.EstTekst("R1"), k.resistor);
    EXPECT_EQ(puchok2.EstTekst("R2"), k.resistor);
    EXPECT_EQ(cep2.EstTekst("R2"), k.resistor);
    EXPECT_EQ(puchok1.EstTekst("C1"), k.capacitor);
    EXPECT_EQ(puchok2.EstTekst("C2"), k.capacitor);
    // C1 is left out for the chain, where its label also depends on the inductive currents;
    // FirstCapacitorOfTheParallelChainNeedsRoomBelow covers it.
    EXPECT_EQ(cep2.EstTekst("C2"), k.capacitor);
  }
}

// The text is decided by 2U but placed by the arrow length of 1.5U. With 15.5 V, 2U is 31 and
// passes the limit of 30, although the arrow is just 23 px long.
TEST(LabelThreshold, ParallelSupplyTextTestsTwiceTheVoltage) {
  struct Case {
    const char* name;
    KodTemy tema;
    // In each case the voltage source that the theme must not read is set to 500. Reading the
    // wrong one would give a label and an arrow of 750 px.
    double UIst;
    int32_t PostZn1;
    int arrow;  // -1: no text
  } cases[] = {
      {"PARA 2U = 30", KodTemy::PARA, 15, 500, -1},
      {"PARA 2U = 31", KodTemy::PARA, 15.5, 500, 23},
      {"REZI reads PostZn", KodTemy::REZI, 500, 16, 24},
      {"REZI 2U = 30", KodTemy::REZI, 500, 15, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Lab lab = ParaLab({k.UIst, 0, 0, 0, 0, 0, 0}, 1.0, k.tema);
    lab.st.PostZn[1] = k.PostZn1;
    const Zapis z = Draw(ParaPuchok, lab, -100, 50);
    EXPECT_EQ(z.EstTekst("U"), k.arrow >= 0);
    if (k.arrow >= 0) {
      EXPECT_TRUE(z.EstNadpis(450 + k.arrow, 250, 12, "U"));
    }
    const auto fuchsia = z.Dlinnye("clFuchsia");
    // The arrow is drawn even when its text is left out. For 15 V its length is 22.5, which rounds
    // to the even 22.
    ASSERT_EQ(fuchsia.size(), 1u);
    const int want = k.tema == KodTemy::REZI ? static_cast<int>(std::nearbyint(k.PostZn1 * 1.5)) : static_cast<int>(std::nearbyint(k.UIst * 1.5));
    EXPECT_EQ(fuchsia[0].x2 - fuchsia[0].x1, want);
  }
}

// This condition compares volts and not pixels: UC1 + UC2 - UL2 must exceed 30. With UC1 + UC2 =
// 110 and UL2 = 80 the difference is exactly 30, and even scale 5 brings no label for the first
// coil.
TEST(LabelThreshold, FirstCoilOfTheSeriesChainNeedsThirtyVoltsAbove) {
  struct Case {
    const char* name;
    double UL2, masht;
    bool lul1, lul2;
  } cases[] = {
      {"UC - UL2 = 30 V", 80, 1, false, true},
      {"UC - UL2 = 30 V, big scale", 80, 5, false, true},
      {"UC - UL2 = 31 V", 79, 1, true, true},
      {"UC - UL2 = 31 V, small scale", 79, 0.3, false, false},  // the arrow itself is 30 px
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // UL1 is 100 V, so at scale 0.3 its arrow is 30 px and fails the ordinary length limit too.
    // Both conditions have to hold for the label.
    const Lab lab = PoslLab({0.1, 40, 35, 100, k.UL2, 60, 50}, k.masht);
    const Zapis z = Draw(PoslCep, lab, 200, 50);
    EXPECT_EQ(z.EstTekst("L1"), k.lul1);
    EXPECT_EQ(z.EstTekst("L2"), k.lul2);
  }
}

// The room is IL1 + IL2 - IC2. Since IL2 and IC2 are both 0.05 A here, it equals IL1, so 0.1 A
// gives 30 px and no label. IC1 itself is 60 px and would pass the length limit in both cases.
TEST(LabelThreshold, FirstCapacitorOfTheParallelChainNeedsRoomBelow) {
  struct Case {
    const char* name;
    double IL1;
    bool lic1;
  } cases[] = {{"(IL - IC2) 30 px", 0.1, false}, {"(IL - IC2) 31 px", 31.0 / 300, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const Lab lab = ParaLab({100, 0.2, 0.1, k.IL1, 0.05, 0.2, 0.05});
    const Zapis z = Draw(ParaCep, lab, 200, 50);
    EXPECT_EQ(z.EstTekst("C1"), k.lic1);
  }
}

// ---- Series circuit ----

TEST(PoslDiagr, BundleArrowsAndLabels) {
  const Zapis z = Draw(PoslPuchok, PoslLab(kEmk), -100, 50);  // origin (450, 270)
  EXPECT_EQ(z.Nadpisi(), Ozhid()
                             .T(437, 260, "0")
                             .T(550, 250, "I")
                             .M(500, 268, "BUR1")
                             .M(490, 275, "HUR2")
                             .M(450, 350, "LUC1")
                             .M(450, 340, "RUC2")
                             .t);
  // The arrows are listed in drawing order. The two of a pair are kept apart by 3 px: the resistor
  // voltages lie at y = 267 and 273 on either side of the current, and the second vertical arrow
  // of a pair moves to x = 453.
  struct Shaft {
    const char* col;
    int x1, y1, x2, y2;
  } want[] = {{"clFuchsia", 450, 270, 550, 270}, {"clGreen", 450, 267, 500, 267}, {"clGreen", 450, 273, 490, 273},
              {"clRed", 450, 270, 450, 250},     {"clRed", 453, 270, 453, 255},   {"clBlue", 450, 270, 450, 350},
              {"clBlue", 453, 270, 453, 340}};
  std::vector<zapis::Liniya> shafts;
  // Arrowhead strokes are about 7 px, so the limit of 9 keeps the shafts. The shortest shaft here
  // is UL2 with 15 px; test values below 10 px would be dropped along with the heads.
  for (const auto& l : z.linii)
    if (l.Dlina() > 9) shafts.push_back(l);
  // The count must stop the test on failure, because the loop below indexes want by the position
  // of each shaft.
  ASSERT_EQ(shafts.size(), std::size(want));
  for (size_t i = 0; i < shafts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shafts[i].col, want[i].col);
    EXPECT_EQ(std::vector<int>({shafts[i].x1, shafts[i].y1, shafts[i].x2, shafts[i].y2}),
              std::vector<int>({want[i].x1, want[i].y1, want[i].x2, want[i].y2}));
  }
  ASSERT_FALSE(z.ellipsy.empty());
  EXPECT_EQ(z.ellipsy[0], "447 266 455 274 clBlack");  // dot one pixel right of the origin
}

TEST(PoslDiagr, CapacitiveChainEndsBelowWithLabelsAbove) {
  const Zapis cep = Draw(PoslCep, PoslLab(kEmk), 200, 50);  // origin (750, 270)
  // The coil voltages of 20 and 15 V go up first and are too short for labels, which brings the
  // chain to y = 235. UC1 then goes down 80 to 315 and UC2 down 70 to 385, where their labels are
  // anchored.
  EXPECT_EQ(cep.Nadpisi(), Ozhid()
                               .M(784, 270, "BUR1")
                               .M(824, 270, "BUR2")
                               .M(841, 315, "RUC1")
                               .M(841, 385, "RUC2")
                               .T(817, 386, "U")
                               .t);
  const auto black = cep.Cveta("clBlack");
  ASSERT_FALSE(black.empty());
  EXPECT_EQ(std::vector<int>({black[0].x1, black[0].y1, black[0].x2, black[0].y2}), std::vector<int>({750, 270, 841, 385}));

  // Half of each side is rounded and then doubled. The reactive half 115 / 2 = 57.5 becomes 58, so
  // the side ends at 270 + 116 = 386, one pixel below the end of the chain.
  const Zapis treug = Draw(PoslTreug, PoslLab(kEmk), 500, 50);  // origin (1050, 270); m = 45, k = -58
  EXPECT_EQ(treug.Nadpisi(), Ozhid()
                                 .M(1075, 270, "BUR1")
                                 .T(1089, 248, "+")
                                 .M(1111, 270, "BUR2")
                                 .M(1137, 328, "RUL1")
                                 .T(1168, 318, "+")
                                 .M(1172, 328, "RUL2")
                                 .T(1205, 318, "-")
                                 .M(1207, 328, "RUC1")
                                 .T(1240, 318, "-")
                                 .M(1242, 328, "RUC2")
                                 .T(1116, 387, "U")
                                 .t);
  std::vector<std::string> lines;
  for (const auto& l : treug.linii) lines.push_back(std::to_string(l.x1) + " " + std::to_string(l.y1) + " " + std::to_string(l.x2) + " " + std::to_string(l.y2) + " " + l.col);
  // The full list is compared, so the triangle must consist of exactly three lines with no
  // arrowheads.
  EXPECT_EQ(lines, std::vector<std::string>({"1050 270 1140 270 clGreen", "1140 270 1140 386 clMaroon", "1050 270 1140 386 clBlack"}));
}

TEST(PoslDiagr, InductiveChainEndsAboveWithLabelsBelow) {
  const Zapis cep = Draw(PoslCep, PoslLab(kInd), 200, 50);
  // Traced upwards from 270: UL1 goes to 170 and UL2 to 90, then UC1 comes back down to 150 and
  // UC2 to 200. LUL1 is missing because UC1 + UC2 - UL2 is exactly 30 V.
  EXPECT_EQ(cep.Nadpisi(), Ozhid()
                               .M(774, 270, "HUR1")
                               .M(809, 270, "HUR2")
                               .M(825, 90, "LUL2")
                               .M(826, 150, "RUC1")
                               .M(826, 200, "RUC2")
                               .T(802, 179, "U")
                               .t);
  // A short active side keeps its label, below the line.
  const Zapis treug = Draw(PoslTreug, PoslLab({0.1, 5, 5, 100, 80, 60, 50}), 500, 50);
  const auto t = treug.Nadpisi();
  ASSERT_GE(t.size(), 5u);
  // The first five entries are two texts for BUR1, the plus sign and two texts for BUR2. The
  // triangle moves the label below its side by lowering the anchor 24 px from 270, while the code
  // still begins with B.
  EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 5), Ozhid().M(1035, 294, "BUR1").T(1049, 272, "+").M(1071, 294, "BUR2").t);
  EXPECT_EQ(t.back(), Ozhid().T(1036, 179, "U").t[0]);  // P = (1060, 270 - 2 * 35)
}

TEST(PoslDiagr, ResonanceKeepsTheZeroReactiveSideLabelled) {
  const Zapis treug = Draw(PoslTreug, PoslLab(kRez), 500, 50);  // m = 40 (81 / 2 halves to even), k = 0
  const auto maroon = treug.Cveta("clMaroon");
  // With QU = 0 the reactive side has no length, yet it must still be drawn as one line from the
  // end of the active side to itself.
  ASSERT_EQ(maroon.size(), 1u);
  EXPECT_EQ(std::vector<int>({maroon[0].x1, maroon[0].y1, maroon[0].x2, maroon[0].y2}), std::vector<int>({1130, 270, 1130, 270}));
  EXPECT_EQ(treug.Nadpisi(), Ozhid()
                                 .M(1070, 294, "BUR1")
                                 .T(1084, 272, "+")
                                 .M(1106, 294, "BUR2")
                                 .M(1127, 270, "RUL1")
                                 .T(1158, 260, "+")
                                 .M(1162, 270, "RUL2")
                                 .T(1195, 260, "-")
                                 .M(1197, 270, "RUC1")
                                 .T(1230, 260, "-")
                                 .M(1232, 270, "RUC2")
                                 .T(1106, 249, "U")
                                 .t);
  const Zapis cep = Draw(PoslCep, PoslLab(kRez), 200, 50);
  EXPECT_TRUE(cep.EstTekst("U"));
  EXPECT_EQ(cep.teksty[0].s, "U");  // "HUR1": letter below the line
  // H puts the letter 1 px under its anchor at y = 270. A label above the line would have its
  // letter at 247, so this number tells the two sides apart at resonance.
  EXPECT_EQ(cep.teksty[0].y, 271);
}

// ---- Parallel circuits ----

TEST(ParaDiagr, InductiveBundleChainAndTriangle) {
  const Lab lab = ParaLab(kParaInd);
  const Zapis puchok = Draw(ParaPuchok, lab, -100, 50);
  // The second capacitor current is 0.05 A, or 15 px, so it has an arrow but no label.
  EXPECT_EQ(puchok.Nadpisi(), Ozhid()
                                  .T(435, 260, "0")
                                  .T(600, 250, "U")
                                  .M(510, 268, "BIR1")
                                  .M(480, 275, "HIR2")
                                  .M(453, 222, "LIC1")
                                  .M(453, 357, "LIL1")
                                  .M(448, 327, "RIL2")
                                  .t);
  std::vector<std::string> shafts;
  for (const auto& l : puchok.linii)
    if (l.Dlina() > 9) shafts.push_back(l.col + " " + std::to_string(l.x1) + " " + std::to_string(l.y1) + " " + std::to_string(l.x2) + " " + std::to_string(l.y2));
  EXPECT_EQ(shafts, std::vector<std::string>({"clFuchsia 450 270 600 270", "clGreen 450 267 510 267", "clGreen 450 273 480 273",
                                              "clBlue 450 270 450 225", "clBlue 453 270 453 255", "clRed 450 270 450 360",
                                              "clRed 453 270 453 330"}));
  EXPECT_EQ(puchok.ellipsy[0], "446 266 454 274 clBlack");

  const Zapis cep = Draw(ParaCep, lab, 200, 50);
  // The capacitor currents go up 45 to 225 and 15 to 210, then the coil currents go down 90 to 300
  // and 60 to 360.
  EXPECT_EQ(cep.Nadpisi(), Ozhid()
                               .M(797, 270, "BIR1")
                               .M(827, 270, "BIR2")
                               .M(840, 225, "LIC1")
                               .M(839, 300, "RIL1")
                               .M(839, 360, "RIL2")
                               .T(819, 361, "I")
                               .t);
  const Zapis treug = Draw(ParaTreug, lab, 500, 50);  // w = 45, E = 45
  EXPECT_EQ(treug.Nadpisi(), Ozhid()
                                 .M(1090, 270, "BIR1")
                                 .T(1101, 248, "+")
                                 .M(1120, 270, "BIR2")
                                 .M(1135, 315, "RIC1")
                                 .T(1164, 306, "+")
                                 .M(1165, 315, "RIC2")
                                 .T(1196, 306, "-")
                                 .M(1196, 315, "RIL1")
                                 .T(1226, 306, "-")
                                 .M(1225, 315, "RIL2")
                                 .T(1116, 361, "I")
                                 .t);
  // The side ends at 270 + 2 x 45 = 360, the same height at which the chain above ends.
  EXPECT_EQ(treug.Dlinnye("clMaroon").at(0).y2, 360);
}

TEST(ParaDiagr, CapacitiveLabelsGoBelowAndTriangleRises) {
  const Lab lab = ParaLab(kParaEmk);  // IR 30 + 48 px; IC 120 + 60 px up; IL 36 + 36 px down
  const Zapis cep = Draw(ParaCep, lab, 200, 50);
  // IL1 + IL2 - IC2 is only 12 px: no LIC1 although its arrow is 120 px.
  EXPECT_EQ(cep.Nadpisi(), Ozhid()
                               .M(767, 270, "HIR1")
                               .M(815, 270, "HIR2")
                               .M(828, 90, "LIC2")
                               .M(827, 126, "RIL1")
                               .M(827, 162, "RIL2")
                               .T(807, 141, "I")
                               .t);
  const Zapis treug = Draw(ParaTreug, lab, 500, 50);  // w = 39, E = -54
  const auto t = treug.Nadpisi();
  ASSERT_GE(t.size(), 7u);
  // Seven texts make up HIR1, the plus sign, HIR2 and RIC1, each vector label counting as two. The
  // reactive labels sit at y = 270 - 54 = 216, the middle of the rising side.
  EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 7),
            Ozhid().M(1084, 270, "HIR1").T(1095, 272, "+").M(1114, 270, "HIR2").M(1123, 216, "RIC1").t);
  EXPECT_EQ(t.back(), Ozhid().T(1104, 141, "I").t[0]);
  EXPECT_EQ(treug.Dlinnye("clMaroon").at(0).y2, 162);
}

// ---- Geometry against physics ----

TEST(Geometry, ChainClosesWhereTheTriangleEnds) {
  // Both end at (active sum, -(reactive sum)) from their origins, within rounding.
  for (double masht : {0.4, 1.0, 2.7}) {
    for (const Posl& v : {kEmk, kInd, kRez}) {
      SCOPED_TRACE("POSL " + std::to_string(masht) + " UR1 " + std::to_string(v.UR1));
      const Lab lab = PoslLab(v, masht);
      const auto cep = Draw(PoslCep, lab, 200, 50).Cveta("clBlack").at(0);
      // Both shapes are drawn from the same base here, so their end points can be compared
      // directly. The first black line of each is the total, running from the origin to the end.
      const auto treug = Draw(PoslTreug, lab, 200, 50).Cveta("clBlack").at(0);
      const double ux = (v.UR1 + v.UR2) * masht, uy = (v.UC1 + v.UC2 - v.UL1 - v.UL2) * masht;
      // The chain gets wider limits than the triangle because it rounds every arrow separately and
      // the errors add up along it.
      EXPECT_NEAR(cep.x2 - cep.x1, ux, 3.5);
      EXPECT_NEAR(cep.y2 - cep.y1, uy, 2.5);
      // Rounding half a side is off by at most 0.5 px, and doubling makes that at most 1 px.
      EXPECT_NEAR(treug.x2 - treug.x1, ux, 1.0);
      EXPECT_NEAR(treug.y2 - treug.y1, uy, 1.0);
      EXPECT_NEAR(cep.x2, treug.x2, 4.0);
      EXPECT_NEAR(cep.y2, treug.y2, 3.0);
    }
    for (const Para& v : {kParaInd, kParaEmk}) {
      SCOPED_TRACE("PARA " + std::to_string(masht) + " IR1 " + std::to_string(v.IR1));
      const Lab lab = ParaLab(v, masht);
      const auto cep = Draw(ParaCep, lab, 200, 50).Cveta("clBlack").at(0);
      const auto treug = Draw(ParaTreug, lab, 200, 50).Cveta("clBlack").at(0);
      const double ix = (v.IR1 + v.IR2) * 300 * masht, iy = (v.IL1 + v.IL2 - v.IC1 - v.IC2) * 300 * masht;
      EXPECT_NEAR(cep.x2 - cep.x1, ix, 4.5);
      EXPECT_NEAR(cep.y2 - cep.y1, iy, 2.5);
      EXPECT_NEAR(treug.x2 - treug.x1, ix, 1.0);
      EXPECT_NEAR(treug.y2 - treug.y1, iy, 1.0);
      EXPECT_NEAR(cep.x2, treug.x2, 5.0);
      EXPECT_NEAR(cep.y2, treug.y2, 3.0);
    }
  }
}

TEST(Geometry, DoublingTheScaleDoublesLengthsButNotOffsets) {
  const Zapis one = Draw(PoslPuchok, PoslLab(kEmk, 1.0), -100, 50);
  const Zapis two = Draw(PoslPuchok, PoslLab(kEmk, 2.0), -100, 50);
  const auto s1 = one.Dlinnye("clGreen"), s2 = two.Dlinnye("clGreen");
  ASSERT_EQ(s1.size(), 2u);
  ASSERT_EQ(s2.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(s2[i].y1, s1[i].y1);  // the 3 px pair offset stays
    // The factor is exact because 50 and 40 px have no fraction to round at either scale.
    EXPECT_EQ(s2[i].x2 - s2[i].x1, 2 * (s1[i].x2 - s1[i].x1));
  }
  // UR1: 50 -> 100 px; the label keeps its offset from the tip.
  EXPECT_TRUE(one.EstNadpis(487, 245, 12, "U"));
  EXPECT_TRUE(two.EstNadpis(537, 245, 12, "U"));
  // The arrowheads keep their 7 px.
  const auto h1 = one.Cveta("clGreen"), h2 = two.Cveta("clGreen");
  EXPECT_EQ(h1.size(), h2.size());
  // Index 0 is the shaft, so index 1 is the green line drawn right after it. Its start is measured
  // from the tip of the shaft, which must give the same distance at both scales.
  EXPECT_EQ(h1[1].x1 - s1[0].x2, h2[1].x1 - s2[0].x2);
}
