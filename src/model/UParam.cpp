// The recomputation entry point: the calculation of the theme, then its readings.
#include "model/TemyModeli.h"
#include "model/UParam.h"
#include "state/Lab.h"

namespace elektr {

void RaschPokaz(Lab& lab) {
  if (lab.st.Tema) TemaModeli(*lab.st.Tema).raschet(lab);
}

}  // namespace elektr
