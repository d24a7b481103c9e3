// The quantities of the "Определить" panel: names, captions, units and exact values.
#pragma once

#include <string>
#include <vector>

namespace elektr {

struct Lab;

struct Velichina {
  std::string imya;          // Latin name without separators: "RO", "I1", "UL1", "cos", "INn"
  std::string podpis;        // caption as the panel shows it, subscript after the letter: "UL1", "cos φ"
  std::string podpisOsn;     // the caption's main text: "U", "cos φ"
  std::string podpisIndeks;  // its subscript: "L1", "" when there is none
  std::string edinica;       // "Ом", "А", "В", "Вт", "вар", "В·А", "См", "Гц"; "" for cos φ
  double znachenie = 0;      // exact, in the base unit
};

// The quantities to determine for the theme, variant, task and arrow settings of the lab, in the
// order of the panel, from the element values and the last calculation (not from the readings).
// Empty for a lab without a theme.
//   "POST": RO = E / I, the resistance the source sees; I1..I3 are the currents of the calculation,
//     not the schematic's arrows: odd variants the source current through R1, the current of R2,
//     the current of R3 and R4; even variants the current of R1 and R2, the current of R3, the
//     source current through R4. U1..U4, P1..P4 of R1..R4; PO the source power.
//   "POSL": magnitudes, except Q = QL - QC (positive inductive, negative capacitive).
//   "PARA", "REZI": I1..I6 the branch currents as the schematic's arrows number them;
//     b = bL - bC and Q = QL - QC, with the sign of Q; "REZI" also fp, the frequency at which the
//     total inductive and capacitive susceptances are equal, from the reactances referred to 50 Hz.
//   Three-phase: the load's phase voltages and currents, then Pa, Pb, Pc, PO (resistive loads) or
//     Qa, Qb, Qc (negative for capacitive loads), Sa, Sb, Sc; then INn or UNn, magnitudes.
std::vector<Velichina> VelichinyOpredelit(const Lab& lab);

// Reference sizes of a lab, for judging quantities near zero: the source voltage (the source phase
// voltage in the three-phase themes) and the source current (the largest phase current).
struct Masshtab {
  double U = 0;
  double I = 0;
};
Masshtab MasshtabLaby(const Lab& lab);

// "REZI": the resonance frequency in hertz for the present settings.
double ChastotaRezonansa(const Lab& lab);

}  // namespace elektr
