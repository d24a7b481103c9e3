// The page's address as options of a lab run: the checks and messages of the headless options.
#include "bind/Adres.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "state/Chisla.h"
#include "state/Kadr.h"

namespace elektr {

namespace {

struct Opciya {
  std::string_view imya;
  std::string_view znachenie;
  bool povtoryaemaya;
};
constexpr Opciya kOpcii[] = {
    {"theme", "CODE", false}, {"variant", "N", false}, {"task", "K", false},    {"set", "UpDk=P", true},
    {"masht", "M", false},    {"xperem", "X", false},  {"yperem", "Y", false}, {"view", "V", false},
    {"given", "NAME=VALUE", true},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Dekodirovat(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return false;
    const int a = Hex(s[i + 1]), b = Hex(s[i + 2]);
    if (a < 0 || b < 0) return false;
    out += static_cast<char>(a * 16 + b);
    i += 2;
  }
  return true;
}

std::string_view Obrezat(std::string_view s) {
  const auto probel = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && probel(s.front())) s.remove_prefix(1);
  while (!s.empty() && probel(s.back())) s.remove_suffix(1);
  return s;
}

// A whole number with an optional sign, spaces around ignored.
std::optional<long long> Celoe(std::string_view s) {
  s = Obrezat(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// A number with a point, an optional sign and exponent, or an infinity; spaces around ignored.
std::optional<double> Drobnoe(std::string_view s) {
  s = Obrezat(s);
  bool minus = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    minus = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s == "inf" || s == "Inf" || s == "INF" || s == "infinity" || s == "Infinity")
    return minus ? -HUGE_VAL : HUGE_VAL;
  double v = 0;
  if (s.empty() || s.front() == '-' || ChitatChislo(s, v) != Prochteno::chislo) return std::nullopt;
  return minus ? -v : v;
}

int32_t Clamp32(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// A number as the messages write it: six significant digits.
std::string G(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  std::string s = buf;
  for (char& c : s)
    if (c == ',') c = '.';  // whatever the C library's locale
  return s;
}

struct Para {
  std::string imya, znachenie;
};

const Para* Naiti(const std::vector<Para>& p, std::string_view imya) {
  for (const Para& x : p)
    if (x.imya == imya) return &x;
  return nullptr;
}

}  // namespace

bool RazobratAdres(std::string_view adres, OpciiLaby& o, std::string& oshibka) {
  o = OpciiLaby{};
  if (!adres.empty() && adres.front() == '#') adres.remove_prefix(1);
  std::vector<Para> pary;
  while (!adres.empty()) {
    const size_t amp = adres.find('&');
    const std::string_view chast = adres.substr(0, amp);
    adres = amp == std::string_view::npos ? std::string_view() : adres.substr(amp + 1);
    if (chast.empty()) continue;
    std::string tekst;
    if (!Dekodirovat(chast, tekst)) {
      oshibka = "malformed %-escape in the address: " + std::string(chast);
      return false;
    }
    const size_t eq = tekst.find('=');
    const std::string imya = tekst.substr(0, eq);
    const Opciya* op = nullptr;
    for (const Opciya& x : kOpcii)
      if (x.imya == imya) op = &x;
    if (!op) {
      oshibka = "unknown option --" + imya;
      return false;
    }
    const std::string polnoe = "--" + imya;
    if (!op->povtoryaemaya && Naiti(pary, imya)) {
      oshibka = polnoe + " is given more than once";
      return false;
    }
    const std::string znachenie = eq == std::string::npos ? std::string() : tekst.substr(eq + 1);
    if (znachenie.empty()) {
      oshibka = polnoe + " needs a value: " + polnoe + " " + std::string(op->znachenie);
      return false;
    }
    if (znachenie.find_first_of("\r\n") != std::string::npos) {
      oshibka = polnoe + ": the value has a line break";
      return false;
    }
    pary.push_back({imya, znachenie});
  }
  if (pary.empty()) return true;  // the title screen

  const Para* theme = Naiti(pary, "theme");
  if (!theme) {
    oshibka = "--theme CODE is needed (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo), or --title";
    return false;
  }
  o.tema = TemaPoImeni(theme->znachenie);
  if (!o.tema) {
    oshibka = "unknown theme code: " + theme->znachenie;
    return false;
  }
  const Para* variant = Naiti(pary, "variant");
  if (!variant) {
    oshibka = "--variant N (1..10) is needed";
    return false;
  }
  const auto n = Celoe(variant->znachenie);
  if (!n || *n < 1 || *n > 10) {
    oshibka = "variant must be 1..10: " + variant->znachenie;
    return false;
  }
  o.nomWar = static_cast<int32_t>(*n);
  if (const Para* task = Naiti(pary, "task")) {
    const auto k = Celoe(task->znachenie);
    const int32_t m = ChisloZadanii(o.tema);
    if (!k || *k < 1 || *k > m) {
      oshibka = "task of " + theme->znachenie + " must be 1.." + std::to_string(m) + ": " + task->znachenie;
      return false;
    }
    o.nomZad = static_cast<int32_t>(*k);
  }
  for (const Para& p : pary) {
    if (p.imya == "set") {
      const size_t eq = p.znachenie.find('=');
      const std::string name = p.znachenie.substr(0, eq);
      const int row = name == "UpD1" ? 1 : name == "UpD2" ? 2 : name == "UpD3" ? 3 : 0;
      const auto pos = eq != std::string::npos ? Celoe(std::string_view(p.znachenie).substr(eq + 1)) : std::nullopt;
      if (row == 0 || !pos) {
        oshibka = "--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: " + p.znachenie;
        return false;
      }
      o.shagi.emplace_back(row, Clamp32(*pos));
    } else if (p.imya == "given") {
      o.otvety.push_back(p.znachenie);
    }
  }
  if (const Para* m = Naiti(pary, "masht")) {
    const auto v = Drobnoe(m->znachenie);
    if (!v || !(*v > 0)) {
      oshibka = "--masht needs a positive number: " + m->znachenie;
      return false;
    }
    o.masht = *v;
    if (*v < kMashtMin || *v > kMashtMax) {
      o.masht = OgranichitMasht(*v);
      o.preduprezhdenie = "--masht " + m->znachenie + " is outside " + G(kMashtMin) + ".." + G(kMashtMax) +
                          "; using " + G(*o.masht);
    }
  }
  for (const char* imya : {"xperem", "yperem"}) {
    const Para* p = Naiti(pary, imya);
    if (!p) continue;
    const auto v = Celoe(p->znachenie);
    if (!v) {
      oshibka = "--" + std::string(imya) + " needs a whole number: " + p->znachenie;
      return false;
    }
    (std::string_view(imya) == "xperem" ? o.xperem : o.yperem) = Clamp32(*v);
  }
  if (const Para* w = Naiti(pary, "view")) {
    if (w->znachenie != "lin" && w->znachenie != "fazu" && w->znachenie != "fazi" && w->znachenie != "all") {
      oshibka = "--view must be lin, fazu, fazi or all: " + w->znachenie;
      return false;
    }
    o.wid = w->znachenie;
  }
  return true;
}

}  // namespace elektr
