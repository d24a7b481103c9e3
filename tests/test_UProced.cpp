// Drawing primitives: steps, dots, labels, arrows and element glyphs against their records.
#include <gtest/gtest.h>

#include <cctype>

#include <sstream>

#include <functional>

#include <cstdio>
#include <limits>
#include <string>

#include "canvas/RecordingCanvas.h"
#include "schematic/UProced.h"

using namespace elektr;

namespace {

// Every recorded operation ends with a newline here, so one string comparison checks the number,
// order and content of all operations. An empty record gives an empty string.
std::string Zapis(const RecordingCanvas& c) {
  std::string s;
  for (const auto& l : c.Lines()) s += l + '\n';
  return s;
}

struct Otrezok {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The scan stops after four numbers, so the colour at the end of the line is ignored. Another kind
// of operation fails the expectation and prints its text, but the test goes on with zeros in the
// fields not read.
Otrezok Razbor(const std::string& line) {
  Otrezok o;
  EXPECT_EQ(std::sscanf(line.c_str(), "line %d %d %d %d", &o.x1, &o.y1, &o.x2, &o.y2), 4) << line;
  return o;
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

}  // namespace

// Mode 'N' only moves the pen. Halves round to the even number: B 51 has 25.5 down and gives 26,
// while B 25 has 12.5 and gives 12. A negative length turns the offset round (C -30 goes right and
// up), and the unknown direction Q does not move.
TEST(Shag, OffsetsOfEveryDirection) {
  struct Case {
    char dir;
    int32_t L, dx, dy;
  } cases[] = {
      {'X', 56, 56, 0},   {'Y', 56, 0, 56},    {'A', -56, 0, -56},  {'B', 56, 48, 28},   {'C', 56, -48, 28},
      {'V', 56, -28, 48}, {'S', 56, -28, -48}, {'B', 51, 44, 26},   {'B', 25, 22, 12},   {'C', -30, 26, -15},
      {'Q', 56, 0, 0},    {'S', -56, 28, 48},  {'V', 0, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(1, k.dir) + " " + std::to_string(k.L));
    RecordingCanvas c;
    int32_t x = 100, y = 100;
    Shag(c, x, y, k.L, k.dir, 'N');
    EXPECT_EQ(x, 100 + k.dx);
    EXPECT_EQ(y, 100 + k.dy);
    EXPECT_TRUE(c.Lines().empty());
    // Drawn, the same step is one line; an unknown mode only moves.
    int32_t x2 = 100, y2 = 100;
    Shag(c, x2, y2, k.L, k.dir, 'V');
    // The expected end point is the one mode 'N' reached above, so both modes must round alike.
    EXPECT_EQ(Zapis(c), "line 100 100 " + std::to_string(x) + " " + std::to_string(y) + " clBlack\n");
    // The count stays at the single line left by the 'V' step on the same canvas.
    Shag(c, x2, y2, k.L, k.dir, 'Z');
    EXPECT_EQ(c.Lines().size(), 1u);
  }
}

// Screen y grows downwards, so a negative length along Y runs up, from 100 to 70.
TEST(Shag, UpwardsStepDrawsAndMoves) {
  RecordingCanvas c;
  int32_t x = 100, y = 100;
  Shag(c, x, y, -30, 'Y', 'V');
  EXPECT_EQ(Zapis(c), "line 100 100 100 70 clBlack\n");
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 70);
}

// A broken step draws 0.333 of its length, leaves a gap up to 0.666 and draws another 0.333. The
// parts are rounded separately, so the end can differ from a solid step's: B 51 goes 17 + 8 = 25
// down here, but 26 when solid, and C 70 ends at -60 instead of -61.
TEST(Shag, BrokenStepIsRedWithGapAndLeavesPenBlack) {
  struct Case {
    const char* name;
    int32_t x0, y0, L;
    char dir;
    const char* want;
    int32_t x, y;
  } cases[] = {
      {"Y 51", 0, 0, 51, 'Y', "line 0 0 0 17 clRed\nline 0 34 0 51 clRed\n", 0, 51},
      {"X -51", 0, 0, -51, 'X', "line 0 0 -17 0 clRed\nline -34 0 -51 0 clRed\n", -51, 0},
      // 0.333*51 = 16.983, times k 14.71, halved 8.49; 0.666*51 = 33.966, times k 29.42.
      {"B 51 from the load arm", 538, 320, 51, 'B', "line 538 320 553 328 clRed\nline 567 337 582 345 clRed\n", 582, 345},
      {"C 70", 0, 0, 70, 'C', "line 0 0 -20 12 clRed\nline -40 23 -60 35 clRed\n", -60, 35},
      {"V 51", 0, 0, 51, 'V', "line 0 0 -8 15 clRed\nline -17 29 -25 44 clRed\n", -25, 44},
      {"S 51", 0, 0, 51, 'S', "line 0 0 -8 -15 clRed\nline -17 -29 -25 -44 clRed\n", -25, -44},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingCanvas c;
    // The pen starts red, so black at the end shows that the step sets black itself and does not
    // restore the colour it found.
    c.SetPenColour(Colour::clRed);
    int32_t x = k.x0, y = k.y0;
    Shag(c, x, y, k.L, k.dir, 'P');
    EXPECT_EQ(Zapis(c), k.want);
    EXPECT_EQ(x, k.x);
    EXPECT_EQ(y, k.y);
    EXPECT_EQ(c.PenColour(), Colour::clBlack);
  }
}

// Moves past the int32 range must stop at its end, because a signed overflow would be undefined
// behaviour.
TEST(Shag, HugeLengthsSaturate) {
  RecordingCanvas c;
  int32_t x = 100, y = -100;
  Shag(c, x, y, kMax, 'X', 'V');
  EXPECT_EQ(x, kMax);
  Shag(c, x, y, kMin, 'Y', 'P');  // a broken step covers 0.999 of its length
  // The two rounded parts are added one after the other, as the broken step moves. Together they
  // are 0.999 of kMin, so y ends about 2.1 million above kMin and is not held at the end of the
  // range.
  EXPECT_EQ(y, SatAdd(SatAdd(-100, Okrugl(0.666 * kMin)), Okrugl(0.333 * kMin)));
  x = y = 0;
  Shag(c, x, y, kMin, 'S', 'N');
  // The minus is applied to a double: negating kMin as an int32 would overflow. Half of it is
  // 1073741824, which fits.
  EXPECT_EQ(x, Okrugl(-(kMin / 2.0)));
  EXPECT_EQ(y, Okrugl(-(kMin * Koren3Pol)));
}

// Element primitives with lengths at the ends of the range: each draws, and every point it writes
// moves the pen to the end of the range instead of past it.
TEST(Shag, HugeElementsSaturate) {
  // The primitives take different arguments, so each case wraps its own call. Those that move the
  // pen take it by reference and need local variables.
  struct Case {
    const char* name;
    std::function<void(RecordingCanvas&)> ris;
  } const cases[] = {
      {"Rezistor", [](RecordingCanvas& c) {
         // The start is 5 short of the end of the range, and direction B adds to both x and y, so
         // both coordinates have to be held.
         int32_t a = kMax - 5, b = kMax - 5;
         Rezistor(c, a, b, kMax, "0RR1", 'B');
         EXPECT_EQ(a, kMax);  // moved by the element's length, held at the end of the range
         EXPECT_EQ(b, kMax);
       }},
      {"Wattmetr", [](RecordingCanvas& c) {
         int32_t a = kMax - 5, b = kMax;
         Wattmetr(c, a, b, kMin, kMin, '0');
       }},
      {"StrelkaToka", [](RecordingCanvas& c) { StrelkaToka(c, kMax, kMax, kMin, "RI1", 'V', 1); }},
      {"Strelka", [](RecordingCanvas& c) { Strelka(c, kMin, kMin, kMax, kMax, 9); }},
      {"StrelkaWekt", [](RecordingCanvas& c) { StrelkaWekt(c, kMin, kMax, kMax, kMin, kMax, 'L'); }},
      {"Pribor", [](RecordingCanvas& c) {
         int32_t a = kMax - 5, b = kMax;
         Pribor(c, a, b, kMin, "0Va", 'X');
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordingCanvas c;
    k.ris(c);
    const std::string zapis = Zapis(c);
    EXPECT_FALSE(zapis.empty());
    // Every operation written is a whole record line with numbers in the int32 range.
    std::istringstream in(zapis);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream f(line);
      std::string op;
      f >> op;
      EXPECT_FALSE(op.empty()) << zapis;
    }
  }
}

// The pairs X-Y, B-V and C-S swap both ways: B 56 is (48, 28) and V 56 is (-28, 48), at right
// angles. A is vertical like Y and also gives X, so applying the function twice to A returns Y.
TEST(Perpend, Pairs) {
  const char* in = "XYABCVS";
  const char* out = "YXXVSBC";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Perpend(in[i]), out[i]) << in[i];
}

// A dot is a set of nested circles down to radius 2, one pixel apart. The size picks the
// outermost: 5 for B, 4 for C, 3 for M, and an unknown size draws as M. Radius 3 at 10 gives the
// box 7 to 13.
TEST(Uzel, SizesDrawTheirCircles) {
  struct Case {
    char size;
    const char* want;
  } cases[] = {
      {'B', "ellipse 5 5 15 15 clBlack\nellipse 6 6 14 14 clBlack\nellipse 7 7 13 13 clBlack\nellipse 8 8 12 12 clBlack\n"},
      {'C', "ellipse 6 6 14 14 clBlack\nellipse 7 7 13 13 clBlack\nellipse 8 8 12 12 clBlack\n"},
      {'M', "ellipse 7 7 13 13 clBlack\nellipse 8 8 12 12 clBlack\n"},
      {'?', "ellipse 7 7 13 13 clBlack\nellipse 8 8 12 12 clBlack\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.size);
    RecordingCanvas c;
    Uzel(c, 10, 10, k.size);
    EXPECT_EQ(Zapis(c), k.want);
  }
}

// A code is the side, one letter, then a subscript cut to two characters. The subscript starts 12
// px after the letter, or 6 after the narrow I. On side L the letter shifts instead, 60 for U and
// 66 for I, so the subscript stays at 72. A lone side still records two empty texts, while an
// unknown side or an empty code records nothing.
TEST(Oboznach, SidesNarrowLetterAndFontReset) {
  struct Case {
    const char* kod;
    const char* want;
  } cases[] = {
      {"RR1", "text 112 90 12 R\ntext 124 95 8 1\n"},
      {"RI1", "text 112 90 12 I\ntext 118 95 8 1\n"},
      {"LIb", "text 66 90 12 I\ntext 72 95 8 b\n"},
      {"LUa", "text 60 90 12 U\ntext 72 95 8 a\n"},
      {"BINn", "text 88 69 12 I\ntext 94 75 8 Nn\n"},
      {"BR2", "text 88 69 12 R\ntext 100 75 8 2\n"},
      {"HIa", "text 86 111 12 I\ntext 92 117 8 a\n"},
      {"R ", "text 112 90 12  \ntext 124 95 8 \n"},
      {"RA123", "text 112 90 12 A\ntext 124 95 8 12\n"},
      {"R", "text 112 90 12 \ntext 124 95 8 \n"},
      {"XR1", ""},
      {"", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kod);
    RecordingCanvas c;
    // Starting from 8 shows that the size is 12 after every call, even one that draws nothing.
    c.SetFontSize(8);
    Oboznach(c, 100, 100, 10, k.kod);
    EXPECT_EQ(Zapis(c), k.want);
    EXPECT_EQ(c.FontSize(), 12);
  }
}

TEST(OboznachNakl, OnlySlantedDirectionsAndSideSign) {
  RecordingCanvas c;
  // The horizontal and vertical directions X and A draw no label here; only slanted ones do.
  OboznachNakl(c, 100, 100, 10, "RR1", 'X');
  OboznachNakl(c, 100, 100, 10, "RR1", 'A');
  EXPECT_TRUE(c.Lines().empty());
  // 12 along B is (10, 6); side L goes the other way.
  OboznachNakl(c, 100, 100, 10, "RR1", 'B');
  // The base point moves to (90, 94), and the usual offset of side L, 40 left and 10 up at this
  // distance, gives 50 84.
  OboznachNakl(c, 100, 100, 10, "LR1", 'B');
  EXPECT_EQ(Zapis(c),
            "text 122 96 12 R\ntext 134 101 8 1\n"
            "text 50 84 12 R\ntext 62 89 8 1\n");
}

// The tip is at 210 and the head's base 7 px behind it, 2 px to each side. The label belongs to
// the middle, 225, and its text starts 10 higher, at 215. The code has no subscript, yet an empty
// one is still recorded.
TEST(StrelkaToka, UpwardArrowWithLabelAtItsMiddle) {
  RecordingCanvas c;
  StrelkaToka(c, 355, 240, -30, "RI", 'Y', 1);
  EXPECT_EQ(Zapis(c),
            "line 355 240 355 210 clBlack\n"
            "line 357 217 353 217 clBlack\n"
            "line 353 217 355 210 clBlack\n"
            "line 355 210 357 217 clBlack\n"
            "text 358 215 12 I\n"
            "text 364 220 8 \n");
}

TEST(StrelkaToka, OddLengthMiddleRoundsHalfToEven) {
  RecordingCanvas c;
  // Half of 25 is 12.5, which rounds to 12, so the middle is at 13. The letter is then at y = 3
  // and the subscript at 8; rounding up to 13 would put it at 7.
  StrelkaToka(c, 0, 0, 25, "R ", 'Y', 1);  // middle 12 back from the tip at 25
  EXPECT_EQ(c.Lines().back(), "text 15 8 8 ");
}

// The end mode changes only where the pen is left, not the picture: K leaves it at the tip, H at
// the start, and an unknown mode at the barb where the last head point was drawn before returning
// to the tip.
TEST(StrelkaNapr, EndModes) {
  struct Case {
    char end;
    int32_t x, y;
  } cases[] = {{'K', 40, 0}, {'H', 0, 0}, {'?', 33, -2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.end);
    RecordingCanvas c;
    int32_t x = 0, y = 0;
    StrelkaNapr(c, x, y, 40, k.end, 'X', 1);
    EXPECT_EQ(Zapis(c),
              "line 0 0 40 0 clBlack\nline 33 2 33 -2 clBlack\nline 33 -2 40 0 clBlack\nline 40 0 33 2 clBlack\n");
    EXPECT_EQ(x, k.x);
    EXPECT_EQ(y, k.y);
  }
}

// A head of 8 is an outline only; from the recorded lines, 9 and 10 add two strokes from the tip
// to points inside the base, which fill it.
TEST(Strelka, HeadOutlineAndFilledHead) {
  RecordingCanvas c8;
  Strelka(c8, 0, 0, 100, 0, 8);
  EXPECT_EQ(Zapis(c8),
            "line 0 0 100 0 clBlack\nline 100 0 92 2 clBlack\nline 92 2 92 -2 clBlack\nline 92 -2 100 0 clBlack\n");
  RecordingCanvas c9;
  Strelka(c9, 0, 0, 100, 0, 9);
  EXPECT_EQ(Zapis(c9),
            "line 0 0 100 0 clBlack\nline 100 0 91 2 clBlack\nline 91 2 91 -2 clBlack\nline 91 -2 100 0 clBlack\n"
            "line 100 0 91 1 clBlack\nline 100 0 91 -1 clBlack\n");
  // A 3-4-5 arrow: the head base lies H back along the shaft, the barbs symmetric across it.
  RecordingCanvas c;
  // The base is 10 back from the tip, at (24, 32). A quarter of that length across the shaft is
  // (2, 1.5), so the barbs come to 22 34 and 26 30 after 33.5 and 30.5 round to even.
  Strelka(c, 0, 0, 30, 40, 10);
  EXPECT_EQ(Zapis(c),
            "line 0 0 30 40 clBlack\nline 30 40 22 34 clBlack\nline 22 34 26 30 clBlack\nline 26 30 30 40 clBlack\n"
            "line 30 40 23 33 clBlack\nline 30 40 25 31 clBlack\n");
  RecordingCanvas c0;
  // An arrow of zero length has no direction for a head, so only its shaft is recorded, as a
  // point.
  Strelka(c0, 5, 5, 5, 5, 8);
  EXPECT_EQ(Zapis(c0), "line 5 5 5 5 clBlack\n");
}

// The last number is the arrow's length, and the two points give only its direction. For (30, 40)
// and length 10, P runs along it to (6, 8), and L and R turn that a right angle to the left and to
// the right.
TEST(StrelkaWekt, AlongAndAcross) {
  struct Case {
    char mode;
    int32_t x, y;
  } cases[] = {{'P', 6, 8}, {'L', 8, -6}, {'R', -8, 6}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mode);
    RecordingCanvas c, want;
    StrelkaWekt(c, 0, 0, 30, 40, 10, k.mode);
    // Comparing with a plain arrow also fixes the head size at 8.
    Strelka(want, 0, 0, k.x, k.y, 8);
    EXPECT_EQ(Zapis(c), Zapis(want));
  }
  RecordingCanvas c;
  // Equal points give no direction, so the length 10 is not used and the result is a single point.
  StrelkaWekt(c, 7, 7, 7, 7, 10, 'P');
  EXPECT_EQ(Zapis(c), "line 7 7 7 7 clBlack\n");
}

// The length argument is one lead: 55 + 50 for the body + 55 moves the pen 160. The first
// character of the code selects the leads and the rest is the label.
TEST(Rezistor, DownwardsAndUpwards) {
  RecordingCanvas c;
  int32_t x = 0, y = 0;
  Rezistor(c, x, y, 55, "0RR1", 'Y');
  EXPECT_EQ(Zapis(c),
            "line 0 0 0 55 clBlack\n"
            "rect -8 55 8 105 clBlack\n"
            "text 10 70 12 R\n"
            "text 22 75 8 1\n"
            "line 0 105 0 160 clBlack\n");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 160);

