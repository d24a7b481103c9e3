// The table of the labels of the view state, made from their one list.
#include "state/ViewState.h"

namespace elektr {

const std::vector<NamedLabel>& AllLabels() {
#define ELEKTR_METKA_STROKA(imya, podpis, vidna, gruppa) {#imya, &ViewState::imya, GruppaMetki::gruppa},
  static const std::vector<NamedLabel> kAll = {ELEKTR_METKI(ELEKTR_METKA_STROKA)};
#undef ELEKTR_METKA_STROKA
  return kAll;
}

Label* FindLabel(ViewState& v, std::string_view name) {
  for (const auto& nl : AllLabels())
    if (nl.name == name) return &(v.*nl.member);
  return nullptr;
}

}  // namespace elektr
