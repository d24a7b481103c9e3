// Test helper: the number at the start of a text (after spaces), read with a decimal point whatever
// the locale; a number written so, to some significant digits.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

inline double Chislo(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// "0.33333" for (1/3, 5): the shortest form of printf's "%g" with that many digits, in any locale.
inline std::string TekstChisla(double v, int cifr) {
  char b[40];
  const auto e = std::to_chars(b, b + sizeof b, v, std::chars_format::general, cifr);
  return std::string(b, e.ptr);
}
