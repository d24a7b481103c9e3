// Meter readings: prefixes, deviations, units with their look-alike letters, visibility.
#include <gtest/gtest.h>

#include <string>

#include "test_UParam_lab.h"

using namespace elektr;

namespace {
// Units by bytes: Latin A and B, Cyrillic ВЕ (D0 92) and т (D1 82).
const std::string A = " A";
const std::string B = " B";
const std::string VKir = " \xD0\x92";
const std::string BtPost = " B\xD1\x82";
const std::string Vt = " \xD0\x92\xD1\x82";

// Gives the text of a meter that reads 1 percent high: 30 becomes 30.3 and 200 becomes 202.0.
// Formatting goes through FormChisla, so the expected caption is rounded in the same way as the
// figures that other tests write out by hand.
std::string Plus(double v) { return FormChisla(v + v / 100); }
std::string Minus(double v) { return FormChisla(v - v / 100); }

// Sets up a lab and then calculates its readings. The order matters, because RaschPokaz works from
// the values that NovayaLab has put in place. The lab is returned by value, so a test can change
// it without touching another one.
Lab Pusk(KodTemy tema, int war, int zad) {
  Lab lab = NovayaLab(tema, war, zad);
  RaschPokaz(lab);
  return lab;
}
}  // namespace

TEST(Pokazania, PostWorkedExamples) {
  Lab lab = Pusk(KodTemy::POST, 1, 1);
  const ViewState& v = lab.view;
  // The source current of 2 A read 1 percent low gives 1.98, and a branch current of 1 A read high
  // gives 1.01. The wattmeter takes 100 V times 2 A, which is 200 W, and shows 202.0.
  EXPECT_EQ(v.IzmerLab2.caption, "A  - 1.98" + A);
  EXPECT_EQ(v.IzmerLab3.caption, "A  - 1.01" + A);
  EXPECT_EQ(v.IzmerLab1.caption, "V - 30.3" + B);
  EXPECT_EQ(v.IzmerLab4.caption, "W  - 202.0" + BtPost);
  EXPECT_EQ(v.izmerLab21.caption, "1");
  EXPECT_EQ(v.IzmerLab31.caption, "2");
  EXPECT_TRUE(v.izmerLab21.visible);
  EXPECT_FALSE(v.IzmerLab11.visible);
  EXPECT_FALSE(v.IzmerLab41.visible);

  lab = Pusk(KodTemy::POST, 2, 1);
  // In the even variant the two ammeter labels swap roles, and their prefix has three spaces after
  // the letter instead of two. The comparison is exact, so spacing counts.
  EXPECT_EQ(lab.view.IzmerLab3.caption, "A   - 1.98" + A);
  EXPECT_EQ(lab.view.IzmerLab2.caption, "A   - 1.01" + A);
  EXPECT_EQ(lab.view.IzmerLab1.caption, "V - 30.3" + B);
  EXPECT_EQ(lab.view.IzmerLab4.caption, "W  - 202.0" + BtPost);
}

TEST(Pokazania, PostVoltmeterOfEveryCircuit) {
  // The resistor across which each circuit draws its voltmeter, and its deviation.
  const int rez[] = {0, 4, 1, 2, 3, 1, 4, 3, 4, 4, 1};
  for (int war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    Lab lab = NovayaLab(KodTemy::POST, war, 1);
    // At the starting values of variant 1, R3 and R4 both drop 30 V, and in variant 2 R1 and R2
    // do, so a reading taken from the wrong one would pass. Uneven arrow positions separate these
    // voltages.
    lab.view.UpD2.SetPosition(47);
    lab.view.UpD3.SetPosition(113);
    RaschPokaz(lab);
    // Entry 0 of rez is a filler, which lets the variant number index the table directly. Circuit
    // 3 is the one whose voltmeter reads low.
    const double U = lab.st.NaprR[rez[war]];
    EXPECT_EQ(lab.view.IzmerLab1.caption, "V - " + (war == 3 ? Minus(U) : Plus(U)) + B);
    const double P = 100 * lab.st.TokI[0];
    EXPECT_EQ(lab.view.IzmerLab4.caption, "W  - " + Plus(P) + BtPost);
  }
}

