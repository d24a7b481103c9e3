// The schematic drawn from its description: the two passes, the interpreter, the dispatcher.
#include "schematic/UCxema.h"

#include <iterator>
#include <string>

#include "circuit/Opisanie.h"
#include "schematic/UCxemaZwez.h"
#include "schematic/UProced.h"
#include "state/Lab.h"

namespace {

bool Odin(char ch, std::string_view iz) { return ch != '\0' && iz.find(ch) != std::string_view::npos; }

// A normalised link record with the 1-based positions of the description language.
struct Zweno {
  std::string r;
  explicit Zweno(std::string s) : r(std::move(s)) {}
  char operator()(int i) const { return r[static_cast<size_t>(i - 1)]; }
  bool Kratkaya() const { return r[5] == 'V'; }  // form "V": the 80 px short form
  bool Dlinnaya() const { return r[5] == 'W'; }  // form "W": the 160 px long form
};

// Element code: pattern and label prefix, then one character (the label index or marker number).
std::string Kod(std::string_view pref, char ch) {
  std::string s(pref);
  s += ch;
  return s;
}

void Tochka(Canvas& c, int32_t X, int32_t Y) { Uzel(c, X, Y, 'M'); }

void Hod(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'N'); }
void Linia(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'V'); }

// Current arrow of a branch, labelled I with the marker number.
void TokWetvi(Canvas& c, int32_t X, int32_t Y, int32_t dy, int32_t L, char nomer) {
  StrelkaToka(c, SatAdd(X, 5), SatAdd(Y, dy), L, Kod("RI", nomer), 'Y', 1);
}

}  // namespace


void RisZweno1(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, int32_t Pos) {
  const Zweno T(ChitZweno(cx.StrCxem, Pos));
  if (T(1) != 'L' && T(1) != 'R') {
    if (T(4) == 'I') Tochka(c, X, Y);
    if (T(11) == '0') {
      // Element hanging down from the top wire.
      const int32_t b = T.Kratkaya() ? 40 : 0;
      const int32_t b2 = T.Kratkaya() ? 80 : 0;
      const char e = T(2), ind = T(8);
      if (e == 'R') Rezistor(c, X, Y, 55 - b, Kod("0RR", ind), 'Y');
      if (e == 'L') Katushka(c, X, Y, 56 - b, Kod("0RL", ind), 'Y');
      if (e == 'C') Kondensator(c, X, Y, 74 - b, Kod("0RC", ind), 'Y');
      if (e == 'A') Pribor(c, X, Y, 63 - b, Kod("0A", ind), 'Y');
      if (e == 'V') Pribor(c, X, Y, 63 - b, Kod("0V", ind), 'Y');
      if (e == 'U') Istochnik(c, X, Y, 60 - b, "0LU", 'Y');
      if (e == 'E') Istochnik(c, X, Y, 60 - b, Kod("0RE", ind), 'Y');
      if (e == 'F' || T(3) == 'F') Istochnik(c, X, Y, 60 - b, Kod("0RF", ind), 'Y');
      if (e == 'P') Linia(c, X, Y, 160 - b2, 'Y');
      if (e == 'H') Hod(c, X, Y, 160 - b2, 'Y');
      if (e == 'W') Wattmetr(c, X, Y, 160 - b2, 13, '0');
      if (Odin(e, "RLCAF") && T.Dlinnaya() && T(13) != 'Y') TokWetvi(c, X, Y, -150, 30, T(12));
      if ((Odin(e, "CA") || Odin(T(3), "CA")) && T.Kratkaya()) TokWetvi(c, X, Y, -85, 25, T(12));
      if ((e == 'E' || e == 'U') && T.Dlinnaya()) TokWetvi(c, X, Y, -120, -30, T(12));
      if (T(4) == 'T' || T(1) == 'T') Tochka(c, X, Y);
      if (T.Dlinnaya() || T(1) == 'B') Hod(c, X, Y, -160, 'Y');
      if (T(1) == 'H') Hod(c, X, Y, 160, 'Y');
      if (T(4) == 'T') Tochka(c, X, Y);
    } else if (T(11) == 'W') {
      // The source with its wattmeter and the bottom wire stub.
      const char e = T(2);
      const bool shir = T(3) == '9';
      if (shir && T.Kratkaya()) Linia(c, X, Y, 13, 'X');
      if (T.Kratkaya()) {
        Wattmetr(c, X, Y, 160, -13, '2');
        Hod(c, X, Y, 160, 'Y');
        Hod(c, X, Y, -47, 'X');
        if (shir) {
          Hod(c, X, Y, -13, 'X');
          Linia(c, X, Y, 13, 'X');
        }
        Linia(c, X, Y, 47, 'X');
        Hod(c, X, Y, -160, 'Y');
        if (e == 'U') Istochnik(c, X, Y, 60, "0RU", 'Y');
        if (e == 'E') Istochnik(c, X, Y, 60, "0RE", 'Y');
        if (e == 'F') Istochnik(c, X, Y, 60, "0RF ", 'Y');
      } else if (T.Dlinnaya()) {
        if (e == 'U') Istochnik(c, X, Y, 60, "0LU", 'Y');
        if (e == 'E') Istochnik(c, X, Y, 60, shir ? "0LE " : Kod("0LE", T(8)), 'Y');
        if (e == 'F') Istochnik(c, X, Y, 60, shir ? "0LF " : Kod("0LF", T(8)), 'Y');
      }
      if (e == 'U') StrelkaToka(c, SatAdd(X, 5), SatSub(Y, 120), -30, "RI", 'Y', 1);
      if (e == 'E') TokWetvi(c, X, Y, -120, -30, T(12));
      if (e == 'F') TokWetvi(c, X, Y, -155, 30, T(12));
      if (T.Kratkaya()) Hod(c, X, Y, -47, 'X');
      if (T.Dlinnaya()) {
        if (shir) Linia(c, X, Y, 13, 'X');
        Linia(c, X, Y, 47, 'X');
        Hod(c, X, Y, -47, 'X');
        if (shir) Hod(c, X, Y, -13, 'X');
        Hod(c, X, Y, -160, 'Y');
        Wattmetr(c, X, Y, 160, 13, shir ? '0' : '1');
      }
    }
  }
  if (T(4) == 'M' || T(1) == 'M') {
    cx.ZapX = X;
    cx.ZapY = Y;
  }
  if (T(1) == 'Z' || T(4) == 'Z') {
    X = cx.ZapX;
    Y = SatAdd(cx.ZapY, 160);
  }
}

