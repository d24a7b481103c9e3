// Drawing primitives: steps, dots, labels, arrows and the element glyphs.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas/Canvas.h"
#include "state/Okrugl.h"  // Koren3, Koren3Pol, Okrugl

namespace elektr {

// Directions: X right, Y and A down, B right-down, C left-down, V left-down (steep), S left-up.
// Step modes: 'V' draw, 'N' move, 'P' broken red step. A negative length reverses the direction.

void Tekst(Canvas& c, int32_t X, int32_t Y, std::string_view S);
// Junction dot: 'M' small, 'C' medium, 'B' big.
void Uzel(Canvas& c, int32_t X, int32_t Y, char size);
char Perpend(char dir);
// Label code: side (R, L, B, H), big letter, up to two subscript characters.
void Oboznach(Canvas& c, int32_t X, int32_t Y, int32_t D, std::string_view kod);
void OboznachNakl(Canvas& c, int32_t X, int32_t Y, int32_t D, std::string_view kod, char dir);
void Shag(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir, char mode);
void StrelkaToka(Canvas& c, int32_t X, int32_t Y, int32_t L, std::string_view kod, char dir, int32_t W);
// End mode 'K' leaves the point at the tip, 'H' at the start, anything else at the second barb.
void StrelkaNapr(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char end, char dir, int32_t W);
void Strelka(Canvas& c, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t H);
// Mode 'P' along the vector, 'L' turned counter-clockwise, 'R' clockwise.
void StrelkaWekt(Canvas& c, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Len, char mode);

// Element glyphs: element code = lead pattern (0/O both, 1 before, 2 after, P broken after) + label code.
void Istochnik(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Rezistor(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Katushka(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Kondensator(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Pribor(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
// Wattmeter on a horizontal wire: A the voltage tap distance, B the current lead (sign picks the loop side).
void Wattmetr(Canvas& c, int32_t& X, int32_t& Y, int32_t A, int32_t B, char pattern);
void WattmetrLin(Canvas& c, int32_t& X, int32_t& Y, int32_t A, int32_t B, char pattern);

}  // namespace elektr
