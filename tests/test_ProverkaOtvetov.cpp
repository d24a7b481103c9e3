// The student's answers: reading the typed text, and the tolerance judged both ways on every lab.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VseLaby.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "model/Marshruty.h"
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
      {"2.2250738585072014e-308", 2.2250738585072014e-308},  // the smallest normal number
      // Too small to hold, or below the normal range: 0.
      {"1e-400", 0},
      {"-1e-400", 0},
      {"1e-310", 0},
      {"0,0000001e-320", 0},
      {"1e-99999999999999999999", 0},
      {"0e99999", 0},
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
    EXPECT_EQ(Proverit(Velichina{}, RazobratOtvet(t)), Verdikt::netOtveta);
  }
}

TEST(RazobratOtvet, AnythingElseIsNotANumberWithAMessage) {
  for (const char* t : {"abc", "0,4,5", "1.2.3", "1,2.3", "0,45 А", "0.45A",    "1 000", "1e",   "1e+", "e3",
                        "--1", "+-1",   "-",     ",",     ".",      "inf",      "nan",   "0x10", "1/2", "½",
                        "=2",  "2=",    "0,45?", "-inf",  "1e400x", "infinity", "0x1p3", "1e4.5"}) {
    SCOPED_TRACE(t);
    const Razbor r = RazobratOtvet(t);
    EXPECT_EQ(r.vid, Razbor::neChislo);
    EXPECT_EQ(r.soobshenie.rfind("Не число: «", 0), 0u) << r.soobshenie;
    EXPECT_NE(r.soobshenie.find(std::string("«") + t + "»"), std::string::npos) << r.soobshenie;
    EXPECT_EQ(Proverit(Velichina{}, r), Verdikt::neChislo);
  }
  // The message quotes the trimmed text, a long one cut on a character boundary.
  EXPECT_NE(RazobratOtvet("  abc  ").soobshenie.find("«abc»"), std::string::npos);
  const Razbor dlinny = RazobratOtvet("ёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёё");
  EXPECT_NE(dlinny.soobshenie.find("«ёёёёёёёёёёёёёёёёёёёёёёёё…»"), std::string::npos) << dlinny.soobshenie;
  // Bytes that are no UTF-8 are still quoted whole, never read past the end.
  const Razbor bity = RazobratOtvet(std::string_view("1\xd0", 2));
  EXPECT_EQ(bity.vid, Razbor::neChislo);
}

// A well-formed number too large to hold has its own message and is judged as "не число".
TEST(RazobratOtvet, TooLargeToHold) {
  for (const char* t :
       {"1e400", "-1e400", "1,8e308", "123456789e301", "0,01e311", "1e99999999999999999999", " 2e+400 "}) {
    SCOPED_TRACE(t);
    const Razbor r = RazobratOtvet(t);
    EXPECT_EQ(r.vid, Razbor::slishkomBolshoe);
    EXPECT_EQ(r.soobshenie, "Слишком большое число");
    Velichina v;
    v.znachenie = 1e300;
    v.dopusk = 1e308;
    EXPECT_EQ(Proverit(v, r), Verdikt::neChislo);
  }
  const auto o = ProveritOtvety({Velichina{}, Velichina{}}, {"1e400", "1e-400"});
  EXPECT_EQ(o[0].verdikt, Verdikt::neChislo);
  EXPECT_EQ(o[0].otvet.soobshenie, "Слишком большое число");
  EXPECT_EQ(o[1].verdikt, Verdikt::verno);  // 0 for the exact 0
}

TEST(Verdikt, RussianWords) {
  EXPECT_EQ(SlovoVerdikta(Verdikt::verno), "верно");
  EXPECT_EQ(SlovoVerdikta(Verdikt::neverno), "неверно");
  EXPECT_EQ(SlovoVerdikta(Verdikt::netOtveta), "нет ответа");
  EXPECT_EQ(SlovoVerdikta(Verdikt::neChislo), "не число");
}

