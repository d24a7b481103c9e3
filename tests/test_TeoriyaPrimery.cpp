// The worked examples of the theory texts agree with the lab and hand out no task's answers.
//
// An example is a block <div data-zad="K" data-war="N" data-set="UpD1=P UpD3=P">: task K of variant N
// (1 when absent), reached from the task's start by stepping the rows in the order written. Inside it
//   <span data-g="NAME">  a given value: a value of the panels "Постоянные" and "Изменяемые" by the
//                         name the panel shows ("R1", "XL1", "E", "f", "Ul" for Uл), or "Uf" = Uл/√3;
//   <span data-q="NAME">  a quantity of the panel "Определить" by its answers name ("RO", "UL1", "cos");
//   <span data-izmer="N"> the reading in row N (from the top) of the panel "Измеренные", as it shows.
// Numbers are marked only inside examples.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VseLaby.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"

using namespace elektr;
using laby::Laba;
using laby::Ustanovka;

namespace {

std::string Prochitat(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A number as the texts write it: decimal comma, the minus sign U+2212 or '-', optional spaces
// (also no-break) between digit groups. The second value is half a unit of the last digit written.
std::optional<std::pair<double, double>> ChisloTeksta(std::string t) {
  for (size_t p; (p = t.find("\u2212")) != std::string::npos;) t.replace(p, std::strlen("\u2212"), "-");
  for (const char* s : {"\u00a0", "\u202f", " "}) {
    for (size_t p; (p = t.find(s)) != std::string::npos;) t.erase(p, std::strlen(s));
  }
  for (char& ch : t)
    if (ch == ',') ch = '.';
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  const size_t dot = t.find('.');
  const int drob = dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
  return std::make_pair(v, 0.5 * std::pow(10.0, -drob));
}

struct Metka {
  std::string vid;  // "g", "q", "izmer"
  std::string kto;
  std::string tekst;
};

struct Primer {
  std::string stranica;
  int war = 1;
  int zad = 1;
  Ustanovka ustanovka;
  std::vector<Metka> metki;
};

const std::regex kMetka(R"re(<span[^>]*data-(g|q|izmer)="([^"]+)"[^>]*>([^<]*)</span>)re");

std::vector<Metka> Metki(const std::string& html) {
  std::vector<Metka> out;
  for (std::sregex_iterator it(html.begin(), html.end(), kMetka), end; it != end; ++it)
    out.push_back({(*it)[1], (*it)[2], (*it)[3]});
  return out;
}

std::string Atribut(const std::string& teg, const std::string& imya) {
  std::smatch m;
  const std::regex re(" " + imya + R"re(="([^"]*)")re");
  return std::regex_search(teg, m, re) ? m[1].str() : std::string();
}

// "UpD1=150 UpD3=90": rows and positions in order.
Ustanovka Ustanovki(const std::string& s) {
  Ustanovka u;
  const std::regex re(R"re(UpD([1-3])=(\d+))re");
  for (std::sregex_iterator it(s.begin(), s.end(), re), end; it != end; ++it)
    u.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
  return u;
}

// The examples of one page; a marked number outside them fails.
std::vector<Primer> PrimeryStranicy(const std::string& imya) {
  const std::string html = Prochitat(std::filesystem::path(ELEKTR_SOURCE_DIR) / "Teoriya" / imya);
  EXPECT_FALSE(html.empty()) << imya;
  std::vector<Primer> out;
  std::string vne;
  const std::regex div(R"re(<div[^>]*data-zad="\d+"[^>]*>)re");
  size_t pos = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), div), end; it != end; ++it) {
    const size_t a = static_cast<size_t>(it->position(0));
    const size_t b = html.find("</div>", a);
    EXPECT_NE(b, std::string::npos) << imya << ": an example without its end";
    const std::string teg = it->str(), telo = html.substr(a + teg.size(), b - a - teg.size());
    EXPECT_EQ(telo.find("<div"), std::string::npos) << imya << ": an example inside an example";
    Primer p;
    p.stranica = imya;
    p.zad = std::stoi(Atribut(teg, "data-zad"));
    if (const std::string w = Atribut(teg, "data-war"); !w.empty()) p.war = std::stoi(w);
    p.ustanovka = Ustanovki(Atribut(teg, "data-set"));
    p.metki = Metki(telo);
    out.push_back(p);
    vne += html.substr(pos, a - pos);
    pos = b == std::string::npos ? html.size() : b;
  }
  vne += html.substr(pos);
  for (const Metka& m : Metki(vne))
    ADD_FAILURE() << imya << ": data-" << m.vid << "=" << m.kto << " '" << m.tekst << "' outside an example";
  return out;
}

std::vector<Primer> PrimeryTemy(KodTemy t) {
  std::vector<Primer> v;
  for (const char* chast : {"Kratko", "Polnee"}) {
    const std::vector<Primer> p = PrimeryStranicy(std::string(ImyaTemy(t)) + chast + ".html");
    EXPECT_FALSE(p.empty()) << ImyaTemy(t) << chast << ": no worked example";
    v.insert(v.end(), p.begin(), p.end());
  }
  return v;
}

std::string Opisanie(const Primer& p) {
  std::string s = p.stranica + ": variant " + std::to_string(p.war) + " task " + std::to_string(p.zad);
  for (const auto& [row, pos] : p.ustanovka) s += " row" + std::to_string(row) + "=" + std::to_string(pos);
  return s;
}

std::map<std::string, Velichina> Opredelit(const Lab& lab) {
  std::map<std::string, Velichina> r;
  for (const Velichina& v : VelichinyOpredelit(lab)) r[v.imya] = v;
  return r;
}

// The verdict of the answer check on a number typed for a quantity.
Verdikt VerdiktOtveta(const Velichina& v, double chislo) {
  Razbor r;
  r.vid = Razbor::chislo;
  r.znachenie = chislo;
  return Proverit(v, r);
}

// The number a reading shows: "Aa - 1.71 A".
std::optional<double> Pokazanie(const ViewState& v, int ryad) {
  const Label* l[] = {&v.IzmerLab1, &v.IzmerLab2, &v.IzmerLab3, &v.IzmerLab4, &v.IzmerLab5};
  if (ryad < 1 || ryad > 5 || !l[ryad - 1]->visible) return std::nullopt;
  const size_t p = l[ryad - 1]->caption.find("- ");
  if (p == std::string::npos) return std::nullopt;
  return Chislo(std::string_view(l[ryad - 1]->caption).substr(p + 2));
}

TEST(TeoriyaPrimery, EveryMarkedNumberIsTheLabsAtTheExamplesSetting) {
  for (const KodTemy t : kVseTemy) {
    for (const Primer& p : PrimeryTemy(t)) {
      SCOPED_TRACE(Opisanie(p));
      EXPECT_FALSE(p.metki.empty()) << "an example without a marked number";
      Laba l(t, p.war, p.zad, p.ustanovka);
      // The rows hold the positions the example names: none was clamped.
      for (const auto& [row, pos] : p.ustanovka) {
        const UpDown* u[] = {&l.lab.view.UpD1, &l.lab.view.UpD2, &l.lab.view.UpD3};
        EXPECT_EQ(u[row - 1]->position, pos) << "row " << row;
      }
      std::map<std::string, double> dano = laby::Znachenia(l.lab.view);
      if (dano.count("Uл")) {
        dano["Ul"] = dano["Uл"];
        dano["Uf"] = dano["Uл"] / std::sqrt(3.0);
      }
      const std::map<std::string, Velichina> q = Opredelit(l.lab);
      for (const Metka& m : p.metki) {
        SCOPED_TRACE("data-" + m.vid + "=" + m.kto + " '" + m.tekst + "'");
        const auto n = ChisloTeksta(m.tekst);
        ASSERT_TRUE(n) << "not a number";
        std::optional<double> exact;
        if (m.vid == "g" && dano.count(m.kto)) exact = dano.at(m.kto);
        if (m.vid == "q" && q.count(m.kto)) {
          exact = q.at(m.kto).znachenie;
          // Written down as the example writes it, the answer passes the check.
          EXPECT_EQ(VerdiktOtveta(q.at(m.kto), n->first), Verdikt::verno);
        }
        if (m.vid == "izmer") {
          exact = Pokazanie(l.lab.view, std::stoi(m.kto));
          ASSERT_TRUE(exact) << "no such reading";
          EXPECT_EQ(n->first, *exact) << "a reading is written as the meter shows it";
          continue;
        }
        ASSERT_TRUE(exact) << "no such value in this lab";
        // Three significant digits of an integer of four or more digits end in zeros.
        const bool nuli = n->second == 0.5 && std::abs(*exact) >= 1000;
        const double dopusk = (nuli ? 0.005 * std::abs(*exact) : n->second) + 1e-9;
        EXPECT_NEAR(n->first, *exact, dopusk);
      }
    }
  }
}

// The quantities of a task start that no arrow changes (fixed by the constants alone, such as bC in
// "PARA" or the current of an open phase): an example may share these.
std::set<std::string> Postoyannye(KodTemy t, int war, int zad, const std::map<std::string, Velichina>& start) {
  std::set<std::string> r;
  for (const auto& [imya, v] : start) r.insert(imya);
  for (const Ustanovka& u : laby::Ustanovki(t)) {
    Laba l(t, war, zad, u);
    for (const auto& [imya, v] : Opredelit(l.lab)) {
      const double z = start.at(imya).znachenie;
      if (r.count(imya) && std::abs(v.znachenie - z) > 1e-12 * (1 + std::abs(z))) r.erase(imya);
    }
  }
  return r;
}

// Copied into the report at any task start of its theme, no example's number passes as that start's
// answer: the check judges it wrong, and it is more than 5 % away, clear of the 3 % and of what the
// rounding of terms and readings adds.
TEST(TeoriyaPrimery, NoExampleHandsOutATaskStartsAnswers) {
  for (const KodTemy t : kVseTemy) {
    const std::vector<Primer> primery = PrimeryTemy(t);
    for (int war = 1; war <= 10; ++war) {
      for (int zad = 1; zad <= ChisloZadanii(t); ++zad) {
        SCOPED_TRACE(laby::Imya(t, war, zad, {}));
        const Laba start(t, war, zad);
        const std::map<std::string, Velichina> otvety = Opredelit(start.lab);
        const std::set<std::string> postoyannye = Postoyannye(t, war, zad, otvety);
        for (const Primer& p : primery) {
          for (const Metka& m : p.metki) {
            if (m.vid != "q" || !otvety.count(m.kto) || postoyannye.count(m.kto)) continue;
            const auto n = ChisloTeksta(m.tekst);
            ASSERT_TRUE(n);
            const double s = otvety.at(m.kto).znachenie, w = n->first;
            EXPECT_EQ(VerdiktOtveta(otvety.at(m.kto), w), Verdikt::neverno)
                << Opisanie(p) << ": " << m.kto << " = " << m.tekst << " passes for the start's " << s;
            EXPECT_GT(std::abs(w - s), 0.05 * std::max(std::abs(s), std::abs(w)))
                << Opisanie(p) << ": " << m.kto << " = " << m.tekst << " is the start's " << s;
          }
        }
      }
    }
  }
}

}  // namespace