TEST(Pokazania, PoslWorkedExamplesAndResonance) {
  Lab lab = Pusk(KodTemy::POSL, 1, 1);
  const ViewState& v = lab.view;
  EXPECT_EQ(v.IzmerLab3.caption, " A  - 0.452" + A);
  // Here the two deviations cancel. R1 and R2 are both 100 ohms and take 20 W each, so 20.2 W plus
  // 19.8 W shows 40.0.
  EXPECT_EQ(v.IzmerLab4.caption, "W - 40.0" + Vt);
  EXPECT_EQ(v.IzmerLab1.caption, "V   - 45.17" + VKir);
  EXPECT_EQ(v.IzmerLab2.caption, "V   - 67.75" + VKir);
  EXPECT_EQ(v.IzmerLab11.caption, "1");
  EXPECT_EQ(v.izmerLab21.caption, "2");
  EXPECT_FALSE(v.IzmerLab31.visible);
  EXPECT_FALSE(v.IzmerLab41.visible);
  EXPECT_TRUE(v.IzmerLab4.visible);
  // With XC2 = 100 the reactances cancel, 150 + 150 against 200 + 100. Only 200 ohms of resistance
  // remain, the current is 0.5 A and the ammeter shows 0.505.
  lab.view.UpD3.SetPosition(100);
  RaschPokaz(lab);
  EXPECT_EQ(lab.view.IzmerLab3.caption, " A  - 0.505" + A);
}

TEST(Pokazania, PoslVoltmetersOfEveryCircuit) {
  // V1 and V2 by circuit; R1, L1, C1 read 1 % high, R2, L2, C2 1 % low.
  // Circuit 8 draws V1 across C1.
  const char* v1[] = {"", "R1", "R1", "C1", "C1", "R1", "C1", "L1", "C1", "C1", "L1"};
  const char* v2[] = {"", "L1", "L1", "R2", "L2", "C2", "R2", "C2", "L2", "L1", "C2"};
  for (int war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    // Task 2 makes R2 larger than R1, 110 against 100 ohms in variant 1, so the deviations in the
    // wattmeter reading no longer cancel as they do in task 1.
    Lab lab = Pusk(KodTemy::POSL, war, 2);
    const LabState& st = lab.st;
    // Turns an element name into its expected reading. The letter picks the voltage array and the
    // digit picks both the index and the sign of the deviation, so "C2" gives NaprC[2] less 1
    // percent. L1 and L2 have equal reactances, and only that sign tells them apart.
    auto chitat = [&](const std::string& e) {
      const double u = e[0] == 'R' ? st.NaprR[e[1] - '0'] : (e[0] == 'L' ? st.NaprL[e[1] - '0'] : st.NaprC[e[1] - '0']);
      return e[1] == '1' ? Plus(u) : Minus(u);
    };
    EXPECT_EQ(lab.view.IzmerLab1.caption, "V   - " + chitat(v1[war]) + VKir);
    EXPECT_EQ(lab.view.IzmerLab2.caption, "V   - " + chitat(v2[war]) + VKir);
    const double I = st.TokI[0];
    EXPECT_EQ(lab.view.IzmerLab4.caption,
              "W - " + FormChisla((st.NaprR[1] * 1.01 + st.NaprR[2] * 0.99) * I) + Vt);
  }
}

TEST(Pokazania, ParaWorkedExample) {
  Lab lab = Pusk(KodTemy::PARA, 1, 1);
  const ViewState& v = lab.view;
  // These are the currents 0.071429, 0.35013 and 0.68180 A, read 1 percent low. The wattmeter
  // reads 66.667 W high, as 67.33.
  EXPECT_EQ(v.IzmerLab3.caption, "A   - 0.071" + A);
  EXPECT_EQ(v.IzmerLab2.caption, "A   - 0.347" + A);
  EXPECT_EQ(v.IzmerLab1.caption, "A   - 0.675" + A);
  EXPECT_EQ(v.IzmerLab4.caption, "W - 67.33" + Vt);
  EXPECT_EQ(v.IzmerLab11.caption, "1");
  EXPECT_EQ(v.izmerLab21.caption, "2");
  EXPECT_EQ(v.IzmerLab31.caption, "3");
  EXPECT_FALSE(v.IzmerLab41.visible);
}

TEST(Pokazania, ReziReadsTheSameMetersWithItsVoltage) {
  Lab lab = Pusk(KodTemy::REZI, 5, 3);  // U = 65 on the picture of KodTemy::PARA variant 1
  // The captions were made by Pusk. This second calculation supplies the unrounded currents from
  // which the expected texts are built.
  const PokazPara r = RaschParaToki(lab);
  EXPECT_EQ(lab.view.IzmerLab1.caption, "A   - " + Minus(r.IA[1]) + A);
  EXPECT_EQ(lab.view.IzmerLab2.caption, "A   - " + Minus(r.IA[2]) + A);
  EXPECT_EQ(lab.view.IzmerLab3.caption, "A   - " + Minus(r.IA[3]) + A);
  EXPECT_EQ(lab.view.IzmerLab4.caption, "W - " + Plus(65 * lab.st.TokR[4]) + Vt);
  EXPECT_NEAR(r.P, 65 * (65.0 / 355 + 65.0 / 300), 1e-12);
}

