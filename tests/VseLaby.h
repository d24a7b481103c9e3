// Test helper: every lab as a student reaches it (theme x variant x task x some arrow settings),
// and the panel values as the student reads them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Chislo.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "report/Otchet.h"
#include "state/Lab.h"
#include "state/Tema.h"

namespace laby {

using namespace elektr;

using Ustanovka = std::vector<std::pair<int, int32_t>>;  // rows stepped in order: (row, position)

// A lab started as the student starts it, at a task, with some rows stepped.
struct Laba {
  Lab lab;
  RecordingCanvas c;
  Laba(KodTemy tema, int32_t war, int32_t zad, const Ustanovka& u = {}) {
    VyborTemy(lab, tema);
    lab.st.NomWar = war;
    PuskLab(lab, c);
    ZadMMPosleDialoga(lab, c, true, zad);
    for (const auto& [row, pos] : u) Stroka(row, pos);
  }
  void Stroka(int row, int32_t pos) {
    c.Clear();
    UstanovitStroku(lab, c, row, pos);
  }
};

// The settings each lab is checked at: the start, each row at its ends and between, a few together.
inline std::vector<Ustanovka> Ustanovki(KodTemy tema) {
  std::vector<Ustanovka> r = {{}};
  const bool tri = Svedeniya(tema).trehfaz;
  for (int32_t p : {10, 50, 250, 1000}) r.push_back({{1, p}});
  for (int32_t p : {10, 55, 250, 700}) r.push_back({{2, p}});
  if (!tri)
    for (int32_t p : {10, 100, 300, 592, 800}) r.push_back({{3, p}});
  r.push_back({{1, 230}, {2, 40}});
  if (!tri) {
    r.push_back({{1, 230}, {2, 40}, {3, 120}});
    r.push_back({{3, 600}, {1, 300}});  // "REZI": XL2 stepped after the frequency
  }
  return r;
}

inline std::string Imya(KodTemy tema, int war, int zad, const Ustanovka& u) {
  std::string s = std::string(ImyaTemy(tema)) + " variant " + std::to_string(war) + " task " + std::to_string(zad);
  for (const auto& [row, pos] : u) s += " row" + std::to_string(row) + "=" + std::to_string(pos);
  return s;
}

// Runs f on every lab: theme x variant x task x setting.
template <class F>
void VseLaby(F f) {
  for (KodTemy tema : kVseTemy)
    for (int32_t war = 1; war <= 10; ++war)
      for (int32_t zad = 1; zad <= ChisloZadanii(tema); ++zad)
        for (const Ustanovka& u : Ustanovki(tema)) {
          SCOPED_TRACE(Imya(tema, war, zad, u));
          Laba l(tema, war, zad, u);
          f(l);
          if (testing::Test::HasFatalFailure()) return;
        }
}

// The values of the constant and changeable panels by name: the text before "=" and the subscript,
// "R1", "XL1", "U", "E", "f", "Uл", "Xb".
inline std::map<std::string, double> Znachenia(const ViewState& v) {
  const std::pair<const Label*, const Label*> pary[] = {
      {&v.PostLab1, &v.PostLab11},   {&v.PostLab2, &v.PostLab21},   {&v.PostLab3, &v.PostLab31},
      {&v.PostLab4, &v.PostLab41},   {&v.PostLab5, &v.PostLab51},   {&v.IzmenLab1, &v.IzmenLab11},
      {&v.IzmenLab2, &v.IzmenLab21}, {&v.IzmenLab3, &v.IzmenLab31},
  };
  std::map<std::string, double> r;
  for (const auto& [l, pod] : pary) {
    const size_t rav = l->caption.find('=');
    if (!l->visible || rav == std::string::npos) continue;
    std::string imya;
    for (char ch : l->caption.substr(0, rav))
      if (ch != ' ') imya += ch;
    if (pod->visible) imya += pod->caption;
    r[imya] = Chislo(std::string_view(l->caption).substr(rav + 1));
  }
  return r;
}

// The rows of a report's panels as text, each after its panel's title.
inline std::vector<std::string> TekstyPanelei(const std::vector<PanelOtcheta>& paneli) {
  std::vector<std::string> r;
  for (const PanelOtcheta& p : paneli)
    for (const Kuski& k : p.stroki) r.push_back(p.zagolovok + ": " + ProstoiTekst(k));
  return r;
}

}  // namespace laby
