// The one rounding helper: nearest, halves to even, saturating to the int32 range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace elektr {

inline int32_t Okrugl(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

inline constexpr double Koren3 = 1.7320508075688772;     // sqrt(3)
inline constexpr double Koren3Pol = 0.8660254037844386;  // sqrt(3) / 2

// Coordinate arithmetic that cannot overflow: sums saturate to the int32 range.
inline int32_t SatAdd(int32_t a, int32_t b) {
  const int64_t s = static_cast<int64_t>(a) + b;
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(s);
}
inline int32_t SatSub(int32_t a, int32_t b) {
  const int64_t d = static_cast<int64_t>(a) - b;
  if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (d < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

}  // namespace elektr
