// The circuit model: load mode, element values, panels, calculations and readings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace elektr {

struct Lab;
struct LabState;

// Three-phase load mode from NomWar and NomZad.
void UstRegim(LabState& st);
// Short number format of every reading.
std::string FormChisla(double x);
// The rounding step of FormChisla at x: a unit of the last digit it keeps before cutting trailing
// zeros ("2.0" and "0.013" are thousandths, "202.0" tenths, "1234" units).
double ShagFormChisla(double x);
// Fills the panels, the element values and the arrow positions of the theme.
void ZapolnPanel(Lab& lab);
// REZI: rescales the reactances to the frequency of UpD3 and rewrites their rows.
void PeresXF(Lab& lab);
// Computes the circuit of the theme and writes the readings.
void RaschPokaz(Lab& lab);
void RaschPost(Lab& lab);
void RaschPosl(Lab& lab);
// PARA and REZI: the walk of StrCxem; writes the ammeter and wattmeter readings.
void RaschPara(Lab& lab);
void RaschZwez(Lab& lab);

// What the walk of RaschPara hands to the readings: the current of ammeter n in IA[n]
// (est[n] when ammeter n was met) and the wattmeter power.
struct PokazPara {
  std::array<double, 4> IA{};
  std::array<bool, 4> est{};
  double P = 0;
};
// The calculation of RaschPara without the readings.
PokazPara RaschParaToki(Lab& lab);

// Element values and arrow positions of the theme, task and variant (part of the fill).
void UstZnachenia(Lab& lab);
// Ranges of the arrow controls for the theme.
void UstDiapazony(Lab& lab);

// Readings of the measured panel, written after the calculation of the theme.
void PokazPost(Lab& lab);
void PokazPosl(Lab& lab);
void PokazAmpermetr(Lab& lab, int32_t n, double IA);
void PokazWattmetrPara(Lab& lab, double P);
void PokazZwez(Lab& lab);

}  // namespace elektr
