// --grade: the reports of a class graded again from what they record, into one CSV table.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "report/ZapisOtcheta.h"

// Whether the program's arguments ask for grading (--grade among them).
bool EtoOcenivanie(const QStringList& arguments);

// "--grade FILE… [--csv FILE]": each report read, its lab rebuilt and its answers judged again, one
// row a file, the table to standard output or the --csv file. Runs before any Qt platform starts.
// The exit status: 0 when every report was graded, 3 when some rows give a reason instead (the table
// is written all the same), 2 for wrong options or a table that could not be written.
int Ocenit(const QStringList& arguments);
inline constexpr int kStatusNeVseOceneny = 3;

// One report graded from its file: a regular file within the bound, or the reason.
inline constexpr qsizetype kMaxOtcheta = 64 << 20;
elektr::ItogOtcheta OcenitFail(const QString& put);
// The same from the file's bytes.
elektr::ItogOtcheta OcenitBaity(QByteArrayView fail);
