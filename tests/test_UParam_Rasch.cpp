// The calculations: worked examples, and checks of every theme against circuit laws.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "circuit/Opisanie.h"
#include "test_UParam_lab.h"

using namespace elektr;

namespace {
using cd = std::complex<double>;
constexpr double kSqrt3 = 1.7320508075688772;

// Moves the three arrows together and has to run before the calculation that reads them. The
// meaning of the arguments depends on the theme. The first is the supply voltage in the tests
// below, and the others are two resistors in POST, R2 and XC2 in POSL, R2 and XL2 in PARA. In the
// three-phase tests the second is the load of phase 1.
void Pozicii(Lab& lab, int32_t p1, int32_t p2, int32_t p3) {
  lab.view.UpD1.SetPosition(p1);
  lab.view.UpD2.SetPosition(p2);
  lab.view.UpD3.SetPosition(p3);
}
}  // namespace

// ---- KodTemy::POST ----

TEST(RaschPost, WorkedExamples) {
  Lab lab = NovayaLab(KodTemy::POST, 1, 1);
  RaschPokaz(lab);
  const LabState& st = lab.st;
  // R1 = 20 is in series with R2 = 60, which lies parallel to R3 + R4 = 60. That makes 20 + 30 =
  // 50 ohms and 2 A from 100 V. R1 drops 40 V, and the remaining 60 V drive 1 A through both
  // branches.
  EXPECT_DOUBLE_EQ(st.TokI[0], 2);
  EXPECT_DOUBLE_EQ(st.NaprR[1], 40);
  EXPECT_DOUBLE_EQ(st.NaprR[2], 60);
  EXPECT_DOUBLE_EQ(st.TokI[1], 2);
  EXPECT_DOUBLE_EQ(st.TokI[2], 1);
  EXPECT_DOUBLE_EQ(st.TokI[3], 1);
  EXPECT_DOUBLE_EQ(st.NaprR[3], 30);
  EXPECT_DOUBLE_EQ(st.NaprR[4], 30);

  lab = NovayaLab(KodTemy::POST, 2, 1);
  RaschPokaz(lab);
  // Even circuits are the mirror image: R4 = 20 carries the source current, and R3 = 60 is
  // parallel to R1 + R2 = 60. The same numbers therefore appear under swapped indices.
  EXPECT_DOUBLE_EQ(lab.st.TokI[0], 2);
  EXPECT_DOUBLE_EQ(lab.st.NaprR[4], 40);
  EXPECT_DOUBLE_EQ(lab.st.NaprR[3], 60);
  EXPECT_DOUBLE_EQ(lab.st.TokI[2], 1);
  EXPECT_DOUBLE_EQ(lab.st.TokI[1], 1);
  EXPECT_DOUBLE_EQ(lab.st.NaprR[1], 30);
  EXPECT_DOUBLE_EQ(lab.st.NaprR[2], 30);

  // Even variant 6, task 2: R2 = 60 from the constant panel.
  lab = NovayaLab(KodTemy::POST, 6, 2);
  RaschPokaz(lab);
  // R1 + R2 is 30 + 60 = 90, which in parallel with R3 = 60 gives 36 ohms. With R4 = 20 in series
  // the total is 56 ohms, and 100 / 56 = 1.7857 A.
  EXPECT_NEAR(lab.st.TokI[0], 100.0 / (20 + 60.0 * 90 / 150), 1e-12);
  EXPECT_NEAR(lab.st.TokI[0], 1.7857, 5e-5);

  // Odd variant 7, task 2: R1 = 70 and R3 = 20, as the panel shows.
  lab = NovayaLab(KodTemy::POST, 7, 2);
  RaschPokaz(lab);
  // R3 + R4 is 20 + 30 = 50, parallel to R2 = 60. If the task 1 constants of 20 and 30 ohms were
  // used here, both checks would fail.
  EXPECT_NEAR(lab.st.TokI[0], 100.0 / (70 + 60.0 * 50 / 110), 1e-12);
  EXPECT_NEAR(lab.st.NaprR[3], 20 * lab.st.TokI[3], 1e-12);
}

