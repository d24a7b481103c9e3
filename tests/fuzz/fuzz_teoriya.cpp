// libFuzzer target: theory pages of any bytes through the page reader, then laid out and painted as
// the reader window would.
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "QtDlyaFuzzera.h"
#include "canvas/QtCanvas.h"
#include "tasks/StranicaTeorii.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Stranica s = ProchitatStranicu(bytes);
  // A refused page says why; a taken one is within the bounds the look over its tags counts.
  if (!s.oshibka.isEmpty()) return 0;
  if (GlubinaTablic(s.html) > kMaxGlubinaTablic) std::abort();
  // What the reader does with it: the page laid out in full at its width, the top painted, so
  // that a page slow to show runs into the fuzzer's time limit.
  QTextDocument doc;
  QFont f;
  f.setFamilies(elektr::QtCanvas::FontFamilies());
  f.setPointSize(12);
  doc.setDefaultFont(f);
  QTextOption o;
  o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  doc.setDefaultTextOption(o);
  doc.setHtml(s.html);
  doc.setTextWidth(730);
  const QSizeF razmer = doc.documentLayout()->documentSize();
  if (!(razmer.height() >= 0)) std::abort();
  QImage img(760, 400, QImage::Format_RGB32);
  QPainter p(&img);
  doc.drawContents(&p, QRectF(0, 0, 760, 400));
  return 0;
}
