// The student's answers: reading the typed text, and the tolerance judged both ways on every lab.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VseLaby.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"
#include "state/Lab.h"
#include "state/Tema.h"

using namespace elektr;

namespace {

using namespace laby;

// ---- reading the text ----

TEST(RazobratOtvet, NumbersWithCommaOrPoint) {
  struct Case {
    const char* tekst;
    double chislo;
  } cases[] = {
      {"0,45", 0.45},
      {"0.45", 0.45},
      {"-1,5", -1.5},
      {"  12 ", 12},
      {"\t3,0\n", 3},
      {"1e3", 1000},
      {"1,5E-3", 0.0015},
      {"2e+2", 200},
      {"+7", 7},
      {",5", 0.5},
      {"5,", 5},
      {"-0", 0},
      {"\u22122,5", -2.5},         // the minus sign
      {"\u00a00,45\u00a0", 0.45},  // no-break spaces
      {"000123", 123},
      {"1.7976931348623157e308", 1.7976931348623157e308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tekst);
    const Razbor r = RazobratOtvet(c.tekst);
    ASSERT_EQ(r.vid, Razbor::chislo) << r.soobshenie;
    EXPECT_DOUBLE_EQ(r.znachenie, c.chislo);
    EXPECT_FALSE(std::signbit(r.znachenie) && r.znachenie == 0);
    EXPECT_TRUE(r.soobshenie.empty());
  }
}

TEST(RazobratOtvet, EmptyIsNoAnswer) {
  for (const char* t : {"", " ", "  \t ", "\u00a0"}) {
    EXPECT_EQ(RazobratOtvet(t).vid, Razbor::pusto) << '"' << t << '"';
    Velichina v;
    EXPECT_EQ(Proverit(v, 1, RazobratOtvet(t)), Verdikt::netOtveta);
  }
}

TEST(RazobratOtvet, AnythingElseIsNotANumberWithAMessage) {
  for (const char* t :
       {"abc", "0,4,5", "1.2.3", "1,2.3", "0,45 А", "0.45A", "1 000", "1e", "1e+",   "e3", "--1", "+-1",
        "-",   ",",     ".",     "inf",   "nan",    "0x10",  "1/2",   "½",  "1e400", "=2", "2=",  "0,45?"}) {
    SCOPED_TRACE(t);
    const Razbor r = RazobratOtvet(t);
    EXPECT_EQ(r.vid, Razbor::neChislo);
    EXPECT_EQ(r.soobshenie.rfind("Не число: «", 0), 0u) << r.soobshenie;
    EXPECT_NE(r.soobshenie.find(std::string("«") + t + "»"), std::string::npos) << r.soobshenie;
    Velichina v;
    EXPECT_EQ(Proverit(v, 1, r), Verdikt::neChislo);
  }
  // The message quotes the trimmed text, a long one cut on a character boundary.
  EXPECT_NE(RazobratOtvet("  abc  ").soobshenie.find("«abc»"), std::string::npos);
  const Razbor dlinny = RazobratOtvet("ёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёё");
  EXPECT_NE(dlinny.soobshenie.find("«ёёёёёёёёёёёёёёёёёёёёёёёё…»"), std::string::npos) << dlinny.soobshenie;
  // Bytes that are no UTF-8 are still quoted whole, never read past the end.
  const Razbor bity = RazobratOtvet(std::string_view("1\xd0", 2));
  EXPECT_EQ(bity.vid, Razbor::neChislo);
}

TEST(Verdikt, RussianWords) {
  EXPECT_EQ(SlovoVerdikta(Verdikt::verno), "верно");
  EXPECT_EQ(SlovoVerdikta(Verdikt::neverno), "неверно");
  EXPECT_EQ(SlovoVerdikta(Verdikt::netOtveta), "нет ответа");
  EXPECT_EQ(SlovoVerdikta(Verdikt::neChislo), "не число");
}

// The rule at its edges: |given - exact| <= 3 % of max(|exact|, floor).
TEST(Dopusk, RelativeWithAFloorFromTheLab) {
  const Masshtab m{100, 2};  // U, I: S = 200, Z = 50, y = 0.02
  auto dopusk = [&](const char* edinica, double v) {
    Velichina q;
    q.edinica = edinica;
    q.znachenie = v;
    return Dopusk(q, m);
  };
  EXPECT_DOUBLE_EQ(dopusk("В", 50), 1.5);  // relative
  EXPECT_DOUBLE_EQ(dopusk("В", -50), 1.5);
  EXPECT_DOUBLE_EQ(dopusk("В", 0), 0.03 * 0.2 * 100);  // floor of the source voltage
  EXPECT_DOUBLE_EQ(dopusk("А", 0), 0.03 * 0.2 * 2);
  EXPECT_DOUBLE_EQ(dopusk("вар", 0), 0.03 * 1.5 * 200);
  EXPECT_DOUBLE_EQ(dopusk("Вт", 1), 0.03 * 0.5 * 200);
  EXPECT_DOUBLE_EQ(dopusk("В·А", 1000), 30);
  EXPECT_DOUBLE_EQ(dopusk("Ом", 0), 0.03 * 0.2 * 50);
  EXPECT_DOUBLE_EQ(dopusk("См", 0), 0.03 * 0.2 * 0.02);
  EXPECT_DOUBLE_EQ(dopusk("", 0), 0.03 * 0.2);
  EXPECT_DOUBLE_EQ(dopusk("Гц", 0), 0.03 * 0.2 * 50);
  EXPECT_DOUBLE_EQ(dopusk("Гц", 59.16), 0.03 * 59.16);
  Velichina q;
  q.edinica = "В";
  q.znachenie = 50;
  auto verdikt = [&](const char* t) { return Proverit(q, Dopusk(q, m), RazobratOtvet(t)); };
  EXPECT_EQ(verdikt("50"), Verdikt::verno);
  EXPECT_EQ(verdikt("51,5"), Verdikt::verno);
  EXPECT_EQ(verdikt("48,5"), Verdikt::verno);
  EXPECT_EQ(verdikt("51,51"), Verdikt::neverno);
  EXPECT_EQ(verdikt("48,49"), Verdikt::neverno);
  EXPECT_EQ(verdikt("-50"), Verdikt::neverno);
}

// ---- the labs ----


// A meter's number as shown. Under 0.1 it has fewer than three significant digits (the format
// keeps three decimals) and cannot carry a 3 % answer: the careful student then works the value
// out from the panels instead. A meter at 0.0 reads what is below its last digit.
double Pokaz(const Label& l, double tochno) {
  const double x = Chislo(std::string_view(l.caption).substr(l.caption.find("- ") + 2));
  return std::fabs(x) >= 0.1 || x == 0 ? x : tochno;
}

using Otvety = std::map<std::string, double>;

Otvety PoImeni(const std::vector<Velichina>& q) {
  Otvety r;
  for (const Velichina& v : q) r[v.imya] = v.znachenie;
  return r;
}

// A careful student: every quantity a meter shows is taken from the meter; the others follow from
// the readings and the panels' values by Ohm's law and products, never by subtracting readings.
// What no reading touches is worked out from the panels' values: the exact value.
Otvety Student(const Lab& lab) {
  const ViewState& v = lab.view;
  const auto z = Znachenia(v);
  const Otvety tochno = PoImeni(VelichinyOpredelit(lab));
  Otvety s = tochno;
  const KodTemy tema = *lab.st.Tema;
  const int war = lab.st.NomWar;
  if (tema == KodTemy::POST) {
    const double E = z.at("E"), R1 = z.at("R1"), R2 = z.at("R2"), R3 = z.at("R3"), R4 = z.at("R4");
    static const int kV[] = {0, 4, 1, 2, 3, 1, 4, 3, 4, 4, 1};  // the resistor under the voltmeter
    const double A1 = Pokaz(v.IzmerLab2, tochno.at("I1")), A2 = Pokaz(v.IzmerLab3, tochno.at("I3"));
    const double V = Pokaz(v.IzmerLab1, tochno.at("U" + std::to_string(kV[war]))),
                 W = Pokaz(v.IzmerLab4, tochno.at("PO"));
    double U[5], I[5];  // voltage and current of R1..R4
    if (war % 2) {
      s["RO"] = E / A1;
      I[1] = A1, I[3] = I[4] = A2;
      U[1] = R1 * A1, U[3] = R3 * A2, U[4] = R4 * A2, U[2] = (R3 + R4) * A2;
      U[kV[war]] = V;
      I[2] = U[2] / R2;
      s["I1"] = A1, s["I2"] = I[2], s["I3"] = A2;
    } else {
      s["RO"] = E / A2;
      I[1] = I[2] = A1, I[4] = A2;
      U[1] = R1 * A1, U[2] = R2 * A1, U[4] = R4 * A2, U[3] = (R1 + R2) * A1;
      U[kV[war]] = V;
      I[3] = U[3] / R3;
      s["I1"] = A1, s["I2"] = I[3], s["I3"] = A2;
    }
    for (int k = 1; k <= 4; ++k) {
      s["U" + std::to_string(k)] = U[k];
      s["P" + std::to_string(k)] = U[k] * I[k];
    }
    s["PO"] = W;
  } else if (tema == KodTemy::POSL) {
    static const char* kV1[] = {"", "UR1", "UR1", "UC1", "UC1", "UR1", "UC1", "UL1", "UC1", "UC1", "UL1"};
    static const char* kV2[] = {"", "UL1", "UL1", "UR2", "UL2", "UC2", "UR2", "UC2", "UL2", "UL1", "UC2"};
    const double U = z.at("U"), A = Pokaz(v.IzmerLab3, tochno.at("I")), W = Pokaz(v.IzmerLab4, tochno.at("P"));
    s["Z"] = U / A;
    s["I"] = A;
    for (const char* e : {"R1", "R2"}) s[std::string("U") + e] = z.at(e) * A;
    for (const char* e : {"L1", "L2", "C1", "C2"}) s[std::string("U") + e] = z.at(std::string("X") + e) * A;
    s[kV1[war]] = Pokaz(v.IzmerLab1, tochno.at(kV1[war]));
    s[kV2[war]] = Pokaz(v.IzmerLab2, tochno.at(kV2[war]));
    for (const char* e : {"R1", "R2"}) s[std::string("P") + e] = s[std::string("U") + e] * A;
    for (const char* e : {"L1", "L2", "C1", "C2"}) s[std::string("Q") + e] = s[std::string("U") + e] * A;
    s["P"] = W;
    s["Q"] = s["QL1"] + s["QL2"] - s["QC1"] - s["QC2"];
    s["S"] = U * A;
    s["cos"] = W / (U * A);
  } else if (tema == KodTemy::PARA || tema == KodTemy::REZI) {
    const double U = z.at("U"), A1 = Pokaz(v.IzmerLab1, tochno.at("I")), W = Pokaz(v.IzmerLab4, tochno.at("P"));
    s["I"] = A1;
    s["y"] = A1 / U;
    s["P"] = W;
    s["S"] = U * A1;
    s["cos"] = W / (U * A1);
    // fp from the reactances as the panels show them at the present frequency.
    if (tema == KodTemy::REZI) s["fp"] = z.at("f") * std::sqrt(tochno.at("bL") / tochno.at("bC"));
  } else {
    const std::string f(1, static_cast<char>(lab.st.FazaIzm - 'A' + 'a'));
    const double Vf = Pokaz(v.IzmerLab1, tochno.at("U" + f)), Af = Pokaz(v.IzmerLab3, tochno.at("I" + f));
    const double W = lab.st.TipNagr == '2' ? 0 : Pokaz(v.IzmerLab4, tochno.at("P" + f));
    s["U" + f] = Vf;
    s["I" + f] = Af;
    if (lab.st.TipNagr == '2') {
      s["Q" + f] = (lab.st.TipReak == 'C' ? -1 : 1) * Vf * Af;
      s["S" + f] = Vf * Af;
    } else {
      s["PO"] += W - s["P" + f];
      s["P" + f] = W;
    }
    const char* n = lab.st.NulProv == "No" ? "UNn" : "INn";
    s[n] = Pokaz(v.IzmerLab2, tochno.at(n));
  }
  return s;
}

// An answer as typed: significant digits, decimal comma.
std::string Tekst(double x, int cifr) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, cifr);
  std::string t(buf, r.ptr);
  for (char& ch : t)
    if (ch == '.') ch = ',';
  return t;
}

