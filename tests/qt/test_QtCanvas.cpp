// Painting with GDI meaning on an image: extents, arcs, opaque text, far coordinates.
#include <gtest/gtest.h>

#include <QImage>
#include <limits>

#include "canvas/QtCanvas.h"

using namespace elektr;

namespace {
QImage Blank() {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}
bool IsColour(const QImage& img, int x, int y, Colour c) { return img.pixelColor(x, y) == QtCanvas::ToQColor(c); }
}  // namespace

TEST(QtCanvas, LinesUseThePenColourAndWidth) {
  QImage img = Blank();
  {
    QtCanvas c(&img);
    c.SetPenColour(Colour::clRed);
    c.MoveTo(10, 50);
    c.LineTo(100, 50);
  }
  EXPECT_TRUE(IsColour(img, 50, 50, Colour::clRed));
  EXPECT_TRUE(IsColour(img, 50, 49, Colour::clRed) || IsColour(img, 50, 51, Colour::clRed));  // 2 px wide
  EXPECT_FALSE(IsColour(img, 50, 53, Colour::clRed));
}

TEST(QtCanvas, RectangleIsFilledWithTheBrushAndExcludesRightAndBottom) {
  QImage img = Blank();
  {
    QtCanvas c(&img);
    c.Rectangle(20, 20, 60, 40);
  }
  EXPECT_EQ(img.pixelColor(40, 30), QtCanvas::WindowColour());  // brush inside
  EXPECT_TRUE(IsColour(img, 20, 30, Colour::clBlack));          // outline
  EXPECT_EQ(img.pixelColor(61, 30), QColor(Qt::white));         // nothing past the right edge
  EXPECT_EQ(img.pixelColor(40, 41), QColor(Qt::white));
}

TEST(QtCanvas, ArcRunsCounterClockwiseFromStartToEnd) {
  QImage img = Blank();
  {
    QtCanvas c(&img);
    // Upper half of the circle around (100, 100): from the right point to the left one.
    c.Arc(80, 80, 120, 120, 120, 100, 80, 100);
  }
  bool upper = false, lower = false;
  for (int x = 95; x <= 105; ++x) {
    upper |= IsColour(img, x, 80, Colour::clBlack) || IsColour(img, x, 81, Colour::clBlack);
    lower |= IsColour(img, x, 118, Colour::clBlack) || IsColour(img, x, 119, Colour::clBlack);
  }
  EXPECT_TRUE(upper);
  EXPECT_FALSE(lower);
}

TEST(QtCanvas, TextHasAnOpaqueBackgroundAtItsTopLeft) {
  QImage img = Blank();
  {
    QtCanvas c(&img);
    c.TextOut(10, 10, "ЖЖ");
  }
  EXPECT_EQ(img.pixelColor(10, 10), QtCanvas::WindowColour());  // cell starts at the given corner
  bool ink = false;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 40; ++x) ink |= img.pixelColor(x, y).lightness() < 80;
  EXPECT_TRUE(ink);
}

TEST(QtCanvas, FarCoordinatesAreClippedNotHung) {
  QImage img = Blank();
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  {
    QtCanvas c(&img);
    c.SetPenColour(Colour::clBlue);
    c.Ellipse(kMin, kMin, kMax, kMax);
    c.Rectangle(kMin, kMin, kMax, 5);
    c.Arc(kMin, kMin, kMax, kMax, kMax, 0, kMin, 0);
    c.TextOut(kMax, kMin, "U");
    c.MoveTo(0, 100);
    c.LineTo(kMax, 100);  // the visible part still runs along y = 100
    c.MoveTo(kMin, kMin);
    c.LineTo(kMax, kMax);  // and this one along the diagonal
  }
  EXPECT_TRUE(IsColour(img, 150, 100, Colour::clBlue));
  EXPECT_TRUE(IsColour(img, 60, 60, Colour::clBlue));
}
