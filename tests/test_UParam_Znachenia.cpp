// Element values by theme, variant and task, the arrow ranges, and the frequency rescaling.
#include <gtest/gtest.h>

#include "test_UParam_lab.h"

using namespace elektr;

TEST(Znachenia, Post) {
  for (int zad = 1; zad <= 2; ++zad)
    for (int war = 1; war <= 10; ++war) {
      SCOPED_TRACE(testing::Message() << "variant " << war << " task " << zad);
      const Lab lab = NovayaLab(KodTemy::POST, war, zad);
      const LabState& st = lab.st;
      const ViewState& v = lab.view;
      EXPECT_EQ(v.UpD1.position, 100);
      EXPECT_EQ(st.UIst, 100);
      // Odd variants hold R1 and R3 constant and put R2 and R4 on the arrows, even variants the
      // reverse. In task 2 one constant follows the variant number: R1 = 70 in variant 7, R2 = 60
      // in variant 6.
      if (war % 2 == 1) {
        // Task 2 of the odd variants computes with what the panel shows: R1, R3.
        const int r1 = zad == 2 ? 10 * war : 20, r3 = zad == 2 ? 20 : 30;
        EXPECT_EQ(st.PostZn[1], r1);
        EXPECT_EQ(st.PostZn[2], r3);
        EXPECT_EQ(st.SoprR[1], r1);
        EXPECT_EQ(st.SoprR[3], r3);
        EXPECT_EQ(v.UpD2.position, 60);
        EXPECT_EQ(v.UpD3.position, 30);
        EXPECT_EQ(st.SoprR[2], 60);
        EXPECT_EQ(st.SoprR[4], 30);
      } else {
        const int r2 = zad == 2 ? 10 * war : 30;
        EXPECT_EQ(st.PostZn[1], r2);
        EXPECT_EQ(st.PostZn[2], 20);
        EXPECT_EQ(st.SoprR[2], r2);
        EXPECT_EQ(st.SoprR[4], 20);
        EXPECT_EQ(v.UpD2.position, 30);
        EXPECT_EQ(v.UpD3.position, 60);
        EXPECT_EQ(st.SoprR[1], 30);
        EXPECT_EQ(st.SoprR[3], 60);
      }
      // IzmenZn must repeat the arrow positions, so that the stored values and the visible arrows
      // agree right after the panel is filled.
      EXPECT_EQ(st.IzmenZn[1], v.UpD1.position);
      EXPECT_EQ(st.IzmenZn[2], v.UpD2.position);
      EXPECT_EQ(st.IzmenZn[3], v.UpD3.position);
    }
}

TEST(Znachenia, Posl) {
  for (int zad = 1; zad <= 2; ++zad)
    for (int war = 1; war <= 10; ++war) {
      SCOPED_TRACE(testing::Message() << "variant " << war << " task " << zad);
      const Lab lab = NovayaLab(KodTemy::POSL, war, zad);
      const LabState& st = lab.st;
      EXPECT_EQ(st.SoprR[1], 100);
      EXPECT_EQ(st.SoprXL[1], 150);
      EXPECT_EQ(st.SoprXL[2], 150);
      EXPECT_EQ(st.SoprXC[1], 200);
      // Fixes the order of the constant slots: R1, XL1, XL2, XC1. Swapping them would leave the
      // element values right but the constants in the wrong slots.
      EXPECT_EQ((std::array<int32_t, 4>{st.PostZn[1], st.PostZn[2], st.PostZn[3], st.PostZn[4]}),
                (std::array<int32_t, 4>{100, 150, 150, 200}));
      // Task 1 has the same values for all variants, while task 2 steps with the variant: 55 V,
      // 110 and 160 ohms for variant 1, up to 100 V, 200 and 250 ohms for variant 10.
      const int u = zad == 1 ? 100 : 5 * war + 50, r2 = zad == 1 ? 100 : 10 * war + 100,
                xc2 = zad == 1 ? 200 : 10 * war + 150;
      EXPECT_EQ(lab.view.UpD1.position, u);
      EXPECT_EQ(lab.view.UpD2.position, r2);
      EXPECT_EQ(lab.view.UpD3.position, xc2);
      EXPECT_EQ(st.UIst, u);
      EXPECT_EQ(st.SoprR[2], r2);
      EXPECT_EQ(st.SoprXC[2], xc2);
    }
  // Variant 10, task 2, then back to task 1; a task number outside 1, 2 keeps the values.
  Lab lab = NovayaLab(KodTemy::POSL, 10, 2);
  EXPECT_EQ(lab.view.UpD1.position, 100);
  EXPECT_EQ(lab.view.UpD2.position, 200);
  EXPECT_EQ(lab.view.UpD3.position, 250);
  lab.st.NomZad = 3;
  // The arrow is moved to 11 so that the refill has something to undo. Getting 200 back shows that
  // the values of the last valid task are kept and that the position of the arrow is not taken
  // over.
  lab.view.UpD2.SetPosition(11);
  ZapolnPanel(lab);
  EXPECT_EQ(lab.view.UpD2.position, 200);
  lab.st.NomZad = 1;
  ZapolnPanel(lab);
  EXPECT_EQ(lab.view.UpD1.position, 100);
  EXPECT_EQ(lab.view.UpD2.position, 100);
  EXPECT_EQ(lab.view.UpD3.position, 200);
}

