// The three-phase schematic: terminals, load elements, fault marks, meters and the neutral.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ProverkaSxemy.h"
#include "canvas/RecordingCanvas.h"
#include "state/Lab.h"
#include "schematic/UCxema.h"
#include "schematic/UCxemaZwez.h"

using namespace elektr;

namespace {

LabState Sostoyanie(int32_t zad, const char* regim, char faza, const char* nul) {
  LabState st;
  st.Tema = std::string(nul) == "Nn" ? KodTemy::ZWEZNn : KodTemy::ZWEZNo;
  st.NomZad = zad;
  st.Regim = regim;
  st.FazaIzm = faza;
  st.NulProv = nul;
  return st;
}

std::vector<std::string> Risuj(const LabState& st) {
  RecordingCanvas c;
  CxemaZwez(st, c, 150, 270);
  EXPECT_EQ(c.PenColour(), Colour::clBlack);
  return c.Lines();
}

bool Est(const std::vector<std::string>& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }

size_t Skolko(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

std::string Krug(int x, int y, int r) {
  return "ellipse " + std::to_string(x - r) + " " + std::to_string(y - r) + " " + std::to_string(x + r) + " " +
         std::to_string(y + r) + " clBlack";
}

// Centres of the dots of one size: circles of that radius with no bigger circle of the same centre
// (the dot of size M is radii 3 and 2, C adds 4, B adds 5).
std::vector<std::pair<int, int>> Tochki(const std::vector<std::string>& lines, int r) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    int x1, y1, x2, y2;
    if (std::sscanf(lines[i].c_str(), "ellipse %d %d %d %d", &x1, &y1, &x2, &y2) != 4 || x2 - x1 != 2 * r) continue;
    if (i > 0) {
      int a, b, cc, d;
      if (std::sscanf(lines[i - 1].c_str(), "ellipse %d %d %d %d", &a, &b, &cc, &d) == 4 && a == x1 - 1 && b == y1 - 1)
        continue;  // part of a bigger dot
    }
    if (i + 1 < lines.size() && lines[i + 1] != Krug(x1 + r, y1 + r, r - 1)) continue;  // not a dot
    out.emplace_back(x1 + r, y1 + r);
  }
  return out;
}

// Two-line labels: big letter then subscript, e.g. "Va".
std::vector<std::string> Nadpisi(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    int x, y, n = 0, m = 0;
    if (std::sscanf(lines[i].c_str(), "text %d %d 12 %n", &x, &y, &n) == 2 && n > 0 &&
        std::sscanf(lines[i + 1].c_str(), "text %d %d 8 %n", &x, &y, &m) == 2 && m > 0)
      out.push_back(lines[i].substr(static_cast<size_t>(n)) + lines[i + 1].substr(static_cast<size_t>(m)));
  }
  return out;
}

