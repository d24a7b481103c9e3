// The quantities of the "Определить" panel: names, captions, units, exact values and tolerances.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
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
  double dopusk = 0;         // how far an answer may be from it and still count (below)
};

// The tolerance of an answer: 3 % of the exact value, widened only by what a careful student's way
// of working cannot avoid (Marshruty.h): the rounding of the readings it is worked out from (half a
// unit of their last digit) and of the terms of its sums and differences (half a unit in their
// third significant digit), carried through its formula. A zero at a resonance or a symmetric load
// is judged against the rounding of its terms; a zero that follows from the panel alone (the
// current of an open phase) only by an exact 0.
inline constexpr double kOtnositelnyDopusk = 0.03;

// The quantities to determine for the theme, variant, task and arrow settings of the lab, in the
// order of the panel, from the element values and the last calculation (not from the readings),
// each with its tolerance. Empty for a lab without a theme.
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

// The quantity a typed name means: its name ("PO", "Ia", "cos") or its caption as the panel shows
// it ("Po", "cos φ"), whatever the case, with Cyrillic letters that look like Latin ones read as
// those ("Iа" with a Cyrillic а), spaces and '_' ignored. The index in the list, -1 for none or
// more than one.
int NaitiVelichinu(const std::vector<Velichina>& velichiny, std::string_view imya);

// "PARA", "REZI": the element of the branch of each arrow 1..6, as its letter ('R', 'L', 'C') and
// index character; {0, 0} where the schematic has none.
std::array<std::pair<char, char>, 7> ElementyVetvey(const Lab& lab);

// "REZI": the resonance frequency in hertz for the present settings.
double ChastotaRezonansa(const Lab& lab);

}  // namespace elektr
