// Schematics: the description language, the circuit catalogue and the dispatcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/Canvas.h"
#include "schematic/Cxema.h"

struct Lab;

void KodUzla(char marker, std::string& suffix);
// The 13-character normalised record of the link at 1-based position Pos of S.
std::string ChitZweno(std::string_view S, int32_t Pos);
void RisZweno1(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, int32_t Pos);
void RisZweno2(Canvas& c, Cxema& cx, int32_t& X, int32_t& Y, int32_t Pos);
void RisCxemu(Canvas& c, Cxema& cx, int32_t X0, int32_t Y0);

// One entry of the catalogue: description and circuit type number.
struct ZapisKataloga {
  std::string_view StrCxem;
  int32_t NomCxem;
};
// The circuit of a single-phase theme and variant; nullopt outside the tables.
std::optional<ZapisKataloga> NaitiCxemu(std::string_view tema, int32_t nomWar);

void CxemaPost(Lab& lab, Canvas& c, int32_t X, int32_t Y);
void CxemaPosl(Lab& lab, Canvas& c, int32_t X, int32_t Y);
void CxemaPara(Lab& lab, Canvas& c, int32_t X, int32_t Y);
void CxemaRezi(Lab& lab, Canvas& c, int32_t X, int32_t Y);
// Draws the schematic of the current theme and shows the three panels.
void RisCxema(Lab& lab, Canvas& c);
