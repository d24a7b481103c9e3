// The quantities to determine against the circuit laws, for every theme, variant, task and some settings.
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
#include "model/Opredelit.h"
#include "state/Lab.h"
#include "state/Tema.h"

using namespace elektr;

namespace {

using namespace laby;

using cd = std::complex<double>;
std::map<std::string, double> PoImeni(const std::vector<Velichina>& q) {
  std::map<std::string, double> r;
  for (const Velichina& v : q) r[v.imya] = v.znachenie;
  return r;
}

// The number of a reading "A  - 1.23 A" and half a unit of its last digit.
std::pair<double, double> Pokazanie(const Label& l) {
  const size_t p = l.caption.find("- ");
  EXPECT_NE(p, std::string::npos) << l.caption;
  const std::string_view s = std::string_view(l.caption).substr(p + 2);
  const size_t tochka = s.find('.'), konec = s.find(' ');
  const int cifr = tochka == std::string_view::npos ? 0 : static_cast<int>(konec - tochka - 1);
  return {Chislo(s), 0.5 * std::pow(10.0, -cifr)};
}

// A reading is the exact value 1 % high or low, or exact, shown with its digits.
void OdinProcent(const Label& l, double exact) {
  const auto [pokaz, poltsifry] = Pokazanie(l);
  EXPECT_LE(std::fabs(pokaz - exact), 0.01 * std::fabs(exact) * (1 + 1e-12) + poltsifry * (1 + 1e-9))
      << l.caption << " against " << exact;
}

// The branches of a parallel schematic by the number of their arrow: element letter and index.
std::map<int, std::string> Strelki(const std::string& opis) {
  std::map<int, std::string> r;
  for (size_t p = 5; p + 4 <= opis.size() && opis[p] != 'N'; p += 5) {
    const char c2 = opis[p + 1], c3 = opis[p + 2], c4 = opis[p + 3];
    const bool korotkaya = c2 >= '0' && c2 <= '9';
    const char bukva = korotkaya ? c3 : c2, indeks = korotkaya ? c2 : c3;
    if ((bukva == 'R' || bukva == 'L' || bukva == 'C') && c4 >= '1' && c4 <= '9')
      r[c4 - '0'] = std::string(1, bukva) + indeks;
  }
  return r;
}

// Admittance of a branch element from the panel values ("R1" -> 1/R1, "L2" -> -j/XL2, "C1" -> j/XC1).
cd Provodimost(const std::map<std::string, double>& z, const std::string& el) {
  if (el[0] == 'R') return 1.0 / z.at(el);
  if (el[0] == 'L') return cd(0, -1.0 / z.at("X" + el));
  return cd(0, 1.0 / z.at("X" + el));
}

// Node-voltage solution of the star-star circuit: source phase voltages of a, b, c; the loads; an
// open load has no admittance, a short-circuited one ties the load neutral to its line.
struct Zwezda {
  cd U[3], I[3], Vn;
};
Zwezda Uzlovoi(double Ul, const cd Z[3], bool nul, int obryv, int zamyk) {
  const double Uf = Ul / std::sqrt(3.0);
  const cd E[3] = {std::polar(Uf, 0.0), std::polar(Uf, -2 * M_PI / 3), std::polar(Uf, 2 * M_PI / 3)};
  cd Y[3];
  for (int k = 0; k < 3; ++k) Y[k] = k == obryv ? cd(0) : 1.0 / Z[k];
  Zwezda r;
  if (nul)
    r.Vn = 0;
  else if (zamyk >= 0)
    r.Vn = E[zamyk];
  else
    r.Vn = (E[0] * Y[0] + E[1] * Y[1] + E[2] * Y[2]) / (Y[0] + Y[1] + Y[2]);
  for (int k = 0; k < 3; ++k) {
    r.U[k] = E[k] - r.Vn;
    r.I[k] = r.U[k] * Y[k];
  }
  if (zamyk >= 0 && !nul) r.I[zamyk] = -(r.I[(zamyk + 1) % 3] + r.I[(zamyk + 2) % 3]);
  return r;
}

int Faza(char c) { return c == 'A' ? 0 : (c == 'B' ? 1 : (c == 'C' ? 2 : -1)); }

void Blizko(double a, double b, double masshtab, const char* chto) {
  EXPECT_NEAR(a, b, 1e-9 * masshtab + 1e-12) << chto;
}

// ---- per theme: the laws ----

void ZakonyPost(const Laba& l, const std::map<std::string, double>& q) {
  const auto z = Znachenia(l.lab.view);
  const double E = z.at("E"), R1 = z.at("R1"), R2 = z.at("R2"), R3 = z.at("R3"), R4 = z.at("R4");
  const double I1 = q.at("I1"), I2 = q.at("I2"), I3 = q.at("I3");
  const double U1 = q.at("U1"), U2 = q.at("U2"), U3 = q.at("U3"), U4 = q.at("U4");
  const double m = E / std::min({R1, R2, R3, R4});  // the largest current possible
  double Iist, IR[4];
  if (l.lab.st.NomWar % 2) {
    // R1 in series with E; R2 parallel to R3 + R4.
    Iist = I1, IR[0] = I1, IR[1] = I2, IR[2] = IR[3] = I3;
    Blizko(I1, I2 + I3, m, "KCL");
    Blizko(E, U1 + U2, E, "KVL source");
    Blizko(U2, U3 + U4, E, "KVL inner");
  } else {
    // R4 in series with E; R3 parallel to R1 + R2.
    Iist = I3, IR[0] = IR[1] = I1, IR[2] = I2, IR[3] = I3;
    Blizko(I3, I1 + I2, m, "KCL");
    Blizko(E, U4 + U3, E, "KVL source");
    Blizko(U3, U1 + U2, E, "KVL inner");
  }
  const double R[4] = {R1, R2, R3, R4}, U[4] = {U1, U2, U3, U4};
  double sumP = 0;
  for (int k = 0; k < 4; ++k) {
    Blizko(U[k], R[k] * IR[k], E, "Ohm");
    Blizko(q.at("P" + std::to_string(k + 1)), U[k] * U[k] / R[k], E * m, "P = U²/R");
    sumP += q.at("P" + std::to_string(k + 1));
  }
  Blizko(q.at("PO"), sumP, E * m, "power balance");
  Blizko(q.at("PO"), E * Iist, E * m, "source power");
  Blizko(q.at("RO") * Iist, E, E, "RO = E / I");
}

void ZakonyPosl(const Laba& l, const std::map<std::string, double>& q) {
  const auto z = Znachenia(l.lab.view);
  const double U = z.at("U"), I = q.at("I");
  const double R1 = z.at("R1"), R2 = z.at("R2");
  const double XL1 = z.at("XL1"), XL2 = z.at("XL2"), XC1 = z.at("XC1"), XC2 = z.at("XC2");
  const double S = U * U / 100;  // above every power of the range
  Blizko(q.at("UR1"), R1 * I, U, "UR1");
  Blizko(q.at("UR2"), R2 * I, U, "UR2");
  Blizko(q.at("UL1"), XL1 * I, U, "UL1");
  Blizko(q.at("UL2"), XL2 * I, U, "UL2");
  Blizko(q.at("UC1"), XC1 * I, U, "UC1");
  Blizko(q.at("UC2"), XC2 * I, U, "UC2");
  // Kirchhoff's voltage law with phasors: the current as reference.
  const cd sum = cd(q.at("UR1") + q.at("UR2"), q.at("UL1") + q.at("UL2") - q.at("UC1") - q.at("UC2"));
  Blizko(std::abs(sum), U, U, "KVL");
  Blizko(q.at("Z"), U / I, U, "Z = U/I");
  Blizko(q.at("PR1"), q.at("UR1") * q.at("UR1") / R1, S, "PR1");
  Blizko(q.at("PR2"), q.at("UR2") * q.at("UR2") / R2, S, "PR2");
  Blizko(q.at("P"), q.at("PR1") + q.at("PR2"), S, "P");
  Blizko(q.at("QL1"), q.at("UL1") * q.at("UL1") / XL1, S, "QL1");
  Blizko(q.at("QL2"), q.at("UL2") * q.at("UL2") / XL2, S, "QL2");
  Blizko(q.at("QC1"), q.at("UC1") * q.at("UC1") / XC1, S, "QC1");
  Blizko(q.at("QC2"), q.at("UC2") * q.at("UC2") / XC2, S, "QC2");
  // Q is positive for an inductive circuit, negative for a capacitive one.
  Blizko(q.at("Q"), std::imag(cd(U, 0) * std::conj(U / cd(R1 + R2, XL1 + XL2 - XC1 - XC2))), S, "Q");
  Blizko(q.at("S"), U * I, S, "S = U·I");
  Blizko(q.at("S") * q.at("S"), q.at("P") * q.at("P") + q.at("Q") * q.at("Q"), S * S, "S² = P² + Q²");
  Blizko(q.at("cos"), q.at("P") / q.at("S"), 1, "cos = P/S");
}

void ZakonyPara(const Laba& l, const std::map<std::string, double>& q) {
  const Lab& lab = l.lab;
  const auto z = Znachenia(lab.view);
  const double U = z.count("U") ? z.at("U") : 0;
  const auto strelki = Strelki(lab.cx.StrCxem);
  ASSERT_EQ(strelki.size(), 6u);
  const double m = U / 10;  // above every current
  // Each branch takes U times its admittance; the total current is the phasor sum.
  cd Y = 0;
  double g = 0, bL = 0, bC = 0;
  for (const auto& [n, el] : strelki) {
    const cd y = Provodimost(z, el);
    Blizko(q.at("I" + std::to_string(n)), U * std::abs(y), m, el.c_str());
    Y += y;
    if (el[0] == 'R') g += y.real();
    if (el[0] == 'L') bL -= y.imag();
    if (el[0] == 'C') bC += y.imag();
  }
  Blizko(q.at("I"), U * std::abs(Y), m, "KCL");
  Blizko(q.at("g"), g, 1, "g");
  Blizko(q.at("bL"), bL, 1, "bL");
  Blizko(q.at("bC"), bC, 1, "bC");
  Blizko(q.at("b"), bL - bC, 1, "b = bL - bC");
  Blizko(q.at("y"), q.at("I") / U, 1, "y = I/U");
  Blizko(q.at("y") * q.at("y"), q.at("g") * q.at("g") + q.at("b") * q.at("b"), 1, "y² = g² + b²");
  const double S = U * m;
  const cd Sk = cd(U, 0) * std::conj(U * Y);  // P + jQ
  Blizko(q.at("P"), Sk.real(), S, "P");
  Blizko(q.at("Q"), Sk.imag(), S, "Q");
  Blizko(q.at("QL"), U * U * bL, S, "QL");
  Blizko(q.at("QC"), U * U * bC, S, "QC");
  Blizko(q.at("Q"), q.at("QL") - q.at("QC"), S, "Q = QL - QC");
  EXPECT_TRUE(q.at("Q") == 0 || (q.at("Q") > 0) == (q.at("b") > 0)) << "b has the sign of Q";
  Blizko(q.at("S"), U * q.at("I"), S, "S = U·I");
  Blizko(q.at("S") * q.at("S"), q.at("P") * q.at("P") + q.at("Q") * q.at("Q"), S * S, "S² = P² + Q²");
  Blizko(q.at("cos"), q.at("P") / q.at("S"), 1, "cos = P/S");
}

// "REZI": at fp the inductive and capacitive susceptances are equal, with the reactances referred
// to 50 Hz: those of the start, or a reactance stepped after the frequency divided by f / 50.
void RezonansRezi(const Laba& l, const std::map<std::string, double>& q, const Ustanovka& u) {
  const auto start = Znachenia(Laba(KodTemy::REZI, l.lab.st.NomWar, l.lab.st.NomZad).lab.view);
  auto z = Znachenia(l.lab.view);
  const double k = z.at("f") / 50;
  double X50[4] = {start.at("XL1"), start.at("XC1"), start.at("XL2"), start.at("XC2")};
  bool chastota = false;
  for (const auto& [row, pos] : u) {
    if (row == 3) chastota = true, X50[2] = start.at("XL2"), X50[3] = start.at("XC2");
    if (row == 1) X50[2] = chastota ? pos / k : pos;
    if (row == 2) X50[3] = chastota ? pos * k : pos;
  }
  const double fp = q.at("fp"), kp = fp / 50;
  const double bL = 1 / (X50[0] * kp) + 1 / (X50[2] * kp), bC = kp / X50[1] + kp / X50[3];
  EXPECT_NEAR(bL, bC, 1e-12 * bL) << "fp " << fp;
  // The lab itself at fp: where the rows keep the rescaled start values, the reactive currents
  // nearly cancel there, better than 1 Hz away.
  bool izStarta = true;
  for (const auto& [row, pos] : u) izStarta = izStarta && (row == 3 || pos == start.at(row == 1 ? "XL2" : "XC2"));
  if (!izStarta) return;
  auto razn = [&](double f) {
    Laba r(KodTemy::REZI, l.lab.st.NomWar, l.lab.st.NomZad, {{3, static_cast<int32_t>(std::lround(f * 10))}});
    return std::fabs(r.lab.st.TokC[4] - r.lab.st.TokL[4]) / r.lab.st.TokL[4];
  };
  const double d = razn(fp);
  EXPECT_LT(d, 0.01);
  EXPECT_LT(d, razn(fp - 1));
  EXPECT_LT(d, razn(fp + 1));
}

void ZakonyZwez(const Laba& l, const std::map<std::string, double>& q) {
  const LabState& st = l.lab.st;
  const auto z = Znachenia(l.lab.view);
  const double Ul = z.at("Uл");
  // The loads as the panels name them: "Ra" or "Xb"; inductive or capacitive by the task.
  const cd rod = st.TipNagr == '2' ? (st.TipReak == 'C' ? cd(0, -1) : cd(0, 1)) : cd(1);
  cd Z[3];
  const char* fazy = "abc";
  for (int k = 0; k < 3; ++k) {
    const std::string r = std::string("R") + fazy[k], x = std::string("X") + fazy[k];
    Z[k] = rod * (z.count(r) ? z.at(r) : z.at(x));
  }
  const bool nul = st.NulProv == "Nn";
  const int obryv = st.Regim[0] == 'O' && st.Regim != "OR" ? Faza(st.Regim[1]) : -1;
  const int zamyk = st.Regim[0] == 'K' ? Faza(st.Regim[1]) : -1;
  const Zwezda r = Uzlovoi(Ul, Z, nul, obryv, zamyk);
  const double mU = Ul, mI = Ul / 10, mS = Ul * Ul / 10;
  double PO = 0;
  for (int k = 0; k < 3; ++k) {
    const std::string f(1, fazy[k]);
    Blizko(q.at("U" + f), std::abs(r.U[k]), mU, ("U" + f).c_str());
    Blizko(q.at("I" + f), std::abs(r.I[k]), mI, ("I" + f).c_str());
    const cd S = r.U[k] * std::conj(r.I[k]);  // P + jQ of the phase
    if (st.TipNagr == '2') {
      Blizko(q.at("Q" + f), S.imag(), mS, ("Q" + f).c_str());
      Blizko(q.at("S" + f), q.at("U" + f) * q.at("I" + f), mS, ("S" + f).c_str());
      Blizko(q.at("S" + f), std::abs(S), mS, "S = |P + jQ|");
      EXPECT_NEAR(S.real(), 0, 1e-9 * mS);
    } else {
      Blizko(q.at("P" + f), S.real(), mS, ("P" + f).c_str());
      EXPECT_NEAR(S.imag(), 0, 1e-9 * mS);
      PO += S.real();
    }
  }
  if (st.TipNagr != '2') Blizko(q.at("PO"), PO, mS, "PO");
  if (nul)
    Blizko(q.at("INn"), std::abs(r.I[0] + r.I[1] + r.I[2]), mI, "INn = |Ia + Ib + Ic|");
  else
    Blizko(q.at("UNn"), std::abs(r.Vn), mU, "UNn");
}

// The meters read the exact values within their 1 % and the last digit shown.
void Pokazania(const Laba& l, const std::map<std::string, double>& q) {
  const Lab& lab = l.lab;
  const ViewState& v = lab.view;
  const KodTemy tema = *lab.st.Tema;
  const int war = lab.st.NomWar;
  if (tema == KodTemy::POST) {
    // The resistor each schematic draws the voltmeter across.
    static const char* kV[] = {"", "U4", "U1", "U2", "U3", "U1", "U4", "U3", "U4", "U4", "U1"};
    OdinProcent(v.IzmerLab2, q.at("I1"));  // A1
    OdinProcent(v.IzmerLab3, q.at("I3"));  // A2
    OdinProcent(v.IzmerLab1, q.at(kV[war]));
    OdinProcent(v.IzmerLab4, q.at("PO"));
  } else if (tema == KodTemy::POSL) {
    static const char* kV1[] = {"", "UR1", "UR1", "UC1", "UC1", "UR1", "UC1", "UL1", "UC1", "UC1", "UL1"};
    static const char* kV2[] = {"", "UL1", "UL1", "UR2", "UL2", "UC2", "UR2", "UC2", "UL2", "UL1", "UC2"};
    OdinProcent(v.IzmerLab3, q.at("I"));
    OdinProcent(v.IzmerLab4, q.at("P"));
    OdinProcent(v.IzmerLab1, q.at(kV1[war]));
    OdinProcent(v.IzmerLab2, q.at(kV2[war]));
  } else if (tema == KodTemy::PARA || tema == KodTemy::REZI) {
    // A1 carries every branch, A2 the branches from arrow 3 on, A3 those from arrow 5 on.
    const auto strelki = Strelki(lab.cx.StrCxem);
    auto tok = [&](int ot) {
      cd I = 0;
      for (const auto& [n, el] : strelki) {
        const double a = q.at("I" + std::to_string(n));
        if (n >= ot) I += el[0] == 'R' ? cd(a) : (el[0] == 'L' ? cd(0, -a) : cd(0, a));
      }
      return std::abs(I);
    };
    OdinProcent(v.IzmerLab1, q.at("I"));
    OdinProcent(v.IzmerLab1, tok(1));
    OdinProcent(v.IzmerLab2, tok(3));
    OdinProcent(v.IzmerLab3, tok(5));
    OdinProcent(v.IzmerLab4, q.at("P"));
  } else {
    const std::string f(1, static_cast<char>(lab.st.FazaIzm - 'A' + 'a'));
    OdinProcent(v.IzmerLab1, q.at("U" + f));
    OdinProcent(v.IzmerLab2, lab.st.NulProv == "No" ? q.at("UNn") : q.at("INn"));
    OdinProcent(v.IzmerLab3, q.at("I" + f));
    OdinProcent(v.IzmerLab4, lab.st.TipNagr == '2' ? 0.0 : q.at("P" + f));
  }
}

}  // namespace

