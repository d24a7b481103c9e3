// Headless runs: --theme, --variant, --task, --set, --masht, --xperem, --yperem, --view, outputs.
#include "shell/Headless.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JsonLaby.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "lab/ZapuskLaby.h"
#include "shell/Argumenty.h"
#include "shell/Ocenivanie.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "widgets/ZapisFaila.h"
#include "tasks/PapkiDannyh.h"
#include "tasks/UKlyuch.h"
#include "tasks/UOtchet.h"
#include "tasks/UTeoriya.h"
#include "tasks/UZadan.h"

using namespace elektr;

#ifndef ELEKTR_VERSION
#error "ELEKTR_VERSION (the project version) must be defined"
#endif

namespace {

// The options of the run's outputs and the rest; with the lab's, the program's options.
constexpr Opciya kOpciiVyvoda[] = {
    {"png", "FILE", false, "write the main window as PNG (- for standard output)"},
    {"canvas", "FILE", false, "write the drawing record of the picture"},
    {"json", "FILE", false, "write labels, arrow controls and lab state as JSON"},
    {"window", "NAME", false, "open the reader window: teoriya-kratko, teoriya-polnee or pomosch"},
    {"window-png", "FILE", false, "write the window --window opened as PNG"},
    {"window-text", "FILE", false, "write the text of that window (UTF-8)"},
    {"student", "TEXT", false, "the student's surname for the report"},
    {"group", "TEXT", false, "the student's group for the report"},
    {"answers", "FILE", false, "write the quantities to determine, the answers given and their verdicts as JSON"},
    {"report", "FILE", false, "write the report as PDF"},
    {"svg", "FILE", false, "write the picture of the lab as SVG"},
    {"key", nullptr, false, "with --theme [--task] and --report: write the teacher's key of every variant as PDF"},
    {"grade", "FILE...", false, "grade the reports again from what they record: one CSV row a file, exit status 3 when some could not be"},
    {"csv", "FILE", false, "with --grade: write the table to FILE (standard output otherwise)"},
    {"bench", "R", false, "time R full redraws; the last line is redraw median_us=M p99_us=P"},
    {"help", nullptr, false, "show the options"},
    {"version", nullptr, false, "show the program's version"},
};

// The options that name a file to write, in the order they are written.
constexpr const char* kVyvody[] = {"png", "canvas", "json", "window-png", "window-text", "answers", "report", "svg"};

// Joins the lab's options and the output options once, on the first call. The parser, --help and
// ImenaOpcii all read this one list, so an option added to either table reaches all three.
const std::vector<Opciya>& VseOpcii() {
  static const std::vector<Opciya> vse = [] {
    std::vector<Opciya> v(std::begin(kOpciiLaby), std::end(kOpciiLaby));
    v.insert(v.end(), std::begin(kOpciiVyvoda), std::end(kOpciiVyvoda));
    return v;
  }();
  return vse;
}

// The longest message line: room for a few values cut to their own length.
constexpr size_t kDlinaStroki = 1000;

// Messages go to standard error, so that an output sent to "-" has standard output to itself.
void Soobshit(const QString& message) {
  std::fprintf(stderr, "elektr: %s\n", OdnaStroka(message, kDlinaStroki).toLocal8Bit().constData());
}

// Lets a caller report an error and leave with exit status 2 in one statement.
int Fail(const QString& message) {
  Soobshit(message);
  return 2;
}

QString Z(const Opcii& p, const char* imya) { return QString::fromStdString(p.Znachenie(imya)); }

// Writes the output of option `imya`; a failure names the file and the system's reason.
bool Zapisat(const Opcii& p, const char* imya, const QByteArray& data, QString& oshibka) {
  const QString file = Z(p, imya);
  const bool stdout_ = file == QStringLiteral("-");
  // Asked before writing, so that the message can name the option that wanted standard output.
  if (stdout_ && StdoutZakryt()) {
    oshibka = QStringLiteral("standard output is closed (--%1 -)").arg(QLatin1String(imya));
    return false;
  }
  QString reason;
  if (ZapisatFail(file, data, reason)) return true;
  oshibka = QStringLiteral("cannot write %1: %2").arg(stdout_ ? QStringLiteral("standard output") : OdnaStroka(file),
                                                       reason);
  return false;
}

// The outputs are all different files, and none is in the folders the program reads its own
// texts from: a second output would replace the first, and a task or theory file would be lost.
bool ProveritVyvody(const Opcii& p, QString& oshibka) {
  // Holds the option and the place of each output passed so far. With --png a --svg a, png is
  // stored first, then svg finds the same place and the message names both options.
  std::vector<std::pair<const char*, QString>> mesta;
  for (const char* imya : kVyvody) {
    if (!p.Est(imya)) continue;
    const QString file = Z(p, imya);
    const QString mesto = MestoZapisi(file);
    // An empty place matches nothing, so two outputs without a known place are not taken for the
    // same file.
    for (const auto& [drugoe, m] : mesta)
      if (!mesto.isEmpty() && m == mesto) {
        oshibka = file == QStringLiteral("-")
                      ? QStringLiteral("--%1 and --%2 both write standard output").arg(QLatin1String(drugoe), QLatin1String(imya))
                      : QStringLiteral("--%1 and --%2 write the same file: %3")
                            .arg(QLatin1String(drugoe), QLatin1String(imya), OdnaStroka(file));
        return false;
      }
    mesta.emplace_back(imya, mesto);
    if (!VnePapokDannyh(file, oshibka)) return false;
  }
  return true;
}

// Times full redraws on the window's image and prints the median and the 99th percentile.
void ReportRedrawTimes(TFElektr& w, int runs) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(runs));
  Lab& lab = w.lab();
  for (int i = 0; i < runs; ++i) {
    // steady_clock does not jump when the system time is set, so a run cannot come out negative or
    // far too long.
    const auto t0 = std::chrono::steady_clock::now();
    w.Road([&lab](Canvas& c) { Pererisovka(lab, c); });
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  // Needs at least one sample; PodgotovitZapusk refuses a count below 1. For 10 runs the median is
  // us[5], the upper of the two middle times, and the percentile index is 9.9 cut to 9, the
  // slowest run. The min keeps that index inside the vector.
  const double median = us[us.size() / 2];
  const double p99 = us[std::min(us.size() - 1, static_cast<size_t>(static_cast<double>(us.size()) * 0.99))];
  const QString line = QStringLiteral("redraw median_us=%1 p99_us=%2\n")
                           .arg(QString::number(median, 'f', 1), QString::number(p99, 'f', 1));
  QString reason;
  ZapisatFail(QStringLiteral("-"), line.toUtf8(), reason);  // a failure shows at the final flush
}

}  // namespace

