// Safe file output: temporary file and rename for files, checked direct writes for devices and pipes.
#include "widgets/ZapisFaila.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's reason of a failed write: errno where it was set, which Qt's message may have lost.
QString Prichina(const QFileDevice& f) { return errno != 0 ? qt_error_string(errno) : f.errorString(); }

// The first error met on standard output, kept until it is reported.
int stdoutErrno = 0;
// Standard output had no file when the program started.
bool stdoutZakryt = false;

bool VStdout(const QByteArray& data, QString& reason) {
  if (stdoutZakryt) {
    reason = QStringLiteral("standard output is closed");
    return false;
  }
  const auto n = static_cast<size_t>(data.size());
  errno = 0;
  if (std::fwrite(data.constData(), 1, n, stdout) != n || std::fflush(stdout) != 0) {
    if (stdoutErrno == 0) stdoutErrno = errno != 0 ? errno : EIO;
    reason = qt_error_string(stdoutErrno);
    return false;
  }
  return true;
}

// Writes all of data to an open f: every write that fails is seen here, not lost in a final flush
// that nobody checks.
bool Napisat(QFileDevice& f, const QByteArray& data, QString& reason) {
  errno = 0;
  if (f.write(data) != data.size()) {
    reason = Prichina(f);
    return false;
  }
  return true;
}

// Opens f unbuffered and writes all of data.
bool OtkrytINapisat(QFileDevice& f, const QByteArray& data, QString& reason) {
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    reason = f.errorString();
    return false;
  }
  return Napisat(f, data, reason);
}

// A device, FIFO or socket: opened and written as it is, never replaced. Opened without waiting:
// a FIFO that no one reads would block the open for ever.
bool Napryamuyu(const QString& path, const QByteArray& data, QString& reason) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = errno == ENXIO ? QStringLiteral("no reader (a FIFO that no process has open for reading)")
                            : qt_error_string(errno);
    return false;
  }
  // Written blocking: a reader that is slow to take the data only makes the write wait.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  QFile f;
  if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    reason = f.errorString();
    return false;
  }
  return Napisat(f, data, reason);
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

void ZanyatStandartnye() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) stdoutZakryt = true;
    // The lowest free number: this one, as the lower ones are open by now.
    const int n = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (n >= 0 && n != fd) {
      ::dup2(n, fd);
      ::close(n);
    }
  }
}

bool StdoutZakryt() { return stdoutZakryt; }

QString RealnyiPut(const QString& path) {
  if (path == QStringLiteral("-")) return path;
  const QFileInfo fi(path);
  if (fi.exists()) return fi.canonicalFilePath();
  const QString papka = QFileInfo(fi.absolutePath()).canonicalFilePath();
  return QDir(papka.isEmpty() ? fi.absolutePath() : papka).filePath(fi.fileName());
}

QString MestoZapisi(const QString& path) {
  struct stat st {};
  const bool est = path == QStringLiteral("-") ? ::fstat(1, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))
                                               : ::stat(QFile::encodeName(path).constData(), &st) == 0;
  if (!est) return path == QStringLiteral("-") ? path : QStringLiteral("new:") + RealnyiPut(path);
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return {};
  return QStringLiteral("file:%1:%2").arg(st.st_dev).arg(st.st_ino);
}

QString OdnaStroka(const QString& s, size_t dlina) {
  return QString::fromStdString(elektr::OdnaStrokaUtf8(s.toStdString(), dlina));
}