// (a) Every answer of the careful student counts, written with 4 significant digits (as the meters
// show) or all of them. With 3 a power made of two readings near 0.1 A can land past 3 %.
TEST(ProverkaOtvetov, CarefulStudentFromTheReadingsPasses) {
  VseLaby([](const Laba& l) {
    const Lab& lab = l.lab;
    const auto q = VelichinyOpredelit(lab);
    const Masshtab m = MasshtabLaby(lab);
    const Otvety s = Student(lab);
    for (int cifr : {4, 17}) {
      std::vector<std::string> teksty;
      for (const Velichina& v : q) teksty.push_back(Tekst(s.at(v.imya), cifr));
      const auto o = ProveritOtvety(q, m, teksty);
      ASSERT_EQ(o.size(), q.size());
      for (size_t k = 0; k < q.size(); ++k)
        EXPECT_EQ(o[k].verdikt, Verdikt::verno)
            << q[k].imya << " = " << teksty[k] << ", exact " << q[k].znachenie << ", tolerance " << Dopusk(q[k], m);
      EXPECT_EQ(ChisloVernyh(o), static_cast<int>(q.size()));
    }
  });
}

// The typical mistakes, made from the exact values.
std::vector<std::pair<std::string, double>> Oshibki(const Lab& lab, const Velichina& v, const Otvety& t) {
  const double x = v.znachenie, k3 = std::sqrt(3.0);
  std::vector<std::pair<std::string, double>> r = {
      {"x sqrt3", x * k3}, {"/ sqrt3", x / k3}, {"x 1000", x * 1000}, {"/ 1000", x / 1000}, {"sign", -x},
  };
  auto est = [&](const std::string& n) { return t.count(n) != 0; };
  // I and U swapped: the reciprocal of an impedance or admittance, a voltage for a current.
  if (v.edinica == "Ом" || v.edinica == "См") r.push_back({"reciprocal", 1 / x});
  if (v.imya[0] == 'I' && est("U" + v.imya.substr(1))) r.push_back({"U for I", t.at("U" + v.imya.substr(1))});
  if (v.imya[0] == 'U' && est("I" + v.imya.substr(1))) r.push_back({"I for U", t.at("I" + v.imya.substr(1))});
  // Wrong formulas.
  const KodTemy tema = *lab.st.Tema;
  const std::string& n = v.imya;
  if (n == "S" && est("Q")) r.push_back({"S = P + Q", t.at("P") + std::fabs(t.at("Q"))});
  if (n == "cos" && est("Q")) r.push_back({"sin for cos", std::fabs(t.at("Q")) / t.at("S")});
  if (n == "Q" && est("QL")) r.push_back({"QL + QC", t.at("QL") + t.at("QC")});
  if (n == "Q" && est("QL1")) r.push_back({"QL + QC", t.at("QL1") + t.at("QL2") + t.at("QC1") + t.at("QC2")});
  if (n == "Z")
    r.push_back({"Z = R + X", t.at("PR1") / (t.at("I") * t.at("I")) + t.at("PR2") / (t.at("I") * t.at("I")) +
                                  std::fabs(t.at("Q")) / (t.at("I") * t.at("I"))});
  if (n == "I" && est("g")) {
    const double U = t.at("S") / t.at("I");
    r.push_back({"I = IR + IL + IC", U * (t.at("g") + t.at("bL") + t.at("bC"))});
  }
  if (n == "y") r.push_back({"y = g + b", t.at("g") + t.at("bL") + t.at("bC")});
  if (n == "b") r.push_back({"b = bL + bC", t.at("bL") + t.at("bC")});
  if (n == "fp") {
    r.push_back({"no root", 50 * t.at("bL") / t.at("bC")});
    r.push_back({"inverted", 2500 / x});
  }
  if (tema == KodTemy::POST && n == "RO") {
    const auto z = Znachenia(lab.view);
    r.push_back({"all in series", z.at("R1") + z.at("R2") + z.at("R3") + z.at("R4")});
  }
  if (n == "PO" && est("P1")) r.push_back({"PO = P1", t.at("P1")});
  if (n == "PO" && est("Pa")) r.push_back({"PO = 3 Pa", 3 * t.at("Pa")});
  if (n == "INn") r.push_back({"Ia + Ib + Ic", t.at("Ia") + t.at("Ib") + t.at("Ic")});
  if (n == "UNn") r.push_back({"UNn = Uф", MasshtabLaby(lab).U});
  if ((n == "Ub" || n == "Uc" || n == "Ua") && lab.st.NulProv == "No")
    r.push_back({"as if balanced", MasshtabLaby(lab).U});
  return r;
}

