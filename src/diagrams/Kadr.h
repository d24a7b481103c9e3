// Scale, displacement and view flags of the vector diagrams, and the three-phase points.
#pragma once

#include <cstdint>

struct Kadr {
  double Masht = 1.0;
  int32_t XPerem = 0;
  int32_t YPerem = 0;
  bool FazUWid = true;
  bool FazIWid = true;
  int32_t XN = 0, YN = 0, Xn = 0, Yn = 0, Xa = 0, Ya = 0, Xb = 0, Yb = 0, Xc = 0, Yc = 0;
};
