// Every theme, variant and task over the ends of every arrow range and of the diagram scale.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "state/ViewState.h"

using namespace elektr;

namespace {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLatin(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// A number as the program writes it: -?D+(.D+)?
bool IsNumber(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const size_t d0 = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == d0) return false;
  if (i == t.size()) return true;
  if (t[i] != '.') return false;
  const size_t f0 = ++i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i > f0 && i == t.size();
}

// A letter with its subscript digits, as "R1", "C2", "L12".
bool IsOboznachenie(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && IsLatin(t[i])) ++i;
  if (i == 0 || i == t.size()) return false;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i == t.size();
}

// What a shown text may not contain: non-finite values, malformed numbers.
std::string ChtoNeTak(std::string_view text) {
  std::string low(text);
  for (char& ch : low)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (low.find("nan") != std::string::npos) return "nan";
  if (low.find("inf") != std::string::npos) return "inf";
  std::istringstream words{std::string(text)};
  std::string w;
  while (words >> w) {
    bool digit = false;
    for (char ch : w) digit |= IsDigit(ch);
    if (digit && !IsNumber(w) && !IsOboznachenie(w)) return "malformed number '" + w + "'";
  }
  return "";
}

// A record line read back, with what the sweep adds: the two font sizes, a text without nan, inf
// or malformed numbers.
std::string Razobrat(const std::string& line, Operaciya& z) {
  std::string why = RazobratZapis(line, z);
  if (!why.empty() || z.op != "text") return why;
  if (z.n[2] != 8 && z.n[2] != 12) return "font size " + std::to_string(z.n[2]);
  const std::string bad = ChtoNeTak(z.tekst);
  if (!bad.empty()) return "text: " + bad;
  return "";
}

// Everything a road left behind: captions, computed values, the record since the last Clear().
void Proverit(const Lab& lab, const RecordingCanvas& rec, const std::string& gde) {
  SCOPED_TRACE(gde);
  for (const auto& nl : AllLabels()) {
    const Label& l = lab.view.*nl.member;
    const std::string bad = ChtoNeTak(l.caption);
    EXPECT_EQ(bad, "") << nl.name << " = '" << l.caption << "'";
  }
  const LabState& s = lab.st;
  for (const auto* a : {&s.TokR, &s.TokL, &s.TokC})
    for (double v : *a) EXPECT_TRUE(std::isfinite(v));
  for (double v : s.TokI) EXPECT_TRUE(std::isfinite(v));
  for (double v : s.NaprR) EXPECT_TRUE(std::isfinite(v));
  for (const auto* a : {&s.NaprL, &s.NaprC})
    for (double v : *a) EXPECT_TRUE(std::isfinite(v));
  for (double v : {s.PolnZ, s.UIst, s.UReak, s.MoschP}) EXPECT_TRUE(std::isfinite(v));

  Operaciya z;
  int bad = 0;
  for (const std::string& line : rec.Lines()) {
    const std::string why = Razobrat(line, z);
    if (!why.empty() && ++bad <= 5) ADD_FAILURE() << why << ": " << line;
  }
}

// Every record line parsed, in order.
std::vector<Operaciya> Razobrannye(const RecordingCanvas& rec) {
  std::vector<Operaciya> out;
  for (const std::string& line : rec.Lines()) {
    Operaciya z;
    if (Razobrat(line, z).empty()) out.push_back(std::move(z));
  }
  return out;
}

// A coordinate well away from the window at one scale stays on its side and moves further
// out at a hundred times that scale (both small enough that no sum saturates).
void NeZavernulos(const std::vector<Operaciya>& obrazec, const std::vector<Operaciya>& z, const std::string& gde) {
  ASSERT_EQ(z.size(), obrazec.size()) << gde;
  int bad = 0;
  for (size_t i = 0; i < z.size(); ++i) {
    ASSERT_EQ(z[i].op, obrazec[i].op) << gde << ", record " << i;
    for (size_t k = 0; k < z[i].n.size(); ++k) {
      const int64_t r = obrazec[i].n[k], e = z[i].n[k];
      if (r > -10000 && r < 10000) continue;
      const bool ok = r > 0 ? e >= r : e <= r;
      if (!ok && ++bad <= 5) ADD_FAILURE() << gde << ", record " << i << " field " << k << ": " << r << " became " << e;
    }
  }
}

