// The quantities to determine of each theme, computed from the lab's state, and finding one by a typed name.
#include "model/Opredelit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "model/Marshruty.h"
#include "state/Lab.h"
#include "state/Okrugl.h"

namespace elektr {

namespace {

// Turns the lab's voltages and currents into the list of quantities the student must find, each
// with its tolerance, and looks an entry up by a typed name. VelichinyOpredelit picks a builder
// from a table by theme; the builder appends its entries through Dobavit in panel order, and
// PoMarshrutam's result for that list then widens the tolerances index by index. The builders read
// lab.st as it stands, so the calculation has to match the arrow positions before they run.
constexpr const char* kOm = "Ом";
constexpr const char* kAmper = "А";
constexpr const char* kVolt = "В";
constexpr const char* kVatt = "Вт";
constexpr const char* kVar = "вар";
constexpr const char* kVA = "В·А";
constexpr const char* kSimens = "См";
constexpr const char* kGerc = "Гц";

using Spisok = std::vector<Velichina>;

void Dobavit(Spisok& s, std::string imya, std::string osn, std::string indeks, const char* edinica, double v) {
  Velichina q;
  q.imya = std::move(imya);
  // The caption is joined before its two parts are moved away; after the moves their contents
  // could not be relied on.
  q.podpis = osn + indeks;
  q.podpisOsn = std::move(osn);
  q.podpisIndeks = std::move(indeks);
  q.edinica = edinica;
  q.znachenie = v == 0 ? 0.0 : v;  // no negative zero
  s.push_back(std::move(q));
}

// A quantity whose name is its caption: letter and subscript written together.
void Dobavit(Spisok& s, const std::string& osn, const std::string& indeks, const char* edinica, double v) {
  // For names that differ from their caption ("cos", "PO") the longer overload is called directly.
  Dobavit(s, osn + indeks, osn, indeks, edinica, v);
}

// With no apparent power the ratio would be 0/0, a NaN that no answer could match, so the factor
// is taken as 1.
void DobavitCos(Spisok& s, double P, double S) { Dobavit(s, "cos", "cos φ", "", "", S != 0 ? P / S : 1.0); }

// ---- direct current ----

Spisok Post(const Lab& lab) {
  const LabState& st = lab.st;
  const double E = lab.view.UpD1.position;
  const auto& I = st.TokI;
  // The current of each resistor R1..R4.
  double IR[5];
  // The variant's parity decides which resistors are in series: R3 and R4 share I[3] in odd
  // variants, R1 and R2 share I[1] in even ones. IR[0] is never set, so loops over IR start at 1.
  if (st.NomWar % 2 != 0) {
    IR[1] = I[1], IR[2] = I[2], IR[3] = IR[4] = I[3];
  } else {
    IR[1] = IR[2] = I[1], IR[3] = I[2], IR[4] = I[3];
  }
  Spisok s;
  // I[0] is the source current, the same one that gives the source power below.
  Dobavit(s, "R", "O", kOm, E / I[0]);
  for (int k = 1; k <= 3; ++k) Dobavit(s, "I", std::to_string(k), kAmper, I[k]);
  for (int k = 1; k <= 4; ++k) Dobavit(s, "U", std::to_string(k), kVolt, st.NaprR[k]);
  for (int k = 1; k <= 4; ++k) Dobavit(s, "P", std::to_string(k), kVatt, st.NaprR[k] * IR[k]);
  Dobavit(s, "P", "O", kVatt, E * I[0]);
  return s;
}

// ---- series R, L, C ----

Spisok Posl(const Lab& lab) {
  const LabState& st = lab.st;
  const double U = lab.view.UpD1.position;
  const double I = st.TokI[0];
  const double QL1 = st.NaprL[1] * I, QL2 = st.NaprL[2] * I;
  const double QC1 = st.NaprC[1] * I, QC2 = st.NaprC[2] * I;
  const double PR1 = st.NaprR[1] * I, PR2 = st.NaprR[2] * I;
  // Only the resistors take active power, so P is their sum, while S uses the source voltage; 60 W
  // at 100 V·A gives cos φ = 0.6.
  const double P = PR1 + PR2, S = U * I;
  Spisok s;
  Dobavit(s, "Z", "", kOm, st.PolnZ);
  Dobavit(s, "I", "", kAmper, I);
  Dobavit(s, "U", "R1", kVolt, st.NaprR[1]);
  Dobavit(s, "U", "R2", kVolt, st.NaprR[2]);
  Dobavit(s, "U", "L1", kVolt, st.NaprL[1]);
  Dobavit(s, "U", "L2", kVolt, st.NaprL[2]);
  Dobavit(s, "U", "C1", kVolt, st.NaprC[1]);
  Dobavit(s, "U", "C2", kVolt, st.NaprC[2]);
  Dobavit(s, "P", "R1", kVatt, PR1);
  Dobavit(s, "P", "R2", kVatt, PR2);
  Dobavit(s, "P", "", kVatt, P);
  Dobavit(s, "Q", "L1", kVar, QL1);
  Dobavit(s, "Q", "L2", kVar, QL2);
  Dobavit(s, "Q", "C1", kVar, QC1);
  Dobavit(s, "Q", "C2", kVar, QC2);
  // The one signed entry here. With reactances 150 and 150 against 200 and 60 at 1 A it is 150 +
  // 150 - 200 - 60 = 40 var, inductive.
  Dobavit(s, "Q", "", kVar, QL1 + QL2 - QC1 - QC2);
  Dobavit(s, "S", "", kVA, S);
  DobavitCos(s, P, S);
  return s;
}

// ---- parallel R, L, C and the resonance of currents ----

double IstochnikPara(const Lab& lab) {
  // In REZI the first arrow control holds a reactance, so the voltage has to come from the
  // constants.
  return lab.st.Tema == KodTemy::REZI ? static_cast<double>(lab.st.PostZn[1])
                                      : static_cast<double>(lab.view.UpD1.position);
}

// Sums of the element currents by kind.
struct TokiPara {
  double R = 0, L = 0, C = 0;
};
TokiPara SummyPara(const LabState& st) {
  TokiPara t;
  // Index 0 is summed too, in step with the index characters '0' to '3' that ElementyVetvey
  // accepts.
  for (int i = 0; i <= 3; ++i) t.R += st.TokR[i], t.L += st.TokL[i], t.C += st.TokC[i];
  return t;
}

Spisok Para(const Lab& lab) {
  const LabState& st = lab.st;
  const double U = IstochnikPara(lab);
  // The branch currents by the number of their arrow.
  double Ivetvi[7] = {};
  // The array index is the arrow number: an element R with index '2' on arrow 5 puts TokR[2] into
  // Ivetvi[5]. Arrows without an element keep a current of 0.
  const auto vetvi = ElementyVetvey(lab);
  for (size_t k = 1; k < vetvi.size(); ++k) {
    const auto [bukva, indeks] = vetvi[k];
    if (bukva == 0) continue;
    const size_t i = static_cast<size_t>(indeks - '0');
    Ivetvi[k] = bukva == 'R' ? st.TokR[i] : bukva == 'L' ? st.TokL[i] : st.TokC[i];
  }
  const TokiPara t = SummyPara(st);
  // The inductive and capacitive currents are in antiphase and both at right angles to the
  // resistive one. With R = 3 A, L = 5 A, C = 1 A the total is hypot(3, -4) = 5 A; at resonance
  // only the resistive part is left.
  const double I = std::hypot(t.R, t.C - t.L);
  const double P = U * t.R, QL = U * t.L, QC = U * t.C, Sp = U * I;
  Spisok s;
  for (int k = 1; k <= 6; ++k) Dobavit(s, "I", std::to_string(k), kAmper, Ivetvi[k]);
  Dobavit(s, "I", "", kAmper, I);
  Dobavit(s, "g", "", kSimens, t.R / U);
  Dobavit(s, "b", "C", kSimens, t.C / U);
  Dobavit(s, "b", "L", kSimens, t.L / U);
  // Here the sign counts, unlike under hypot: inductive minus capacitive, as in Q. 5 A against 1 A
  // at 100 V gives 0.04 См.
  Dobavit(s, "b", "", kSimens, (t.L - t.C) / U);
  Dobavit(s, "y", "", kSimens, I / U);
  Dobavit(s, "P", "", kVatt, P);
  Dobavit(s, "Q", "C", kVar, QC);
  Dobavit(s, "Q", "L", kVar, QL);
  Dobavit(s, "Q", "", kVar, QL - QC);
  Dobavit(s, "S", "", kVA, Sp);
  DobavitCos(s, P, Sp);
  if (lab.st.Tema == KodTemy::REZI) Dobavit(s, "f", "p", kGerc, ChastotaRezonansa(lab));
  return s;
}

// ---- three-phase ----

// Index in the lab's arrays (phase order of FazaIzm) of phase 0, 1, 2 = a, b, c.
int IndeksFazy(const LabState& st, int faza) {
  // The measured phase sits at index 1 and the others follow cyclically. For 'B', f is 1, so b
  // maps to 1, c to 2 and a to (0 - 1 + 3) % 3 + 1 = 3; the + 3 keeps the remainder from going
  // negative. Letters other than 'B' and 'C' count as phase A.
  const int f = st.FazaIzm == 'B' ? 1 : (st.FazaIzm == 'C' ? 2 : 0);
  return (faza - f + 3) % 3 + 1;
}

Spisok Zwez(const Lab& lab) {
  const LabState& st = lab.st;
  static constexpr const char* kFazy[] = {"a", "b", "c"};
  double U[3], I[3];
  for (int f = 0; f < 3; ++f) {
    U[f] = st.NaprR[IndeksFazy(st, f)];
    I[f] = st.TokR[IndeksFazy(st, f)];
  }
  Spisok s;
  for (int f = 0; f < 3; ++f) Dobavit(s, "U", kFazy[f], kVolt, U[f]);
  for (int f = 0; f < 3; ++f) Dobavit(s, "I", kFazy[f], kAmper, I[f]);
  if (st.TipNagr == '2') {
    const double znak = st.TipReak == 'C' ? -1.0 : 1.0;
    // A capacitive phase without current gives -0.0 here, which Dobavit turns into plain 0.
    for (int f = 0; f < 3; ++f) Dobavit(s, "Q", kFazy[f], kVar, znak * U[f] * I[f]);
    for (int f = 0; f < 3; ++f) Dobavit(s, "S", kFazy[f], kVA, U[f] * I[f]);
  } else {
    double PO = 0;
    for (int f = 0; f < 3; ++f) {
      Dobavit(s, "P", kFazy[f], kVatt, U[f] * I[f]);
      PO += U[f] * I[f];
    }
    Dobavit(s, "PO", "P", "o", kVatt, PO);
  }
  if (st.NulProv == "No")
    Dobavit(s, "U", "Nn", kVolt, st.NaprR[4]);
  else
    Dobavit(s, "I", "Nn", kAmper, std::fabs(st.TokR[4]));
  return s;
}

// A row per theme, in the order of the theme table.
constexpr Spisok (*kTemyOpredelit[])(const Lab&) = {
    Post,  // POST
    Posl,  // POSL
    Para,  // PARA
    Para,  // REZI
    Zwez,  // ZWEZNn
    Zwez,  // ZWEZNo
};
// Catches a missing or extra row but not two swapped ones; the order has to be kept by hand.
static_assert(std::size(kTemyOpredelit) == kChisloTem);

// A typed name as it is compared: Cyrillic look-alikes as the Latin letters (ф as φ), spaces and
// '_' dropped, Latin letters in lower case.
std::string KlyuchImeni(std::string_view s) {
  // Both cases map to the lower-case Latin letter. Lower-case в, м, н and т have no row, so they
  // stay Cyrillic and match no Latin name.
  static constexpr std::pair<std::string_view, char> kPohozhie[] = {
      {"А", 'a'}, {"В", 'b'}, {"Е", 'e'}, {"К", 'k'}, {"М", 'm'}, {"Н", 'h'}, {"О", 'o'}, {"Р", 'p'},
      {"С", 'c'}, {"Т", 't'}, {"У", 'y'}, {"Х", 'x'}, {"а", 'a'}, {"е", 'e'}, {"о", 'o'}, {"р", 'p'},
      {"с", 'c'}, {"у", 'y'}, {"х", 'x'}, {"к", 'k'}, {"і", 'i'}, {"І", 'i'}, {"ј", 'j'},
  };
  std::string r;
  for (size_t p = 0; p < s.size();) {
    bool zamena = false;
    // Compares whole UTF-8 characters. Unmatched ones are copied byte by byte further down, and no
    // row can match from the middle of a character, since continuation bytes differ from lead
    // bytes.
    for (const auto& [kir, lat] : kPohozhie)
      if (s.substr(p, kir.size()) == kir) {
        r += lat;
        p += kir.size();
        zamena = true;
        break;
      }
    if (zamena) continue;
    if (s.substr(p, 2) == "ф" || s.substr(p, 2) == "Ф") {
      r += "φ";
      p += 2;
      continue;
    }
    const char c = s[p++];
    if (c == ' ' || c == '_') continue;
    // Only ASCII capitals are lowered; bytes of multi-byte characters such as φ pass unchanged.
    // "COS_ф" in Latin capitals becomes "cosφ", the key of the caption "cos φ".
    r += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return r;
}

}  // namespace

std::vector<Velichina> VelichinyOpredelit(const Lab& lab) {
  if (!lab.st.Tema) return {};
  Spisok s = kTemyOpredelit[Nomer(*lab.st.Tema)](lab);
  const std::vector<PoMarshrutu> m = PoMarshrutam(lab, s);
  for (size_t i = 0; i < s.size(); ++i) {
    // A missing or non-finite widening counts as 0, which leaves the plain 3 %; a NaN tolerance
    // would make every comparison with it fail.
    const double w = i < m.size() && std::isfinite(m[i].rasshirenie) ? m[i].rasshirenie : 0.0;
    // For a value of -50 and a widening of 0.2 the tolerance is 1.5 + 0.2 = 1.7. At 0 the widening
    // alone remains.
    s[i].dopusk = kOtnositelnyDopusk * std::fabs(s[i].znachenie) + w;
  }
  return s;
}

int NaitiVelichinu(const std::vector<Velichina>& velichiny, std::string_view imya) {
  // An exact name wins at once, before the looser comparison can find it ambiguous.
  for (size_t i = 0; i < velichiny.size(); ++i)
    if (velichiny[i].imya == imya) return static_cast<int>(i);
  const std::string k = KlyuchImeni(imya);
  int r = -1;
  for (size_t i = 0; i < velichiny.size(); ++i) {
    const Velichina& v = velichiny[i];
    if (KlyuchImeni(v.imya) != k && KlyuchImeni(v.podpis) != k) continue;
    // A second entry with the same key makes the name ambiguous. One entry matching by both name
    // and caption, as "PO" and "Po" do, counts once.
    if (r >= 0) return -1;
    r = static_cast<int>(i);
  }
  // Input of nothing but spaces and '_' leaves an empty key, which names no quantity.
  return k.empty() ? -1 : r;
}

std::array<std::pair<char, char>, 7> ElementyVetvey(const Lab& lab) {
  // The node marker of an element's link is the number of its arrow.
  std::array<std::pair<char, char>, 7> r{};
  const std::vector<Zweno>& zv = lab.cx.zvenya;
  for (size_t k = 1; k < zv.size(); ++k) {  // the first link is the source
    const char bukva = zv[k].element, indeks = zv[k].indeks, strelka = zv[k].marker;
    // These limits keep the digit conversions here and in Para within their arrays.
    if (indeks < '0' || indeks > '3' || strelka < '1' || strelka > '6') continue;
    // If two links carry the same marker, the later one stays.
    if (bukva == 'R' || bukva == 'L' || bukva == 'C') r[static_cast<size_t>(strelka - '0')] = {bukva, indeks};
  }
  return r;
}

double ChastotaRezonansa(const Lab& lab) {
  const LabState& st = lab.st;
  const ViewState& v = lab.view;
  // Zero reactances are turned away because each of the four is divided by, directly or after
  // rescaling.
  if (st.Tema != KodTemy::REZI || st.PostZn[4] == 0 || st.PostZn[5] == 0 || st.IzmenZn[1] == 0 || st.IzmenZn[2] == 0)
    return 0;
  // The control counts tenths of a hertz: 500 is 50 Hz and k = 1, 600 is 60 Hz and k = 1.2.
  const double k = v.UpD3.position / 500.0;
  // XL2 and XC2 referred to 50 Hz: the starting value where the row holds what the rescaling made of
  // it, otherwise the position itself (stepped after the frequency).
  const double XL2 = v.UpD1.position == Okrugl(st.IzmenZn[1] * k) ? st.IzmenZn[1] : v.UpD1.position / k;
  // The comparison must repeat PeresXF's expression exactly. Capacitive reactance falls with
  // frequency, so the way back multiplies: 300 becomes 250 at k = 1.2, and 250 * 1.2 is 300 again.
  // Using the starting value keeps Okrugl's rounding out of the result.
  const double XC2 = v.UpD2.position == Okrugl(st.IzmenZn[2] / k) ? st.IzmenZn[2] : v.UpD2.position * k;
  const double bL = 1.0 / st.PostZn[4] + 1.0 / XL2;
  const double bC = 1.0 / st.PostZn[5] + 1.0 / XC2;
  // Inductive susceptance falls as 50/f and capacitive rises as f/50, so they meet at 50·√(bL/bC);
  // 0.01 against 0.0025 gives 100 Hz.
  return 50 * std::sqrt(bL / bC);
}

}  // namespace elektr