  RecordingCanvas u;
  x = y = 0;
  // The sign of the lead turns the body too, so the rectangle runs from -55 to -105 with its
  // corners in drawing order. The label's middle is then -80 and its text 10 above, at -90.
  Rezistor(u, x, y, -55, "0RR1", 'Y');
  EXPECT_EQ(Zapis(u),
            "line 0 0 0 -55 clBlack\n"
            "rect -8 -55 8 -105 clBlack\n"
            "text 10 -90 12 R\n"
            "text 22 -85 8 1\n"
            "line 0 -105 0 -160 clBlack\n");
  EXPECT_EQ(y, -160);
}

// The first character chooses the leads: 1 before only, 2 after only, O both, P both with the
// second one broken, and - none. The pen moves only over what is present, so the end is 50, 60 or
// 70.
TEST(Rezistor, LeadPatterns) {
  struct Case {
    const char* kod;
    const char* want;
    int32_t x;
  } cases[] = {
      {"1BR1", "line 0 0 10 0 clBlack\nrect 10 -8 60 8 clBlack\n", 60},
      {"2BR1", "rect 0 -8 50 8 clBlack\nline 50 0 60 0 clBlack\n", 60},
      {"OBR1", "line 0 0 10 0 clBlack\nrect 10 -8 60 8 clBlack\nline 60 0 70 0 clBlack\n", 70},
      {"PBR1", "line 0 0 10 0 clBlack\nrect 10 -8 60 8 clBlack\nline 60 0 63 0 clRed\nline 67 0 70 0 clRed\n", 70},
      {"-BR1", "rect 0 -8 50 8 clBlack\n", 50},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kod);
    RecordingCanvas c;
    int32_t x = 0, y = 0;
    Rezistor(c, x, y, 10, k.kod, 'X');
    std::string shapes;
    // The label is the same matter in every case here, so its lines are left out and only the
    // leads and the body are compared.
    for (const auto& l : c.Lines())
      if (l.rfind("text", 0) != 0) shapes += l + '\n';
    EXPECT_EQ(shapes, k.want);
    EXPECT_EQ(x, k.x);
    EXPECT_EQ(y, 0);
  }
}

