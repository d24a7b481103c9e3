// The options of a lab run read from the page's address ("theme=PARA&variant=3&set=UpD2=150"),
// with the names, meanings and messages of the headless options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/Tema.h"

namespace elektr {

struct OpciiLaby {
  std::optional<KodTemy> tema;  // none: the title screen
  int32_t nomWar = 0;
  std::optional<int32_t> nomZad;
  std::vector<std::pair<int, int32_t>> shagi;  // (row, position), in order
  std::optional<double> masht;
  std::optional<int32_t> xperem, yperem;
  std::string wid;                                          // "", "lin", "fazu", "fazi", "all"
  std::vector<std::string> otvety;                          // --given NAME=VALUE, as written
  std::string preduprezhdenie;                              // a value taken in range, said once
};

// Reads the part of the address after '#': pairs NAME=VALUE joined by '&', percent-escapes
// decoded. False with a one-line message for an unknown name, a repeated single option, a missing
// value, a malformed escape or a value out of range.
bool RazobratAdres(std::string_view adres, OpciiLaby& o, std::string& oshibka);

}  // namespace elektr
