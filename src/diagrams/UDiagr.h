// Vector diagrams of every theme and the title figure.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas/Canvas.h"

struct Lab;

void RisDiagr(Lab& lab, Canvas& c);
void OboznachWekt(Canvas& c, int32_t x, int32_t y, std::string_view code);
void RisZastavka(Canvas& c, int32_t x, int32_t y);
