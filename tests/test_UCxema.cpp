// Description language, interpreter, catalogue and dispatcher of the single-phase schematics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ProverkaSxemy.h"
#include "canvas/RecordingCanvas.h"
#include "state/Lab.h"
#include "circuit/Opisanie.h"
#include "schematic/UCxema.h"

using namespace elektr;

namespace {

using proverka::Figura;
using proverka::Figury;
using proverka::Proverit;
using proverka::Svyaznost;

std::vector<std::string> Risuj(std::string_view opis, int32_t X0 = 350, int32_t Y0 = 200, Cxema* out = nullptr) {
  Cxema cx;
  UstanovitOpisanie(cx, opis);
  RecordingCanvas c;
  RisCxemu(c, cx, X0, Y0);
  if (out) *out = cx;
  return c.Lines();
}

size_t Skolko(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Labels as letter + subscript, trailing blanks dropped; the blank label of the EMF arrow is skipped.
std::multiset<std::string> Nadpisi(const std::vector<std::string>& lines) {
  std::multiset<std::string> out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    int x, y, n = 0;
    if (std::sscanf(lines[i].c_str(), "text %d %d 12 %n", &x, &y, &n) != 2 || n == 0) continue;
    int m = 0;
    if (std::sscanf(lines[i + 1].c_str(), "text %d %d 8 %n", &x, &y, &m) != 2 || m == 0) continue;
    std::string s = lines[i].substr(static_cast<size_t>(n)) + lines[i + 1].substr(static_cast<size_t>(m));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) out.insert(s);
  }
  return out;
}

}  // namespace

TEST(KodUzla, Suffixes) {
  struct Case {
    char m;
    const char* want;
  } cases[] = {{'0', " Z"}, {'1', "1Z"}, {'9', "9Z"}, {'A', " S"}, {'B', "1S"},
               {'F', "5S"}, {'Q', "QY"}, {'T', "keep"}, {'G', "keep"}, {'\0', "keep"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.m);
    std::string s = "keep";
    KodUzla(k.m, s);
    EXPECT_EQ(s, k.want);
  }
}

TEST(ChitZweno, NormalisesTheExamples) {
  struct Case {
    const char* link;
    const char* want;
  } cases[] = {
      {"WE00", "WE00.W. B.W Z"}, {"R1RT", "RR1T.V.1B.0TY"}, {"QR21", "QR21.W.2B.01Z"}, {"IV0M", "IV0M.W. B.KMY"},
      {"L2AZ", "LA2Z.V.2B.0ZY"}, {"L3R0", "LR30.V.3B.V Z"}, {"R1RA", "RR1A.V.1B.V S"}, {"T2AQ", "TA2Q.V.2B.KQY"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.link);
    EXPECT_EQ(ChitZweno(k.link, 1), k.want);
    // The same link inside a description, at the second link's position.
    EXPECT_EQ(ChitZweno(std::string("XXXX.") + k.link + ".N", 6), k.want);
  }
}

TEST(ChitZweno, ShortAndLongFormsDifferOnlyInTheForm) {
  const std::string s = ChitZweno("R1RT", 1), l = ChitZweno("RR1T", 1);
  ASSERT_EQ(s.size(), 13u);
  ASSERT_EQ(l.size(), 13u);
  for (size_t i = 0; i < 13; ++i)
    if (i != 5) {
      EXPECT_EQ(s[i], l[i]) << "position " << i + 1;
    }
  EXPECT_EQ(s[5], 'V');
  EXPECT_EQ(l[5], 'W');
  // Odd index letters reach the drawing mode; "V" also forces the short form.
  EXPECT_EQ(ChitZweno("QRK1", 1), "QRK1.W.KB.K1Z");
  EXPECT_EQ(ChitZweno("QRV1", 1), "QRV1.V.VB.V1Z");
  EXPECT_EQ(ChitZweno("QRI1", 1), "QRI1.W.IB.I1Z");
  EXPECT_EQ(ChitZweno("QRW1", 1), "QRW1.W.WB.W1Z");
}

