// The schematic drawn from its description: the two passes, the interpreter, the dispatcher.
#include "schematic/UCxema.h"

#include <iterator>
#include <string>

#include "circuit/Opisanie.h"
#include "schematic/UCxemaZwez.h"
#include "schematic/UProced.h"
#include "state/Lab.h"

namespace elektr {

namespace {

bool Odin(char ch, std::string_view iz) { return ch != '\0' && iz.find(ch) != std::string_view::npos; }

// Element code: pattern and label prefix, then one character (the label index or marker number).
std::string Kod(std::string_view pref, char ch) {
  std::string s(pref);
  s += ch;
  return s;
}

void Tochka(Canvas& c, int32_t X, int32_t Y) { Uzel(c, X, Y, 'M'); }

// X and Y go by reference in both: the steps walk one drawing point along, and the next element
// starts where the last one ended.
void Hod(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'N'); }
void Linia(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'V'); }

// Current arrow of a branch, labelled I with the marker number.
void TokWetvi(Canvas& c, int32_t X, int32_t Y, int32_t dy, int32_t L, char nomer) {
  // X and Y are taken by value here, so the arrow does not move the caller's point. dy is counted
  // from where that point stands once the element is drawn.
  StrelkaToka(c, SatAdd(X, 5), SatAdd(Y, dy), L, Kod("RI", nomer), 'Y', 1);
}

}  // namespace


