// The settings file: checked before QSettings opens it, written only when its lock is free.
#include "widgets/Nastroiki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QSettings>
#include <QMap>
#include <QVariantMap>
#include <QWidget>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace {

// The values of this run that a settings file could not take, by file, so that they stay.
QVariantMap& Nesohranennoe(const QString& put) {
  static QMap<QString, QVariantMap> m;
  return m[put];
}

// Says once why the settings are not kept.
void SkazatOdinRaz(const QString& prichina) {
  static bool skazano = false;
  if (skazano) return;
  skazano = true;
  std::fprintf(stderr, "elektr: the settings are not kept in %s: %s\n", FailNastroek().toLocal8Bit().constData(),
               prichina.toLocal8Bit().constData());
}

// Why a file of the settings may not be opened: a FIFO would block the open, a device would
// never end, a huge file would be read whole. Empty when it is a regular file within the bound,
// or not there.
QString Problema(const QString& put) {
  struct stat st {};
  if (::stat(QFile::encodeName(put).constData(), &st) != 0) return {};
  if (S_ISDIR(st.st_mode)) return QStringLiteral("%1 is a folder").arg(put);
  if (!S_ISREG(st.st_mode)) return QStringLiteral("%1 is not a regular file (a FIFO, a device or a socket)").arg(put);
  if (st.st_size > kMaxRazmerNastroek)
    return QStringLiteral("%1 is larger than %2 KiB").arg(put).arg(kMaxRazmerNastroek / 1024);
  return {};
}

}  // namespace

QString FailNastroek() {
  // QSettings tells the folder that QSettings::setPath gave only through a settings object, which
  // reads its files at once: one of a name no one has shows it without touching ours.
  const QSettings proba(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("elektrlab.org-folder-probe"),
                        QStringLiteral("probe"));
  const QString papka = QFileInfo(QFileInfo(proba.fileName()).absolutePath()).absolutePath();
  return QDir(papka).filePath(NastroikiOrganizaciya() + u'/' + NastroikiPrilozhenie() + QStringLiteral(".conf"));
}

QVariant Nastroika(const QString& klyuch, const QVariant& poUmolchaniyu) {
  const QString put = FailNastroek();
  const QVariantMap& nesohranennoe = Nesohranennoe(put);
  if (const auto it = nesohranennoe.constFind(klyuch); it != nesohranennoe.cend()) return *it;
  if (const QString p = Problema(put); !p.isEmpty()) {
    SkazatOdinRaz(p);
    return poUmolchaniyu;
  }
  return QSettings(put, QSettings::NativeFormat).value(klyuch, poUmolchaniyu);
}

void ZapomnitNastroiku(const QString& klyuch, const QVariant& znachenie) {
  const QString put = FailNastroek();
  QVariantMap& nesohranennoe = Nesohranennoe(put);
  auto neSohranit = [&](const QString& prichina) {
    nesohranennoe.insert(klyuch, znachenie);
    SkazatOdinRaz(prichina);
  };
  const QString zamok = put + QStringLiteral(".lock");
  // QSettings waits for its lock for ever; and QLockFile reads a lock it finds to see whether
  // it is stale, which a FIFO there would block.
  for (const QString& f : {put, zamok})
    if (const QString p = Problema(f); !p.isEmpty()) return neSohranit(p);
  {
    QDir().mkpath(QFileInfo(put).absolutePath());
    QLockFile l(zamok);
    if (!l.tryLock(100)) return neSohranit(QStringLiteral("its lock %1 cannot be taken").arg(zamok));
  }
  QSettings s(put, QSettings::NativeFormat);
  s.setValue(klyuch, znachenie);
  s.sync();
  if (s.status() != QSettings::NoError)
    return neSohranit(s.status() == QSettings::AccessError ? QStringLiteral("it cannot be written")
                                                           : QStringLiteral("it is not in the settings format"));
  nesohranennoe.remove(klyuch);
}

bool VosstanovitMesto(QWidget* okno, const QString& klyuch, QSize minimum) {
  const QByteArray g = Nastroika(klyuch).toByteArray();
  if (g.isEmpty()) return false;
  const QRect bylo = okno->geometry();
  const Qt::WindowStates sostoyanie = okno->windowState();
  if (okno->restoreGeometry(g)) {
    const QRect r = okno->geometry();
    if (r.width() >= minimum.width() && r.height() >= minimum.height())
      for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().contains(r)) return true;
  }
  okno->setWindowState(sostoyanie);
  okno->setGeometry(bylo);
  return false;
}

void ZapomnitMesto(const QWidget* okno, const QString& klyuch) { ZapomnitNastroiku(klyuch, okno->saveGeometry()); }
