// The student's answers: reading a typed number and judging it against the exact value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Opredelit.h"

namespace elektr {

struct Lab;

// A typed answer: a number, nothing, or text that is not a number (with the message to show).
struct Razbor {
  enum Wid { chislo, pusto, neChislo };
  Wid vid = pusto;
  double znachenie = 0;
  std::string soobshenie;
};
// Spaces around are ignored; a decimal comma or point, an optional sign and exponent ("-1,5",
// "0.45", "1e3"). Never throws; independent of the locale.
Razbor RazobratOtvet(std::string_view tekst);

enum class Verdikt { verno, neverno, netOtveta, neChislo };
// "верно", "неверно", "нет ответа", "не число".
std::string_view SlovoVerdikta(Verdikt v);

// The tolerance rule. An answer counts when |given - exact| <= tol, with
//   tol = 3 % * max(|exact|, floor),   floor = fraction * reference size of the same lab,
// the reference sizes made of the source voltage U and source current I of MasshtabLaby (the
// source phase voltage and the largest phase current in the three-phase themes):
//   active and apparent powers (Вт, В·А)   S = U*I    fraction 0.5
//   reactive powers (вар)                  S = U*I    fraction 1.5
//   voltages (В)                           U          fraction 0.2
//   currents (А)                           I          fraction 0.2
//   resistances (Ом)                       U/I        fraction 0.2
//   conductances (См)                      I/U        fraction 0.2
//   cos φ                                  1          fraction 0.2
//   frequencies (Гц)                       50 Hz      fraction 0.2
// Away from zero an answer within 3 % counts: the meters' 1 % twice (a power from two readings),
// their last digit and the student's rounding. Near zero the floor takes over, so that Q at
// resonance, INn or UNn of a symmetric load are judged against the size of the lab: 0.6 % of U
// or I, 4.5 % of S for Q (the reactive powers of the elements reach 2.7 S in "POSL", and 1 % of
// each lands on their difference), 1.5 % of S for P and S.
inline constexpr double kOtnositelnyDopusk = 0.03;
double Dopusk(const Velichina& v, const Masshtab& m);

Verdikt Proverit(const Velichina& v, double dopusk, const Razbor& otvet);

struct Ocenka {
  Razbor otvet;
  Verdikt verdikt = Verdikt::netOtveta;
};
// Every quantity of the list with the text typed for it (texts missing at the end are empty).
std::vector<Ocenka> ProveritOtvety(const std::vector<Velichina>& velichiny, const Masshtab& m,
                                   const std::vector<std::string>& teksty);
// The number of answers judged right.
int ChisloVernyh(const std::vector<Ocenka>& ocenki);

}  // namespace elektr