TEST(RaschPost, CircuitLawsOverTheRanges) {
  // Covers both circuit shapes, odd and even. Variants 7 and 10 add constants that depend on the
  // variant in task 2, R1 = 70 and R2 = 100. The supply and arrow lists include the ends of their
  // ranges.
  for (int war : {1, 2, 7, 10})
    for (int zad : {1, 2})
      for (int E : {10, 100, 555, 1000})
        for (int a : {10, 333, 700})
          for (int b : {10, 400, 800}) {
            SCOPED_TRACE(testing::Message() << "variant " << war << " task " << zad << " E " << E << " a " << a
                                            << " b " << b);
            Lab lab = NovayaLab(KodTemy::POST, war, zad);
            Pozicii(lab, E, a, b);
            RaschPokaz(lab);
            const LabState& st = lab.st;
            const auto& U = st.NaprR;
            const auto& I = st.TokI;
            // The tolerance grows with the supply voltage, since rounding errors grow with the
            // size of the numbers compared.
            const double tol = 1e-9 * E;
            double R1, R2, R3, R4, I1, I2, I3, I4;  // the current of each resistor
            // The parity decides which resistors the arrows set, and what the entries of TokI
            // mean. In odd circuits I[3] is the common current of R3 and R4. In even ones I[1] is
            // the common current of R1 and R2, and I[3] is the current of R4, which equals the
            // source current.
            if (war % 2) {
              R1 = st.SoprR[1], R2 = a, R3 = st.SoprR[3], R4 = b;
              I1 = I[1], I2 = I[2], I3 = I4 = I[3];
              EXPECT_NEAR(I[0], I[1], tol);
              EXPECT_NEAR(I[1], I[2] + I[3], tol);    // node after R1
              EXPECT_NEAR(U[1] + U[2], E, tol);       // source, R1, R2
              EXPECT_NEAR(U[3] + U[4], U[2], tol);    // R2 against R3, R4
            } else {
              R1 = a, R2 = st.SoprR[2], R3 = b, R4 = st.SoprR[4];
              I4 = I[3], I3 = I[2], I1 = I2 = I[1];
              EXPECT_NEAR(I[0], I[3], tol);
              EXPECT_NEAR(I[3], I[2] + I[1], tol);
              EXPECT_NEAR(U[4] + U[3], E, tol);
              EXPECT_NEAR(U[1] + U[2], U[3], tol);
            }
            // Ohm's law is checked with the resistances this test set or read itself. The node and
            // loop equations alone would also hold for a consistent solution of a different
            // circuit.
            EXPECT_NEAR(U[1], R1 * I1, tol);
            EXPECT_NEAR(U[2], R2 * I2, tol);
            EXPECT_NEAR(U[3], R3 * I3, tol);
            EXPECT_NEAR(U[4], R4 * I4, tol);
            // Power balance: the source gives what the resistors take.
            const double P = E * I[0];
            EXPECT_NEAR(P, U[1] * I1 + U[2] * I2 + U[3] * I3 + U[4] * I4, 1e-9 * P);
            // And the source current from the equivalent resistance.
            const double Rekv = war % 2 ? R1 + 1 / (1 / R2 + 1 / (R3 + R4)) : R4 + 1 / (1 / R3 + 1 / (R1 + R2));
            // A second route to the source current that uses no calculated voltage or branch
            // current. For 20, 60, 30 and 30 ohms in an odd circuit it gives 50 ohms.
            EXPECT_NEAR(I[0], E / Rekv, 1e-12 * E);
          }
}

// ---- KodTemy::POSL ----

TEST(RaschPosl, WorkedExamplesAndResonance) {
  Lab lab = NovayaLab(KodTemy::POSL, 1, 1);
  RaschPokaz(lab);
  // The net reactance is 150 + 150 - 200 - 200 = -100 and the resistance 200, so the impedance is
  // sqrt(200² + 100²) = 223.607 ohms. UReak is 100 times 0.44721 A, given as a positive magnitude
  // although the circuit is capacitive.
  EXPECT_NEAR(lab.st.PolnZ, 223.607, 5e-4);
  EXPECT_NEAR(lab.st.TokI[0], 0.44721, 5e-6);
  EXPECT_NEAR(lab.st.UReak, 44.721, 5e-4);
  lab.view.UpD3.SetPosition(100);
  RaschPokaz(lab);
  // The reactances are whole numbers and cancel exactly, so the impedance is the plain resistance
  // and UReak can be compared with zero without a tolerance.
  EXPECT_DOUBLE_EQ(lab.st.PolnZ, 200);
  EXPECT_DOUBLE_EQ(lab.st.TokI[0], 0.5);
  EXPECT_DOUBLE_EQ(lab.st.UReak, 0);
}

