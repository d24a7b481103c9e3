// Number conversions: <charconv> and the C library's printf/strtod, to the same strings.
#include "state/Chisla.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef __EMSCRIPTEN__
#include <charconv>
#endif

namespace elektr {

namespace {

bool Cifra(char c) { return c >= '0' && c <= '9'; }

// Whether s is a decimal number as ChitatChislo takes it; `nenulevoe` tells whether a digit of
// its mantissa is not 0.
bool Desyatichnoe(std::string_view s, bool& nenulevoe) {
  size_t p = 0;
  if (p < s.size() && s[p] == '-') ++p;
  size_t cifr = 0;
  nenulevoe = false;
  for (; p < s.size() && Cifra(s[p]); ++p, ++cifr) nenulevoe = nenulevoe || s[p] != '0';
  if (p < s.size() && s[p] == '.')
    for (++p; p < s.size() && Cifra(s[p]); ++p, ++cifr) nenulevoe = nenulevoe || s[p] != '0';
  if (cifr == 0) return false;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    const size_t nachalo = p;
    while (p < s.size() && Cifra(s[p])) ++p;
    if (p == nachalo) return false;
  }
  return p == s.size();
}

// The text of a value that is not finite, as <charconv> writes it.
std::string NeKonechnoe(double x) {
  const char* t = std::isnan(x) ? "nan" : "inf";
  return std::signbit(x) ? std::string("-") + t : std::string(t);
}

// Room for any double in fixed notation: 309 integer digits, sign, point.
size_t Mesto(int digits) { return 320 + static_cast<size_t>(digits < 0 ? 0 : digits); }

// The digits and exponent of "[-]d[.ddd]e±XX" (printf's %e and <charconv>'s scientific).
Cifry IzNauchnoi(std::string_view s) {
  Cifry c;
  size_t p = 0;
  if (s[p] == '-') {
    c.minus = true;
    ++p;
  }
  for (; p < s.size() && s[p] != 'e'; ++p)
    if (Cifra(s[p])) c.cifry += s[p];
  c.poryadok = std::atoi(std::string(s.substr(p + 1)).c_str()) + 1;
  return c;
}

// Trailing zeros off (a lone zero stays); leading zeros off, the exponent following.
void Normalizovat(Cifry& c) {
  size_t lead = 0;
  while (lead + 1 < c.cifry.size() && c.cifry[lead] == '0') ++lead;
  c.cifry.erase(0, lead);
  c.poryadok -= static_cast<int>(lead);
  while (c.cifry.size() > 1 && c.cifry.back() == '0') c.cifry.pop_back();
}

// The digits one unit up or down in their last place (a carry may add a digit in front).
Cifry Sosed(Cifry c, bool vverh) {
  size_t i = c.cifry.size();
  while (i-- > 0) {
    char& d = c.cifry[i];
    if (vverh ? d < '9' : d > '0') {
      d = static_cast<char>(d + (vverh ? 1 : -1));
      Normalizovat(c);
      return c;
    }
    d = vverh ? '0' : '9';
  }
  c.cifry.insert(0, "1");  // all nines carried over
  ++c.poryadok;
  Normalizovat(c);
  return c;
}

std::string NauchnyiTekst(const Cifry& c) {
  std::string s = c.minus ? "-0." : "0.";
  s += c.cifry;
  s += 'e';
  s += std::to_string(c.poryadok);
  return s;
}

}  // namespace

namespace chisla_c {

std::string Fixed(double x, int digits) {
  if (!std::isfinite(x)) return NeKonechnoe(x);
  std::string buf(Mesto(digits), '\0');
  const int n = std::snprintf(buf.data(), buf.size(), "%.*f", digits < 0 ? 0 : digits, x);
  buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return buf;
}

std::string G(double x, int precision) {
  if (!std::isfinite(x)) return NeKonechnoe(x);
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.*g", precision < 1 ? 1 : (precision > 40 ? 40 : precision), x);
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

Cifry Kratchaishie(double x) {
  if (x == 0) return {std::signbit(x), "0", 1};
  char buf[40];
  // The nearest decimal of p digits; failing that, its neighbour on the other side of x, which
  // is nearer than any other of p digits that reads back as x.
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, x);
    const double y = std::strtod(buf, nullptr);
    Cifry c = IzNauchnoi(buf);
    if (y == x) {
      Normalizovat(c);
      return c;
    }
    const Cifry s = Sosed(c, (y < x) != c.minus);
    if (std::strtod(NauchnyiTekst(s).c_str(), nullptr) == x) return s;
  }
  std::snprintf(buf, sizeof buf, "%.16e", x);  // 17 digits always read back
  Cifry c = IzNauchnoi(buf);
  Normalizovat(c);
  return c;
}

Prochteno Prochitat(std::string_view s, double& v) {
  bool nenulevoe = false;
  if (!Desyatichnoe(s, nenulevoe)) return Prochteno::neChislo;
  const std::string t(s);
  const double r = std::strtod(t.c_str(), nullptr);
  // Out of range as <charconv> has it: past the largest double, or a nonzero number read as 0.
  if (std::isinf(r) || (r == 0 && nenulevoe)) return Prochteno::vneDiapazona;
  v = r;
  return Prochteno::chislo;
}

}  // namespace chisla_c

#ifndef __EMSCRIPTEN__
namespace chisla_std {

std::string Fixed(double x, int digits) {
  if (!std::isfinite(x)) return NeKonechnoe(x);
  std::string buf(Mesto(digits), '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, digits < 0 ? 0 : digits);
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  return buf;
}

std::string G(double x, int precision) {
  if (!std::isfinite(x)) return NeKonechnoe(x);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general,
                               precision < 1 ? 1 : (precision > 40 ? 40 : precision));
  return std::string(buf, r.ptr);
}

Cifry Kratchaishie(double x) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  Cifry c = IzNauchnoi(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  Normalizovat(c);
  return c;
}

Prochteno Prochitat(std::string_view s, double& v) {
  bool nenulevoe = false;
  if (!Desyatichnoe(s, nenulevoe)) return Prochteno::neChislo;
  double r = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), r, std::chars_format::general);
  if (res.ptr != s.data() + s.size()) return Prochteno::neChislo;
  if (res.ec == std::errc::result_out_of_range) return Prochteno::vneDiapazona;
  if (res.ec != std::errc()) return Prochteno::neChislo;
  v = r;
  return Prochteno::chislo;
}

}  // namespace chisla_std
#endif

}  // namespace elektr
