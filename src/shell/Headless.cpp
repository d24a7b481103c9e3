// Headless runs: --theme, --variant, --task, --set, --masht, --xperem, --yperem, --view, outputs.
#include "shell/Headless.h"

#include <QCommandLineParser>
#include <QBuffer>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include <optional>
#include <string>

#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "shell/JsonExport.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "elektr: %s\n", message.toLocal8Bit().constData());
  return 2;
}

std::optional<long long> WholeNumber(const QString& s) {
  bool ok = false;
  const long long v = s.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

bool WriteOut(const QString& file, const QByteArray& data) {
  if (file == QStringLiteral("-")) {
    std::fwrite(data.constData(), 1, static_cast<size_t>(data.size()), stdout);
    std::fflush(stdout);
    return true;
  }
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(data) == data.size();
}

struct Shag {
  int row;
  int32_t position;
};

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
  std::printf("redraw median_us=%.1f p99_us=%.1f\n", median, p99);
}

}  // namespace

bool HeadlessRequested(int argc, char**) { return argc > 1; }

int RunHeadless(const QStringList& arguments) {
  QCommandLineParser p;
  const QCommandLineOption theme("theme", "Theme code.", "CODE"), variant("variant", "Variant 1..10.", "N"),
      task("task", "Task number.", "K"), set("set", "Step a row: UpD1=P, UpD2=P, UpD3=P.", "UpDk=P"),
      masht("masht", "Diagram scale.", "M"), xperem("xperem", "Horizontal offset.", "X"),
      yperem("yperem", "Vertical offset.", "Y"), view("view", "lin, fazu, fazi or all.", "V"),
      png("png", "Write the window as PNG.", "FILE"), canvas("canvas", "Write the canvas record.", "FILE"),
      json("json", "Write the view and lab state.", "FILE"), title("title", "Stay on the title screen."),
      bench("bench", "Time R full redraws on the window's image.", "R"),
      help("help", "Show the options.");
  p.addOptions({theme, variant, task, set, masht, xperem, yperem, view, png, canvas, json, title, bench, help});
  if (!p.parse(arguments)) return Fail(p.errorText());
  if (p.isSet(help)) {
    std::fputs(p.helpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (!p.positionalArguments().isEmpty()) return Fail("unexpected argument: " + p.positionalArguments().first());

  const bool onTitle = p.isSet(title);
  const std::string tema = p.value(theme).toStdString();
  int32_t nomWar = 0;
  if (!onTitle) {
    if (!p.isSet(theme)) return Fail("--theme CODE is needed (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo), or --title");
    if (TemaTitle(tema).empty()) return Fail("unknown theme code: " + p.value(theme));
    if (!p.isSet(variant)) return Fail("--variant N (1..10) is needed");
    const auto n = WholeNumber(p.value(variant));
    if (!n || *n < 1 || *n > 10) return Fail("variant must be 1..10: " + p.value(variant));
    nomWar = static_cast<int32_t>(*n);
  } else if (p.isSet(theme) || p.isSet(variant) || p.isSet(task) || p.isSet(set)) {
    return Fail("--title cannot be combined with --theme, --variant, --task or --set");
  }

  std::optional<int32_t> nomZad;
  if (p.isSet(task)) {
    const auto k = WholeNumber(p.value(task));
    if (!k || *k < 1 || *k > ChisloZadanii(tema))
      return Fail(QString("task of %1 must be 1..%2: %3").arg(p.value(theme)).arg(ChisloZadanii(tema)).arg(p.value(task)));
    nomZad = static_cast<int32_t>(*k);
  }
  std::vector<Shag> shagi;
  for (const QString& s : p.values(set)) {
    const int eq = s.indexOf('=');
    const QString name = s.left(eq);
    const int row = name == "UpD1" ? 1 : name == "UpD2" ? 2 : name == "UpD3" ? 3 : 0;
    const auto pos = eq > 0 ? WholeNumber(s.mid(eq + 1)) : std::nullopt;
    if (row == 0 || !pos) return Fail("--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: " + s);
    shagi.push_back({row, Clamp32(*pos)});
  }
  std::optional<double> m;
  if (p.isSet(masht)) {
    bool ok = false;
    m = p.value(masht).toDouble(&ok);
    if (!ok || !(*m > 0) || *m > 1e12) return Fail("--masht needs a positive number: " + p.value(masht));
  }
  std::optional<int32_t> xp, yp;
  if (p.isSet(xperem)) {
    const auto v = WholeNumber(p.value(xperem));
    if (!v) return Fail("--xperem needs a whole number: " + p.value(xperem));
    xp = Clamp32(*v);
  }
  if (p.isSet(yperem)) {
    const auto v = WholeNumber(p.value(yperem));
    if (!v) return Fail("--yperem needs a whole number: " + p.value(yperem));
    yp = Clamp32(*v);
  }
  const QString wid = p.value(view);
  if (p.isSet(view) && wid != "lin" && wid != "fazu" && wid != "fazi" && wid != "all")
    return Fail("--view must be lin, fazu, fazi or all: " + wid);

  int benchRuns = 0;
  if (p.isSet(bench)) {
    const auto r = WholeNumber(p.value(bench));
    if (!r || *r < 1 || *r > 1000000) return Fail("--bench needs a count 1..1000000: " + p.value(bench));
    if (onTitle) return Fail("--bench needs a lab (--theme, --variant)");
    benchRuns = static_cast<int>(*r);
  }

  TFElektr w(p.isSet(canvas));
  w.show();
  Lab& lab = w.lab();
  if (!onTitle) {
    TFWar* war = w.FWar;
    QTimer::singleShot(0, war, [war, nomWar, tema] {
      war->WarSE->setValue(nomWar);
      war->WarBtn->click();
      war->ThemeButton(tema)->click();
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
  if (p.isSet(view)) {
    const bool u = wid == "fazu" || wid == "all", i = wid == "fazi" || wid == "all";
    w.Road([&lab, u, i](Canvas& c) { WidKomanda(lab, c, u, i); });
  } else if (!onTitle || m || xp || yp) {
    w.Road([&lab](Canvas& c) { PeremRedraw(lab, c); });
  }

  if (p.isSet(png)) {
    QByteArray bytes;
    {
      QPixmap pix = w.grab();
      QBuffer buf(&bytes);
      buf.open(QIODevice::WriteOnly);
      pix.save(&buf, "PNG");
    }
    if (!WriteOut(p.value(png), bytes)) return Fail("cannot write " + p.value(png));
  }
  if (p.isSet(canvas) && !WriteOut(p.value(canvas), QByteArray::fromStdString(w.Record()->PictureText())))
    return Fail("cannot write " + p.value(canvas));
  if (p.isSet(json) && !WriteOut(p.value(json), LabJson(lab))) return Fail("cannot write " + p.value(json));
  if (benchRuns > 0) ReportRedrawTimes(w, benchRuns);
  return 0;
}