TEST(RaschPosl, PhasorSumsOverTheRanges) {
  for (int U : {10, 100, 730, 1000})
    for (int R2 : {10, 250, 700})
      for (int XC2 : {10, 100, 300, 800}) {
        SCOPED_TRACE(testing::Message() << "U " << U << " R2 " << R2 << " XC2 " << XC2);
        Lab lab = NovayaLab(KodTemy::POSL, 3, 2);
        Pozicii(lab, U, R2, XC2);
        RaschPokaz(lab);
        const LabState& st = lab.st;
        // R1, both inductances and C1 are fixed by the theme, so only R2 and XC2 come from the
        // loops. XC2 = 10 leaves the circuit inductive, 100 brings resonance, and 300 and 800 make
        // it capacitive.
        const cd Z = cd(100 + R2, 150 + 150 - 200 - XC2);
        const cd I = double(U) / Z;  // the source voltage as reference
        const double tol = 1e-9 * U;
        EXPECT_NEAR(st.PolnZ, std::abs(Z), 1e-9 * std::abs(Z));
        EXPECT_NEAR(st.TokI[0], std::abs(I), 1e-12 * U);
        // Element voltages are the element impedances times the current...
        EXPECT_NEAR(st.NaprR[1], std::abs(100.0 * I), tol);
        EXPECT_NEAR(st.NaprR[2], std::abs(double(R2) * I), tol);
        EXPECT_NEAR(st.NaprL[1], std::abs(cd(0, 150) * I), tol);
        EXPECT_NEAR(st.NaprL[2], std::abs(cd(0, 150) * I), tol);
        EXPECT_NEAR(st.NaprC[1], std::abs(cd(0, -200) * I), tol);
        EXPECT_NEAR(st.NaprC[2], std::abs(cd(0, -double(XC2)) * I), tol);
        // ...and their phasors add up to the source voltage (Kirchhoff's voltage law).
        const double Ia = st.TokI[0];
        // Measured against the current, resistor voltages are real and the reactive ones
        // imaginary, with inductors positive and capacitors negative. Multiplying by I / Ia, a
        // phasor of length 1, turns the sum to the source reference, where it must equal U with no
        // imaginary part. Ia cannot be zero here, as U is at least 10 V.
        const cd sum = cd(st.NaprR[1] + st.NaprR[2], st.NaprL[1] + st.NaprL[2] - st.NaprC[1] - st.NaprC[2]) *
                       (I / Ia);
        EXPECT_NEAR(std::abs(sum - cd(U, 0)), 0, tol);
        EXPECT_NEAR(st.UReak, std::abs(std::imag(cd(0, 150 + 150 - 200 - XC2) * Ia)), tol);
        // Active power of the source equals the power in the resistors.
        EXPECT_NEAR(std::real(double(U) * std::conj(I)), (st.NaprR[1] + st.NaprR[2]) * Ia, tol * Ia);
      }
}

// ---- KodTemy::PARA and KodTemy::REZI ----

