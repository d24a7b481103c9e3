// The roads through the lab: start, redraws, views, scroll bars, mouse, tasks, row steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/Canvas.h"
#include "state/Lab.h"

namespace elektr {

// The title screen figure at (500, 100), with the canvas font and pen of the run.
void RisTitul(Lab& lab, Canvas& c);

// Variant dialog: its prompt at stage 1 (the variant) and at stage 2 (the theme), the caption of
// stage 2, a theme button, and the closing of the dialog.
inline constexpr std::string_view kPodskazkaVarianta = "   Наберите свой номер варианта и нажмите кнопку \"Дальше\"";
inline constexpr std::string_view kPodskazkaTemy = "                          Выберите тему работы";
inline constexpr std::string_view kZagolovokTemy = "Tema";
void VyborTemy(Lab& lab, KodTemy tema);
void ZakrytieWar(Lab& lab, int32_t spinValue);

// Lab start, after the variant dialog returned.
void PuskLab(Lab& lab, Canvas& c);
// "Возврат" before the dialog is shown again; "Выход".
void PrWozwrDoDialoga(Lab& lab, Canvas& c);
void PrWichMMClick(Lab& lab, Canvas& c);

// Schematic, calculation and diagrams on a cleared area.
void RisSchemuRaschet(Lab& lab, Canvas& c);

// Full redraw; the view commands and a click on the free window area.
void Pererisovka(Lab& lab, Canvas& c);
void WidKomanda(Lab& lab, Canvas& c, bool fazUWid, bool fazIWid);
void FormClick(Lab& lab, Canvas& c);

// Picture moves: redraw schematic and diagrams, no recomputation.
void PeremRedraw(Lab& lab, Canvas& c);
void XPeremSBChange(Lab& lab, Canvas& c, int32_t position);
void YPeremSBChange(Lab& lab, Canvas& c, int32_t position);
void FormMouseDown(Lab& lab, bool leftButton);
void FormMouseUp(Lab& lab);
void FormMouseMove(Lab& lab, Canvas& c, int32_t X, int32_t Y);
void FormDblClick(Lab& lab);
void PMPeremClick(Lab& lab);
void PMRazmClick(Lab& lab);
// The keys of the picture: a move by (dx, dy) and the scale times `masht`, then the moves' redraw.
void SdvigKartiny(Lab& lab, Canvas& c, int32_t dx, int32_t dy, double masht);

// Caption and preset of the task number dialog for a theme; false for an unknown theme.
struct NZadNastroika {
  std::string caption;
  int32_t maksimum;
  int32_t znachenie;
};
bool NastroikaNZad(std::optional<KodTemy> tema, NZadNastroika& n);

// Task commands. ZadMM after the number dialog (ok: the OK button, with its value).
void ZadMMPosleDialoga(Lab& lab, Canvas& c, bool ok, int32_t value);
void BtnZadClick(Lab& lab, Canvas& c);
void BtnNClick(Lab& lab, Canvas& c);

}  // namespace elektr
