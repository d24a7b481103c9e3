// Tests of the task window and the task number dialog: layout, given values, files, errors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "state/Lab.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "tasks/RtfReader.h"
#include "tasks/UNZad.h"
#include "tasks/UZadan.h"

using namespace elektr;

namespace {

const char* const kTaskFiles[] = {
    "POSTZad1",   "POSTZad2",   "POSLZad1",   "POSLZad2",   "PARAZad1",   "PARAZad2",   "REZIZad1",
    "REZIZad2",   "REZIZad3",   "REZIZad4",   "ZWEZNnZad1", "ZWEZNnZad2", "ZWEZNnZad3", "ZWEZNnZad4",
    "ZWEZNoZad1", "ZWEZNoZad2", "ZWEZNoZad3", "ZWEZNoZad4", "ZWEZNoZad5", "ZWEZNoZad6",
};

// A task window over its own lab, with task files "text <name>" in a folder of its own.
class ZadanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("Zadan"));
    for (const char* name : kTaskFiles) {
      QFile f(dir.filePath(QString("Zadan/%1.txt").arg(name)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("text ") + name);
    }
    z.UstanovitPapki({dir.path()});
    z.Soobshchenie = [this](const QString& m) { messages.push_back(m.toStdString()); };
  }

  void Zagruzit(KodTemy tema, int32_t war, int32_t zad) {
    lab.st.Tema = tema;
    lab.st.NomWar = war;
    lab.st.NomZad = zad;
    z.ZagruzkaZad();
  }

  QTemporaryDir dir;
  Lab lab;
  TFZadan z{&lab};
  std::vector<std::string> messages;
};

TEST_F(ZadanTest, LayoutAndGivenValueByThemeAndTask) {
  struct Case {
    KodTemy tema;
    int32_t war, zad;
    int height, heightRE;
    const char* line;  // nullptr: hidden
    int top;
  } cases[] = {
      {KodTemy::POST, 7, 1, 115, 105, nullptr, 0},
      {KodTemy::POST, 7, 2, 160, 105, "P = 70 Вт", 104},
      {KodTemy::POSL, 1, 1, 210, 150, nullptr, 0},
      {KodTemy::POSL, 4, 2, 210, 150, "P = 40 Вт", 150},
      {KodTemy::PARA, 10, 1, 210, 150, nullptr, 0},
      {KodTemy::PARA, 10, 2, 210, 150, "P = 100 Вт", 150},
      {KodTemy::REZI, 5, 1, 280, 250, nullptr, 0},
      {KodTemy::REZI, 5, 2, 280, 250, nullptr, 0},
      {KodTemy::REZI, 5, 3, 280, 250, nullptr, 0},
      {KodTemy::REZI, 5, 4, 280, 250, nullptr, 0},
      {KodTemy::ZWEZNn, 1, 1, 200, 150, "P = 10 Вт", 150},
      {KodTemy::ZWEZNn, 1, 2, 200, 150, "I = 0.1 \u0410", 150},
      {KodTemy::ZWEZNn, 10, 3, 200, 150, "P = 100 Вт", 150},
      {KodTemy::ZWEZNn, 10, 4, 200, 150, "I = 1.0 \u0410", 150},
      {KodTemy::ZWEZNo, 3, 1, 200, 150, "P = 30 Вт", 150},
      {KodTemy::ZWEZNo, 3, 2, 200, 150, "I = 0.3 \u0410", 150},
      {KodTemy::ZWEZNo, 3, 3, 200, 150, "P = 30 Вт", 150},
      {KodTemy::ZWEZNo, 3, 4, 200, 150, "I = 0.3 \u0410", 150},
      {KodTemy::ZWEZNo, 3, 5, 200, 150, "P = 30 Вт", 150},
      {KodTemy::ZWEZNo, 3, 6, 200, 150, "I = 0.3 \u0410", 150},
      {KodTemy::ZWEZNo, 7, 6, 200, 150, "I = 0.7 \u0410", 150},
  };
  z.show();
  for (const Case& c : cases) {
    const std::string name = std::string(ImyaTemy(c.tema)) + " " + std::to_string(c.war) + "/" + std::to_string(c.zad);
    SCOPED_TRACE(name);
    Zagruzit(c.tema, c.war, c.zad);
    EXPECT_EQ(z.geometry(), QRect(0, 445, 1020, c.height));
    EXPECT_EQ(z.ZadRE->geometry(), QRect(0, 0, 1009, c.heightRE));
    EXPECT_EQ(z.ZadRE->font().pointSize(), 16);
    EXPECT_EQ(z.Lab1->isVisible(), c.line != nullptr);
    if (c.line) {
      EXPECT_EQ(z.Lab1->text().toStdString(), c.line);
      EXPECT_EQ(z.Lab1->pos(), QPoint(40, c.top));
    }
    const std::string file = std::string(ImyaTemy(c.tema)) + "Zad" + std::to_string(c.zad);
    EXPECT_EQ(z.ZadRE->toPlainText().toStdString(), "text " + file);
  }
  EXPECT_TRUE(messages.empty());
}