TEST(ChitZweno, ReadsNothingPastTheEnd) {
  struct Case {
    const char* name;
    std::string_view s;
    int32_t pos;
    const char* want;
  } cases[] = {
      // Absent characters are taken from the padding that follows the link.
      {"three characters", "WE0", 1, "WE0.W.0 B.W.Y"},
      {"two characters", "WE", 1, "WE.W.0B.B.WWY"},
      {"one digit link", "R1", 1, "R.1W.V.1B.0WY"},
      {"empty", "", 1, ".W.0B.0.B.0 Z"},
      {"past the end", "WE00.N", 11, ".W.0B.0.B.0 Z"},
      {"before the start", "WE00.N", 0, ".W.0B.0.B.0 Z"},
      // A view that ends inside a longer buffer: nothing after its end is read.
      {"view of a longer buffer", std::string_view("WE00.R1RTQQ", 7), 6, "R.1W.V.1B.0WY"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string r = ChitZweno(k.s, k.pos);
    EXPECT_EQ(r.size(), 13u);
    EXPECT_EQ(r, k.want);
  }
}

TEST(RisCxemu, WorkedExamplePostVariantOne) {
  Cxema cx;
  const auto lines = Risuj("WE00.R1RT.QR21.R3RQ.IV0M.QR42.L2AZ.L1AI.N", 350, 200, &cx);
  // Points named by the walk-through, in drawing order.
  const char* want[] = {
      "line 350 200 350 260 clBlack",      // EMF source, from (350, 200) ...
      "text 313 270 12 E",                 // ... labelled E on the left
      "line 350 300 350 360 clBlack",      // ... down to (350, 360)
      "line 355 240 355 210 clBlack",      // current arrow I, upwards
      "line 350 360 397 360 clBlack",      // bottom stub
      "line 350 200 380 200 clBlack",      // wattmeter current lead
      "ellipse 377 357 383 363 clBlack",   // tap dot at (380, 360)
      "line 380 360 380 170 clBlack",      // voltage lead up to (380, 170)
      "text 382 172 12 *",                 //
      "line 380 170 350 170 clBlack",      // loop left
      "line 350 170 350 200 clBlack",      // and down
      "ellipse 347 197 353 203 clBlack",   // with a dot at (350, 200)
      "text 354 188 12 *",                 //
      "ellipse 363 183 397 217 clBlack",   // circle at (380, 200)
      "text 372 189 12 W",                 //
      "line 397 200 412 200 clBlack",      // R1: lead 15
      "rect 412 192 462 208 clBlack",      // body
      "text 425 171 12 R",                 // label above
      "text 437 177 8 1",                  //
      "line 462 200 477 200 clBlack",      //
      "ellipse 474 197 480 203 clBlack",   // dot at (477, 200)
      "line 477 200 477 255 clBlack",      // R2 down ...
      "line 477 305 477 360 clBlack",      // ... to (477, 360)
      "line 482 210 482 240 clBlack",      // arrow I1
      "text 491 220 8 1",                  //
      "line 477 200 492 200 clBlack",      // R3 from (477, 200) ...
      "line 542 200 557 200 clBlack",      // ... to (557, 200)
      "ellipse 554 197 560 203 clBlack",   // cross piece: dot
      "line 557 200 557 263 clBlack",      // voltmeter down ...
      "line 557 297 557 360 clBlack",      // ... to (557, 360)
      "line 557 200 590 200 clBlack",      // top wire
      "ellipse 554 357 560 363 clBlack",   // dot at (557, 360)
      "line 557 360 590 360 clBlack",      // bottom wire
      "line 590 200 590 255 clBlack",      // R4 from (590, 200)
      "line 595 210 595 240 clBlack",      // arrow I2
      "text 604 220 8 2",                  //
      "line 557 360 534 360 clBlack",      // A2 from (557, 360) leftwards ...
      "line 500 360 477 360 clBlack",      // ... to (477, 360)
      "ellipse 474 357 480 363 clBlack",   // dot at (477, 360)
      "line 477 360 454 360 clBlack",      // A1 ...
      "line 420 360 397 360 clBlack",      // ... to (397, 360)
  };
  size_t i = 0;
  for (const char* w : want) {
    while (i < lines.size() && lines[i] != w) ++i;
    ASSERT_LT(i, lines.size()) << "missing, or out of order: " << w;
    ++i;
  }
  EXPECT_EQ(Skolko(lines, "rect"), 4u);
  EXPECT_EQ(cx.ZapX, 557);  // remembered by the cross piece
  EXPECT_EQ(cx.ZapY, 200);
  const Svyaznost s = Proverit(lines);
  EXPECT_EQ(s.komponentSGlifami, 1u);
  EXPECT_TRUE(s.svobodnye.empty());
}

TEST(RisZweno, ElementLengthsByForm) {
  struct Case {
    const char* link;
    int32_t x, y;  // where the point ends, from (100, 200)
  } cases[] = {
      {"RR1Q", 260, 200},  // long horizontal resistor
      {"R1RQ", 180, 200},  // short
      {"LR1Q", -60, 200},  // long, to the left
      {"RP1Q", 260, 200},  // plain wire
      {"RH1Q", 260, 200},  // gap
      {"QR1Q", 100, 200},  // long hanging element returns to the top
      {"Q1RQ", 100, 280},  // short one stays at its bottom
      {"B1RQ", 100, 120},  // kind B moves back 160 px whatever the form
      {"HR1Q", 100, 360},  // H stays at the bottom
      {"KV0Q", 133, 200},  // cross pieces: V 33, P 80, others 46
      {"KP0Q", 180, 200},
      {"KK0Q", 146, 200},
      {"KA1Q", 146, 200},
      {"K1AQ", 146, 200},
      {"KR1Q", 146, 200},
      {"TL1Q", 146, 200},
      {"IC1Q", 146, 200},
      {"WE00", 147, 200},  // source on the left: 47 px, 60 with "9"
      {"WE90", 160, 200},
      {"W0E0", 100, 360},  // on the right: ends on the bottom wire under the wattmeter
      {"W9E0", 113, 360},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.link);
    RecordingCanvas c;
    Cxema cx;
    UstanovitOpisanie(cx, k.link);
    int32_t x = 100, y = 200;
    RisZweno1(c, cx, x, y, cx.zvenya.at(0));
    RisZweno2(c, cx, x, y, cx.zvenya.at(0));
    EXPECT_EQ(x, k.x);
    EXPECT_EQ(y, k.y);
  }
}

