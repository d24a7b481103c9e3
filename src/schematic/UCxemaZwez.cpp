// Three-phase schematic (to be filled in).
#include "schematic/UCxemaZwez.h"

void CxemaZwez(const LabState&, Canvas&, int32_t, int32_t) {}
void CxemaIst(const LabState&, Canvas&, int32_t, int32_t) {}
void CxemaNagr(const LabState&, Canvas&, int32_t, int32_t) {}
void CxemaPribNagr(const LabState&, Canvas&, int32_t, int32_t) {}
void CxemaLinii(const LabState&, Canvas&, int32_t, int32_t) {}
