// The headless options of the program itself: outputs, order of the steps, errors.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QProcessEnvironment>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "Piksely.h"

namespace {

struct Wyvod {
  int code = -1;
  QByteArray out, err;
};

// A program run to its end (within 20 s; code -1 when it does not end).
Wyvod Dozhdatsya(QProcess& p, const QString& program, const QStringList& args, const QString& cwd) {
  if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
  p.start(program, args);
  Wyvod r;
  if (!p.waitForFinished(20000)) return r;
  r.code = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

Wyvod Elektr(const QStringList& args, const QString& cwd = {}, const QString& stdoutFile = {},
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
  return Dozhdatsya(p, QStringLiteral(ELEKTR_BINARY), args, cwd);
}

// The program run with one more environment variable (and without an inherited QT_SCALE_FACTOR).
Wyvod ElektrS(const char* name, const QString& value, const QStringList& args) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_SCALE_FACTOR");
  env.insert(QString::fromLatin1(name), value);
  return Elektr(args, {}, {}, env);
}

QJsonObject Json(const QStringList& args) {
  const Wyvod r = Elektr(args + QStringList{"--json", "-"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out).object();
}

QString Caption(const QJsonObject& j, const char* label) {
  return j["labels"][label]["caption"].toString();
}

}  // namespace

TEST(Headless, StartsTheLabAsTheStudentWould) {
  const QJsonObject j = Json({"--theme", "PARA", "--variant", "5"});
  EXPECT_EQ(j["state"]["Tema"].toString(), QStringLiteral("PARA"));
  EXPECT_EQ(j["state"]["NomWar"].toInt(), 5);
  EXPECT_EQ(j["state"]["NomCxem"].toInt(), 5);
  EXPECT_EQ(Caption(j, "TemaLab"), QStringLiteral("Параллельное включение R,L,C"));
  EXPECT_EQ(Caption(j, "IzmerLab1"), QStringLiteral("A   - 0.675 A"));
  EXPECT_TRUE(j["labels"]["ParamGB"]["visible"].toBool());
  // Arrays from the first index the lab uses: PostZn[1..5], TokR[0..4], NaprL[1..2].
  EXPECT_EQ(j["state"]["PostZn"].toArray().size(), 5);
  EXPECT_EQ(j["state"]["PostZn"].toArray()[0].toInt(), 300);
  EXPECT_EQ(j["state"]["TokR"].toArray().size(), 5);
  EXPECT_EQ(j["state"]["NaprL"].toArray().size(), 2);
  EXPECT_EQ(j["updown"]["UpD2"]["position"].toInt(), 300);
  EXPECT_EQ(j["updown"]["UpD2"]["max"].toInt(), 700);
}

TEST(Headless, TaskThenStepsInOrderThenFrame) {
  const QJsonObject j = Json({"--theme", "REZI", "--variant", "1", "--task", "3", "--set", "UpD3=400", "--set",
                              "UpD1=2000", "--masht", "0.5", "--xperem", "100", "--view", "fazu"});
  EXPECT_EQ(j["state"]["NomZad"].toInt(), 3);
  EXPECT_EQ(Caption(j, "BtnN"), QStringLiteral("3"));
  EXPECT_EQ(Caption(j, "IzmenLab3"), QStringLiteral("  f    =    40.0"));
  EXPECT_EQ(j["updown"]["UpD1"]["position"].toInt(), 1000);  // clamped after the rescaling to 320
  EXPECT_DOUBLE_EQ(j["state"]["Masht"].toDouble(), 0.5);
  EXPECT_EQ(j["state"]["XPerem"].toInt(), 100);
  EXPECT_TRUE(j["state"]["FazUWid"].toBool());
  EXPECT_FALSE(j["state"]["FazIWid"].toBool());
}

TEST(Headless, PngAndCanvasOfTheTitleScreen) {
  QTemporaryDir dir;
  const QString png = dir.filePath("t.png"), rec = dir.filePath("t.txt");
  const Wyvod r = Elektr({"--title", "--png", png, "--canvas", rec});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QImage img(png);
  EXPECT_GE(img.width(), 1000);
  EXPECT_GE(img.height(), 700);
  QFile f(rec);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.startsWith("text 505 80 12 a\nline 500 100 700 446 clBlack\n")) << text.left(80).toStdString();
  EXPECT_FALSE(text.contains("fill"));  // the title screen is drawn without a clear
}