// The panel's list, in its order, with captions and units.
TEST(Opredelit, PanelListsCaptionsAndUnits) {
  struct Case {
    KodTemy tema;
    int zad;
    const char* imena;
    const char* edinicy;
  } cases[] = {
      {KodTemy::POST, 1, "RO I1 I2 I3 U1 U2 U3 U4 P1 P2 P3 P4 PO", "Ом А А А В В В В Вт Вт Вт Вт Вт"},
      {KodTemy::POSL, 2, "Z I UR1 UR2 UL1 UL2 UC1 UC2 PR1 PR2 P QL1 QL2 QC1 QC2 Q S cos",
       "Ом А В В В В В В Вт Вт Вт вар вар вар вар вар В·А -"},
      {KodTemy::PARA, 1, "I1 I2 I3 I4 I5 I6 I g bC bL b y P QC QL Q S cos",
       "А А А А А А А См См См См См Вт вар вар вар В·А -"},
      {KodTemy::REZI, 3, "I1 I2 I3 I4 I5 I6 I g bC bL b y P QC QL Q S cos fp",
       "А А А А А А А См См См См См Вт вар вар вар В·А - Гц"},
      {KodTemy::ZWEZNn, 1, "Ua Ub Uc Ia Ib Ic Pa Pb Pc PO INn", "В В В А А А Вт Вт Вт Вт А"},
      {KodTemy::ZWEZNn, 4, "Ua Ub Uc Ia Ib Ic Qa Qb Qc Sa Sb Sc INn", "В В В А А А вар вар вар В·А В·А В·А А"},
      {KodTemy::ZWEZNo, 5, "Ua Ub Uc Ia Ib Ic Pa Pb Pc PO UNn", "В В В А А А Вт Вт Вт Вт В"},
      {KodTemy::ZWEZNo, 6, "Ua Ub Uc Ia Ib Ic Qa Qb Qc Sa Sb Sc UNn", "В В В А А А вар вар вар В·А В·А В·А В"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ImyaTemy(c.tema));
    const auto q = VelichinyOpredelit(Laba(c.tema, 3, c.zad).lab);
    std::string imena, edinicy;
    for (const Velichina& v : q) {
      imena += (imena.empty() ? "" : " ") + v.imya;
      edinicy += (edinicy.empty() ? "" : " ") + (v.edinica.empty() ? std::string("-") : v.edinica);
      EXPECT_EQ(v.podpis, v.podpisOsn + v.podpisIndeks);
      EXPECT_TRUE(std::isfinite(v.znachenie)) << v.imya;
    }
    EXPECT_EQ(imena, c.imena);
    EXPECT_EQ(edinicy, c.edinicy);
  }
  // Captions as the panel writes them.
  const auto posl = VelichinyOpredelit(Laba(KodTemy::POSL, 1, 1).lab);
  EXPECT_EQ(posl[4].podpisOsn, "U");
  EXPECT_EQ(posl[4].podpisIndeks, "L1");
  EXPECT_EQ(posl[4].podpis, "UL1");
  EXPECT_EQ(posl.back().podpis, "cos φ");
  EXPECT_EQ(posl.back().podpisIndeks, "");
  const auto post = VelichinyOpredelit(Laba(KodTemy::POST, 1, 1).lab);
  EXPECT_EQ(post[0].podpis, "RO");
  EXPECT_EQ(post[0].podpisIndeks, "O");
  const auto zw = VelichinyOpredelit(Laba(KodTemy::ZWEZNn, 1, 1).lab);
  EXPECT_EQ(zw[9].podpis, "Po");
  EXPECT_EQ(zw[10].podpisOsn, "I");
  EXPECT_EQ(zw[10].podpisIndeks, "Nn");
  const auto rezi = VelichinyOpredelit(Laba(KodTemy::REZI, 1, 1).lab);
  EXPECT_EQ(rezi[8].podpis, "bC");
  EXPECT_EQ(rezi.back().podpis, "fp");
  // No theme, no quantities.
  EXPECT_TRUE(VelichinyOpredelit(Lab{}).empty());
}