TEST(RisZweno, MarkersArrowsAndParallelVoltmeters) {
  // Marker "0": arrow labelled I without a number; "Q": no arrow.
  auto a0 = Risuj("QR10.N", 100, 200);
  EXPECT_EQ(Skolko(a0, "line 105 210 105 240"), 1u);
  EXPECT_EQ(Nadpisi(a0), (std::multiset<std::string>{"I", "R1"}));
  auto aq = Risuj("QR1Q.N", 100, 200);
  EXPECT_EQ(Skolko(aq, "line"), 2u);  // the two leads only
  // Short capacitor or ammeter: arrow of 25 from 85 above the element's end.
  auto ac = Risuj("Q1C3.N", 100, 200);
  EXPECT_EQ(Skolko(ac, "line 105 195 105 220"), 1u);
  // Marker "A" on a short R link: unnumbered voltmeter 45 px above; a digit: numbered, 30 px below.
  auto va = Risuj("R1RA.N", 100, 200);
  EXPECT_EQ(Skolko(va, "line 180 200 180 155 clBlack"), 1u);
  EXPECT_EQ(Skolko(va, "line 100 155 100 200 clBlack"), 1u);
  EXPECT_EQ(Nadpisi(va), (std::multiset<std::string>{"R1", "V"}));
  auto v2 = Risuj("L1L2.N", 300, 200);
  EXPECT_EQ(Skolko(v2, "line 220 200 220 230 clBlack"), 1u);
  EXPECT_EQ(Skolko(v2, "line 300 230 300 200 clBlack"), 1u);
  EXPECT_EQ(Nadpisi(v2), (std::multiset<std::string>{"L1", "V2"}));
  EXPECT_EQ(Proverit(v2).komponentSGlifami, 1u);
  // "B" to "F" number the voltmeter 1 to 5.
  EXPECT_EQ(Nadpisi(Risuj("R1CF.N")), (std::multiset<std::string>{"C1", "V5"}));
  // No voltmeter beside a wire or a gap.
  EXPECT_EQ(ChitZweno("RPR2", 1), "RPR2.V.RB.V2Z");
  EXPECT_EQ(Skolko(Risuj("RPR2.N"), "ellipse"), 0u);
}

