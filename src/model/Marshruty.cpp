// The ways of working of each theme, as tables of formulas, over the panels and the meters of the lab.
#include "model/Marshruty.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/Formula.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"
#include "model/UParam.h"
#include "state/Lab.h"

namespace elektr {

namespace {

// When a row holds: always, or for the variants or load modes named.
enum Uslovie : unsigned {
  kVsegda = 0,
  kNechet = 1,  // odd variants ("POST")
  kChet = 2,    // even variants
  kNorm = 4,    // three-phase, all loads connected
  kObryw = 8,   // an open phase (phase 2)
  kZamyk = 16,  // a short-circuited phase (phase 3)
};

struct Marshrut {
  const char* imya;
  const char* formula;
  unsigned usloviya = kVsegda;
};

// Names: the panels' values as the panels write them ("R1", "XL1", "U", "E", "f", "Uл") and the
// meters as the readings name them ("A1", "A", "V", "W"); in "PARA" and "REZI" Z1..Z6 the element
// of the branch of each arrow; in the three-phase themes the phases in the lab's order, 1 the
// changeable one, 2 the next (open in tasks 3 and 4), 3 the last (short-circuited in 5 and 6):
// loads Z1..Z3, meters V1, A1, W, Vn or An, and zn the sign of a reactive power (-1 capacitive).

// "POST": odd variants A1 reads the source current (through R1), A2 that of R3 and R4; even
// variants A1 that of R1 and R2, A2 the source current (through R4). Panel I2 is the current of R2
// (odd) or R3 (even).
constexpr Marshrut kPost[] = {
    {"I1", "A1"},
    {"I3", "A2"},
    {"PO", "W"},
    {"U1", "R1*I1"},
    {"U4", "R4*I3"},
    {"P1", "U1*I1"},
    {"P4", "U4*I3"},
    {"RO", "E/I1", kNechet},
    {"U2", "(R3 + R4)*I3", kNechet},
    {"U3", "R3*I3", kNechet},
    {"I2", "U2/R2", kNechet},
    {"P2", "U2*I2", kNechet},
    {"P3", "U3*I3", kNechet},
    {"RO", "E/I3", kChet},
    {"U2", "R2*I1", kChet},
    {"U3", "(R1 + R2)*I1", kChet},
    {"I2", "U3/R3", kChet},
    {"P2", "U2*I1", kChet},
    {"P3", "U3*I2", kChet},
};

// "POSL": everything from the ammeter's current and the panel's values; the reactive powers
// Q = I²·X of each element, their sum with signs.
constexpr Marshrut kPosl[] = {
    {"I", "A"},         {"Z", "U/I"},       {"UR1", "R1*I"},    {"UR2", "R2*I"},
    {"UL1", "XL1*I"},   {"UL2", "XL2*I"},   {"UC1", "XC1*I"},   {"UC2", "XC2*I"},
    {"PR1", "R1*I^2"},  {"PR2", "R2*I^2"},  {"P", "PR1 + PR2"}, {"QL1", "XL1*I^2"},
    {"QL2", "XL2*I^2"}, {"QC1", "XC1*I^2"}, {"QC2", "XC2*I^2"}, {"Q", "QL1 + QL2 - QC1 - QC2"},
    {"S", "U*I"},       {"cos", "P/S"},
};

// "PARA" and "REZI": branch currents and conductances from the panel's values, the reactive powers
// Q = U²·b; the total current and the active power from the meters A1 and W.
constexpr Marshrut kPara[] = {
    {"I1", "U/Z1"},   {"I2", "U/Z2"}, {"I3", "U/Z3"},       {"I4", "U/Z4"},          {"I5", "U/Z5"},
    {"I6", "U/Z6"},   {"I", "A1"},    {"g", "1/R1 + 1/R2"}, {"bC", "1/XC1 + 1/XC2"}, {"bL", "1/XL1 + 1/XL2"},
    {"b", "bL - bC"}, {"y", "I/U"},   {"P", "W"},           {"QC", "U^2*bC"},        {"QL", "U^2*bL"},
    {"Q", "QL - QC"}, {"S", "U*I"},   {"cos", "P/S"},       {"fp", "f*sqrt(bL/bC)"},  // the reactances at the frequency
                                                                                      // shown
};

// The powers of the phases, with or without neutral wire.
constexpr Marshrut kMoschnostiFaz[] = {
    {"P1", "W"},        {"P2", "U2*I2"},    {"P3", "U3*I3"}, {"PO", "P1 + P2 + P3"}, {"Q1", "zn*U1*I1"},
    {"Q2", "zn*U2*I2"}, {"Q3", "zn*U3*I3"}, {"S1", "U1*I1"}, {"S2", "U2*I2"},        {"S3", "U3*I3"},
};

// "ZWEZNn": the neutral wire holds every load at the phase voltage; the neutral current is the sum
// of the three phase currents worked out from the panel's values.
constexpr Marshrut kZwezNn[] = {
    {"Uф", "Uл/sqrt(3)"}, {"U1", "V1"},    {"U2", "Uф"},
    {"U3", "Uф"},         {"I1", "A1"},    {"I2", "U2/Z2", kNorm},
    {"I2", "0", kObryw},  {"I3", "U3/Z3"}, {"INn", "abs(Uф/Z1 + a2*I2 + a*I3)"},
};

// "ZWEZNo": without neutral wire. The voltage of phase 1 worked out from the panel's values
// (U1rasch) gives the neutral shift and the other phases; the meter's reading is the answer for
// phase 1.
constexpr Marshrut kZwezNo[] = {
    {"Uф", "Uл/sqrt(3)"},
    {"h", "sqrt(3)*Uл/2"},  // the height of the triangle of line voltages
    {"U1", "V1"},
    {"I1", "A1"},
    {"U1rasch", "sqrt(3)*Uл*Z1/(2*Z1 + Z2)", kNorm},
    {"UNn", "abs(Uф - U1rasch)", kNorm},
    {"U2", "sqrt((h - U1rasch)^2 + (Uл/2)^2)", kNorm},
    {"U3", "U2", kNorm},
    {"I2", "U2/Z2", kNorm},
    {"I3", "U3/Z3", kNorm},
    {"Iobsh", "Uл/(Z1 + Z3)", kObryw},  // phases 1 and 3 in series across a line voltage
    {"U1rasch", "Iobsh*Z1", kObryw},
    {"U3", "Iobsh*Z3", kObryw},
    {"U2", "sqrt((U1rasch - Uл/2)^2 + h^2)", kObryw},
    {"UNn", "sqrt((U1rasch - Uл/2)^2 + (h - Uф)^2)", kObryw},
    {"I2", "0", kObryw},
    {"I3", "Iobsh", kObryw},
    {"U2", "Uл", kZamyk},
    {"U3", "0", kZamyk},
    {"UNn", "Uф", kZamyk},
    {"I2", "U2/Z2", kZamyk},
    {"I3", "sqrt((Uл/Z1)^2 + (Uл/Z1)*I2 + I2^2)", kZamyk},  // two currents 60° apart
};

// ---- the names of a lab ----

std::string BezProbelov(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

// The number that starts after position p of a caption, spaces skipped; NaN when there is none.
double ChisloPosle(std::string_view s, size_t p) {
  while (p < s.size() && s[p] == ' ') ++p;
  const size_t konec = s.find(' ', p);
  const Razbor r = RazobratOtvet(s.substr(p, konec == std::string_view::npos ? s.size() - p : konec - p));
  return r.vid == Razbor::chislo ? r.znachenie : std::numeric_limits<double>::quiet_NaN();
}

// A value of the constant and changeable panels: "R     = 20  Ом" with the subscript "1" is R1 = 20.
void ZnacheniePaneli(std::vector<Vhod>& r, const Label& l, const Label& indeks) {
  const size_t rav = l.caption.find('=');
  if (!l.visible || rav == std::string::npos) return;
  r.push_back({BezProbelov(l.caption.substr(0, rav)) + (indeks.visible ? indeks.caption : ""),
               ChisloPosle(l.caption, rav + 1), 0});
}

// A reading: "A   - 0.675 A" with the subscript "1" is A1 = 0.675, known to half a thousandth.
void Pokazanie(std::vector<Vhod>& r, const Label& l, const Label& indeks) {
  const size_t tire = l.caption.find("- ");
  if (!l.visible || tire == std::string::npos) return;
  const double x = ChisloPosle(l.caption, tire + 2);
  r.push_back(
      {BezProbelov(l.caption.substr(0, tire)) + (indeks.visible ? indeks.caption : ""), x, ShagFormChisla(x) / 2});
}

std::vector<Vhod> VhodyLaby(const Lab& lab) {
  const ViewState& v = lab.view;
  std::vector<Vhod> r;
  const std::pair<const Label*, const Label*> panel[] = {
      {&v.PostLab1, &v.PostLab11},   {&v.PostLab2, &v.PostLab21},   {&v.PostLab3, &v.PostLab31},
      {&v.PostLab4, &v.PostLab41},   {&v.PostLab5, &v.PostLab51},   {&v.IzmenLab1, &v.IzmenLab11},
      {&v.IzmenLab2, &v.IzmenLab21}, {&v.IzmenLab3, &v.IzmenLab31},
  };
  for (const auto& [l, indeks] : panel) ZnacheniePaneli(r, *l, *indeks);
  const std::pair<const Label*, const Label*> pribory[] = {
      {&v.IzmerLab1, &v.IzmerLab11},
      {&v.IzmerLab2, &v.izmerLab21},
      {&v.IzmerLab3, &v.IzmerLab31},
      {&v.IzmerLab4, &v.IzmerLab41},
  };
  for (const auto& [l, indeks] : pribory) Pokazanie(r, *l, *indeks);
  return r;
}

// "PARA", "REZI": Z1..Z6, the value of the element of each branch.
void VetviPara(const Lab& lab, std::vector<Vhod>& r) {
  const auto vetvi = ElementyVetvey(lab);
  for (int k = 1; k <= 6; ++k) {
    const auto [bukva, indeks] = vetvi[static_cast<size_t>(k)];
    if (bukva == 0) continue;
    const std::string imya = (bukva == 'R' ? "R" : std::string("X") + bukva) + indeks;
    for (const Vhod& v : r)
      if (v.imya == imya) {
        r.push_back({"Z" + std::to_string(k), v.znachenie, 0});
        break;
      }
  }
}

// Three-phase: the phase of a letter a, b, c in the lab's order (1 the changeable phase).
char FazaPoPoryadku(const Lab& lab, char bukva) {
  const int f = lab.st.FazaIzm == 'B' ? 1 : (lab.st.FazaIzm == 'C' ? 2 : 0);
  return static_cast<char>('1' + (bukva - 'a' - f + 3) % 3);
}
bool BukvaFazy(char c) { return c == 'a' || c == 'b' || c == 'c'; }

// Loads "Ra", "Xb" become Z1..Z3, meters "Va", "Aa" V1, A1; zn is the sign of a reactive power.
void FazyZwez(const Lab& lab, std::vector<Vhod>& r) {
  for (Vhod& v : r) {
    if (v.imya.size() != 2 || !BukvaFazy(v.imya[1])) continue;
    const char k = FazaPoPoryadku(lab, v.imya[1]);
    if (v.imya[0] == 'R' || v.imya[0] == 'X') v.imya = std::string("Z") + k;
    if (v.imya[0] == 'V' || v.imya[0] == 'A') v.imya = std::string(1, v.imya[0]) + k;
  }
  r.push_back({"zn", lab.st.TipReak == 'C' ? -1.0 : 1.0, 0});
}

// The row of a quantity: three-phase names in the lab's order of phases ("Ub" is U2 when a changes).
std::string StrokaZwez(const Lab& lab, const std::string& imya) {
  if (imya.size() == 2 && BukvaFazy(imya[1])) return std::string(1, imya[0]) + FazaPoPoryadku(lab, imya[1]);
  return imya;
}
std::string StrokaTaZhe(const Lab&, const std::string& imya) { return imya; }

unsigned UsloviyaPost(const Lab& lab) { return lab.st.NomWar % 2 != 0 ? kNechet : kChet; }
unsigned UsloviyaZwez(const Lab& lab) {
  const std::string& r = lab.st.Regim;
  return r.empty() || r == "OR" ? kNorm : (r[0] == 'O' ? kObryw : kZamyk);
}
unsigned UsloviyaNet(const Lab&) { return kVsegda; }
void NichegoBolshe(const Lab&, std::vector<Vhod>&) {}

// A row per theme, in the order of the theme table.
struct TemaMarshrutov {
  std::span<const Marshrut> stroki;
  std::span<const Marshrut> obshie;  // rows the theme shares with another
  unsigned (*usloviya)(const Lab&);
  void (*vhody)(const Lab&, std::vector<Vhod>&);  // the theme's own names
  std::string (*stroka)(const Lab&, const std::string&);
};
constexpr TemaMarshrutov kMarshrutyTem[] = {
    {kPost, {}, UsloviyaPost, NichegoBolshe, StrokaTaZhe},          // POST
    {kPosl, {}, UsloviyaNet, NichegoBolshe, StrokaTaZhe},           // POSL
    {kPara, {}, UsloviyaNet, VetviPara, StrokaTaZhe},               // PARA
    {kPara, {}, UsloviyaNet, VetviPara, StrokaTaZhe},               // REZI
    {kZwezNn, kMoschnostiFaz, UsloviyaZwez, FazyZwez, StrokaZwez},  // ZWEZNn
    {kZwezNo, kMoschnostiFaz, UsloviyaZwez, FazyZwez, StrokaZwez},  // ZWEZNo
};
static_assert(std::size(kMarshrutyTem) == kChisloTem);

}  // namespace

std::vector<PoMarshrutu> PoMarshrutam(const Lab& lab, const std::vector<Velichina>& velichiny, std::string* oshibka) {
  std::vector<PoMarshrutu> r;
  if (!lab.st.Tema) return r;
  const TemaMarshrutov& t = kMarshrutyTem[Nomer(*lab.st.Tema)];
  const unsigned u = t.usloviya(lab);
  std::vector<StrokaFormul> stroki;
  for (const std::span<const Marshrut> tablica : {t.stroki, t.obshie})
    for (const Marshrut& m : tablica)
      if (m.usloviya == kVsegda || (m.usloviya & u) != 0) stroki.push_back({m.imya, m.formula});
  std::vector<Vhod> vhody = VhodyLaby(lab);
  t.vhody(lab, vhody);
  Formuly f(std::move(stroki), std::move(vhody));
  r.reserve(velichiny.size());
  for (const Velichina& v : velichiny) {
    const Formuly::Itog i = f.Vychislit(t.stroka(lab, v.imya));
    r.push_back({i.znachenie, i.rasshirenie});
  }
  if (oshibka) *oshibka = f.Oshibka();
  return r;
}

}  // namespace elektr
