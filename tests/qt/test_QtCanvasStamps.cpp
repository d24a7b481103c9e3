// Stamped painting on the window's image gives the same pixels as painting every operation, at
// device-pixel ratios 1, 2 and fractional ones, and the stamps kept stay within their budget.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <charconv>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "Piksely.h"

using namespace elektr;

namespace {

// The window's picture at a device-pixel ratio: 1100 x 740 logical pixels.
QSize DeviceSize(double ratio) {
  return {static_cast<int>(std::ceil(1100 * ratio)), static_cast<int>(std::ceil(740 * ratio))};
}

QImage Picture(double ratio) {
  QImage image(DeviceSize(ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QtCanvas::WindowColour());
  return image;
}

// A pixmap is painted operation by operation; an RGB32 image gets the stamps. Both at one ratio.
struct Para {
  QImage image;
  QPixmap pixmap;
  explicit Para(double ratio = 1) : image(Picture(ratio)), pixmap(DeviceSize(ratio)) {
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QtCanvas::WindowColour());
  }
  template <class F>
  void Draw(F&& f) {
    {
      QtCanvas c(&image);
      f(static_cast<Canvas&>(c));
    }
    QtCanvas c(&pixmap);
    f(static_cast<Canvas&>(c));
  }
  // Rows that differ, with the first differing pixel.
  int Differences(std::string& first) const {
    const QImage ref = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    const size_t row = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
      if (std::memcmp(image.constScanLine(y), ref.constScanLine(y), row) == 0) continue;
      if (n++ == 0)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixel(x, y) != ref.pixel(x, y)) {
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            break;
          }
    }
    return n;
  }
};

// A stamp budget for the scope of a test; the budget before comes back after it.
struct Budget {
  qsizetype before = QtCanvas::StampBudget();
  explicit Budget(qsizetype bytes) { QtCanvas::SetStampBudget(bytes); }
  ~Budget() { QtCanvas::SetStampBudget(before); }
  Budget(const Budget&) = delete;
  Budget& operator=(const Budget&) = delete;
};

// A lab started as the student starts it.
Lab StartedLab(KodTemy tema, int32_t war, Canvas& c) {
  Lab lab;
  VyborTemy(lab, tema);
  ZakrytieWar(lab, war);
  PuskLab(lab, c);
  return lab;
}