// The text box follows the window's size (a window manager's frame, or the student resizing or
// maximising the window), and the given-value line stays below it.
TEST_F(ZadanTest, TextBoxFollowsTheWindow) {
  z.show();
  Zagruzit(KodTemy::ZWEZNo, 3, 2);
  QTest::qWait(50);  // the activation that showing causes loads and places the window again
  ASSERT_EQ(z.ZadRE->geometry(), QRect(0, 0, 1009, 150));
  z.resize(1400, 700);
  QTest::qWait(20);
  EXPECT_EQ(z.ZadRE->geometry(), QRect(0, 0, 1009 + 380, 150 + 500));
  EXPECT_EQ(z.Lab1->pos(), QPoint(40, 150 + 500));
  z.resize(1020, 176);  // the height a 24 px frame leaves of 200
  QTest::qWait(20);
  EXPECT_EQ(z.ZadRE->geometry(), QRect(0, 0, 1009, 126));
  EXPECT_EQ(z.Lab1->pos(), QPoint(40, 126));
}

// KodTemy::POSL task 2 after a KodTemy::POST lab: the power line moves down into the taller window.
TEST_F(ZadanTest, PoslTask2AfterPost) {
  z.show();
  Zagruzit(KodTemy::POST, 7, 2);
  EXPECT_EQ(z.Lab1->pos(), QPoint(40, 104));
  Zagruzit(KodTemy::POSL, 7, 2);
  EXPECT_EQ(z.geometry(), QRect(0, 445, 1020, 210));
  EXPECT_EQ(z.Lab1->pos(), QPoint(40, 150));
  EXPECT_TRUE(z.Lab1->isVisible());
  Zagruzit(KodTemy::POST, 7, 1);
  EXPECT_FALSE(z.Lab1->isVisible());
}

TEST_F(ZadanTest, ShowingPlacesLoadsAndTakesTheCaption) {
  lab.st.Tema = KodTemy::POST;
  lab.st.NomWar = 2;
  lab.st.NomZad = 2;
  lab.view.FZadanCaption = "Задание 2";
  z.PokazatZadanie();
  EXPECT_TRUE(z.isVisible());
  EXPECT_EQ(z.windowTitle().toStdString(), "Задание 2");
  EXPECT_EQ(z.geometry(), QRect(0, 445, 1020, 160));
  EXPECT_EQ(z.ZadRE->toPlainText().toStdString(), "text POSTZad2");
  // The header button: shown where it stands, loaded again (a file changed on disk shows).
  z.move(100, 100);
  QFile f(dir.filePath("Zadan/POSTZad2.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("changed");
  f.close();
  lab.view.FZadanCaption = "Задание  2";
  z.PokazatZadanie(false);
  EXPECT_EQ(z.windowTitle().toStdString(), "Задание  2");
  EXPECT_EQ(z.ZadRE->toPlainText().toStdString(), "changed");
  EXPECT_EQ(z.geometry(), QRect(0, 445, 1020, 160));  // the layout table places it
}

// A missing "Zadan" folder: every load reports the error, the text stays, the rest goes on.
TEST_F(ZadanTest, MissingFolderReportsAndKeepsTheText) {
  QTemporaryDir empty;
  z.UstanovitPapki({empty.path()});
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(empty.path()));
  z.ZadRE->setPlainText("previous text");
  z.show();
  Zagruzit(KodTemy::ZWEZNo, 3, 4);
  Zagruzit(KodTemy::ZWEZNo, 3, 4);
  QDir::setCurrent(saved);
  const std::string expected = "Cannot open file \"" + QDir(empty.path()).filePath("Zadan/ZWEZNoZad4.txt").toStdString() +
                               "\". " + qt_error_string(ENOENT).toStdString();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], expected);
  EXPECT_EQ(messages[1], expected);
  EXPECT_EQ(z.ZadRE->toPlainText().toStdString(), "previous text");
  // The layout and the current line are set before the load fails.
  EXPECT_EQ(z.geometry(), QRect(0, 445, 1020, 200));
  EXPECT_TRUE(z.Lab1->isVisible());
  EXPECT_EQ(z.Lab1->text().toStdString(), "I = 0.3 \u0410");
}

