// The program's windows under a real window manager (Xvfb and openbox): frames where they belong,
// the keyboard alone, windows that follow the main window and come back with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "ZapuskLaby.h"
#include "shell/UElektr.h"
#include "tasks/UZadan.h"
#include "widgets/FormWidgets.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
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

  // `papka`: the program's current folder (the test's own when empty); `programma` and `argumenty`
  // another program to run on the display than the lab's (this test binary, for a part of a test).
  bool Zapustit(QString& why, const QString& papka = QString(), const QString& programma = QString(),
                const QStringList& argumenty = {}) {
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
    const auto wmGotov = [this] {
      const auto r = Vypolnit("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
      return r && r->contains("window id");
    };
    // On a loaded machine openbox has been seen not to come up once: a second start is cheap.
    for (int popytka = 0; popytka < 2; ++popytka) {
      if (wm_.state() != QProcess::NotRunning) {
        wm_.kill();
        wm_.waitForFinished(3000);
      }
      wm_.start("openbox", {});
      if (Zhdat(wmGotov, 10000)) break;
      why += "openbox did not start: " + QString::fromUtf8(wm_.readAllStandardError()) +
             (wm_.state() == QProcess::NotRunning ? QStringLiteral(" (exit %1); ").arg(wm_.exitCode()) : "; ");
    }
    if (!wmGotov()) return false;
    why.clear();
    lab_.setProcessEnvironment(env_);
    if (!papka.isEmpty()) lab_.setWorkingDirectory(papka);
    lab_.start(programma.isEmpty() ? QStringLiteral(ELEKTR_BINARY) : programma, argumenty);
    return true;
  }

  // Waits for the program to end; its exit code (nullopt when it did not end) and all it wrote.
  std::optional<int> ZhdatKonca(QByteArray& vyvod, int ms = 60000) {
    const bool konec = lab_.waitForFinished(ms);
    vyvod = lab_.readAllStandardOutput() + lab_.readAllStandardError();
    if (!konec || lab_.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return lab_.exitCode();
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

  // What the program has written to standard error so far.
  QByteArray Oshibki() {
    lab_.waitForReadyRead(300);  // reads standard error too while it waits
    return oshibki_ += lab_.readAllStandardError();
  }

  // The title of the active window (empty when none of ours is).
  QString Aktivnoe() {
    const auto r = Vypolnit("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
    const auto m = QRegularExpression(R"(window id # (0x[0-9a-f]+))").match(r.value_or(QString()));
    if (!m.hasMatch()) return {};
    return Vypolnit("xdotool", {"getwindowname", QString::number(m.captured(1).toUInt(nullptr, 16))})
        .value_or(QString())
        .trimmed();
  }
  // Waits for the window of that title to be the active one.
  bool ZhdatAktivnoe(const QString& title) {
    return Zhdat([&] { return Aktivnoe() == title; }, 5000);
  }

  // The student's drag with the left button from one point of the screen to another, in steps a
  // window manager takes for a drag.
  void Tyanut(QPoint ot, QPoint k) {
    const auto xy = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    Vypolnit("xdotool", QStringList{"mousemove", "--sync"} + xy(ot));
    QThread::msleep(150);
    Vypolnit("xdotool", {"mousedown", "1"});
    for (int i = 1; i <= 4; ++i) {
      QThread::msleep(100);
      Vypolnit("xdotool", QStringList{"mousemove", "--sync"} + xy(ot + (k - ot) * i / 4));
    }
    QThread::msleep(150);
    Vypolnit("xdotool", {"mouseup", "1"});
  }
  // A double click on the title bar of the window (above its inside).
  void DvoinoiKlikPoZagolovku(const QString& title) {
    const QRect r = Ramka(Okno(title)).value_or(QRect());
    Vypolnit("xdotool", {"mousemove", "--sync", QString::number(r.center().x()), QString::number(r.top() + 8), "click",
                         "--repeat", "2", "--delay", "80", "1"});
  }

  QTemporaryDir papka;  // a folder for the program to run in

 private:
  QTemporaryDir runtime_;
  QString display_;
  QProcessEnvironment env_;
  QProcess x_, wm_, lab_;
  QByteArray oshibki_;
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

namespace {
// The frame must settle where expected: a check that fails says where it was.
#define OZHIDAT_RAMKU(s, title, r) EXPECT_EQ((s).ZhdatRamku(title, r), r) << (title).toStdString()
}  // namespace

// The desktop knows the windows by the program's id and icon; the main window keeps its one size;
// a lab is started with the keys alone; the focus comes back to a tool window after a message
// box; the windows follow the main window moved, stay on the screen, come back with it when it
// is minimised, and a tool window maximised comes back to its size and place.
TEST(OknaVMenedzhere, KeyboardDesktopAndTheWindowsAroundTheMainOne) {
  if (const QString net = Stol::NetInstrumenta(); !net.isEmpty()) GTEST_SKIP() << net.toStdString();
  Stol s;
  // Run where the task files are missing: every load of the task window shows a message box.
  ASSERT_TRUE(QDir(s.papka.path()).mkdir(QStringLiteral("Zadan")));
  QString why;
  ASSERT_TRUE(s.Zapustit(why, s.papka.path())) << why.toStdString();
  const QString glavnoe = QStringLiteral("Учебная программа"), podsk = QStringLiteral("Подсказка");
  OZHIDAT_RAMKU(s, glavnoe, QRect(0, 0, 1026, 740));
  const QString id = s.Okno(glavnoe);
  EXPECT_EQ(s.Vypolnit("xprop", {"-id", id, "WM_CLASS"}).value_or(QString()).trimmed(),
            QStringLiteral("WM_CLASS(STRING) = \"elektr\", \"org.elektrlab.Elektr\""));
  const QString ikonka = s.Vypolnit("xprop", {"-id", id, "_NET_WM_ICON"}).value_or(QString());
  EXPECT_TRUE(ikonka.contains(QStringLiteral("Icon (64 x 64)"))) << ikonka.left(200).toStdString();
  // One size: the window manager offers no resize and a double click on the title maximises nothing.
  EXPECT_TRUE(s.Vypolnit("xprop", {"-id", id, "WM_NORMAL_HINTS"})
                  .value_or(QString())
                  .contains(QRegularExpression(R"(minimum size: (\d+ by \d+)\s+program specified maximum size: \1)")));
  s.DvoinoiKlikPoZagolovku(glavnoe);
  QThread::msleep(400);
  OZHIDAT_RAMKU(s, glavnoe, QRect(0, 0, 1026, 740));

  // The keys alone: Return on "Пуск", Tab round the dialog and back to the variant, the theme
  // four Tabs on ("4.Резонанс токов"); the task dialog's caption and the task window's height
  // say the theme.
  s.Klavisha("Return");
  OZHIDAT_RAMKU(s, QStringLiteral("Вариант"), QRect(0, 520, 1020, 100));
  for (const char* k : {"Tab", "Tab", "Up", "Return"}) s.Klavisha(k);
  OZHIDAT_RAMKU(s, QStringLiteral("Tema"), QRect(0, 520, 1020, 150));
  for (const char* k : {"Tab", "Tab", "Tab", "Tab", "Return"}) s.Klavisha(k);
  ASSERT_TRUE(Stol::Zhdat([&] { return s.Okno("Tema").isEmpty(); }));
  s.Klavisha("ctrl+t");
  OZHIDAT_RAMKU(s, QStringLiteral("Выбор задания \\(1-4\\)"), QRect(0, 450, 420, 100));
  s.Klavisha("Return");  // task 3, preset
  OZHIDAT_RAMKU(s, QStringLiteral("Задание 3"), QRect(0, 445, 1020, 280));
  ASSERT_TRUE(s.ZhdatAktivnoe(QStringLiteral("Задание")));  // the message box of the missing file
  s.Klavisha("Return");

  // F6 goes to the task window; its activation loads the file again, and after the box the focus
  // is back in the task window, not in the main one.
  ASSERT_TRUE(s.ZhdatAktivnoe(glavnoe));
  s.Klavisha("F6");
  ASSERT_TRUE(s.ZhdatAktivnoe(QStringLiteral("Задание")));
  s.Klavisha("Return");
  EXPECT_TRUE(s.ZhdatAktivnoe(QStringLiteral("Задание 3")));
  QThread::msleep(400);
  EXPECT_EQ(s.Aktivnoe(), QStringLiteral("Задание 3"));
  s.Klavisha("F6");
  EXPECT_TRUE(s.ZhdatAktivnoe(glavnoe));
  s.Klavisha("Escape");  // closes the task window
  ASSERT_TRUE(Stol::Zhdat([&] { return s.Okno(QStringLiteral("Задание 3")).isEmpty(); }));

  // The main window moved down the screen: the hint window keeps its place relative to it as far
  // as the screen allows; moved sideways it stays there, and its activation sets only its top.
  s.Tyanut({300, 8}, {500, 408});
  OZHIDAT_RAMKU(s, glavnoe, QRect(200, 400, 1026, 740));
  s.Klavisha("ctrl+h");
  OZHIDAT_RAMKU(s, podsk, QRect(710, 1024 - 232, 500, 232));
  s.Tyanut({960, 800}, {660, 700});
  OZHIDAT_RAMKU(s, podsk, QRect(410, 692, 500, 232));
  s.Klik(glavnoe, 700, 200);
  ASSERT_TRUE(s.ZhdatAktivnoe(glavnoe));
  s.Klik(podsk, 250, 100);
  OZHIDAT_RAMKU(s, podsk, QRect(410, 792, 500, 232));
  // The window manager's switching reaches it too.
  s.Klik(glavnoe, 700, 200);
  ASSERT_TRUE(s.ZhdatAktivnoe(glavnoe));
  s.Vypolnit("xdotool", {"keydown", "alt", "key", "Tab", "keyup", "alt"});
  EXPECT_TRUE(s.ZhdatAktivnoe(podsk));

  // A dialog maximised at stage 1 opens again at its place as a normal window.
  s.Klavisha("ctrl+n");
  OZHIDAT_RAMKU(s, QStringLiteral("Вариант"), QRect(200, 920, 1020, 100));
  s.DvoinoiKlikPoZagolovku(QStringLiteral("Вариант"));
  OZHIDAT_RAMKU(s, QStringLiteral("Вариант"), QRect(0, 0, 1280, 1024));
  s.Klavisha("Return");
  OZHIDAT_RAMKU(s, QStringLiteral("Tema"), QRect(0, 0, 1280, 1024));
  s.Klavisha("Return");  // "1. Постоянный ток"
  ASSERT_TRUE(Stol::Zhdat([&] { return s.Okno("Tema").isEmpty(); }));
  s.Klavisha("ctrl+n");
  OZHIDAT_RAMKU(s, QStringLiteral("Вариант"), QRect(200, 920, 1020, 100));
  s.Klavisha("Escape");
  ASSERT_TRUE(Stol::Zhdat([&] { return s.Okno(QStringLiteral("Вариант")).isEmpty(); }));

  // Minimised, the main window takes the hint window along and stays minimised; brought back,
  // both are where they were.
  const auto ikonno = [&](const QString& okno) {
    return s.Vypolnit("xprop", {"-id", okno, "WM_STATE"}).value_or(QString()).contains(QStringLiteral("Iconic"));
  };
  const QString podskId = s.Okno(podsk);
  s.Vypolnit("xdotool", {"windowminimize", id});
  ASSERT_TRUE(Stol::Zhdat([&] { return ikonno(id) && ikonno(podskId); }, 5000));
  QThread::msleep(600);
  EXPECT_TRUE(ikonno(id));
  s.Vypolnit("xdotool", {"windowactivate", id});
  OZHIDAT_RAMKU(s, glavnoe, QRect(200, 400, 1026, 740));
  OZHIDAT_RAMKU(s, podsk, QRect(410, 792, 500, 232));

  // A tool window maximised follows the screen; restored, it has its size and place again.
  s.DvoinoiKlikPoZagolovku(podsk);
  OZHIDAT_RAMKU(s, podsk, QRect(0, 0, 1280, 1024));
  s.DvoinoiKlikPoZagolovku(podsk);
  OZHIDAT_RAMKU(s, podsk, QRect(410, 792, 500, 232));
}

// Settings that cannot be used hold nothing: a saved reader far larger than the screen and a lock
// that cannot be taken. F1 opens the reader at its default place within the screen; Esc closes it
// (its place is written then) and the program still answers: F1 opens it again. Why the settings
// are not kept is said once.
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
  const QByteArray oshibki = s.Oshibki();
  EXPECT_EQ(oshibki.count("elektr: the settings are not kept in " + conf.toUtf8() + ": "), 1) << oshibki.toStdString();
}

// The task window in its frame: the window manager's title bar and borders take their room from
// below the given-value line, not from the text box, which keeps its height, so that a text made
// for the box fits it without a scroll bar. The windows themselves, in a child of this test on the
// display (what they lay out cannot be seen from outside).
TEST(OknaVMenedzhere, TaskTextsKeepTheirBoxInTheFrame) {
  if (std::getenv("ELEKTR_TEST_OKNO_ZADANIYA")) {
    TFElektr w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
      KodTemy tema;
      int32_t zad;
      QRect ramka;       // the frame's rectangle, as the layout table gives it
      int visotaRE;      // the text box's height
      int lab1Top;       // the given-value line's top, 0 where it is hidden
    } const cases[] = {
        {KodTemy::POSL, 2, QRect(0, 445, 1020, 210), 150, 150},
        {KodTemy::REZI, 3, QRect(0, 445, 1020, 280), 250, 0},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(ImyaTemy(k.tema));
      StartLab(w, 1, k.tema);
      TFZadan& z = *w.FZadan();
      z.UstanovitPapki({QStringLiteral(ELEKTR_SOURCE_DIR)});
      w.ZadMMVybor(k.zad);
      // Framed, placed and settled: the corrections after a show are over within a second.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !OtstupyRamki(&z).isNull() && RamkaOkna(&z) == k.ramka; }, 5000))
          << RamkaOkna(&z).y() << " " << RamkaOkna(&z).height();
      QTest::qWait(1200);
      ASSERT_EQ(RamkaOkna(&z), k.ramka);
      ASSERT_LT(z.height(), k.ramka.height());  // the frame is there and takes its room
      EXPECT_EQ(z.ZadRE->geometry(), QRect(0, 0, 1009, k.visotaRE));
      EXPECT_FALSE(z.ZadRE->verticalScrollBar()->isVisible());
      EXPECT_EQ(z.ZadRE->verticalScrollBar()->maximum(), 0);
      EXPECT_EQ(z.Lab1->isVisible(), k.lab1Top > 0);
      if (k.lab1Top > 0) {
        EXPECT_EQ(z.Lab1->y(), k.lab1Top);
        EXPECT_LE(z.Lab1->geometry().bottom(), z.height() - 1);
      }
      z.close();
    }
    return;
  }
  if (const QString net = Stol::NetInstrumenta(); !net.isEmpty()) GTEST_SKIP() << net.toStdString();
  const QByteArray bylo = qgetenv("ELEKTR_TEST_OKNO_ZADANIYA");
  qputenv("ELEKTR_TEST_OKNO_ZADANIYA", "1");  // the child's environment is this one's
  Stol s;
  QString why;
  const bool zapushcheno = s.Zapustit(why, QString(), QCoreApplication::applicationFilePath(),
                                      {QStringLiteral("--gtest_filter=OknaVMenedzhere.TaskTextsKeepTheirBoxInTheFrame")});
  bylo.isNull() ? qunsetenv("ELEKTR_TEST_OKNO_ZADANIYA") : qputenv("ELEKTR_TEST_OKNO_ZADANIYA", bylo);
  ASSERT_TRUE(zapushcheno) << why.toStdString();
  QByteArray vyvod;
  EXPECT_EQ(s.ZhdatKonca(vyvod), 0) << vyvod.toStdString();
  EXPECT_TRUE(vyvod.contains("[  PASSED  ] 1 test")) << vyvod.toStdString();
}