std::vector<std::string> Krasnye(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find("clRed") != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace

TEST(CxemaZwez, TerminalsAndStarPoints) {
  struct Case {
    const char* name;
    int32_t zad;
    const char* regim;
    std::pair<int, int> a, b, c;  // load terminals (dots of size C)
  } cases[] = {
      {"resistors", 1, "OR", {450, 118}, {582, 346}, {318, 346}},
      {"inductors", 2, "OR", {450, 118}, {582, 346}, {318, 346}},
      {"capacitors", 4, "OR", {450, 118}, {582, 346}, {318, 346}},
      {"no element: the dot sits on n", 7, "OR", {450, 270}, {450, 270}, {450, 270}},
      {"open a without an element", 1, "OA", {450, 270}, {582, 346}, {318, 346}},
      // The broken lead ends 1 px off the table along B and C.
      {"broken resistor b", 3, "OB", {450, 118}, {582, 345}, {318, 346}},
      {"broken resistor c", 3, "OC", {450, 118}, {582, 346}, {318, 345}},
      {"broken capacitor a", 4, "OA", {450, 118}, {582, 346}, {318, 346}},
      {"broken capacitor b", 4, "OB", {450, 118}, {581, 346}, {318, 346}},
      {"broken capacitor c", 4, "OC", {450, 118}, {582, 346}, {319, 346}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto l = Risuj(Sostoyanie(k.zad, k.regim, 'A', "Nn"));
    // Source: star point N (C), terminals A, B, C (B); load star point n (M).
    EXPECT_EQ(Tochki(l, 5), (std::vector<std::pair<int, int>>{{150, 118}, {280, 346}, {20, 346}}));
    const auto c4 = Tochki(l, 4);
    ASSERT_EQ(c4.size(), 4u);
    EXPECT_EQ(c4[0], std::make_pair(150, 270));
    EXPECT_EQ(c4[1], k.a);
    EXPECT_EQ(c4[2], k.b);
    EXPECT_EQ(c4[3], k.c);
    EXPECT_EQ(Tochki(l, 3).front(), std::make_pair(450, 270));
    EXPECT_TRUE(Est(l, "text 130 256 12 N"));
    EXPECT_TRUE(Est(l, "text 154 121 12 A"));
    EXPECT_TRUE(Est(l, "text 284 349 12 B"));
    EXPECT_TRUE(Est(l, "text 16 321 12 C"));
    EXPECT_TRUE(Est(l, "text 454 274 12 n"));
    EXPECT_TRUE(Est(l, "text " + std::to_string(k.a.first + 10) + " " + std::to_string(k.a.second - 10) + " 12 a"));
    EXPECT_TRUE(Est(l, "text " + std::to_string(k.b.first + 6) + " " + std::to_string(k.b.second - 25) + " 12 b"));
    EXPECT_TRUE(Est(l, "text " + std::to_string(k.c.first - 4) + " " + std::to_string(k.c.second - 25) + " 12 c"));
  }
}

TEST(CxemaZwez, LoadElementsByTask) {
  struct Case {
    int32_t zad;
    const char* regim;
    std::vector<std::string> labels;  // element labels of the arms a, b, c
  } cases[] = {
      {1, "OR", {"Ra", "Rb", "Rc"}}, {1, "OB", {"Ra", "Rc"}},       {2, "OR", {"La", "Lb", "Lc"}},
      {2, "OC", {"La", "Lb"}},       {3, "OA", {"Ra", "Rb", "Rc"}}, {4, "OR", {"Ca", "Cb", "Cc"}},
      {5, "KA", {"Ra", "Rb", "Rc"}}, {5, "OA", {"Ra", "Rb", "Rc"}}, {6, "OB", {"La", "Lb", "Lc"}},
      {0, "OR", {}},                 {9, "OR", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.zad) + " " + k.regim);
    auto l = Risuj(Sostoyanie(k.zad, k.regim, 'C', "Nn"));
    std::vector<std::string> el;
    for (const auto& n : Nadpisi(l))
      if (n.size() == 2 && (n[0] == 'R' || n[0] == 'L' || n[0] == 'C') && n[1] >= 'a' && n[1] <= 'c') el.push_back(n);
    EXPECT_EQ(el, k.labels);
  }
}

TEST(CxemaZwez, OpenPhaseHasABrokenRedLead) {
  struct Case {
    int32_t zad;
    const char* regim;
    std::vector<std::string> red;
  } cases[] = {
      {3, "OB", {"line 538 320 553 328 clRed", "line 567 337 582 345 clRed"}},
      {3, "OA", {"line 450 169 450 152 clRed", "line 450 135 450 118 clRed"}},
      {4, "OC", {"line 379 311 359 323 clRed", "line 339 334 319 346 clRed"}},
      {1, "OA", {}},  // the open arm is simply left out
      {5, "OB", {}},  // tasks 5 and 6 draw the open phase whole
      {3, "OR", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.zad) + " " + k.regim);
    EXPECT_EQ(Krasnye(Risuj(Sostoyanie(k.zad, k.regim, 'B', "Nn"))), k.red);
  }
}

TEST(CxemaZwez, ShortCircuitBypassAndVoltmeter) {
  struct Case {
    const char* regim;
    char faza;
    std::vector<std::string> red;
    const char* voltmeter;  // its label, or "" when none is drawn
  } cases[] = {
      {"KA", 'A',
       {"line 450 270 424 255 clRed", "line 424 255 424 133 clRed", "line 424 133 450 118 clRed"}, ""},
      {"KA", 'B',
       {"line 450 270 424 255 clRed", "line 424 255 424 133 clRed", "line 424 133 450 118 clRed"}, "Vb"},
      {"KB", 'B',
       {"line 450 270 476 255 clRed", "line 476 255 582 316 clRed", "line 582 316 582 346 clRed"}, ""},
      {"KC", 'C',
       {"line 450 270 450 300 clRed", "line 450 300 344 361 clRed", "line 344 361 318 346 clRed"}, ""},
      {"KC", 'A',
       {"line 450 270 450 300 clRed", "line 450 300 344 361 clRed", "line 344 361 318 346 clRed"}, "Va"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.regim) + " " + k.faza);
    const auto l = Risuj(Sostoyanie(5, k.regim, k.faza, "Nn"));
    EXPECT_EQ(Krasnye(l), k.red);
    const auto n = Nadpisi(l);
    size_t v = 0;
    for (const auto& s : n) v += s.size() == 2 && s[0] == 'V';
    EXPECT_EQ(v, std::string(k.voltmeter).empty() ? 0u : 1u);
    if (v) {
      EXPECT_NE(std::find(n.begin(), n.end(), k.voltmeter), n.end());
    }
  }
}