TEST(RisZweno, WideSourceHasNoIndexAndLongerWire) {
  auto w = Risuj("WE90.N", 100, 200);
  auto n = Risuj("WE10.N", 100, 200);
  EXPECT_EQ(Skolko(w, "line 100 360 113 360 clBlack"), 1u);
  EXPECT_EQ(Skolko(w, "line 113 360 160 360 clBlack"), 1u);
  EXPECT_EQ(Skolko(w, "line 100 200 130 200 clBlack"), 2u);  // current lead to the circle, and the loop back
  EXPECT_EQ(Skolko(w, "line 147 200 160 200 clBlack"), 1u);  // and 13 px on
  EXPECT_EQ(Nadpisi(w), (std::multiset<std::string>{"E", "I"}));
  EXPECT_EQ(Nadpisi(n), (std::multiset<std::string>{"E1", "I"}));
}

TEST(RisZweno, JumpAndRememberedPoint) {
  // "Z" on an L link jumps before the horizontal element is drawn; "M" on a cross piece
  // remembers where the piece starts (the first pass runs before the second).
  Cxema cx;
  auto z = Risuj("RR1Q.KK0M.L2AZ.N", 100, 200, &cx);
  EXPECT_EQ(Skolko(z, "line 260 360 237 360 clBlack"), 1u);
  EXPECT_EQ(cx.ZapX, 260);
  EXPECT_EQ(cx.ZapY, 200);
  // "M" on an R link is taken before its element too.
  auto m = Risuj("RR1M.L2AZ.N", 100, 200, &cx);
  EXPECT_EQ(Skolko(m, "line 100 360 77 360 clBlack"), 1u);
  // Kind "Z" hangs its element like Q, then jumps; the first link remembered the origin.
  auto k = Risuj("RR1Q.ZR1Q.RR2Q.N", 100, 200, &cx);
  EXPECT_EQ(Skolko(k, "line 260 200 260 255 clBlack"), 1u);
  EXPECT_EQ(Skolko(k, "line 100 360 155 360 clBlack"), 1u);
}

