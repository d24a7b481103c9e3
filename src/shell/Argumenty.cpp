// Command-line split and option table parser.
#include "shell/Argumenty.h"

#include <string_view>

#include "widgets/ZapisFaila.h"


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

const Opciya* Naiti(std::span<const Opciya> tablica, const QString& imya) {
  for (const Opciya& o : tablica)
    if (imya == QLatin1String(o.imya)) return &o;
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

bool Opcii::Est(const char* imya) const {
  for (const Para& p : spisok_)
    if (p.imya == QLatin1String(imya)) return true;
  return false;
}

QString Opcii::Znachenie(const char* imya) const {
  for (const Para& p : spisok_)
    if (p.imya == QLatin1String(imya)) return p.znachenie;
  return {};
}

QStringList Opcii::Vse(const char* imya) const {
  QStringList out;
  for (const Para& p : spisok_)
    if (p.imya == QLatin1String(imya)) out << p.znachenie;
  return out;
}

bool RazobratOpcii(const QStringList& args, std::span<const Opciya> tablica, Opcii& out, QString& oshibka) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (!a.startsWith(QLatin1String("--")) || a.size() == 2) {
      oshibka = (a.startsWith(u'-') ? QStringLiteral("unknown option ") : QStringLiteral("unexpected argument: ")) +
                OdnaStroka(a);
      return false;
    }
    const qsizetype eq = a.indexOf(u'=');
    const QString imya = a.mid(2, eq < 0 ? -1 : eq - 2);
    const Opciya* o = Naiti(tablica, imya);
    if (!o) {
      oshibka = QStringLiteral("unknown option ") + OdnaStroka(eq < 0 ? a : a.left(eq));
      return false;
    }
    const QString polnoe = QStringLiteral("--") + imya;
    if (!o->povtoryaemaya && out.Est(o->imya)) {
      oshibka = QStringLiteral("%1 is given more than once").arg(polnoe);
      return false;
    }
    QString znachenie;
    if (o->znachenie) {
      if (eq >= 0) {
        znachenie = a.mid(eq + 1);
      } else if (i + 1 < args.size()) {
        znachenie = args[++i];
      }
      if (znachenie.isEmpty()) {
        oshibka = QStringLiteral("%1 needs a value: %1 %2").arg(polnoe, QLatin1String(o->znachenie));
        return false;
      }
      if (znachenie.contains(u'\n') || znachenie.contains(u'\r')) {
        oshibka = QStringLiteral("%1: the value has a line break: %2").arg(polnoe, OdnaStroka(znachenie));
        return false;
      }
    } else if (eq >= 0) {
      oshibka = QStringLiteral("%1 takes no value: %2").arg(polnoe, OdnaStroka(a));
      return false;
    }
    out.Dobavit(imya, znachenie);
  }
  return true;
}

QString Spravka(std::span<const Opciya> tablica) {
  QString s = QStringLiteral("Usage: elektr [options]\n\nWithout options the lab opens in a window; with them it runs "
                             "offscreen and writes what was asked.\n\nOptions:\n");
  for (const Opciya& o : tablica) {
    QString lev = QStringLiteral("  --") + QLatin1String(o.imya);
    if (o.znachenie) lev += u' ' + QLatin1String(o.znachenie);
    s += lev.leftJustified(24) + u' ' + QString::fromUtf8(o.opisanie) + u'\n';
  }
  return s;
}