TEST(CxemaZwez, MetersFollowTheMeasuredPhase) {
  struct Case {
    char faza;
    const char* ammeter;
    std::string tapDot;          // the wattmeter's voltage tap
    std::vector<std::string> plain;  // the other two lines, drawn whole
    std::string voltmeterEnd;    // the load voltmeter's last wire
  } cases[] = {
      {'A', "Aa", Krug(400, 270, 3), {"line 282 386 582 386 clBlack", "line 18 376 318 376 clBlack"},
       "line 421 135 450 118 clBlack"},
      {'B', "Ab", Krug(450, 270, 3), {"line 150 119 450 119 clBlack", "line 18 376 318 376 clBlack"},
       "line 581 311 581 345 clBlack"},
      {'C', "Ac", Krug(150, 406, 3), {"line 150 119 450 119 clBlack", "line 282 386 582 386 clBlack"},
       "line 348 362 319 345 clBlack"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.faza);
    const auto l = Risuj(Sostoyanie(1, "OR", k.faza, "Nn"));
    const auto n = Nadpisi(l);
    EXPECT_EQ(std::count(n.begin(), n.end(), k.ammeter), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), std::string("V") + static_cast<char>(k.faza - 'A' + 'a')), 1);
    EXPECT_EQ(Skolko(l, " 12 W"), 1u);
    EXPECT_TRUE(Est(l, k.tapDot));
    for (const auto& p : k.plain) EXPECT_TRUE(Est(l, p)) << p;
    EXPECT_TRUE(Est(l, k.voltmeterEnd));
    // Line currents on every line; the neutral ammeter and its arrow.
    for (const char* s : {"Ia", "Ib", "Ic", "An", "INn"}) EXPECT_EQ(std::count(n.begin(), n.end(), s), 1) << s;
  }
  // With the measured phase A, line A stops 3 px before terminal a.
  const auto a = Risuj(Sostoyanie(1, "OR", 'A', "Nn"));
  EXPECT_TRUE(Est(a, "line 150 119 260 119 clBlack"));
  EXPECT_TRUE(Est(a, "line 417 119 447 119 clBlack"));
  EXPECT_TRUE(Est(a, "line 340 119 353 119 clBlack"));
  // No measured phase: plain lines and no meters on them.
  const auto none = Risuj(Sostoyanie(1, "OR", 'X', "Nn"));
  EXPECT_EQ(Skolko(none, " 12 W"), 0u);
  EXPECT_EQ(Skolko(none, " 12 V"), 0u);
}

// The points a wire reaches from a start point along lines alone: meters and elements break it,
// as their glyphs are not lines joining their leads.
std::vector<std::pair<int, int>> PoProvodam(const std::vector<std::string>& lines, std::pair<int, int> start) {
  struct Otrezok {
    int x1, y1, x2, y2;
    bool Na(std::pair<int, int> p) const {
      const long cross = static_cast<long>(x2 - x1) * (p.second - y1) - static_cast<long>(y2 - y1) * (p.first - x1);
      return cross == 0 && std::min(x1, x2) <= p.first && p.first <= std::max(x1, x2) && std::min(y1, y2) <= p.second &&
             p.second <= std::max(y1, y2);
    }
  };
  std::vector<Otrezok> o;
  for (const auto& l : lines) {
    Otrezok s{};
    if (std::sscanf(l.c_str(), "line %d %d %d %d", &s.x1, &s.y1, &s.x2, &s.y2) == 4) o.push_back(s);
  }
  std::vector<std::pair<int, int>> reached{start};
  std::vector<bool> used(o.size());
  for (bool more = true; more;) {
    more = false;
    for (size_t i = 0; i < o.size(); ++i) {
      if (used[i]) continue;
      const bool touches = std::any_of(reached.begin(), reached.end(), [&](auto p) { return o[i].Na(p); });
      if (!touches) continue;
      used[i] = more = true;
      reached.push_back({o[i].x1, o[i].y1});
      reached.push_back({o[i].x2, o[i].y2});
    }
  }
  return reached;
}

// Without the neutral wire N and n are apart (the voltmeter between them), so a wattmeter that
// reads the load phase's power has its voltage tap wired to n, in every phase.
TEST(CxemaZwez, WattmeterTapIsWiredToTheLoadNeutral) {
  const std::pair<int, int> N{150, 270}, n{450, 270};
  struct Case {
    char faza;
    std::pair<int, int> tap;
  } const cases[] = {{'A', {400, 270}}, {'B', {450, 270}}, {'C', {150, 406}}};
  for (const Case& k : cases) {
    for (const char* regim : {"OR", "KA", "KB", "OA", "OC"}) {
      SCOPED_TRACE(std::string(1, k.faza) + regim);
      const auto l = Risuj(Sostoyanie(5, regim, k.faza, "No"));
      ASSERT_TRUE(Est(l, Krug(k.tap.first, k.tap.second, 3)));
      const auto reached = PoProvodam(l, k.tap);
      EXPECT_NE(std::find(reached.begin(), reached.end(), n), reached.end());
      EXPECT_EQ(std::find(reached.begin(), reached.end(), N), reached.end());
    }
  }
}