TEST(RisCxemu, MalformedDescriptions) {
  struct Case {
    const char* name;
    std::string opis;
    size_t rects;  // resistor bodies drawn
  } cases[] = {
      {"empty", "", 0},
      {"terminator only", "N", 0},
      {"truncated last link", "RR1Q.RR", 2},  // padding makes it a long resistor
      {"link cut after the letter", "RR1Q.R1R", 2},
      {"no terminator", "RR1Q.RR2Q", 2},
      {"no terminator, trailing dot", "RR1Q.RR2Q.", 2},
      {"more than sixteen links", [] {
         std::string s;
         for (int i = 0; i < 20; ++i) s += "R1RQ.";
         return s + "N";
       }(), 16},
      {"unknown letters", "XYZ?.??##.WZ9Z.KX0X.LLLL.N", 0},
      {"bytes beyond ASCII", "\xD0\xA0\xD0\x91.RR1\xFF.N", 1},
      {"lower case", "we00.rr1t.N", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto lines = Risuj(k.opis, 100, 200);
    EXPECT_EQ(Skolko(lines, "rect"), k.rects);
    for (const auto& f : Figury(lines))
      for (int i = 0; i < 4; ++i) EXPECT_LT(std::abs(f.a[i]), 10000) << "far coordinate";
  }
  // Sixteen links are drawn, the seventeenth not: the last resistor ends 16 x 80 px right.
  std::string dlinnaya;
  for (int i = 0; i < 17; ++i) dlinnaya += "R1RQ.";
  const auto l = Risuj(dlinnaya + "N", 0, 200);
  EXPECT_EQ(l.back(), "line 1265 200 1280 200 clBlack");
}

// Random text, from the language's own letters and from any bytes: records of 13 characters and drawings
// that stay near the origin. Each string sits in a buffer of exactly its size (an overread shows under ASan).
TEST(RisCxemu, RandomDescriptions) {
  std::mt19937 gen(20240611);
  const std::string_view bukvy = "WQMHBRLKTIZ0123456789ABCDEFRLCAVUEFWPHKQTIMZN.";
  for (int n = 0; n < 3000; ++n) {
    const size_t len = gen() % 90;
    auto buf = std::make_unique<char[]>(len ? len : 1);
    for (size_t i = 0; i < len; ++i)
      buf[i] = n % 3 == 0 ? static_cast<char>(gen() % 256) : bukvy[gen() % bukvy.size()];
    const std::string_view s(buf.get(), len);
    for (int32_t pos = -2; pos <= static_cast<int32_t>(len) + 6; ++pos) ASSERT_EQ(ChitZweno(s, pos).size(), 13u);
    const auto lines = Risuj(s, 500, 300);
    for (const auto& f : Figury(lines))
      for (int i = 0; i < 4; ++i) ASSERT_LT(std::abs(f.a[i]), 20000) << std::string(s);
  }
}

TEST(Katalog, LookupAndTypeNumbers) {
  struct Case {
    KodTemy tema;
    int32_t war, nom;
    std::optional<KodTemy> sameAs;  // theme and variant whose description it shares, if any
    int32_t sameWar;
  } cases[] = {
      {KodTemy::POST, 1, 1, std::nullopt, 0},   {KodTemy::POST, 10, 10, std::nullopt, 0}, {KodTemy::POSL, 7, 7, std::nullopt, 0},
      {KodTemy::PARA, 1, 1, std::nullopt, 0},   {KodTemy::PARA, 5, 5, KodTemy::PARA, 1},    {KodTemy::PARA, 8, 8, KodTemy::PARA, 4},
      {KodTemy::PARA, 9, 9, std::nullopt, 0},   {KodTemy::REZI, 1, 13, KodTemy::PARA, 9},   {KodTemy::REZI, 4, 16, std::nullopt, 0},
      {KodTemy::REZI, 5, 1, KodTemy::PARA, 1},    {KodTemy::REZI, 9, 5, KodTemy::PARA, 1},    {KodTemy::REZI, 10, 6, KodTemy::PARA, 2},
      {KodTemy::REZI, 7, 3, KodTemy::PARA, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(ImyaTemy(k.tema)) + " " + std::to_string(k.war));
    const auto z = NaitiCxemu(k.tema, k.war);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->NomCxem, k.nom);
    if (k.sameAs) {
      EXPECT_EQ(z->StrCxem, NaitiCxemu(*k.sameAs, k.sameWar)->StrCxem);
    }
    EXPECT_EQ(z->StrCxem.back(), 'N');
    EXPECT_EQ(z->StrCxem.size() % 5, 1u);
  }
  EXPECT_EQ(NaitiCxemu(KodTemy::POST, 1)->StrCxem, "WE00.R1RT.QR21.R3RQ.IV0M.QR42.L2AZ.L1AI.N");
  EXPECT_FALSE(NaitiCxemu(KodTemy::POST, 0));
  EXPECT_FALSE(NaitiCxemu(KodTemy::POSL, 11));
  EXPECT_FALSE(NaitiCxemu(KodTemy::ZWEZNn, 1));
  EXPECT_FALSE(NaitiCxemu(KodTemy::ZWEZNo, 1));
}

