// The six themes of the lab and the facts of each, one row a theme; the code strings live here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace elektr {

enum class KodTemy : int8_t { POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo };

inline constexpr size_t kChisloTem = 6;

struct SvedeniyaTemy {
  KodTemy kod;
  std::string_view imya;       // the code of options, task file names and JSON
  std::string_view zagolovok;  // the caption of TemaLab
  std::string_view knopka;     // the theme button of the variant dialog
  int32_t zadanii;             // tasks, numbered from 1
  int32_t zadanieDialoga;      // the number the task dialog offers
  std::string_view nulProv;    // NulProv of the three-phase themes, "Nn" or "No"
  bool trehfaz;
};

inline constexpr std::array<SvedeniyaTemy, kChisloTem> kTemy{{
    {KodTemy::POST, "POST", "Постоянный ток", "1. Постоянный ток", 2, 2, "", false},
    {KodTemy::POSL, "POSL", "Последовательное включение R,L,C", "2. Последовательное соединение R,L,C", 2, 2, "",
     false},
    {KodTemy::PARA, "PARA", "Параллельное включение R,L,C", "3. Параллельное соединение R,L,C", 2, 2, "", false},
    {KodTemy::REZI, "REZI", "Резонанс токов", "4.Резонанс токов", 4, 3, "", false},
    {KodTemy::ZWEZNn, "ZWEZNn", "Звезда - звезда с нулевым проводом", "5. Звезда - звезда с нулевым проводом", 4,
     3, "Nn", true},
    {KodTemy::ZWEZNo, "ZWEZNo", "Звезда - звезда без нулевого провода", "6. Звезда - звезда без нулевого провода",
     6, 4, "No", true},
}};

// Every theme in the order of the table, for walking them all.
inline constexpr std::array<KodTemy, kChisloTem> kVseTemy{KodTemy::POST, KodTemy::POSL,   KodTemy::PARA,
                                                          KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo};

constexpr size_t Nomer(KodTemy t) { return static_cast<size_t>(t); }
constexpr const SvedeniyaTemy& Svedeniya(KodTemy t) { return kTemy[Nomer(t)]; }

// The row of each theme stands at its own number.
constexpr bool TemyPoPoryadku() {
  for (size_t i = 0; i < kChisloTem; ++i)
    if (Nomer(kTemy[i].kod) != i || kVseTemy[i] != kTemy[i].kod) return false;
  return true;
}
static_assert(TemyPoPoryadku());

// The theme of a code string; nullopt for anything else.
std::optional<KodTemy> TemaPoImeni(std::string_view imya);

// The code string of a theme, empty before the first theme is chosen.
std::string_view ImyaTemy(std::optional<KodTemy> t);

// Whether the chosen theme (if any) is a three-phase one.
inline bool Trehfaz(std::optional<KodTemy> t) { return t && Svedeniya(*t).trehfaz; }

// The tasks of the chosen theme, 0 before the first theme is chosen.
inline int32_t ChisloZadanii(std::optional<KodTemy> t) { return t ? Svedeniya(*t).zadanii : 0; }

// A theme written as its code (test messages).
std::ostream& operator<<(std::ostream& s, KodTemy t);

}  // namespace elektr
