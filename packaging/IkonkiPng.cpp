// Build-time tool: renders the program's SVG icon to PNG files of given sizes for the icon theme.
// It paints shapes on images only, so it needs no application object and no display.
//   elektr_ikonki ICON.svg SIZE OUT.png [SIZE OUT.png ...]
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fputs("usage: elektr_ikonki ICON.svg SIZE OUT.png [SIZE OUT.png ...]\n", stderr);
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "elektr_ikonki: cannot read the SVG icon %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    bool ok = false;
    const int size = QString::fromLatin1(argv[i]).toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
      std::fprintf(stderr, "elektr_ikonki: not a size from 1 to 1024: %s\n", argv[i]);
      return 2;
    }
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      svg.render(&p, QRectF(0, 0, size, size));
    }
    // Written whole under a temporary name, then renamed into place.
    QSaveFile out(QString::fromLocal8Bit(argv[i + 1]));
    if (!out.open(QIODevice::WriteOnly) || !img.convertToFormat(QImage::Format_ARGB32).save(&out, "PNG") ||
        !out.commit()) {
      std::fprintf(stderr, "elektr_ikonki: cannot write %s: %s\n", argv[i + 1], out.errorString().toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
