// The task window's layout table and the given-value lines.
#include "lab/OknoZadaniya.h"

#include <iterator>

#include "model/UParam.h"
#include "state/Lab.h"

namespace elektr {

namespace {

// A theme's rows: its first task, the odd ones after it, the even ones. The single-phase themes
// other than "REZI" have no odd task after the first.
struct RazmetkaTemy {
  RazmetkaZadaniya pervoe, nechetnye, chetnye;
};

constexpr RazmetkaTemy kRazmetki[] = {
    {{115, 105, Dano::net, 0}, {160, 105, Dano::net, 0}, {160, 105, Dano::moschnost, 104}},  // POST
    {{210, 150, Dano::net, 0}, {210, 150, Dano::net, 0}, {210, 150, Dano::moschnost, 150}},  // POSL
    {{210, 150, Dano::net, 0}, {210, 150, Dano::net, 0}, {210, 150, Dano::moschnost, 150}},  // PARA
    {{280, 250, Dano::net, 0}, {280, 250, Dano::net, 0}, {280, 250, Dano::net, 0}},          // REZI
    {{200, 150, Dano::moschnost, 150}, {200, 150, Dano::moschnost, 150}, {200, 150, Dano::tok, 150}},  // ZWEZNn
    {{200, 150, Dano::moschnost, 150}, {200, 150, Dano::moschnost, 150}, {200, 150, Dano::tok, 150}},  // ZWEZNo
};
static_assert(std::size(kRazmetki) == kChisloTem);

}  // namespace

std::optional<RazmetkaZadaniya> NaitiRazmetkuZadaniya(std::optional<KodTemy> tema, int32_t nomZad) {
  if (!tema) return std::nullopt;
  // The three-phase rows hold for any task number, by its parity.
  const SvedeniyaTemy& t = Svedeniya(*tema);
  if (!t.trehfaz && (nomZad < 1 || nomZad > t.zadanii)) return std::nullopt;
  const RazmetkaTemy& r = kRazmetki[Nomer(*tema)];
  return nomZad == 1 ? r.pervoe : nomZad % 2 == 0 ? r.chetnye : r.nechetnye;
}

std::string StrokaDano(const Lab& lab) {
  const std::optional<RazmetkaZadaniya> r = NaitiRazmetkuZadaniya(lab.st.Tema, lab.st.NomZad);
  switch (r ? r->dano : Dano::net) {
    case Dano::moschnost:
      return "P = " + std::to_string(10 * static_cast<int64_t>(lab.st.NomWar)) + " Вт";
    case Dano::tok:
      return "I = " + FormChisla(lab.st.NomWar / 10.0) + " \u0410";  // Cyrillic А
    case Dano::net:
      break;
  }
  return {};
}

}  // namespace elektr
