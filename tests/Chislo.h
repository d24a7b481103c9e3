// Test helper: the number at the start of a text (after spaces), read with a decimal point whatever
// the locale.
#pragma once

#include <charconv>
#include <string_view>

inline double Chislo(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