// Every catalogue entry draws one connected picture inside the window, with the elements it names.
TEST(Katalog, EveryEntryDrawsASaneConnectedPicture) {
  struct Tema {
    KodTemy tema;
    size_t rez, plast, dugi, istochnik, krug17, ampermetry, woltmetry;
    std::multiset<std::string> nadpisi;
  } temy[] = {
      {KodTemy::POST, 4, 0, 0, 1, 4, 2, 1, {"A1", "A2", "E", "I", "I1", "I2", "R1", "R2", "R3", "R4", "V"}},
      {KodTemy::POSL, 2, 4, 6, 1, 4, 1, 2, {"A", "C1", "C2", "I", "L1", "L2", "R1", "R2", "U", "V1", "V2"}},
      {KodTemy::PARA, 2, 4, 6, 1, 4, 3, 0,
       {"A1", "A2", "A3", "C1", "C2", "I", "I1", "I2", "I3", "I4", "I5", "I6", "L1", "L2", "R1", "R2", "U"}},
      {KodTemy::REZI, 2, 4, 6, 1, 4, 3, 0,
       {"A1", "A2", "A3", "C1", "C2", "I", "I1", "I2", "I3", "I4", "I5", "I6", "L1", "L2", "R1", "R2", "U"}},
  };
  for (const auto& t : temy) {
    for (int32_t war = 1; war <= 10; ++war) {
      SCOPED_TRACE(std::string(ImyaTemy(t.tema)) + " " + std::to_string(war));
      Lab lab;
      lab.st.Tema = t.tema;
      lab.st.NomWar = war;
      lab.kadr.XPerem = 550;
      RecordingCanvas c;
      VybratCxemu(lab);
      RisCxema(lab, c);
      const auto& lines = c.Lines();
      size_t rez = 0, plast = 0, dugi = 0, ist = 0, krug17 = 0;
      for (const auto& f : Figury(lines)) {
        const int w = f.a[2] - f.a[0], h = f.a[3] - f.a[1];
        if (f.vid == Figura::Pryamoug && ((w == 50 && h == 16) || (w == 16 && h == 50))) ++rez;
        if (f.vid == Figura::Pryamoug && ((w == 4 && h == 20) || (w == 20 && h == 4))) ++plast;
        if (f.vid == Figura::Duga && f.a[2] - f.a[0] == 16) ++dugi;
        if (f.vid == Figura::Ellips && w == 40) ++ist;
        if (f.vid == Figura::Ellips && w == 34) ++krug17;
      }
      EXPECT_EQ(rez, t.rez);
      EXPECT_EQ(plast, t.plast);
      EXPECT_EQ(dugi, t.dugi);
      EXPECT_EQ(ist, t.istochnik);
      EXPECT_EQ(krug17, t.ampermetry + t.woltmetry + 1);  // meters and the wattmeter
      size_t a = 0, v = 0, w = 0;
      for (const auto& l : lines) {
        a += l.size() > 3 && l.compare(l.size() - 5, 5, " 12 A") == 0;
        v += l.size() > 3 && l.compare(l.size() - 5, 5, " 12 V") == 0;
        w += l.size() > 3 && l.compare(l.size() - 5, 5, " 12 W") == 0;
      }
      EXPECT_EQ(a, t.ampermetry);
      EXPECT_EQ(v, t.woltmetry);
      EXPECT_EQ(w, 1u);
      EXPECT_EQ(Nadpisi(lines), t.nadpisi);
      for (const auto& f : Figury(lines)) {
        const int n = f.vid == Figura::Duga ? 8 : 4;
        for (int i = 0; i < n; i += 2) {
          EXPECT_GE(f.a[i], 0);
          EXPECT_LE(f.a[i], 1026);
          EXPECT_GE(f.a[i + 1], 40);
          EXPECT_LE(f.a[i + 1], 700);
        }
      }
      const Svyaznost s = Proverit(lines);
      EXPECT_EQ(s.komponentSGlifami, 1u);
      std::string svob;
      for (const auto& p : s.svobodnye) svob += p + " ";
      EXPECT_TRUE(s.svobodnye.empty()) << "loose wire ends: " << svob;
      EXPECT_TRUE(std::all_of(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("text", 0) == 0 || l.find("clBlack") != std::string::npos; }));
    }
  }
}