struct Nastroika {
  KodTemy tema;
  int32_t zad;
};

std::vector<Nastroika> VseNastroiki() {
  std::vector<Nastroika> v;
  for (const KodTemy t : {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int32_t k = 1; k <= ChisloZadanii(t); ++k) v.push_back({t, k});
  return v;
}

UpDown& Ryad(Lab& lab, int r) { return r == 1 ? lab.view.UpD1 : r == 2 ? lab.view.UpD2 : lab.view.UpD3; }

// A lab started as the student does it, with its task chosen in the number dialog.
Lab Zapusk(const Nastroika& n, int32_t war, RecordingCanvas& rec) {
  Lab lab;
  VyborTemy(lab, n.tema);
  ZakrytieWar(lab, war);
  rec.Clear();
  PuskLab(lab, rec);
  Proverit(lab, rec, "lab start");
  rec.Clear();
  ZadMMPosleDialoga(lab, rec, true, n.zad);
  Proverit(lab, rec, "task chosen");
  return lab;
}

std::string Imya(const Nastroika& n) { return std::string(ImyaTemy(n.tema)) + "_task" + std::to_string(n.zad); }

class Sweep : public ::testing::TestWithParam<Nastroika> {};

// Every row at both ends of its range, next to them, in the middle and far outside
// (clamped); then every combination of the ends of all shown rows.
TEST_P(Sweep, ArrowPositions) {
  const Nastroika n = GetParam();
  RecordingCanvas rec;
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE("variant " + std::to_string(war));
    Lab lab = Zapusk(n, war, rec);
    std::vector<int> ryady;
    std::array<UpDown, 4> nachalo{};
    for (int r = 1; r <= 3; ++r) {
      nachalo[r] = Ryad(lab, r);
      if (nachalo[r].visible) ryady.push_back(r);
    }
    ASSERT_FALSE(ryady.empty());
    for (int r : ryady) {
      const UpDown u = nachalo[r];
      ASSERT_LE(u.min, u.max) << "row " << r;
      for (int32_t p : {u.min, u.min + 1, (u.min + u.max) / 2, u.max - 1, u.max, kMin32, kMax32, u.position}) {
        rec.Clear();
        UstanovitStroku(lab, rec, r, p);
        const int32_t ozhid = p < u.min ? u.min : (p > u.max ? u.max : p);
        EXPECT_EQ(Ryad(lab, r).position, ozhid);
        Proverit(lab, rec, "row " + std::to_string(r) + " at " + std::to_string(p));
      }
    }
    // All corners: each shown row at its minimum or its maximum.
    for (unsigned ugol = 0; ugol < (1u << ryady.size()); ++ugol) {
      std::string gde = "corner";
      for (size_t i = 0; i < ryady.size(); ++i) {
        const int r = ryady[i];
        const UpDown& u = nachalo[r];
        const int32_t p = (ugol >> i) & 1 ? u.max : u.min;
        gde += " UpD" + std::to_string(r) + "=" + std::to_string(p);
        rec.Clear();
        UstanovitStroku(lab, rec, r, p);
      }
      Proverit(lab, rec, gde);
      rec.Clear();
      Pererisovka(lab, rec);
      Proverit(lab, rec, gde + ", full redraw");
    }
  }
}