namespace {

// One branch element: its kind as the letter R, L or C, and its number, which indexes the matching
// Sopr and Tok arrays.
struct Element {
  char bukva;
  int indeks;
};

// The branch order of the six elements of a description, as the catalogue names it.
std::vector<Element> Poryadok(std::string_view opis) {
  std::vector<Element> r;
  // A description is a row of four-character groups with one separator between them, hence the
  // step of 5. The walk ends at the N group, and the length test keeps the reads at p + 1 and p +
  // 2 inside the text.
  for (size_t p = 0; p + 4 <= opis.size() && opis[p] != 'N'; p += 5) {
    const char c2 = opis[p + 1], c3 = opis[p + 2];
    // The letter may stand second or third in a group, with the digit in the other place. "QL12"
    // yields L and 1, while "T2AQ" yields A and 2.
    const char b = (c2 >= '0' && c2 <= '9') ? c3 : c2;
    const char i = (c2 >= '0' && c2 <= '9') ? c2 : c3;
    // Groups that start with W are skipped, and ammeter groups drop out because their letter is A.
    // What remains are the elements in the order of the text.
    if (opis[p] != 'W' && (b == 'R' || b == 'L' || b == 'C')) r.push_back({b, i - '0'});
  }
  return r;
}

// Admittance of one element: real for a resistor, negative imaginary for an inductor, positive
// imaginary for a capacitor. XL = 400 gives -0.0025j. A stored value of 0 counts as no branch and
// gives 0, so nothing is divided by zero.
cd Provodimost(const LabState& st, Element e) {
  if (e.bukva == 'R') return st.SoprR[e.indeks] ? 1.0 / st.SoprR[e.indeks] : 0.0;
  if (e.bukva == 'L') return st.SoprXL[e.indeks] ? cd(0, -1.0 / st.SoprXL[e.indeks]) : 0.0;
  return st.SoprXC[e.indeks] ? cd(0, 1.0 / st.SoprXC[e.indeks]) : 0.0;
}

// Ammeter 1 carries all six branches, ammeter 2 the last four, ammeter 3 the last two.
void ProveritPara(const Lab& lab, const PokazPara& r, double U) {
  const LabState& st = lab.st;
  const std::vector<Element> el = Poryadok(lab.cx.StrCxem);
  // A failed ASSERT leaves only this helper, and the calling test goes on. The count must be right
  // first, because the offsets in from assume six elements.
  ASSERT_EQ(el.size(), 6u);
  const size_t from[4] = {0, 0, 2, 4};
  for (int n = 1; n <= 3; ++n) {
    cd Y = 0;
    // The admittances are added as complex numbers before the magnitude is taken, since inductive
    // and capacitive currents partly cancel. In variant 1 the last two branches, 400 and 560 ohms,
    // give 0.25 - 0.17857 = 0.0714 A, not the sum of the two.
    for (size_t k = from[n]; k < el.size(); ++k) Y += Provodimost(st, el[k]);
    EXPECT_TRUE(r.est[n]) << n;
    EXPECT_NEAR(r.IA[n], std::abs(U * Y), 1e-12 * U) << "ammeter " << n;
  }
  // Each branch takes U over its value; the wattmeter sees the active part.
  double G = 0;
  for (const Element& e : el) {
    const cd y = Provodimost(st, e);
    const double I = e.bukva == 'R' ? st.TokR[e.indeks] : (e.bukva == 'L' ? st.TokL[e.indeks] : st.TokC[e.indeks]);
    EXPECT_NEAR(I, std::abs(U * y), 1e-12 * U) << e.bukva << e.indeks;
    // Only resistors have a real part, so G ends up as the total conductance. In variant 1 it is 2
    // / 300, and 100² times that is 66.667 W.
    G += std::real(y);
  }
  EXPECT_NEAR(r.P, U * U * G, 1e-9 * U * U * G);
}

}  // namespace

TEST(RaschPara, WorkedExampleVariant1) {
  Lab lab = NovayaLab(KodTemy::PARA, 1, 1);
  const PokazPara r = RaschParaToki(lab);
  EXPECT_NEAR(r.IA[3], 0.071429, 5e-7);
  EXPECT_NEAR(r.IA[2], 0.35013, 5e-6);
  EXPECT_NEAR(r.IA[1], 0.68180, 5e-6);
  EXPECT_NEAR(r.P, 66.667, 5e-4);
  EXPECT_FALSE(r.est[0]);
  // TokR[4] holds the sum of the resistor currents, here 100 / 300 twice. Multiplied by the supply
  // voltage it gives the power.
  EXPECT_NEAR(lab.st.TokR[4], 2.0 / 3, 1e-12);
  EXPECT_EQ(lab.st.UIst, 100);
  EXPECT_EQ(lab.st.SoprR[2], 300);
  EXPECT_EQ(lab.st.SoprXL[2], 400);
}