TEST(Opredelit, WorkedExamples) {
  auto q = PoImeni(VelichinyOpredelit(Laba(KodTemy::POST, 1, 1).lab));
  EXPECT_DOUBLE_EQ(q["RO"], 50);
  EXPECT_DOUBLE_EQ(q["PO"], 200);
  EXPECT_DOUBLE_EQ(q["P2"], 60);
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::POSL, 1, 1).lab));
  EXPECT_NEAR(q["Z"], 223.607, 5e-4);
  EXPECT_NEAR(q["Q"], -20, 1e-9);  // capacitive: X = -100, I² = 0.2
  EXPECT_NEAR(q["cos"], 200 / 223.607, 1e-6);
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::POSL, 1, 1, {{3, 100}}).lab));
  EXPECT_NEAR(q["Q"], 0, 1e-12);  // resonance
  EXPECT_DOUBLE_EQ(q["cos"], 1);
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::PARA, 1, 1).lab));
  EXPECT_NEAR(q["I"], 0.68180, 5e-6);
  EXPECT_NEAR(q["b"], 1.0 / 200 - 1.0 / 280, 1e-15);
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::REZI, 1, 1).lab));
  EXPECT_NEAR(q["fp"], 50 * std::sqrt(560.0 / 400), 1e-12);  // 59.16 Hz
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::ZWEZNn, 1, 1, {{2, 55}}).lab));
  EXPECT_NEAR(q["INn"], 1.99448, 5e-6);
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::ZWEZNo, 1, 1, {{2, 55}}).lab));
  EXPECT_NEAR(q["UNn"], 54.848, 5e-4);
  q = PoImeni(VelichinyOpredelit(Laba(KodTemy::ZWEZNo, 5, 4).lab));
  EXPECT_NEAR(q["Qb"], -190 * 380.0 / 220, 1e-9);  // capacitive: negative
  EXPECT_EQ(q["Qc"], 0);                           // the open phase
  EXPECT_FALSE(std::signbit(q["Qc"]));
}

