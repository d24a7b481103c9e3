// Bounded, non-blocking reads of whole regular files.
#include "tasks/ChtenieFaila.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


ChtenieFaila ProchitatFail(const QString& path, qsizetype maxRazmer) {
  ChtenieFaila r;
  auto otkaz = [&r](ChtenieFaila::Oshibka o, const QString& soobshchenie = {}) {
    r.oshibka = o;
    r.soobshchenie = soobshchenie;
    return r;
  };
  // Opened without waiting and checked before reading: a FIFO would block here, a device would
  // never end.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.kod = errno;
    return otkaz(ChtenieFaila::Oshibka::Otkrytie, qt_error_string(r.kod));
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return otkaz(ChtenieFaila::Oshibka::Otkrytie, file.errorString());
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.kod = errno;
    return otkaz(ChtenieFaila::Oshibka::Otkrytie, qt_error_string(r.kod));
  }
  if (S_ISDIR(st.st_mode)) return otkaz(ChtenieFaila::Oshibka::Papka);
  if (!S_ISREG(st.st_mode)) return otkaz(ChtenieFaila::Oshibka::NeObychnyi);
  if (st.st_size > maxRazmer) {
    r.razmer = st.st_size;
    return otkaz(ChtenieFaila::Oshibka::Bolshoi);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // One byte past the bound, so that a file that grows meanwhile is caught too.
  QByteArray data = file.read(maxRazmer + 1);
  if (file.error() != QFileDevice::NoError) return otkaz(ChtenieFaila::Oshibka::Chtenie, file.errorString());
  if (data.size() > maxRazmer) {
    r.razmer = data.size();
    return otkaz(ChtenieFaila::Oshibka::Bolshoi);
  }
  r.dannye = std::move(data);
  return r;
}
