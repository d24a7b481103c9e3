// Schematics: the two drawing passes of a description, and the dispatcher by theme.
#pragma once

#include <cstdint>

#include "canvas/Canvas.h"
#include "state/Cxema.h"

namespace elektr {

struct Lab;

// The two passes over one link, from the current point (X, Y).
void RisZweno1(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, const Zweno& T);
void RisZweno2(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, const Zweno& T);
// Draws the links of cx from (X0, Y0).
void RisCxemu(Canvas& c, Cxema& cx, int32_t X0, int32_t Y0);

// Draws the schematic of the current theme and shows the three panels.
void RisCxema(Lab& lab, Canvas& c);

}  // namespace elektr