// Taken from the parser's own table, so that the split between Qt's options and the program's
// knows the same names as RazobratOpcii.
QStringList ImenaOpcii() {
  QStringList out;
  for (const Opciya& o : VseOpcii()) out << QLatin1String(o.imya);
  return out;
}

// Goes from the runs that end here to those that need a window: grading, parsing, --help and
// --version, the key, then the lab's plan and the options that depend on it. Every false return
// sets `status` first, and `z` may then be partly filled, so it is of use only after true.
bool PodgotovitZapusk(const QStringList& arguments, ZapuskBezOkna& z, int& status) {
  // Reports the error, sets status 2 and gives the false that the caller returns.
  auto otkaz = [&status](const QString& soobshchenie) {
    status = Fail(soobshchenie);
    return false;
  };
  // Grading takes a list of files and no display: it is done here, before Qt starts.
  if (EtoOcenivanie(arguments)) {
    status = Ocenit(arguments);
    return false;
  }
  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(a.toStdString());
  Opcii& p = z.opcii;
  std::string oshibka;
  if (!RazobratOpcii(args, VseOpcii(), p, oshibka)) return otkaz(QString::fromStdString(oshibka));
  // Answered before the checks below, so --help works next to options that would be refused
  // together. A parsing error still comes first, and with both options given only --help is
  // answered.
  for (const char* o : {"help", "version"}) {
    if (!p.Est(o)) continue;
    QString reason;
    // The string_view compares the text; == on two char pointers would compare addresses.
    const QByteArray tekst = std::string_view(o) == "help" ? Spravka(VseOpcii()).toUtf8()
                                                          : QByteArrayLiteral("elektr " ELEKTR_VERSION "\n");
    if (StdoutZakryt()) return otkaz(QStringLiteral("standard output is closed (--%1)").arg(QLatin1String(o)));
    if (!ZapisatFail(QStringLiteral("-"), tekst, reason)) return otkaz("cannot write standard output: " + reason);
    status = 0;
    return false;
  }

  // A grading run has already returned above, so --csv here has no --grade to serve.
  if (p.Est("csv")) return otkaz(QStringLiteral("--csv needs --grade FILE…"));
  if (p.Est("key")) {
    const ProverkaKlyucha k = ProveritKlyuch(p);
    if (!k.plan) return otkaz(QString::fromStdString(k.oshibka));
    // Goes through the output options only; the options that choose the theme and the task are in
    // the lab's table and were checked by ProveritKlyuch. Anything else here, such as --png or
    // --bench, needs the window that a key run never makes.
    for (const Opciya& o : kOpciiVyvoda)
      if (p.Est(o.imya) && std::string_view(o.imya) != "key" && std::string_view(o.imya) != "report")
        return otkaz(QStringLiteral("--key writes only --report FILE; it takes no --%1").arg(QLatin1String(o.imya)));
    if (!p.Est("report")) return otkaz(QStringLiteral("--key needs --report FILE"));
    // From here a set `klyuch` marks the run as a key; `z.plan` keeps its defaults and RunHeadless
    // returns before reading it.
    z.klyuch = k.plan;
    status = 0;
    return true;
  }
  ProverkaZapuska proverka = ProveritZapusk(p);
  if (!proverka.plan) return otkaz(QString::fromStdString(proverka.oshibka));
  z.plan = std::move(*proverka.plan);
  // A title plan has no lab behind it, so the outputs and the timing that need one are refused.
  // The pictures, the JSON and the reader window stay allowed.
  const bool onTitle = z.plan.titul;
  for (const char* o : {"student", "group", "answers", "report", "svg"})
    if (onTitle && p.Est(o)) return otkaz(QStringLiteral("--%1 needs a lab (--theme, --variant)").arg(QLatin1String(o)));
  if (p.Est("window")) {
    const QString v = Z(p, "window");
    if (v == "teoriya-kratko") z.okno = TFTeoriya::Tekst::Kratko;
    else if (v == "teoriya-polnee") z.okno = TFTeoriya::Tekst::Polnee;
    else if (v == "pomosch") z.okno = TFTeoriya::Tekst::Pomosch;
    else return otkaz("--window must be teoriya-kratko, teoriya-polnee or pomosch: " + OdnaStroka(v));
  }
  // A wrong window name has already ended the run, so an empty `okno` means that --window was not
  // given.
  if (!z.okno && (p.Est("window-png") || p.Est("window-text")))
    return otkaz("--window-png and --window-text need --window NAME");
  if (p.Est("bench")) {
    const auto r = CeloeChislo(p.Znachenie("bench"));
    // The lower bound gives ReportRedrawTimes a sample to take its median from, and 0 stays free
    // to mean "no timing". The upper bound keeps the cast to int and the reserved vector within
    // reason.
    if (!r || *r < 1 || *r > 1000000) return otkaz("--bench needs a count 1..1000000: " + OdnaStroka(Z(p, "bench")));
    if (onTitle) return otkaz("--bench needs a lab (--theme, --variant)");
    z.benchRuns = static_cast<int>(*r);
  }
  // Printed once all checks have passed, so a refused run shows its error line without these
  // remarks.
  for (const std::string& s : z.plan.zamechaniya) Soobshit(QString::fromStdString(s));
  status = 0;
  return true;
}