// An answer exactly 3 % away passes whatever the binary rounding; a little more fails.
TEST(Proverit, ExactlyAtTheToleranceCounts) {
  struct Case {
    double tochno;
    const char* otvet;
    Verdikt verdikt;
  } cases[] = {
      {1, "0,97", Verdikt::verno},        {1, "1,03", Verdikt::verno},          {50, "48,5", Verdikt::verno},
      {50, "51,5", Verdikt::verno},       {0.45, "0,4365", Verdikt::verno},     {2.28, "2,3484", Verdikt::verno},
      {-1.16, "-1,1252", Verdikt::verno}, {0.0124, "0,012028", Verdikt::verno}, {1, "0,9699", Verdikt::neverno},
      {1, "1,0301", Verdikt::neverno},    {50, "48,49", Verdikt::neverno},      {-1.16, "1,16", Verdikt::neverno},
      {0, "0", Verdikt::verno},           {0, "1e-300", Verdikt::neverno},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otvet);
    Velichina v;
    v.znachenie = c.tochno;
    v.dopusk = kOtnositelnyDopusk * std::fabs(c.tochno);
    EXPECT_EQ(Proverit(v, RazobratOtvet(c.otvet)), c.verdikt);
  }
}

// ---- the labs ----

using Otvety = std::map<std::string, double>;

Otvety PoImeni(const std::vector<Velichina>& q) {
  Otvety r;
  for (const Velichina& v : q) r[v.imya] = v.znachenie;
  return r;
}

const Velichina& Najti(const std::vector<Velichina>& q, const std::string& imya) {
  for (const Velichina& v : q)
    if (v.imya == imya) return v;
  ADD_FAILURE() << "no " << imya;
  static const Velichina net;
  return net;
}

// A meter's number as shown.
double Pokaz(const Label& l) { return Chislo(std::string_view(l.caption).substr(l.caption.find("- ") + 2)); }

// x rounded to `cifr` significant digits, as the student writes it down.
double Okr(double x, int cifr) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, cifr);
  double v = 0;
  std::from_chars(buf, r.ptr, v);
  return v;
}

// The quantity a meter shows, by theme: the meter's label and the quantity's name.
std::vector<std::pair<const Label*, std::string>> PriboryVelichin(const Lab& lab) {
  const ViewState& v = lab.view;
  const int war = lab.st.NomWar;
  switch (*lab.st.Tema) {
    case KodTemy::POST: {
      static const char* kV[] = {"", "U4", "U1", "U2", "U3", "U1", "U4", "U3", "U4", "U4", "U1"};
      return {{&v.IzmerLab2, "I1"}, {&v.IzmerLab3, "I3"}, {&v.IzmerLab1, kV[war]}, {&v.IzmerLab4, "PO"}};
    }
    case KodTemy::POSL: {
      static const char* kV1[] = {"", "UR1", "UR1", "UC1", "UC1", "UR1", "UC1", "UL1", "UC1", "UC1", "UL1"};
      static const char* kV2[] = {"", "UL1", "UL1", "UR2", "UL2", "UC2", "UR2", "UC2", "UL2", "UL1", "UC2"};
      return {{&v.IzmerLab3, "I"}, {&v.IzmerLab4, "P"}, {&v.IzmerLab1, kV1[war]}, {&v.IzmerLab2, kV2[war]}};
    }
    case KodTemy::PARA:
    case KodTemy::REZI: return {{&v.IzmerLab1, "I"}, {&v.IzmerLab4, "P"}};
    case KodTemy::ZWEZNn:
    case KodTemy::ZWEZNo: {
      const std::string f(1, static_cast<char>(lab.st.FazaIzm - 'A' + 'a'));
      std::vector<std::pair<const Label*, std::string>> r = {
          {&v.IzmerLab1, "U" + f}, {&v.IzmerLab3, "I" + f}, {&v.IzmerLab2, lab.st.NulProv == "No" ? "UNn" : "INn"}};
      if (lab.st.TipNagr != '2') r.push_back({&v.IzmerLab4, "P" + f});
      return r;
    }
  }
  return {};
}

