// The program's data folders, and the check that keeps outputs out of them.
#include "tasks/PapkiDannyh.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "widgets/ZapisFaila.h"

QStringList PapkiZadanii() {
  // The current folder, the program's own, the data folder beside the program's bin/ (an install
  // under any prefix or a staging tree), then the folder compiled in.
  QStringList papki{QDir::currentPath()};
  if (QCoreApplication::instance()) {
    const QString bin = QCoreApplication::applicationDirPath();
    papki << bin << QDir::cleanPath(bin + QStringLiteral("/../share/elektr"));
  }
  if (const QString data = QStringLiteral(ELEKTR_DATA_DIR); !data.isEmpty()) papki << QDir::cleanPath(data);
  papki.removeDuplicates();
  return papki;
}

bool VnePapokDannyh(const QString& file, QString& oshibka) {
  const QString put = RealnyiPut(file);
  for (const QString& papka : PapkiZadanii())
    for (const char* pod : {"Zadan", "Teoriya"}) {
      const QString d = QFileInfo(QDir(papka).filePath(QLatin1String(pod))).canonicalFilePath();
      if (!d.isEmpty() && (put == d || put.startsWith(d + u'/'))) {
        oshibka = QStringLiteral("cannot write %1: it is in the program's data folder %2").arg(OdnaStroka(file), OdnaStroka(d));
        return false;
      }
    }
  return true;
}
