// Headless runs: --theme, --variant, --task, --set, --masht, --xperem, --yperem, --view, outputs.
#include "shell/Headless.h"

#include <QBuffer>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "shell/Argumenty.h"
#include "shell/JsonExport.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "widgets/ZapisFaila.h"
#include "tasks/UOtchet.h"
#include "tasks/UTeoriya.h"
#include "tasks/UZadan.h"

using namespace elektr;

#ifndef ELEKTR_VERSION
#error "ELEKTR_VERSION (the project version) must be defined"
#endif

namespace {

constexpr Opciya kOpcii[] = {
    {"theme", "CODE", false, "start the lab of a theme: POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo"},
    {"variant", "N", false, "the variant, 1 to 10"},
    {"title", nullptr, false, "stay on the title screen"},
    {"task", "K", false, "choose task K as the \"Задание\" menu does"},
    {"set", "UpDk=P", true, "step row k (1, 2, 3) to position P, clamped; repeatable, in order"},
    {"masht", "M", false, "scale of the vector diagrams (kept within its range)"},
    {"xperem", "X", false, "horizontal offset of the diagrams"},
    {"yperem", "Y", false, "vertical offset of the diagrams"},
    {"view", "V", false, "view of the \"Вектор\" menu: lin, fazu, fazi or all"},
    {"png", "FILE", false, "write the main window as PNG (- for standard output)"},
    {"canvas", "FILE", false, "write the drawing record of the picture"},
    {"json", "FILE", false, "write labels, arrow controls and lab state as JSON"},
    {"window", "NAME", false, "open the reader window: teoriya-kratko, teoriya-polnee or pomosch"},
    {"window-png", "FILE", false, "write the window --window opened as PNG"},
    {"window-text", "FILE", false, "write the text of that window (UTF-8)"},
    {"given", "NAME=VALUE", true, "the student's answer to quantity NAME (as --answers names it); repeatable"},
    {"student", "TEXT", false, "the student's surname for the report"},
    {"group", "TEXT", false, "the student's group for the report"},
    {"answers", "FILE", false, "write the quantities to determine, the answers given and their verdicts as JSON"},
    {"report", "FILE", false, "write the report as PDF"},
    {"svg", "FILE", false, "write the picture of the lab as SVG"},
    {"bench", "R", false, "time R full redraws; the last line is redraw median_us=M p99_us=P"},
    {"help", nullptr, false, "show the options"},
    {"version", nullptr, false, "show the program's version"},
};

void Soobshit(const QString& message) {
  std::fprintf(stderr, "elektr: %s\n", OdnaStroka(message).toLocal8Bit().constData());
}

int Fail(const QString& message) {
  Soobshit(message);
  return 2;
}

std::optional<long long> WholeNumber(const QString& s) {
  bool ok = false;
  const long long v = s.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Writes one output; a failure names the file and the system's reason.
bool Zapisat(const QString& file, const QByteArray& data, QString& oshibka) {
  QString reason;
  if (ZapisatFail(file, data, reason)) return true;
  oshibka = QStringLiteral("cannot write %1: %2").arg(file == QStringLiteral("-") ? QStringLiteral("standard output")
                                                                                   : OdnaStroka(file),
                                                       reason);
  return false;
}

struct Shag {
  int row;
  int32_t position;
};

// The answers of --given in the order of the lab's quantities; false with the message for a
// malformed pair, an unknown name, a name given twice or a value that is not a number.
bool RazobratOtvety(const QStringList& pary, const Lab& lab, std::vector<std::string>& otvety, QString& oshibka) {
  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab);
  otvety.assign(velichiny.size(), std::string());
  std::vector<bool> dano(velichiny.size(), false);
  for (const QString& s : pary) {
    const qsizetype eq = s.indexOf(u'=');
    const std::string imya = s.left(eq).trimmed().toStdString();
    const QString znachenie = eq < 0 ? QString() : s.mid(eq + 1);
    if (eq <= 0 || znachenie.trimmed().isEmpty()) {
      oshibka = "--given needs NAME=VALUE: " + OdnaStroka(s);
      return false;
    }
    const int k = NaitiVelichinu(velichiny, imya);
    if (k < 0) {
      QStringList imena;
      for (const Velichina& v : velichiny) imena << QString::fromStdString(v.imya);
      oshibka = QStringLiteral("--given: no quantity %1 in this lab (%2)").arg(OdnaStroka(s.left(eq)), imena.join(u' '));
      return false;
    }
    const size_t i = static_cast<size_t>(k);
    if (dano[i]) {
      oshibka = QStringLiteral("--given %1 is given more than once").arg(QString::fromStdString(imya));
      return false;
    }
    dano[i] = true;
    otvety[i] = znachenie.toStdString();
    if (const Razbor r = RazobratOtvet(otvety[i]); r.vid != Razbor::chislo) {
      oshibka = QStringLiteral("--given %1: not a number: %2").arg(QString::fromStdString(imya), OdnaStroka(znachenie));
      return false;
    }
  }
  return true;
}

int32_t Clamp32(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Times full redraws on the window's image and prints the median and the 99th percentile.
void ReportRedrawTimes(TFElektr& w, int runs) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(runs));
  Lab& lab = w.lab();
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    w.Road([&lab](Canvas& c) { Pererisovka(lab, c); });
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  const double median = us[us.size() / 2];
  const double p99 = us[std::min(us.size() - 1, static_cast<size_t>(static_cast<double>(us.size()) * 0.99))];
  const QString line = QStringLiteral("redraw median_us=%1 p99_us=%2\n")
                           .arg(QString::number(median, 'f', 1), QString::number(p99, 'f', 1));
  QString reason;
  ZapisatFail(QStringLiteral("-"), line.toUtf8(), reason);  // a failure shows at the final flush
}

}  // namespace