TEST(RaschPara, SteppingR2ChangesOnlyItsCurrentAndTheAmmetersBeforeIt) {
  Lab lab = NovayaLab(KodTemy::PARA, 1, 1);
  const PokazPara r0 = RaschParaToki(lab);
  // Taken by value, because the second run overwrites the currents in lab.st.
  const LabState before = lab.st;
  lab.view.UpD2.SetPosition(150);
  const PokazPara r1 = RaschParaToki(lab);
  EXPECT_NEAR(lab.st.TokR[2], 100.0 / 150, 1e-12);
  // Exact comparison is right here: for untouched branches the same inputs go through the same
  // arithmetic. Ammeter 3 also stays equal, as R2 is not among the last two branches of variant 1.
  EXPECT_EQ(lab.st.TokR[1], before.TokR[1]);
  EXPECT_EQ(lab.st.TokL, before.TokL);
  EXPECT_EQ(lab.st.TokC, before.TokC);
  EXPECT_NE(r1.IA[1], r0.IA[1]);
  EXPECT_NE(r1.IA[2], r0.IA[2]);
  EXPECT_EQ(r1.IA[3], r0.IA[3]);
}

TEST(RaschPara, AbsentElementsAreNeverDividedBy) {
  Lab lab = NovayaLab(KodTemy::PARA, 2, 1);
  // The zeros are written after NovayaLab has filled the panel, which would otherwise replace
  // them.
  lab.st.SoprR[1] = 0;
  lab.st.SoprXC[1] = 0;
  lab.st.TokR[1] = 5;  // cleared before the walk
  const PokazPara r = RaschParaToki(lab);
  EXPECT_EQ(lab.st.TokR[1], 0);
  EXPECT_EQ(lab.st.TokC[1], 0);
  EXPECT_TRUE(std::isfinite(r.IA[1]));
  // Provodimost also treats zero as an absent branch, so the full check still applies. The
  // description keeps its six elements, which the count in ProveritPara requires.
  ProveritPara(lab, r, 100);
}

TEST(RaschPara, AFourthAmmeterGetsNoReading) {
  Lab lab = NovayaLab(KodTemy::PARA, 1, 1);
  // This circuit has four ammeter groups, one more than there are ammeter readings to show. Both
  // the circuit and the old caption are set before RaschPara runs, so a label left alone would
  // show up.
  UstanovitOpisanie(lab.cx, "WU00.TA1Q.QR11.TA2Q.QL12.T2AQ.QC13.TA3Q.KC26.N");
  lab.view.IzmerLab1.caption = "old";
  RaschPara(lab);
  // Met in the order C2, A3, C1, A2, L1, A1 ("T2AQ"), R1, A0: ammeter 1 is the third met.
  EXPECT_EQ(lab.view.IzmerLab1.caption, "A   - " + FormChisla(0.99 * std::abs(cd(0, 100.0 / 560 + 100.0 / 560) +
                                                                               cd(0, -100.0 / 400))) + " A");
  // R1 = 300 is the only resistor in this circuit, so the power is 100 times 0.3333 A, or 33.33 W,
  // before the 1 percent is added.
  EXPECT_EQ(lab.view.IzmerLab4.caption, "W - " + FormChisla(1.01 * 100 * (100.0 / 300)) + " \u0412\u0442");
}

TEST(RaschPara, CircuitLawsOverTheRangesEveryVariant) {
  for (int war = 1; war <= 10; ++war)
    for (int U : {10, 100, 1000})
      for (int R2 : {10, 300, 700})
        for (int XL2 : {10, 400, 800}) {
          SCOPED_TRACE(testing::Message() << "variant " << war << " U " << U << " R2 " << R2 << " XL2 " << XL2);
          Lab lab = NovayaLab(KodTemy::PARA, war, 1);
          Pozicii(lab, U, R2, XL2);
          const PokazPara r = RaschParaToki(lab);
          // Shows that the calculation takes over the arrow positions itself. Without these checks
          // ProveritPara could agree on outdated values, since it reads the element values from
          // the same state.
          EXPECT_EQ(lab.st.SoprR[2], R2);
          EXPECT_EQ(lab.st.SoprXL[2], XL2);
          ProveritPara(lab, r, U);
        }
}

