// Entry point: the lab in a window, or a headless run when options are given.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "shell/Headless.h"
#include "shell/UElektr.h"

namespace {
bool HaveDisplay() {
  return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Qt wants a private runtime folder; root sessions and CI often have none.
void EnsureRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  const QString dir = QDir::tempPath() + "/elektr-runtime-" + QString::number(getuid());
  QDir().mkpath(dir);
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
}
// The offscreen platform reports window-manager requests it cannot honour; they mean nothing here.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.contains(QLatin1String("This plugin does not support")) || msg.contains(QLatin1String("propagateSizeHints")))
    return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, ctx, msg).toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char** argv) {
  const bool headless = HeadlessRequested(argc, argv);
  if (headless && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!headless && !HaveDisplay()) {
    std::fputs("elektr: no display found; see the README's headless options, e.g. "
               "elektr --theme POSL --variant 1 --png lab.png\n",
               stderr);
    return 1;
  }
  EnsureRuntimeDir();
  if (headless) qInstallMessageHandler(QuietOffscreen);
  QApplication app(argc, argv);
  if (headless) return RunHeadless(QApplication::arguments());
  TFElektr w;
  w.show();
  return app.exec();
}