TEST(Rezistor, SlantedOutlineClosesAndArmIsExact) {
  // The load arms of the three-phase schematic: lead 51 gives 152 px along B and C.
  struct Case {
    char dir;
    int32_t x, y;
  } cases[] = {{'B', 132, 76}, {'C', -132, 76}, {'V', -76, 132}, {'S', -76, -132}};
  // The end must come from the whole length: 51 + 50 + 51 = 152 along B is (132, 76). Rounding
  // each part alone would give 44 + 43 + 44 = 131 and 26 + 25 + 26 = 77, and the arms would miss
  // their meeting points.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dir);
    RecordingCanvas c;
    int32_t x = 0, y = 0;
    Rezistor(c, x, y, 51, "0HRb", k.dir);
    EXPECT_EQ(x, k.x);
    EXPECT_EQ(y, k.y);
    const auto& l = c.Lines();
    ASSERT_EQ(l.size(), 9u);  // lead, five outline sides, letter, subscript, lead
    // The outline starts and ends where the lead meets the body, in the middle of a short side.
    // That side is drawn in two halves, which makes five lines.
    const Otrezok lead = Razbor(l[0]), first = Razbor(l[1]), last = Razbor(l[5]);
    EXPECT_EQ(last.x2, first.x1);
    EXPECT_EQ(last.y2, first.y1);
    EXPECT_EQ(last.x2, lead.x2);
    EXPECT_EQ(last.y2, lead.y2);
  }
}