TEST(Headless, BenchPrintsItsFiguresLast) {
  const Wyvod r = Elektr({"--theme", "ZWEZNo", "--variant", "2", "--bench", "5"});
  ASSERT_EQ(r.code, 0);
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  EXPECT_TRUE(lines.last().startsWith("redraw median_us=")) << r.out.toStdString();
  EXPECT_TRUE(lines.last().contains(" p99_us="));
}

TEST(Headless, BadInputGetsOneLineAndStatusTwo) {
  struct Case {
    QStringList args;
    const char* names;
  } const cases[] = {
      {{"--bogus"}, "bogus"},
      {{"--theme", "XYZ", "--variant", "1"}, "XYZ"},
      {{"--theme", "POSL", "--variant", "0"}, "variant"},
      {{"--theme", "POSL", "--variant", "11"}, "11"},
      {{"--theme", "POSL"}, "--variant"},
      {{"--theme", "POSL", "--variant", "1", "--task", "3"}, "task"},
      {{"--theme", "ZWEZNn", "--variant", "1", "--set", "UpD3=50"}, "UpD3"},
      {{"--theme", "POSL", "--variant", "1", "--set", "UpD1=1.5"}, "UpD1=1.5"},
      {{"--theme", "POSL", "--variant", "1", "--view", "side"}, "side"},
      // Options are named as typed; one dash is no option of the program's.
      {{"-theme", "POST", "--variant", "1"}, "unknown option -theme"},
      {{"--thme=POST"}, "unknown option --thme"},
      {{"--theme", "POST", "--variant", "1", "--variant", "2"}, "--variant is given more than once"},
      {{"--theme", "POST", "--variant", "1", "--png", ""}, "--png needs a value"},
      {{"--theme", "POST", "--variant", "1", "--png"}, "--png needs a value"},
      {{"--theme", "POST", "--variant", "1", "--png", "a\nb.png"}, "a\\nb.png"},
      {{"--title", "--help=yes"}, "--help takes no value"},
      {{"--title", "stray"}, "unexpected argument: stray"},
      // The reader window: a name of the list, and its outputs only with it.
      {{"--theme", "POSL", "--variant", "1", "--window", "teoriya"}, "--window must be"},
      {{"--title", "--window", "Pomosch"}, "Pomosch"},
      {{"--title", "--window"}, "--window needs a value"},
      {{"--theme", "POSL", "--variant", "1", "--window-png", "w.png"}, "--window-png and --window-text need --window"},
      {{"--title", "--window-text", "-"}, "need --window"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.join(' ').toStdString());
    const Wyvod r = Elektr(k.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(k.names)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
}

namespace {

QString Prochest(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// stderr as lines.
QList<QByteArray> Stroki(const QByteArray& err) { return err.trimmed().split('\n'); }

}  // namespace

// Every output that cannot be written fully is reported in one line with the file and the
// system's reason, exit status 2; devices are written in place and stay devices.
TEST(Headless, OutputThatCannotBeWrittenIsNotClaimed) {
  QTemporaryDir dir;
  const QString full = qt_error_string(ENOSPC);
  struct Case {
    const char* option;
    QString file;
    QString reason;
  } const cases[] = {
      {"--json", "/dev/full", full},
      {"--canvas", "/dev/full", full},
      {"--png", "/dev/full", full},
      {"--json", dir.path(), qt_error_string(EISDIR)},
      {"--json", dir.filePath("no/such/folder.json"), qt_error_string(ENOENT)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.option) + " " + k.file.toStdString());
    const Wyvod r = Elektr({"--theme", "POST", "--variant", "1", k.option, k.file});
    EXPECT_EQ(r.code, 2);
    ASSERT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(k.file.toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(k.reason.toUtf8())) << r.err.toStdString();
  }
  struct stat st {};
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  // Standard output on a full device.
  const Wyvod r = Elektr({"--theme", "POST", "--variant", "1", "--json", "-"}, {}, "/dev/full");
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("standard output")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(full.toUtf8())) << r.err.toStdString();
}

// A file too large for the disk (here: for the process's file size limit) leaves the earlier file
// of that name as it was and no temporary file behind.
TEST(Headless, AFailedWriteKeepsTheEarlierFile) {
  QTemporaryDir dir;
  const QString out = dir.filePath("lab.json");
  {
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GOOD");
  }
  // With the signal of the limit ignored or left as it is: the program ignores it itself.
  for (const char* trap : {"trap '' XFSZ; ", ""}) {
    SCOPED_TRACE(trap);
    QProcess p;
    p.start("/bin/sh", {"-c", QString(trap) + "ulimit -f 2; exec \"$0\" --theme PARA --variant 1 --json \"$1\"",
                        QStringLiteral(ELEKTR_BINARY), out});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(Stroki(err).size(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(qt_error_string(EFBIG).toUtf8())) << err.toStdString();
    EXPECT_EQ(Prochest(out), QStringLiteral("GOOD"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lab.json"});
  }
  // Written in full, the file is replaced.
  const Wyvod ok = Elektr({"--theme", "PARA", "--variant", "1", "--json", out});
  EXPECT_EQ(ok.code, 0);
  EXPECT_TRUE(QJsonDocument::fromJson(Prochest(out).toUtf8()).isObject());
}

// A task file that cannot be read is one line on standard error; the lab is made all the same.
TEST(Headless, TaskFileThatCannotBeReadIsOneLine) {
  QTemporaryDir dir;
  QDir d(dir.path());
  ASSERT_TRUE(d.mkdir("Zadan"));
  const QString f = d.filePath("Zadan/POSTZad1.txt");
  auto prepare = [&](const char* kind) {
    QFile::remove(f);
    QDir(f).removeRecursively();
    const std::string k = kind;
    if (k == "folder") d.mkpath("Zadan/POSTZad1.txt");
    if (k == "dangling link") QFile::link(d.filePath("nowhere"), f);
    if (k == "link loop") QFile::link(f, f);
    if (k == "FIFO") mkfifo(QFile::encodeName(f).constData(), 0600);
    if (k == "device") QFile::link("/dev/zero", f);
    if (k == "over 4 MiB") {
      QFile big(f);
      big.open(QIODevice::WriteOnly);
      big.write(QByteArray(4 * 1024 * 1024 + 1, 'x'));
    }
  };
  for (const char* kind : {"missing", "folder", "dangling link", "link loop", "FIFO", "device", "over 4 MiB"}) {
    SCOPED_TRACE(kind);
    prepare(kind);
    const Wyvod r = Elektr({"--theme", "POST", "--variant", "1", "--task", "1", "--json", "-"}, dir.path());
    EXPECT_EQ(r.code, 0);
    const QList<QByteArray> lines = Stroki(r.err);
    ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith("elektr: Cannot open file \"" + f.toUtf8() + "\". ")) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out)["state"]["NomZad"].toInt(), 1);
  }
}

// --version prints the project's version alone, whatever else is given.
TEST(Headless, VersionIsTheProjectVersion) {
  for (const QStringList& args : {QStringList{"--version"}, QStringList{"--theme", "POST", "--version"}}) {
    const Wyvod r = Elektr(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.toStdString(), "elektr 1.0\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  }
}

// Qt's own options start the window; they are no headless run and no error.
TEST(Headless, QtOptionsStartTheWindow) {
  QProcess p;
  p.start(QStringLiteral(ELEKTR_BINARY), {"-platform", "offscreen", "-style", "fusion"});
  ASSERT_TRUE(p.waitForStarted());
  EXPECT_FALSE(p.waitForFinished(1500)) << p.readAllStandardError().toStdString();
  p.kill();
  p.waitForFinished();
}

// A nonsense QT_SCALE_FACTOR is refused before Qt starts; a scale outside its range is clamped.
TEST(Headless, ScaleFactorAndScaleOutOfRange) {
  for (const char* f : {"0", "-1", "1e6", "abc", "nan"}) {
    SCOPED_TRACE(f);
    const Wyvod r = ElektrS("QT_SCALE_FACTOR", f, {"--theme", "POST", "--variant", "1", "--png", "-"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("QT_SCALE_FACTOR")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  const Wyvod r = Elektr({"--theme", "POSL", "--variant", "1", "--masht", "1e10", "--json", "-"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("--masht 1e10")) << r.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(r.out)["state"]["Masht"].toDouble(), 512.0);
}

namespace {


}  // namespace

// At QT_SCALE_FACTOR=2, and on a screen of ratio 2, the window's picture has twice the pixels each
// way and is drawn with them: in the drawing area (below the header, above the panels) there is
// detail finer than a logical pixel, where a pixel-doubled picture has none, at the places of the
// ratio-1 picture. What is drawn does not change: the canvas record is that of ratio 1.
TEST(Headless, PngAtRatioTwoIsDrawnAtThatResolution) {
  QTemporaryDir dir;
  QFile screen(dir.filePath("screen.json"));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  screen.write(R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 1280, "height": 800, "dpr": 2}]})");
  screen.close();
  const QRect area(0, 110, 1000, 390);  // logical pixels of the window
  for (const char* theme : {"POSL", "ZWEZNo"}) {
    SCOPED_TRACE(theme);
    auto run = [&](const char* var, const QString& value, const QString& name) {
      const QString png = dir.filePath(name + ".png"), rec = dir.filePath(name + ".txt");
      const Wyvod r = ElektrS(var, value, {"--theme", theme, "--variant", "1", "--png", png, "--canvas", rec});
      EXPECT_EQ(r.code, 0) << r.err.toStdString();
      QFile f(rec);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      return std::pair{QImage(png).convertToFormat(QImage::Format_RGB32), f.readAll()};
    };
    const auto [one, rec1] = run("QT_SCALE_FACTOR", "1", "one");
    ASSERT_EQ(one.size(), QSize(1026, 740));
    const QRect ink = Ink(one, area);
    ASSERT_FALSE(ink.isEmpty());
    for (const auto& [var, value] : {std::pair{"QT_SCALE_FACTOR", QStringLiteral("2")},
                                     std::pair{"QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName()}}) {
      SCOPED_TRACE(std::string(var) + "=" + value.toStdString());
      const auto [two, rec2] = run(var, value, "two");
      ASSERT_EQ(two.size(), QSize(2052, 1480));
      const QRect area2(area.topLeft() * 2, area.size() * 2);
      EXPECT_GT(MixedBlocks(two, area2), 2000);
      const QRect ink2 = Ink(two, area2);
      EXPECT_LE((ink2.topLeft() - ink.topLeft() * 2).manhattanLength(), 2) << ink2.left() << "," << ink2.top();
      EXPECT_LE((ink2.bottomRight() - ink.bottomRight() * 2).manhattanLength(), 3)
          << ink2.right() << "," << ink2.bottom();
      EXPECT_EQ(rec2, rec1);
    }
  }
}

namespace {

// The text of a PDF as pdftotext reads it; empty when the tool is missing.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// --answers: every quantity of the lab with its exact value, the answer given and the verdict.
TEST(Headless, AnswersListEveryQuantityWithItsVerdict) {
  const Wyvod first = Elektr({"--theme", "POSL", "--variant", "1", "--answers", "-"});
  ASSERT_EQ(first.code, 0) << first.err.toStdString();
  const QJsonArray a0 = QJsonDocument::fromJson(first.out).array();
  ASSERT_EQ(a0.size(), 18);
  const double z = a0[0]["value"].toDouble();
  const QString zTyped = QString::number(z * 1.01, 'f', 2).replace('.', ',');  // within the tolerance

  const Wyvod r = Elektr({"--theme", "POSL", "--variant", "1", "--given", "Z=" + zTyped, "--given", "I=5",
                          "--given", " cos = 0.5e0", "--answers", "-"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QJsonArray a = QJsonDocument::fromJson(r.out).array();
  ASSERT_EQ(a.size(), 18);
  struct Row {
    int index;
    const char* name;
    const char* caption;
    const char* unit;
    const char* verdict;
  } const rows[] = {
      {0, "Z", "Z", "Ом", "верно"},         {1, "I", "I", "А", "неверно"},
      {4, "UL1", "UL1", "В", "нет ответа"}, {15, "Q", "Q", "вар", "нет ответа"},
      {16, "S", "S", "В·А", "нет ответа"},   {17, "cos", "cos φ", "", "неверно"},
  };
  for (const Row& k : rows) {
    SCOPED_TRACE(k.name);
    const QJsonObject o = a[k.index].toObject();
    EXPECT_EQ(o["name"].toString(), QString::fromUtf8(k.name));
    EXPECT_EQ(o["caption"].toString(), QString::fromUtf8(k.caption));
    EXPECT_EQ(o["unit"].toString(), QString::fromUtf8(k.unit));
    EXPECT_EQ(o["verdict"].toString(), QString::fromUtf8(k.verdict));
    EXPECT_TRUE(o["value"].isDouble());
  }
  EXPECT_DOUBLE_EQ(a[0]["value"].toDouble(), z);
  EXPECT_DOUBLE_EQ(a[0]["given"].toDouble(), QString(zTyped).replace(u',', u'.').toDouble());
  EXPECT_DOUBLE_EQ(a[17]["given"].toDouble(), 0.5);
  EXPECT_TRUE(a[4]["given"].isNull());
  EXPECT_GT(a[17]["value"].toDouble(), 0);
  EXPECT_LE(a[17]["value"].toDouble(), 1);
}

// --report writes the PDF of the report with the font embedded; --svg the picture.
TEST(Headless, ReportAndPictureFiles) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("otchet.pdf"), svg = dir.filePath("ris.svg");
  const Wyvod r = Elektr({"--theme", "ZWEZNn", "--variant", "3", "--task", "2", "--given", "Ua=220", "--student",
                          "Иванов И. И.", "--group", "ЭТ-21", "--report", pdf, "--svg", svg});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
  EXPECT_TRUE(Prochest(svg).contains("<svg"));
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* s : {"Отчёт по лабораторной работе", "Звезда - звезда с нулевым проводом", "Вариант 3", "Задание 2",
                        "Иванов И. И.", "ЭТ-21", "220", "Итог: верно"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
  QProcess fonts;
  fonts.start(QStringLiteral("pdffonts"), {pdf});
  ASSERT_TRUE(fonts.waitForFinished(20000));
  const QList<QByteArray> lines = fonts.readAllStandardOutput().trimmed().split('\n');
  ASSERT_GT(lines.size(), 2);
  for (qsizetype i = 2; i < lines.size(); ++i) EXPECT_TRUE(lines[i].contains(" yes ")) << lines[i].toStdString();
}

// A wrong --given, an option that needs a lab, or a report that cannot be written: one line,
// status 2, and no file left behind.
TEST(Headless, BadAnswersAndUnwritableReport) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("otchet.pdf");
  const QStringList lab{"--theme", "PARA", "--variant", "2", "--report", pdf};
  struct Case {
    QStringList args;
    const char* says;
  } const cases[] = {
      {lab + QStringList{"--given", "Z=100"}, "no quantity Z"},
      {lab + QStringList{"--given", "I=сто"}, "not a number"},
      {lab + QStringList{"--given", "I=1", "--given", "I=2"}, "more than once"},
      {lab + QStringList{"--given", "I"}, "NAME=VALUE"},
      {lab + QStringList{"--given", "=1"}, "NAME=VALUE"},
      {{"--title", "--report", pdf}, "needs a lab"},
      {{"--title", "--given", "I=1"}, "needs a lab"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.join(' ').toStdString());
    const Wyvod r = Elektr(k.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(k.says)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
  }
  for (const char* option : {"--report", "--answers", "--svg"}) {
    SCOPED_TRACE(option);
    const QString file = dir.filePath("no/such/folder/out");
    const Wyvod r = Elektr({"--theme", "POST", "--variant", "1", option, file});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(file.toUtf8())) << r.err.toStdString();
    const Wyvod full = Elektr({"--theme", "POST", "--variant", "1", option, "/dev/full"});
    EXPECT_EQ(full.code, 2);
    EXPECT_TRUE(full.err.contains(qt_error_string(ENOSPC).toUtf8())) << full.err.toStdString();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// A FIFO that no one reads is refused at once for every output, "no reader", status 2; one that is
// read gets the whole output.
TEST(Headless, AFifoWithNoReaderNeverBlocks) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("kanal");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QStringList lab{"--theme", "POST", "--variant", "1", "--window", "pomosch"};
  for (const char* option : {"--png", "--json", "--canvas", "--svg", "--report", "--answers", "--window-png",
                             "--window-text"}) {
    SCOPED_TRACE(option);
    const Wyvod r = Elektr(lab + QStringList{option, fifo});
    EXPECT_EQ(r.code, 2);
    ASSERT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("cannot write " + fifo.toUtf8() + ": no reader")) << r.err.toStdString();
  }
  QProcess reader;
  reader.start("cat", {fifo});
  ASSERT_TRUE(reader.waitForStarted());
  const Wyvod r = Elektr(lab + QStringList{"--json", fifo});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  ASSERT_TRUE(reader.waitForFinished(20000));
  EXPECT_TRUE(QJsonDocument::fromJson(reader.readAllStandardOutput()).isObject());
}

// Two outputs into one file are refused before anything is written; devices take several. The
// folders the program reads its texts from are not written into.
TEST(Headless, OutputsAreDifferentFilesOutsideTheDataFolders) {
  QTemporaryDir dir;
  QDir d(dir.path());
  ASSERT_TRUE(d.mkpath("Zadan") && d.mkpath("Teoriya"));
  QFile zadanie(d.filePath("Zadan/POSTZad1.txt"));
  ASSERT_TRUE(zadanie.open(QIODevice::WriteOnly));
  zadanie.write("task text");
  zadanie.close();
  ASSERT_TRUE(QFile::link(d.filePath("Zadan/POSTZad1.txt"), d.filePath("ssylka.txt")));
  QFile staryi(d.filePath("old.json"));
  ASSERT_TRUE(staryi.open(QIODevice::WriteOnly));
  staryi.write("OLD");
  staryi.close();
  ASSERT_TRUE(QFile::link("old.json", d.filePath("k-old.json")));
  const QStringList lab{"--theme", "POST", "--variant", "1"};
  struct Case {
    QStringList args;
    const char* says;
  } const cases[] = {
      {{"--json", "-", "--canvas", "-"}, "--canvas and --json both write standard output"},
      {{"--json", "out.json", "--svg", "./out.json"}, "--json and --svg write the same file: ./out.json"},
      {{"--json", "old.json", "--answers", "k-old.json"}, "--json and --answers write the same file: k-old.json"},
      {{"--png", "Zadan/POSTZad1.txt"}, "cannot write Zadan/POSTZad1.txt: it is in the program's data folder"},
      {{"--json", "Teoriya/new.json"}, "cannot write Teoriya/new.json: it is in the program's data folder"},
      {{"--canvas", "ssylka.txt"}, "cannot write ssylka.txt: it is in the program's data folder"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.join(' ').toStdString());
    const Wyvod r = Elektr(lab + k.args, dir.path());
    EXPECT_EQ(r.code, 2);
    ASSERT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(k.says)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_EQ(Prochest(d.filePath("Zadan/POSTZad1.txt")), QStringLiteral("task text"));
  EXPECT_FALSE(QFile::exists(d.filePath("out.json")));
  EXPECT_EQ(Prochest(d.filePath("old.json")), QStringLiteral("OLD"));
  EXPECT_FALSE(QFile::exists(d.filePath("Teoriya/new.json")));
  // A device takes any number of outputs; different files are fine.
  const Wyvod r = Elektr(lab + QStringList{"--png", "/dev/null", "--json", "/dev/null", "--canvas", "c.txt", "--svg",
                                          "s.svg"},
                         dir.path());
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(d.filePath("c.txt")) && QFile::exists(d.filePath("s.svg")));
}

namespace {

// The program run by the shell with its standard descriptors as `redirect` leaves them.
Wyvod CherezShell(const QString& redirect, const QStringList& args, const QString& cwd = {}) {
  QProcess p;
  return Dozhdatsya(p, "/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" " + redirect, QStringLiteral(ELEKTR_BINARY)} + args,
                    cwd);
}

}  // namespace

// A closed standard descriptor is no free number for the next file: output to a closed standard
// output fails and says so, and nothing is written into a descriptor that is not its own.
TEST(Headless, ClosedStandardDescriptors) {
  const QStringList lab{"--theme", "POST", "--variant", "1"};
  for (const char* o : {"--json", "--canvas", "--png"}) {
    SCOPED_TRACE(o);
    const Wyvod r = CherezShell(">&-", lab + QStringList{o, "-"});
    EXPECT_EQ(r.code, 2);
    ASSERT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("standard output is closed")) << r.err.toStdString();
  }
  for (const char* o : {"--version", "--help"}) {
    const Wyvod r = CherezShell(">&-", {o});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("standard output is closed")) << r.err.toStdString();
  }
  QTemporaryDir dir;
  const QString json = dir.filePath("lab.json");
  const Wyvod r = CherezShell(">&- <&-", lab + QStringList{"--json", json});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(QJsonDocument::fromJson(Prochest(json).toUtf8()).isObject());
  // With standard error closed, a task file that cannot be read is said nowhere; the JSON on
  // standard output stays JSON.
  const Wyvod e = CherezShell("2>&- <&-", lab + QStringList{"--task", "1", "--json", "-"}, dir.path());
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(QJsonDocument::fromJson(e.out).isObject()) << e.out.left(200).toStdString();
}

namespace {

// An X display number that no server has here.
QString NetDispleya() {
  for (int n = 9999; n > 9000; --n)
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) return QStringLiteral(":%1").arg(n);
  return {};
}

QProcessEnvironment BezDispleya() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "XDG_SESSION_TYPE"})
    env.remove(v);
  return env;
}

}  // namespace

// No usable display, whatever the cause: one line and status 1, never Qt's abort. --version and
// --help answer before any platform starts.
TEST(Headless, NoUsableDisplayIsOneLine) {
  const QString stale = NetDispleya();
  ASSERT_FALSE(stale.isEmpty());
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, QString>> env;
    QStringList args;
  } const cases[] = {
      {"nothing", {}, {}},
      {"QT_QPA_PLATFORM empty", {{"QT_QPA_PLATFORM", ""}}, {}},
      {"stale DISPLAY", {{"DISPLAY", stale}}, {}},
      {"bogus WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", "bogus-wayland-0"}}, {}},
      {"Wayland asked for", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "bogus-wayland-0"}}, {}},
      {"-platform xcb", {}, {"-platform", "xcb"}},
      {"headless on xcb", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", stale}}, {"--theme", "POSL", "--variant", "1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QProcessEnvironment env = BezDispleya();
    for (const auto& [n, v] : k.env) env.insert(QString::fromLatin1(n), v);
    const Wyvod r = Elektr(k.args, {}, {}, env);
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("elektr: no ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("display")) << r.err.toStdString();
  }
  QProcessEnvironment env = BezDispleya();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", stale);
  const Wyvod v = Elektr({"--version"}, {}, {}, env);
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out, "elektr 1.0\n");
  const Wyvod h = Elektr({"--help"}, {}, {}, env);
  EXPECT_EQ(h.code, 0);
  EXPECT_TRUE(h.out.contains("--theme CODE")) << h.out.toStdString();
}

