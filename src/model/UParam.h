// The circuit model: load mode, element values, panels, calculations and readings.
#pragma once

#include <string>

struct Lab;
struct LabState;

// Three-phase load mode from NomWar and NomZad.
void UstRegim(LabState& st);
// Short number format of every reading.
std::string FormChisla(double x);
// Fills the panels, the element values and the arrow positions of the theme.
void ZapolnPanel(Lab& lab);
// "REZI": rescales the reactances to the frequency of UpD3.
void PeresXF(Lab& lab);
// Computes the circuit of the theme and writes the readings.
void RaschPokaz(Lab& lab);
void RaschPost(Lab& lab);
void RaschPosl(Lab& lab);
void RaschPara(Lab& lab);
void RaschZwez(Lab& lab);
