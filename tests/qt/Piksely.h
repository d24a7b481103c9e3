// Test helper: reading pictures pixel by pixel, to tell a drawing at device resolution from an upscale.
#pragma once

#include <QImage>
#include <QRect>

#include "canvas/QtCanvas.h"

// Aligned 2 x 2 blocks of device pixels in `area` that are not of one colour: none in a picture
// painted at ratio 1 and pixel-doubled.
inline int MixedBlocks(const QImage& img, QRect area) {
  int n = 0;
  for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
    for (int x = area.left(); x + 1 <= area.right(); x += 2) {
      const QRgb c = img.pixel(x, y);
      n += img.pixel(x + 1, y) != c || img.pixel(x, y + 1) != c || img.pixel(x + 1, y + 1) != c;
    }
  return n;
}

// The smallest rectangle in `area` (the whole picture by default) holding every pixel that is not
// the window colour.
inline QRect Ink(const QImage& img, QRect area = {}) {
  if (area.isNull()) area = img.rect();
  QRect r;
  const QRgb bg = elektr::QtCanvas::WindowColour().rgb();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (img.pixel(x, y) != bg) r |= QRect(x, y, 1, 1);
  return r;
}