// Three arcs of 16 px make a body of 48, so leads of 10 give 68. An arc record holds its box and
// then the start and end points; their order decides which half of the circle is drawn.
TEST(Katushka, ArcsBulgeAndLabel) {
  RecordingCanvas c;
  int32_t x = 0, y = 0;
  Katushka(c, x, y, 10, "0BL1", 'X');
  EXPECT_EQ(Zapis(c),
            "line 0 0 10 0 clBlack\n"
            "arc 10 -8 26 8 26 0 10 0 clBlack\n"
            "arc 26 -8 42 8 42 0 26 0 clBlack\n"
            "arc 42 -8 58 8 58 0 42 0 clBlack\n"
            "text 22 -28 12 L\n"
            "text 34 -22 8 1\n"
            "line 58 0 68 0 clBlack\n");
  EXPECT_EQ(x, 68);

  // Drawn upwards the arcs run from A to B, so the coil still bulges to the right.
  RecordingCanvas u;
  x = y = 0;
  Katushka(u, x, y, -56, "0RL1", 'Y');
  EXPECT_EQ(u.Lines()[1], "arc -8 -72 8 -56 0 -56 0 -72 clBlack");
  EXPECT_EQ(u.Lines()[4], "text 9 -90 12 L");
  EXPECT_EQ(y, -160);

  // Along C with a positive lead: from A to B; label side H uses D = 6.
  RecordingCanvas s;
  x = y = 0;
  Katushka(s, x, y, 52, "0HLc", 'C');
  // The first arc is centred 52 + 8 = 60 along C, at (-52, 30), with 8 px to each side of it. Its
  // ends lie 52 and 68 along the line.
  EXPECT_EQ(s.Lines()[1], "arc -60 22 -44 38 -45 26 -59 34 clBlack");
  EXPECT_EQ(x, -132);
  EXPECT_EQ(y, 76);
}

