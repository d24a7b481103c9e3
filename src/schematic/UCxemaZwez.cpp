// The three-phase star-star schematic: sources, loads, load voltmeter, line wires and neutral.
#include "schematic/UCxemaZwez.h"

#include <string>

#include "schematic/UProced.h"

namespace elektr {

namespace {

void Hod(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'N'); }
void Linia(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'V'); }

enum class Element { Net, Rezistor, Katushka, Kondensator, RezistorObryv, KondensatorObryv };

// The element of one load arm by the task number and whether the mode opens this phase.
Element ElementFazy(int32_t nomZad, bool obryv) {
  switch (nomZad) {
    case 1: return obryv ? Element::Net : Element::Rezistor;
    case 2: return obryv ? Element::Net : Element::Katushka;
    case 3: return obryv ? Element::RezistorObryv : Element::Rezistor;
    case 4: return obryv ? Element::KondensatorObryv : Element::Kondensator;
    case 5: return Element::Rezistor;
    case 6: return Element::Katushka;
    default: return Element::Net;
  }
}

// One load arm: direction, lead sign, element codes and the end text with its offset.
struct Plecho {
  char dir;
  int32_t znak;
  const char *rez, *kat, *kond, *rezP, *kondP;
  const char* tekst;
  int32_t tx, ty;
  const char* obryv;  // the mode that opens this phase
};

constexpr Plecho kPlechi[3] = {
    {'A', -1, "0RRa", "0RLa", "0RCa", "PRRa", "PRCa", "a", 10, -10, "OA"},
    {'B', 1, "0HRb", "0HLb", "0RCb", "PHRb", "PHCb", "b", 6, -25, "OB"},
    {'C', 1, "0BRc", "0BLc", "0LCc", "PBRc", "PBCc", "c", -4, -25, "OC"},
};

}  // namespace

void CxemaZwez(const LabState& st, Canvas& c, int32_t X0, int32_t Y0) {
  CxemaIst(st, c, X0, Y0);
  CxemaNagr(st, c, X0, Y0);
  CxemaPribNagr(st, c, X0, Y0);
  CxemaLinii(st, c, X0, Y0);
}

void CxemaIst(const LabState&, Canvas& c, int32_t X0, int32_t Y0) {
  Tekst(c, SatSub(X0, 20), SatSub(Y0, 14), "N");
  Uzel(c, X0, Y0, 'C');
  int32_t x = X0, y = Y0;
  Istochnik(c, x, y, -56, "0RUA", 'A');
  Uzel(c, x, y, 'B');
  Tekst(c, SatAdd(x, 4), SatAdd(y, 3), "A");
  x = X0, y = Y0;
  Istochnik(c, x, y, 56, "0RUB", 'B');
  Uzel(c, x, y, 'B');
  Tekst(c, SatAdd(x, 4), SatAdd(y, 3), "B");
  x = X0, y = Y0;
  Istochnik(c, x, y, 56, "0RUC", 'C');
  Uzel(c, x, y, 'B');
  Tekst(c, SatSub(x, 4), SatSub(y, 25), "C");
}

void CxemaNagr(const LabState& st, Canvas& c, int32_t X0, int32_t Y0) {
  const int32_t nx = SatAdd(X0, 300), ny = Y0;
  Uzel(c, nx, ny, 'M');
  Tekst(c, SatAdd(nx, 4), SatAdd(ny, 4), "n");
  for (const Plecho& p : kPlechi) {
    int32_t x = nx, y = ny;
    switch (ElementFazy(st.NomZad, st.Regim == p.obryv)) {
      case Element::Rezistor: Rezistor(c, x, y, 51 * p.znak, p.rez, p.dir); break;
      case Element::Katushka: Katushka(c, x, y, 52 * p.znak, p.kat, p.dir); break;
      case Element::Kondensator: Kondensator(c, x, y, 70 * p.znak, p.kond, p.dir); break;
      case Element::RezistorObryv: Rezistor(c, x, y, 51 * p.znak, p.rezP, p.dir); break;
      case Element::KondensatorObryv: Kondensator(c, x, y, 70 * p.znak, p.kondP, p.dir); break;
      case Element::Net: break;
    }
    Uzel(c, x, y, 'C');
    Tekst(c, SatAdd(x, p.tx), SatAdd(y, p.ty), p.tekst);
  }
  // A short-circuited phase: red bypass from n to its terminal, beside the arm.
  int32_t x = nx, y = ny;
  if (st.Regim == "KA") {
    c.SetPenColour(Colour::clRed);
    Linia(c, x, y, -30, 'B');
    Linia(c, x, y, -122, 'Y');
    Linia(c, x, y, -30, 'C');
  } else if (st.Regim == "KB") {
    c.SetPenColour(Colour::clRed);
    Linia(c, x, y, -30, 'C');
    Linia(c, x, y, 122, 'B');
    Linia(c, x, y, 30, 'Y');
  } else if (st.Regim == "KC") {
    c.SetPenColour(Colour::clRed);
    Linia(c, x, y, 30, 'Y');
    Linia(c, x, y, 122, 'C');
    Linia(c, x, y, -30, 'B');
  }
  c.SetPenColour(Colour::clBlack);
}

