// Stamped painting on the window's image gives the same pixels as painting every operation.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstring>
#include <random>
#include <string>

#include "canvas/QtCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"

namespace {

// A pixmap is painted operation by operation; an RGB32 image gets the stamps.
struct Para {
  QImage image{1100, 740, QImage::Format_RGB32};
  QPixmap pixmap{1100, 740};
  Para() {
    image.fill(QtCanvas::WindowColour());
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

TEST(QtCanvasStamps, ThePixmapIsPaintedWithoutStamps) {
  Para p;
  const QImage ref = p.pixmap.toImage();
  EXPECT_EQ(ref.format(), QImage::Format_RGB32);  // the same raster path as the image
}

// Every theme's lab three times over (first sight, stamp made, stamp copied), then arrow steps,
// tasks and moves that push the picture across the image's edges.
TEST(QtCanvasStamps, LabsPaintTheSamePixels) {
  for (const char* t : {"POST", "POSL", "PARA", "REZI", "ZWEZNn", "ZWEZNo"}) {
    for (int32_t war : {1, 4}) {
      SCOPED_TRACE(std::string(t) + " variant " + std::to_string(war));
      Para p;
      Lab lab;
      VyborTemy(lab, t);
      ZakrytieWar(lab, war);
      p.Draw([&](Canvas& c) { PuskLab(lab, c); });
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
TEST(QtCanvasStamps, OperationsAtTheEdges) {
  std::mt19937 gen(7);
  auto r = [&gen](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  const char* const texts[] = {"R", "I", "U", "L1", "C2", "Ом", "W", "*", "jy", "12.34 A", "ЖЖ"};
  for (int round = 0; round < 40; ++round) {
    Para p;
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

}  // namespace