// The lab goes on when the task files are missing: the roads run, the window reports.
TEST_F(ZadanTest, LabKeepsWorkingWithoutTaskFiles) {
  QTemporaryDir empty;
  z.UstanovitPapki({empty.path() + "/none"});
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(empty.path()));
  lab.st.Tema = KodTemy::PARA;
  lab.st.NomWar = 1;
  RecordingCanvas c;
  PuskLab(lab, c);
  BtnNClick(lab, c);
  z.PokazatZadanie();
  QDir::setCurrent(saved);
  EXPECT_EQ(lab.st.NomZad, 2);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(lab.view.IzmerLab1.caption, "A   - 0.675 A");  // the lab was computed all the same
  BtnNClick(lab, c);
  EXPECT_EQ(lab.st.NomZad, 1);
}

TEST(ZadanPut, LookupOrder) {
  QTemporaryDir a, b;
  ASSERT_TRUE(QDir(b.path()).mkdir("Zadan"));
  // The first folder that holds "Zadan" wins.
  EXPECT_EQ(PutZadaniya({a.path(), b.path()}, KodTemy::POST, 1), QDir(b.path()).filePath("Zadan/POSTZad1.txt"));
  ASSERT_TRUE(QDir(a.path()).mkdir("Zadan"));
  EXPECT_EQ(PutZadaniya({a.path(), b.path()}, KodTemy::ZWEZNo, 6), QDir(a.path()).filePath("Zadan/ZWEZNoZad6.txt"));
  // None does: the current directory's path, in full.
  EXPECT_EQ(PutZadaniya({}, KodTemy::REZI, 3), QDir::current().absoluteFilePath("Zadan/REZIZad3.txt"));
  // The default folders: the current one, the program's, share/elektr beside the program's, then
  // the compiled-in one; a folder that comes twice is looked in once.
  const QString bin = QCoreApplication::applicationDirPath();
  const QString share = QDir::cleanPath(bin + "/../share/elektr");
  const QString saved = QDir::currentPath();
  struct Case {
    QString cwd;
    QStringList first;
  };
  for (const Case& k : {Case{a.path(), {a.path(), bin, share}}, Case{bin, {bin, share}}}) {
    SCOPED_TRACE(k.cwd.toStdString());
    ASSERT_TRUE(QDir::setCurrent(k.cwd));
    QStringList p = PapkiZadanii();
    QDir::setCurrent(saved);
    ASSERT_GE(p.size(), k.first.size());
    EXPECT_EQ(p.mid(0, k.first.size()), k.first);
    EXPECT_LE(p.size(), k.first.size() + 1);  // the compiled-in folder, unless it is one of these
    EXPECT_EQ(p.removeDuplicates(), 0);
  }
}