// The diagram scale from nothing to infinity and the offsets at the int32 ends: pictures stay
// well-formed (a wrapped sum is undefined behaviour, which the sanitizer build traps); and
// below saturation a larger scale moves every far coordinate further out on its own side.
TEST_P(Sweep, ScaleAndOffsetExtremes) {
  const Nastroika n = GetParam();
  const double kMashty[] = {0.0,
                            std::numeric_limits<double>::denorm_min(),
                            std::pow(0.9, 2000),
                            std::pow(0.9, 200),
                            std::pow(1.1, 200),
                            std::pow(1.1, 2000),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity()};
  RecordingCanvas rec;
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE("variant " + std::to_string(war));
    Lab lab = Zapusk(n, war, rec);
    lab.kadr.Masht = 1e3;
    rec.Clear();
    PeremRedraw(lab, rec);
    const auto obrazec = Razobrannye(rec);
    lab.kadr.Masht = 1e5;
    rec.Clear();
    PeremRedraw(lab, rec);
    NeZavernulos(obrazec, Razobrannye(rec), "Masht 1e3 to 1e5");
    for (double m : kMashty) {
      std::ostringstream gde;
      gde << "Masht " << m;
      lab.kadr.Masht = m;
      rec.Clear();
      PeremRedraw(lab, rec);
      Proverit(lab, rec, gde.str());
      rec.Clear();
      Pererisovka(lab, rec);
      Proverit(lab, rec, gde.str() + ", full redraw");
    }
    for (int32_t x : {kMin32, kMax32})
      for (int32_t y : {kMin32, kMax32})
        for (double m : {1.0, std::pow(1.1, 200)}) {
          lab.kadr.XPerem = x;
          lab.kadr.YPerem = y;
          lab.kadr.Masht = m;
          rec.Clear();
          PeremRedraw(lab, rec);
          Proverit(lab, rec, "offsets " + std::to_string(x) + ", " + std::to_string(y));
        }
  }
}

// The ends of the scale's range at every corner of the arrow ranges: at the top every coordinate
// of the picture stays on the ±2^24 px canvas (nothing clipped, nothing saturated), at the bottom
// every vector is under a pixel, so the picture is the one of scale 0.
TEST_P(Sweep, ScaleRangeKeepsItsMeaning) {
  const Nastroika n = GetParam();
  RecordingCanvas rec;
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE("variant " + std::to_string(war));
    Lab lab = Zapusk(n, war, rec);
    std::vector<int> ryady;
    for (int r = 1; r <= 3; ++r)
      if (Ryad(lab, r).visible) ryady.push_back(r);
    const std::array<UpDown, 4> nachalo{UpDown{}, lab.view.UpD1, lab.view.UpD2, lab.view.UpD3};
    for (unsigned ugol = 0; ugol < (1u << ryady.size()); ++ugol) {
      for (size_t i = 0; i < ryady.size(); ++i) {
        const UpDown& u = nachalo[ryady[i]];
        UstanovitStroku(lab, rec, ryady[i], (ugol >> i) & 1 ? u.max : u.min);
      }
      lab.kadr.Masht = kMashtMax;
      rec.Clear();
      PeremRedraw(lab, rec);
      for (const Operaciya& z : Razobrannye(rec))
        for (int64_t v : z.n) ASSERT_LE(std::abs(v), int64_t{1} << 24) << "corner " << ugol;
      lab.kadr.Masht = 0;
      rec.Clear();
      PeremRedraw(lab, rec);
      const std::vector<std::string> nol = rec.Lines();
      lab.kadr.Masht = kMashtMin;
      rec.Clear();
      PeremRedraw(lab, rec);
      ASSERT_EQ(rec.Lines(), nol) << "corner " << ugol;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, Sweep, ::testing::ValuesIn(VseNastroiki()),
                         [](const ::testing::TestParamInfo<Nastroika>& i) { return Imya(i.param); });

// The resize mode of the mouse: 200 moves up the scale, then 400 down, each one redrawn; the
// scale stops at the ends of its range instead of losing its meaning.
TEST(SweepMouse, ResizeBy200StepsEachWay) {
  for (const KodTemy t : {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo}) {
    SCOPED_TRACE(t);
    RecordingCanvas rec;
    Lab lab = Zapusk({t, 1}, 1, rec);
    PMRazmClick(lab);
    FormMouseDown(lab, true);
    lab.mysh.YMysh = 200;  // inside the band: every move scales by 1.1
    for (int i = 0; i < 200; ++i) {
      rec.Clear();
      FormMouseMove(lab, rec, 400, 200 + (i % 2 == 0 ? 1 : 0));
    }
    EXPECT_EQ(lab.kadr.Masht, kMashtMax);
    Proverit(lab, rec, "1.1^200");
    lab.mysh.YMysh = 100;  // outside the band: 0.9 a move
    for (int i = 0; i < 400; ++i) {
      rec.Clear();
      FormMouseMove(lab, rec, 400, 100 + (i % 2 == 0 ? 1 : 0));
    }
    EXPECT_EQ(lab.kadr.Masht, kMashtMin);
    Proverit(lab, rec, "1.1^200 0.9^400");
    FormMouseUp(lab);
  }
}

}  // namespace
