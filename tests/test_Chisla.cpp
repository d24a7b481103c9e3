// The two ways of number conversion give the same strings and values: every reading and answer.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "VseLaby.h"
#include "model/Opredelit.h"
#include "state/Chisla.h"

namespace {

using namespace elektr;

// The C library's way knows only the C locale where it is used; here it is held to that.
class Chisla : public testing::Test {
 protected:
  void SetUp() override {
    // With a null second argument setlocale only asks. The name it returns may be overwritten by
    // the next setlocale call, so it is copied into prezhnii_ before the locale changes.
    const char* l = std::setlocale(LC_NUMERIC, nullptr);
    prezhnii_ = l ? l : "C";
    std::setlocale(LC_NUMERIC, "C");
  }
  // The locale belongs to the whole process, so without this the tests run afterwards would
  // inherit "C".
  void TearDown() override { std::setlocale(LC_NUMERIC, prezhnii_.c_str()); }

 private:
  std::string prezhnii_;
};

// Copying the bytes keeps every bit pattern, NaN payloads included, and avoids the undefined
// behaviour of reading through a cast pointer.
double IzBitov(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// Values a conversion meets at its edges: ties, signed zero, the ends of the range, the limits
// between fixed widths, every power of two.
std::vector<double> KraevyeZnacheniya() {
  // Ties such as 2.5 and 0.125 are exact in binary and show the rounding rule itself; 1.005 and
  // 4.35 only look like ties, being stored slightly to one side.
  std::vector<double> v = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 0.0625, 1e15 + 0.5, 9.995, 99.95, 999.5,
                           9999.5, 0.00049999999999999999, 1e-4, 1e-5, 1e15, 1e16, 1e21, 1e22, 1e23, 5e-324,
                           2.2250738585072014e-308, 2.2250738585072009e-308, 1.7976931348623157e308,
                           0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 123456.789, 9007199254740993.0, 4.35, 0.015, 1.005,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  // From the least subnormal, 2^-1074, to the largest power of two a double holds. Just below a
  // normal power of two the doubles lie twice as close as above it, an uneven gap that
  // shortest-digit searches must handle.
  for (int e = -1074; e <= 1023; ++e) v.push_back(std::ldexp(1.0, e));
  for (int e = -30; e <= 30; ++e) {
    const double p = std::pow(10.0, e);
    v.push_back(p);
    // The neighbours of a power of ten test the carry: the double just under 1000 must print as
    // "1000.00" with two decimals, one digit longer than its whole part.
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, 1e300));
    v.push_back(-p * 0.5);
  }
  return v;
}

std::vector<double> SluchainyeZnacheniya(size_t n) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 g(20240601);
  std::vector<double> v;
  std::uniform_real_distribution<double> sotni(-1000, 1000);
  for (size_t i = 0; i < n; ++i) {
    // This may be NaN, infinite or subnormal; callers that need finite numbers filter them out.
    v.push_back(IzBitov(g()));  // any bit pattern
    v.push_back(sotni(g));      // the size of the lab's numbers
    v.push_back(std::round(sotni(g) * 1000) / 1000);  // three decimals, as typed
  }
  return v;
}

// The numbers of every lab's state, which the readings and the quantities to determine are made of.
std::vector<double> ZnacheniyaLab() {
  std::vector<double> v;
  laby::VseLaby([&v](laby::Laba& l) {
    const LabState& s = l.lab.st;
    for (double d : {s.PolnZ, s.UIst, s.UReak, s.MoschP}) v.push_back(d);
    for (const auto* a : {&s.TokR, &s.TokL, &s.TokC}) v.insert(v.end(), a->begin(), a->end());
    v.insert(v.end(), s.TokI.begin(), s.TokI.end());
    v.insert(v.end(), s.NaprR.begin(), s.NaprR.end());
    for (const Velichina& q : VelichinyOpredelit(l.lab)) v.push_back(q.znachenie);
  });
  return v;
}

TEST_F(Chisla, FixedTheSameBothWays) {
  std::vector<double> v = KraevyeZnacheniya();
  for (double d : SluchainyeZnacheniya(3000)) v.push_back(d);
  for (double d : ZnacheniyaLab()) v.push_back(d);
  // The results are compared as text, so NaN can stay in the list although it never equals itself.
  // ASSERT stops at the first mismatch instead of flooding the log.
  for (double x : v)
    for (int digits = 0; digits <= 5; ++digits)
      ASSERT_EQ(chisla_c::Fixed(x, digits), chisla_std::Fixed(x, digits)) << x << " with " << digits;
}

TEST_F(Chisla, SignificantDigitsTheSameBothWays) {
  std::vector<double> v = KraevyeZnacheniya();
  for (double d : SluchainyeZnacheniya(3000)) v.push_back(d);
  for (double x : v)
    for (int precision : {1, 3, 6, 17})
      ASSERT_EQ(chisla_c::G(x, precision), chisla_std::G(x, precision)) << x << " to " << precision;
  // 2^-16 is 0.0000152587890625; its decimal exponent, -5, is below -4, where the %g style changes
  // to exponent form.
  EXPECT_EQ(TekstG(1.0 / 65536, 6), "1.52588e-05");
  EXPECT_EQ(TekstG(512, 6), "512");
}

