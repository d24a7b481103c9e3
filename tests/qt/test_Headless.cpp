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
#include <cerrno>

#include <sys/stat.h>

namespace {

struct Wyvod {
  int code = -1;
  QByteArray out, err;
};

Wyvod Elektr(const QStringList& args, const QString& cwd = {}, const QString& stdoutFile = {}) {
  QProcess p;
  if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
  if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
  p.start(QStringLiteral(ELEKTR_BINARY), args);
  Wyvod r;
  if (!p.waitForFinished(20000)) return r;
  r.code = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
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
  QProcess p;
  p.start("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" --theme PARA --variant 1 --json \"$1\"",
                      QStringLiteral(ELEKTR_BINARY), out});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 2);
  const QByteArray err = p.readAllStandardError();
  EXPECT_EQ(Stroki(err).size(), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(qt_error_string(EFBIG).toUtf8())) << err.toStdString();
  EXPECT_EQ(Prochest(out), QStringLiteral("GOOD"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lab.json"});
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
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", f);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ELEKTR_BINARY), {"--theme", "POST", "--variant", "1", "--png", "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(Stroki(err).size(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("QT_SCALE_FACTOR")) << err.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
  }
  const Wyvod r = Elektr({"--theme", "POSL", "--variant", "1", "--masht", "1e10", "--json", "-"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Stroki(r.err).size(), 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("--masht 1e10")) << r.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(r.out)["state"]["Masht"].toDouble(), 512.0);
}
