// The worked examples of the theory texts agree with the lab: every marked number is computed again
// from a lab of variant 1 at the starting settings of its task and compared at the digits written.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lab/Roads.h"
#include "model/Opredelit.h"
#include "state/Lab.h"
#include "test_UParam_lab.h"

using namespace elektr;

namespace {

std::string Prochitat(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A number as the texts write it: decimal comma, the minus sign U+2212 or '-', optional spaces
// (also no-break) between digit groups. The second value is half a unit of the last digit written.
std::optional<std::pair<double, double>> Chislo(std::string t) {
  for (const char* s : {"\u2212"}) {
    for (size_t p; (p = t.find(s)) != std::string::npos;) t.replace(p, std::strlen(s), "-");
  }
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

// A given value of the lab by the name the texts use.
std::optional<double> Dano(const Lab& lab, const std::string& imya) {
  const LabState& s = lab.st;
  const auto indeks = [&](size_t from) { return imya.size() > from ? imya[from] - '0' : -1; };
  if (imya == "E" || imya == "Ul") return s.UIst;
  if (imya == "U") return s.Tema == KodTemy::REZI ? s.PostZn[1] : s.UIst;
  if (imya == "Uf") return s.NaprR[0];
  if (imya == "f") return lab.view.UpD3.position / 10.0;
  if (imya.size() == 2 && imya[0] == 'R' && indeks(1) >= 0 && indeks(1) <= 4) return s.SoprR[indeks(1)];
  if (imya.size() == 3 && imya.starts_with("XL")) return s.SoprXL[indeks(2)];
  if (imya.size() == 3 && imya.starts_with("XC")) return s.SoprXC[indeks(2)];
  // A phase load: the changeable phase's row, the fixed phases' constant value.
  if (imya.size() == 2 && (imya[0] == 'R' || imya[0] == 'X') && imya[1] >= 'a' && imya[1] <= 'c') {
    const char faza = static_cast<char>(imya[1] - 'a' + 'A');
    return faza == s.FazaIzm ? lab.view.UpD2.position : s.PostZn[1];
  }
  return std::nullopt;
}

struct Primer {
  int zad;
  std::string tekst;
};

// The parts of a text by task: each data-zad block, and the rest as task 1.
std::vector<Primer> Primery(const std::string& html) {
  std::vector<Primer> out;
  const std::regex div(R"re(<div[^>]*data-zad="(\d+)"[^>]*>)re");
  std::string rest;
  size_t pos = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), div), end; it != end; ++it) {
    const size_t a = static_cast<size_t>(it->position(0));
    rest += html.substr(pos, a - pos);
    const size_t b = html.find("</div>", a);
    out.push_back({std::stoi((*it)[1].str()), html.substr(a, b - a)});
    pos = b == std::string::npos ? html.size() : b;
  }
  rest += html.substr(pos);
  out.push_back({1, rest});
  return out;
}

TEST(TeoriyaPrimery, EveryMarkedNumberIsTheLabs) {
  namespace fs = std::filesystem;
  const fs::path papka = fs::path(ELEKTR_SOURCE_DIR) / "Teoriya";
  const std::regex span(R"re(<span[^>]*data-([qg])="([^"]+)"[^>]*>([^<]*)</span>)re");
  for (const KodTemy t : kVseTemy) {
    for (const char* chast : {"Kratko", "Polnee"}) {
      const std::string imya = std::string(ImyaTemy(t)) + chast + ".html";
      SCOPED_TRACE(imya);
      const std::string html = Prochitat(papka / imya);
      ASSERT_FALSE(html.empty());
      int marked = 0;
      for (const Primer& p : Primery(html)) {
        Lab lab = NovayaLab(t, 1, p.zad);
        RaschPokaz(lab);
        const std::vector<Velichina> q = VelichinyOpredelit(lab);
        for (std::sregex_iterator it(p.tekst.begin(), p.tekst.end(), span), end; it != end; ++it) {
          const std::string vid = (*it)[1], kto = (*it)[2], znak = (*it)[3];
          SCOPED_TRACE("task " + std::to_string(p.zad) + ", data-" + vid + "=" + kto + " '" + znak + "'");
          const auto n = Chislo(znak);
          ASSERT_TRUE(n) << "not a number";
          std::optional<double> exact;
          if (vid == "g") {
            exact = Dano(lab, kto);
          } else {
            for (const Velichina& v : q)
              if (v.imya == kto) exact = v.znachenie;
          }
          ASSERT_TRUE(exact) << "no such quantity in this lab";
          // Three significant digits of an integer of four or more digits end in zeros.
          const bool nuli = n->second == 0.5 && std::abs(*exact) >= 1000;
          const double dopusk = (nuli ? 0.005 * std::abs(*exact) : n->second) + 1e-9;
          EXPECT_NEAR(n->first, *exact, dopusk);
          ++marked;
        }
      }
      EXPECT_GT(marked, 0) << "a text without a marked worked example";
    }
  }
}

}  // namespace
