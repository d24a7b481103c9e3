// Grading: the options of --grade, each report read and graded, the table written.
#include "shell/Ocenivanie.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "report/TablicaOcenok.h"
#include "tasks/ChtenieFaila.h"
#include "tasks/PapkiDannyh.h"
#include "tasks/XmpOtcheta.h"
#include "widgets/ZapisFaila.h"

using namespace elektr;

namespace {

// Takes "--grade" and "--grade=FILE"; a longer word such as "--grades" is neither.
bool OpciyaOcenki(const QString& a) { return a == QStringLiteral("--grade") || a.startsWith(QStringLiteral("--grade=")); }

int Otkaz(const QString& soobshchenie) {
  std::fprintf(stderr, "elektr: %s\n", OdnaStroka(soobshchenie, 1000).toLocal8Bit().constData());
  return 2;
}

// A result that holds just the reason. Ocenit gives such a report a row in the table like the
// others and repeats the reason on standard error.
ItogOtcheta SPrichinoi(std::string prichina) {
  ItogOtcheta i;
  i.prichina = std::move(prichina);
  return i;
}

// Where a report lies, to tell it from the table's file: "-" is a file of that name here.
QString MestoOtcheta(const QString& put) { return MestoZapisi(put == QStringLiteral("-") ? QStringLiteral("./-") : put); }

}  // namespace

// Stops at "--", after which words are file names: "-- --grade" does not ask for grading.
bool EtoOcenivanie(const QStringList& arguments) {
  for (const QString& a : arguments) {
    if (a == QStringLiteral("--")) return false;
    if (OpciyaOcenki(a)) return true;
  }
  return false;
}

// Finds the record inside the report's bytes and grades from that; without a record the result is
// the reason NaitiZapis gave.
ItogOtcheta OcenitBaity(QByteArrayView fail) {
  const NaidennayaZapis n = NaitiZapis(fail);
  if (!n.zapis) return SPrichinoi(n.prichina);
  return OcenitZapis(*n.zapis, ELEKTR_VERSION);
}

ItogOtcheta OcenitFail(const QString& put) {
  const ChtenieFaila f = ProchitatFail(put, kMaxOtcheta);
  // Each case returns its own reason except a reading error, which breaks out to the return after
  // the switch.
  switch (f.oshibka) {
    case ChtenieFaila::Oshibka::Net:
      return OcenitBaity(f.dannye);
    case ChtenieFaila::Oshibka::Otkrytie:
      if (f.kod == ENOENT) return SPrichinoi("нет такого файла");
      if (f.kod == EACCES) return SPrichinoi("нет прав на чтение");
      return SPrichinoi("файл не открывается: " + f.soobshchenie.toStdString());
    case ChtenieFaila::Oshibka::Papka:
      return SPrichinoi("это папка, а не файл");
    case ChtenieFaila::Oshibka::NeObychnyi:
      return SPrichinoi("не обычный файл (канал, устройство или сокет)");
    case ChtenieFaila::Oshibka::Bolshoi:
      // The shift turns bytes into megabytes: 64 << 20 shifted back by 20 gives 64.
      return SPrichinoi("файл больше " + std::to_string(kMaxOtcheta >> 20) + " МБ: отчёт программы меньше");
    case ChtenieFaila::Oshibka::Chtenie:
      break;
  }
  return SPrichinoi("ошибка чтения: " + f.soobshchenie.toStdString());
}

