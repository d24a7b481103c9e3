// The teacher's key of a theme: for every variant and task, the starting values and the exact
// answers with the tolerance the check judges each with, for any shell to render.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/Otchet.h"
#include "state/Tema.h"

namespace elektr {

// The fixed words of the key.
namespace slova {
inline constexpr std::string_view kKlyuch = "Ключ к лабораторной работе";
inline constexpr std::string_view kNachalnye = "Начальные значения";
inline constexpr std::string_view kDopusk = "Допуск";
inline constexpr std::string_view kDano = "Дано:";
inline constexpr std::string_view kPoyasnenie =
    "Точные значения величин при начальных значениях задания; ответ засчитывается, если он отличается "
    "от точного значения не больше чем на допуск.";
}  // namespace slova

// One quantity to determine, with its exact value and tolerance.
struct OtvetKlyucha {
  std::string imya;           // as --answers and --given name it
  std::string podpisOsn;      // the caption: main text and subscript, as the report writes it
  std::string podpisIndeks;
  std::string edinica;        // "" for cos φ
  double znachenie = 0;       // exact, base unit
  double dopusk = 0;          // Velichina::dopusk: how far an answer may be and still count
  std::string tekst;          // the value for reading: "56.667"
  std::string tekstDopuska;   // "± 1.7 (3.0 %)"; "± 0.012" for a value of zero
};

// A variant at a task: the load mode, the given value, the starting panels and the answers.
struct RazdelKlyucha {
  int32_t variant = 0;
  int32_t zadanie = 0;
  std::string rezhim;                 // the three-phase load mode ("Обрыв фазы c."), "" otherwise
  std::string dano;                   // the given-value line, "" when none
  std::vector<PanelOtcheta> paneli;   // "Постоянные", "Изменяемые" at the task's start
  std::vector<OtvetKlyucha> otvety;   // in the order of the "Определить" panel
};

struct Klyuch {
  std::string kodTemy;                // "REZI"
  std::string tema;                   // its title as the header shows it
  std::vector<RazdelKlyucha> razdely; // task by task, variants 1 to 10 in each
};

// The key of a theme: one task, or every task.
Klyuch SobratKlyuch(KodTemy tema, std::optional<int32_t> zadanie = std::nullopt);

// An exact value for reading: five significant digits, a decimal point, no exponent, no trailing
// zeros ("56.667", "0.012346", "-1.1", "0"); "—" for a value that is not finite.
std::string TochnyiTekst(double v);
// "± 1.7 (3.0 %)": the tolerance to two significant digits and its share of the value to a tenth of a
// per cent; "± 0.012" for a value of zero.
std::string TekstDopuska(double dopusk, double znachenie);

}  // namespace elektr