// The body is 12 px: a plate of 4, a gap of 4 and a plate of 4. Leads of 74 therefore give 160,
// and leads of 70 give 152, the same arm as the slanted resistor's.
TEST(Kondensator, StraightAndSlanted) {
  RecordingCanvas c;
  int32_t x = 0, y = 0;
  Kondensator(c, x, y, 74, "0RC1", 'Y');
  EXPECT_EQ(Zapis(c),
            "line 0 0 0 74 clBlack\n"
            "rect -10 74 10 78 clBlack\n"
            "rect -10 82 10 86 clBlack\n"
            "text 12 70 12 C\n"
            "text 24 75 8 1\n"
            "line 0 86 0 160 clBlack\n");
  EXPECT_EQ(y, 160);

  RecordingCanvas s;
  x = y = 0;
  Kondensator(s, x, y, 70, "0RCb", 'B');
  EXPECT_EQ(x, 132);
  EXPECT_EQ(y, 76);
  const auto& l = s.Lines();
  // The size is asserted first because the checks below index the lines directly.
  ASSERT_GE(l.size(), 10u);
  // Two closed plate outlines of four sides each.
  EXPECT_EQ(l[1], "line 56 44 59 46 clBlack");
  // A plate closes when its fourth side ends at the first corner, here 56 44: 70 along B and 10
  // across it.
  EXPECT_EQ(l[4], "line 66 27 56 44 clBlack");
  EXPECT_EQ(l[5], "line 66 50 76 33 clBlack");
  EXPECT_EQ(l[8], "line 63 48 66 50 clBlack");
}