TEST(RaschPara, ReziAt50HzEqualsParaWithItsVoltage) {
  for (int war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    Lab rezi = NovayaLab(KodTemy::REZI, war, 1);
    const PokazPara r = RaschParaToki(rezi);
    Lab para = NovayaLab(KodTemy::PARA, 1, 1);
    // Gives the PARA lab the circuit of the REZI variant. Both themes start from 100 V and the
    // same element values in task 1, so once the circuits match the results must match too.
    UstanovitOpisanie(para.cx, rezi.cx.StrCxem);
    const PokazPara p = RaschParaToki(para);
    for (int n = 1; n <= 3; ++n) EXPECT_DOUBLE_EQ(r.IA[n], p.IA[n]);
    EXPECT_DOUBLE_EQ(r.P, p.P);
    EXPECT_EQ(rezi.st.TokR, para.st.TokR);
    EXPECT_EQ(rezi.st.TokL, para.st.TokL);
    EXPECT_EQ(rezi.st.TokC, para.st.TokC);
  }
}

TEST(RaschPara, ReziCircuitLawsOverFrequenciesAndTasks) {
  for (int war = 1; war <= 10; ++war)
    for (int zad = 1; zad <= 4; ++zad)
      for (int f : {10, 250, 500, 640, 800}) {
        SCOPED_TRACE(testing::Message() << "variant " << war << " task " << zad << " f " << f);
        Lab lab = NovayaLab(KodTemy::REZI, war, zad);
        lab.view.UpD3.SetPosition(f);
        // PeresXF has to run between moving the frequency arrow and calculating the currents,
        // because it is what carries the new frequency into the reactances. The arrow counts
        // tenths of a hertz, so 500 is 50 Hz.
        PeresXF(lab);
        const PokazPara r = RaschParaToki(lab);
        ProveritPara(lab, r, lab.st.PostZn[1]);
        // At the rescaled values the reactances follow the frequency.
        EXPECT_NEAR(lab.st.SoprXL[1], 400.0 * f / 500, 0.5);
        // Reactances are kept as whole ohms, so they may be off by up to half an ohm. At 640 the
        // ideal 437.5 is stored as 438, exactly at the limit.
        EXPECT_NEAR(lab.st.SoprXC[1], 560.0 * 500 / f, 0.5);
      }
}

// ---- three-phase ----

namespace {

// Result of the reference solution, all as magnitudes: the voltages across the three loads, the
// voltage between the load and source neutrals, the load currents and their sum, which is the
// neutral current.
struct Zwez {
  double U1, U2, U3, UNn, I1, I2, I3, IN;
};

// Nodal solution with phasors: source star E1, E2, E3 (phase order of FazaIzm), loads
// Z1, Rf, Rf of one kind; the open load has no admittance; the short-circuited load
// ties the load neutral to its line.
Zwez Millman(bool nul, const std::string& regim, double Ul, double Z1, double Rf, cd kind) {
  const double Uf = Ul / kSqrt3;
  // A turn by -120 degrees, which places the three source phases in sequence. Entry 0 of the
  // arrays below is a filler so that indices match the phase numbers.
  const cd a = std::polar(1.0, -2 * M_PI / 3);
  const cd E[4] = {0, Uf, Uf * a, Uf * a * a};
  // The mode is told by its first letter, O for open and K for short-circuited. "OR" also starts
  // with O but leaves all three loads connected, so it has to be excluded by name.
  const bool open = regim[0] == 'O' && regim != "OR", shorted = regim[0] == 'K';
  const cd Z[4] = {0, Z1 * kind, Rf * kind, Rf * kind};
  cd Y[4] = {0, 1.0 / Z[1], 1.0 / Z[2], 1.0 / Z[3]};
  if (open) Y[2] = 0;
  cd Vn;
  if (shorted && !nul) Vn = E[3];
  else if (nul) Vn = 0;
  else Vn = (E[1] * Y[1] + E[2] * Y[2] + E[3] * Y[3]) / (Y[1] + Y[2] + Y[3]);
  cd I[4];
  for (int k = 1; k <= 3; ++k) I[k] = (E[k] - Vn) * Y[k];
  // The loop gives zero for the shorted phase, since no voltage is left across it. Its true
  // current follows from the other two: at 110 ohms, two currents of 3.45455 A set 60 degrees
  // apart add up to 5.98345 A.
  if (shorted && !nul) I[3] = -(I[1] + I[2]);
  return {std::abs(E[1] - Vn), std::abs(E[2] - Vn), std::abs(E[3] - Vn), std::abs(Vn),
          std::abs(I[1]),      std::abs(I[2]),      std::abs(I[3]),      std::abs(I[1] + I[2] + I[3])};
}

}  // namespace

