// The claims of the task texts, checked against the lab: given values reachable, formulas, resonances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "Chislo.h"
#include "canvas/RecordingCanvas.h"
#include "state/Lab.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"

using namespace elektr;

namespace {

// The number of a reading "X - 1.23 unit".
double Chislo(const Label& l) {
  const size_t p = l.caption.find("- ");
  EXPECT_NE(p, std::string::npos) << l.caption;
  return ::Chislo(std::string_view(l.caption).substr(p + 2));
}

struct Laba {
  Lab lab;
  RecordingCanvas c;
  Laba(KodTemy tema, int32_t war, int32_t zad) {
    VyborTemy(lab, tema);
    lab.st.NomWar = war;
    PuskLab(lab, c);
    ZadMMPosleDialoga(lab, c, true, zad);
  }
  void Stroka(int row, int32_t pos) {
    c.Clear();  // only the readings matter here
    UstanovitStroku(lab, c, row, pos);
  }
  const ViewState& v() const { return lab.view; }
};

const double kKoren3 = std::sqrt(3.0);

// A task with a given value: the text's formula for row 1 lands the meter on the value.
TEST(ZadaniaFizika, GivenValuesAreReachedByTheTextsFormula) {
  struct Case {
    KodTemy tema;
    int32_t zad;
    bool moschnost;  // power line, else current line
    const Label ViewState::*pribor;
    std::function<double(const Lab&, double)> formula;  // row 1 position for the given value
  } cases[] = {
      {KodTemy::POST, 2, true, &ViewState::IzmerLab4,
       [](const Lab& l, double P) {
         // One resistor in series with E, a resistor parallel to the series pair of the other two.
         const auto& s = l.st;
         const auto& v = l.view;
         double RO;
         if (s.NomWar % 2) {
           const double r1 = s.PostZn[1], r3 = s.PostZn[2], a = v.UpD2.position, b = v.UpD3.position;
           RO = r1 + a * (b + r3) / (a + b + r3);
         } else {
           const double r2 = s.PostZn[1], r4 = s.PostZn[2], a = v.UpD2.position, b = v.UpD3.position;
           RO = r4 + b * (a + r2) / (b + a + r2);
         }
         return std::sqrt(P * RO);
       }},
      {KodTemy::POSL, 2, true, &ViewState::IzmerLab4,
       [](const Lab& l, double P) {
         const double R = l.st.PostZn[1] + l.view.UpD2.position;
         const double X = l.st.PostZn[2] + l.st.PostZn[3] - l.st.PostZn[4] - l.view.UpD3.position;
         return std::hypot(R, X) * std::sqrt(P / R);
       }},
      {KodTemy::PARA, 2, true, &ViewState::IzmerLab4,
       [](const Lab& l, double P) { return std::sqrt(P / (1.0 / l.st.PostZn[1] + 1.0 / l.view.UpD2.position)); }},
      {KodTemy::ZWEZNn, 1, true, &ViewState::IzmerLab4, [](const Lab&, double P) { return std::sqrt(3 * P * 110); }},
      {KodTemy::ZWEZNn, 2, false, &ViewState::IzmerLab3, [](const Lab&, double I) { return kKoren3 * I * 110; }},
      {KodTemy::ZWEZNn, 3, true, &ViewState::IzmerLab4, [](const Lab&, double P) { return std::sqrt(3 * P * 110); }},
      {KodTemy::ZWEZNn, 4, false, &ViewState::IzmerLab3, [](const Lab&, double I) { return kKoren3 * I * 110; }},
      {KodTemy::ZWEZNo, 1, true, &ViewState::IzmerLab4, [](const Lab&, double P) { return std::sqrt(3 * P * 110); }},
      {KodTemy::ZWEZNo, 2, false, &ViewState::IzmerLab3, [](const Lab&, double I) { return kKoren3 * I * 110; }},
      {KodTemy::ZWEZNo, 3, true, &ViewState::IzmerLab4, [](const Lab&, double P) { return 2 * std::sqrt(110 * P); }},
      {KodTemy::ZWEZNo, 4, false, &ViewState::IzmerLab3, [](const Lab&, double I) { return 220 * I; }},
      {KodTemy::ZWEZNo, 5, true, &ViewState::IzmerLab4, [](const Lab&, double P) { return std::sqrt(P * 110); }},
      {KodTemy::ZWEZNo, 6, false, &ViewState::IzmerLab3, [](const Lab&, double I) { return I * 110; }},
  };
  for (const Case& k : cases) {
    for (int32_t war = 1; war <= 10; ++war) {
      SCOPED_TRACE(std::string(ImyaTemy(k.tema)) + " task " + std::to_string(k.zad) + " variant " + std::to_string(war));
      Laba l(k.tema, war, k.zad);
      const double given = k.moschnost ? 10.0 * war : war / 10.0;
      const double pos = k.formula(l.lab, given);
      ASSERT_GE(pos, l.v().UpD1.min);
      ASSERT_LE(pos, l.v().UpD1.max);
      const int32_t p = static_cast<int32_t>(std::lround(pos));
      l.Stroka(1, p);
      ASSERT_EQ(l.v().UpD1.position, p);
      // Off by the whole-volt step (a power goes with the square), the meter's 1 % and its last digit.
      const double exact = given * std::pow(p / pos, k.moschnost ? 2 : 1);
      EXPECT_GE(Chislo(l.v().*k.pribor), exact * 0.99 * 0.999 - 0.0005);
      EXPECT_LE(Chislo(l.v().*k.pribor), exact * 1.01 * 1.001 + 0.0005);
    }
  }
}

// Scans a row over positions: the positions where A1 reads least, and the one where the reactive
// currents cancel best (the vector Ic - IL of the diagram vanishes).
struct Skan {
  int32_t perviiMin = 0, posledniiMin = 0, rezonans = 0;
  double naimenshii = 1e9;
};
Skan Skanirovat(Laba& l, int row, int32_t from, int32_t to) {
  Skan s;
  double razn = 1e9;
  for (int32_t x = from; x <= to; ++x) {
    l.Stroka(row, x);
    const double a1 = Chislo(l.v().IzmerLab1);
    if (a1 < s.naimenshii) s.naimenshii = a1, s.perviiMin = x;
    if (a1 == s.naimenshii) s.posledniiMin = x;
    const double r = std::abs(l.lab.st.TokC[4] - l.lab.st.TokL[4]);
    if (r < razn) razn = r, s.rezonans = x;
  }
  return s;
}

// fp = 50·√((1/XL1 + 1/XL2)/(1/XC1 + 1/XC2)) with the 50 Hz values: the reactive currents cancel
// there, and A1 reads its least.
TEST(ZadaniaFizika, ReziResonanceFrequency) {
  for (int32_t zad = 1; zad <= 4; ++zad) {
    for (int32_t war = 1; war <= 10; ++war) {
      SCOPED_TRACE("task " + std::to_string(zad) + " variant " + std::to_string(war));
      Laba l(KodTemy::REZI, war, zad);
      const auto& s = l.lab.st;
      const double fp = 50 * std::sqrt((1.0 / s.PostZn[4] + 1.0 / s.IzmenZn[1]) /
                                       (1.0 / s.PostZn[5] + 1.0 / s.IzmenZn[2]));
      EXPECT_NEAR(fp, 59.16, 0.01);
      const Skan k = Skanirovat(l, 3, 400, 800);
      EXPECT_NEAR(k.rezonans / 10.0, fp, 0.1);
      EXPECT_LE(k.perviiMin, k.rezonans);
      EXPECT_GE(k.posledniiMin, k.rezonans);
      // At resonance the total current is that of the resistors: U·(1/R1 + 1/R2), read 1 % low.
      const double I = s.PostZn[1] * (1.0 / s.PostZn[2] + 1.0 / s.PostZn[3]);
      EXPECT_NEAR(k.naimenshii, 0.99 * I, 0.001);
    }
  }
}

// Tasks 2 and 4 at 50 Hz: resonance by XL2 (row 1) or by XC2 (row 2).
TEST(ZadaniaFizika, ReziResonanceByReactance) {
  for (int32_t zad : {2, 4}) {
    for (int32_t war = 1; war <= 10; ++war) {
      SCOPED_TRACE("task " + std::to_string(zad) + " variant " + std::to_string(war));
      struct Row {
        int row;
        double expected;
      } rows[] = {{1, 1 / (1.0 / 560 + 1.0 / 560 - 1.0 / 400)}, {2, 1 / (1.0 / 400 + 1.0 / 400 - 1.0 / 560)}};
      for (const Row& r : rows) {
        if (zad == 4 && r.row == 1) continue;  // task 4 asks for XC2 only
        Laba l(KodTemy::REZI, war, zad);
        const UpDown& u = r.row == 1 ? l.v().UpD1 : l.v().UpD2;
        ASSERT_LE(r.expected, u.max);
        // The reading falls to its least at resonance and rises on both sides: 4000 is far past it.
        const Skan k = Skanirovat(l, r.row, u.min, std::min(u.max, 4000));
        EXPECT_NEAR(k.rezonans, r.expected, 1) << "row " << r.row;
        EXPECT_LE(k.perviiMin, k.rezonans);
        EXPECT_GE(k.posledniiMin, k.rezonans);
      }
    }
  }
}

// Task 3: between 40 and 80 Hz the reactances follow the frequency unclipped and the wattmeter stands still.
TEST(ZadaniaFizika, ReziResonanceCurveRange) {
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    Laba l(KodTemy::REZI, war, 3);
    const double w = Chislo(l.v().IzmerLab4);
    for (int32_t f = 400; f <= 800; f += 5) {
      l.Stroka(3, f);
      const double k = f / 500.0;
      EXPECT_EQ(l.lab.st.SoprXC[2], std::lround(560 / k));
      EXPECT_EQ(l.lab.st.SoprXL[2], std::lround(400 * k));
      EXPECT_DOUBLE_EQ(Chislo(l.v().IzmerLab4), w);
    }
  }
}

