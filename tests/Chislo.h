// Test helper: the number at the start of a text, read with a decimal point whatever the locale.
#pragma once

#include <charconv>
#include <string_view>

inline double Chislo(std::string_view s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
