// Entry point: the lab in a window, or a headless run when the program's options are given.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "canvas/QtCanvas.h"
#include "lab/ZapuskLaby.h"
#include "shell/Argumenty.h"
#include "shell/Headless.h"
#include "shell/OknaPrilozheniya.h"
#include "shell/UElektr.h"
#include "widgets/ShriftPrilozheniya.h"
#include "widgets/ZapisFaila.h"

using namespace elektr;

namespace {

const char* Peremennaya(const char* imya) {
  const char* v = std::getenv(imya);
  return v && *v ? v : nullptr;
}

bool HaveDisplay() {
  return Peremennaya("QT_QPA_PLATFORM") || Peremennaya("DISPLAY") || Peremennaya("WAYLAND_DISPLAY");
}

// Qt wants a private runtime folder; root sessions and CI often have none. It is made afresh under
// an unpredictable name (mkdtemp, mode 0700) and removed when the program ends: at exit, and on
// SIGTERM, SIGINT and SIGHUP, where only async-signal-safe calls may run. Nothing writes into the
// folder (no one else may, and Qt's platforms do not), so there it is an empty folder and rmdir
// removes it; should something ever be left in it, the exit removes it whole and a signal leaves it.
char runtimeDir[PATH_MAX] = {};

void RemoveRuntimeDir() {
  if (runtimeDir[0]) QDir(QString::fromLocal8Bit(runtimeDir)).removeRecursively();
}

void RuntimeDirOnSignal(int sig) {
  ::rmdir(runtimeDir);
  // SA_RESETHAND put the default action back: the signal ends the program as it would have.
  ::raise(sig);
}

void EnsureRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  std::string templ = QDir::tempPath().toLocal8Bit().toStdString() + "/elektr-runtime-XXXXXX";
  if (templ.size() >= sizeof runtimeDir || !mkdtemp(templ.data())) return;  // Qt then warns and uses its own default
  std::memcpy(runtimeDir, templ.c_str(), templ.size() + 1);
  std::atexit(RemoveRuntimeDir);
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction sa {};
    sa.sa_handler = RuntimeDirOnSignal;
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
  setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
}

// Qt takes its scale and font settings as they are and fails inside on nonsense (0, negative,
// huge): refused, before Qt starts, is anything but a plain number in a range where the window
// still makes sense. QT_SCREEN_SCALE_FACTORS is a list "2;1.5" or "NAME=2;NAME=1.5".
constexpr double kMasshtabMin = 0.5, kMasshtabMax = 8;
constexpr int64_t kDpiMin = 48, kDpiMax = 768;

bool Masshtab(std::string_view s, double& v) {
  const auto m = DesyatichnoeChislo(s);
  if (!m || !(*m >= kMasshtabMin && *m <= kMasshtabMax)) return false;
  v = *m;
  return true;
}

bool SredaGodna() {
  auto otkaz = [](const char* imya, const char* chto, const char* v) {
    std::fprintf(stderr, "elektr: %s must be %s: %s\n", imya, chto, OdnaStrokaUtf8(v).c_str());
    return false;
  };
  double obshchii = 1;
  if (const char* s = Peremennaya("QT_SCALE_FACTOR"); s && !Masshtab(s, obshchii))
    return otkaz("QT_SCALE_FACTOR", "a number from 0.5 to 8", s);
  double ekrana = 1;
  if (const char* s = Peremennaya("QT_SCREEN_SCALE_FACTORS")) {
    for (std::string_view rest = s; !rest.empty();) {
      const size_t end = std::min(rest.find(';'), rest.size());
      std::string_view chast = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      if (chast.empty()) continue;
      if (const size_t eq = chast.rfind('='); eq != std::string_view::npos) chast.remove_prefix(eq + 1);
      double v = 0;
      if (!Masshtab(chast, v))
        return otkaz("QT_SCREEN_SCALE_FACTORS", "numbers from 0.5 to 8, or NAME=NUMBER, separated by ';'", s);
      ekrana = std::max(ekrana, v);
    }
  }
  if (obshchii * ekrana > kMasshtabMax)
    return otkaz("QT_SCALE_FACTOR times QT_SCREEN_SCALE_FACTORS", "at most 8", std::to_string(obshchii * ekrana).c_str());
  if (const char* s = Peremennaya("QT_FONT_DPI")) {
    const auto dpi = CeloeChislo(s);
    if (!dpi || *dpi < kDpiMin || *dpi > kDpiMax) return otkaz("QT_FONT_DPI", "a whole number from 48 to 768", s);
  }
  return true;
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

constexpr const char* kBezDispleya =
    "see the README's headless options, e.g. elektr --theme POSL --variant 1 --png lab.png";

// While Qt starts its platform: the platform's complaints kept back, and a platform that cannot
// start (no display, a stale DISPLAY, a missing plugin), which Qt would end with an abort, said in
// one line with the complaints as the reason, exit status 1.
QString& ZhalobyPlatformy() {
  static QString s;
  return s;
}

void PriStarte(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (type == QtFatalMsg) {
    const QString prichina = ZhalobyPlatformy().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(ZhalobyPlatformy());
    std::fprintf(stderr, "elektr: no usable display%s; %s\n", OdnaStroka(prichina, 200).toLocal8Bit().constData(),
                 kBezDispleya);
    RemoveRuntimeDir();
    ::_exit(1);
  }
  if (ctx.category && std::string_view(ctx.category).starts_with("qt.qpa")) {
    // What failed, not its consequence.
    if (!msg.startsWith(QLatin1String("Could not load the Qt platform plugin")))
      ZhalobyPlatformy() += (ZhalobyPlatformy().isEmpty() ? QString() : QStringLiteral("; ")) + msg;
    return;
  }
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, ctx, msg).toLocal8Bit().constData());
}

// The offscreen platform reports window-manager requests it cannot honour; they mean nothing here.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.contains(QLatin1String("This plugin does not support")) || msg.contains(QLatin1String("propagateSizeHints")))
    return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, ctx, msg).toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char** argv) {
  ZanyatStandartnye();  // before anything opens a file
  // A file-size limit (ulimit -f) makes a write fail with EFBIG, reported as any write error.
  std::signal(SIGXFSZ, SIG_IGN);
  RazdelennyeArgumenty args = RazdelitArgumenty(argc, argv, ImenaOpcii());
  const bool headless = !args.nashi.isEmpty();
  ZapuskBezOkna zapusk;
  // Options, --help and --version answered before any platform is started.
  if (int status = 0; headless && !PodgotovitZapusk(args.nashi, zapusk, status)) return status;
  if (!SredaGodna()) return 2;
  if (headless && !Peremennaya("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bool platformaDana = std::any_of(args.qt.begin(), args.qt.end(), [](const char* a) {
    return a && (std::strcmp(a, "-platform") == 0 || std::strcmp(a, "--platform") == 0 ||
                 std::strncmp(a, "-platform=", 10) == 0 || std::strncmp(a, "--platform=", 11) == 0);
  });
  if (!headless && !platformaDana && !HaveDisplay()) {
    std::fprintf(stderr, "elektr: no display found; %s\n", kBezDispleya);
    return 1;
  }
  EnsureRuntimeDir();
  qInstallMessageHandler(PriStarte);
  int qtArgc = static_cast<int>(args.qt.size()) - 1;
  QApplication app(qtArgc, args.qt.data());
  qInstallMessageHandler(headless ? QuietOffscreen : nullptr);
  UstanovitShriftPrilozheniya();
  CheckFonts();
  if (headless) return RunHeadless(zapusk);
  NastroitPrilozhenie(app);
  TFElektr w;
  w.show();
  return app.exec();
}
