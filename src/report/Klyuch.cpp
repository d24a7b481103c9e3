// The key's content: every variant of a theme started at each task, its panels and quantities.
#include "report/Klyuch.h"

#include <algorithm>
#include <cmath>

#include "canvas/RecordingCanvas.h"
#include "lab/ZapuskLaby.h"
#include "model/Opredelit.h"
#include "state/Chisla.h"
#include "state/Lab.h"

namespace elektr {

namespace {

// v to `znachashchih` significant digits in fixed notation, trailing zeros cut.
std::string Znachashchie(double v, int znachashchih) {
  if (!std::isfinite(v)) return "—";
  if (v == 0) return "0";
  const int poryadok = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  const int drob = std::clamp(znachashchih - 1 - poryadok, 0, 15);
  std::string s = TekstFixed(v, drob);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::string TochnyiTekst(double v) { return Znachashchie(v, 5); }

std::string TekstDopuska(double dopusk, double znachenie) {
  std::string s = "± " + Znachashchie(dopusk, 2);
  if (std::isfinite(znachenie) && znachenie != 0 && std::isfinite(dopusk)) {
    // The share to a tenth of a per cent: "3.0 %", "12.5 %".
    const double dolya = dopusk / std::fabs(znachenie) * 100;
    if (dolya < 1e6) s += " (" + TekstFixed(dolya, 1) + " %)";
  }
  return s;
}

Klyuch SobratKlyuch(KodTemy tema, std::optional<int32_t> zadanie) {
  Klyuch k;
  const SvedeniyaTemy& t = Svedeniya(tema);
  k.kodTemy = std::string(t.imya);
  k.tema = std::string(t.zagolovok);
  const int32_t pervoe = zadanie.value_or(1), poslednee = zadanie.value_or(t.zadanii);
  for (int32_t zad = pervoe; zad <= poslednee; ++zad)
    for (int32_t war = 1; war <= 10; ++war) {
      Lab lab;
      RecordingCanvas c;
      ZapustitLabu(lab, c, tema, war, zad);
      RazdelKlyucha r;
      r.variant = war;
      r.zadanie = zad;
      // The header's text and the panels as the report gives them.
      const Otchet o = SobratOtchet(lab, {});
      r.rezhim = o.rezhim;
      r.dano = o.zadanie.dano;
      r.paneli.assign(o.paneli.begin(), o.paneli.begin() + 2);
      for (const Velichina& q : VelichinyOpredelit(lab))
        r.otvety.push_back({q.imya, q.podpisOsn, q.podpisIndeks, q.edinica, q.znachenie, q.dopusk,
                            TochnyiTekst(q.znachenie), TekstDopuska(q.dopusk, q.znachenie)});
      k.razdely.push_back(std::move(r));
    }
  return k;
}

}  // namespace elektr
