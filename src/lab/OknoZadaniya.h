// The task window's layout by theme and task and its given-value line, for every shell to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/Tema.h"

namespace elektr {

struct Lab;

// A place in pixels: left, top, width, height.
struct MestoOkna {
  int32_t x, y, w, h;
};

// The design places: the window as the menu item first shows it (in the main window's client
// coordinates), its text box and its given-value line (inside the window).
inline constexpr MestoOkna kOknoZadaniya{0, 445, 1020, 120};
inline constexpr MestoOkna kZadRE{0, 0, 1009, 105};
inline constexpr MestoOkna kLab1{40, 104, 41, 20};

// What the given-value line shows.
enum class Dano : int8_t { net, moschnost, tok };

// The window of one theme and task: its height, the text box's height, the given-value line and its top.
struct RazmetkaZadaniya {
  int32_t visota;
  int32_t visotaRE;
  Dano dano;
  int32_t lab1Top;  // when dano is not net
};

// The layout of a theme and task; nullopt where there is none (no theme, or a single-phase task
// out of the theme's range: the window keeps its layout then).
std::optional<RazmetkaZadaniya> NaitiRazmetkuZadaniya(std::optional<KodTemy> tema, int32_t nomZad);

// The given-value line of the lab's theme, task and variant: "P = " + 10 × NomWar + " Вт", or
// "I = " + NomWar / 10 in the short number format + " А"; "" for a task without one.
std::string StrokaDano(const Lab& lab);

}  // namespace elektr