TEST(VybratCxemu, ChoosesTheDescriptionOnlyForASinglePhaseTheme) {
  Lab lab;
  lab.kadr.XPerem = 550;
  RecordingCanvas c;
  lab.st.Tema = KodTemy::PARA;
  lab.st.NomWar = 1;
  VybratCxemu(lab);
  RisCxema(lab, c);
  EXPECT_EQ(lab.cx.NomCxem, 1);
  const auto para1 = c.Lines();
  c.Clear();
  lab.st.NomWar = 5;
  VybratCxemu(lab);
  RisCxema(lab, c);
  EXPECT_EQ(lab.cx.NomCxem, 5);
  EXPECT_EQ(c.Lines(), para1);  // the same picture

  c.Clear();
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomWar = 5;
  VybratCxemu(lab);
  RisCxema(lab, c);
  EXPECT_EQ(lab.cx.NomCxem, 1);
  EXPECT_EQ(c.Lines(), para1);

  // A three-phase theme keeps the last single-phase description and number.
  lab.st.Tema = KodTemy::ZWEZNn;
  lab.st.NomZad = 1;
  lab.st.Regim = "OR";
  lab.st.FazaIzm = 'A';
  lab.st.NulProv = "Nn";
  VybratCxemu(lab);
  RisCxema(lab, c);
  EXPECT_EQ(lab.cx.NomCxem, 1);
  EXPECT_EQ(lab.cx.StrCxem, NaitiCxemu(KodTemy::REZI, 5)->StrCxem);

  // A variant outside the table stores nothing and draws the previous description.
  c.Clear();
  lab.st.Tema = KodTemy::POST;
  lab.st.NomWar = 11;
  VybratCxemu(lab);
  RisCxema(lab, c);
  EXPECT_EQ(lab.cx.NomCxem, 1);
  EXPECT_EQ(lab.cx.StrCxem, NaitiCxemu(KodTemy::REZI, 5)->StrCxem);
  EXPECT_EQ(c.Lines().front(), "line 350 200 350 260 clBlack");  // drawn at the POST origin
}

TEST(RisCxema, PlacesPanelsPenAndOrigin) {
  struct Case {
    KodTemy tema;
    int32_t xPerem;
    const char* first;
  } cases[] = {
      {KodTemy::POSL, 550, "line 50 200 50 260 clBlack"},
      {KodTemy::POSL, 700, "line 200 200 200 260 clBlack"},
      {KodTemy::PARA, 600, "line 100 200 100 260 clBlack"},
      {KodTemy::POST, 700, "line 350 200 350 260 clBlack"},  // the DC schematic does not move
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(ImyaTemy(k.tema)) + " " + std::to_string(k.xPerem));
    Lab lab;
    lab.st.Tema = k.tema;
    lab.st.NomWar = 1;
    lab.kadr.XPerem = k.xPerem;
    RecordingCanvas c;
    c.SetPenColour(Colour::clRed);
    VybratCxemu(lab);
    RisCxema(lab, c);
    ASSERT_FALSE(c.Lines().empty());
    EXPECT_EQ(c.Lines().front(), k.first);
    EXPECT_TRUE(lab.view.PostGB.visible && lab.view.IzmenGB.visible && lab.view.IzmerGB.visible);
  }
  // A scroll position at the ends of the int range saturates instead of wrapping.
  for (int32_t xp : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    Lab lab;
    lab.st.Tema = KodTemy::PARA;
    lab.st.NomWar = 3;
    lab.kadr.XPerem = xp;
    RecordingCanvas c;
    VybratCxemu(lab);
    RisCxema(lab, c);
    int x1 = 0;
    ASSERT_EQ(std::sscanf(c.Lines().front().c_str(), "line %d", &x1), 1);
    EXPECT_EQ(x1, xp == std::numeric_limits<int32_t>::min() ? xp : xp - 500);
  }
  Lab pusto;
  RecordingCanvas c;
  RisCxema(pusto, c);
  EXPECT_TRUE(c.Lines().empty());
  EXPECT_TRUE(pusto.view.PostGB.visible);
  EXPECT_EQ(pusto.cx.NomCxem, 0);
}
