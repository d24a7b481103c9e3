// Printed documents (PDF or printer): the page, the fonts, a line as rich text, numbered pages.
#pragma once

#include <QFont>
#include <QString>
#include <span>
#include <string_view>

#include "report/Otchet.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// Pieces of a line as rich text, the subscripts set low; a quantity's caption likewise.
QString KuskiHtml(const elektr::Kuski& k);
QString PodpisHtml(std::string_view osn, std::string_view indeks);

// The fonts of the printed documents: the program's family at a size in points.
QFont ShriftPechati(double punkty, bool bold = false);

// A4 upright with margins of 15 mm.
void UstanovitStranicu(QPagedPaintDevice& d);

// The height the text of a page has on the device: the page less the strip of its number below
// and, with a running title, the strip of the title above.
double VisotaTeksta(const QPagedPaintDevice& d, bool kolontitul);

// Paints the documents page by page, each from a new page (each paginated for the device's width
// and VisotaTeksta), the running title, if any, above each page's text and "Страница i из n" below
// it, counted over all. False when a page cannot be begun.
bool NapechatatStranicy(QPagedPaintDevice& device, QPainter& p, std::span<QTextDocument* const> dokumenty,
                        const QString& kolontitul = {});