// Reads its own arguments, since it takes a list of files, and makes every check before opening a
// report. After that a bad report costs its own row and the final status, not the run.
int Ocenit(const QStringList& arguments) {
  // The application without a platform: only so that the program's folder, and with it the data
  // folders the table must keep out of, is known.
  int argc = 1;
  // QCoreApplication keeps references to argc and argv, so these locals are declared before `app`
  // and outlive it.
  char imya[] = "elektr";
  char* argv[] = {imya, nullptr};
  const QCoreApplication app(argc, argv);
  QStringList faily;
  QString csv;
  bool estCsv = false, estGrade = false, konecOpcii = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // Files may stand before or after the options. A single "-" is a file too, and after "--" so
    // is everything, even a name that begins with dashes.
    if (konecOpcii || !a.startsWith(QStringLiteral("--"))) {
      faily << a;
    } else if (a == QStringLiteral("--")) {
      konecOpcii = true;
    } else if (OpciyaOcenki(a)) {
      if (estGrade) return Otkaz(QStringLiteral("--grade is given more than once"));
      estGrade = true;
      // "--grade=" is 8 characters, so "--grade=a.pdf" adds a.pdf; a bare "--grade" or "--grade="
      // adds nothing.
      if (a.size() > 8) faily << a.mid(8);
    } else if (a == QStringLiteral("--csv") || a.startsWith(QStringLiteral("--csv="))) {
      if (estCsv) return Otkaz(QStringLiteral("--csv is given more than once"));
      estCsv = true;
      // "--csv=t.csv" gives what follows its 6 characters. A bare "--csv" takes the next argument,
      // and ++i steps over it so that it is not counted as a report. With nothing there the value
      // is empty and refused below.
      csv = a.size() > 5 ? a.mid(6) : i + 1 < arguments.size() ? arguments[++i] : QString();
      if (csv.isEmpty()) return Otkaz(QStringLiteral("--csv needs a value: --csv FILE"));
    } else {
      return Otkaz(QStringLiteral("--grade takes report files and --csv FILE only: ") + a);
    }
  }
  if (faily.isEmpty()) return Otkaz(QStringLiteral("--grade needs the reports to grade: --grade FILE.pdf…"));
  const QString vyvod = estCsv ? csv : QStringLiteral("-");
  QString oshibka;
  // Compares places rather than the names as typed, and does so before any grading, as the table
  // would overwrite a report it was made from.
  if (const QString mesto = MestoZapisi(vyvod); !mesto.isEmpty())
    for (const QString& f : faily)
      if (MestoOtcheta(f) == mesto)
        return Otkaz(QStringLiteral("the table would replace the report %1; write it elsewhere (--csv FILE)").arg(OdnaStroka(f)));
  if (estCsv && !VnePapokDannyh(csv, oshibka)) return Otkaz(oshibka);
  if (vyvod == QStringLiteral("-") && StdoutZakryt()) return Otkaz(QStringLiteral("standard output is closed (--grade)"));

  std::vector<StrokaOcenki> stroki;
  stroki.reserve(static_cast<size_t>(faily.size()));
  int neOceneno = 0;
  for (const QString& f : faily) {
    stroki.push_back({OcenitFail(f), f.toStdString()});
    if (!stroki.back().itog.Oceneno()) {
      ++neOceneno;
      std::fprintf(stderr, "elektr: %s: %s\n", OdnaStroka(f).toLocal8Bit().constData(),
                   stroki.back().itog.prichina.c_str());
    }
  }
  const std::string tablica = TablicaOcenok(stroki);
  QString reason;
  // Written even when no report could be graded, since the rows carry the reasons.
  if (!ZapisatFail(vyvod, QByteArray::fromStdString(tablica), reason))
    return Otkaz(QStringLiteral("cannot write %1: %2")
                     .arg(vyvod == QStringLiteral("-") ? QStringLiteral("standard output") : OdnaStroka(vyvod), reason));
  // Comes before the status is chosen: a table lost at the last write must give 2, not 0 or 3.
  if (!ZakrytStdout(reason)) return Otkaz("cannot write standard output: " + reason);
  if (neOceneno == 0) return 0;
  std::fprintf(stderr, "elektr: %d of %d reports could not be graded; the column \"Ошибка\" says why\n", neOceneno,
               static_cast<int>(faily.size()));
  return kStatusNeVseOceneny;
}
