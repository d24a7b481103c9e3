// Theme codes to and from their strings.
#include "state/Tema.h"

#include <ostream>

namespace elektr {

std::optional<KodTemy> TemaPoImeni(std::string_view imya) {
  for (const SvedeniyaTemy& s : kTemy)
    if (s.imya == imya) return s.kod;
  return std::nullopt;
}

std::string_view ImyaTemy(std::optional<KodTemy> t) { return t ? Svedeniya(*t).imya : std::string_view(); }

std::ostream& operator<<(std::ostream& s, KodTemy t) { return s << Svedeniya(t).imya; }

}  // namespace elektr
