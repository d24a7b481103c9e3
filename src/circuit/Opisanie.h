// The description language of the single-phase schematics and their catalogue: what the
// calculation and the drawing both read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/Cxema.h"
#include "state/Tema.h"

namespace elektr {

struct Lab;

// The label suffix of a node marker: digits, A..F and Q; other markers leave it as it is.
void KodUzla(char marker, std::string& suffix);
// The 13-character normalised record of the link at 1-based position Pos of S.
std::string ChitZweno(std::string_view S, int32_t Pos);

// One entry of the catalogue: description and circuit type number.
struct ZapisKataloga {
  std::string_view StrCxem;
  int32_t NomCxem;
};
// The circuit of a single-phase theme and variant; nullopt outside the tables.
std::optional<ZapisKataloga> NaitiCxemu(KodTemy tema, int32_t nomWar);

// The named fields of the link at 1-based position Pos of S.
Zweno RazobratZweno(std::string_view S, int32_t Pos);
// The links the interpreter draws: from position 1 on, each 5 characters on, up to the terminator
// "N", the end of S or the sixteenth link.
std::vector<Zweno> RazobratCxemu(std::string_view S);
// A description and its links, set together.
void UstanovitOpisanie(Cxema& cx, std::string_view S);
// The circuit of the lab's theme and variant from the catalogue, for the drawing and the
// calculation alike; a lab outside the catalogue keeps the circuit it has.
void VybratCxemu(Lab& lab);

}  // namespace elektr
