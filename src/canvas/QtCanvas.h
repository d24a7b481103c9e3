// Paints canvas operations with QPainter on any paint device (image, SVG, PDF).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <initializer_list>

#include "canvas/Canvas.h"

class QPaintDevice;

namespace elektr {


class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QPaintDevice* device);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, std::string_view text) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void SetPenColour(Colour c) override;
  Colour PenColour() const override { return pen_; }
  void SetFontSize(int points) override;
  int FontSize() const override { return font_size_; }

  static QColor ToQColor(Colour c);
  static QColor WindowColour();  // clBtnFace
  // "MS Sans Serif" and the Cyrillic fallbacks present on Debian, in order.
  static QStringList FontFamilies();
  // The bold schematic font at a size in points (12 pt = 16 px).
  static QFont SchematicFont(int points);

  // The stamps of image painting kept by this thread (operations met once included), the bytes
  // they take as the cache counts them, and the most bytes kept: past it the least recently used
  // go. A budget below one picture's stamps keeps the pixels right but the redraw slow.
  static qsizetype StampCount();
  static qsizetype StampBytes();
  static qsizetype StampBudget();
  static void SetStampBudget(qsizetype bytes);

 private:
  // The constructor's share of SetPenColour and SetFontSize (no virtual calls while constructing).
  void UsePen(Colour c);
  void UseFont(int points);

  // Whether an operation may be copied from a stamp: an RGB32 image, coordinates near it.
  bool Fits(std::initializer_list<int> coords) const;
  // Copies the stamp of an operation anchored at (ax, ay) into the image (see QtCanvas.cpp);
  // false when it has to be painted for real.
  template <class Key, class Box, class F>
  bool CopyStamp(Key& key, int ax, int ay, Box&& box, F&& paint);

  QPainter painter_;
  Colour pen_ = Colour::clBlack;
  int font_size_ = 12;
  int x_ = 0, y_ = 0;
  // The pixels of the image painted on, when stamps can go straight into them: device pixels,
  // and the image's device-pixel ratio in halves (2 at ratio 1, 4 at ratio 2).
  uchar* bits_ = nullptr;
  qsizetype bpl_ = 0;
  int width_ = 0, height_ = 0;
  int halves_ = 2;
};

}  // namespace elektr