// KodTemy::POSL task 1: resonance of voltages at XC2 = 100, current largest, UL1 + UL2 above U.
TEST(ZadaniaFizika, PoslVoltageResonance) {
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    Laba l(KodTemy::POSL, war, 1);
    int32_t best = 0;
    double most = 0;
    for (int32_t x = 10; x <= 800; x += 10) {
      l.Stroka(3, x);
      const double a = Chislo(l.v().IzmerLab3);
      if (a > most) most = a, best = x;
    }
    EXPECT_EQ(best, 100);
    l.Stroka(3, 100);
    const auto& s = l.lab.st;
    EXPECT_NEAR(s.PolnZ, s.SoprR[1] + l.v().UpD2.position, 1e-9);  // Z = R1 + R2, cos φ = 1
    EXPECT_GT(s.NaprL[1] + s.NaprL[2], l.v().UpD1.position);
  }
}

// KodTemy::PARA task 1: raising XL2 lowers the total current all the way to 800; resonance would need 933.
TEST(ZadaniaFizika, ParaTotalCurrentFallsWithXL2) {
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    Laba l(KodTemy::PARA, war, 1);
    const auto& s = l.lab.st;
    auto obshii = [&s] { return std::hypot(s.TokR[4], s.TokC[4] - s.TokL[4]); };
    const double start = Chislo(l.v().IzmerLab1);
    double last = obshii(), lastReading = start, lastL2 = s.TokL[2];
    for (int32_t x = 410; x <= 800; x += 10) {
      l.Stroka(3, x);
      EXPECT_LT(obshii(), last) << x;
      EXPECT_LT(s.TokL[2], lastL2) << x;
      EXPECT_LE(Chislo(l.v().IzmerLab1), lastReading) << x;
      last = obshii();
      lastL2 = s.TokL[2];
      lastReading = Chislo(l.v().IzmerLab1);
      EXPECT_LT(s.TokC[4], s.TokL[4]);  // still inductive: no resonance in the range
    }
    EXPECT_LT(lastReading, start);
    EXPECT_GT(1 / (1.0 / 560 + 1.0 / 560 - 1.0 / 400), l.v().UpD3.max);
  }
}