QStringList ImenaOpcii() {
  QStringList out;
  for (const Opciya& o : kOpcii) out << QLatin1String(o.imya);
  return out;
}

int RunHeadless(const QStringList& arguments) {
  Opcii p;
  QString oshibka;
  if (!RazobratOpcii(arguments, kOpcii, p, oshibka)) return Fail(oshibka);
  if (p.Est("help")) {
    QString reason;
    if (!ZapisatFail(QStringLiteral("-"), Spravka(kOpcii).toUtf8(), reason))
      return Fail("cannot write standard output: " + reason);
    return 0;
  }
  if (p.Est("version")) {
    QString reason;
    if (!ZapisatFail(QStringLiteral("-"), QByteArrayLiteral("elektr " ELEKTR_VERSION "\n"), reason))
      return Fail("cannot write standard output: " + reason);
    return 0;
  }

  const bool onTitle = p.Est("title");
  const QString themeArg = p.Znachenie("theme");
  const std::optional<KodTemy> tema = TemaPoImeni(themeArg.toStdString());
  int32_t nomWar = 0;
  if (!onTitle) {
    if (!p.Est("theme")) return Fail("--theme CODE is needed (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo), or --title");
    if (!tema) return Fail("unknown theme code: " + themeArg);
    if (!p.Est("variant")) return Fail("--variant N (1..10) is needed");
    const auto n = WholeNumber(p.Znachenie("variant"));
    if (!n || *n < 1 || *n > 10) return Fail("variant must be 1..10: " + p.Znachenie("variant"));
    nomWar = static_cast<int32_t>(*n);
  } else if (p.Est("theme") || p.Est("variant") || p.Est("task") || p.Est("set")) {
    return Fail("--title cannot be combined with --theme, --variant, --task or --set");
  }
  for (const char* o : {"given", "student", "group", "answers", "report", "svg"})
    if (onTitle && p.Est(o)) return Fail(QStringLiteral("--%1 needs a lab (--theme, --variant)").arg(QLatin1String(o)));

  std::optional<int32_t> nomZad;
  if (p.Est("task")) {
    const auto k = WholeNumber(p.Znachenie("task"));
    if (!k || *k < 1 || *k > ChisloZadanii(tema))
      return Fail(QString("task of %1 must be 1..%2: %3").arg(themeArg).arg(ChisloZadanii(tema)).arg(p.Znachenie("task")));
    nomZad = static_cast<int32_t>(*k);
  }
  std::vector<Shag> shagi;
  for (const QString& s : p.Vse("set")) {
    const qsizetype eq = s.indexOf('=');
    const QString name = s.left(eq);
    const int row = name == "UpD1" ? 1 : name == "UpD2" ? 2 : name == "UpD3" ? 3 : 0;
    const auto pos = eq > 0 ? WholeNumber(s.mid(eq + 1)) : std::nullopt;
    if (row == 0 || !pos) return Fail("--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: " + s);
    shagi.push_back({row, Clamp32(*pos)});
  }
  std::optional<double> m;
  if (p.Est("masht")) {
    bool ok = false;
    m = p.Znachenie("masht").toDouble(&ok);
    if (!ok || !(*m > 0)) return Fail("--masht needs a positive number: " + p.Znachenie("masht"));
    if (*m < kMashtMin || *m > kMashtMax) {
      const double v = OgranichitMasht(*m);
      Soobshit(QStringLiteral("--masht %1 is outside %2..%3; using %4")
                   .arg(p.Znachenie("masht"), QString::number(kMashtMin), QString::number(kMashtMax),
                        QString::number(v)));
      m = v;
    }
  }
  std::optional<int32_t> xp, yp;
  if (p.Est("xperem")) {
    const auto v = WholeNumber(p.Znachenie("xperem"));
    if (!v) return Fail("--xperem needs a whole number: " + p.Znachenie("xperem"));
    xp = Clamp32(*v);
  }
  if (p.Est("yperem")) {
    const auto v = WholeNumber(p.Znachenie("yperem"));
    if (!v) return Fail("--yperem needs a whole number: " + p.Znachenie("yperem"));
    yp = Clamp32(*v);
  }
  const QString wid = p.Znachenie("view");
  if (p.Est("view") && wid != "lin" && wid != "fazu" && wid != "fazi" && wid != "all")
    return Fail("--view must be lin, fazu, fazi or all: " + wid);
  std::optional<TFTeoriya::Tekst> okno;
  if (p.Est("window")) {
    const QString v = p.Znachenie("window");
    if (v == "teoriya-kratko") okno = TFTeoriya::Tekst::Kratko;
    else if (v == "teoriya-polnee") okno = TFTeoriya::Tekst::Polnee;
    else if (v == "pomosch") okno = TFTeoriya::Tekst::Pomosch;
    else return Fail("--window must be teoriya-kratko, teoriya-polnee or pomosch: " + v);
  }
  if (!okno && (p.Est("window-png") || p.Est("window-text")))
    return Fail("--window-png and --window-text need --window NAME");

  int benchRuns = 0;
  if (p.Est("bench")) {
    const auto r = WholeNumber(p.Znachenie("bench"));
    if (!r || *r < 1 || *r > 1000000) return Fail("--bench needs a count 1..1000000: " + p.Znachenie("bench"));
    if (onTitle) return Fail("--bench needs a lab (--theme, --variant)");
    benchRuns = static_cast<int>(*r);
  }

  TFElektr w(p.Est("canvas"));
  // No one to click a message box away: a task file that cannot be read is one line on stderr.
  w.FZadan->Soobshchenie = [](const QString& tekst) { Soobshit(tekst); };
  // The reader window at its default place, the student's settings left alone.
  w.FTeoriya->UstanovitZapominanie(false);
  w.show();
  Lab& lab = w.lab();
  if (!onTitle) {
    TFWar* war = w.FWar;
    QTimer::singleShot(0, war, [war, nomWar, tema] {
      war->WarSE->setValue(nomWar);
      war->WarBtn->click();
      war->ThemeButton(*tema)->click();
    });
    w.PuskBtnClick();
    if (nomZad) w.ZadMMVybor(*nomZad);
    for (const Shag& s : shagi) {
      const UpDown& u = s.row == 1 ? lab.view.UpD1 : s.row == 2 ? lab.view.UpD2 : lab.view.UpD3;
      if (!u.visible) return Fail(QString("UpD%1 is not shown in this theme").arg(s.row));
      w.Road([&lab, s](Canvas& c) { UstanovitStroku(lab, c, s.row, s.position); });
    }
  }
  if (m) lab.kadr.Masht = *m;
  if (xp) lab.kadr.XPerem = *xp;
  if (yp) lab.kadr.YPerem = *yp;
  if (p.Est("view")) {
    const bool u = wid == "fazu" || wid == "all", i = wid == "fazi" || wid == "all";
    w.Road([&lab, u, i](Canvas& c) { WidKomanda(lab, c, u, i); });
  } else if (!onTitle || m || xp || yp) {
    w.Road([&lab](Canvas& c) { PeremRedraw(lab, c); });
  }

  std::vector<std::string> otvety;
  if (!onTitle && !RazobratOtvety(p.Vse("given"), lab, otvety, oshibka)) return Fail(oshibka);

  if (okno) w.FTeoriya->Pokazat(*okno);

  if (p.Est("png")) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!w.grab().save(&buf, "PNG") || bytes.isEmpty()) return Fail("cannot make the PNG picture of the window");
    if (!Zapisat(p.Znachenie("png"), bytes, oshibka)) return Fail(oshibka);
  }
  if (p.Est("canvas") && !Zapisat(p.Znachenie("canvas"), QByteArray::fromStdString(w.Record()->PictureText()), oshibka))
    return Fail(oshibka);
  if (p.Est("json") && !Zapisat(p.Znachenie("json"), LabJson(lab), oshibka)) return Fail(oshibka);
  if (p.Est("window-png")) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!w.FTeoriya->grab().save(&buf, "PNG") || bytes.isEmpty())
      return Fail("cannot make the PNG picture of the reader window");
    if (!Zapisat(p.Znachenie("window-png"), bytes, oshibka)) return Fail(oshibka);
  }
  if (p.Est("window-text")) {
    // A picture stands in the plain text as a mark.
    const QString tekst =
        w.FTeoriya->Brauzer->toPlainText().replace(QChar::ObjectReplacementCharacter, QStringLiteral("[рисунок]"));
    if (!Zapisat(p.Znachenie("window-text"), tekst.toUtf8(), oshibka)) return Fail(oshibka);
  }
  if (p.Est("answers") && !Zapisat(p.Znachenie("answers"), OtvetyJson(lab, otvety), oshibka)) return Fail(oshibka);
  if (p.Est("report")) {
    DannyeOtcheta d;
    d.familiya = p.Znachenie("student");
    d.gruppa = p.Znachenie("group");
    d.otvety = otvety;
    d.vremya = QDateTime::currentDateTime();
    const QByteArray pdf = OtchetPdf(lab, d);
    if (pdf.isEmpty()) return Fail("cannot make the report");
    if (!Zapisat(p.Znachenie("report"), pdf, oshibka)) return Fail(oshibka);
  }
  if (p.Est("svg")) {
    const QByteArray svg = RisunokSvg(lab);
    if (svg.isEmpty()) return Fail("cannot make the SVG picture");
    if (!Zapisat(p.Znachenie("svg"), svg, oshibka)) return Fail(oshibka);
  }
  if (benchRuns > 0) ReportRedrawTimes(w, benchRuns);
  if (QString reason; !ZakrytStdout(reason)) return Fail("cannot write standard output: " + reason);
  return 0;
}