TEST(Pokazania, ThreePhase) {
  Lab lab = Pusk(KodTemy::ZWEZNn, 1, 1);
  const ViewState& v = lab.view;
  // The phase voltage is 380 / sqrt(3) = 219.393 V, shown high as 221.6, and the current of
  // 1.99448 A is shown low as 1.975. The wattmeter shows the plain product, 437.6 W, without a
  // deviation.
  EXPECT_EQ(v.IzmerLab1.caption, "Va - 221.6" + B);
  EXPECT_EQ(v.IzmerLab2.caption, "An - 0.0" + A);
  EXPECT_EQ(v.IzmerLab3.caption, "Aa - 1.975" + A);
  EXPECT_EQ(v.IzmerLab4.caption, "W  - 437.6" + Vt);
  for (const Label* l : {&v.IzmerLab11, &v.izmerLab21, &v.IzmerLab31, &v.IzmerLab41}) EXPECT_FALSE(l->visible);

  // The neutral-wire ammeter shows the magnitude.
  lab.view.UpD2.SetPosition(55);
  RaschPokaz(lab);
  // With 55 ohms in phase 1 the calculation keeps the neutral current as -1.99448 A. The caption
  // drops the sign and adds 1 percent.
  EXPECT_EQ(lab.view.IzmerLab2.caption, "An - 2.014" + A);

  // Without neutral wire: the neutral-point voltmeter; the phase letter of FazaIzm.
  lab = Pusk(KodTemy::ZWEZNo, 5, 1);
  EXPECT_EQ(lab.view.IzmerLab1.caption, "Vb - 221.6" + B);
  EXPECT_EQ(lab.view.IzmerLab2.caption, "Vn - 0.0" + B);
  EXPECT_EQ(lab.view.IzmerLab3.caption, "Ab - 1.975" + A);
  lab = Pusk(KodTemy::ZWEZNo, 9, 4);
  EXPECT_EQ(lab.view.IzmerLab4.caption, "W  - 0.0" + Vt);
  EXPECT_EQ(lab.view.IzmerLab1.caption.substr(0, 5), "Vc - ");
  EXPECT_EQ(lab.view.IzmerLab2.caption, "Vn - " + Plus(lab.st.NaprR[4]) + B);
  // With one phase open, the line voltage lies across two loads of 110 ohms in series: 380 / 220 =
  // 1.72727 A.
  EXPECT_EQ(lab.view.IzmerLab3.caption, "Ac - " + Minus(1.72727272727272727) + A);
}

TEST(Pokazania, MeasuredPanelLooksTheSameWhateverThemeCameBefore) {
  const KodTemy temy[] = {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo};
  for (const KodTemy b : temy) {
    const Lab fresh = Pusk(b, 2, 1);
    for (const KodTemy a : temy) {
      SCOPED_TRACE(testing::Message() << a << " then " << b);
      Lab lab = Pusk(a, 2, 1);
      lab.st.Tema = b;
      // Keeps what follows the first four characters of the theme name, such as "Nn". For a name
      // of exactly four characters substr returns an empty string, and for a shorter one it would
      // throw.
      lab.st.NulProv = std::string(ImyaTemy(b)).substr(4);
      // The circuit has to change together with the theme. Otherwise the panel and the readings of
      // b would be worked out on the circuit left by a.
      lab.cx = fresh.cx;
      ZapolnPanel(lab);
      RaschPokaz(lab);
      for (const char* n : {"IzmerLab1", "IzmerLab2", "IzmerLab3", "IzmerLab4", "IzmerLab5", "IzmerLab11",
                            "izmerLab21", "IzmerLab31", "IzmerLab41"}) {
        Lab f = fresh;
        EXPECT_EQ(FindLabel(lab.view, n)->visible, FindLabel(f.view, n)->visible) << n;
        // A hidden label may keep the text of an earlier theme, so captions are compared only
        // where the user can see them.
        if (FindLabel(f.view, n)->visible) {
          EXPECT_EQ(FindLabel(lab.view, n)->caption, FindLabel(f.view, n)->caption) << n;
        }
      }
    }
  }
}
