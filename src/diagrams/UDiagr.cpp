// Diagram frame: the dispatcher of the theme's diagrams and the vector label.
#include "diagrams/UDiagr.h"

#include <iterator>
#include <string>

#include "diagrams/DiagrObsh.h"
#include "state/Lab.h"
#include "schematic/UProced.h"

namespace elektr {

using diagr::Sdvig;
using diagr::Tochka;

// The first character of the code picks the side of (x, y), the second is the letter drawn, and up
// to two more form the subscript: "BUab" puts U at (x - 13, y - 23) and "ab" at (x - 2, y - 17). A
// code shorter than two characters or with another side draws nothing.
void OboznachWekt(Canvas& c, int32_t x, int32_t y, std::string_view code) {
  if (code.size() < 2) return;
  // The current letter is narrower: letter and subscript move together.
  const int32_t k = code[1] == 'I' ? 3 : 0;
  const Tochka p{x, y};
  Tochka bukva, indeks;
  switch (code[0]) {
    case 'B': bukva = Sdvig(p, k - 13, -23); indeks = Sdvig(p, -k - 2, -17); break;
    case 'H': bukva = Sdvig(p, k - 13, 1);   indeks = Sdvig(p, -k - 2, 9);   break;
    case 'R': bukva = Sdvig(p, k + 6, -10);  indeks = Sdvig(p, -k + 17, -2); break;
    case 'L': bukva = Sdvig(p, k - 29, -10); indeks = Sdvig(p, -k - 18, -2); break;
    default: return;
  }
  Tekst(c, bukva.x, bukva.y, code.substr(1, 1));
  // The size check above keeps position 2 within range, so a two-character code gives an empty
  // subscript here.
  const std::string_view sub = code.substr(2, 2);
  if (sub.empty()) return;
  c.SetFontSize(8);
  Tekst(c, indeks.x, indeks.y, sub);
  // The size is set to 12 outright, not to what it was before the call.
  c.SetFontSize(12);
}

namespace {

void DiagrPosl(Lab& lab, Canvas& c) {
  PoslPuchok(lab, c, -100, 50);
  PoslCep(lab, c, 200, 50);
  PoslTreug(lab, c, 500, 50);
}

void DiagrPara(Lab& lab, Canvas& c) {
  ParaPuchok(lab, c, -100, 50);
  ParaCep(lab, c, 200, 50);
  ParaTreug(lab, c, 500, 50);
}

// IstZwezda stores the source neutral and vertices in lab.kadr, so it must run before the calls
// that read them.
void DiagrZwez(Lab& lab, Canvas& c) {
  IstZwezda(lab, c, 250, 63);
  LinTreug(lab, c);
  if (lab.kadr.FazUWid) {
    IstZwezda(lab, c, 250, 63);
    NejtrNagr(lab, c);
    FazNapr(lab, c);
  }
  if (lab.kadr.FazIWid) {
    // NejtrNagr is needed here too: with FazUWid off nothing else in this pass has set Xn and Yn,
    // where FazTokNorm and FazTokObryw start their arrows. The three current methods test the mode
    // themselves, so at most one draws.
    IstZwezda(lab, c, 250, 63);
    NejtrNagr(lab, c);
    FazTokNorm(lab, c);
    FazTokObryw(lab, c);
    FazTokKZ(lab, c);
  }
}

// The DC ladder has no diagrams.
constexpr void (*kDiagrammyTem[])(Lab&, Canvas&) = {
    nullptr,    // POST
    DiagrPosl,  // POSL
    DiagrPara,  // PARA
    DiagrPara,  // REZI
    DiagrZwez,  // ZWEZNn
    DiagrZwez,  // ZWEZNo
};
static_assert(std::size(kDiagrammyTem) == kChisloTem);

}  // namespace

void RisDiagr(Lab& lab, Canvas& c) {
  if (!lab.st.Tema) return;
  if (auto* ris = kDiagrammyTem[Nomer(*lab.st.Tema)]) ris(lab, c);
}

}  // namespace elektr
