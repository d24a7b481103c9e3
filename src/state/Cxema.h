// The description and number of the single-phase schematic last drawn.
#pragma once

#include <cstdint>
#include <string>

struct Cxema {
  std::string StrCxem;
  int32_t NomCxem = 0;
  int32_t ZapX = 0, ZapY = 0;  // the remembered point of the interpreter
};
