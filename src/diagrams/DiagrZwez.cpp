// Three-phase star-star diagram: source star, line triangle, load neutral, voltages, currents; title figure.
#include <string>

#include "diagrams/DiagrObsh.h"
#include "diagrams/UDiagr.h"
#include "state/Lab.h"
#include "schematic/UProced.h"

namespace elektr {

using diagr::Dlina;
using diagr::Neg;
using diagr::Sdvig;
using diagr::Tochka;

namespace {

enum class Wid { Norm, Obryw, KZ, Inoj };

// Kind of the load mode: normal, open phase, short-circuited phase.
Wid WidRegima(const std::string& r) {
  if (r == "OR") return Wid::Norm;
  if (r == "OA" || r == "OB" || r == "OC") return Wid::Obryw;
  if (r == "KA" || r == "KB" || r == "KC") return Wid::KZ;
  return Wid::Inoj;
}

// With neutral wire ("Nn"); anything else is drawn as without.
bool SNulem(const LabState& s) { return s.NulProv == "Nn"; }

// Phase letter as 0, 1, 2 for a, b, c; -1 for anything else.
int Faza(char f) { return f == 'A' ? 0 : f == 'B' ? 1 : f == 'C' ? 2 : -1; }

Tochka N(const Kadr& k) { return {k.XN, k.YN}; }
Tochka Nn(const Kadr& k) { return {k.Xn, k.Yn}; }
// Source vertex of phase 0, 1, 2 (a, b, c).
Tochka Wershina(const Kadr& k, int f) {
  return f == 0 ? Tochka{k.Xa, k.Ya} : f == 1 ? Tochka{k.Xb, k.Yb} : Tochka{k.Xc, k.Yc};
}

// Moves p without drawing by L along dir.
Tochka Shagnut(Canvas& c, Tochka p, int32_t L, char dir) {
  Shag(c, p.x, p.y, L, dir, 'N');
  return p;
}

// Moves p towards the vertex of phase f by L: up for a, along 'B' for b, along 'C' for c.
Tochka KWershine(Canvas& c, Tochka p, int f, int32_t L) {
  return f == 0 ? Shagnut(c, p, Neg(L), 'Y') : Shagnut(c, p, L, f == 1 ? 'B' : 'C');
}

// Arrow from p along the phasor of phase f, end 'H'.
void LuchFazy(Canvas& c, Tochka p, int f, int32_t L) {
  if (f == 0)
    StrelkaNapr(c, p.x, p.y, Neg(L), 'H', 'Y', 1);
  else
    StrelkaNapr(c, p.x, p.y, L, 'H', f == 1 ? 'B' : 'C', 1);
}

void Ot(Canvas& c, Tochka p, Tochka q) { Strelka(c, p.x, p.y, q.x, q.y, 8); }
void Wekt(Canvas& c, Tochka p, Tochka q, int32_t L, char pov) { StrelkaWekt(c, p.x, p.y, q.x, q.y, L, pov); }

// Shift that keeps an arrow of phase f off the lines beside it.
Tochka SdvigFazy(Tochka p, int f) { return f == 0 ? Sdvig(p, 3, 0) : f == 1 ? Sdvig(p, -2, 2) : Sdvig(p, 2, 2); }

}  // namespace

void IstZwezda(Lab& lab, Canvas& c, int32_t x, int32_t y) {
  Kadr& k = lab.kadr;
  const Tochka n0 = Sdvig({x, y}, k.XPerem, k.YPerem);
  k.XN = n0.x;
  k.YN = n0.y;
  c.SetPenColour(Colour::clBlack);
  Uzel(c, n0.x, n0.y, 'C');
  Tekst(c, SatAdd(n0.x, -20), SatAdd(n0.y, -20), "N");
  const int32_t L = Dlina(lab.st.NaprR[0], 1, k.Masht);
  const Tochka a = Shagnut(c, n0, Neg(L), 'Y');
  const Tochka b = Shagnut(c, n0, L, 'B');
  const Tochka cc = Shagnut(c, n0, L, 'C');
  k.Xa = a.x; k.Ya = a.y;
  k.Xb = b.x; k.Yb = b.y;
  k.Xc = cc.x; k.Yc = cc.y;
}

void LinTreug(Lab& lab, Canvas& c) {
  const Kadr& k = lab.kadr;
  const int32_t Ld = Dlina(lab.view.UpD1.position, 1, k.Masht);
  // Each side starts at its own vertex, so rounding does not run round the triangle.
  Tochka p = Wershina(k, 0);
  Tekst(c, SatAdd(p.x, 5), SatAdd(p.y, -20), "a");
  Shag(c, p.x, p.y, Neg(Ld), 'S', 'V');
  p = Wershina(k, 1);
  Tekst(c, SatAdd(p.x, 5), SatAdd(p.y, -20), "b");
  Shag(c, p.x, p.y, Neg(Ld), 'X', 'V');
  p = Wershina(k, 2);
  Tekst(c, SatAdd(p.x, -15), SatAdd(p.y, -20), "c");
  Shag(c, p.x, p.y, Neg(Ld), 'V', 'V');
}

void NejtrNagr(Lab& lab, Canvas& c) {
  Kadr& k = lab.kadr;
  const LabState& s = lab.st;
  const int f = Faza(s.FazaIzm);
  const Wid vid = WidRegima(s.Regim);
  Tochka n = N(k);
  if (!SNulem(s) && f >= 0) {
    switch (vid) {
      case Wid::Norm:
        n = KWershine(c, N(k), f, Okrugl((s.NaprR[0] - s.NaprR[1]) * k.Masht));
        break;
      case Wid::Obryw: {
        // Along the side from the changed phase's vertex towards the other intact one.
        static constexpr char kStorona[3] = {'V', 'S', 'X'};
        n = Shagnut(c, Wershina(k, f), Dlina(s.NaprR[1], 1, k.Masht), kStorona[f]);
        break;
      }
      case Wid::KZ:
        n = Wershina(k, (f + 2) % 3);
        break;
      case Wid::Inoj:
        break;
    }
  }
  k.Xn = n.x;
  k.Yn = n.y;
  c.SetPenColour(Colour::clBlack);
  Uzel(c, n.x, n.y, 'C');
  Tekst(c, SatAdd(n.x, vid == Wid::KZ ? 20 : 10), SatAdd(n.y, -20), "n");
}

void FazNapr(Lab& lab, Canvas& c) {
  const Kadr& k = lab.kadr;
  const LabState& s = lab.st;
  const int f = Faza(s.FazaIzm);
  const Wid vid = WidRegima(s.Regim);
  const Tochka n = Nn(k);
  c.SetPenColour(Colour::clGreen);
  if (SNulem(s)) {
    const int32_t L = Dlina(s.NaprR[0], 1, k.Masht);
    LuchFazy(c, N(k), 2, L);
    LuchFazy(c, N(k), 1, L);
    LuchFazy(c, N(k), 0, L);
    return;
  }
  if (f < 0) return;
  int fNn = f;  // phase letter that places the n-N arrow
  switch (vid) {
    case Wid::Norm:
      LuchFazy(c, n, f, Dlina(s.NaprR[1], 1, k.Masht));
      Ot(c, n, Wershina(k, f == 0 ? 1 : 0));
      Ot(c, n, Wershina(k, f == 2 ? 1 : 2));
      break;
    case Wid::Obryw:
      Ot(c, n, Wershina(k, 0));
      Ot(c, n, Wershina(k, 1));
      Ot(c, n, Wershina(k, 2));
      fNn = Faza(s.Regim[1]);
      break;
    case Wid::KZ: {
      // From the short-circuited vertex to the two others: the line voltages.
      static constexpr int kK[3][2] = {{1, 0}, {1, 2}, {2, 0}};
      const Tochka v = Wershina(k, (f + 2) % 3);
      Ot(c, v, Wershina(k, kK[f][0]));
      Ot(c, v, Wershina(k, kK[f][1]));
      fNn = Faza(s.Regim[1]);
      break;
    }
    case Wid::Inoj:
      return;
  }
  c.SetPenColour(Colour::clMaroon);
  Ot(c, SdvigFazy(n, fNn), SdvigFazy(N(k), fNn));
}

void FazTokNorm(Lab& lab, Canvas& c) {
  const Kadr& k = lab.kadr;
  const LabState& s = lab.st;
  const int f = Faza(s.FazaIzm);
  if (WidRegima(s.Regim) != Wid::Norm || f < 0) return;
  const Tochka n = Nn(k);
  c.SetPenColour(Colour::clRed);
  for (int p = 0; p < 3; ++p) {
    // Current of phase p in the rotated order: the changed phase is 1.
    const int nom = (p - f + 3) % 3 + 1;
    Wekt(c, n, Wershina(k, p), Dlina(s.TokR[nom], 50, k.Masht), s.PovTok);
  }
  if (!SNulem(s)) return;
  c.SetPenColour(Colour::clBlue);
  Wekt(c, SdvigFazy(n, f), SdvigFazy(Wershina(k, f), f), Dlina(s.TokR[4], 50, k.Masht), s.PovTok);
}

void FazTokObryw(Lab& lab, Canvas& c) {
  const Kadr& k = lab.kadr;
  const LabState& s = lab.st;
  const int f = Faza(s.FazaIzm);
  if (WidRegima(s.Regim) != Wid::Obryw || f < 0) return;
  const Tochka n = Nn(k);
  const double M = k.Masht;
  const double I1 = s.TokR[1], I3 = s.TokR[3];
  const bool nul = SNulem(s);
  c.SetPenColour(Colour::clRed);
  // Without neutral wire the two intact phases carry one current.
  Wekt(c, n, Wershina(k, f), Dlina(nul ? I1 : I3, 50, M), s.PovTok);
  Wekt(c, n, Wershina(k, (f + 2) % 3), Dlina(I3, 50, M), s.PovTok);
  if (!nul) return;
  // The neutral current runs against the sum of the two phase currents.
  double dx = 0, dy = 0;
  switch (f) {
    case 0: dx = I3 * Koren3 / 2; dy = I1 - I3 / 2; break;
    case 1: dx = -I1 * Koren3 / 2; dy = I3 - I1 / 2; break;
    default: dx = (I1 - I3) * Koren3 / 2; dy = -(I3 / 2 + I1 / 2); break;
  }
  const Tochka T = Sdvig(n, Okrugl(dx * M * 100), Okrugl(dy * M * 100));
  c.SetPenColour(Colour::clBlue);
  Wekt(c, n, T, Dlina(s.TokR[4], 50, M), s.PovTok);
}

void FazTokKZ(Lab& lab, Canvas& c) {
  const Kadr& k = lab.kadr;
  const LabState& s = lab.st;
  const int f = Faza(s.FazaIzm);
  if (WidRegima(s.Regim) != Wid::KZ || f < 0) return;
  const double M = k.Masht;
  const double I1 = s.TokR[1], I2 = s.TokR[2], I3 = s.TokR[3];
  const char pov = s.PovTok;
  // Every arrow starts at the short-circuited vertex; the reference points give directions only.
  const Tochka v = Wershina(k, (f + 2) % 3);
  c.SetPenColour(Colour::clRed);
  switch (f) {
    case 0:  // "KC", v = c
      Wekt(c, v, Sdvig(v, -100, 0), Dlina(-I2, 30, M), pov);
      Wekt(c, v, Wershina(k, 0), Dlina(I1, 30, M), pov);
      Wekt(c, v, Sdvig(v, Neg(Okrugl((I1 / 2 + I2) * 100)), Okrugl(I1 * Koren3 / 2 * 100)), Dlina(I3, 30, M), pov);
      break;
    case 1:  // "KA", v = a
      Wekt(c, v, Sdvig(v, 50, -87), Dlina(-I2, 30, M), pov);
      Wekt(c, v, Sdvig(v, 50, 87), Dlina(I1, 30, M), pov);
      Wekt(c, v, Sdvig(v, Okrugl((I1 - I2) / 2 * 100), Okrugl((I1 + I2) * Koren3 / 2 * 100)), Dlina(-I3, 30, M), pov);
      break;
    default:  // "KB", v = b
      Wekt(c, v, Sdvig(v, 50, 87), Dlina(-I2, 30, M), pov);
      Wekt(c, v, Sdvig(v, -100, 0), Dlina(I1, 30, M), pov);
      Wekt(c, v, Sdvig(v, Neg(Okrugl((I2 / 2 + I1) * 100)), Neg(Okrugl(I2 * Koren3 / 2 * 100))), Dlina(-I3, 30, M), pov);
      break;
  }
}

void RisZastavka(Canvas& c, int32_t x, int32_t y) {
  Tochka P{x, y};
  c.SetPenColour(Colour::clBlack);
  Tekst(c, SatAdd(P.x, 5), SatAdd(P.y, -20), "a");
  Shag(c, P.x, P.y, -400, 'S', 'V');
  Tekst(c, SatAdd(P.x, 5), SatAdd(P.y, -20), "b");
  Shag(c, P.x, P.y, -400, 'X', 'V');
  Tekst(c, SatAdd(P.x, -15), SatAdd(P.y, -20), "c");
  Shag(c, P.x, P.y, -400, 'V', 'V');

  const int32_t r = Okrugl(400 / Koren3);
  Shag(c, P.x, P.y, r, 'Y', 'N');
  Uzel(c, P.x, P.y, 'C');
  Tekst(c, SatAdd(P.x, -20), SatAdd(P.y, -20), "N");
  Tekst(c, SatAdd(P.x, 10), SatAdd(P.y, -20), "n");

  // Phase voltages, one pixel short of the vertices.
  c.SetPenColour(Colour::clGreen);
  StrelkaNapr(c, P.x, P.y, r - 1, 'H', 'C', 1);
  StrelkaNapr(c, P.x, P.y, r - 1, 'H', 'B', 1);
  StrelkaNapr(c, P.x, P.y, -(r - 1), 'H', 'Y', 1);

  // Currents lagging their voltages by 90 degrees.
  c.SetPenColour(Colour::clRed);
  StrelkaNapr(c, P.x, P.y, 100, 'H', 'X', 1);
  StrelkaNapr(c, P.x, P.y, 100, 'H', 'V', 1);
  c.SetPenColour(Colour::clBlue);
  StrelkaNapr(c, P.x, P.y, 100, 'H', 'S', 1);
  c.SetPenColour(Colour::clBlack);
}

}  // namespace elektr