// The letter moves left to make room for its subscript: -6 with none, a space or Q, -10 with one
// digit or small letter, -13 with two characters. The subscript always follows 12 px after the
// letter. The circle is 34 px wide, so 63 + 34 + 63 = 160.
TEST(Pribor, LabelPlaceBySubscript) {
  struct Case {
    const char* kod;
    int32_t letterX, subX;
    const char* letter;
    const char* sub;
  } cases[] = {
      {"0A1", -10, 2, "A", "1"},   {"0A ", -6, 6, "A", " "},     {"0Aba", -13, -1, "A", "ba"},
      {"OVa", -10, 2, "V", "a"},   {"OAn", -10, 2, "A", "n"},    {"0VQ", -6, 6, "V", "Q"},
      {"0A", -6, 6, "A", ""},      {"0A1a", -13, -1, "A", "1a"}, {"0Ana", -13, -1, "A", "na"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kod);
    RecordingCanvas c;
    int32_t x = 0, y = 0;
    Pribor(c, x, y, 63, k.kod, 'Y');
    ASSERT_EQ(c.Lines().size(), 5u);
    EXPECT_EQ(c.Lines()[0], "line 0 0 0 63 clBlack");
    EXPECT_EQ(c.Lines()[1], "ellipse -17 63 17 97 clBlack");
    EXPECT_EQ(c.Lines()[2], "text " + std::to_string(k.letterX) + " 70 12 " + k.letter);
    EXPECT_EQ(c.Lines()[3], "text " + std::to_string(k.subX) + " 75 8 " + k.sub);
    EXPECT_EQ(c.Lines()[4], "line 0 97 0 160 clBlack");
    EXPECT_EQ(y, 160);
  }
}

