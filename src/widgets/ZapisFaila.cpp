// Safe file output: temporary file and rename for files, checked direct writes for devices and pipes.
#include "widgets/ZapisFaila.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The system's reason of a failed write: errno where it was set, which Qt's message may have lost.
QString Prichina(const QFileDevice& f) { return errno != 0 ? qt_error_string(errno) : f.errorString(); }

// The first error met on standard output, kept until it is reported.
int stdoutErrno = 0;

bool VStdout(const QByteArray& data, QString& reason) {
  const auto n = static_cast<size_t>(data.size());
  errno = 0;
  if (std::fwrite(data.constData(), 1, n, stdout) != n || std::fflush(stdout) != 0) {
    if (stdoutErrno == 0) stdoutErrno = errno != 0 ? errno : EIO;
    reason = qt_error_string(stdoutErrno);
    return false;
  }
  return true;
}

// Opens f unbuffered and writes all of data: every write that fails is seen here, not lost in a
// final flush that nobody checks.
bool OtkrytINapisat(QFileDevice& f, const QByteArray& data, QString& reason) {
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    reason = f.errorString();
    return false;
  }
  errno = 0;
  if (f.write(data) != data.size()) {
    reason = Prichina(f);
    return false;
  }
  return true;
}

// A device, FIFO or socket: opened and written as it is, never replaced.
bool Napryamuyu(const QString& path, const QByteArray& data, QString& reason) {
  QFile f(path);
  if (!OtkrytINapisat(f, data, reason)) return false;
  f.close();
  return true;
}

}  // namespace

bool ZapisatFail(const QString& path, const QByteArray& data, QString& reason) {
  if (path == QStringLiteral("-")) return VStdout(data, reason);
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      reason = qt_error_string(EISDIR);
      return false;
    }
    return Napryamuyu(path, data, reason);
  }
  // A link to a regular file: the file it points to is replaced, the link stays a link.
  QString target = path;
  if (const QFileInfo fi(path); fi.isSymLink() && !fi.canonicalFilePath().isEmpty()) target = fi.canonicalFilePath();
  // A write that fails (a full disk) is seen before commit(), which then does not rename.
  QSaveFile f(target);
  f.setDirectWriteFallback(false);
  if (!OtkrytINapisat(f, data, reason)) {
    f.cancelWriting();
    return false;
  }
  errno = 0;
  if (!f.commit()) {
    reason = Prichina(f);
    return false;
  }
  return true;
}

bool ZakrytStdout(QString& reason) {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (stdoutErrno == 0) stdoutErrno = errno != 0 ? errno : EIO;
  }
  if (stdoutErrno == 0) return true;
  reason = qt_error_string(stdoutErrno);
  return false;
}

QString OdnaStroka(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u == u'\n') out += QStringLiteral("\\n");
    else if (u == u'\r') out += QStringLiteral("\\r");
    else if (u == u'\t') out += QStringLiteral("\\t");
    else if (u < 0x20 || u == 0x7f) out += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
    else out += c;
  }
  return out;
}
