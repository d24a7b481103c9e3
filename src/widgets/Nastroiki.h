// What the program remembers between runs: one settings file for every window, read and written
// so that nothing found there (a FIFO, a device, a huge file, a lock that cannot be taken, a folder
// that cannot be written) can block or hurt the program.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>

class QWidget;

inline QString NastroikiOrganizaciya() { return QStringLiteral("elektrlab.org"); }
inline QString NastroikiPrilozhenie() { return QStringLiteral("elektr"); }

// The settings file: "elektr.conf" under "elektrlab.org" in the user's configuration folder (the
// folder QSettings::setPath gives, in tests).
QString FailNastroek();

// Files above this size are not read.
inline constexpr qint64 kMaxRazmerNastroek = 1024 * 1024;

// The settings for one use. The user's file when it can be used: a regular file within
// kMaxRazmerNastroek (or none yet) whose lock is a regular file too (or none). Otherwise, and from
// the first write that fails on, a private file of this run, with what the user's file held when
// it could be read: nothing waits, nothing is lost for the run, and the reason is said once on
// standard error.
class DostupKNastroikam {
 public:
  DostupKNastroikam();
  // Writes what was set.
  ~DostupKNastroikam();
  DostupKNastroikam(const DostupKNastroikam&) = delete;
  DostupKNastroikam& operator=(const DostupKNastroikam&) = delete;
  QSettings& s() { return *s_; }

 private:
  std::unique_ptr<QSettings> s_;
  bool polzovatelya_ = false;
};

// Every use of the settings goes through here: f(QSettings&), and what f returns.
template <class F>
auto SNastroikami(F&& f) {
  DostupKNastroikam d;
  return f(d.s());
}

// The value kept under `klyuch`, or `poUmolchaniyu`.
QVariant Nastroika(const QString& klyuch, const QVariant& poUmolchaniyu = {});
void ZapomnitNastroiku(const QString& klyuch, const QVariant& znachenie);

// A window's size and place kept under `klyuch`, put back only when the window then lies within
// the free area of a screen and is at least `minimum` large; otherwise the window is left as it
// was and the result is false.
bool VosstanovitMesto(QWidget* okno, const QString& klyuch, QSize minimum);
void ZapomnitMesto(const QWidget* okno, const QString& klyuch);