// (b) Each typical mistake that misses by more than three tolerances fails.
TEST(ProverkaOtvetov, TypicalMistakesFail) {
  VseLaby([](const Laba& l) {
    const Lab& lab = l.lab;
    const auto q = VelichinyOpredelit(lab);
    const Masshtab m = MasshtabLaby(lab);
    const Otvety t = PoImeni(q);
    for (const Velichina& v : q) {
      const double dopusk = Dopusk(v, m);
      for (const auto& [oshibka, w] : Oshibki(lab, v, t)) {
        if (!std::isfinite(w)) continue;
        const std::string tekst = Tekst(w, 4);
        const Razbor r = RazobratOtvet(tekst);
        ASSERT_EQ(r.vid, Razbor::chislo) << tekst;
        if (std::fabs(r.znachenie - v.znachenie) > 3 * dopusk) {
          EXPECT_EQ(Proverit(v, dopusk, r), Verdikt::neverno)
              << v.imya << " " << oshibka << ": " << tekst << ", exact " << v.znachenie << ", tolerance " << dopusk;
        }
      }
    }
  });
}

// Near zero: the exact 0 and the careful student's answer count, an answer off by 5 % of the lab's size does not.
TEST(ProverkaOtvetov, NearZeroNeitherFreeNorImpossible) {
  struct Case {
    KodTemy tema;
    int zad;
    Ustanovka u;
    const char* imya;
  } cases[] = {
      {KodTemy::POSL, 1, {{3, 100}}, "Q"},                                   // resonance of voltages
      {KodTemy::REZI, 1, {{3, 592}}, "Q"},                                   // resonance of currents, 59.2 Hz
      {KodTemy::REZI, 1, {{3, 592}}, "b"}, {KodTemy::ZWEZNn, 1, {}, "INn"},  // symmetric load
      {KodTemy::ZWEZNo, 1, {}, "UNn"},     {KodTemy::ZWEZNo, 3, {}, "Pb"},   // the open phase
      {KodTemy::ZWEZNo, 3, {}, "Ib"},      {KodTemy::ZWEZNo, 5, {}, "Uc"},   // the short-circuited phase
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ImyaTemy(c.tema)) + " " + c.imya);
    const Laba l(c.tema, 1, c.zad, c.u);
    const auto q = VelichinyOpredelit(l.lab);
    const Masshtab m = MasshtabLaby(l.lab);
    const Velichina* v = nullptr;
    for (const Velichina& x : q)
      if (x.imya == c.imya) v = &x;
    ASSERT_NE(v, nullptr);
    const double razmer = v->edinica == "В"    ? m.U
                          : v->edinica == "А"  ? m.I
                          : v->edinica == "См" ? m.I / m.U
                                               : m.U * m.I;
    const double dopusk = Dopusk(*v, m);
    EXPECT_LT(std::fabs(v->znachenie), 0.01 * razmer);
    EXPECT_EQ(Proverit(*v, dopusk, RazobratOtvet("0")), Verdikt::verno);
    EXPECT_EQ(Proverit(*v, dopusk, RazobratOtvet(Tekst(Student(l.lab).at(c.imya), 3))), Verdikt::verno);
    EXPECT_EQ(Proverit(*v, dopusk, RazobratOtvet(Tekst(v->znachenie + 0.05 * razmer, 4))), Verdikt::neverno);
    EXPECT_EQ(Proverit(*v, dopusk, RazobratOtvet(Tekst(v->znachenie - 0.05 * razmer, 4))), Verdikt::neverno);
  }
}

// Answers are paired with the quantities by position; missing texts are no answers.
TEST(ProverkaOtvetov, AllAnswersOfALab) {
  const Laba l(KodTemy::POST, 1, 1);
  const auto q = VelichinyOpredelit(l.lab);  // RO = 50, I1 = 2, I2 = 1, ...
  const auto o = ProveritOtvety(q, MasshtabLaby(l.lab), {"50", "2,05", "1.1", "x"});
  ASSERT_EQ(o.size(), q.size());
  EXPECT_EQ(o[0].verdikt, Verdikt::verno);
  EXPECT_EQ(o[1].verdikt, Verdikt::verno);
  EXPECT_EQ(o[2].verdikt, Verdikt::neverno);
  EXPECT_EQ(o[3].verdikt, Verdikt::neChislo);
  EXPECT_EQ(o[3].otvet.soobshenie.rfind("Не число: «x»", 0), 0u);
  EXPECT_EQ(o[4].verdikt, Verdikt::netOtveta);
  EXPECT_EQ(o.back().verdikt, Verdikt::netOtveta);
  EXPECT_EQ(ChisloVernyh(o), 2);
}

}  // namespace
