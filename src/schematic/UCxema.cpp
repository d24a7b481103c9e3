// Schematics (to be filled in).
#include "schematic/UCxema.h"

#include "lab/Lab.h"

void KodUzla(char, std::string&) {}
std::string ChitZweno(std::string_view, int32_t) { return std::string(13, ' '); }
void RisZweno1(Canvas&, Cxema&, int32_t&, int32_t&, int32_t) {}
void RisZweno2(Canvas&, Cxema&, int32_t&, int32_t&, int32_t) {}
void RisCxemu(Canvas&, Cxema&, int32_t, int32_t) {}
std::optional<ZapisKataloga> NaitiCxemu(std::string_view, int32_t) { return std::nullopt; }
void CxemaPost(Lab&, Canvas&, int32_t, int32_t) {}
void CxemaPosl(Lab&, Canvas&, int32_t, int32_t) {}
void CxemaPara(Lab&, Canvas&, int32_t, int32_t) {}
void CxemaRezi(Lab&, Canvas&, int32_t, int32_t) {}
void RisCxema(Lab& lab, Canvas&) {
  lab.view.PostGB.visible = lab.view.IzmenGB.visible = lab.view.IzmerGB.visible = true;
}
