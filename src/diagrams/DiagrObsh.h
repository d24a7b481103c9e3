// Small helpers shared by the diagram routines: lengths and saturating coordinates.
#pragma once

#include <cstdint>

#include "state/Okrugl.h"

namespace elektr {

namespace diagr {

// Vector length in pixels: Round(q * factor * Masht).
inline int32_t Dlina(double q, double factor, double masht) { return Okrugl(q * factor * masht); }

// Negated length, saturating (the lowest int32 has no opposite).
inline int32_t Neg(int32_t v) { return SatSub(0, v); }

// Twice a length, saturating.
inline int32_t Dvazhdy(int32_t v) { return SatAdd(v, v); }

// A point of the picture.
struct Tochka {
  int32_t x = 0, y = 0;
};

// Point shifted by (dx, dy), saturating.
inline Tochka Sdvig(Tochka p, int32_t dx, int32_t dy) { return {SatAdd(p.x, dx), SatAdd(p.y, dy)}; }

}  // namespace diagr

}  // namespace elektr
