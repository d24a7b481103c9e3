// Reading and judging the student's answers.
#include "model/ProverkaOtvetov.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "state/Chisla.h"

namespace elektr {

namespace {

// Spaces a typed field may carry: ASCII white space and the no-break spaces.
size_t DlinaProbelaV(std::string_view s, size_t p) {
  const unsigned char c = static_cast<unsigned char>(s[p]);
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  if (s.compare(p, 2, "\u00a0") == 0) return 2;
  if (s.compare(p, 3, "\u202f") == 0) return 3;
  return 0;
}

std::string_view Obrezat(std::string_view s) {
  size_t a = 0;
  while (a < s.size()) {
    const size_t d = DlinaProbelaV(s, a);
    if (d == 0) break;
    a += d;
  }
  size_t b = s.size();
  while (b > a) {
    // The last character: one byte, or a no-break space of two or three bytes.
    if (DlinaProbelaV(s, b - 1) == 1)
      --b;
    else if (b - a >= 2 && DlinaProbelaV(s, b - 2) == 2)
      b -= 2;
    else if (b - a >= 3 && DlinaProbelaV(s, b - 3) == 3)
      b -= 3;
    else
      break;
  }
  return s.substr(a, b - a);
}

// The text as the message quotes it: at most 24 characters, cut on a character boundary.
std::string Citata(std::string_view s) {
  constexpr size_t kMaks = 24;
  size_t p = 0, znakov = 0;
  while (p < s.size() && znakov < kMaks) {
    const unsigned char c = static_cast<unsigned char>(s[p]);
    size_t d = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (p + d > s.size()) d = s.size() - p;
    p += d;
    ++znakov;
  }
  std::string r(s.substr(0, p));
  if (p < s.size()) r += "…";
  return r;
}

Razbor NeChislo(std::string_view tekst) {
  Razbor r;
  r.vid = Razbor::neChislo;
  r.soobshenie = "Не число: «" + Citata(tekst) + "». Введите только число, например 0,45";
  return r;
}

bool Cifra(char c) { return c >= '0' && c <= '9'; }

// The decimal order of a well-formed number that is not zero: 2 for "123.4", -3 for "0.00123",
// the exponent added (saturating).
long long Poryadok(std::string_view s) {
  long long poryadok = 0, e = 0;
  size_t p = s[0] == '-' ? 1 : 0;
  bool nachalo = false, drob = false;
  for (; p < s.size() && s[p] != 'e'; ++p) {
    if (s[p] == '.') {
      drob = true;
    } else if (!nachalo && s[p] != '0') {
      nachalo = true;
      poryadok = drob ? poryadok - 1 : 0;
    } else if (nachalo && !drob) {
      ++poryadok;
    } else if (!nachalo && drob) {
      --poryadok;
    }
  }
  if (p < s.size()) {
    const bool minus = p + 1 < s.size() && s[p + 1] == '-';
    for (++p; p < s.size(); ++p)
      if (Cifra(s[p]) && e < 1000000000) e = e * 10 + (s[p] - '0');
    if (minus) e = -e;
  }
  return poryadok + e;
}

}  // namespace

Razbor RazobratOtvet(std::string_view tekst) {
  const std::string_view t = Obrezat(tekst);
  if (t.empty()) return {};
  // Sign, digits with one decimal comma or point, an optional exponent; nothing else.
  std::string s;
  size_t p = 0;
  if (t[0] == '+' || t[0] == '-') {
    if (t[0] == '-') s += '-';
    p = 1;
  } else if (t.compare(0, 3, "\u2212") == 0) {  // the minus sign
    s += '-';
    p = 3;
  }
  size_t cifr = 0;
  bool razdelitel = false;
  for (; p < t.size(); ++p) {
    if (Cifra(t[p])) {
      s += t[p];
      ++cifr;
    } else if ((t[p] == ',' || t[p] == '.') && !razdelitel) {
      s += '.';
      razdelitel = true;
    } else {
      break;
    }
  }
  if (cifr == 0) return NeChislo(t);
  if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    s += 'e';
    ++p;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) s += t[p++];
    const size_t nachalo = p;
    while (p < t.size() && Cifra(t[p])) s += t[p++];
    if (p == nachalo) return NeChislo(t);
  }
  if (p != t.size()) return NeChislo(t);
  double v = 0;
  const Prochteno r = ChitatChislo(s, v);
  if (r == Prochteno::neChislo) return NeChislo(t);
  Razbor ok;
  ok.vid = Razbor::chislo;
  if (r == Prochteno::vneDiapazona || !std::isfinite(v)) {
    if (Poryadok(s) >= 0) {
      ok.vid = Razbor::slishkomBolshoe;
      ok.soobshenie = "Слишком большое число";
      return ok;
    }
    v = 0;
  }
  // Below the normal range a number is 0, however the conversion rounds it; no negative zero.
  ok.znachenie = std::fabs(v) < std::numeric_limits<double>::min() ? 0.0 : v;
  return ok;
}

std::string_view SlovoVerdikta(Verdikt v) {
  switch (v) {
    case Verdikt::verno: return "верно";
    case Verdikt::neverno: return "неверно";
    case Verdikt::netOtveta: return "нет ответа";
    case Verdikt::neChislo: return "не число";
  }
  return "";
}

Verdikt Proverit(const Velichina& v, const Razbor& otvet) {
  if (otvet.vid == Razbor::pusto) return Verdikt::netOtveta;
  if (otvet.vid != Razbor::chislo) return Verdikt::neChislo;
  // A few units of the last binary digit of slack: 0.97 is 3 % away from 1, though in binary a
  // little further.
  const double d = std::fabs(otvet.znachenie - v.znachenie);
  const double zapas =
      8 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(otvet.znachenie), std::fabs(v.znachenie));
  return d <= v.dopusk + zapas ? Verdikt::verno : Verdikt::neverno;
}

std::vector<Ocenka> ProveritOtvety(const std::vector<Velichina>& velichiny, const std::vector<std::string>& teksty) {
  std::vector<Ocenka> r;
  r.reserve(velichiny.size());
  for (size_t k = 0; k < velichiny.size(); ++k) {
    Ocenka o;
    if (k < teksty.size()) o.otvet = RazobratOtvet(teksty[k]);
    o.verdikt = Proverit(velichiny[k], o.otvet);
    r.push_back(std::move(o));
  }
  return r;
}

int ChisloVernyh(const std::vector<Ocenka>& ocenki) {
  int n = 0;
  for (const Ocenka& o : ocenki) n += o.verdikt == Verdikt::verno;
  return n;
}

}  // namespace elektr
