// The teacher's key printed: every variant of a theme with its starting values, answers and tolerances.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "report/Klyuch.h"

class QPagedPaintDevice;

// The key as rich text, one text a task (the first with the key's title), one table a variant whose
// header repeats on the next page.
QStringList KlyuchHtml(const elektr::Klyuch& k);
// The key's pages on a PDF writer or printer, the theme named above each page and the page's number
// below; false when the device cannot be painted on.
bool NapechatatKlyuch(QPagedPaintDevice& device, const elektr::Klyuch& k);
// The key as a PDF file's bytes, A4; empty when it cannot be made.
QByteArray KlyuchPdf(const elektr::Klyuch& k);
