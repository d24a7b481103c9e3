// Vector diagrams of every theme and the title figure.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas/Canvas.h"

namespace elektr {

struct Lab;

// Frame: the diagrams of the current theme, and the vector label.
void RisDiagr(Lab& lab, Canvas& c);
void OboznachWekt(Canvas& c, int32_t x, int32_t y, std::string_view code);

// Series circuit: bundle, chain and voltage triangle at base point (x, y).
void PoslPuchok(const Lab& lab, Canvas& c, int32_t x, int32_t y);
void PoslCep(const Lab& lab, Canvas& c, int32_t x, int32_t y);
void PoslTreug(const Lab& lab, Canvas& c, int32_t x, int32_t y);

// Parallel circuits (PARA, REZI): bundle, chain and current triangle.
void ParaPuchok(const Lab& lab, Canvas& c, int32_t x, int32_t y);
void ParaCep(const Lab& lab, Canvas& c, int32_t x, int32_t y);
void ParaTreug(const Lab& lab, Canvas& c, int32_t x, int32_t y);

// Three-phase star-star diagram; the points live in lab.kadr.
void IstZwezda(Lab& lab, Canvas& c, int32_t x, int32_t y);
void LinTreug(Lab& lab, Canvas& c);
void NejtrNagr(Lab& lab, Canvas& c);
void FazNapr(Lab& lab, Canvas& c);
void FazTokNorm(Lab& lab, Canvas& c);
void FazTokObryw(Lab& lab, Canvas& c);
void FazTokKZ(Lab& lab, Canvas& c);

// Title figure of the start screen, neither displaced nor scaled.
void RisZastavka(Canvas& c, int32_t x, int32_t y);

}  // namespace elektr
