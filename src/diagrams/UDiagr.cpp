// Vector diagrams (to be filled in).
#include "diagrams/UDiagr.h"

#include "lab/Lab.h"

void RisDiagr(Lab&, Canvas&) {}
void OboznachWekt(Canvas&, int32_t, int32_t, std::string_view) {}
void RisZastavka(Canvas&, int32_t, int32_t) {}
