// Command-line split and the help text of the option table.
#include "shell/Argumenty.h"

#include <string_view>

namespace {

// Qt's own command-line options (QGuiApplication, QApplication, the xcb platform): whether each
// takes a value. Given with one dash or two.
struct QtOpciya {
  std::string_view imya;
  bool sZnacheniem;
};
constexpr QtOpciya kQtOpcii[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},       {"qwindowicon", true},   {"icon", true},
    {"qwindowtitle", true}, {"title", true},             {"session", true},       {"display", true},
    {"name", true},        {"style", true},              {"stylesheet", true},    {"dialogs", true},
    {"qmljsdebugger", true}, {"reverse", false},         {"widgetcount", false},  {"testability", false},
    {"nograb", false},     {"dograb", false},            {"sync", false},
};

// The option name of "-name", "--name" or "-name=value"; empty for anything else.
std::string_view ImyaOpcii(std::string_view a) {
  if (a.size() < 2 || a[0] != '-') return {};
  a.remove_prefix(a[1] == '-' ? 2 : 1);
  return a.substr(0, a.find('='));
}

const QtOpciya* QtOpciyaPo(std::string_view arg) {
  const std::string_view imya = ImyaOpcii(arg);
  for (const QtOpciya& o : kQtOpcii)
    if (o.imya == imya) return &o;
  return nullptr;
}

}  // namespace

RazdelennyeArgumenty RazdelitArgumenty(int argc, char** argv, const QStringList& nashiImena) {
  RazdelennyeArgumenty r;
  if (argc > 0) r.qt.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string_view a(argv[i]);
    const bool nasha = a.starts_with("--") && nashiImena.contains(QString::fromUtf8(ImyaOpcii(a)));
    const QtOpciya* q = nasha ? nullptr : QtOpciyaPo(a);
    if (!q) {
      r.nashi << QString::fromLocal8Bit(argv[i]);
      continue;
    }
    r.qt.push_back(argv[i]);
    if (q->sZnacheniem && a.find('=') == std::string_view::npos && i + 1 < argc) r.qt.push_back(argv[++i]);
  }
  r.qt.push_back(nullptr);  // argv ends with a null pointer
  return r;
}

QString Spravka(std::span<const elektr::Opciya> tablica) {
  QString s = QStringLiteral("Usage: elektr [options]\n\nWithout options the lab opens in a window; with them it runs "
                             "offscreen and writes what was asked.\n\nOptions:\n");
  for (const elektr::Opciya& o : tablica) {
    QString lev = QStringLiteral("  --") + QLatin1String(o.imya);
    if (o.znachenie) lev += u' ' + QLatin1String(o.znachenie);
    s += lev.leftJustified(24) + u' ' + QString::fromUtf8(o.opisanie) + u'\n';
  }
  return s;
}