// QT_FONT_DPI and QT_SCREEN_SCALE_FACTORS are checked like QT_SCALE_FACTOR.
TEST(Headless, FontDpiAndScreenScaleFactorsOutOfRange) {
  struct Case {
    const char* var;
    const char* value;
    int code;
  } const cases[] = {
      {"QT_FONT_DPI", "20000", 2},      {"QT_FONT_DPI", "5000", 2},    {"QT_FONT_DPI", "0", 2},
      {"QT_FONT_DPI", "96.5", 2},       {"QT_FONT_DPI", "0x60", 2},    {"QT_FONT_DPI", "abc", 2},
      {"QT_FONT_DPI", "144", 0},        {"QT_SCREEN_SCALE_FACTORS", "100", 2},
      {"QT_SCREEN_SCALE_FACTORS", "1;20", 2}, {"QT_SCREEN_SCALE_FACTORS", "screen=0", 2},
      {"QT_SCREEN_SCALE_FACTORS", "nan", 2},  {"QT_SCREEN_SCALE_FACTORS", "1;1.5;", 0},
      {"QT_SCREEN_SCALE_FACTORS", "offscreen=2", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.var) + "=" + k.value);
    const Wyvod r = ElektrS(k.var, QString::fromUtf8(k.value), {"--theme", "POST", "--variant", "1", "--png", "-"});
    EXPECT_EQ(r.code, k.code) << r.err.toStdString();
    if (k.code == 0) continue;
    EXPECT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(k.var)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_SCALE_FACTOR", "4");
  env.insert("QT_SCREEN_SCALE_FACTORS", "4");
  const Wyvod r = Elektr({"--theme", "POST", "--variant", "1", "--png", "-"}, {}, {}, env);
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("at most 8")) << r.err.toStdString();
}