TEST_F(Chisla, ShortestTheSameBothWays) {
  std::vector<double> v = KraevyeZnacheniya();
  for (double d : SluchainyeZnacheniya(20000)) v.push_back(d);
  for (double d : ZnacheniyaLab()) v.push_back(d);
  for (double x : v) {
    // Infinity and NaN have no digits to compare.
    if (!std::isfinite(x)) continue;
    const Cifry a = chisla_c::Kratchaishie(x), b = chisla_std::Kratchaishie(x);
    ASSERT_EQ(a, b) << std::hexfloat << x << std::defaultfloat << ": " << a.cifry << "e" << a.poryadok << " vs "
                    << b.cifry << "e" << b.poryadok;
  }
}

TEST_F(Chisla, KnownTexts) {
  struct Case {
    double x;
    int digits;
    const char* tekst;
  } const cases[] = {
      {2.5, 0, "2"},        {3.5, 0, "4"},   {0.125, 2, "0.12"},  {0.375, 2, "0.38"}, {-0.0, 1, "-0.0"},
      {1.005, 2, "1.00"},   {1e21, 0, "1000000000000000000000"},  {-1.25, 1, "-1.2"},
      {std::numeric_limits<double>::infinity(), 2, "inf"},        {-std::numeric_limits<double>::quiet_NaN(), 0, "-nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(TekstFixed(c.x, c.digits), c.tekst) << c.x;
  // The digits stand after an implied "0." and poryadok is the power of ten: "1235" with 3 is
  // 0.1235 * 10^3 = 123.5, and "5" with -323 is 5e-324.
  const struct {
    double x;
    Cifry c;
  } shortest[] = {
      {0.1, {false, "1", 0}}, {1e-4, {false, "1", -3}}, {-123.5, {true, "1235", 3}}, {0.0, {false, "0", 1}},
      {0.30000000000000004, {false, "30000000000000004", 0}}, {5e-324, {false, "5", -323}},
  };
  for (const auto& s : shortest) EXPECT_EQ(KratchaishieCifry(s.x), s.c) << s.x;
}

TEST_F(Chisla, ReadingTheSameBothWays) {
  constexpr Prochteno ok = Prochteno::chislo, net = Prochteno::neChislo, vne = Prochteno::vneDiapazona;
  // The limits are halfway points: 2e-324 is under half the least subnormal (about 2.47e-324) and
  // would round to 0, while 3e-324 rounds up to it.
  struct Case {
    const char* tekst;
    Prochteno r;
    double v;  // when read
  } const cases[] = {
      {"0.45", ok, 0.45},
      {"-1.5", ok, -1.5},
      {".5", ok, 0.5},
      {"5.", ok, 5},
      {"1e3", ok, 1000},
      {"1E+3", ok, 1000},
      {"-0", ok, -0.0},
      {"000012", ok, 12},
      {"2.5e-3", ok, 0.0025},
      {"1e-310", ok, 1e-310},                // subnormal: read
      {"3e-324", ok, 5e-324},                // rounds to the least subnormal
      {"1.7976931348623157e308", ok, 1.7976931348623157e308},
      {"1e-400", vne, 0},                    // too small: 0 from nonzero digits
      {"2e-324", vne, 0},
      {"1e400", vne, 0},                     // too large
      {"1.7976931348623159e308", vne, 0},
      {"0e999999", ok, 0},
      {"", net, 0},
      {"-", net, 0},
      {".", net, 0},
      {"+1", net, 0},
      {" 1", net, 0},
      {"1 ", net, 0},
      {"1,5", net, 0},
      {"1e", net, 0},
      {"1e+", net, 0},
      {"0x10", net, 0},
      {"inf", net, 0},
      {"nan", net, 0},
      {"1.2.3", net, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tekst);
    // No row expects 7, so a write made by a refused reading shows.
    double a = 7, b = 7;
    const Prochteno oa = chisla_c::Prochitat(c.tekst, a), ob = chisla_std::Prochitat(c.tekst, b);
    EXPECT_EQ(oa, c.r);
    EXPECT_EQ(ob, c.r);
    if (c.r != ok) {
      EXPECT_EQ(a, 7);  // left as it was
      EXPECT_EQ(b, 7);
      continue;
    }
    EXPECT_EQ(a, c.v);
    // 0.0 == -0.0 holds, so the row "-0" needs its sign checked apart.
    EXPECT_EQ(std::signbit(a), std::signbit(c.v));
    EXPECT_EQ(b, c.v);
  }
  // Answers as students type them, of every size: shortest, rounded, long.
  std::vector<std::string> teksty;
  char buf[64];
  for (double x : SluchainyeZnacheniya(5000)) {
    if (!std::isfinite(x)) continue;
    for (const char* f : {"%.17g", "%.3g", "%.6f", "%.2e"}) {
      // Huge values under "%.6f" exceed the buffer and are cut to 63 characters; what is left is
      // still a readable number, and both ways get the same text.
      std::snprintf(buf, sizeof buf, f, x);
      teksty.push_back(buf);
    }
  }
  teksty.push_back("0." + std::string(400, '0') + "1");  // long, and beyond the smallest double
  teksty.push_back(std::string(400, '9'));
  // This is 1e308, still in range despite its 309 digits.
  teksty.push_back("1" + std::string(308, '0'));
  for (const std::string& t : teksty) {
    double a = 0, b = 0;
    const Prochteno oa = chisla_c::Prochitat(t, a), ob = chisla_std::Prochitat(t, b);
    ASSERT_EQ(oa, ob) << t;
    if (oa == Prochteno::chislo) {
      // Comparing bytes also tells -0.0 from 0.0.
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t;
    }
  }
}

}  // namespace
