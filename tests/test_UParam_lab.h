// Test helper: a lab of a theme, variant and task with its panels filled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lab/Lab.h"
#include "model/UParam.h"

// The descriptions of the parallel circuits, by variant ("PARA"; "REZI" shares them).
inline std::string_view OpisPara(int32_t war) {
  switch (war) {
    case 1: case 5: return "WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QL25.KC26.N";
    case 2: case 6: return "WU00.TA1Q.QL11.TC12.T2AQ.QR13.TL24.TA3Q.QC25.KR26.N";
    case 3: case 7: return "WU00.TA1Q.QC11.TR12.T2AQ.QL13.TC24.TA3Q.QR25.KL26.N";
    case 4: case 8: return "WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QC25.KL26.N";
    case 9: return "WU00.T1AQ.QR11.TL12.TA2Q.QC13.TR24.T3AQ.QL25.KC26.N";
    case 10: return "WU00.T1AQ.QL11.TC12.TA2Q.QR13.TL24.T3AQ.QC25.KR26.N";
    default: return "";
  }
}

// "REZI" variant to the "PARA" variant whose picture it draws, and its circuit number.
inline int32_t ReziKakPara(int32_t war) {
  static const int32_t k[] = {0, 9, 10, 3, 4, 1, 2, 3, 4, 1, 2};
  return k[war];
}
inline int32_t ReziNomCxem(int32_t war) {
  static const int32_t k[] = {0, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6};
  return k[war];
}

// Variants 1 to 4 of "REZI" draw the pictures with T1AQ links (those of "PARA" 9 and 10
// for 1 and 2; 3 and 4 have their own orders with the reversed ammeter wires).
inline std::string OpisRezi(int32_t war) {
  switch (war) {
    case 1: return "WU00.T1AQ.QR11.TL12.TA2Q.QC13.TR24.T3AQ.QL25.KC26.N";
    case 2: return "WU00.T1AQ.QL11.TC12.TA2Q.QR13.TL24.T3AQ.QC25.KR26.N";
    case 3: return "WU00.T1AQ.QC11.TR12.TA2Q.QL13.TC24.T3AQ.QR25.KL26.N";
    case 4: return "WU00.T1AQ.QR11.TL12.TA2Q.QC13.TR24.T3AQ.QC25.KL26.N";
    default: return std::string(OpisPara(ReziKakPara(war)));
  }
}

// A lab after the fill: selection, load mode, panels, element values, positions, and the
// schematic description a drawing would store.
inline Lab NovayaLab(std::string_view tema, int32_t war, int32_t zad) {
  Lab lab;
  lab.st.Tema = std::string(tema);
  if (tema == "ZWEZNn") lab.st.NulProv = "Nn";
  if (tema == "ZWEZNo") lab.st.NulProv = "No";
  lab.st.NomWar = war;
  lab.st.NomZad = zad;
  if (tema == "PARA") {
    lab.cx.StrCxem = std::string(OpisPara(war));
    lab.cx.NomCxem = war;
  } else if (tema == "REZI") {
    lab.cx.StrCxem = OpisRezi(war);
    lab.cx.NomCxem = ReziNomCxem(war);
  } else if (tema == "POST" || tema == "POSL") {
    lab.cx.NomCxem = war;
  }
  ZapolnPanel(lab);
  return lab;
}

inline const std::string kOm = "\u041e\u043c";  // Cyrillic "Ом"