// Activation loads the task; coming back from a message box does not.
TEST_F(ZadanTest, ActivationLoadsOncePerSwitch) {
  QWidget main;
  main.setGeometry(0, 0, 300, 200);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomWar = 1;
  lab.st.NomZad = 3;
  z.show();
  z.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
  QTRY_COMPARE(z.ZadRE->toPlainText(), QString("text REZIZad3"));

  z.ZadRE->setPlainText("typed by the student");
  QMessageBox box;
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  box.hide();
  z.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
  QCoreApplication::processEvents();
  EXPECT_EQ(z.ZadRE->toPlainText().toStdString(), "typed by the student");

  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  z.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
  QTRY_COMPARE(z.ZadRE->toPlainText(), QString("text REZIZad3"));
}

// The window's own message box: one per failed load, never two stacked, and never opened again
// by the activation that closing it causes; a real switch back to the window tries again.
TEST(ZadanSoobshchenie, OneBoxNeverStackedNeverReopened) {
  QTemporaryDir empty;
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(empty.path()));
  auto boxes = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++n;
    return n;
  };
  QWidget main;
  main.setGeometry(0, 0, 300, 200);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  Lab lab;
  lab.st.Tema = KodTemy::POST;
  lab.st.NomWar = 1;
  lab.st.NomZad = 1;
  TFZadan z(&lab);
  z.UstanovitPapki({empty.path()});
  z.PokazatZadanie();
  QTest::qWait(50);
  EXPECT_EQ(boxes(), 1);
  ASSERT_TRUE(z.OshibkaBox());
  EXPECT_TRUE(z.OshibkaBox()->text().startsWith("Cannot open file")) << z.OshibkaBox()->text().toStdString();
  z.ZagruzkaZad();  // fails again while the box is up
  QTest::qWait(50);
  EXPECT_EQ(boxes(), 1);
  z.OshibkaBox()->button(QMessageBox::Ok)->click();
  QTest::qWait(100);
  EXPECT_EQ(boxes(), 0);
  z.activateWindow();
  QTest::qWait(100);
  EXPECT_EQ(boxes(), 0);
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  z.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
  QTRY_COMPARE(boxes(), 1);
  z.OshibkaBox()->button(QMessageBox::Ok)->click();
  QDir::setCurrent(saved);
}

// The quantities of the "Определить" panel of a theme and task.
std::vector<std::string> Opredelit(KodTemy tema, int32_t zad) {
  if (tema == KodTemy::POST) return {"RO", "I1", "I2", "I3", "U1", "U2", "U3", "U4", "P1", "P2", "P3", "P4", "PO"};
  if (tema == KodTemy::POSL)
    return {"Z", "I", "UR1", "UR2", "UL1", "UL2", "UC1", "UC2", "PR1", "PR2", "QL1", "QL2", "QC1", "QC2", "Q", "S",
            "cos"};
  std::vector<std::string> q;
  if (tema == KodTemy::PARA || tema == KodTemy::REZI) {
    q = {"I1", "I2", "I3", "I4", "I5", "I6", "g", "bC", "bL", "b", "y", "P", "QC", "QL", "Q", "S", "cos"};
    if (tema == KodTemy::REZI) q.push_back("fp");
    return q;
  }
  q = {"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};
  for (const char* s : zad % 2 ? std::vector<const char*>{"Pa", "Pb", "Pc", "Po"}
                               : std::vector<const char*>{"Qa", "Qb", "Qc", "Sa", "Sb", "Sc"})
    q.push_back(s);
  q.push_back(tema == KodTemy::ZWEZNn ? "INn" : "UNn");
  return q;
}

// The twenty task files of the course: each loads without error and names what to determine.
TEST(ZadanFaily, EveryTaskFileLoads) {
  // The source tree: from the environment, or from this file's place in it.
  const QString src = QStringLiteral(ELEKTR_SOURCE_DIR);
  ASSERT_TRUE(QFileInfo(QDir(src).filePath("Zadan")).isDir()) << src.toStdString();
  const QStringList papki{QDir(src).absolutePath()};
  int rtf = 0;
  for (const char* name : kTaskFiles) {
    SCOPED_TRACE(name);
    const std::string n(name);
    const KodTemy tema = *TemaPoImeni(n.substr(0, n.find("Zad")));
    const int32_t zad = std::stoi(n.substr(n.find("Zad") + 3));
    const QString path = PutZadaniya(papki, tema, zad);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    if (IsRtf(data)) ++rtf;
    QTextDocument doc;
    const TextReadResult r = LoadTaskFile(path, doc);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.cut);
    const QString text = doc.toPlainText();
    // Decoded Russian text, no RTF left over.
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Задание %1. ").arg(zad))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_FALSE(text.contains(u'\\'));
    EXPECT_FALSE(text.contains(u'{'));
    // What to determine, and how the arrows work.
    for (const std::string& q : Opredelit(tema, zad))
      EXPECT_TRUE(text.contains(QString::fromStdString(q))) << q;
    EXPECT_TRUE(text.contains(QString::fromUtf8("стрелками")));
    // A task with a given-value line says what to do with it.
    const bool given = zad == 2 ? tema != KodTemy::REZI : Trehfaz(tema);
    EXPECT_EQ(text.contains(QString::fromUtf8("Внизу окна указан")), given);
  }
  // Every file is rich text, which holds φ, √ and ²; plain Windows-1251 files are read too
  // (test_TekstyZadanii.cpp).
  EXPECT_EQ(rtf, 20);
}