// The runtime folder the program makes for itself is gone after SIGTERM and SIGINT too, and the
// signal still ends the program.
TEST(Headless, RuntimeFolderGoesOnTermAndInt) {
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    QTemporaryDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", tmp.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ELEKTR_BINARY), {"--theme", "POSL", "--variant", "1", "--bench", "1000000"});
    ASSERT_TRUE(p.waitForStarted());
    const QDir d(tmp.path());
    const auto papki = [&d] { return d.entryList({"elektr-runtime-*"}, QDir::Dirs | QDir::NoDotAndDotDot); };
    for (int i = 0; i < 200 && papki().isEmpty(); ++i) QThread::msleep(20);
    ASSERT_EQ(papki().size(), 1);
    QThread::msleep(300);  // well inside the run
    ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), sig), 0);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(p.exitCode(), sig);
    EXPECT_TRUE(papki().isEmpty()) << papki().join(' ').toStdString();
  }
}

// An error line shows a huge value cut to its start and end.
TEST(Headless, AHugeValueIsCutInItsLine) {
  const QString huge = "A" + QString(130000, u'x') + "Z";
  for (const QStringList& args : {QStringList{"--theme", huge, "--variant", "1"},
                                  QStringList{"--theme", "POST", "--variant", "1", "--json", "/no/such/" + huge}}) {
    const Wyvod r = Elektr(args);
    EXPECT_EQ(r.code, 2);
    ASSERT_EQ(Stroki(r.err).size(), 1);
    EXPECT_LT(r.err.size(), 400) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("\u2026")) << r.err.toStdString();
    EXPECT_TRUE(r.err.trimmed().endsWith("xZ") || r.err.contains("xZ:")) << r.err.toStdString();
  }
}

// A headless run leaves the settings alone: a settings file that is a FIFO or a device is never
// opened, so nothing waits on it and nothing is said of it. (A window run that uses them says
// once why they are not kept: the window-manager test.)
TEST(Headless, SettingsFileThatCannotBeReadIsLeftAlone) {
  for (const char* kind : {"FIFO", "device"}) {
    SCOPED_TRACE(kind);
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath("elektrlab.org"));
    const QString conf = config.filePath("elektrlab.org/elektr.conf");
    if (std::string(kind) == "FIFO") ASSERT_EQ(mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
    else ASSERT_TRUE(QFile::link("/dev/zero", conf));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    const Wyvod r = Elektr({"--theme", "POSL", "--variant", "1", "--window", "teoriya-kratko", "--json", "-"}, {}, {}, env);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(r.out).isObject());
  }
}
