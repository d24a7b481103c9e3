// Scale, displacement and view flags of the vector diagrams, and the three-phase points.
#pragma once

#include <cmath>
#include <cstdint>

namespace elektr {

// The range in which the scale keeps its meaning. Every vector of every lab is shorter than 2^15 px
// at scale 1: at the top the longest still fits the canvas's ±2^24 px, at the bottom it is under
// half a pixel. Dragging the scale stops at either end.
inline constexpr double kMashtMax = 512;            // 2^24 / 2^15
inline constexpr double kMashtMin = 1.0 / 65536.0;  // 2^-16
inline double OgranichitMasht(double m) {
  if (std::isnan(m)) return 1.0;
  return m < kMashtMin ? kMashtMin : (m > kMashtMax ? kMashtMax : m);
}

struct Kadr {
  double Masht = 1.0;
  int32_t XPerem = 0;
  int32_t YPerem = 0;
  bool FazUWid = true;
  bool FazIWid = true;
  int32_t XN = 0, YN = 0, Xn = 0, Yn = 0, Xa = 0, Ya = 0, Xb = 0, Yb = 0, Xc = 0, Yc = 0;
};

}  // namespace elektr