TEST(RaschZwez, WorkedExamples) {
  struct Case {
    KodTemy tema;
    int zad, Z1;
    double U1, U2, U3, UNn, I1, I2, I3, IN;
  } cases[] = {
      {KodTemy::ZWEZNo, 1, 55, 164.545, 251.346, 251.346, 54.848, 2.99172, 2.28497, 2.28497, 0},
      {KodTemy::ZWEZNo, 3, 110, 190, 329.090, 190, 109.697, 1.72727, 0, 1.72727, 0},
      {KodTemy::ZWEZNo, 5, 110, 380, 380, 0, 219.393, 3.45455, 3.45455, 5.98345, 0},
      {KodTemy::ZWEZNn, 1, 55, 219.393, 219.393, 219.393, 0, 3.98897, 1.99448, 1.99448, -1.99448},
      {KodTemy::ZWEZNn, 3, 55, 219.393, 219.393, 219.393, 0, 3.98897, 0, 1.99448, 3.45455},
      {KodTemy::ZWEZNo, 1, 110, 219.393, 219.393, 219.393, 0, 1.99448, 1.99448, 1.99448, 0},
      {KodTemy::ZWEZNo, 4, 110, 190, 329.090, 190, 109.697, 1.72727, 0, 1.72727, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tema << " task " << c.zad << " Z1 " << c.Z1);
    Lab lab = NovayaLab(c.tema, 1, c.zad);
    lab.view.UpD2.SetPosition(c.Z1);
    RaschPokaz(lab);
    const LabState& st = lab.st;
    EXPECT_NEAR(st.NaprR[0], 219.393, 5e-4);
    // NaprR[5] is three times the phase voltage, 658.18 V at a 380 V supply. Half of it equals the
    // voltage across an open phase with equal loads, 329.09 V.
    EXPECT_NEAR(st.NaprR[5] / 2, 329.090, 5e-4);
    EXPECT_NEAR(st.NaprR[1], c.U1, 5e-4);
    EXPECT_NEAR(st.NaprR[2], c.U2, 5e-4);
    EXPECT_NEAR(st.NaprR[3], c.U3, 5e-4);
    EXPECT_NEAR(st.NaprR[4], c.UNn, 5e-4);
    EXPECT_NEAR(st.TokR[1], c.I1, 5e-6);
    EXPECT_NEAR(st.TokR[2], c.I2, 5e-6);
    EXPECT_NEAR(st.TokR[3], c.I3, 5e-6);
    // The neutral current may carry a sign here. With 55 ohms in phase 1 it is 1.99448 - 3.98897 =
    // -1.99448 A, while the open mode gives 3.45455 A as a positive magnitude.
    EXPECT_NEAR(st.TokR[4], c.IN, 5e-6);
  }
  // Capacitive loads take no active power.
  Lab lab = NovayaLab(KodTemy::ZWEZNo, 1, 4);
  RaschPokaz(lab);
  EXPECT_EQ(lab.st.MoschP, 0);
  EXPECT_EQ(lab.st.TokR[2], 0);
}

