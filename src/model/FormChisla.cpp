// The short number format of the readings: about four significant characters.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/UParam.h"
#include "state/Chisla.h"

namespace elektr {

namespace {

std::string Fixed(double x, int digits) { return TekstFixed(x, digits); }

// Characters of the integer part of a fixed-point text (a minus sign counts, as in the
// decimal integer; "-0" is the integer 0).
int CelayaChast(const std::string& s) {
  const size_t p = s.find('.');
  const std::string cel = s.substr(0, p);
  return cel == "-0" ? 1 : static_cast<int>(cel.size());
}

// Characters of x truncated toward zero, written as a decimal integer.
int DlinaCelogo(double x) {
  const double t = std::trunc(x);
  return t == 0 ? 1 : CelayaChast(Fixed(t, 0));
}

bool TolkoNuli(const std::string& s) {
  for (char ch : s)
    if (ch >= '1' && ch <= '9') return false;
  return true;
}

// The decimals FormChisla rounds x to: four characters in all, a carry into a new integer digit
// formatted as the wider number.
int DrobnyeCifry(double x) {
  const int n = DlinaCelogo(x);
  const int m = std::max(n, CelayaChast(Fixed(x, n < 4 ? 4 - n : 0)));
  return m < 4 ? 4 - m : 0;
}

}  // namespace

std::string FormChisla(double x) {
  if (!std::isfinite(x)) return Fixed(x, 0);
  const int d = DrobnyeCifry(x);
  std::string s = Fixed(x, d);
  const int n = d > 0 ? 4 - d : CelayaChast(s);
  if (n < 3 && s.size() > 4 && s[4] == '0') {
    s.resize(4);
    if (n < 2 && s[3] == '0') s.resize(3);
  }
  // Never a bare point, never a signed zero.
  if (s.back() == '.') s += '0';
  if (s[0] == '-' && TolkoNuli(s)) s.erase(0, 1);
  return s;
}

double ShagFormChisla(double x) { return std::isfinite(x) ? std::pow(10.0, -DrobnyeCifry(x)) : 0; }

}  // namespace elektr
