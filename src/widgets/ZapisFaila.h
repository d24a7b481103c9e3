// Writing a file that is complete or not there: a temporary file renamed into place, checked writes.
#pragma once

#include <QByteArray>
#include <QString>

#include "lab/ZapuskLaby.h"

// Writes data to path and returns true; on failure false with the system's reason in `reason`.
// "-" is standard output; a device, a FIFO or a socket is written directly (a FIFO that no one
// reads is refused at once, "no reader"); anything else (a new name, a regular file or a link to
// one) goes to a temporary file in the target's folder that is renamed into place once every byte
// is on disk, so an earlier file is never left half replaced.
bool ZapisatFail(const QString& path, const QByteArray& data, QString& reason);

// Flushes standard output; false with the reason when anything written to it was lost.
bool ZakrytStdout(QString& reason);

// Puts /dev/null on each of the standard descriptors 0, 1 and 2 that is closed, so that no file
// opened later takes its number; opened the wrong way round (standard input for writing, output
// and error for reading), so that every use of it fails. To be called first thing in main.
void ZanyatStandartnye();
// Standard output was closed when the program started.
bool StdoutZakryt();

// The real path that a write of `path` replaces or makes: links followed, its folder's real path;
// "-" stays "-".
QString RealnyiPut(const QString& path);
// Where a write of `path` lands, to tell whether two outputs are one: the same text for the same
// file (through links and "-"), empty for a device, which may take any number of writes.
QString MestoZapisi(const QString& path);

// A file name or other value shown in a one-line message: control characters escaped, and cut to
// its start and end around a "…" when longer than `dlina` characters.
QString OdnaStroka(const QString& s, size_t dlina = elektr::kDlinaZnacheniya);