void RisZweno2(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, int32_t Pos) {
  const Zweno T(ChitZweno(cx.StrCxem, Pos));
  if (!(T(1) == 'R' || T(1) == 'L' || T(11) == 'K' || T(11) == 'V')) return;
  const int32_t g = T(1) == 'L' ? -1 : 1;
  const char e = T(2), ind = T(8);
  if (T(4) == 'I') Tochka(c, X, Y);
  if (T(11) == '0' || T(11) == 'V') {
    // Element in the wire, to the right or to the left.
    const int32_t b = T.Kratkaya() ? 40 : 0;
    const int32_t b2 = T.Kratkaya() ? 80 : 0;
    if (e == 'R') Rezistor(c, X, Y, (55 - b) * g, Kod("0BR", ind), 'X');
    if (e == 'L') Katushka(c, X, Y, (56 - b) * g, Kod("0BL", ind), 'X');
    if (e == 'C') Kondensator(c, X, Y, (74 - b) * g, Kod("0BC", ind), 'X');
    if (e == 'A') Pribor(c, X, Y, (63 - b) * g, Kod("0A", ind), 'X');
    if (e == 'V') Pribor(c, X, Y, (63 - b) * g, Kod("0V", ind), 'X');
    if (e == 'U') Istochnik(c, X, Y, (60 - b) * g, "0RU", 'X');
    if (e == 'E') Istochnik(c, X, Y, (60 - b) * g, Kod("0RE", ind), 'X');
    if (e == 'F') Istochnik(c, X, Y, (60 - b) * g, Kod("0RF", ind), 'X');
    if (e == 'P') Linia(c, X, Y, (160 - b2) * g, 'X');
    if (e == 'H') Hod(c, X, Y, (160 - b2) * g, 'X');
  } else if (T(11) == 'K') {
    // Cross piece: top and bottom wire, an optional meter, an optional element at the right end.
    const bool tochkiL = T(1) == 'I' || T(4) == 'I';
    const bool tochkiP = T(1) == 'T' || T(4) == 'T';
    const bool provod46 = Odin(e, "KRLC");
    if (tochkiL) Tochka(c, X, Y);
    if (e == 'V' && T.Dlinnaya()) {
      Pribor(c, X, Y, 63, Kod("0V", ind), 'Y');
      Hod(c, X, Y, -160, 'Y');
    }
    if (e == 'A' && T.Dlinnaya()) Pribor(c, X, Y, 6, Kod("0A", ind), 'X');
    if (e == 'P') Linia(c, X, Y, 80, 'X');
    if (provod46 || (e == 'A' && T.Kratkaya())) Linia(c, X, Y, 46, 'X');
    if (e == 'V') Linia(c, X, Y, 33, 'X');
    if (tochkiP) Tochka(c, X, Y);
    if (e == 'P') Hod(c, X, Y, -34, 'X');
    if (e == 'V') Hod(c, X, Y, 13, 'X');
    Hod(c, X, Y, -46, 'X');
    Hod(c, X, Y, 160, 'Y');
    if (tochkiL) Tochka(c, X, Y);
    if (e == 'A' && T.Kratkaya()) Pribor(c, X, Y, 6, Kod("0A", ind), 'X');
    if (e == 'P') Linia(c, X, Y, 80, 'X');
    if (provod46 || (e == 'A' && T.Dlinnaya())) Linia(c, X, Y, 46, 'X');
    if (e == 'V') Linia(c, X, Y, 33, 'X');
    if (tochkiP) Tochka(c, X, Y);
    Hod(c, X, Y, -160, 'Y');
    if (e == 'V' && T.Kratkaya()) Pribor(c, X, Y, 63, Kod("0V", ind), 'Y');
    if (e == 'R') Rezistor(c, X, Y, 55, Kod("0RR", ind), 'Y');
    if (e == 'L') Katushka(c, X, Y, 56, Kod("0RL", ind), 'Y');
    if (e == 'C') Kondensator(c, X, Y, 74, Kod("0RC", ind), 'Y');
    if (Odin(e, "RLC") && !Odin(T(4), "QTI")) TokWetvi(c, X, Y, -150, 30, T(12));
    if ((e == 'V' && T.Kratkaya()) || Odin(e, "RLC")) Hod(c, X, Y, -160, 'Y');
  }
  if (T(11) == 'V' && !Odin(T(2), "HP") && !Odin(T(3), "HP") && (T(13) == 'Z' || T(13) == 'S')) {
    // Voltmeter in parallel with the element just drawn, below or above it.
    const int32_t h = T(13) == 'Z' ? 30 : -45;
    Tochka(c, X, Y);
    Linia(c, X, Y, h, 'Y');
    Pribor(c, X, Y, -23 * g, Kod("0V", T(12)), 'X');
    Linia(c, X, Y, -h, 'Y');
    Tochka(c, X, Y);
    Hod(c, X, Y, 80 * g, 'X');
  }
  if (T(4) == 'T') Tochka(c, X, Y);
}