TEST(Znachenia, ParaAndRezi) {
  for (int war = 1; war <= 10; ++war)
    for (int zad = 1; zad <= 2; ++zad) {
      SCOPED_TRACE(testing::Message() << "PARA variant " << war << " task " << zad);
      const Lab lab = NovayaLab(KodTemy::PARA, war, zad);
      const LabState& st = lab.st;
      EXPECT_EQ(st.SoprR[1], 300);
      EXPECT_EQ(st.SoprXL[1], 400);
      EXPECT_EQ(st.SoprXC[1], 560);
      EXPECT_EQ(st.SoprXC[2], 560);
      EXPECT_EQ(lab.view.UpD1.position, 100);
      EXPECT_EQ(lab.view.UpD2.position, 300);
      EXPECT_EQ(lab.view.UpD3.position, 400);
    }
  // Supply voltages of tasks 3 and 4 by variant, with a filler at index 0. They rise by 10 V but
  // fall from 215 to 65 between variants 4 and 5, so no single step from the variant number gives
  // them.
  const int u34[] = {0, 185, 195, 205, 215, 65, 75, 85, 95, 105, 115};
  for (int war = 1; war <= 10; ++war)
    for (int zad = 1; zad <= 4; ++zad) {
      SCOPED_TRACE(testing::Message() << "REZI variant " << war << " task " << zad);
      const Lab lab = NovayaLab(KodTemy::REZI, war, zad);
      const LabState& st = lab.st;
      const bool t34 = zad >= 3;
      EXPECT_EQ(st.PostZn[1], t34 ? u34[war] : 100);
      // R1 of tasks 3 and 4 grows by 50 ohms per variant, so variant 5 gets 50 * 5 + 105 = 355
      // ohms.
      EXPECT_EQ(st.PostZn[2], t34 ? 50 * war + 105 : 300);
      EXPECT_EQ(st.SoprR[1], st.PostZn[2]);
      EXPECT_EQ(st.PostZn[3], 300);
      EXPECT_EQ(st.SoprR[2], 300);
      EXPECT_EQ(st.PostZn[4], 400);
      EXPECT_EQ(st.PostZn[5], 560);
      EXPECT_EQ(st.SoprXL[1], 400);
      EXPECT_EQ(st.SoprXC[1], 560);
      // In this theme the arrows set XL2, XC2 and the frequency, not the supply voltage, which is
      // a constant in PostZn[1]. Position 500 stands for 50 Hz, the frequency at which the
      // reactances are 400 and 560 ohms.
      EXPECT_EQ(lab.view.UpD1.position, 400);
      EXPECT_EQ(lab.view.UpD2.position, 560);
      EXPECT_EQ(lab.view.UpD3.position, 500);
      EXPECT_EQ(st.IzmenZn[1], 400);
      EXPECT_EQ(st.IzmenZn[2], 560);
    }
}

