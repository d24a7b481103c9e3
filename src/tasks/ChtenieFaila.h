// Reading a whole data file without blocking or unbounded memory: regular files only, bounded size.
#pragma once

#include <QByteArray>
#include <QString>

// What a read found: the bytes, or why there are none.
struct ChtenieFaila {
  enum class Oshibka {
    Net,         // read
    Otkrytie,    // could not be opened or examined (kod, soobshchenie)
    Papka,       // a folder
    NeObychnyi,  // a FIFO, a device or a socket
    Bolshoi,     // above the bound (razmer)
    Chtenie,     // a read failed (soobshchenie)
  };
  Oshibka oshibka = Oshibka::Net;
  int kod = 0;           // errno of Otkrytie
  qint64 razmer = 0;     // bytes found, for Bolshoi
  QString soobshchenie;  // the system's reason, for Otkrytie and Chtenie
  QByteArray dannye;

  bool Ok() const { return oshibka == Oshibka::Net; }
};

// Reads the file at path. A FIFO or device is refused without waiting on it; a file above
// maxRazmer bytes is refused, also one that grows past the bound while it is read.
ChtenieFaila ProchitatFail(const QString& path, qsizetype maxRazmer);