void RisCxemu(Canvas& c, Cxema& cx, int32_t X0, int32_t Y0) {
  const std::string& s = cx.StrCxem;
  if (s.empty() || s[0] == 'N') return;  // no link to draw
  int32_t X = X0, Y = Y0;
  for (int32_t pos = 1;;) {
    if (pos == 1) {
      cx.ZapX = X;
      cx.ZapY = Y;
    }
    RisZweno1(c, cx, X, Y, pos);
    RisZweno2(c, cx, X, Y, pos);
    pos += 5;
    // Stop at the terminator, after sixteen links, or where the string ends without one.
    if (pos >= 80 || static_cast<size_t>(pos) > s.size() || s[static_cast<size_t>(pos) - 1] == 'N') break;
  }
}

namespace {

// A single-phase schematic from the catalogue, its first link at (X, Y).
void CxemaOdnofaz(Lab& lab, Canvas& c, int32_t X, int32_t Y) {
  if (const auto z = NaitiCxemu(*lab.st.Tema, lab.st.NomWar)) {
    lab.cx.StrCxem = std::string(z->StrCxem);
    lab.cx.NomCxem = z->NomCxem;
  }
  RisCxemu(c, lab.cx, X, Y);
}

// The DC ladder stands still; the AC ones follow the horizontal scroll bar.
void CxemaPost(Lab& lab, Canvas& c) { CxemaOdnofaz(lab, c, 350, 200); }
void CxemaPeremennaya(Lab& lab, Canvas& c) { CxemaOdnofaz(lab, c, SatSub(lab.kadr.XPerem, 500), 200); }
void CxemaTrehfaz(Lab& lab, Canvas& c) { CxemaZwez(lab.st, c, 150, 270); }

constexpr void (*kSxemyTem[])(Lab&, Canvas&) = {
    CxemaPost,         // POST
    CxemaPeremennaya,  // POSL
    CxemaPeremennaya,  // PARA
    CxemaPeremennaya,  // REZI
    CxemaTrehfaz,      // ZWEZNn
    CxemaTrehfaz,      // ZWEZNo
};
static_assert(std::size(kSxemyTem) == kChisloTem);

}  // namespace

void RisCxema(Lab& lab, Canvas& c) {
  lab.view.PostGB.visible = lab.view.IzmenGB.visible = lab.view.IzmerGB.visible = true;
  c.SetPenColour(Colour::clBlack);
  if (lab.st.Tema) kSxemyTem[Nomer(*lab.st.Tema)](lab, c);
}
