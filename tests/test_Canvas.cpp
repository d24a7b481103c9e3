// Canvas records and the rounding helper.
#include <gtest/gtest.h>

#include <limits>

#include "canvas/RecordingCanvas.h"
#include "state/Okrugl.h"

using namespace elektr;

// Drawing calls append text records, while MoveTo, SetPenColour and SetFontSize only change state
// that later records carry. PictureText leaves out what was recorded before the last clearing
// fill.
TEST(RecordingCanvas, WritesOperationsAndPictureStartsAtLastClear) {
  RecordingCanvas c;
  c.MoveTo(1, 2);
  c.LineTo(3, 4);
  ClearDrawingArea(c);
  c.SetPenColour(Colour::clRed);
  c.MoveTo(10, 20);
  c.LineTo(30, 40);
  // No MoveTo comes before this call, so its record must start at 30 40, where the previous LineTo
  // ended.
  c.LineTo(50, 60);
  c.SetFontSize(8);
  c.TextOut(5, 6, "Uл");
  c.Arc(0, 0, 16, 16, 16, 8, 0, 8);
  c.Ellipse(-5, -5, 5, 5);
  c.Rectangle(1, 2, 3, 4);
  // One line from before the clear plus the seven records of the picture, starting with the fill
  // itself.
  EXPECT_EQ(c.Lines().size(), 8u);
  EXPECT_EQ(c.PictureText(),
            "fill 0 40 1100 700\n"
            "line 10 20 30 40 clRed\n"
            "line 30 40 50 60 clRed\n"
            "text 5 6 8 Uл\n"
            "arc 0 0 16 16 16 8 0 8 clRed\n"
            "ellipse -5 -5 5 5 clRed\n"
            "rect 1 2 3 4 clRed\n");
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2; values beyond int32 stop at its
// limits and NaN gives 0.
TEST(Okrugl, HalvesToEvenAndSaturates) {
  struct Case {
    double v;
    int32_t want;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {1e300, std::numeric_limits<int32_t>::max()},
               {-1e300, std::numeric_limits<int32_t>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.v);
    EXPECT_EQ(Okrugl(k.v), k.want);
  }
  EXPECT_EQ(SatAdd(std::numeric_limits<int32_t>::max(), 5), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SatSub(std::numeric_limits<int32_t>::min(), 5), std::numeric_limits<int32_t>::min());
  // The exact result, -1 + 2147483648 = 2147483647, just fits. Negating the minimum in 32 bits
  // first would overflow, and the next case, one lower, would expose a result that merely
  // saturates.
  EXPECT_EQ(SatSub(-1, std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SatSub(-2, std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::max() - 1);
}

// What the recording canvas writes reads back the same; broken lines say what is wrong.
TEST(RazobratZapis, ReadsBackWhatIsWrittenAndNamesFaults) {
  RecordingCanvas c;
  c.SetPenColour(Colour::clMaroon);
  c.MoveTo(-5, 7);
  // Both int32 limits must survive the round trip; the minimum is written as a subtraction because
  // 2147483648 does not fit an int literal.
  c.LineTo(2147483647, -2147483647 - 1);
  c.Rectangle(1, 2, 3, 4);
  c.Ellipse(1, 2, 3, 4);
  c.Arc(1, 2, 3, 4, 5, 6, 7, 8);
  c.SetFontSize(8);
  c.TextOut(10, 20, "U L 1 = ?");
  c.FillRect(0, 40, 1100, 700);
  const std::vector<std::vector<int64_t>> want = {{-5, 7, 2147483647, -2147483648LL}, {1, 2, 3, 4}, {1, 2, 3, 4},
                                                  {1, 2, 3, 4, 5, 6, 7, 8}, {10, 20, 8}, {0, 40, 1100, 700}};
  ASSERT_EQ(c.Lines().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    Operaciya o;
    EXPECT_EQ(RazobratZapis(c.Lines()[i], o), "") << c.Lines()[i];
    EXPECT_EQ(o.n, want[i]) << c.Lines()[i];
    // Text and fill records hold no colour field, so there is none to compare.
    if (o.op != "text" && o.op != "fill") {
      EXPECT_EQ(o.cvet, Colour::clMaroon);
    }
  }
  Operaciya t;
  RazobratZapis(c.Lines()[4], t);
  // The spaces inside the text must not split it into fields.
  EXPECT_EQ(t.tekst, "U L 1 = ?");

  const struct {
    const char* line;
    const char* why;
  } bad[] = {
      {"circle 1 2 3 4 clBlack", "unknown operation"},
      {"line 1 2 3", "too few fields"},
      {"line 1 2 3 x clBlack", "field 4 is not an integer"},
      {"rect 1 2 3 2147483648 clBlack", "field 4 outside int32"},
      {"line 1 2 3 4 clPink", "bad colour 'clPink'"},
      {"fill 0 40 1100 700 clBlack", "trailing text"},
  };
  for (const auto& k : bad) {
    Operaciya o;
    EXPECT_EQ(RazobratZapis(k.line, o), k.why) << k.line;
  }
}
