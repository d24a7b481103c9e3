// The model's routines of each theme: element values, panel fill, calculation with readings.
#pragma once

#include "state/Tema.h"

namespace elektr {

struct Lab;

struct RoutinyModeli {
  void (*znachenia)(Lab&);  // element values and starting arrow positions
  void (*panel)(Lab&);      // captions of the three panels
  void (*raschet)(Lab&);    // the calculation and the readings it writes
};

const RoutinyModeli& TemaModeli(KodTemy t);

void ZnachPost(Lab& lab);
void ZnachPosl(Lab& lab);
void ZnachPara(Lab& lab);
void ZnachRezi(Lab& lab);
void ZnachZwez(Lab& lab);

void PanelPost(Lab& lab);
void PanelPosl(Lab& lab);
void PanelPara(Lab& lab);
void PanelRezi(Lab& lab);
void PanelZwez(Lab& lab);

}  // namespace elektr
