// The page's address ("theme=PARA&variant=3&set=UpD2=150") as the options of a lab run, checked
// by the core as the headless options are.
#pragma once

#include <string>
#include <string_view>

#include "lab/ZapuskLaby.h"

namespace elektr {

// Reads the part of the address after '#': pairs NAME=VALUE joined by '&', percent-escapes
// decoded. False with the one-line message of the first pair that is wrong; an empty address is
// the title screen.
bool RazobratAdres(std::string_view adres, PlanLaby& plan, std::string& oshibka);

// Whether the address asks for the teacher's key ("key&theme=PARA&task=2": a pair "key").
bool EtoAdresKlyucha(std::string_view adres);
// The key's address as "--key" and its options, checked by the core as --key's are; false with
// the one-line message of what is wrong.
bool RazobratAdresKlyucha(std::string_view adres, PlanKlyucha& plan, std::string& oshibka);

}  // namespace elektr
