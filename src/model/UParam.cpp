// The recomputation entry point: the calculation of the theme, then its readings.
#include "model/UParam.h"

#include "lab/Lab.h"

void RaschPokaz(Lab& lab) {
  const std::string& t = lab.st.Tema;
  if (t == "POST") {
    RaschPost(lab);
    PokazPost(lab);
  } else if (t == "POSL") {
    RaschPosl(lab);
    PokazPosl(lab);
  } else if (t == "PARA" || t == "REZI") {
    RaschPara(lab);
  } else if (IsTrehfaz(t)) {
    RaschZwez(lab);
    PokazZwez(lab);
  }
}