TEST(Opredelit, CircuitLawsAndMetersEveryLab) {
  VseLaby([](const Laba& l) {
    const auto spisok = VelichinyOpredelit(l.lab);
    const auto q = PoImeni(spisok);
    ASSERT_EQ(q.size(), spisok.size()) << "names are unique";
    const KodTemy tema = *l.lab.st.Tema;
    if (tema == KodTemy::POST) ZakonyPost(l, q);
    if (tema == KodTemy::POSL) ZakonyPosl(l, q);
    if (tema == KodTemy::PARA || tema == KodTemy::REZI) ZakonyPara(l, q);
    if (tema == KodTemy::ZWEZNn || tema == KodTemy::ZWEZNo) ZakonyZwez(l, q);
    Pokazania(l, q);
  });
}

TEST(Opredelit, ReziResonanceFrequency) {
  for (int32_t war = 1; war <= 10; ++war)
    for (int32_t zad = 1; zad <= 4; ++zad)
      for (const Ustanovka& u : Ustanovki(KodTemy::REZI)) {
        SCOPED_TRACE(Imya(KodTemy::REZI, war, zad, u));
        const Laba l(KodTemy::REZI, war, zad, u);
        RezonansRezi(l, PoImeni(VelichinyOpredelit(l.lab)), u);
      }
}

