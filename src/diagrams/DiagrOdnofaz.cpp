// Single-phase diagrams: bundle, chain and triangle of the series and parallel circuits.
#include <string>

#include "diagrams/DiagrObsh.h"
#include "diagrams/UDiagr.h"
#include "state/Lab.h"
#include "schematic/UProced.h"

namespace elektr {

using diagr::Dlina;
using diagr::Dvazhdy;
using diagr::Neg;
using diagr::Sdvig;
using diagr::Tochka;

namespace {

// Origin of a diagram: its base point displaced by the frame.
Tochka Nachalo(const Lab& lab, int32_t x, int32_t y) { return Sdvig({x, y}, lab.kadr.XPerem, lab.kadr.YPerem); }

// Arrow from p that leaves the caller's point where it was (end 'H').
void Luch(Canvas& c, Tochka p, int32_t L, char dir) { StrelkaNapr(c, p.x, p.y, L, 'H', dir, 1); }

// Arrow of a chain: the point moves on to the tip (end 'K').
void ZwenoCepi(Canvas& c, Tochka& p, int32_t L, char dir) { StrelkaNapr(c, p.x, p.y, L, 'K', dir, 1); }

void Metka(Canvas& c, Tochka p, std::string_view code) { OboznachWekt(c, p.x, p.y, code); }
void Nadpis(Canvas& c, Tochka p, std::string_view s) { Tekst(c, p.x, p.y, s); }

// Final "U" or "I" beside the end point: below it when the chain ends below its start.
void KonecNadpis(Canvas& c, Tochka p, bool nizhe, std::string_view s) {
  Nadpis(c, Sdvig(p, -24, nizhe ? 1 : -21), s);
}

// Supply voltage of the parallel circuits.
double NaprPara(const LabState& s) { return s.Tema == KodTemy::REZI ? static_cast<double>(s.PostZn[1]) : s.UIst; }

}  // namespace

// Draws the arrows from the common origin O, so no length depends on another. Screen y grows
// downwards: coil voltages point up through Neg, capacitor voltages point down, and current and
// resistor voltages point right.
void PoslPuchok(const Lab& lab, Canvas& c, int32_t x, int32_t y) {
  const LabState& s = lab.st;
  const double M = lab.kadr.Masht;
  const Tochka O = Nachalo(lab, x, y);
  Nadpis(c, Sdvig(O, -13, -10), "0");

  c.SetPenColour(Colour::clFuchsia);
  // Current is drawn at 200 px per unit and voltages at 1 px per unit, both times Masht. A current
  // of 0.5 at scale 1 gives 100 px.
  const int32_t lI = Dlina(s.TokI[0], 200, M);
  Luch(c, O, lI, 'X');
  // The letter is left out for arrows of 30 px or less, where it would crowd the origin.
  if (lI > 30) Nadpis(c, Sdvig(O, lI, -20), "I");

  c.SetPenColour(Colour::clGreen);
  const int32_t lR1 = Dlina(s.NaprR[1], 1, M);
  // The resistor arrows run 3 px above and 3 px below the current arrow, because all three share a
  // direction and would otherwise cover one another.
  Luch(c, Sdvig(O, 0, -3), lR1, 'X');
  if (lR1 > 30) Metka(c, Sdvig(O, lR1, -2), "BUR1");
  const int32_t lR2 = Dlina(s.NaprR[2], 1, M);
  Luch(c, Sdvig(O, 0, 3), lR2, 'X');
  if (lR2 > 30) Metka(c, Sdvig(O, lR2, 5), "HUR2");

  c.SetPenColour(Colour::clRed);
  const int32_t lL1 = Dlina(s.NaprL[1], 1, M);
  Luch(c, O, Neg(lL1), 'Y');
  if (lL1 > 30) Metka(c, Sdvig(O, 0, Neg(lL1)), "LUL1");
  const int32_t lL2 = Dlina(s.NaprL[2], 1, M);
  // The second coil starts 3 px to the right so that both vertical arrows stay visible; the
  // capacitors below do the same.
  Luch(c, Sdvig(O, 3, 0), Neg(lL2), 'Y');
  if (lL2 > 30) Metka(c, Sdvig(O, 0, Neg(lL2)), "RUL2");

  c.SetPenColour(Colour::clBlue);
  const int32_t lC1 = Dlina(s.NaprC[1], 1, M);
  Luch(c, O, lC1, 'Y');
  if (lC1 > 30) Metka(c, Sdvig(O, 0, lC1), "LUC1");
  const int32_t lC2 = Dlina(s.NaprC[2], 1, M);
  Luch(c, Sdvig(O, 3, 0), lC2, 'Y');
  if (lC2 > 30) Metka(c, Sdvig(O, 0, lC2), "RUC2");

  c.SetPenColour(Colour::clBlack);
  Uzel(c, SatAdd(O.x, 1), O.y, 'C');
}

// Adds the voltages tip to tip: ZwenoCepi moves P on, so the order of the calls is the shape of
// the chain. With resistors 60 and 40, coils 80 and 0, capacitors 50 and 0 at scale 1, P goes 100
// right, 80 up and 50 down, and the black arrow from O ends 30 px above the start.
void PoslCep(const Lab& lab, Canvas& c, int32_t x, int32_t y) {
  const LabState& s = lab.st;
  const double M = lab.kadr.Masht;
  const Tochka O = Nachalo(lab, x, y);
  Tochka P = O;
  // Positive when the capacitors outweigh the coils, that is when the chain ends below its start.
  // The sign selects the resistor label codes and the side of the final "U"; zero counts as not
  // below.
  const double QU = s.NaprC[1] + s.NaprC[2] - s.NaprL[1] - s.NaprL[2];

  c.SetPenColour(Colour::clGreen);
  const int32_t lR1 = Dlina(s.NaprR[1], 1, M);
  ZwenoCepi(c, P, lR1, 'X');
  if (lR1 > 30) Metka(c, Sdvig(P, -16, 0), QU > 0 ? "BUR1" : "HUR1");
  const int32_t lR2 = Dlina(s.NaprR[2], 1, M);
  ZwenoCepi(c, P, lR2, 'X');
  if (lR2 > 30) Metka(c, Sdvig(P, -16, 0), QU > 0 ? "BUR2" : "HUR2");

  c.SetPenColour(Colour::clRed);
  const int32_t lL1 = Dlina(s.NaprL[1], 1, M);
  ZwenoCepi(c, P, Neg(lL1), 'Y');
  // The first coil's label would sit on the capacitor arrows coming back down.
  if (lL1 > 30 && s.NaprC[1] + s.NaprC[2] - s.NaprL[2] > 30) Metka(c, P, "LUL1");
  const int32_t lL2 = Dlina(s.NaprL[2], 1, M);
  ZwenoCepi(c, P, Neg(lL2), 'Y');
  if (lL2 > 30) Metka(c, P, "LUL2");

  c.SetPenColour(Colour::clBlue);
  // Moves the returning capacitor arrows 3 px aside so that they do not lie on the coil arrows.
  // Two of these pixels are taken back before the sum is drawn.
  P = Sdvig(P, 3, 0);
  const int32_t lC1 = Dlina(s.NaprC[1], 1, M);
  ZwenoCepi(c, P, lC1, 'Y');
  if (lC1 > 30) Metka(c, Sdvig(P, -2, 0), "RUC1");
  const int32_t lC2 = Dlina(s.NaprC[2], 1, M);
  ZwenoCepi(c, P, lC2, 'Y');
  if (lC2 > 30) Metka(c, Sdvig(P, -2, 0), "RUC2");

  c.SetPenColour(Colour::clBlack);
  P = Sdvig(P, -2, 0);
  Strelka(c, O.x, O.y, P.x, P.y, 8);
  KonecNadpis(c, P, QU > 0, "U");
}

// Draws the sums only: a horizontal leg for the resistors, a vertical leg for the coils less the
// capacitors, and a plain line from O to the end as the total.
void PoslTreug(const Lab& lab, Canvas& c, int32_t x, int32_t y) {
  const LabState& s = lab.st;
  const double M = lab.kadr.Masht;
  const Tochka O = Nachalo(lab, x, y);
  Tochka P = O;
  const double QU = s.NaprC[1] + s.NaprC[2] - s.NaprL[1] - s.NaprL[2];
  const double UR = s.NaprR[1] + s.NaprR[2];

  // Half the leg is rounded first and then doubled, so the midpoint used for the labels is exact.
  // A sum of 100.6 at scale 1 gives m = 50 and a leg of 100 px.
  const int32_t m = Okrugl(UR * M / 2);
  c.SetPenColour(Colour::clGreen);
  Shag(c, P.x, P.y, Dvazhdy(m), 'X', 'V');
  // Shag has moved P to the end of the leg, so the middle lies m back from it.
  const Tochka sered = Sdvig(P, Neg(m), 0);
  if (QU > 0) {
    if (Okrugl(UR * M) > 30) {
      Metka(c, Sdvig(sered, -20, 0), "BUR1");
      Nadpis(c, Sdvig(sered, -6, -22), "+");
      Metka(c, Sdvig(sered, 16, 0), "BUR2");
    }
  } else {
    // Below the line, whatever its length.
    Metka(c, Sdvig(sered, -20, 24), "BUR1");
    Nadpis(c, Sdvig(sered, -6, 2), "+");
    Metka(c, Sdvig(sered, 16, 24), "BUR2");
  }

  c.SetPenColour(Colour::clMaroon);
  // Half the height, with the opposite sign to QU. Coils 80 against capacitors 50 give k = 15: the
  // leg goes 30 px up, and its middle is 15 px below the new P.
  const int32_t k = Okrugl((s.NaprL[1] + s.NaprL[2] - s.NaprC[1] - s.NaprC[2]) * M / 2);
  Shag(c, P.x, P.y, Neg(Dvazhdy(k)), 'Y', 'V');
  const Tochka reak = Sdvig(P, 0, k);
  // The labels and signs spell out the sum behind k, coils plus and capacitors minus, in a row to
  // the right. They are drawn even when the leg has no length.
  Metka(c, Sdvig(reak, -3, 0), "RUL1");
  Nadpis(c, Sdvig(reak, 28, -10), "+");
  Metka(c, Sdvig(reak, 32, 0), "RUL2");
  Nadpis(c, Sdvig(reak, 65, -10), "-");
  Metka(c, Sdvig(reak, 67, 0), "RUC1");
  Nadpis(c, Sdvig(reak, 100, -10), "-");
  Metka(c, Sdvig(reak, 102, 0), "RUC2");

  c.SetPenColour(Colour::clBlack);
  c.MoveTo(O.x, O.y);
  c.LineTo(P.x, P.y);
  KonecNadpis(c, P, QU > 0, "U");
}

// The voltage is the common reference along X here, and the currents fan out from O. The vertical
// directions are the reverse of PoslPuchok: capacitor currents point up and coil currents down.
void ParaPuchok(const Lab& lab, Canvas& c, int32_t x, int32_t y) {
  const LabState& s = lab.st;
  const double M = lab.kadr.Masht;
  const Tochka O = Nachalo(lab, x, y);
  Nadpis(c, Sdvig(O, -15, -10), "0");

  c.SetPenColour(Colour::clFuchsia);
  const double U = NaprPara(s);
  // At voltage 16 and scale 1 the arrow is 24 px long, but the test below sees 32 and still writes
  // the letter.
  const int32_t lU = Dlina(U, 1.5, M);
  Luch(c, O, lU, 'X');
  // The text is tested on twice the voltage, not on the arrow.
  if (Okrugl(2 * U * M) > 30) Nadpis(c, Sdvig(O, lU, -20), "U");

  c.SetPenColour(Colour::clGreen);
  // Currents are drawn at 300 px per unit times Masht, so 0.2 gives 60 px at scale 1. Resistor
  // labels appear above 20 px, coil and capacitor labels above 30.
  const int32_t lR1 = Dlina(s.TokR[1], 300, M);
  Luch(c, Sdvig(O, 0, -3), lR1, 'X');
  if (lR1 > 20) Metka(c, Sdvig(O, lR1, -2), "BIR1");
  const int32_t lR2 = Dlina(s.TokR[2], 300, M);
  Luch(c, Sdvig(O, 0, 3), lR2, 'X');
  if (lR2 > 20) Metka(c, Sdvig(O, lR2, 5), "HIR2");

  c.SetPenColour(Colour::clBlue);
  const int32_t lC1 = Dlina(s.TokC[1], 300, M);
  Luch(c, O, Neg(lC1), 'Y');
  if (lC1 > 30) Metka(c, Sdvig(O, 3, SatSub(Neg(lC1), 3)), "LIC1");
  const int32_t lC2 = Dlina(s.TokC[2], 300, M);
  Luch(c, Sdvig(O, 3, 0), Neg(lC2), 'Y');
  if (lC2 > 30) Metka(c, Sdvig(O, -2, SatSub(Neg(lC2), 3)), "RIC2");

  c.SetPenColour(Colour::clRed);
  const int32_t lL1 = Dlina(s.TokL[1], 300, M);
  Luch(c, O, lL1, 'Y');
  if (lL1 > 30) Metka(c, Sdvig(O, 3, SatSub(lL1, 3)), "LIL1");
  const int32_t lL2 = Dlina(s.TokL[2], 300, M);
  Luch(c, Sdvig(O, 3, 0), lL2, 'Y');
  if (lL2 > 30) Metka(c, Sdvig(O, -2, SatSub(lL2, 3)), "RIL2");

  c.SetPenColour(Colour::clBlack);
  Uzel(c, O.x, O.y, 'C');
}

// Adds the currents tip to tip as PoslCep does the voltages, with the capacitors going up first
// and the coils coming back down. Resistors 0.2 and 0.1, capacitors 0.3 and coils 0.2 in total, at
// scale 1, lead 90 px right, 90 up and 60 down, so the sum ends 30 px above O.
void ParaCep(const Lab& lab, Canvas& c, int32_t x, int32_t y) {
  const LabState& s = lab.st;
  const double M = lab.kadr.Masht;
  const Tochka O = Nachalo(lab, x, y);
  Tochka P = O;
  // Coils less capacitors, the reverse of QU, because coil currents are the ones that point down.
  // A positive value again means an end below the start.
  const double QI = s.TokL[1] + s.TokL[2] - s.TokC[1] - s.TokC[2];

  c.SetPenColour(Colour::clGreen);
  const int32_t lR1 = Dlina(s.TokR[1], 300, M);
  ZwenoCepi(c, P, lR1, 'X');
  if (lR1 > 20) Metka(c, Sdvig(P, -13, 0), QI > 0 ? "BIR1" : "HIR1");
  const int32_t lR2 = Dlina(s.TokR[2], 300, M);
  ZwenoCepi(c, P, lR2, 'X');
  if (lR2 > 20) Metka(c, Sdvig(P, -13, 0), QI > 0 ? "BIR2" : "HIR2");

  c.SetPenColour(Colour::clBlue);
  const int32_t lC1 = Dlina(s.TokC[1], 300, M);
  ZwenoCepi(c, P, Neg(lC1), 'Y');
  // Seen from this tip, the end of the chain lies lower by both coil currents less the second
  // capacitor's. The label is written only when that distance exceeds 30 px.
  if (lC1 > 30 && Dlina(s.TokL[1] + s.TokL[2] - s.TokC[2], 300, M) > 30) Metka(c, P, "LIC1");
  const int32_t lC2 = Dlina(s.TokC[2], 300, M);
  ZwenoCepi(c, P, Neg(lC2), 'Y');
  if (lC2 > 30) Metka(c, P, "LIC2");

  c.SetPenColour(Colour::clRed);
  // Keeps the coil arrows clear of the capacitor arrows. The shift stays in P, so the sum ends at
  // the tip of the last coil as drawn.
  P = Sdvig(P, 3, 0);
  const int32_t lL1 = Dlina(s.TokL[1], 300, M);
  ZwenoCepi(c, P, lL1, 'Y');
  if (lL1 > 30) Metka(c, Sdvig(P, -4, 0), "RIL1");
  const int32_t lL2 = Dlina(s.TokL[2], 300, M);
  ZwenoCepi(c, P, lL2, 'Y');
  if (lL2 > 30) Metka(c, Sdvig(P, -4, 0), "RIL2");

  c.SetPenColour(Colour::clBlack);
  Strelka(c, O.x, O.y, P.x, P.y, 8);
  KonecNadpis(c, P, QI > 0, "I");
}

void ParaTreug(const Lab& lab, Canvas& c, int32_t x, int32_t y) {
  const LabState& s = lab.st;
  const double M = lab.kadr.Masht;
  const Tochka O = Nachalo(lab, x, y);
  Tochka P = O;
  const double QI = s.TokL[1] + s.TokL[2] - s.TokC[1] - s.TokC[2];

  // Half the width, rounded before doubling so that stepping back by w from the end meets the
  // middle exactly.
  const int32_t w = Okrugl((s.TokR[1] + s.TokR[2]) * 300 * M / 2);
  const int32_t E =
      Okrugl((s.TokL[0] + s.TokL[1] + s.TokL[2] - s.TokC[0] - s.TokC[1] - s.TokC[2]) * 300 * M / 2);

  c.SetPenColour(Colour::clGreen);
  Shag(c, P.x, P.y, Dvazhdy(w), 'X', 'V');
  // The test is on half the leg, so the labels need a leg of more than 60 px.
  if (w > 30) {
    const Tochka sered = Sdvig(P, Neg(w), 0);
    if (QI > 0) {
      Metka(c, Sdvig(sered, -5, 0), "BIR1");
      Nadpis(c, Sdvig(sered, 6, -22), "+");
      Metka(c, Sdvig(sered, 25, 0), "BIR2");
    } else {
      Metka(c, Sdvig(sered, -5, 0), "HIR1");
      Nadpis(c, Sdvig(sered, 6, 2), "+");
      Metka(c, Sdvig(sered, 25, 0), "HIR2");
    }
  }

  c.SetPenColour(Colour::clMaroon);
  // A positive E draws the leg downwards, and its middle is then E above the new P.
  Shag(c, P.x, P.y, Dvazhdy(E), 'Y', 'V');
  const Tochka reak = Sdvig(P, 0, Neg(E));
  // The row reads as capacitors plus and coils minus, and it appears whatever the length of the
  // leg.
  Metka(c, Sdvig(reak, -5, 0), "RIC1");
  Nadpis(c, Sdvig(reak, 24, -9), "+");
  Metka(c, Sdvig(reak, 25, 0), "RIC2");
  Nadpis(c, Sdvig(reak, 56, -9), "-");
  Metka(c, Sdvig(reak, 56, 0), "RIL1");
  Nadpis(c, Sdvig(reak, 86, -9), "-");
  Metka(c, Sdvig(reak, 85, 0), "RIL2");

  c.SetPenColour(Colour::clBlack);
  c.MoveTo(O.x, O.y);
  c.LineTo(P.x, P.y);
  KonecNadpis(c, P, QI > 0, "I");
}

}  // namespace elektr