TEST(RaschZwez, NeutralWireHoldsTheLoadVoltages) {
  for (int zad = 1; zad <= 2; ++zad)
    for (int Z1 : {10, 55, 110, 700}) {
      Lab lab = NovayaLab(KodTemy::ZWEZNn, 4, zad);
      lab.view.UpD2.SetPosition(Z1);
      RaschPokaz(lab);
      // The wire ties the load neutral to the source neutral, so a change of Z1 cannot shift the
      // voltages of the other phases.
      for (int k = 1; k <= 3; ++k) EXPECT_NEAR(lab.st.NaprR[k], lab.st.NaprR[0], 1e-9);
      EXPECT_NEAR(lab.st.TokR[1], lab.st.NaprR[0] / Z1, 1e-12);
      // Three equal loads of 110 ohms have currents that cancel, so the wire carries none. The
      // other values of Z1 leave a remainder.
      if (Z1 == 110) {
        EXPECT_NEAR(lab.st.TokR[4], 0, 1e-12);
      }
    }
}

TEST(RaschZwez, PhasorSolutionOverTheRangesEveryMode) {
  struct Mode {
    KodTemy tema;
    int war, zad;
  } modes[] = {{KodTemy::ZWEZNn, 1, 1}, {KodTemy::ZWEZNn, 5, 2}, {KodTemy::ZWEZNn, 3, 3}, {KodTemy::ZWEZNn, 7, 4}, {KodTemy::ZWEZNo, 2, 1},
               {KodTemy::ZWEZNo, 6, 2}, {KodTemy::ZWEZNo, 4, 3}, {KodTemy::ZWEZNo, 8, 4}, {KodTemy::ZWEZNo, 9, 5}, {KodTemy::ZWEZNo, 10, 6}};
  // The table pairs tasks 1 to 4 with the neutral wire and 1 to 6 without it, with differing
  // variants so that the measured phase and load are not tied to one variant.
  for (const Mode& m : modes)
    for (int Ul : {10, 380, 1000})
      for (int Z1 : {10, 55, 110, 333, 700}) {
        SCOPED_TRACE(testing::Message() << m.tema << " variant " << m.war << " task " << m.zad << " Ul " << Ul
                                        << " Z1 " << Z1);
        Lab lab = NovayaLab(m.tema, m.war, m.zad);
        Pozicii(lab, Ul, Z1, 10);
        RaschPokaz(lab);
        const LabState& st = lab.st;
        // Loads of type 1 are resistors, others are inductors or capacitors by TipReak. The factor
        // turns the ohm value into an impedance, and the three loads share it.
        const cd kind = st.TipNagr == '1' ? cd(1, 0) : (st.TipReak == 'L' ? cd(0, 1) : cd(0, -1));
        const Zwez z = Millman(st.NulProv == "Nn", st.Regim, Ul, Z1, 110, kind);
        // The current tolerance is the voltage tolerance divided by 10 ohms, the smallest load in
        // the loops.
        const double tu = 1e-9 * Ul, ti = 1e-9 * Ul / 10;
        EXPECT_NEAR(st.NaprR[0], Ul / kSqrt3, tu);
        EXPECT_NEAR(st.NaprR[1], z.U1, tu);
        EXPECT_NEAR(st.NaprR[2], z.U2, tu);
        EXPECT_NEAR(st.NaprR[3], z.U3, tu);
        EXPECT_NEAR(st.NaprR[4], z.UNn, tu);
        EXPECT_NEAR(st.TokR[1], z.I1, ti);
        // The open phase carries no current.
        EXPECT_NEAR(st.TokR[2], st.Regim[0] == 'O' && st.Regim != "OR" ? 0 : z.I2, ti);
        EXPECT_NEAR(st.TokR[3], z.I3, ti);
        // Only the magnitude is compared, because Millman returns no sign while TokR[4] can be
        // negative.
        EXPECT_NEAR(std::abs(st.TokR[4]), st.NulProv == "Nn" ? z.IN : 0, ti);
        // Without neutral wire the currents close among themselves (I1 + I2 + I3 = 0).
        if (st.NulProv == "No") {
          // This tests the reference solution itself: without a return wire its three currents
          // must add up to zero, or it would be no valid yardstick.
          EXPECT_NEAR(z.IN, 0, ti);
        }
        // Active power of phase 1: U1 I1 for resistors, nothing for reactances.
        const double P = st.TipNagr == '1' ? z.U1 * z.I1 : 0;
        // The added 1 keeps the tolerance above zero when reactive loads make the expected power
        // 0.
        EXPECT_NEAR(st.MoschP, P, 1e-9 * (P + 1));
      }
}
