// Test helper: a CSV table read back as RFC 4180 says a spreadsheet reads it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rows of a table (CR LF between rows, quoted fields with doubled quotes), each its fields.
inline std::vector<std::vector<std::string>> ChitatCsv(std::string_view s) {
  std::vector<std::vector<std::string>> stroki(1, std::vector<std::string>(1));
  bool vKavychkah = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    std::string& pole = stroki.back().back();
    if (vKavychkah) {
      if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') pole += s[++i];
      else if (c == '"') vKavychkah = false;
      else pole += c;
    } else if (c == '"') {
      vKavychkah = true;
    } else if (c == ',') {
      stroki.back().emplace_back();
    } else if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      ++i;
      stroki.emplace_back(1);
    } else {
      pole += c;
    }
  }
  if (stroki.back() == std::vector<std::string>(1)) stroki.pop_back();
  return stroki;
}