// The three-phase claims: balanced start, reactive loads, the short-circuited phase.
TEST(ZadaniaFizika, TrehfaznyeUtverzhdenia) {
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    {
      Laba l(KodTemy::ZWEZNn, war, 1);
      EXPECT_EQ(Chislo(l.v().IzmerLab2), 0.0);  // INn = 0 when balanced
      const std::string u = l.v().IzmerLab1.caption;
      l.Stroka(2, 55);
      EXPECT_EQ(l.v().IzmerLab1.caption, u);  // the neutral wire keeps the phase voltage
      EXPECT_GT(Chislo(l.v().IzmerLab2), 0.0);
    }
    {
      Laba l(KodTemy::ZWEZNo, war, 1);
      EXPECT_EQ(Chislo(l.v().IzmerLab2), 0.0);  // UNn = 0 when balanced
      l.Stroka(2, 55);
      EXPECT_GT(Chislo(l.v().IzmerLab2), 0.0);
    }
    {
      Laba l(KodTemy::ZWEZNn, war, 3);
      EXPECT_GT(Chislo(l.v().IzmerLab2), 0.0);  // an open phase drives a neutral current
    }
    for (const KodTemy tema : {KodTemy::ZWEZNn, KodTemy::ZWEZNo}) {
      for (int32_t zad = 2; zad <= ChisloZadanii(tema); zad += 2) {
        Laba l(tema, war, zad);
        EXPECT_EQ(Chislo(l.v().IzmerLab4), 0.0) << tema << " " << zad;  // reactive loads: no active power
      }
    }
    {
      Laba l(KodTemy::ZWEZNo, war, 5);
      EXPECT_NEAR(l.lab.st.TokR[3], kKoren3 * l.lab.st.TokR[1], 1e-9);
    }
  }
}

}  // namespace
