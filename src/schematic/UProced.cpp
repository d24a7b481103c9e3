// Drawing primitives (to be filled in).
#include "schematic/UProced.h"

void Tekst(Canvas& c, int32_t X, int32_t Y, std::string_view S) { c.TextOut(X, Y, S); }
void Uzel(Canvas&, int32_t, int32_t, char) {}
char Perpend(char) { return 'X'; }
void Oboznach(Canvas&, int32_t, int32_t, int32_t, std::string_view) {}
void OboznachNakl(Canvas&, int32_t, int32_t, int32_t, std::string_view, char) {}
void Shag(Canvas&, int32_t&, int32_t&, int32_t, char, char) {}
void StrelkaToka(Canvas&, int32_t, int32_t, int32_t, std::string_view, char, int32_t) {}
void StrelkaNapr(Canvas&, int32_t&, int32_t&, int32_t, char, char, int32_t) {}
void Strelka(Canvas&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void StrelkaWekt(Canvas&, int32_t, int32_t, int32_t, int32_t, int32_t, char) {}
void Istochnik(Canvas&, int32_t&, int32_t&, int32_t, std::string_view, char) {}
void Rezistor(Canvas&, int32_t&, int32_t&, int32_t, std::string_view, char) {}
void Katushka(Canvas&, int32_t&, int32_t&, int32_t, std::string_view, char) {}
void Kondensator(Canvas&, int32_t&, int32_t&, int32_t, std::string_view, char) {}
void Pribor(Canvas&, int32_t&, int32_t&, int32_t, std::string_view, char) {}
void Wattmetr(Canvas&, int32_t&, int32_t&, int32_t, int32_t, char) {}
void WattmetrLin(Canvas&, int32_t&, int32_t&, int32_t, int32_t, char) {}
