// Entry point: the lab in a window, or a headless run when the program's options are given.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "canvas/QtCanvas.h"
#include "shell/Argumenty.h"
#include "shell/Headless.h"
#include "shell/UElektr.h"
#include "widgets/ShriftPrilozheniya.h"
#include "widgets/ZapisFaila.h"

using namespace elektr;

namespace {
bool HaveDisplay() {
  return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Qt wants a private runtime folder; root sessions and CI often have none. It is made afresh under
// an unpredictable name (mkdtemp, mode 0700) and removed when the program ends.
std::string& RuntimeDir() {
  static std::string dir;
  return dir;
}

void RemoveRuntimeDir() {
  if (!RuntimeDir().empty()) QDir(QString::fromLocal8Bit(RuntimeDir().c_str())).removeRecursively();
}

void EnsureRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  std::string templ = QDir::tempPath().toLocal8Bit().toStdString() + "/elektr-runtime-XXXXXX";
  if (!mkdtemp(templ.data())) return;  // Qt then warns and uses its own default
  RuntimeDir() = templ;
  std::atexit(RemoveRuntimeDir);
  setenv("XDG_RUNTIME_DIR", templ.c_str(), 1);
}

// Qt takes QT_SCALE_FACTOR as it is and fails inside on nonsense (0, negative, huge): refuse
// anything but a plain number in a range where the window still makes sense.
bool ScaleFactorUsable() {
  const char* s = std::getenv("QT_SCALE_FACTOR");
  if (!s || !*s) return true;
  double v = 0;
  const auto r = std::from_chars(s, s + std::strlen(s), v);
  if (r.ec == std::errc() && r.ptr == s + std::strlen(s) && v >= 0.5 && v <= 8) return true;
  std::fprintf(stderr, "elektr: QT_SCALE_FACTOR must be a number from 0.5 to 8: %s\n",
               OdnaStroka(QString::fromLocal8Bit(s)).toLocal8Bit().constData());
  return false;
}

// The texts are Russian and the panels are laid out for the narrow fonts of the canvas: says once
// when no font has Cyrillic letters, or when none of the canvas's fonts is installed.
void CheckFonts() {
  const QStringList families = QFontDatabase::families();
  bool cyrillic = false;
  for (const QString& f : families)
    cyrillic = cyrillic || QFontDatabase::writingSystems(f).contains(QFontDatabase::Cyrillic);
  if (!cyrillic) {
    std::fputs("elektr: no font with Cyrillic letters found, the texts show as empty boxes; "
               "install the package fonts-liberation\n",
               stderr);
    return;
  }
  for (const QString& f : QtCanvas::FontFamilies())
    if (families.contains(f, Qt::CaseInsensitive)) return;
  std::fputs("elektr: neither Liberation Sans nor DejaVu Sans is installed, texts may not fit their places; "
             "install the package fonts-liberation\n",
             stderr);
}

// The offscreen platform reports window-manager requests it cannot honour; they mean nothing here.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.contains(QLatin1String("This plugin does not support")) || msg.contains(QLatin1String("propagateSizeHints")))
    return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, ctx, msg).toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char** argv) {
  RazdelennyeArgumenty args = RazdelitArgumenty(argc, argv, ImenaOpcii());
  const bool headless = !args.nashi.isEmpty();
  if (!ScaleFactorUsable()) return 2;
  if (headless && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!headless && !HaveDisplay()) {
    std::fputs("elektr: no display found; see the README's headless options, e.g. "
               "elektr --theme POSL --variant 1 --png lab.png\n",
               stderr);
    return 1;
  }
  EnsureRuntimeDir();
  if (headless) qInstallMessageHandler(QuietOffscreen);
  int qtArgc = static_cast<int>(args.qt.size()) - 1;
  QApplication app(qtArgc, args.qt.data());
  UstanovitShriftPrilozheniya();
  CheckFonts();
  if (headless) return RunHeadless(args.nashi);
  TFElektr w;
  w.show();
  return app.exec();
}
