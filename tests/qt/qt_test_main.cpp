// Test main for the window tests: offscreen platform, one QApplication, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A private runtime folder under a fresh name, removed at the end.
  QTemporaryDir runtime(QDir::tempPath() + "/elektr-test-runtime-XXXXXX");
  if (!std::getenv("XDG_RUNTIME_DIR") && runtime.isValid()) {
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
  }
  // Settings go to a folder of this run, never the student's configuration.
  QTemporaryDir settings(QDir::tempPath() + "/elektr-test-settings-XXXXXX");
  for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, settings.path());
  setenv("LOCPATH", ELEKTR_LOCPATH, 0);  // QApplication takes the environment's locale
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
