// Changeable rows: arrow-control steps and the coarse/fine step toggles.
#pragma once

#include <cstdint>

#include "canvas/Canvas.h"
#include "state/Lab.h"

namespace elektr {

// UpDnClick run after the control's position changed; the Shag* forms do the step
// itself and return false (nothing redrawn) when the position did not change.
void UpD1Click(Lab& lab, Canvas& c);
void UpD2Click(Lab& lab, Canvas& c);
void UpD3Click(Lab& lab, Canvas& c);
bool ShagStroki(Lab& lab, Canvas& c, int row, bool up);
// Steps row `row` straight to a position (clamped) and runs its handler once.
void UstanovitStroku(Lab& lab, Canvas& c, int row, int32_t position);
void IzmenLab1Click(Lab& lab);
void IzmenLab2Click(Lab& lab);
void IzmenLab3Click(Lab& lab);

}  // namespace elektr