// A typed name finds its quantity: the name, or the caption as the panel shows it, with Cyrillic
// look-alikes, any case, spaces; nothing for a name of no quantity or of two.
TEST(Opredelit, QuantityByTypedName) {
  struct Case {
    KodTemy tema;
    int zad;
    const char* tekst;
    const char* imya;  // "" for none
  } cases[] = {
      {KodTemy::ZWEZNn, 1, "PO", "PO"},
      {KodTemy::ZWEZNn, 1, "Po", "PO"},
      {KodTemy::ZWEZNn, 1, "Р\u043e", "PO"},  // Cyrillic Р and о
      {KodTemy::ZWEZNn, 1, "I\u0430", "Ia"},  // Cyrillic а, as the panel writes it
      {KodTemy::ZWEZNn, 1, "Ia", "Ia"},
      {KodTemy::ZWEZNn, 1, "INn", "INn"},
      {KodTemy::ZWEZNn, 1, "I_Nn", "INn"},
      {KodTemy::ZWEZNo, 1, "UNn", "UNn"},
      {KodTemy::ZWEZNo, 1, "unn", "UNn"},
      {KodTemy::ZWEZNo, 1, "U\u0441", "Uc"},  // Cyrillic с
      {KodTemy::POSL, 1, "cos", "cos"},
      {KodTemy::POSL, 1, "cos φ", "cos"},
      {KodTemy::POSL, 1, "Cos \u0444", "cos"},  // Cyrillic ф
      {KodTemy::POSL, 1, "U L1", "UL1"},
      {KodTemy::POSL, 1, "Q\u0421 2", "QC2"},  // Cyrillic С
      {KodTemy::POST, 1, "R\u041e", "RO"},     // Cyrillic О
      {KodTemy::REZI, 1, "fp", "fp"},
      {KodTemy::REZI, 1, "b\u0421", "bC"},
      {KodTemy::REZI, 1, "b", "b"},
      {KodTemy::POST, 1, "Ia", ""},
      {KodTemy::POST, 1, "", ""},
      {KodTemy::POST, 1, "  ", ""},
      {KodTemy::POST, 1, "P", ""},
      {KodTemy::POSL, 1, "Q L", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tekst);
    const auto q = VelichinyOpredelit(Laba(c.tema, 1, c.zad).lab);
    const int i = NaitiVelichinu(q, c.tekst);
    EXPECT_EQ(i < 0 ? std::string() : q[static_cast<size_t>(i)].imya, c.imya);
  }
  // In every lab each name and each caption finds its own quantity, and no two quantities share one.
  VseLaby([](const Laba& l) {
    const auto q = VelichinyOpredelit(l.lab);
    for (size_t i = 0; i < q.size(); ++i) {
      EXPECT_EQ(NaitiVelichinu(q, q[i].imya), static_cast<int>(i)) << q[i].imya;
      EXPECT_EQ(NaitiVelichinu(q, q[i].podpis), static_cast<int>(i)) << q[i].podpis;
    }
  });
}