void CxemaPribNagr(const LabState& st, Canvas& c, int32_t X0, int32_t Y0) {
  int32_t x = SatAdd(X0, 300), y = Y0;
  if (st.FazaIzm == 'A' && st.Regim != "KA") {
    Linia(c, x, y, -34, 'B');
    Pribor(c, x, y, -42, "OVa", 'A');
    Linia(c, x, y, -34, 'C');
  } else if (st.FazaIzm == 'B' && st.Regim != "KB") {
    Linia(c, x, y, -34, 'C');
    Pribor(c, x, y, 42, "OVb", 'B');
    Linia(c, x, y, 34, 'Y');
  } else if (st.FazaIzm == 'C' && st.Regim != "KC") {
    Linia(c, x, y, 34, 'Y');
    Pribor(c, x, y, 42, "OVc", 'C');
    Linia(c, x, y, -34, 'B');
  }
}

void CxemaLinii(const LabState& st, Canvas& c, int32_t X0, int32_t Y0) {
  // Line A.
  int32_t x = X0, y = Y0;
  Hod(c, x, y, -151, 'Y');
  StrelkaToka(c, SatAdd(x, 80), SatAdd(y, 6), 30, "HIa", 'X', 1);
  if (st.FazaIzm == 'A') {
    Linia(c, x, y, 110, 'X');
    Hod(c, x, y, 93, 'X');
    WattmetrLin(c, x, y, 151, 30, '0');
    Hod(c, x, y, -150, 'Y');
    Hod(c, x, y, -187, 'X');
    Pribor(c, x, y, 23, "OAa", 'X');
    Linia(c, x, y, 13, 'X');
  } else {
    Linia(c, x, y, 300, 'X');
  }

  // Line B.
  x = X0, y = Y0;
  Hod(c, x, y, 152, 'B');
  Linia(c, x, y, 40, 'Y');
  if (st.FazaIzm == 'B') {
    Linia(c, x, y, 41, 'X');
    Pribor(c, x, y, 23, "OAb", 'X');
    WattmetrLin(c, x, y, -116, 30, '0');
    Hod(c, x, y, -150, 'Y');
    Linia(c, x, y, 85, 'X');
  } else {
    Linia(c, x, y, 300, 'X');
  }
  StrelkaToka(c, SatSub(x, 60), SatSub(y, 6), 30, "BIb", 'X', 1);
  Linia(c, x, y, -40, 'Y');

  // Line C.
  x = X0, y = Y0;
  Hod(c, x, y, 152, 'C');
  Linia(c, x, y, 30, 'Y');
  StrelkaToka(c, SatAdd(x, 10), SatSub(y, 6), 30, "BIc", 'X', 1);
  if (st.FazaIzm == 'C') {
    // The voltage tap goes down below line B and over to n, as phase b's goes up to n: the meter
    // measures the load phase, also without the neutral wire. The tap joins the load voltmeter's
    // lead or the bypass of a short circuit, which leave n downwards too.
    Linia(c, x, y, 85, 'X');
    const int32_t tx = SatAdd(x, 47), ty = SatAdd(y, 30);
    WattmetrLin(c, x, y, 30, 30, '0');
    Hod(c, x, y, -150, 'Y');
    Pribor(c, x, y, 23, "OAc", 'X');
    Linia(c, x, y, 40, 'X');
    int32_t px = tx, py = ty;
    Linia(c, px, py, 300, 'X');
    Linia(c, px, py, SatSub(Y0, py), 'Y');
    if (st.Regim != "KC") Uzel(c, px, SatAdd(Y0, 34), 'M');
    else Uzel(c, px, SatAdd(Y0, 30), 'M');
  } else {
    Linia(c, x, y, 300, 'X');
  }
  Linia(c, x, y, -30, 'Y');

  // Neutral connection between the star points.
  x = X0, y = Y0;
  if (st.NulProv == "No") {
    Pribor(c, x, y, 133, "OVn", 'X');
  } else if (st.NulProv == "Nn") {
    Pribor(c, x, y, 133, "OAn", 'X');
    StrelkaToka(c, SatSub(x, 100), SatSub(y, 6), 30, "BINn", 'X', 1);
  }
}

}  // namespace elektr
