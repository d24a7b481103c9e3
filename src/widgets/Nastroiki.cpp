// The settings file: checked before QSettings opens it or its lock, and a private file of the run in
// its place when it cannot be used.
#include "widgets/Nastroiki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>

#include <sys/stat.h>

namespace {

// Says once why the settings are not kept.
void SkazatOdinRaz(const QString& put, const QString& prichina) {
  static bool skazano = false;
  if (skazano) return;
  skazano = true;
  std::fprintf(stderr, "elektr: the settings are not kept in %s: %s\n", put.toLocal8Bit().constData(),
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

// Why the user's file cannot be used, empty when it can. QSettings, when it writes, waits for its
// lock as long as it is held, and reads a lock it finds to see whether it is stale: a lock that is
// a folder would be waited for for ever, one that is a FIFO would block the read. A lock held by
// another run of the program is waited for: it is let go at once.
QString NeIspolzovat(const QString& put) {
  for (const QString& f : {put, put + QStringLiteral(".lock")})
    if (QString p = Problema(f); !p.isEmpty()) return p;
  return {};
}

// The private files of this run, by the user's file they stand for.
QMap<QString, std::shared_ptr<QTemporaryFile>>& Privatnye() {
  static QMap<QString, std::shared_ptr<QTemporaryFile>> m;
  return m;
}

// Takes the settings of the run over into a private file, starting with what `iz` holds.
void VPrivatnyi(const QString& put, const QSettings* iz) {
  auto f = std::make_shared<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("elektr-settings-XXXXXX.conf")));
  if (!f->open()) return;
  f->close();
  QSettings s(f->fileName(), QSettings::NativeFormat);
  if (iz)
    for (const QString& k : iz->allKeys()) s.setValue(k, iz->value(k));
  s.sync();
  Privatnye().insert(put, f);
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

DostupKNastroikam::DostupKNastroikam() {
  const QString put = FailNastroek();
  if (!Privatnye().contains(put)) {
    if (const QString p = NeIspolzovat(put); !p.isEmpty()) {
      SkazatOdinRaz(put, p);
      std::unique_ptr<QSettings> staroe;
      if (Problema(put).isEmpty()) staroe = std::make_unique<QSettings>(put, QSettings::NativeFormat);
      VPrivatnyi(put, staroe.get());
    }
  }
  const auto it = Privatnye().constFind(put);
  polzovatelya_ = it == Privatnye().cend();
  s_ = std::make_unique<QSettings>(polzovatelya_ ? put : (*it)->fileName(), QSettings::NativeFormat);
}

DostupKNastroikam::~DostupKNastroikam() {
  s_->sync();
  if (s_->status() == QSettings::NoError || !polzovatelya_) return;
  const QString put = FailNastroek();
  SkazatOdinRaz(put, s_->status() == QSettings::AccessError ? QStringLiteral("it cannot be written")
                                                            : QStringLiteral("it is not in the settings format"));
  VPrivatnyi(put, s_.get());
}

QVariant Nastroika(const QString& klyuch, const QVariant& poUmolchaniyu) {
  return SNastroikami([&](QSettings& s) { return s.value(klyuch, poUmolchaniyu); });
}

void ZapomnitNastroiku(const QString& klyuch, const QVariant& znachenie) {
  SNastroikami([&](QSettings& s) { s.setValue(klyuch, znachenie); });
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
