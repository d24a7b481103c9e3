// The model's routines, a row a theme in the order of the theme table.
#include "model/TemyModeli.h"

#include <iterator>

#include "model/UParam.h"

namespace elektr {

namespace {

void RaschPokazPost(Lab& lab) {
  RaschPost(lab);
  PokazPost(lab);
}

void RaschPokazPosl(Lab& lab) {
  RaschPosl(lab);
  PokazPosl(lab);
}

void RaschPokazZwez(Lab& lab) {
  RaschZwez(lab);
  PokazZwez(lab);
}

// RaschPara writes the readings of its walk itself.
constexpr RoutinyModeli kTemyModeli[] = {
    {ZnachPost, PanelPost, RaschPokazPost},  // POST
    {ZnachPosl, PanelPosl, RaschPokazPosl},  // POSL
    {ZnachPara, PanelPara, RaschPara},       // PARA
    {ZnachRezi, PanelRezi, RaschPara},       // REZI
    {ZnachZwez, PanelZwez, RaschPokazZwez},  // ZWEZNn
    {ZnachZwez, PanelZwez, RaschPokazZwez},  // ZWEZNo
};
static_assert(std::size(kTemyModeli) == kChisloTem);

}  // namespace

const RoutinyModeli& TemaModeli(KodTemy t) { return kTemyModeli[Nomer(t)]; }

}  // namespace elektr
