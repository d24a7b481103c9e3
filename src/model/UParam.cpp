// Circuit model (to be filled in).
#include "model/UParam.h"

#include "lab/Lab.h"

void UstRegim(LabState&) {}
std::string FormChisla(double) { return ""; }
void ZapolnPanel(Lab&) {}
void PeresXF(Lab&) {}
void RaschPokaz(Lab&) {}
void RaschPost(Lab&) {}
void RaschPosl(Lab&) {}
void RaschPara(Lab&) {}
void RaschZwez(Lab&) {}
