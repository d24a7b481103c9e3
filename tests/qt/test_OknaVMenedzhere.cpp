// The program's windows under a real window manager (Xvfb and openbox): frames where they belong.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

// A display of our own with openbox on it, and the program started in it.
class Stol {
 public:
  // The tools are part of the test command's packages; without them the test is skipped.
  static QString NetInstrumenta() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) return QStringLiteral("%1 is not installed").arg(tool);
    return {};
  }

  bool Zapustit(QString& why) {
    // Xvfb picks a free display itself and writes its number to standard output.
    x_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!Zhdat([this] { return x_.canReadLine() || x_.waitForReadyRead(50); })) {
      why = "Xvfb did not start: " + QString::fromUtf8(x_.readAllStandardError());
      return false;
    }
    display_ = ":" + QString::fromUtf8(x_.readLine()).trimmed();
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", display_);
    env_.insert("QT_QPA_PLATFORM", "xcb");
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
    // xdotool matches the Russian titles as regular expressions, which the C locale cannot read.
    env_.insert("LC_ALL", "C.UTF-8");
    if (!Zhdat([this] { return Vypolnit("xwininfo", {"-root"}).has_value(); })) {
      why = "the display " + display_ + " does not answer";
      return false;
    }
    wm_.setProcessEnvironment(env_);
    wm_.start("openbox", {});
    if (!Zhdat([this] {
          const auto r = Vypolnit("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
          return r && r->contains("window id");
        })) {
      why = "openbox did not start";
      return false;
    }
    lab_.setProcessEnvironment(env_);
    lab_.start(QStringLiteral(ELEKTR_BINARY), {});
    return true;
  }

  ~Stol() {
    for (QProcess* p : {&lab_, &wm_, &x_}) {
      p->terminate();  // Xvfb removes its lock file
      if (!p->waitForFinished(3000)) p->kill();
    }
  }

  // Output of a tool run on the display; nullopt when it failed.
  std::optional<QString> Vypolnit(const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(tool, args);
    if (!p.waitForFinished(5000) || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  static bool Zhdat(const std::function<bool()>& gotovo, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (gotovo()) return true;
      QThread::msleep(50);
    }
    return false;
  }

  // The id of the visible window with this exact title.
  QString Okno(const QString& title) {
    const auto r = Vypolnit("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
    return r ? r->split('\n', Qt::SkipEmptyParts).value(0) : QString();
  }

  // The rectangle the window's frame covers: the window plus the extents its manager gives it.
  std::optional<QRect> Ramka(const QString& id) {
    const auto info = Vypolnit("xwininfo", {"-id", id});
    const auto ext = Vypolnit("xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
    if (!info || !ext) return std::nullopt;
    auto num = [&](const char* key) {
      const auto m = QRegularExpression(QString(key) + R"(:\s+(-?\d+))").match(*info);
      return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const auto e = QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(*ext);
    if (!e.hasMatch()) return std::nullopt;
    const int l = e.captured(1).toInt(), r = e.captured(2).toInt(), t = e.captured(3).toInt(), b = e.captured(4).toInt();
    return QRect(num("Absolute upper-left X") - l, num("Absolute upper-left Y") - t, num("Width") + l + r,
                 num("Height") + t + b);
  }

  // Waits for the window and for its frame to settle on `expected`; the frame it ends with.
  QRect ZhdatRamku(const QString& title, const QRect& expected) {
    QRect last;
    Zhdat([&] {
      const QString id = Okno(title);
      if (id.isEmpty()) return false;
      if (const auto r = Ramka(id)) last = *r;
      return last == expected;
    });
    return last;
  }

  // A left click at a point of the window's inside.
  void Klik(const QString& title, int x, int y) {
    const auto info = Vypolnit("xwininfo", {"-id", Okno(title)});
    ASSERT_TRUE(info);
    auto num = [&](const char* key) {
      return QRegularExpression(QString(key) + R"(:\s+(-?\d+))").match(*info).captured(1).toInt();
    };
    Vypolnit("xdotool", {"mousemove", "--sync", QString::number(num("Absolute upper-left X") + x),
                         QString::number(num("Absolute upper-left Y") + y), "click", "1"});
  }

  void Klavisha(const QString& key) { Vypolnit("xdotool", {"key", key}); }

 private:
  QTemporaryDir runtime_;
  QString display_;
  QProcessEnvironment env_;
  QProcess x_, wm_, lab_;
};

}  // namespace

// Every window's frame at the rectangle the program gives it, with the window manager's frame
// taken out of the inside; the variant dialog shows only a strip of its second row at stage 1.
TEST(OknaVMenedzhere, FramesStandWhereThePlacesSay) {
  if (const QString net = Stol::NetInstrumenta(); !net.isEmpty()) GTEST_SKIP() << net.toStdString();
  Stol s;
  QString why;
  ASSERT_TRUE(s.Zapustit(why)) << why.toStdString();
  const QString glavnoe = QStringLiteral("Учебная программа");
  EXPECT_EQ(s.ZhdatRamku(glavnoe, QRect(0, 0, 1026, 740)), QRect(0, 0, 1026, 740));

  // Points of the main window's inside, under its menu bar of about 20 px.
  s.Klik(glavnoe, 500, 524);  // "Пуск"
  EXPECT_EQ(s.ZhdatRamku("Вариант", QRect(0, 520, 1020, 100)), QRect(0, 520, 1020, 100));
  s.Klavisha("Return");  // "Дальше": the focus is on the variant
  EXPECT_EQ(s.ZhdatRamku("Tema", QRect(0, 520, 1020, 150)), QRect(0, 520, 1020, 150));
  s.Klik("Tema", 170, 80);  // "3. Параллельное соединение R,L,C"
  ASSERT_TRUE(Stol::Zhdat([&] { return s.Okno("Tema").isEmpty(); }));

  s.Klik(glavnoe, 844, 48);  // the header button "Задание"
  EXPECT_EQ(s.ZhdatRamku("Задание  1", QRect(0, 445, 1020, 210)), QRect(0, 445, 1020, 210));
  s.Klik(glavnoe, 700, 220);  // back to the lab, then the popup's "Подсказка"
  s.Vypolnit("xdotool", {"click", "3"});
  QThread::msleep(300);
  for (const char* k : {"Down", "Down", "Down", "Return"}) s.Klavisha(k);
  EXPECT_EQ(s.ZhdatRamku("Подсказка", QRect(510, 510, 500, 232)), QRect(510, 510, 500, 232));
}

// Settings that cannot be used hold nothing: a saved reader far larger than the screen and a lock
// that cannot be taken. F1 opens the reader at its default place within the screen; Esc closes it
// (its place is written then) and the program still answers: F1 opens it again.
TEST(OknaVMenedzhere, SettingsThatCannotBeUsedHoldNothing) {
  if (const QString net = Stol::NetInstrumenta(); !net.isEmpty()) GTEST_SKIP() << net.toStdString();
  QTemporaryDir config;
  const QString conf = config.filePath("elektrlab.org/elektr.conf");
  {
    QWidget ogromnoe;
    ogromnoe.setGeometry(0, 0, 30000, 30000);
    QSettings s(conf, QSettings::NativeFormat);
    s.setValue("Teoriya/geometriya", ogromnoe.saveGeometry());
  }
  ASSERT_TRUE(QDir().mkpath(conf + ".lock"));
  const QByteArray bylo = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());  // the program's environment is this one's
  Stol s;
  QString why;
  const bool zapushcheno = s.Zapustit(why);
  bylo.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", bylo);
  ASSERT_TRUE(zapushcheno) << why.toStdString();
  const QString glavnoe = QStringLiteral("Учебная программа"), pomosch = QStringLiteral("Помощь");
  ASSERT_EQ(s.ZhdatRamku(glavnoe, QRect(0, 0, 1026, 740)), QRect(0, 0, 1026, 740));
  for (int raz = 0; raz < 2; ++raz) {
    SCOPED_TRACE(raz);
    s.Klik(glavnoe, 700 + 20 * raz, 220);  // a point the pointer is not at: --sync would wait for ever
    s.Klavisha("F1");
    ASSERT_TRUE(Stol::Zhdat([&] { return !s.Okno(pomosch).isEmpty(); })) << "the reader did not open";
    QRect r;
    ASSERT_TRUE(Stol::Zhdat([&] {
      const auto f = s.Ramka(s.Okno(pomosch));
      r = f.value_or(QRect());
      return f && QRect(0, 0, 1280, 1024).contains(r);
    })) << ::testing::PrintToString(r);
    EXPECT_LE(r.width(), 1000) << ::testing::PrintToString(r);
    s.Klavisha("Escape");
    EXPECT_TRUE(Stol::Zhdat([&] { return s.Okno(pomosch).isEmpty(); })) << "Esc did not close the reader";
  }
}