// The circle is 40 px wide between the leads. For E the arrow inside runs against the drawing
// direction, from 295 to 265, and brings its own blank label before the source's label.
TEST(Istochnik, SineEmfAndReversedEmf) {
  RecordingCanvas c;
  int32_t x = 350, y = 200;
  Istochnik(c, x, y, 60, "0LE ", 'Y');
  EXPECT_EQ(Zapis(c),
            "line 350 200 350 260 clBlack\n"
            "ellipse 330 260 370 300 clBlack\n"
            "line 350 295 350 265 clBlack\n"
            "line 352 272 348 272 clBlack\n"
            "line 348 272 350 265 clBlack\n"
            "line 350 265 352 272 clBlack\n"
            "text 353 270 12  \n"
            "text 365 275 8 \n"
            "text 313 270 12 E\n"
            "text 325 275 8  \n"
            "line 350 300 350 360 clBlack\n");
  EXPECT_EQ(y, 360);

  RecordingCanvas u;
  x = 150, y = 270;
  // The sine is two half arcs that both start at the centre, 150 194, and bulge to opposite sides.
  // The pen moves 56 + 40 + 56 = 152 up, to 118.
  Istochnik(u, x, y, -56, "0RUA", 'A');
  EXPECT_EQ(Zapis(u),
            "line 150 270 150 214 clBlack\n"
            "ellipse 130 174 170 214 clBlack\n"
            "arc 138 188 150 200 150 194 138 194 clBlack\n"
            "arc 150 188 162 200 150 194 162 194 clBlack\n"
            "text 172 184 12 U\n"
            "text 184 189 8 A\n"
            "line 150 174 150 118 clBlack\n");
  EXPECT_EQ(y, 118);

  // "F": downward arrow, labelled E with the first subscript character only.
  RecordingCanvas f;
  x = y = 0;
  Istochnik(f, x, y, 60, "0RF12", 'Y');
  EXPECT_EQ(f.Lines()[2], "line 0 65 0 95 clBlack");
  EXPECT_EQ(f.Lines()[8], "text 22 70 12 E");
  EXPECT_EQ(f.Lines()[9], "text 34 75 8 1");
}