// Brings the lab to the asked state by way of the window, then writes the outputs in the order of
// kVyvody, and last the timing. The first failure ends the run with status 2; files written before
// it stay.
int RunHeadless(const ZapuskBezOkna& z) {
  const Opcii& p = z.opcii;
  const PlanLaby& plan = z.plan;
  QString oshibka;
  // Comes before any work, so that a clash of outputs is found while nothing has been written.
  if (!ProveritVyvody(p, oshibka)) return Fail(oshibka);
  if (z.klyuch) {
    // The key is made without the main window. An empty PDF means failure and is caught before it
    // could replace an existing file.
    const QByteArray pdf = KlyuchPdf(SobratKlyuch(z.klyuch->tema, z.klyuch->nomZad));
    if (pdf.isEmpty()) return Fail("cannot make the key");
    if (!Zapisat(p, "report", pdf, oshibka)) return Fail(oshibka);
    if (QString reason; !ZakrytStdout(reason)) return Fail("cannot write standard output: " + reason);
    return 0;
  }

  // The argument asks for the drawing record, which only the --canvas output below reads.
  TFElektr w(p.Est("canvas"));
  // No one to click a message box away: a task file that cannot be read is one line on stderr;
  // the reader window at its default place, the student's settings left alone.
  w.BezEkrana([](const QString& tekst) { Soobshit(tekst); });
  Lab& lab = w.lab();
  if (!plan.titul) {
    TFWar* war = w.FWar();
    const int32_t nomWar = plan.nomWar;
    // Relies on the plan having a theme whenever it is not the title; an empty one must not get
    // this far.
    const KodTemy tema = *plan.tema;
    // Must be queued before PuskBtnClick: a zero timer fires when an event loop next runs, here
    // while the dialog is waiting for its user. It then sets the variant, confirms it and presses
    // the theme button, in the order a student would.
    QTimer::singleShot(0, war, [war, nomWar, tema] {
      war->WarSE->setValue(nomWar);
      war->WarBtn->click();
      war->ThemeButton(tema)->click();
    });
    w.PuskBtnClick();
    // Chosen after the dialogs have returned, on the lab they started. The test is for a task
    // being given, not for its number.
    if (plan.nomZad) w.ZadMMVybor(*plan.nomZad);
  }
  // Shown with the lab on it: nothing paints it while the dialogs are up.
  w.show();
  std::string nePokazan;
  // The steps draw as they go, so they run on the window's canvas. A step that could not be shown
  // leaves its text in `nePokazan`, and the run fails before writing anything.
  if (EstShagi(plan)) w.Road([&](Canvas& c) { VypolnitShagi(lab, c, plan, nePokazan); });
  if (!nePokazan.empty()) return Fail(QString::fromStdString(nePokazan));

  // Matched to the lab once and used by both --answers and --report, so the two agree. It stays
  // empty on the title.
  std::vector<std::string> otvety;
  if (std::string o; !plan.titul && !OtvetyPoImenam(plan.otvety, lab, otvety, o)) return Fail(QString::fromStdString(o));

  if (z.okno) w.FTeoriya()->Pokazat(*z.okno);

  if (p.Est("png")) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // grab() draws the window itself instead of copying the screen, so the reader window opened
    // above does not cover it. The PNG is made in memory first: a failed encoding leaves the file
    // untouched, and "-" needs no case of its own.
    if (!w.grab().save(&buf, "PNG") || bytes.isEmpty()) return Fail("cannot make the PNG picture of the window");
    if (!Zapisat(p, "png", bytes, oshibka)) return Fail(oshibka);
  }
  if (p.Est("canvas") && !Zapisat(p, "canvas", QByteArray::fromStdString(w.Record()->PictureText()), oshibka))
    return Fail(oshibka);
  if (p.Est("json") && !Zapisat(p, "json", QByteArray::fromStdString(JsonLaby(lab)), oshibka)) return Fail(oshibka);
  if (p.Est("window-png")) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!w.FTeoriya()->grab().save(&buf, "PNG") || bytes.isEmpty())
      return Fail("cannot make the PNG picture of the reader window");
    if (!Zapisat(p, "window-png", bytes, oshibka)) return Fail(oshibka);
  }
  if (p.Est("window-text")) {
    // A picture stands in the plain text as a mark.
    const QString tekst =
        w.FTeoriya()->Brauzer->toPlainText().replace(QChar::ObjectReplacementCharacter, QStringLiteral("[рисунок]"));
    // Written as UTF-8 whatever the locale, unlike the messages on standard error.
    if (!Zapisat(p, "window-text", tekst.toUtf8(), oshibka)) return Fail(oshibka);
  }
  if (p.Est("answers") && !Zapisat(p, "answers", QByteArray::fromStdString(JsonOtvetov(lab, otvety)), oshibka)) return Fail(oshibka);
  if (p.Est("report")) {
    DannyeOtcheta d;
    d.familiya = Z(p, "student");
    d.gruppa = Z(p, "group");
    d.otvety = otvety;
    d.vremya = QDateTime::currentDateTime();
    const QByteArray pdf = OtchetPdf(lab, d);
    if (pdf.isEmpty()) return Fail("cannot make the report");
    if (!Zapisat(p, "report", pdf, oshibka)) return Fail(oshibka);
  }
  if (p.Est("svg")) {
    const QByteArray svg = RisunokSvg(lab);
    // Tested before Zapisat, so that a failed picture does not leave an empty file.
    if (svg.isEmpty()) return Fail("cannot make the SVG picture");
    if (!Zapisat(p, "svg", svg, oshibka)) return Fail(oshibka);
  }
  // After the other outputs, so that the redraws cannot affect them and the timing is the last
  // line on standard output.
  if (z.benchRuns > 0) ReportRedrawTimes(w, z.benchRuns);
  // Buffered output can fail as late as this, for example on a full disk. Without the check the
  // run would report success for output that was lost.
  if (QString reason; !ZakrytStdout(reason)) return Fail("cannot write standard output: " + reason);
  return 0;
}
