// One running lab: state, schematic, diagram frame, view state and the window's modes.
#pragma once

#include <cstdint>

#include "state/Kadr.h"
#include "state/LabState.h"
#include "state/ViewState.h"
#include "state/Cxema.h"

namespace elektr {

// Mouse modes of the picture.
struct Mysh {
  bool PeremRej = false;
  bool RazmRej = false;
  bool MyshNagat = false;
  int32_t XMysh = 0, YMysh = 0;
};

struct Lab {
  LabState st;
  Cxema cx;
  Kadr kadr;
  ViewState view;
  Mysh mysh;
  bool Zastavka = true;  // the title screen is up
};

}  // namespace elektr
