// Numbers to text and back, independent of the locale, on every C++ library the program builds with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace elektr {

// The shortest decimal digits that read back as the same double: x = ±0.cifry × 10^poryadok.
// Zero is the digits "0" with poryadok 1.
struct Cifry {
  bool minus = false;
  std::string cifry;
  int poryadok = 0;
  bool operator==(const Cifry&) const = default;
};

// Two ways to the same strings. The standard's <charconv> where the library has it for floating
// point; the C library's printf and strtod where it has not (emscripten's libc++), which are exact
// there and know only the C locale. Both are built wherever they compile, so that a test can hold
// them against each other.
enum class Prochteno : int8_t {
  chislo,        // read, into v
  neChislo,      // not a decimal number as written out whole
  vneDiapazona,  // past the largest double, or nonzero digits read as 0; v is left as it was
};
namespace chisla_c {
std::string Fixed(double x, int digits);
std::string G(double x, int precision);
Cifry Kratchaishie(double x);
Prochteno Prochitat(std::string_view s, double& v);
}  // namespace chisla_c
#ifndef __EMSCRIPTEN__
namespace chisla_std {
std::string Fixed(double x, int digits);
std::string G(double x, int precision);
Cifry Kratchaishie(double x);
Prochteno Prochitat(std::string_view s, double& v);
}  // namespace chisla_std
namespace chisla = chisla_std;
#else
namespace chisla = chisla_c;
#endif

// x with `digits` decimals, rounded from its exact binary value to the nearest, ties to even, with
// a point: "12.35"; "inf", "-inf", "nan", "-nan" when not finite.
inline std::string TekstFixed(double x, int digits) { return chisla::Fixed(x, digits); }

// x with `precision` significant digits in the shorter of the plain and the exponent form, as
// printf's "%g" writes it ("512", "1.52588e-05"); "inf", "-inf", "nan", "-nan" when not finite.
inline std::string TekstG(double x, int precision) { return chisla::G(x, precision); }

// The shortest digits of a finite x.
inline Cifry KratchaishieCifry(double x) { return chisla::Kratchaishie(x); }

// A decimal number written out whole: an optional minus, digits with an optional point ("5.",
// ".5"), an optional exponent ("e-3", "E+12"); subnormal numbers are read.
inline Prochteno ChitatChislo(std::string_view s, double& v) { return chisla::Prochitat(s, v); }

}  // namespace elektr
