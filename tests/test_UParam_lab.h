// Test helper: a lab of a theme, variant and task with its panels filled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/Lab.h"
#include "model/UParam.h"

using namespace elektr;

// A lab after the fill: selection, load mode, circuit, panels, element values, positions. Nothing
// is drawn.
inline Lab NovayaLab(KodTemy tema, int32_t war, int32_t zad) {
  Lab lab;
  lab.st.Tema = tema;
  if (tema == KodTemy::ZWEZNn) lab.st.NulProv = "Nn";
  if (tema == KodTemy::ZWEZNo) lab.st.NulProv = "No";
  lab.st.NomWar = war;
  lab.st.NomZad = zad;
  ZapolnPanel(lab);
  return lab;
}

inline const std::string kOm = "\u041e\u043c";  // Cyrillic "Ом"