TEST(CxemaZwez, NeutralConnection) {
  const auto no = Risuj(Sostoyanie(1, "OR", 'A', "No"));
  EXPECT_TRUE(Est(no, "line 150 270 283 270 clBlack"));
  EXPECT_TRUE(Est(no, Krug(300, 270, 17)));
  EXPECT_TRUE(Est(no, "line 317 270 450 270 clBlack"));
  const auto nno = Nadpisi(no);
  EXPECT_EQ(std::count(nno.begin(), nno.end(), "Vn"), 1);
  EXPECT_EQ(std::count(nno.begin(), nno.end(), "INn"), 0);
  EXPECT_EQ(std::count(nno.begin(), nno.end(), "An"), 0);

  const auto nn = Risuj(Sostoyanie(1, "OR", 'A', "Nn"));
  EXPECT_TRUE(Est(nn, "line 350 264 380 264 clBlack"));
  EXPECT_TRUE(Est(nn, "text 353 242 12 I"));
  EXPECT_TRUE(Est(nn, "text 359 248 8 Nn"));
  EXPECT_EQ(Skolko(nn, " 12 V"), 1u);  // the load voltmeter only
}

TEST(CxemaZwez, DispatcherDrawsItAtTheFixedPlace) {
  Lab lab;
  lab.st = Sostoyanie(3, "OB", 'B', "No");
  lab.kadr.XPerem = 900;  // the three-phase schematic does not move
  RecordingCanvas c;
  c.SetPenColour(Colour::clRed);
  RisCxema(lab, c);
  RecordingCanvas want;
  CxemaIst(lab.st, want, 150, 270);
  CxemaNagr(lab.st, want, 150, 270);
  CxemaPribNagr(lab.st, want, 150, 270);
  CxemaLinii(lab.st, want, 150, 270);
  EXPECT_EQ(c.Lines(), want.Lines());
  EXPECT_EQ(c.Lines().front(), "text 130 256 12 N");
  EXPECT_TRUE(lab.view.IzmerGB.visible);
}

TEST(CxemaZwez, StaysInsideTheWindowInEveryMode) {
  for (int32_t zad = 1; zad <= 6; ++zad)
    for (const char* regim : {"OR", "OA", "OB", "OC", "KA", "KB", "KC"})
      for (char faza : {'A', 'B', 'C'})
        for (const char* nul : {"Nn", "No"}) {
          SCOPED_TRACE(std::to_string(zad) + regim + faza + nul);
          for (const auto& l : Risuj(Sostoyanie(zad, regim, faza, nul))) {
            int v[4];
            if (std::sscanf(l.c_str(), "%*s %d %d %d %d", &v[0], &v[1], &v[2], &v[3]) != 4) continue;
            for (int i = 0; i < 4; i += 2) {
              EXPECT_GE(v[i], 0) << l;
              EXPECT_LE(v[i], 1026) << l;
              EXPECT_GE(v[i + 1], 40) << l;
              EXPECT_LE(v[i + 1], 700) << l;
            }
          }
        }
}

// The modes a lab can reach: one connected picture whose only loose wire ends are the gap of a broken lead.
TEST(CxemaZwez, ConnectedInEveryReachableMode) {
  struct Case {
    int32_t zad;
    char faza;
    const char* regim;
    std::vector<std::string> svobodnye;
  } cases[] = {
      {1, 'A', "OR", {}},
      {2, 'B', "OR", {}},
      {3, 'A', "OB", {"553,328", "567,337"}},
      {3, 'B', "OC", {"347,328", "333,337"}},
      {3, 'C', "OA", {"450,152", "450,135"}},
      // A slanted capacitor's plates are outlines of lines, so the plate and piece before the gap
      // form a part without glyphs, whose loose end is not counted.
      {4, 'A', "OB", {"561,334"}},
      {4, 'C', "OA", {"450,165", "450,141"}},
      {5, 'A', "KC", {}},
      {6, 'B', "KA", {}},
      {6, 'C', "KB", {}},
  };
  for (const auto& k : cases) {
    for (const char* nul : {"Nn", "No"}) {
      SCOPED_TRACE(std::to_string(k.zad) + k.faza + k.regim + nul);
      const auto s = proverka::Proverit(Risuj(Sostoyanie(k.zad, k.regim, k.faza, nul)));
      EXPECT_EQ(s.komponentSGlifami, 1u);
      auto svob = s.svobodnye;
      std::sort(svob.begin(), svob.end());
      auto want = k.svobodnye;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(svob, want);
    }
  }
}
