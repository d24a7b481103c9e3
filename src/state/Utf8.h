// Character-wise helpers for the UTF-8 captions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace elektr {

// The first n characters (code points) of s.
inline std::string Utf8Prefix(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t count = 0; i < s.size() && count < n; ++count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(s.substr(0, i));
}

// Number of characters (code points) of s.
inline size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace elektr
