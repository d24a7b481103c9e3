// The page's address as the arguments of a lab run, for the core's check of them.
#include "bind/Adres.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace elektr {

namespace {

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

// The pairs of the address as the arguments of a run with the options of `tablica`; false with
// the message of a malformed escape.
bool Argumenty(std::string_view adres, std::span<const Opciya> tablica, std::vector<std::string>& args,
               std::string& oshibka) {
  if (!adres.empty() && adres.front() == '#') adres.remove_prefix(1);
  while (!adres.empty()) {
    const size_t amp = adres.find('&');
    const std::string_view chast = adres.substr(0, amp);
    adres = amp == std::string_view::npos ? std::string_view() : adres.substr(amp + 1);
    if (chast.empty()) continue;
    std::string tekst;
    if (!Dekodirovat(chast, tekst)) {
      oshibka = "malformed %-escape in the address: " + OdnaStrokaUtf8(chast);
      return false;
    }
    // Each pair stands alone: a name that takes a value and has none is given an empty one, so
    // that it never takes the next pair for its value.
    bool sZnacheniem = false;
    for (const Opciya& o : tablica)
      if (tekst == o.imya && o.znachenie) sZnacheniem = true;
    args.push_back("--" + tekst + (sZnacheniem ? "=" : ""));
  }
  return true;
}

}  // namespace

bool RazobratAdres(std::string_view adres, PlanLaby& plan, std::string& oshibka) {
  std::vector<std::string> args;
  if (!Argumenty(adres, kOpciiLaby, args, oshibka)) return false;
  plan = PlanLaby{};
  if (args.empty()) {
    plan.titul = true;
    return true;
  }
  Opcii opcii;
  if (!RazobratOpcii(args, kOpciiLaby, opcii, oshibka)) return false;
  ProverkaZapuska p = ProveritZapusk(opcii);
  if (!p.plan) {
    oshibka = p.oshibka;
    return false;
  }
  plan = std::move(*p.plan);
  return true;
}

bool EtoAdresKlyucha(std::string_view adres) {
  std::vector<std::string> args;
  std::string oshibka;
  if (!Argumenty(adres, kOpciiLaby, args, oshibka)) return false;
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--key" || a.starts_with("--key="); });
}

bool RazobratAdresKlyucha(std::string_view adres, PlanKlyucha& plan, std::string& oshibka) {
  std::vector<Opciya> tablica(std::begin(kOpciiLaby), std::end(kOpciiLaby));
  tablica.push_back({"key", nullptr, false, "the teacher's key"});
  std::vector<std::string> args;
  Opcii opcii;
  if (!Argumenty(adres, tablica, args, oshibka) || !RazobratOpcii(args, tablica, opcii, oshibka)) return false;
  ProverkaKlyucha k = ProveritKlyuch(opcii);
  if (!k.plan) {
    oshibka = k.oshibka;
    return false;
  }
  plan = *k.plan;
  return true;
}

}  // namespace elektr
