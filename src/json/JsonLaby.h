// The lab as JSON: labels, arrow controls and state (--json); the quantities with the answers (--answers).
#pragma once

#include <string>
#include <vector>

namespace elektr {

struct Lab;

// One object: "labels" (caption and visibility by name), "updown" (the arrow controls) and
// "state" (the lab's variables by their names).
std::string JsonLaby(const Lab& lab);

// The quantities of the lab with the answers as a list: name, caption, unit, value (exact), given
// (the number read, or null) and verdict ("верно", "неверно", "нет ответа", "не число"). `otvety`
// are the texts typed, in the order of VelichinyOpredelit.
std::string JsonOtvetov(const Lab& lab, const std::vector<std::string>& otvety);

}  // namespace elektr
