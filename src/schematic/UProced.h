// Drawing primitives: steps, dots, labels, arrows and the element glyphs.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas/Canvas.h"
#include "model/Okrugl.h"  // Koren3, Koren3Pol, Okrugl


void Tekst(Canvas& c, int32_t X, int32_t Y, std::string_view S);
void Uzel(Canvas& c, int32_t X, int32_t Y, char size);
char Perpend(char dir);
void Oboznach(Canvas& c, int32_t X, int32_t Y, int32_t D, std::string_view kod);
void OboznachNakl(Canvas& c, int32_t X, int32_t Y, int32_t D, std::string_view kod, char dir);
void Shag(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir, char mode);
void StrelkaToka(Canvas& c, int32_t X, int32_t Y, int32_t L, std::string_view kod, char dir, int32_t W);
void StrelkaNapr(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char end, char dir, int32_t W);
void Strelka(Canvas& c, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t H);
void StrelkaWekt(Canvas& c, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Len, char mode);

void Istochnik(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Rezistor(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Katushka(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Kondensator(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Pribor(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir);
void Wattmetr(Canvas& c, int32_t& X, int32_t& Y, int32_t A, int32_t B, char pattern);
void WattmetrLin(Canvas& c, int32_t& X, int32_t& Y, int32_t A, int32_t B, char pattern);
