// The headless options of the program itself: outputs, order of the steps, errors.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Wyvod {
  int code = -1;
  QByteArray out, err;
};

Wyvod Elektr(const QStringList& args) {
  QProcess p;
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
  EXPECT_EQ(Caption(j, "IzmenLab3"), QStringLiteral("  f    =    40.0     Гц"));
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
