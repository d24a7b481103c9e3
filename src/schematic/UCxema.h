// Schematics: the two drawing passes of a description, and the dispatcher by theme.
#pragma once

#include <cstdint>

#include "canvas/Canvas.h"
#include "state/Cxema.h"

struct Lab;

void RisZweno1(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, int32_t Pos);
void RisZweno2(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, int32_t Pos);
void RisCxemu(Canvas& c, Cxema& cx, int32_t X0, int32_t Y0);

// Draws the schematic of the current theme and shows the three panels.
void RisCxema(Lab& lab, Canvas& c);