// Draws the links that hang between the wires. Links with vid 'L' or 'R' skip the drawing and are
// left to RisZweno2, but saving and restoring the point at the end applies to them too.
void RisZweno1(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, const Zweno& T) {
  if (T.vid != 'L' && T.vid != 'R') {
    if (T.marker == 'I') Tochka(c, X, Y);
    if (T.rezhim == '0') {
      // Element hanging down from the top wire.
      const int32_t b = T.Kratkaya() ? 40 : 0;
      // A short link spans half the height: a plain wire shrinks from 160 to 80. An element's own
      // length loses only half as much, 40, so a resistor's 55 becomes 15.
      const int32_t b2 = T.Kratkaya() ? 80 : 0;
      const char e = T.element, ind = T.metka;
      if (e == 'R') Rezistor(c, X, Y, 55 - b, Kod("0RR", ind), 'Y');
      if (e == 'L') Katushka(c, X, Y, 56 - b, Kod("0RL", ind), 'Y');
      if (e == 'C') Kondensator(c, X, Y, 74 - b, Kod("0RC", ind), 'Y');
      if (e == 'A') Pribor(c, X, Y, 63 - b, Kod("0A", ind), 'Y');
      if (e == 'V') Pribor(c, X, Y, 63 - b, Kod("0V", ind), 'Y');
      if (e == 'U') Istochnik(c, X, Y, 60 - b, "0LU", 'Y');
      if (e == 'E') Istochnik(c, X, Y, 60 - b, Kod("0RE", ind), 'Y');
      if (e == 'F' || T.indeks == 'F') Istochnik(c, X, Y, 60 - b, Kod("0RF", ind), 'Y');
      if (e == 'P') Linia(c, X, Y, 160 - b2, 'Y');
      if (e == 'H') Hod(c, X, Y, 160 - b2, 'Y');
      if (e == 'W') Wattmetr(c, X, Y, 160 - b2, 13, '0');
      // The point is now at the lower end of a long element, 160 down, so -150 places the arrow 10
      // below the upper end.
      if (Odin(e, "RLCAF") && T.Dlinnaya() && T.klass != 'Y') TokWetvi(c, X, Y, -150, 30, T.nomer);
      if ((Odin(e, "CA") || Odin(T.indeks, "CA")) && T.Kratkaya()) TokWetvi(c, X, Y, -85, 25, T.nomer);
      // The length is negative where the branches above have 30, so a source's arrow runs the
      // opposite way.
      if ((e == 'E' || e == 'U') && T.Dlinnaya()) TokWetvi(c, X, Y, -120, -30, T.nomer);
      if (T.marker == 'T' || T.vid == 'T') Tochka(c, X, Y);
      // A long link returns to the top wire by itself. A short one stays at its lower end so that
      // the next can hang below it; vid 'B' on the second one closes the pair: 80 + 80 - 160 = 0.
      if (T.Dlinnaya() || T.vid == 'B') Hod(c, X, Y, -160, 'Y');
      if (T.vid == 'H') Hod(c, X, Y, 160, 'Y');
      // Marker 'T' on a long link thus gives a dot at both ends, vid 'T' only at the lower one.
      if (T.marker == 'T') Tochka(c, X, Y);
    } else if (T.rezhim == 'W') {
      // The source with its wattmeter and the bottom wire stub.
      const char e = T.element;
      // indeks '9' lengthens the wire stub by 13, from 47 to 60, and the long form then has a
      // blank in the label code in place of metka.
      const bool shir = T.indeks == '9';
      if (shir && T.Kratkaya()) Linia(c, X, Y, 13, 'X');
      if (T.Kratkaya()) {
        Wattmetr(c, X, Y, 160, -13, '2');
        Hod(c, X, Y, 160, 'Y');
        // The stub is walked left without a wire and drawn on the way back, so X ends where it
        // was: -47 - 13 + 13 + 47 = 0.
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
        if (e == 'E') Istochnik(c, X, Y, 60, shir ? "0LE " : Kod("0LE", T.metka), 'Y');
        if (e == 'F') Istochnik(c, X, Y, 60, shir ? "0LF " : Kod("0LF", T.metka), 'Y');
      }
      // The arrows are placed from the source's lower end, so they have to come before the moves
      // that follow.
      if (e == 'U') StrelkaToka(c, SatAdd(X, 5), SatSub(Y, 120), -30, "RI", 'Y', 1);
      if (e == 'E') TokWetvi(c, X, Y, -120, -30, T.nomer);
      if (e == 'F') TokWetvi(c, X, Y, -155, 30, T.nomer);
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
  // For a link with vid 'L' or 'R' this saves the point before its element is drawn, since
  // RisZweno2 runs afterwards; for a hanging link it is the point after drawing.
  if (T.marker == 'M' || T.vid == 'M') {
    cx.ZapX = X;
    cx.ZapY = Y;
  }
  // Jumps to 160 below the saved point, the level of the bottom wire: from a saved (350, 200) to
  // (350, 360). The saved point is kept, so a later link can return to it again.
  if (T.vid == 'Z' || T.marker == 'Z') {
    X = cx.ZapX;
    Y = SatAdd(cx.ZapY, 160);
  }
}

void RisZweno2(Canvas& c, Cxema&, int32_t& X, int32_t& Y, const Zweno& T) {
  if (!(T.vid == 'R' || T.vid == 'L' || T.rezhim == 'K' || T.rezhim == 'V')) return;
  // Turns every length along the wire: a plain long wire runs 160 to the right or, with vid 'L',
  // -160 to the left.
  const int32_t g = T.vid == 'L' ? -1 : 1;
  const char e = T.element, ind = T.metka;
  if (T.marker == 'I') Tochka(c, X, Y);
  if (T.rezhim == '0' || T.rezhim == 'V') {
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
  } else if (T.rezhim == 'K') {
    // Cross piece: top and bottom wire, an optional meter, an optional element at the right end.
    const bool tochkiL = T.vid == 'I' || T.marker == 'I';
    const bool tochkiP = T.vid == 'T' || T.marker == 'T';
    const bool provod46 = Odin(e, "KRLC");
    if (tochkiL) Tochka(c, X, Y);
    // In a cross piece long and short choose the meter's place, not its size: long puts a
    // voltmeter at the left end and an ammeter in the top wire, short puts them at the right end
    // and in the bottom wire. The wire without the ammeter gets a plain line of 46.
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
    // Back to the left end. The steps above add up to 46 for this: 80 - 34 for a plain wire, 33 +
    // 13 for a voltmeter.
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
    if (Odin(e, "RLC") && !Odin(T.marker, "QTI")) TokWetvi(c, X, Y, -150, 30, T.nomer);
    // Only what was drawn downwards at the right end needs the way back up; a long voltmeter has
    // already returned at the left end.
    if ((e == 'V' && T.Kratkaya()) || Odin(e, "RLC")) Hod(c, X, Y, -160, 'Y');
  }
  if (T.rezhim == 'V' && !Odin(T.element, "HP") && !Odin(T.indeks, "HP") && (T.klass == 'Z' || T.klass == 'S')) {
    // Voltmeter in parallel with the element just drawn, below or above it.
    const int32_t h = T.klass == 'Z' ? 30 : -45;
    Tochka(c, X, Y);
    Linia(c, X, Y, h, 'Y');
    // Drawn against the link's direction, from the element's far end back to its near end. It is
    // labelled with nomer, as metka already labels the element.
    Pribor(c, X, Y, -23 * g, Kod("0V", T.nomer), 'X');
    Linia(c, X, Y, -h, 'Y');
    Tochka(c, X, Y);
    // The meter has led the point back by 80, so this returns it to the far end, where the next
    // link begins.
    Hod(c, X, Y, 80 * g, 'X');
  }
  if (T.marker == 'T') Tochka(c, X, Y);
}

void RisCxemu(Canvas& c, Cxema& cx, int32_t X0, int32_t Y0) {
  int32_t X = X0, Y = Y0;
  for (size_t k = 0; k < cx.zvenya.size(); ++k) {
    // The start serves as the saved point until a link marked 'M' replaces it, so nothing is
    // carried over from an earlier drawing.
    if (k == 0) {
      cx.ZapX = X;
      cx.ZapY = Y;
    }
    // A copy: the passes may not outlive a change of the list.
    const Zweno T = cx.zvenya[k];
    RisZweno1(c, cx, X, Y, T);
    RisZweno2(c, cx, X, Y, T);
  }
}

namespace {

// A single-phase schematic, its first link at (X, Y): the circuit the lab has chosen.
void CxemaOdnofaz(Lab& lab, Canvas& c, int32_t X, int32_t Y) { RisCxemu(c, lab.cx, X, Y); }

// The DC ladder stands still; the AC ones follow the horizontal scroll bar.
void CxemaPost(Lab& lab, Canvas& c) { CxemaOdnofaz(lab, c, 350, 200); }
// With XPerem at 850 the schematic starts at 350, where the DC one stands.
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
// Only the number of entries is checked here; their order has to follow Nomer, which indexes the
// table.
static_assert(std::size(kSxemyTem) == kChisloTem);

}  // namespace

void RisCxema(Lab& lab, Canvas& c) {
  // The panels are shown even when no theme is chosen and nothing is drawn.
  lab.view.PostGB.visible = lab.view.IzmenGB.visible = lab.view.IzmerGB.visible = true;
  c.SetPenColour(Colour::clBlack);
  if (lab.st.Tema) kSxemyTem[Nomer(*lab.st.Tema)](lab, c);
}

}  // namespace elektr
