// Diagram labels beside the arrowheads: the meaning of a vector never rests on its colour alone
// where a label can carry it (a reader who confuses red and green reads the label).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "diagrams/UDiagr.h"
#include "lab/Roads.h"
#include "test_UDiagr_zapis.h"

using namespace elektr;

using zapis::Liniya;
using zapis::Zapis;

namespace {

// An arrow of a record: a line longer than a head whose end two short lines of its colour meet.
struct Strelka {
  Liniya telo;
  int x, y;  // the tip
};

std::vector<Strelka> Strelki(const Zapis& z) {
  std::vector<Strelka> out;
  for (const Liniya& s : z.linii) {
    if (s.Dlina() <= 10) continue;
    int golova = 0;
    for (const Liniya& h : z.linii)
      if (h.col == s.col && h.Dlina() <= 10 && ((h.x1 == s.x2 && h.y1 == s.y2) || (h.x2 == s.x2 && h.y2 == s.y2)))
        ++golova;
    if (golova >= 2) out.push_back({s, s.x2, s.y2});
  }
  return out;
}

// Distance from a point to the cell of the nearest text (12 pt: 16 px high, about 12 px a letter;
// 8 pt: 11 px, about 8 px a letter), and that text.
double DoNadpisi(const Zapis& z, int x, int y, std::string& tekst) {
  double best = 1e18;
  for (const zapis::Tekst& t : z.teksty) {
    const int w = (t.size == 8 ? 8 : 12) * static_cast<int>(t.s.size());
    const int h = t.size == 8 ? 11 : 16;
    const double dx = std::max({t.x - x, 0, x - (t.x + w)});
    const double dy = std::max({t.y - y, 0, y - (t.y + h)});
    if (std::hypot(dx, dy) < best) {
      best = std::hypot(dx, dy);
      tekst = t.s;
    }
  }
  return best;
}

// The diagrams of a lab as a student meets it: theme, variant, task, scale and view.
Zapis Diagrammy(KodTemy tema, int variant, int zad, double masht, bool fazU, bool fazI) {
  Lab lab;
  RecordingCanvas rec;
  lab.st.NomWar = variant;
  VyborTemy(lab, tema);
  PuskLab(lab, rec);
  ZadMMPosleDialoga(lab, rec, true, zad);
  lab.kadr.Masht = masht;
  lab.kadr.FazUWid = fazU;
  lab.kadr.FazIWid = fazI;
  rec.Clear();
  RisDiagr(lab, rec);
  return zapis::Razbor(rec);
}

constexpr double kRyadom = 25;  // a label this near the tip belongs to the arrow

}  // namespace

// Series and parallel circuits: every arrow long enough to carry a label (over 30 px) has one at
// its head, whatever its colour.
TEST(DiagrNadpisi, EverySinglePhaseArrowHasItsLabel) {
  for (const KodTemy tema : {KodTemy::POSL, KodTemy::PARA, KodTemy::REZI})
    for (int variant = 1; variant <= 10; ++variant)
      for (int zad = 1; zad <= Svedeniya(tema).zadanii; ++zad)
        for (const double masht : {0.6, 1.0, 1.7}) {
          const std::string gde = std::string(ImyaTemy(tema)) + " variant " + std::to_string(variant) + " task " +
                                  std::to_string(zad) + " scale " + std::to_string(masht);
          const Zapis z = Diagrammy(tema, variant, zad, masht, true, true);
          const std::vector<Strelka> strelki = Strelki(z);
          EXPECT_GE(strelki.size(), 6u) << gde;
          for (const Strelka& s : strelki) {
            if (s.telo.Dlina() <= 30) continue;
            std::string tekst;
            EXPECT_LE(DoNadpisi(z, s.x, s.y, tekst), kRyadom) << gde << ": the " << s.telo.col << " arrow to " << s.x
                                                              << "," << s.y << " (nearest text \"" << tekst << "\")";
          }
        }
}

// Star-star circuits, in every view: the voltage arrows end at a lettered point (a, b, c, N, n).
// The phase and neutral currents (red, blue) carry no label: only their colour and their length,
// shorter than the voltage along the same line, tell them apart.
TEST(DiagrNadpisi, ThreePhaseVoltagesEndAtALetteredPoint) {
  for (const KodTemy tema : {KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int variant = 1; variant <= 10; ++variant)
      for (int zad = 1; zad <= Svedeniya(tema).zadanii; ++zad)
        for (const auto& [fazU, fazI] : {std::pair{true, true}, std::pair{true, false}, std::pair{false, true}}) {
          const std::string gde = std::string(ImyaTemy(tema)) + " variant " + std::to_string(variant) + " task " +
                                  std::to_string(zad) + (fazU ? " voltages" : "") + (fazI ? " currents" : "");
          const Zapis z = Diagrammy(tema, variant, zad, 1.0, fazU, fazI);
          const std::vector<Strelka> strelki = Strelki(z);
          EXPECT_FALSE(strelki.empty()) << gde;
          for (const Strelka& s : strelki) {
            if (s.telo.col == "clRed" || s.telo.col == "clBlue") continue;
            std::string tekst;
            EXPECT_LE(DoNadpisi(z, s.x, s.y, tekst), kRyadom) << gde << ": the " << s.telo.col << " arrow to " << s.x
                                                              << "," << s.y << " (nearest text \"" << tekst << "\")";
          }
        }
}