TEST(Znachenia, ReziTask3TakesTheCircuitNumberFromTheCatalogue) {
  // Whatever was drawn last, variant 5 has circuit number 1: U = 65.
  Lab lab;
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomWar = 5;
  lab.st.NomZad = 3;
  // The lab is put together by hand here so that a circuit number from elsewhere is in place
  // before ZapolnPanel runs. NovayaLab is left out for that reason.
  lab.cx.NomCxem = 16;
  ZapolnPanel(lab);
  EXPECT_EQ(lab.st.PostZn[1], 65);
  EXPECT_EQ(lab.st.SoprR[1], 355);
  EXPECT_EQ(lab.st.SoprR[2], 300);
}

TEST(Znachenia, Zwez) {
  for (const KodTemy tema : {KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int war = 1; war <= 10; ++war)
      for (int zad = 1; zad <= (tema == KodTemy::ZWEZNn ? 4 : 6); ++zad) {
        SCOPED_TRACE(testing::Message() << tema << " variant " << war << " task " << zad);
        const Lab lab = NovayaLab(tema, war, zad);
        const LabState& st = lab.st;
        for (int k = 1; k <= 3; ++k) {
          EXPECT_EQ(st.PostZn[k], 110);
          EXPECT_EQ(st.SoprR[k], 110);
        }
        EXPECT_EQ(lab.view.UpD1.position, 380);
        EXPECT_EQ(lab.view.UpD2.position, 110);
        EXPECT_EQ(st.UIst, 380);
        // Turns the letter of the measured phase into an index: A gives 1, B gives 2 and C gives
        // 3.
        const int k = st.FazaIzm - 'A' + 1;
        // For reactive loads both the inductive and the capacitive value of the measured phase are
        // filled in, whichever of the two the task uses.
        if (st.TipNagr == '2') {
          EXPECT_EQ(st.SoprXL[k], 110);
          EXPECT_EQ(st.SoprXC[k], 110);
        }
      }
}

TEST(Diapazony, ReziHoldsEveryRescaledValueOtherThemesKeepTheirRanges) {
  Lab lab = NovayaLab(KodTemy::REZI, 1, 1);
  // The limits follow from the lowest frequency position, 10: XL is 400 * 10 / 500 = 8 and XC is
  // 560 * 500 / 10 = 28000. Narrower ranges would clamp these values.
  EXPECT_EQ(lab.view.UpD1.min, 8);
  EXPECT_EQ(lab.view.UpD1.max, 1000);
  EXPECT_EQ(lab.view.UpD2.min, 10);
  EXPECT_EQ(lab.view.UpD2.max, 28000);
  EXPECT_EQ(lab.view.UpD3.min, 10);
  EXPECT_EQ(lab.view.UpD3.max, 800);
  lab.view.UpD3.SetPosition(10);
  PeresXF(lab);
  EXPECT_EQ(lab.view.UpD2.position, 28000);
  // The next lab of another theme gets the ranges back and its own positions.
  for (const KodTemy tema : {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::ZWEZNn, KodTemy::ZWEZNo}) {
    SCOPED_TRACE(tema);
    lab.st.Tema = tema;
    lab.st.NulProv = std::string(ImyaTemy(tema)).ends_with("No") ? "No" : "Nn";
    ZapolnPanel(lab);
    EXPECT_EQ(lab.view.UpD1.min, 10);
    EXPECT_EQ(lab.view.UpD1.max, 1000);
    EXPECT_EQ(lab.view.UpD2.min, 10);
    EXPECT_EQ(lab.view.UpD2.max, 700);
    EXPECT_EQ(lab.view.UpD3.max, 800);
    // The arrow stood at 28000 when the theme changed, so its position has to come back inside the
    // narrower range together with the limits.
    EXPECT_LE(lab.view.UpD2.position, 700);
    // Returns to the wide ranges and the extreme position, so the next theme in the loop starts
    // from the same hard case as the first.
    lab.st.Tema = KodTemy::REZI;
    ZapolnPanel(lab);
    lab.view.UpD3.SetPosition(10);
    PeresXF(lab);
  }
}

TEST(PeresXF, ExamplesAndEveryFrequency) {
  // Arrow position of the frequency and the four reactances expected for it. Inductive values
  // follow 400 * f / 500 and capacitive ones 560 * 500 / f, rounded to whole ohms: 600 gives 480
  // and 466.67, stored as 467.
  struct Case {
    int32_t f;
    int32_t xc2, xl2, xc1, xl1;
  } cases[] = {
      {500, 560, 400, 560, 400}, {400, 700, 320, 700, 320}, {600, 467, 480, 467, 480},
      {350, 800, 280, 800, 280},  // no clamp of XC2 with the wide range
      {10, 28000, 8, 28000, 8},   {800, 350, 640, 350, 640}, {510, 549, 408, 549, 408},
      // Exact halves round to the even neighbour: 437.5 and 2187.5.
      {640, 438, 512, 438, 512},  {128, 2188, 102, 2188, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    Lab lab = NovayaLab(KodTemy::REZI, 3, 1);
    // Rescaling starts from the 50 Hz values and not from the arrow. If it started from 123, XL2
    // would no longer match the table.
    lab.view.UpD1.SetPosition(123);  // a change before the frequency step is replaced
    lab.view.UpD3.SetPosition(c.f);
    PeresXF(lab);
    EXPECT_EQ(lab.view.UpD2.position, c.xc2);
    EXPECT_EQ(lab.st.SoprXC[2], c.xc2);
    EXPECT_EQ(lab.view.UpD1.position, c.xl2);
    EXPECT_EQ(lab.st.SoprXL[2], c.xl2);
    EXPECT_EQ(lab.st.SoprXC[1], c.xc1);
    EXPECT_EQ(lab.st.SoprXL[1], c.xl1);
  }
  // Over the whole range no rescaled value is clamped, and each is the rounded ideal.
  for (int32_t f = 10; f <= 800; ++f) {
    // A new lab for each frequency keeps the rounding of one step from reaching the next.
    Lab lab = NovayaLab(KodTemy::REZI, 1, 1);
    lab.view.UpD3.SetPosition(f);
    PeresXF(lab);
    // ASSERT ends the test at the first bad frequency, which spares a separate failure message for
    // each of up to 791 positions.
    ASSERT_NEAR(lab.view.UpD1.position, 400.0 * f / 500, 0.5) << f;
    ASSERT_NEAR(lab.view.UpD2.position, 560.0 * 500 / f, 0.5) << f;
    ASSERT_EQ(lab.st.SoprXL[1], lab.view.UpD1.position);
    ASSERT_EQ(lab.st.SoprXC[1], lab.view.UpD2.position);
  }
}

TEST(PeresXF, RewritesTheRowsOfTheRescaledReactances) {
  Lab lab = NovayaLab(KodTemy::REZI, 2, 1);
  lab.view.UpD3.SetPosition(400);
  PeresXF(lab);
  // The constant rows show XL1 and XC1, and the rows of the arrows show XL2 and XC2. At position
  // 400 they share the values 400 * 400 / 500 = 320 and 560 * 500 / 400 = 700.
  EXPECT_EQ(lab.view.PostLab4.caption, "X     = 320  " + kOm);
  EXPECT_EQ(lab.view.PostLab41.caption, "L1");
  EXPECT_EQ(lab.view.PostLab5.caption, "X     = 700  " + kOm);
  EXPECT_EQ(lab.view.PostLab51.caption, "C1");
  EXPECT_EQ(lab.view.IzmenLab1.caption, " X     =   320");
  EXPECT_EQ(lab.view.IzmenLab2.caption, " X     =   700");
  // Below 100 the spacer of two spaces comes in; at 1.0 Hz XC2 has five digits.
  lab.view.UpD3.SetPosition(100);
  PeresXF(lab);
  EXPECT_EQ(lab.view.IzmenLab1.caption, " X     =     80");
  EXPECT_EQ(lab.view.IzmenLab2.caption, " X     =   2800");
  lab.view.UpD3.SetPosition(10);
  PeresXF(lab);
  // One digit gets the same spacer as two, so the number is not padded to a fixed width.
  EXPECT_EQ(lab.view.IzmenLab1.caption, " X     =     8");
  EXPECT_EQ(lab.view.IzmenLab2.caption, " X     =   28000");
  EXPECT_EQ(lab.view.PostLab5.caption, "X     = 28000  " + kOm);
}
