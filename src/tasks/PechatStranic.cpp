// Printed pages: A4, the program's fonts, a line as rich text, the text cut into numbered pages.
#include "tasks/PechatStranic.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

#include "canvas/QtCanvas.h"

namespace {

// The strips of the number and the title, in pixels at 96 dpi.
constexpr double kPodval = 24, kShapka = 28;

// Device units in one 96-dpi pixel: at 600 dpi it is 6.25, so the 24-pixel strip of the number
// takes 150 units.
double K(const QPagedPaintDevice& d) { return d.logicalDpiY() / 96.0; }

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// Each piece is escaped before its subscript tags are put round it, so a "<" in the text prints as
// itself.
QString KuskiHtml(const elektr::Kuski& k) {
  QString s;
  for (const elektr::Kusok& c : k)
    s += c.indeks ? QStringLiteral("<sub>%1</sub>").arg(Q(c.tekst).toHtmlEscaped()) : Q(c.tekst).toHtmlEscaped();
  return s;
}

QString PodpisHtml(std::string_view osn, std::string_view indeks) {
  return KuskiHtml({{std::string(osn), false}, {std::string(indeks), true}});
}

QFont ShriftPechati(double punkty, bool bold) {
  QFont f;
  f.setFamilies(elektr::QtCanvas::FontFamilies());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(punkty);
  f.setBold(bold);
  return f;
}

void UstanovitStranicu(QPagedPaintDevice& d) {
  d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                              QPageLayout::Millimeter));
}

// NapechatatStranicy cuts the documents at multiples of this height, so they must be paginated to
// the same value.
double VisotaTeksta(const QPagedPaintDevice& d, bool kolontitul) {
  return d.height() - (kPodval + (kolontitul ? kShapka : 0)) * K(d);
}

bool NapechatatStranicy(QPagedPaintDevice& device, QPainter& p, std::span<QTextDocument* const> dokumenty,
                        const QString& kolontitul) {
  const double k = K(device);
  const double shirina = device.width();
  const double verh = kolontitul.isEmpty() ? 0 : kShapka * k;
  const double visota = VisotaTeksta(device, !kolontitul.isEmpty());
  int stranic = 0;
  // The total stands on every page, so it is summed before painting; the floor of one page matches
  // the loop below.
  for (QTextDocument* d : dokumenty) stranic += std::max(1, d->pageCount());
  const QFont shrift = ShriftPechati(8);
  int nomer = 0;
  for (QTextDocument* d : dokumenty)
    for (int i = 0; i < std::max(1, d->pageCount()); ++i, ++nomer) {
      // The painter already stands on the first page. The number runs on across documents, so a
      // later document's first page does ask for a new one.
      if (nomer > 0 && !device.newPage()) return false;
      p.save();
      // Moves the slice of page i up to the text area: with visota 1000, verh 50 and i = 2 the
      // shift is -1950, and document height 2000 lands at 50.
      p.translate(0, verh - i * visota);
      // Only this page's part of the text.
      const QRectF stranica(0, i * visota, shirina, visota);
      p.setClipRect(stranica);
      d->drawContents(&p, stranica);
      // Drops the shift and the clip, since the title and the number are placed in page
      // coordinates.
      p.restore();
      p.save();
      p.setFont(shrift);
      p.setPen(QColor(96, 96, 96));
      if (!kolontitul.isEmpty()) {
        // Of the strip's 28 pixels the title has the upper 20, the rule lies at 22 and the text
        // starts at 28.
        p.drawText(QRectF(0, 0, shirina, verh - 8 * k), Qt::AlignLeft | Qt::AlignTop, kolontitul);
        p.drawLine(QPointF(0, verh - 6 * k), QPointF(shirina, verh - 6 * k));
      }
      p.drawText(QRectF(0, verh + visota, shirina, kPodval * k), Qt::AlignRight | Qt::AlignBottom,
                 QStringLiteral("%1 %2 %3 %4")
                     .arg(Q(elektr::slova::kStranica))
                     .arg(nomer + 1)
                     .arg(Q(elektr::slova::kIz))
                     .arg(stranic));
      p.restore();
    }
  return true;
}
