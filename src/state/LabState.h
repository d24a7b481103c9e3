// The lab in progress: selection, three-phase load mode, element and computed values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "state/Tema.h"

namespace elektr {

// Every field starts at zero, the empty string or the character with code 0.
// Arrays keep the element numbers as indices: unused low indices are simply never read.
struct LabState {
  // Selection.
  int32_t NomWar = 0;
  int32_t NomZad = 0;
  std::optional<KodTemy> Tema;  // none before the first theme is chosen
  std::string NulProv;

  // Three-phase load mode (UstRegim).
  std::string Regim;
  char FazaIzm = 0;
  char TipNagr = 0;
  char TipReak = 0;
  char PovTok = 0;

  // Element values.
  std::array<int32_t, 6> PostZn{};   // [1..5]
  std::array<int32_t, 4> IzmenZn{};  // [1..3]
  std::array<int32_t, 5> SoprR{};    // [0..4]
  std::array<int32_t, 4> SoprXL{};   // [0..3]
  std::array<int32_t, 4> SoprXC{};   // [0..3]

  // Computed values.
  double PolnZ = 0;
  double UIst = 0;
  double UReak = 0;
  std::array<double, 5> TokR{};   // [0..4]
  std::array<double, 5> TokL{};   // [0..4]
  std::array<double, 5> TokC{};   // [0..4]
  std::array<double, 4> TokI{};   // [0..3]
  std::array<double, 6> NaprR{};  // [0..5]
  std::array<double, 3> NaprL{};  // [1..2]
  std::array<double, 3> NaprC{};  // [1..2]
  double MoschP = 0;
};

}  // namespace elektr