// A careful student: works every quantity out by the way the help gives, from the readings as
// shown and the panels' values, writing each intermediate result and answer with `cifr`
// significant digits. Ways of its own, not the program's tables: reactive powers and
// conductances from the panel's values, the rest from the meters where they show it.
Otvety Student(const Lab& lab, int cifr) {
  const ViewState& v = lab.view;
  const auto z = Znachenia(v);
  const auto R = [cifr](double x) { return Okr(x, cifr); };
  const Otvety tochno = PoImeni(VelichinyOpredelit(lab));
  Otvety s;
  const KodTemy tema = *lab.st.Tema;
  const int war = lab.st.NomWar;
  if (tema == KodTemy::POST) {
    const double E = z.at("E"), R1 = z.at("R1"), R2 = z.at("R2"), R3 = z.at("R3"), R4 = z.at("R4");
    const double A1 = Pokaz(v.IzmerLab2), A2 = Pokaz(v.IzmerLab3);
    double U[5], I[5];  // voltage and current of R1..R4
    if (war % 2) {
      s["RO"] = R(E / A1);
      I[1] = A1, I[3] = I[4] = A2;
      U[1] = R(R1 * A1), U[3] = R(R3 * A2), U[4] = R(R4 * A2), U[2] = R((R3 + R4) * A2);
      I[2] = R(U[2] / R2);
      s["I2"] = I[2];
    } else {
      s["RO"] = R(E / A2);
      I[1] = I[2] = A1, I[4] = A2;
      U[1] = R(R1 * A1), U[2] = R(R2 * A1), U[4] = R(R4 * A2), U[3] = R((R1 + R2) * A1);
      I[3] = R(U[3] / R3);
      s["I2"] = I[3];
    }
    s["I1"] = A1, s["I3"] = A2;
    for (int k = 1; k <= 4; ++k) {
      s["U" + std::to_string(k)] = U[k];
      s["P" + std::to_string(k)] = R(U[k] * I[k]);
    }
    s["PO"] = Pokaz(v.IzmerLab4);
  } else if (tema == KodTemy::POSL) {
    const double U = z.at("U"), A = Pokaz(v.IzmerLab3);
    s["Z"] = R(U / A);
    s["I"] = A;
    for (const char* e : {"R1", "R2"}) {
      s[std::string("U") + e] = R(z.at(e) * A);
      s[std::string("P") + e] = R(s[std::string("U") + e] * A);
    }
    for (const char* e : {"L1", "L2", "C1", "C2"}) {
      s[std::string("U") + e] = R(z.at(std::string("X") + e) * A);
      s[std::string("Q") + e] = R(z.at(std::string("X") + e) * R(A * A));
    }
    s["P"] = R(s["PR1"] + s["PR2"]);
    s["Q"] = R(s["QL1"] + s["QL2"] - s["QC1"] - s["QC2"]);
    s["S"] = R(U * A);
    s["cos"] = R(s["P"] / s["S"]);
  } else if (tema == KodTemy::PARA || tema == KodTemy::REZI) {
    const double U = z.at("U"), A1 = Pokaz(v.IzmerLab1), W = Pokaz(v.IzmerLab4);
    for (int k = 1; k <= 6; ++k) s["I" + std::to_string(k)] = R(tochno.at("I" + std::to_string(k)));
    const auto b = [&](const char* x1, const char* x2) { return R(R(1 / z.at(x1)) + R(1 / z.at(x2))); };
    s["g"] = b("R1", "R2");
    s["bL"] = b("XL1", "XL2");
    s["bC"] = b("XC1", "XC2");
    s["b"] = R(s["bL"] - s["bC"]);
    s["QL"] = R(U * U * s["bL"]);
    s["QC"] = R(U * U * s["bC"]);
    s["Q"] = R(s["QL"] - s["QC"]);
    s["I"] = A1;
    s["y"] = R(A1 / U);
    s["P"] = W;
    s["S"] = R(U * A1);
    s["cos"] = R(W / s["S"]);
    if (tema == KodTemy::REZI) s["fp"] = R(z.at("f") * std::sqrt(s["bL"] / s["bC"]));
  } else {
    // The changeable phase from its meters; the others from the panel's values.
    for (const auto& [imya, x] : tochno) s[imya] = R(x);
    const std::string f(1, static_cast<char>(lab.st.FazaIzm - 'A' + 'a'));
    const double Vf = Pokaz(v.IzmerLab1), Af = Pokaz(v.IzmerLab3);
    s["U" + f] = Vf;
    s["I" + f] = Af;
    if (lab.st.TipNagr == '2') {
      s["Q" + f] = (lab.st.TipReak == 'C' ? -1 : 1) * R(Vf * Af);
      s["S" + f] = R(Vf * Af);
    } else {
      s["P" + f] = Pokaz(v.IzmerLab4);
      s["PO"] = R(s["Pa"] + s["Pb"] + s["Pc"]);
    }
    const double Uf = z.at("Uл") / std::sqrt(3.0);
    if (lab.st.NulProv == "Nn") {
      // The phasor sum of the phase currents worked out from the panel's values.
      const std::complex<double> a = std::polar(1.0, 2 * M_PI / 3);
      const auto I = [&](char c) {
        const std::string r = std::string("R") + c, x = std::string("X") + c;
        return tochno.at(std::string("I") + c) == 0 ? 0.0 : R(Uf / (z.count(r) ? z.at(r) : z.at(x)));  // open: 0
      };
      s["INn"] = R(std::abs(I('a') + a * a * I('b') + a * I('c')));
    } else if (lab.st.Regim == "OR") {
      // The difference of the phase voltage and that of the changeable phase worked out.
      s["UNn"] = R(std::fabs(R(Uf) - R(tochno.at("U" + f))));
    }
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

// (a) Every answer of the careful student counts, intermediate results kept to three or four
// significant digits; and so does every reading copied as the answer of the quantity it shows.
TEST(ProverkaOtvetov, CarefulStudentFromTheReadingsPasses) {
  VseLaby([](const Laba& l) {
    const Lab& lab = l.lab;
    const auto q = VelichinyOpredelit(lab);
    for (int cifr : {3, 4}) {
      SCOPED_TRACE(std::to_string(cifr) + " digits");
      const Otvety s = Student(lab, cifr);
      std::vector<std::string> teksty;
      for (const Velichina& v : q) teksty.push_back(Tekst(s.at(v.imya), cifr));
      const auto o = ProveritOtvety(q, teksty);
      ASSERT_EQ(o.size(), q.size());
      for (size_t k = 0; k < q.size(); ++k)
        EXPECT_EQ(o[k].verdikt, Verdikt::verno)
            << q[k].imya << " = " << teksty[k] << ", exact " << q[k].znachenie << ", tolerance " << q[k].dopusk;
      EXPECT_EQ(ChisloVernyh(o), static_cast<int>(q.size()));
    }
    for (const auto& [pribor, imya] : PriboryVelichin(lab)) {
      const std::string tekst = pribor->caption.substr(pribor->caption.find("- ") + 2);
      const Velichina& v = Najti(q, imya);
      EXPECT_EQ(Proverit(v, RazobratOtvet(tekst.substr(0, tekst.find(' ')))), Verdikt::verno)
          << pribor->caption << " for " << imya << ", exact " << v.znachenie << ", tolerance " << v.dopusk;
    }
  });
}

// The tables of the ways of working fit every lab: a way for each quantity, which worked from the
// shown readings with every digit kept lands within the tolerance; a tolerance is never below 3 %.
TEST(ProverkaOtvetov, EveryQuantityHasItsWay) {
  VseLaby([](const Laba& l) {
    const auto q = VelichinyOpredelit(l.lab);
    std::string oshibka;
    const auto m = PoMarshrutam(l.lab, q, &oshibka);
    EXPECT_EQ(oshibka, "");
    ASSERT_EQ(m.size(), q.size());
    for (size_t k = 0; k < q.size(); ++k) {
      SCOPED_TRACE(q[k].imya);
      ASSERT_TRUE(std::isfinite(m[k].znachenie));
      ASSERT_TRUE(std::isfinite(q[k].dopusk));
      EXPECT_GE(q[k].dopusk, kOtnositelnyDopusk * std::fabs(q[k].znachenie));
      EXPECT_LE(std::fabs(m[k].znachenie - q[k].znachenie), q[k].dopusk * (1 + 1e-9));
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
  const auto z = Znachenia(lab.view);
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
  if (tema == KodTemy::POST && n == "RO")
    r.push_back({"all in series", z.at("R1") + z.at("R2") + z.at("R3") + z.at("R4")});
  if (n == "PO" && est("P1")) r.push_back({"PO = P1", t.at("P1")});
  if (n == "PO" && est("Pa")) r.push_back({"PO = 3 Pa", 3 * t.at("Pa")});
  if (n == "INn") r.push_back({"Ia + Ib + Ic", t.at("Ia") + t.at("Ib") + t.at("Ic")});
  if (Trehfaz(lab.st.Tema)) {
    const double Uf = z.at("Uл") / k3;
    if (n == "UNn") r.push_back({"UNn = Uф", Uf});
    if ((n == "Ub" || n == "Uc" || n == "Ua") && lab.st.NulProv == "No") r.push_back({"as if balanced", Uf});
  }
  return r;
}

// (b) Each typical mistake that misses by more than three tolerances fails.
TEST(ProverkaOtvetov, TypicalMistakesFail) {
  VseLaby([](const Laba& l) {
    const Lab& lab = l.lab;
    const auto q = VelichinyOpredelit(lab);
    const Otvety t = PoImeni(q);
    for (const Velichina& v : q) {
      for (const auto& [oshibka, w] : Oshibki(lab, v, t)) {
        if (!std::isfinite(w)) continue;
        const std::string tekst = Tekst(w, 4);
        const Razbor r = RazobratOtvet(tekst);
        ASSERT_EQ(r.vid, Razbor::chislo) << tekst;
        if (std::fabs(r.znachenie - v.znachenie) > 3 * v.dopusk) {
          EXPECT_EQ(Proverit(v, r), Verdikt::neverno)
              << v.imya << " " << oshibka << ": " << tekst << ", exact " << v.znachenie << ", tolerance " << v.dopusk;
        }
      }
    }
  });
}

// Where the lab-wide floor let small quantities through: each of these answers now fails, and the
// answers near them that a careful student gives pass.
TEST(ProverkaOtvetov, SmallQuantitiesAreJudgedByTheirOwnSize) {
  struct Case {
    const char* chto;
    KodTemy tema;
    int war, zad;
    Ustanovka u;
    const char* imya;
    double mnozhitel;  // the answer as a multiple of the exact value
    Verdikt verdikt;
  } cases[] = {
      {"REZI at 10 Hz, QC = 0", KodTemy::REZI, 1, 1, {{3, 100}}, "QC", 0, Verdikt::neverno},
      {"REZI at 10 Hz, QC", KodTemy::REZI, 1, 1, {{3, 100}}, "QC", 1.02, Verdikt::verno},
      {"REZI at 10 Hz, I3 40 % low", KodTemy::REZI, 1, 1, {{3, 100}}, "I3", 0.6, Verdikt::neverno},
      {"REZI at 10 Hz, I3 40 % high", KodTemy::REZI, 1, 1, {{3, 100}}, "I3", 1.4, Verdikt::neverno},
      {"REZI at 1 Hz, I3 x 10", KodTemy::REZI, 1, 1, {{3, 10}}, "I3", 10, Verdikt::neverno},
      {"REZI at 1 Hz, I3", KodTemy::REZI, 1, 1, {{3, 10}}, "I3", 0.98, Verdikt::verno},
      {"POST E = 10, R2 = R4 = 700, P3 at 30 %",
       KodTemy::POST,
       1,
       1,
       {{1, 10}, {2, 700}, {3, 700}},
       "P3",
       0.3,
       Verdikt::neverno},
      {"POST E = 10, R2 = R4 = 700, P3 at 170 %",
       KodTemy::POST,
       1,
       1,
       {{1, 10}, {2, 700}, {3, 700}},
       "P3",
       1.7,
       Verdikt::neverno},
      {"POST E = 10, R2 = R4 = 700, P3",
       KodTemy::POST,
       1,
       1,
       {{1, 10}, {2, 700}, {3, 700}},
       "P3",
       1.05,
       Verdikt::verno},
      {"REZI at 60 Hz, Q of the wrong sign", KodTemy::REZI, 1, 1, {{3, 600}}, "Q", -1, Verdikt::neverno},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chto);
    const Laba l(c.tema, c.war, c.zad, c.u);
    const auto q = VelichinyOpredelit(l.lab);
    const Velichina& v = Najti(q, c.imya);
    EXPECT_EQ(Proverit(v, RazobratOtvet(Tekst(c.mnozhitel * v.znachenie, 6))), c.verdikt)
        << "exact " << v.znachenie << ", tolerance " << v.dopusk;
  }
  // At 60 Hz QL = 41.7 and QC = 42.8: Q = -1.16, and -1.1 from the rounded terms passes.
  const auto q60 = VelichinyOpredelit(Laba(KodTemy::REZI, 1, 1, {{3, 600}}).lab);
  EXPECT_NEAR(Najti(q60, "QL").znachenie, 41.7, 0.05);
  EXPECT_NEAR(Najti(q60, "QC").znachenie, 42.8, 0.05);
  const Velichina& Q = Najti(q60, "Q");
  EXPECT_EQ(Proverit(Q, RazobratOtvet("-1,1")), Verdikt::verno);
  EXPECT_EQ(Proverit(Q, RazobratOtvet("+1,16")), Verdikt::neverno);
  EXPECT_EQ(Proverit(Q, RazobratOtvet("0")), Verdikt::neverno);
}

// Readings with two significant digits: in a sweep of small currents the ammeter's number copied
// as I passes, and so do the quantities worked out from it, while 10 % off does not.
TEST(ProverkaOtvetov, ReadingsWithFewDigits) {
  int dveCifry = 0;
  for (int32_t U : {10, 15, 20})
    for (int32_t R2 : {100, 400, 700})
      for (int32_t XC2 : {10, 200, 500, 800}) {
        const Laba l(KodTemy::POSL, 1, 1, {{1, U}, {2, R2}, {3, XC2}});
        SCOPED_TRACE(l.lab.view.IzmerLab3.caption);
        const auto q = VelichinyOpredelit(l.lab);
        const Velichina& I = Najti(q, "I");
        const double A = Pokaz(l.lab.view.IzmerLab3);
        // Under 0.02 A the reading keeps two significant digits, often more than 3 % from the current.
        if (I.znachenie < 0.02 && std::fabs(A - I.znachenie) > kOtnositelnyDopusk * I.znachenie) ++dveCifry;
        EXPECT_EQ(Proverit(I, RazobratOtvet(Tekst(A, 4))), Verdikt::verno);
        EXPECT_EQ(Proverit(Najti(q, "UR1"), RazobratOtvet(Tekst(100 * A, 4))), Verdikt::verno);
        EXPECT_EQ(Proverit(Najti(q, "PR1"), RazobratOtvet(Tekst(100 * A * A, 4))), Verdikt::verno);
        EXPECT_EQ(Proverit(I, RazobratOtvet(Tekst(1.1 * I.znachenie, 4))), Verdikt::neverno);
        EXPECT_EQ(Proverit(I, RazobratOtvet(Tekst(0.9 * I.znachenie, 4))), Verdikt::neverno);
      }
  EXPECT_GE(dveCifry, 3);
}

// Near zero: the exact 0 and the careful student's answer count; an answer off by 5 % of the
// lab's size does not, nor one off by far more than the rounding of the quantity's terms.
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
    const Velichina& v = Najti(q, c.imya);
    // The size of the lab: the source's (phase) voltage and current.
    const auto z = Znachenia(l.lab.view);
    const double U = Trehfaz(c.tema) ? z.at("Uл") / std::sqrt(3.0) : z.at("U");
    const double I = Trehfaz(c.tema) ? U / 110 : Najti(q, "I").znachenie;
    const double razmer = v.edinica == "В" ? U : v.edinica == "А" ? I : v.edinica == "См" ? I / U : U * I;
    EXPECT_LT(std::fabs(v.znachenie), 0.01 * razmer);
    EXPECT_LT(v.dopusk, 0.01 * razmer);
    EXPECT_EQ(Proverit(v, RazobratOtvet("0")), Verdikt::verno);
    for (int cifr : {3, 4})
      EXPECT_EQ(Proverit(v, RazobratOtvet(Tekst(Student(l.lab, cifr).at(c.imya), cifr))), Verdikt::verno);
    EXPECT_EQ(Proverit(v, RazobratOtvet(Tekst(v.znachenie + 0.05 * razmer, 4))), Verdikt::neverno);
    EXPECT_EQ(Proverit(v, RazobratOtvet(Tekst(v.znachenie - 0.05 * razmer, 4))), Verdikt::neverno);
  }
}

// Answers are paired with the quantities by position; missing texts are no answers.
TEST(ProverkaOtvetov, AllAnswersOfALab) {
  const Laba l(KodTemy::POST, 1, 1);
  const auto q = VelichinyOpredelit(l.lab);  // RO = 50, I1 = 2, I2 = 1, ...
  const auto o = ProveritOtvety(q, {"50", "2,05", "1.1", "x", "", "1e400"});
  ASSERT_EQ(o.size(), q.size());
  EXPECT_EQ(o[0].verdikt, Verdikt::verno);
  EXPECT_EQ(o[1].verdikt, Verdikt::verno);
  EXPECT_EQ(o[2].verdikt, Verdikt::neverno);
  EXPECT_EQ(o[3].verdikt, Verdikt::neChislo);
  EXPECT_EQ(o[3].otvet.soobshenie.rfind("Не число: «x»", 0), 0u);
  EXPECT_EQ(o[4].verdikt, Verdikt::netOtveta);
  EXPECT_EQ(o[5].verdikt, Verdikt::neChislo);
  EXPECT_EQ(o.back().verdikt, Verdikt::netOtveta);
  EXPECT_EQ(ChisloVernyh(o), 2);
}

}  // namespace
