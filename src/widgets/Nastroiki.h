// What the program remembers between runs: one settings file for every window, read and written
// so that nothing found there (a FIFO, a device, a huge file, a lock that cannot be taken) can
// block or hurt the program.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVariant>

class QWidget;

inline QString NastroikiOrganizaciya() { return QStringLiteral("elektrlab.org"); }
inline QString NastroikiPrilozhenie() { return QStringLiteral("elektr"); }

// The settings file: "elektr.conf" under "elektrlab.org" in the user's configuration folder (the
// folder QSettings::setPath gives, in tests).
QString FailNastroek();

// Files above this size are not read.
inline constexpr qint64 kMaxRazmerNastroek = 1024 * 1024;

// The value kept under `klyuch`, `poUmolchaniyu` when there is none or the file cannot be read
// (not a regular file, or above kMaxRazmerNastroek).
QVariant Nastroika(const QString& klyuch, const QVariant& poUmolchaniyu = {});
// Keeps the value. When the file cannot be written (it cannot be read, its lock cannot be taken
// at once, the folder is not writable) nothing waits and nothing fails: the value stays for the
// rest of the run, and the first such failure is said once on standard error.
void ZapomnitNastroiku(const QString& klyuch, const QVariant& znachenie);

// A window's size and place kept under `klyuch`, put back only when the window then lies within
// the free area of a screen and is at least `minimum` large; otherwise the window is left as it
// was and the result is false.
bool VosstanovitMesto(QWidget* okno, const QString& klyuch, QSize minimum);
void ZapomnitMesto(const QWidget* okno, const QString& klyuch);