// The dialog: caption, range and preset by theme; OK at once takes the preset.
TEST(NZad, CaptionsAndPresetsByTheme) {
  struct Case {
    KodTemy tema;
    const char* caption;
    int max, value;
  } cases[] = {
      {KodTemy::POST, "Выбор задания (1-2)", 2, 2},   {KodTemy::POSL, "Выбор задания (1-2)", 2, 2},
      {KodTemy::PARA, "Выбор задания (1-2)", 2, 2},   {KodTemy::REZI, "Выбор задания (1-4)", 4, 3},
      {KodTemy::ZWEZNn, "Выбор задания (1-4)", 4, 3}, {KodTemy::ZWEZNo, "Выбор задания (1-6)", 6, 4},
  };
  TFNZad d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    EXPECT_EQ(ChisloZadanii(c.tema), c.max);
    QString caption;
    int max = 0, min = 0;
    QRect place;
    QTimer::singleShot(0, &d, [&] {
      auto* w = qobject_cast<TFNZad*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      caption = w->windowTitle();
      max = w->NZadSE->maximum();
      min = w->NZadSE->minimum();
      place = w->geometry();
      QTest::mouseClick(w->OKBBtn, Qt::LeftButton);
    });
    int32_t value = -1;
    EXPECT_TRUE(d.Vybrat(c.tema, value));
    EXPECT_EQ(caption.toStdString(), c.caption);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(place, QRect(0, 450, 420, 100));
  }
}

TEST(NZad, OkAtOnceInReziSelectsTask3) {
  Lab lab;
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomWar = 5;
  RecordingCanvas c;
  PuskLab(lab, c);
  TFNZad d;
  QTimer::singleShot(0, &d, [] {
    auto* w = qobject_cast<TFNZad*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->OKBBtn, Qt::LeftButton);
  });
  int32_t value = 0;
  const bool ok = d.Vybrat(lab.st.Tema, value);
  ZadMMPosleDialoga(lab, c, ok, value);
  EXPECT_EQ(lab.st.NomZad, 3);
  EXPECT_EQ(lab.view.FZadanCaption, "Задание 3");
  EXPECT_EQ(lab.view.BtnN.caption, "3");
}

TEST(NZad, ArrowsOnlyAndClosingWithoutOk) {
  TFNZad d;
  QTimer::singleShot(0, &d, [] {
    auto* w = qobject_cast<TFNZad*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    QLineEdit* e = w->NZadSE->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isReadOnly());
    QTest::keyClicks(e, "1");
    EXPECT_EQ(w->NZadSE->value(), 4);
    // Up past the maximum stays at 6.
    for (int i = 0; i < 4; ++i) QTest::keyClick(w->NZadSE, Qt::Key_Up);
    EXPECT_EQ(w->NZadSE->value(), 6);
    w->reject();
  });
  int32_t value = 99;
  EXPECT_FALSE(d.Vybrat(KodTemy::ZWEZNo, value));
  EXPECT_EQ(value, 99);
}

}  // namespace
