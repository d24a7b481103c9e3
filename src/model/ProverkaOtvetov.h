// The student's answers: reading a typed number and judging it against the exact value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Opredelit.h"

namespace elektr {

// A typed answer: a number, nothing, text that is not a number, or a number too large to hold
// (each of the last two with the message to show).
struct Razbor {
  enum Wid { chislo, pusto, neChislo, slishkomBolshoe };
  Wid vid = pusto;
  double znachenie = 0;
  std::string soobshenie;
};
// Spaces around are ignored; a decimal comma or point, an optional sign and exponent ("-1,5",
// "0.45", "1e3"). A number too small to hold ("1e-400", or below the normal range) is 0; one too
// large ("1e400") is slishkomBolshoe, "Слишком большое число". "inf", "nan", hexadecimal and
// anything else are "Не число: «…»". Never throws; independent of the locale.
Razbor RazobratOtvet(std::string_view tekst);

enum class Verdikt { verno, neverno, netOtveta, neChislo };
// "верно", "неверно", "нет ответа", "не число".
std::string_view SlovoVerdikta(Verdikt v);

// An answer counts when it is within the quantity's tolerance (Velichina::dopusk), an answer exactly
// at the tolerance too, whatever the binary rounding of the two numbers. A number too large to
// hold is judged as "не число".
Verdikt Proverit(const Velichina& v, const Razbor& otvet);

struct Ocenka {
  Razbor otvet;
  Verdikt verdikt = Verdikt::netOtveta;
};
// The check: every quantity of the list with the text typed for it (texts missing at the end are
// empty). The window, the headless options and the web page all judge through this.
std::vector<Ocenka> ProveritOtvety(const std::vector<Velichina>& velichiny, const std::vector<std::string>& teksty);
// The number of answers judged right.
int ChisloVernyh(const std::vector<Ocenka>& ocenki);

}  // namespace elektr
