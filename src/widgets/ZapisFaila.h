// Writing a file that is complete or not there: a temporary file renamed into place, checked writes.
#pragma once

#include <QByteArray>
#include <QString>

// Writes data to path and returns true; on failure false with the system's reason in `reason`.
// "-" is standard output; a device, a FIFO or a socket is written directly; anything else (a new
// name, a regular file or a link to one) goes to a temporary file in the target's folder that is
// renamed into place once every byte is on disk, so an earlier file is never left half replaced.
bool ZapisatFail(const QString& path, const QByteArray& data, QString& reason);

// Flushes standard output; false with the reason when anything written to it was lost.
bool ZakrytStdout(QString& reason);

// A file name or other argument shown in a one-line message: control characters escaped.
QString OdnaStroka(const QString& s);