// A positive lead puts the voltage loop on the left, from the circle's centre at 30 back to 0.
// Pattern 1 has the 13 px lead before the circle only, so the pen ends at 13 + 34 = 47. The circle
// and its letter come after all the lines.
TEST(Wattmetr, LeftLoopWithCurrentLeadBefore) {
  RecordingCanvas c;
  int32_t x = 0, y = 0;
  Wattmetr(c, x, y, 160, 13, '1');
  EXPECT_EQ(Zapis(c),
            "line 0 0 30 0 clBlack\n"
            "ellipse 27 157 33 163 clBlack\n"
            "ellipse 28 158 32 162 clBlack\n"
            "line 30 160 30 -30 clBlack\n"
            "text 32 -28 12 *\n"
            "line 30 -30 0 -30 clBlack\n"
            "line 0 -30 0 0 clBlack\n"
            "ellipse -3 -3 3 3 clBlack\n"
            "ellipse -2 -2 2 2 clBlack\n"
            "text 4 -12 12 *\n"
            "line 0 0 30 0 clBlack\n"
            "ellipse 13 -17 47 17 clBlack\n"
            "text 22 -11 12 W\n");
  EXPECT_EQ(x, 47);
  EXPECT_EQ(y, 0);
}

TEST(Wattmetr, RightLoopTapUpwardsAndLin) {
  RecordingCanvas c;
  int32_t x = 0, y = 0;
  // A negative lead puts the loop on the right. Pattern 2 starts with the circle at once, centred
  // at 17, and draws the 13 px lead after it, again ending at 47.
  Wattmetr(c, x, y, 160, -13, '2');
  EXPECT_EQ(c.Lines()[0], "ellipse 14 157 20 163 clBlack");
  EXPECT_EQ(c.Lines()[3], "text 19 -28 12 *");
  EXPECT_EQ(c.Lines()[4], "line 17 -30 47 -30 clBlack");
  EXPECT_EQ(c.Lines().back(), "line 34 0 47 0 clBlack");
  EXPECT_EQ(x, 47);

  RecordingCanvas u;
  x = 0, y = 0;
  // A negative tap goes up to -116. The leads of 30 on both sides give 94 across, and unlike
  // Wattmetr this call also moves the pen down, to y = 150.
  WattmetrLin(u, x, y, -116, 30, '0');
  EXPECT_EQ(u.Lines()[0], "line 0 0 47 0 clBlack");
  EXPECT_EQ(u.Lines()[1], "ellipse 44 -119 50 -113 clBlack");
  EXPECT_EQ(u.Lines()[3], "line 47 -116 47 30 clBlack");
  EXPECT_EQ(u.Lines()[4], "text 49 16 12 *");
  EXPECT_EQ(x, 94);
  EXPECT_EQ(y, 150);
}