// Arrow steps as a student makes them: runs of up to 200 steps on a row chosen at random, turning
// at the ends of its range, so that new readings keep coming.
struct Walk {
  std::mt19937 gen{11};
  int row = 1, left = 0;
  bool up = true;
  std::pair<int, bool> Next(const Lab& lab) {
    auto r = [this](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    if (left-- == 0) row = r(1, 3), up = r(0, 1) == 1, left = r(1, 200);
    const UpDown& u = row == 1 ? lab.view.UpD1 : (row == 2 ? lab.view.UpD2 : lab.view.UpD3);
    if (u.position >= u.max) up = false;
    if (u.position <= u.min) up = true;
    return {row, up};
  }
};

// The ratios the checks run at: 1 and 2, 1.5 (stamps at two phases of a device pixel), a small
// one, and a quarter one that is painted without stamps.
struct Ratio {
  double ratio;
  bool stamped;
};

void PrintTo(const Ratio& r, std::ostream* os) { *os << "ratio " << r.ratio; }

class StampsAt : public ::testing::TestWithParam<Ratio> {};

INSTANTIATE_TEST_SUITE_P(Ratios, StampsAt,
                         ::testing::Values(Ratio{1, true}, Ratio{2, true}, Ratio{1.5, true}, Ratio{0.5, true},
                                           Ratio{1.25, false}),
                         [](const ::testing::TestParamInfo<Ratio>& i) {
                           // to_chars, not to_string: the name must not follow the locale.
                           char buf[32];
                           const auto r = std::to_chars(buf, buf + sizeof buf, i.param.ratio);
                           std::string s = "ratio_" + std::string(buf, r.ptr);
                           for (char& ch : s)
                             if (ch == '.') ch = '_';
                           return s;
                         });

TEST_P(StampsAt, ThePixmapIsPaintedWithoutStamps) {
  Para p(GetParam().ratio);
  const QImage ref = p.pixmap.toImage();
  EXPECT_EQ(ref.format(), QImage::Format_RGB32);  // the same raster path as the image
  EXPECT_EQ(ref.size(), p.image.size());
  EXPECT_EQ(ref.devicePixelRatio(), p.image.devicePixelRatio());
}

// Every theme's lab three times over (first sight, stamp made, stamp copied), then arrow steps,
// tasks and moves that push the picture across the image's edges.
TEST_P(StampsAt, LabsPaintTheSamePixels) {
  for (const KodTemy t : {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo}) {
    for (int32_t war : {1, 4}) {
      SCOPED_TRACE(std::string(ImyaTemy(t)) + " variant " + std::to_string(war));
      Para p(GetParam().ratio);
      Lab lab;
      VyborTemy(lab, t);
      ZakrytieWar(lab, war);
      { const Budget empty(0); }
      p.Draw([&](Canvas& c) { PuskLab(lab, c); });
      EXPECT_EQ(QtCanvas::StampCount() > 0, GetParam().stamped);
      const Lab start = lab;
      int step = 0;
      auto check = [&](const std::string& what) {
        std::string first;
        EXPECT_EQ(p.Differences(first), 0) << what << ", first at " << first;
        ++step;
      };
      for (int i = 0; i < 3; ++i) {
        lab = start;
        p.Draw([&](Canvas& c) { Pererisovka(lab, c); });
        check("redraw " + std::to_string(i));
      }
      for (int32_t pos : {20, 30, 20, 30}) {
        p.Draw([&](Canvas& c) { UstanovitStroku(lab, c, 2, pos); });
        check("row 2 at " + std::to_string(pos));
      }
      for (int32_t zad = 1; zad <= ChisloZadanii(t); ++zad) {
        p.Draw([&](Canvas& c) { ZadMMPosleDialoga(lab, c, true, zad); });
        check("task " + std::to_string(zad));
      }
      for (int32_t x : {-400, 0, 1000, 1500, 550})
        for (int32_t y : {-300, 0, 700, 220}) {
          p.Draw([&](Canvas& c) { XPeremSBChange(lab, c, x); });
          p.Draw([&](Canvas& c) { YPeremSBChange(lab, c, y); });
          check("moved to " + std::to_string(x) + ", " + std::to_string(y));
        }
    }
  }
}

// Random small operations of every kind all over and past the edges, each drawn several times.
TEST_P(StampsAt, OperationsAtTheEdges) {
  std::mt19937 gen(7);
  auto r = [&gen](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  const char* const texts[] = {"R", "I", "U", "L1", "C2", "Ом", "W", "*", "jy", "12.34 A", "ЖЖ"};
  for (int round = 0; round < 40; ++round) {
    Para p(GetParam().ratio);
    const int kind = round % 5;
    const int w = r(-60, 60), h = r(-60, 60), w2 = r(-60, 60), h2 = r(-60, 60);
    const Colour col = static_cast<Colour>(r(0, 5));
    const char* text = texts[r(0, 10)];
    const int size = r(0, 1) ? 12 : 8;
    for (int rep = 0; rep < 6; ++rep) {
      const int x = r(-80, 1180), y = r(-80, 820);
      p.Draw([&](Canvas& c) {
        c.SetPenColour(col);
        c.SetFontSize(size);
        switch (kind) {
          case 0: c.MoveTo(x, y), c.LineTo(x + w, y + h); break;
          case 1: c.Rectangle(x, y, x + w, y + h); break;
          case 2: c.Ellipse(x, y, x + w % 12, y + h % 12); break;
          case 3: c.Arc(x, y, x + w, y + h, x + w2, y + h2, x - h2, y + w2); break;
          default: c.TextOut(x, y, text); break;
        }
      });
    }
    std::string first;
    EXPECT_EQ(p.Differences(first), 0) << "kind " << kind << " round " << round << ", first at " << first;
  }
}

// A thousand steps of a lab make far more stamps than the budget holds (about 12 MB); the cache
// fills up to its budget and stays within it.
TEST(QtCanvasStamps, ALongRunStaysWithinTheBudget) {
  QImage image(1100, 740, QImage::Format_RGB32);
  QtCanvas c(&image);
  Lab lab = StartedLab(KodTemy::POSL, 1, c);
  Walk walk;
  const qsizetype budget = QtCanvas::StampBudget();
  qsizetype most = 0;
  for (int i = 0; i < 1000; ++i) {
    const auto [row, up] = walk.Next(lab);
    ShagStroki(lab, c, row, up);
    ASSERT_LE(QtCanvas::StampBytes(), budget) << "step " << i;
    most = std::max(most, QtCanvas::StampBytes());
  }
  EXPECT_GT(most, budget * 9 / 10) << "the steps fill the cache up to its budget, no further";
  EXPECT_GT(QtCanvas::StampCount(), 100);
}

// Least recently used stamps go first, so a redraw finds every stamp of the picture before it when
// two pictures fit in the budget.
TEST(QtCanvasStamps, EveryPictureTakesLessThanHalfTheBudget) {
  QImage image(1100, 740, QImage::Format_RGB32);
  const qsizetype budget = QtCanvas::StampBudget();
  for (const KodTemy t : {KodTemy::POST, KodTemy::POSL, KodTemy::PARA, KodTemy::REZI, KodTemy::ZWEZNn, KodTemy::ZWEZNo})
    for (int32_t war = 1; war <= 10; ++war)
      for (int32_t zad = 1; zad <= ChisloZadanii(t); ++zad) {
        SCOPED_TRACE(std::string(ImyaTemy(t)) + " variant " + std::to_string(war) + " task " + std::to_string(zad));
        QtCanvas c(&image);
        Lab lab = StartedLab(t, war, c);
        ZadMMPosleDialoga(lab, c, true, zad);
        { const Budget empty(0); }  // from an empty cache
        for (int i = 0; i < 3; ++i) Pererisovka(lab, c);
        EXPECT_GT(QtCanvas::StampCount(), 20);
        EXPECT_LT(QtCanvas::StampBytes() * 2, budget);
      }
}

// Budgets of nothing, of less than one picture (a stamp may be dropped as soon as it is made) and
// of a few pictures: the arrow steps still give the pixels of painting every operation.
TEST_P(StampsAt, SmallBudgetsPaintTheSamePixels) {
  for (qsizetype bytes : {0, 8 << 10, 256 << 10}) {
    SCOPED_TRACE("budget " + std::to_string(bytes));
    const Budget budget(bytes);
    Para p(GetParam().ratio);
    Lab lab;
    p.Draw([&](Canvas& c) { lab = StartedLab(KodTemy::PARA, 4, c); });
    Walk walk;
    for (int i = 1; i <= 300; ++i) {
      const auto [row, up] = walk.Next(lab);
      const Lab before = lab;
      p.Draw([&](Canvas& c) {
        lab = before;
        ShagStroki(lab, c, row, up);
      });
      ASSERT_LE(QtCanvas::StampBytes(), bytes);
      if (i % 50 != 0) continue;
      std::string first;
      ASSERT_EQ(p.Differences(first), 0) << "step " << i << ", first at " << first;
    }
    if (bytes == 0) {
      EXPECT_EQ(QtCanvas::StampCount(), 0);
    }
  }
}

// At ratio 2 the same logical picture is drawn with twice the pixels: lines, circles and text
// have detail finer than a logical pixel, where a ratio-1 picture scaled up has none.
TEST(QtCanvasStamps, RatioTwoDrawsAtDeviceResolution) {
  for (const KodTemy t : {KodTemy::POSL, KodTemy::ZWEZNo}) {
    SCOPED_TRACE(std::string(ImyaTemy(t)));
    QImage one = Picture(1), two = Picture(2);
    for (QImage* img : {&one, &two}) {
      QtCanvas c(img);
      Lab lab = StartedLab(t, 1, c);
      Pererisovka(lab, c);  // copied from stamps
    }
    EXPECT_EQ(two.size(), QSize(2200, 1480));
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(1100, 740));
    const QRect ink = Ink(one), ink2 = Ink(two);
    ASSERT_FALSE(ink.isEmpty());
    // The same geometry: the ink's edges at twice the coordinates, within a device pixel.
    EXPECT_LE(std::abs(ink2.left() - 2 * ink.left()), 1) << ink2.left() << " " << ink.left();
    EXPECT_LE(std::abs(ink2.top() - 2 * ink.top()), 1) << ink2.top() << " " << ink.top();
    EXPECT_LE(std::abs(ink2.right() + 1 - 2 * (ink.right() + 1)), 1) << ink2.right() << " " << ink.right();
    EXPECT_LE(std::abs(ink2.bottom() + 1 - 2 * (ink.bottom() + 1)), 1) << ink2.bottom() << " " << ink.bottom();
    const QImage doubled = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(MixedBlocks(doubled, doubled.rect()), 0);
    EXPECT_GT(MixedBlocks(two, two.rect()), 2000);
  }
}

// A second canvas on an image already painted on has no painter: its operations do nothing,
// at any ratio, and the image keeps what the first one drew.
TEST(QtCanvasStamps, ACanvasWithoutItsPainterDoesNothing) {
  for (const double ratio : {1.0, 2.0}) {
    QImage image = Picture(ratio);
    QtCanvas first(&image);
    first.TextOut(10, 50, "R1");
    const QImage before = image.copy();
    QtCanvas second(&image);
    for (int i = 0; i < 3; ++i) {
      second.TextOut(100, 100, "U");
      second.MoveTo(0, 0);
      second.LineTo(50, 60);
      second.Ellipse(5, 5, 30, 30);
    }
    EXPECT_EQ(image, before);
  }
}

}  // namespace
