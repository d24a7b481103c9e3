// The three-phase star-star schematic.
#pragma once

#include <cstdint>

#include "canvas/Canvas.h"
#include "state/LabState.h"

namespace elektr {

// Draws the star-star schematic from the origin (X0, Y0): CxemaZwez runs sources, loads, load
// voltmeter and line wires in that order, each starting from that origin.
void CxemaZwez(const LabState& st, Canvas& c, int32_t X0, int32_t Y0);
void CxemaIst(const LabState& st, Canvas& c, int32_t X0, int32_t Y0);
void CxemaNagr(const LabState& st, Canvas& c, int32_t X0, int32_t Y0);
void CxemaPribNagr(const LabState& st, Canvas& c, int32_t X0, int32_t Y0);
void CxemaLinii(const LabState& st, Canvas& c, int32_t X0, int32_t Y0);

}  // namespace elektr