// The tolerance is 3 % of the quantity where nothing is rounded on its way (a current from the
// panel's values), and wider only by the rounding of what it is worked from.
TEST(Opredelit, ToleranceOfEachQuantity) {
  const auto para = VelichinyOpredelit(Laba(KodTemy::PARA, 1, 1).lab);
  EXPECT_DOUBLE_EQ(para[0].dopusk, 0.03 * para[0].znachenie);  // I1 = U/R1
  // I = A1 read as "0.675": half a thousandth more.
  EXPECT_NEAR(para[6].dopusk, 0.03 * para[6].znachenie + 0.0005, 1e-9);
  const auto zw = VelichinyOpredelit(Laba(KodTemy::ZWEZNo, 1, 3).lab);  // the open phase b
  EXPECT_EQ(zw[4].imya, "Ib");
  EXPECT_EQ(zw[4].dopusk, 0);                                           // an exact 0 from the panel
  const auto zn = VelichinyOpredelit(Laba(KodTemy::ZWEZNn, 1, 1).lab);  // symmetric
  EXPECT_EQ(zn.back().imya, "INn");
  EXPECT_EQ(zn.back().znachenie, 0);
  EXPECT_NEAR(zn.back().dopusk, 3 * 0.005, 1e-9);  // Ia, Ib, Ic = 1.99 each, rounded
}
