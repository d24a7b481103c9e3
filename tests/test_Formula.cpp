// The formula language of the ways of working: values, the widening by rounding, and wrong formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/Formula.h"

using namespace elektr;

namespace {

// Panel values (exact) and readings (to within their half unit).
const std::vector<Vhod> kVhody = {
    {"U", 100, 0},   {"R1", 300, 0},  {"R2", 300, 0}, {"XL1", 400, 0},
    {"XC1", 560, 0}, {"A", 2, 0.005}, {"B", 3, 0.05}, {"Uл", 380, 0},
};

Formuly::Itog Odna(const char* formula, std::string* oshibka = nullptr) {
  Formuly f({{"x", formula}}, kVhody);
  const Formuly::Itog r = f.Vychislit("x");
  if (oshibka) *oshibka = f.Oshibka();
  return r;
}

TEST(Formuly, Values) {
  struct Case {
    const char* formula;
    double znachenie;
  } cases[] = {
      {"2 + 3*4", 14},
      {"(2 + 3)*4", 20},
      {"-2^2", -4},
      {"2^0", 1},
      {"10 - 4 - 3", 3},
      {"12/4/3", 1},
      {"U/R1 + U/R2", 2.0 / 3},
      {"sqrt(16)", 4},
      {"abs(3*a)", 3},
      {"abs(1 + a + a2)", 0},  // three phasors 120° apart
      {"abs(2 + a2*2 + a*1)", 1},
      {"Uл/sqrt(3)", 380 / std::sqrt(3.0)},
      {"0.5*A", 1},
      {" A * B ", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    std::string oshibka;
    EXPECT_NEAR(Odna(c.formula, &oshibka).znachenie, c.znachenie, 1e-12);
    EXPECT_EQ(oshibka, "");
  }
}

// The widening: each reading and each inexact term moved by its half unit, the changes summed.
TEST(Formuly, WideningByRounding) {
  struct Case {
    const char* formula;
    double rasshirenie;
  } cases[] = {
      {"U/R1", 0},     // panel values only
      {"R1 + R2", 0},  // exact terms are not rounded
      {"2*R1 + R2^2 - U", 0},
      {"A", 0.005},                        // a reading
      {"A*B", 3 * 0.005 + 2 * 0.05},       // both readings, to first order exactly
      {"A*B/A", 0.05},                     // one reading is one number wherever it is used
      {"1/XL1 + 1/XC1", 0.5e-5 + 0.5e-5},  // 0.0025 and 0.001786: a unit in the third digit halved
      {"U/XL1 - U/XC1", 0.0005 + 0.0005},
      {"U/XL1 - U/XL1", 0.0005 + 0.0005},  // a zero difference keeps the rounding of its terms
      {"A + U", 0.005 + 0.005},            // a reading as a term: its own half unit and the term's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const Formuly::Itog r = Odna(c.formula);
    ASSERT_TRUE(std::isfinite(r.znachenie));
    EXPECT_NEAR(r.rasshirenie, c.rasshirenie, 1e-12 + 1e-9 * c.rasshirenie);
  }
  // Rows within rows: b = bL - bC rounds bL, bC and the four terms they are made of; a row used as a
  // term is rounded once.
  Formuly f(
      {{"b", "bL - bC"}, {"bL", "1/XL1 + 1/XL1"}, {"bC", "1/XC1 + 1/XC1"}, {"dva", "b + b"}, {"q", "U^2*bL - U^2*bC"}},
      kVhody);
  const double h = 0.5e-5;  // 0.0025, 0.0050, 0.001786, 0.003571 alike
  EXPECT_NEAR(f.Vychislit("b").znachenie, 2.0 / 400 - 2.0 / 560, 1e-15);
  EXPECT_NEAR(f.Vychislit("b").rasshirenie, 6 * h, 1e-15);
  EXPECT_NEAR(f.Vychislit("dva").rasshirenie, 2 * h + 2 * 6 * h, 1e-15);
  EXPECT_NEAR(f.Vychislit("q").rasshirenie, 0.05 + 0.05 + 1e4 * 4 * h, 1e-9);  // 50.0 and 35.7
  EXPECT_EQ(f.Oshibka(), "");
}

// A wrong formula gives no value and says what is wrong; it never throws or loops.
TEST(Formuly, WrongFormulas) {
  for (const char* formula :
       {"", "2 +", "(2", "2)", "2 3", "sqrt 2", "sqrt(2", "nosuch", "2^x", "2^", "*2", "U/", "$", "abs()"}) {
    SCOPED_TRACE(formula);
    std::string oshibka;
    EXPECT_TRUE(std::isnan(Odna(formula, &oshibka).znachenie));
    EXPECT_NE(oshibka, "");
  }
  Formuly cikl({{"x", "y + 1"}, {"y", "2*x"}}, kVhody);
  EXPECT_TRUE(std::isnan(cikl.Vychislit("x").znachenie));
  EXPECT_NE(cikl.Oshibka().find("needs itself"), std::string::npos) << cikl.Oshibka();
  Formuly dvazhdy({{"U", "1"}, {"z", "U"}}, kVhody);  // a row with an input's name
  EXPECT_TRUE(std::isnan(dvazhdy.Vychislit("z").znachenie));
  EXPECT_NE(dvazhdy.Oshibka(), "");
  Formuly net({{"x", "1"}}, kVhody);
  EXPECT_TRUE(std::isnan(net.Vychislit("y").znachenie));
  EXPECT_NE(net.Oshibka().find("no row y"), std::string::npos);
  EXPECT_EQ(net.Vychislit("x").znachenie, 1);
}

}  // namespace
