// The reader window: texts by theme and menu item, F1 everywhere, files that fail, links, pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QStringConverter>
#include <QStringEncoder>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "lab/Roads.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "tasks/UNZad.h"
#include "tasks/UPodsk.h"
#include "tasks/UTeoriya.h"
#include "tasks/StranicaTeorii.h"
#include "tasks/UZadan.h"
#include "widgets/Nastroiki.h"
#include "ZapuskLaby.h"

using namespace elektr;

namespace {

// ELEKTR_SOURCE_DIR has to be a string literal, because it is joined to "/Teoriya" when the code
// is compiled. Tests that use this path read the course's real texts, so editing those texts can
// change their results.
const QString kTeoriya = QStringLiteral(ELEKTR_SOURCE_DIR "/Teoriya");

// The settings go to a folder of the test's own, never the student's configuration.
class NastroikiTesta : public ::testing::Environment {
 public:
  // Runs once, before the first test. QSettings::setPath acts only on QSettings objects made
  // afterwards, so the paths must be set before a test builds a reader. Both formats are
  // redirected, so the folder holds whichever of the two the code under test opens.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
  }
  static QString Papka() { return dir_.path(); }

 private:
  // Static because Papka() is called from tests that have no environment object at hand. The
  // folder lasts for the whole run and is deleted with its contents when the program exits.
  static QTemporaryDir dir_;
};
QTemporaryDir NastroikiTesta::dir_;
// The initialiser registers the environment before main() starts the tests. GoogleTest takes
// ownership of the object, so it must not be deleted here. The variable exists just to make that
// call happen.
[[maybe_unused]] auto* const kNastroiki = ::testing::AddGlobalTestEnvironment(new NastroikiTesta);

// Clears every key of the application, not just the reader's place. The temporary QSettings object
// is destroyed at the end of the statement, which writes the change out before the next line of a
// test runs.
void ZabytMesto() { QSettings(QStringLiteral("elektrlab.org"), QStringLiteral("elektr")).clear(); }

// Drops the folder and keeps the file name of the page now shown, so a test can compare it with a
// plain name such as "Temy.html" wherever the texts were found.
QString Fail(const TFTeoriya& t) { return QFileInfo(t.Brauzer->source().toLocalFile()).fileName(); }

// The first level-1 heading of a text file as the reader's plain text shows it.
QString Zagolovok(const QString& imya) {
  // The heading goes through a QTextDocument rather than a search for tags, so entities, inner
  // tags and runs of spaces come out as they do in the reader's plain text, and contains() can
  // compare the two.
  QFile f(kTeoriya + u'/' + imya);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QTextDocument d;
  d.setHtml(QString::fromUtf8(f.readAll()));
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() == 1) return b.text();
  // The result is empty both for a file that cannot be opened and for one without a level-1
  // heading.
  return {};
}

// Activates a window and waits until the application has it as its active window (a tool window
// counts as active with its parent, which is not what the shortcuts go by).
bool Aktivno(QWidget* okno) {
  // activateWindow() is just a request that the window system grants later, so the result is
  // polled for up to 2 seconds. Returning a bool lets callers inside a dialog's event loop back
  // out by themselves when it fails.
  okno->activateWindow();
  return QTest::qWaitFor([okno] { return QApplication::activeWindow() == okno; }, 2000);
}

// A main window whose reader reads the texts of the sources.
class ChitatelTest : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the main window already exists here. The
  // settings are cleared and the text folder is set before a test asks for any text.
  void SetUp() override {
    ZabytMesto();
    w.FTeoriya()->UstanovitPapki({ELEKTR_SOURCE_DIR});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }
  // A failed ASSERT leaves this helper alone: the failure is recorded, and the test that called it
  // runs on.
  void Aktivirovat(QWidget* okno) { ASSERT_TRUE(Aktivno(okno)); }
  TFElektr w;
  // Bound to the reader that w hands out, so it must stay declared after w: members are
  // initialised in the order of their declaration.
  TFTeoriya& t = *w.FTeoriya();
};

// Last blocked or unblocked state a window was told of.
class Blokirovka : public QObject {
 public:
  // The object installs itself on the window it watches. Qt drops a destroyed filter by itself, so
  // a local Blokirovka may go before the window does.
  explicit Blokirovka(QWidget* w) { w->installEventFilter(this); }
  bool blokirovano = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Qt sends WindowBlocked to a window when a modal dialog shuts it off and WindowUnblocked when
    // it is free again. The flag holds the latest of the two, and false if neither has come.
    if (e->type() == QEvent::WindowBlocked) blokirovano = true;
    if (e->type() == QEvent::WindowUnblocked) blokirovano = false;
    // False lets the event go on to the window, so watching does not change how it behaves.
    return false;
  }
};

}  // namespace

TEST_F(ChitatelTest, EveryMenuItemOpensItsTextForEveryTheme) {
  // Before any lab the theory is the list of themes.
  for (QAction* a : {w.KratkoMM, w.PolneeMM}) {
    // Hidden before each trigger, so that the visibility check below proves this menu item opened
    // the window and not the one before it.
    t.hide();
    a->trigger();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(Fail(t), QStringLiteral("Temy.html"));
  }
  w.PomoschMM->trigger();
  EXPECT_EQ(Fail(t), QStringLiteral("Pomosch.html"));
  EXPECT_TRUE(t.Brauzer->toPlainText().contains(Zagolovok("Pomosch.html")));

  for (const KodTemy tema : kVseTemy) {
    const QString kod = QString::fromUtf8(ImyaTemy(tema));
    SCOPED_TRACE(kod.toStdString());
    StartLab(w, 1, tema);
    // The file names expected below are built from this theme, so a lab that did not start would
    // make each later mismatch misleading. For POSL they are POSLKratko.html and POSLPolnee.html;
    // the help is one file for all themes.
    ASSERT_EQ(w.lab().st.Tema, tema);
    for (const auto& [a, imya] :
         {std::pair{w.KratkoMM, kod + "Kratko.html"}, std::pair{w.PolneeMM, kod + "Polnee.html"},
          std::pair{w.PomoschMM, QStringLiteral("Pomosch.html")}}) {
      a->trigger();
      EXPECT_EQ(Fail(t), imya);
      EXPECT_FALSE(t.Brauzer->Oshibka());
      const QString h = Zagolovok(imya);
      // contains() is true for an empty string, so a text without a heading would pass the next
      // check without proving anything. It is ruled out first.
      ASSERT_FALSE(h.isEmpty()) << imya.toStdString();
      EXPECT_TRUE(t.Brauzer->toPlainText().contains(h)) << imya.toStdString();
      // The window takes its title from the page's own title, so the two must agree after each
      // change of text.
      EXPECT_EQ(t.windowTitle(), t.Brauzer->documentTitle());
    }
  }
}

// The window keeps its reading place when the same text is asked for again; another text starts
// at its top, and Назад returns.
TEST_F(ChitatelTest, SameTextKeepsItsPlaceBackAndForward) {
  StartLab(w, 1, KodTemy::ZWEZNo);
  w.PolneeMM->trigger();
  QScrollBar* sb = t.Brauzer->verticalScrollBar();
  // With nothing to scroll, the middle and the top would both be 0, and the checks on the reading
  // place below would pass whatever the reader did.
  ASSERT_GT(sb->maximum(), 0);
  sb->setValue(sb->maximum() / 2);
  w.PolneeMM->trigger();
  EXPECT_EQ(sb->value(), sb->maximum() / 2);
  w.KratkoMM->trigger();
  EXPECT_EQ(Fail(t), QStringLiteral("ZWEZNoKratko.html"));
  EXPECT_EQ(sb->value(), 0);
  // Two different texts have been opened by now, and asking for the first one twice must not
  // disturb this. Back has a page to return to, while Forward stays off until Back has been used.
  ASSERT_TRUE(t.NazadBtn->isEnabled());
  EXPECT_FALSE(t.VperedBtn->isEnabled());
  QTest::mouseClick(t.NazadBtn, Qt::LeftButton);
  EXPECT_EQ(Fail(t), QStringLiteral("ZWEZNoPolnee.html"));
  EXPECT_TRUE(t.VperedBtn->isEnabled());
  // Esc closes the reader.
  Aktivirovat(&t);
  // The key goes to the text widget inside the window, not to the window itself, so closing has to
  // work from where a reader's focus would be.
  QTest::keyClick(t.Brauzer, Qt::Key_Escape);
  EXPECT_FALSE(t.isVisible());
}

// F1 from the main window and from each tool window, the reader itself included.
TEST_F(ChitatelTest, F1OpensTheHelpFromEveryWindow) {
  StartLab(w, 1, KodTemy::POSL);
  w.BtnZadClick();
  w.PodskMMClick();
  ASSERT_TRUE(w.FZadan()->isVisible());
  ASSERT_TRUE(w.FPodsk()->isVisible());
  for (QWidget* okno : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.FZadan()), static_cast<QWidget*>(w.FPodsk()),
                        static_cast<QWidget*>(&t)}) {
    SCOPED_TRACE(okno->objectName().toStdString() + " " + okno->windowTitle().toStdString());
    // Each window needs a starting state that F1 must change. For the reader it is another text,
    // since the reader has to be open to receive the key; for the other windows the reader is
    // hidden first.
    if (okno == &t) {
      w.KratkoMM->trigger();
    } else {
      t.hide();
    }
    Aktivirovat(okno);
    // The key goes to the widget that has the focus, as a real key press would, and to the window
    // itself if nothing has it. This also covers child widgets that might take F1 for themselves.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : okno, Qt::Key_F1);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(Fail(t), QStringLiteral("Pomosch.html"));
  }
}

// Under a modal dialog the main window's F1 is blocked; each dialog's own F1 shows the help in a
// window the student can still use, which stays open after the dialog.
TEST_F(ChitatelTest, F1InTheModalDialogsGivesAReaderThatCanBeUsed) {
  Blokirovka blok(&t);
  bool otkryto = false, svoboden = false, prokrutka = false;
  QWidget* roditel = nullptr;
  // Runs inside the dialog's own event loop, so it stores what it sees in the captured variables
  // and leaves the checks to the test body. That way the dialog is still carried to its end when
  // something here goes wrong.
  auto vDialoge = [&](QDialog& d) {
    // Reset on each call, so the second dialog cannot pass on the results of the first.
    otkryto = svoboden = prokrutka = false;
    roditel = nullptr;
    t.hide();
    // On failure the flags stay false and the checks after the dialog report it.
    if (!Aktivno(&d)) return;
    QTest::keyClick(&d, Qt::Key_F1);
    otkryto = t.isVisible() && Fail(t) == QStringLiteral("Pomosch.html");
    // Read while the dialog is open: the reader belongs to the dialog for that time and is back
    // with the main window once the dialog has gone, as the later checks require.
    roditel = t.parentWidget();
    svoboden = !blok.blokirovano;
    // Keys reach the reader through its window, as the platform gives them: Page Down scrolls.
    t.Brauzer->verticalScrollBar()->setValue(0);
    // The key is sent to the QWindow and not to the widget. Input to a widget would be delivered
    // directly and would not show whether the modal dialog holds the reader back.
    QTest::keyClick(t.windowHandle(), Qt::Key_PageDown);
    // The bar was put at 0 just before, so a value above 0 can come only from this key press.
    prokrutka = t.Brauzer->verticalScrollBar()->value() > 0;
  };
  // After the F1 check the callback still makes a full choice in the dialog, ending with the REZI
  // button, so the lab really starts. The theme is checked below to show that opening the help did
  // not upset the dialog.
  WithDialog(w, [&](TFWar& war) {
    vDialoge(war);
    war.WarSE->setValue(2);
    QTest::mouseClick(war.WarBtn, Qt::LeftButton);
    QTest::mouseClick(war.ThemeButton(KodTemy::REZI), Qt::LeftButton);
  });
  EXPECT_TRUE(otkryto);
  EXPECT_EQ(roditel, w.FWar());
  EXPECT_TRUE(svoboden);
  EXPECT_TRUE(prokrutka);
  EXPECT_EQ(w.lab().st.Tema, KodTemy::REZI);
  EXPECT_TRUE(t.isVisible()) << "stays open after the dialog";
  EXPECT_EQ(t.parentWidget(), &w);

  // Queued before ZadMMClick() because that call does not return until its dialog is closed. The
  // timer fires in the dialog's event loop, and naming the dialog as context cancels it if the
  // dialog is destroyed.
  QTimer::singleShot(0, w.FNZad(), [&] {
    vDialoge(*w.FNZad());
    // Ends the dialog; without this click ZadMMClick() would not return and the test would hang.
    w.FNZad()->OKBBtn->click();
  });
  w.ZadMMClick();
  EXPECT_TRUE(otkryto);
  EXPECT_EQ(roditel, w.FNZad());
  EXPECT_TRUE(svoboden);
  EXPECT_TRUE(prokrutka);
  EXPECT_TRUE(t.isVisible());
  EXPECT_EQ(t.parentWidget(), &w);
  // The main window's F1 works again.
  t.hide();
  Aktivirovat(&w);
  QTest::keyClick(&w, Qt::Key_F1);
  EXPECT_TRUE(t.isVisible());
}

// A file that cannot be read shows why in the window; no message box, the lab goes on.
TEST(ChitatelFaily, FailuresShowInTheWindow) {
  ZabytMesto();
  // dir gets a Teoriya folder and pusto stays empty, which separates a missing folder from a
  // missing file. pusto also serves as the current folder during the cases.
  QTemporaryDir dir, pusto;
  QDir d(dir.path());
  ASSERT_TRUE(d.mkdir("Teoriya"));
  const QString f = d.filePath("Teoriya/POSLKratko.html");
  struct Case {
    const char* imya;
    std::function<void()> prigotovit;
    QString papka;  // the folders searched
    QString put;    // the file the message names
    const char* prichina;
  } const cases[] = {
      {"no folder", [] {}, pusto.path(), QDir(pusto.path()).filePath("Teoriya/POSLKratko.html"), "такого файла нет"},
      {"no file", [] {}, dir.path(), f, "такого файла нет"},
      {"folder", [&] { d.mkpath("Teoriya/POSLKratko.html"); }, dir.path(), f, "это папка, а не файл"},
      {"FIFO", [&] { mkfifo(QFile::encodeName(f).constData(), 0600); }, dir.path(), f,
       "это не обычный файл (канал, устройство или сокет)"},
      {"link loop", [&] { QFile::link(f, f); }, dir.path(), f, "символические ссылки замкнуты в петлю"},
      {"too large",
       [&] {
         // One byte over the limit: the message expected below names 1048577 bytes, which is 1024
         // × 1024 + 1. The file closes as the lambda ends, so the whole of it is on disk before
         // the reader looks.
         QFile big(f);
         big.open(QIODevice::WriteOnly);
         big.write(QByteArray(kMaxTekstTeorii + 1, 'x'));
       },
       dir.path(), f, "файл больше 1024 КиБ (1048577 байт)"},
      {"tables too deep",
       [&] {
         QFile deep(f);
         deep.open(QIODevice::WriteOnly);
         // None of the nine tables is closed, so each lies inside the one before and the depth
         // reaches 9, one more than the 8 that the message allows.
         deep.write("<html><body>" + QByteArray("<table><tr><td>").repeated(9) + "x</body></html>");
       },
       dir.path(), f, "таблицы вложены слишком глубоко (9 уровней, можно не больше 8)"},
  };
  Lab lab;
  lab.st.Tema = KodTemy::POSL;
  TFTeoriya t(&lab);
  // Nothing is remembered, so the window's place in this test neither depends on the settings nor
  // changes them.
  t.UstanovitZapominanie(false);
  const QString saved = QDir::currentPath();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.imya);
    // The previous case may have left a file, a FIFO, a link or a folder under this name. remove()
    // deletes all but the folder, and the next line takes that. Both do no harm when nothing is
    // there.
    QFile::remove(f);
    QDir(f).removeRecursively();
    k.prigotovit();
    t.UstanovitPapki({k.papka});
    // The current folder is an empty one while the text is looked up, so a text lying in the
    // folder the tests were started from cannot stand in for the missing one. It is put back at
    // once.
    ASSERT_TRUE(QDir::setCurrent(pusto.path()));
    t.Pokazat(TFTeoriya::Tekst::Kratko);
    QDir::setCurrent(saved);
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.Brauzer->Oshibka());
    EXPECT_TRUE(t.Brauzer->toPlainText().contains(
        QStringLiteral("Не удаётся открыть файл «%1»: %2.").arg(k.put, QString::fromUtf8(k.prichina))))
        << t.Brauzer->toPlainText().toStdString();
    // A failed page gives no title of its own, so the window falls back to its general one and
    // must not keep the title of an earlier page.
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Теория"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // activeModalWidget() would miss a message box that is not modal, so all top-level windows are
    // looked through as well.
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<QMessageBox*>(top) && top->isVisible());
  }
  // Mended: the same menu item reads the file again.
  QFile::remove(f);
  QFile ok(f);
  ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
  // The file starts with a UTF-8 byte-order mark. The text is compared as a whole further down, so
  // the mark must not turn up in it as a character.
  ok.write("\xEF\xBB\xBF<html><head><title>Есть</title></head><body><h1>Теперь есть</h1></body></html>");
  ok.close();
  t.UstanovitPapki({dir.path()});
  t.Pokazat(TFTeoriya::Tekst::Kratko);
  EXPECT_FALSE(t.Brauzer->Oshibka());
  EXPECT_EQ(t.Brauzer->toPlainText(), QStringLiteral("Теперь есть"));
  EXPECT_EQ(t.windowTitle(), QStringLiteral("Есть"));

  // A picture of the teacher's own is read the same way: a wide one is narrowed to the page, a
  // FIFO is no picture and no wait.
  QImage(2000, 60, QImage::Format_RGB32).save(d.filePath("Teoriya/shirokii.png"));
  // Opening a FIFO for plain reading waits until someone opens it for writing. Nobody does here,
  // so a reader that opened it like a normal file would hang the test.
  ASSERT_EQ(mkfifo(QFile::encodeName(d.filePath("Teoriya/kanal.png")).constData(), 0600), 0);
  ASSERT_TRUE(ok.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ok.write("<p>a <img src=\"shirokii.png\"> b <img src=\"kanal.png\"> c</p>");
  ok.close();
  // The source is the same file as before, so it takes a reload to bring in the new contents.
  t.Brauzer->reload();
  // Drawing the window lays the page out and makes the document ask for its pictures.
  t.grab();
  QTextDocument& doc = *t.Brauzer->document();
  const QImage shirokii = doc.resource(QTextDocument::ImageResource, QUrl("shirokii.png")).value<QImage>();
  EXPECT_LE(shirokii.width(), kShirinaRisunka);
  // Rules out an empty image, whose width 0 would satisfy the upper bound as well.
  EXPECT_GT(shirokii.width(), 100);
  EXPECT_TRUE(doc.resource(QTextDocument::ImageResource, QUrl("kanal.png")).value<QImage>().isNull());
}

TEST(ChitatelFaily, TableDepthFromTheTags) {
  struct Case {
    const char* html;
    // The greatest number of tables open at once. In the mixed-case example the count goes 1, 2,
    // 3: letter case does not matter, a line break may end the tag's name, and "<table/>" opens a
    // table all the same. Stray end tags do not take the count below zero, so
    // "</table></table><table>" gives 1.
    int glubina;
  } const cases[] = {
      {"", 0},
      {"<p>no tables</p>", 0},
      {"<table border=\"1\"><tr><td>x</td></tr></table><table><tr><td>y</td></tr></table>", 1},
      {"<TABLE><tr><td><Table\n><tr><td><table/></table></TABLE>", 3},
      {"<table><tr><td><table><tr><td>unclosed", 2},
      {"</table></table><table>", 1},
      {"<!-- <table><table><table> --><table>", 1},
      {"<tablex><tables><p>table</p>", 0},
  };
  for (const Case& k : cases) EXPECT_EQ(GlubinaTablic(QString::fromUtf8(k.html)), k.glubina) << k.html;
  // What the texts use stays far below the bound.
  for (const QString& imya : QDir(kTeoriya).entryList({"*.html"}, QDir::Files)) {
    QFile f(kTeoriya + u'/' + imya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_LE(GlubinaTablic(QString::fromUtf8(f.readAll())), 1) << imya.toStdString();
  }
}

// Every link of every text leads to a file that is there and to an anchor that is in it, through
// the reader's own link handling; every picture loads.
TEST(ChitatelSsylki, EveryLinkResolvesEveryPictureLoads) {
  const QStringList faily = QDir(kTeoriya).entryList({"*.html"}, QDir::Files, QDir::Name);
  // Six themes with a short and a full text each make 12, and the list of themes and the help
  // bring it to 14. The exact count also stops the loop below from passing on an empty folder; a
  // new text needs this number changed.
  ASSERT_EQ(faily.size(), 14);
  // Collects the anchor names from the formats of all text fragments, which is where a
  // QTextDocument keeps them after parsing.
  auto yakorya = [](const QTextDocument& d) {
    QStringList out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) out += it.fragment().charFormat().anchorNames();
    return out;
  };
  BrauzerTeorii b;
  b.resize(760, 700);
  QUrl vneshnyaya;
  // The browser hands addresses outside the texts to this function. Here they are just recorded,
  // so the test starts no web browser and can see what would have been opened.
  b.VneshnyayaSsylka = [&](const QUrl& u) { vneshnyaya = u; };
  int ssylok = 0, risunkov = 0;
  for (const QString& imya : faily) {
    SCOPED_TRACE(imya.toStdString());
    const QUrl url = QUrl::fromLocalFile(kTeoriya + u'/' + imya);
    b.setSource(url);
    ASSERT_FALSE(b.Oshibka());
    // Links and pictures are gathered before any link is followed, since following one replaces
    // the document being walked.
    QStringList hrefs, images;
    for (QTextBlock bl = b.document()->begin(); bl.isValid(); bl = bl.next())
      for (auto it = bl.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat cf = it.fragment().charFormat();
        if (cf.isAnchor() && !cf.anchorHref().isEmpty()) hrefs << cf.anchorHref();
        if (cf.isImageFormat()) images << cf.toImageFormat().name();
      }
    // A link that is split by formatting, or used twice on the page, appears once for each
    // fragment.
    hrefs.removeDuplicates();
    for (const QString& href : hrefs) {
      SCOPED_TRACE(href.toStdString());
      ++ssylok;
      const QUrl cel = url.resolved(QUrl(href));
      ASSERT_TRUE(cel.isLocalFile());
      ASSERT_TRUE(QFileInfo(cel.toLocalFile()).isFile());
      // Back to the page under test before each link: a relative address, above all one made of
      // just an anchor, is resolved against the page now open, and the previous link may have led
      // elsewhere.
      b.setSource(url);
      b.Perekhod(QUrl(href));
      EXPECT_EQ(b.source(), cel);
      EXPECT_FALSE(b.Oshibka());
      if (cel.hasFragment()) {
        EXPECT_TRUE(yakorya(*b.document()).contains(cel.fragment()));
      }
    }
    // The pictures are asked for from this page's document, which the last link may have replaced.
    b.setSource(url);
    for (const QString& src : images) {
      SCOPED_TRACE(src.toStdString());
      ++risunkov;
      const QImage img = b.document()->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>();
      EXPECT_FALSE(img.isNull());
      EXPECT_LE(img.width(), kShirinaRisunka);
      EXPECT_GT(img.height(), 100);
    }
  }
  // Lower bounds for the totals, so that a failure to find links or pictures at all does not count
  // as success.
  EXPECT_GT(ssylok, 50);
  EXPECT_GT(risunkov, 5);
  EXPECT_TRUE(vneshnyaya.isEmpty()) << "no text links outside";
  // Web and mail addresses go out; pictures and unknown schemes lead nowhere.
  b.setSource(QUrl::fromLocalFile(kTeoriya + "/Temy.html"));
  for (const char* u : {"https://elektrlab.org/", "mailto:teacher@example.org", "lab:POSL/1/1", "ftp://x/y"}) {
    vneshnyaya.clear();
    b.Perekhod(QUrl(QString::fromUtf8(u)));
    EXPECT_EQ(b.source().fileName(), QStringLiteral("Temy.html")) << u;
    // The first two addresses must reach the outside handler, and the "lab" and "ftp" ones must
    // not. In all four cases the page stays where it was.
    EXPECT_EQ(vneshnyaya.isEmpty(), QByteArray(u).startsWith("lab") || QByteArray(u).startsWith("ftp")) << u;
  }
}

// The picture is the lab the student sees after starting it and choosing the task, cropped.
TEST(ChitatelRisunki, LabPictureIsTheWindowsPicture) {
  TFElektr w;
  w.show();
  StartLab(w, 3, KodTemy::ZWEZNo);
  w.ZadMMVybor(5);
  // The address names the same theme, variant 3 and task 5 as the window above. The width 2000 is
  // large enough to leave the picture unscaled, which the comparison pixel by pixel needs.
  const QImage img = RisunokLab(QStringLiteral("ZWEZNo/3/5"), 2000);
  ASSERT_FALSE(img.isNull());
  // Its place in the window's picture: the first drawn pixel sits 8 pixels inside the crop.
  const QImage& okno = w.Image();
  // The crop has a margin, so its corner pixel is background and serves as the colour that means
  // "nothing drawn".
  const QRgb fon = img.pixel(0, 0);
  // The top edge is searched by rows and the left edge by columns, because the topmost drawn pixel
  // need not be the leftmost one. The value -1 means not found and keeps the outer loops going.
  int x0 = -1, y0 = -1;
  for (int y = 0; y < img.height() && y0 < 0; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != fon) {
        y0 = y;
        break;
      }
  for (int x = 0; x < img.width() && x0 < 0; ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixel(x, y) != fon) {
        x0 = x;
        break;
      }
  ASSERT_EQ(x0, 8);
  ASSERT_EQ(y0, 8);
  // Both start high and come down to the smallest coordinates of a drawn pixel within the
  // picture's region of the window.
  int left = 1100, top = 740;
  for (int y = kRisY1; y < kRisY2; ++y)
    for (int x = kRisX1; x < kRisX2; ++x)
      if (okno.pixel(x, y) != fon) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  // Going back by 8 puts the window's cut on the same corner as the crop: with a first drawn
  // column of 50 the cut starts at 42, and that column lands at 8. Both sides are converted to one
  // format, so a difference in storage does not count.
  EXPECT_EQ(okno.copy(left - 8, top - 8, img.width(), img.height()).convertToFormat(QImage::Format_RGB32),
            img.convertToFormat(QImage::Format_RGB32));

  const QImage small = RisunokLab(QStringLiteral("POSL/1/1"), 700);
  EXPECT_EQ(small.width(), 700);
  // The third argument is the pixel density. 700 units at density 2 give 1400 real pixels, and the
  // picture still takes up 700 units on the page.
  const QImage sharp = RisunokLab(QStringLiteral("POSL/1/1"), 700, 2);
  EXPECT_EQ(sharp.width(), 1400);
  EXPECT_EQ(sharp.deviceIndependentSize().width(), small.width());
}

TEST(ChitatelRisunki, MalformedAddressesGiveNoPicture) {
  // An address must have exactly three parts: a known theme in its exact letter case, then two
  // numbers written in digits alone. Signs, spaces and empty parts are refused, and so are numbers
  // out of range, including one too large for a 32-bit integer. The highest task depends on the
  // theme: POSL has no task 3, while REZI accepts 4.
  for (const char* put :
       {"", "POSL", "POSL/1", "POSL/1/1/1", "POSL/0/1", "POSL/11/1", "POSL/1/3", "POSL/1/0", "REZI/1/5", "XYZ/1/1",
        "posl/1/1", "POSL/x/1", "POSL/+1/1", "POSL/-1/1", "POSL/1/ 1", "POSL//1", "/POSL/1/1", "POSL/99999999999/1"}) {
    EXPECT_TRUE(RisunokLab(QString::fromUtf8(put), 700).isNull()) << put;
  }
  EXPECT_FALSE(RisunokLab(QStringLiteral("REZI/10/4"), 700).isNull());
  // In a page: no picture, no crash, the text is there.
  BrauzerTeorii b;
  b.setHtml(QStringLiteral("<p>до <img src=\"lab:POSL/1/9\"> <img src=\"lab:\"> <img src=\"lab:%%\"> после</p>"));
  EXPECT_TRUE(b.toPlainText().startsWith(QStringLiteral("до ")));
  EXPECT_TRUE(b.document()->resource(QTextDocument::ImageResource, QUrl("lab:POSL/1/9")).value<QImage>().isNull());
}

TEST(ChitatelMesto, BesideOrOverTheRightOfTheMainWindow) {
  struct Case {
    // ekran is the free area and mesto the expected place. At 1920 wide the reader starts at x
    // 1026 and takes the remaining 894; at 2560 it stops at 900. At 1280 just 254 would remain, so
    // it covers the main window instead, 760 wide against the right edge: 1280 - 760 = 520. A
    // screen smaller than that is filled, and the height is at most 740.
    QRect ekran, mesto;
  } const cases[] = {
      {{0, 0, 1920, 1080}, {1026, 0, 894, 740}},                                               // room to the right
      {{0, 0, 2560, 1440}, {1026, 0, 900, 740}}, {{0, 28, 1920, 1052}, {1026, 28, 894, 740}},  // a panel at the top
      {{0, 0, 1280, 1024}, {520, 0, 760, 740}},  // over the diagrams' side
      {{0, 0, 1366, 720}, {606, 0, 760, 720}},   {{0, 0, 640, 480}, {0, 0, 640, 480}},
  };
  for (const Case& k : cases)
    EXPECT_EQ(MestoChitatelya(k.ekran), k.mesto) << k.ekran.width() << "x" << k.ekran.height();
}

// The size and place are kept in the settings and found again by the next window; a window told
// not to remember reads and writes nothing.
TEST(ChitatelMesto, SizeAndPlaceAreRemembered) {
  ZabytMesto();
  Lab lab;
  const QRect mesto(100, 50, 640, 500);
  {
    // The inner scope destroys this reader before the next is made, so the place can reach the
    // second one only through what was stored.
    TFTeoriya t(&lab);
    t.UstanovitPapki({ELEKTR_SOURCE_DIR});
    t.Pokazat(TFTeoriya::Tekst::Pomosch);
    // Set after the text is shown, since showing the window gives it its starting place and would
    // override an earlier one.
    t.setGeometry(mesto);
    t.close();
  }
  QSettings s(QStringLiteral("elektrlab.org"), QStringLiteral("elektr"));
  // Confirms that the redirection at the start of the run works, and so that this test does not
  // touch the user's own configuration.
  EXPECT_TRUE(s.fileName().startsWith(NastroikiTesta::Papka())) << s.fileName().toStdString();
  EXPECT_TRUE(s.contains(QStringLiteral("Teoriya/geometriya")));
  {
    TFTeoriya t(&lab);
    t.UstanovitPapki({ELEKTR_SOURCE_DIR});
    t.Pokazat(TFTeoriya::Tekst::Pomosch);
    EXPECT_EQ(t.geometry(), mesto);
  }
  ZabytMesto();
  {
    TFTeoriya t(&lab);
    t.UstanovitZapominanie(false);
    t.Pokazat(TFTeoriya::Tekst::Pomosch);
    t.setGeometry(mesto);
    t.close();
  }
  EXPECT_FALSE(QSettings(QStringLiteral("elektrlab.org"), QStringLiteral("elektr")).contains("Teoriya/geometriya"));
}

// Headless: the text and the picture of the window, the title screen's list of themes.
TEST(ChitatelHeadless, WindowTextAndPicture) {
  QTemporaryDir dir;
  // Runs the real program in a temporary folder and returns its exit code, or -1 if it did not
  // start or finish within 30 seconds, so a comparison with 0 fails in both cases. Anything
  // written to standard error counts as a failure too.
  auto elektr = [&](const QStringList& args, QByteArray& out) {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(ELEKTR_BINARY), args);
    if (!p.waitForFinished(30000)) return -1;
    out = p.readAllStandardOutput();
    EXPECT_TRUE(p.readAllStandardError().isEmpty());
    return p.exitCode();
  };
  QByteArray out;
  // "-" sends the window's text to standard output, where the lambda picks it up.
  ASSERT_EQ(elektr({"--theme", "ZWEZNn", "--variant", "1", "--window", "teoriya-polnee", "--window-text", "-"}, out),
            0);
  EXPECT_TRUE(QString::fromUtf8(out).contains(Zagolovok("ZWEZNnPolnee.html")));
  EXPECT_TRUE(QString::fromUtf8(out).contains(QStringLiteral("Контрольные вопросы")));
  ASSERT_EQ(elektr({"--title", "--window", "teoriya-kratko", "--window-text", "-"}, out), 0);
  EXPECT_TRUE(QString::fromUtf8(out).contains(Zagolovok("Temy.html")));

  const QString png = dir.filePath("okno.png");
  ASSERT_EQ(elektr({"--theme", "POST", "--variant", "2", "--window", "pomosch", "--window-png", png, "--window-text",
                    dir.filePath("okno.txt")},
                   out),
            0);
  const QImage img(png);
  ASSERT_FALSE(img.isNull());
  // The expected size is worked out from the screen of the test process, so the program has to see
  // a screen with the same free area.
  EXPECT_EQ(img.size(), MestoChitatelya(QGuiApplication::primaryScreen()->availableGeometry()).size());
  QFile txt(dir.filePath("okno.txt"));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(txt.readAll()).contains(Zagolovok("Pomosch.html")));
}

// A saved size and place is taken back only when the window then fits a screen's free area and
// is not too small to read; otherwise the window takes its default place.
TEST(ChitatelMesto, ASavedPlaceThatDoesNotFitIsNotTaken) {
  Lab lab;
  // Gives the bytes Qt itself would save for a window at r, without showing one, so the cases
  // differ from real settings just in the rectangle.
  auto sokhranennoe = [](const QRect& r) {
    QWidget w;
    w.setGeometry(r);
    return w.saveGeometry();
  };
  const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
  // A place that fits: 400 by 300, 20 pixels in from the screen's corner. It is cut in half for
  // one bad case and used whole at the end.
  const QByteArray polnoe = sokhranennoe(QRect(ekran.topLeft() + QPoint(20, 20), QSize(400, 300)));
  struct Case {
    const char* imya;
    // The first two are well-formed bytes with an unsuitable rectangle, the last two are bytes
    // that do not make a geometry at all. All four must lead to the same default place.
    QByteArray geometriya;
  } const cases[] = {
      {"huge", sokhranennoe(QRect(0, 0, 30000, 30000))},
      {"tiny", sokhranennoe(QRect(ekran.topLeft() + QPoint(10, 10), QSize(172, 106)))},
      {"truncated", polnoe.left(polnoe.size() / 2)},
      {"not a geometry", QByteArray("xyz")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.imya);
    ZabytMesto();
    // Written under the key the reader itself uses, so it finds the bytes as if an earlier window
    // had left them.
    ZapomnitNastroiku(QStringLiteral("Teoriya/geometriya"), k.geometriya);
    TFTeoriya t(&lab);
    t.UstanovitPapki({ELEKTR_SOURCE_DIR});
    t.Pokazat(TFTeoriya::Tekst::Pomosch);
    EXPECT_EQ(t.size(), MestoChitatelya(ekran).size());
    EXPECT_TRUE(ekran.contains(t.geometry()));
    t.hide();
  }
  ZabytMesto();
  ZapomnitNastroiku(QStringLiteral("Teoriya/geometriya"), polnoe);
  TFTeoriya t(&lab);
  t.UstanovitPapki({ELEKTR_SOURCE_DIR});
  t.Pokazat(TFTeoriya::Tekst::Pomosch);
  // The counterpart of the cases above: a good place is taken, so their defaults came from
  // refusing the bytes and not from settings that are never read.
  EXPECT_EQ(t.geometry(), QRect(ekran.topLeft() + QPoint(20, 20), QSize(400, 300)));
  t.hide();
  ZabytMesto();
}

// A settings file that is a FIFO, a device or huge is not read, and a lock that cannot be taken
// never holds the window: the place is kept for the rest of the run all the same.
TEST(ChitatelMesto, SettingsThatCannotBeUsedCostNothing) {
  const QString put = FailNastroek();
  // The cases below delete this path and put other things in its place, so the test stops here
  // unless the path lies in the test's own folder.
  ASSERT_TRUE(put.startsWith(NastroikiTesta::Papka())) << put.toStdString();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(put).absolutePath()));
  // Clears the settings file and its lock whatever the last case made of them: files, links and
  // FIFOs go with remove(), folders with removeRecursively(). A link is removed itself, not what
  // it points to.
  auto ubrat = [&] {
    for (const QString& f : {put, put + ".lock"}) {
      QFile::remove(f);
      QDir(f).removeRecursively();
    }
  };
  struct Case {
    const char* imya;
    std::function<void()> prigotovit;
  } const cases[] = {
      {"lock is a folder", [&] { QDir().mkpath(put + ".lock"); }},
      {"lock is a FIFO", [&] { mkfifo(QFile::encodeName(put + ".lock").constData(), 0600); }},
      {"file is a FIFO", [&] { mkfifo(QFile::encodeName(put).constData(), 0600); }},
      {"file is a device", [&] { QFile::link("/dev/zero", put); }},
      {"file is huge",
       [&] {
         QFile f(put);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // With the 12 bytes before the value and the line end after it, the file is 13 bytes
         // longer than kMaxRazmerNastroek.
         f.write("[General]\nx=" + QByteArray(kMaxRazmerNastroek, 'x') + "\n");
       }},
  };
  Lab lab;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.imya);
    ubrat();
    k.prigotovit();
    // k refers into the array, so the difference is its index and x runs from 30 to 34. Each case
    // has its own place, and one kept from the case before would not pass.
    const QRect mesto(30 + static_cast<int>(&k - cases), 40, 500, 400);
    {
      TFTeoriya t(&lab);
      t.UstanovitPapki({ELEKTR_SOURCE_DIR});
      t.Pokazat(TFTeoriya::Tekst::Pomosch);
      t.setGeometry(mesto);
      t.close();  // the place is written here
    }
    // A second window in the same run, made after the first is destroyed. It must find the place
    // even though the settings file or its lock could not be used.
    TFTeoriya t(&lab);
    t.UstanovitPapki({ELEKTR_SOURCE_DIR});
    t.Pokazat(TFTeoriya::Tekst::Pomosch);
    EXPECT_EQ(t.geometry(), mesto);
    t.hide();
  }
  // Leaves no blocked file or lock behind for the tests that follow.
  ubrat();
}

namespace {

// A count of 0 gives an empty string, which the builders rely on: for an even n, n % 2 adds
// nothing.
QString Povtor(const char* s, int n) { return QString::fromUtf8(s).repeated(n); }

}  // namespace

// Each bound of a page: a page right at it is taken, one past it is refused with its reason.
TEST(ChitatelPredely, EachBoundTakesItsPageAndRefusesOneMore) {
  // Each case lowers one bound and builds a page whose size depends on a number. The loop gives
  // the check a page of n, which must pass, and one of n + 1, which must be refused for the reason
  // named, so an error of one in either direction shows.
  struct Case {
    const char* imya;
    // Changes one field of a fresh set of bounds; the others keep their defaults, which lie far
    // enough off not to refuse the page first.
    std::function<void(PredelyStranicy&)> predel;
    // The largest size still accepted, which need not equal the bound. List items count twice as
    // paragraphs, so a bound of 40 takes 20 items and refuses 21, which count 42. Text in a table
    // counts eight times: 62 characters make 496 of the 500 allowed, and 63 make 504.
    int n;
    // Builds the page for a given size. Some builders add fixed parts and take them off again: the
    // word across tags is one letter, n - 2 letters and one entity, so n characters in all, and
    // neither the tags nor the entity break it.
    std::function<QString(int)> html;
    // The start of the message. It is matched as a prefix, so the message may go on with details.
    const char* prichina;
  } const cases[] = {
      {"items of a list", [](PredelyStranicy& p) { p.punktovSpiska = 5; }, 5,
       [](int n) { return "<ul>" + Povtor("<li>пункт", n) + "</ul>"; }, "в списке больше 5 пунктов"},
      {"lists in lists", [](PredelyStranicy& p) { p.vlozhennostSpiskov = 3; }, 3,
       [](int n) { return Povtor("<ul><li>пункт", n); }, "списки вложены слишком глубоко (больше 3 уровней)"},
      {"elements open", [](PredelyStranicy& p) { p.vlozhennost = 10; }, 10,
       [](int n) { return Povtor("<div>", n) + "x"; }, "элементы вложены слишком глубоко (больше 10 открытых сразу)"},
      {"tags", [](PredelyStranicy& p) { p.elementov = 30; }, 30, [](int n) { return Povtor("<p>x</p>", n); },
       "в странице больше 30 тегов"},
      {"tags of a paragraph", [](PredelyStranicy& p) { p.tegovVAbzace = 10; }, 10,
       [](int n) { return "<p>" + Povtor("<b>x</b> ", n) + "</p><p><b>y</b></p>"; }, "в одном абзаце больше 10 тегов"},
      {"characters of a paragraph, lines and all", [](PredelyStranicy& p) { p.znakovVAbzace = 100; }, 100,
       [](int n) { return "<p>" + Povtor("x", 60) + "<br>" + Povtor("y", n - 60) + "</p><p>" + Povtor("z", 90); },
       "абзац длиннее 100 знаков"},
      {"paragraphs", [](PredelyStranicy& p) { p.blokov = 40; }, 40, [](int n) { return Povtor("<p>x</p>", n); },
       "в странице слишком много абзацев"},
      {"items count twice", [](PredelyStranicy& p) { p.blokov = 40; }, 20,
       [](int n) { return "<ol>" + Povtor("<li>x</li>", n) + "</ol>"; }, "в странице слишком много абзацев"},
      {"table cells count three, six in a table", [](PredelyStranicy& p) { p.blokov = 42; }, 7,
       [](int n) { return "<table>" + Povtor("<tr><td>x</td></tr>", n) + "</table>"; },
       "в странице слишком много абзацев"},
      {"a word across tags", [](PredelyStranicy& p) { p.dlinaSlova = 20; }, 20,
       [](int n) { return "<p>x<b>" + Povtor("ж", n - 2) + "</b>&amp;</p>"; }, "слово длиннее 20 знаков"},
      {"marks on a letter", [](PredelyStranicy& p) { p.znakovNaBukvu = 3; }, 3,
       [](int n) { return "U" + Povtor("\u0307", n) + " a\u0301"; }, "на одной букве больше 3 надстрочных знаков"},
      {"marks in all", [](PredelyStranicy& p) { p.znakov = 10; }, 10, [](int n) { return Povtor("a\u0301 ", n); },
       "в странице больше 10 надстрочных знаков"},
      {"tables in tables", [](PredelyStranicy& p) { p.glubinaTablic = 3; }, 3,
       [](int n) { return "x" + Povtor("<table><tr><td>", n); },
       "таблицы вложены слишком глубоко (4 уровней, можно не больше 3)"},
      {"columns", [](PredelyStranicy& p) { p.stolbcov = 4; }, 4,
       [](int n) { return "<table><tr>" + Povtor("<td>x", n) + "</tr><tr><td>y</table>"; },
       "в таблице больше 4 столбцов"},
      {"the span of a cell", [](PredelyStranicy& p) { p.stolbcov = 4; }, 4,
       [](int n) { return QStringLiteral("<table><tr><td rowspan='%1'>x</td></tr></table>").arg(n); },
       "ячейка таблицы занимает больше 4 столбцов или строк"},
      {"pictures", [](PredelyStranicy& p) { p.risunkov = 3; }, 3,
       [](int n) { return "x" + Povtor("<img src=\"a.png\">", n); }, "в странице больше 3 рисунков"},
      {"text", [](PredelyStranicy& p) { p.vesTeksta = 500; }, 500,
       [](int n) { return Povtor("x", n % 2) + Povtor("x ", n / 2); },
       "в странице больше 500 знаков"},
      {"text in a table counts eight", [](PredelyStranicy& p) { p.vesTeksta = 500; }, 62,
       [](int n) { return "<table><tr><td>" + Povtor("x", n) + "</td></tr></table>"; }, "в странице больше 500 знаков"},
      {"text in a wide table counts more", [](PredelyStranicy& p) { p.vesTeksta = 500; }, 1,
       [](int n) { return "<table><tr>" + Povtor(("<td>" + Povtor("x", n) + "</td>").toUtf8().constData(), 16); },
       "в странице больше 500 знаков"},
      {"style rules times elements", [](PredelyStranicy& p) { p.pravilNaElementy = 100; }, 50,
       [](int n) { return "<style>" + Povtor("p { color: red }", n) + "</style><p>x</p>"; },
       "слишком много правил стиля"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.imya);
    PredelyStranicy p;
    k.predel(p);
    const OcenkaStranicy na = OcenitStranicu(k.html(k.n), p);
    EXPECT_TRUE(na.oshibka.isEmpty()) << na.oshibka.toStdString();
    const OcenkaStranicy za = OcenitStranicu(k.html(k.n + 1), p);
    EXPECT_TRUE(za.oshibka.startsWith(QString::fromUtf8(k.prichina))) << za.oshibka.toStdString();
  }
}

// The ends HTML implies keep lists, paragraphs and tables flat; comments and style text hold no
// tags. The course's pages stay within half of every bound.
TEST(ChitatelPredely, ImpliedEndsAndTheCoursePages) {
  PredelyStranicy p;
  // Kept very low on purpose: 400 list items without end tags would be hundreds of open elements
  // if a new item did not close the last one. The same goes for the paragraphs, cells and
  // definitions, and for the 50 tags inside the comment.
  p.vlozhennost = 8;
  for (const QString& html :
       {"<ul>" + Povtor("<li>пункт", 400) + "</ul>", Povtor("<p>абзац", 2000),
        "<table>" + Povtor("<tr><td>a<td>b", 300) + "</table>", "<dl>" + Povtor("<dt>a<dd>b", 300) + "</dl>",
        "x<!--" + Povtor("<div>", 50) + "-->", "<style>" + Povtor("div ", 50) + "</style>x",
        "<div>" + Povtor("<p>x</div><div>", 100)}) {
    const OcenkaStranicy o = OcenitStranicu(html, p);
    EXPECT_TRUE(o.oshibka.isEmpty()) << html.left(60).toStdString() << ": " << o.oshibka.toStdString();
  }
  // Starts from the default bounds and halves each one; integer division rounds an odd bound down,
  // to the stricter side. A bound added to the structure needs its own line here, or the course's
  // pages are checked against its full value.
  PredelyStranicy polovina;
  polovina.elementov /= 2;
  polovina.tegovVAbzace /= 2;
  polovina.znakovVAbzace /= 2;
  polovina.vlozhennost /= 2;
  polovina.vlozhennostSpiskov /= 2;
  polovina.punktovSpiska /= 2;
  polovina.blokov /= 2;
  polovina.dlinaSlova /= 2;
  polovina.znakovNaBukvu /= 2;
  polovina.znakov /= 2;
  polovina.glubinaTablic /= 2;
  polovina.stolbcov /= 2;
  polovina.risunkov /= 2;
  polovina.vesTeksta /= 2;
  polovina.pravilNaElementy /= 2;
  for (const QString& imya : QDir(kTeoriya).entryList({"*.html"}, QDir::Files)) {
    QFile f(kTeoriya + u'/' + imya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Takes the raw bytes, so this covers decoding the page as well as checking it against the
    // halved bounds.
    const Stranica s = ProchitatStranicu(f.readAll(), polovina);
    EXPECT_TRUE(s.oshibka.isEmpty()) << imya.toStdString() << ": " << s.oshibka.toStdString();
  }
}

// A page's bytes: UTF-8, or UTF-16 and UTF-32 by their byte-order mark or their first "<"; an
// empty page, one with nothing to show and one that is not text say so.
TEST(ChitatelPredely, PagesDecodedOrRefused) {
  // Cyrillic letters and a combining dot make a wrong decoding show up, and the "<" at the start
  // is what the encoding is told by when there is no mark.
  const QString tekst = QStringLiteral("<p>Ток I\u0307 = 2 А</p>");
  auto utf16 = [&](QStringConverter::Encoding e, bool bom) {
    // The flag decides whether the encoder puts the byte-order mark in front; the default leaves
    // it out.
    QStringEncoder enc(e, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return QByteArray(enc.encode(tekst));
  };
  for (const auto& [imya, bytes] :
       {std::pair{"UTF-8", tekst.toUtf8()}, std::pair{"UTF-8 with its mark", "\xEF\xBB\xBF" + tekst.toUtf8()},
        std::pair{"UTF-16LE", utf16(QStringConverter::Utf16LE, true)},
        std::pair{"UTF-16BE", utf16(QStringConverter::Utf16BE, true)},
        std::pair{"UTF-16LE without a mark", utf16(QStringConverter::Utf16LE, false)},
        std::pair{"UTF-32LE", utf16(QStringConverter::Utf32LE, true)}}) {
    SCOPED_TRACE(imya);
    const Stranica s = ProchitatStranicu(bytes);
    EXPECT_TRUE(s.oshibka.isEmpty()) << s.oshibka.toStdString();
    // Equality with the source text also means that the mark has been taken off and is not passed
    // on as a character.
    EXPECT_EQ(s.html, tekst);
  }
  struct Case {
    // The last case gives its length, 16, because its bytes include zeros, where a plain C string
    // would end. A file holding just a mark or white space counts as empty.
    QByteArray bytes;
    const char* prichina;
  } const cases[] = {
      {"", "файл пуст"},
      {" \n\t ", "файл пуст"},
      {"\xEF\xBB\xBF", "файл пуст"},
      {"\xFF\xFE", "файл пуст"},
      {"<html><head><title>Заголовок</title></head><body>\n</body></html>", "в файле нет ни текста, ни рисунков"},
      {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "это не текст"},
  };
  for (const Case& k : cases) {
    const Stranica s = ProchitatStranicu(k.bytes);
    EXPECT_TRUE(s.oshibka.startsWith(QString::fromUtf8(k.prichina))) << k.bytes.toHex().toStdString() << ": "
                                                                       << s.oshibka.toStdString();
  }
  // A page without a word of text is accepted if it has a picture.
  EXPECT_TRUE(ProchitatStranicu("<img src=\"lab:POSL/1/1\">").oshibka.isEmpty());
}

// A page past a bound shows why in the window; an empty file says it is empty.
TEST(ChitatelPredely, ARefusedPageSaysWhyInTheWindow) {
  ZabytMesto();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("Teoriya"));
  const QString put = QDir(dir.path()).filePath("Teoriya/Pomosch.html");
  Lab lab;
  TFTeoriya t(&lab);
  t.UstanovitZapominanie(false);
  t.UstanovitPapki({dir.path()});
  // The bad pages are built from the default bounds plus one, so they stay just past the limit if
  // a default is changed.
  for (const auto& [bytes, prichina] :
       {std::pair{QByteArray(), "файл пуст"},
        std::pair{"<ul>" + QByteArray("<li>x").repeated(PredelyStranicy{}.punktovSpiska + 1), "в списке больше"},
        std::pair{"<p>" + QByteArray(PredelyStranicy{}.dlinaSlova + 1, 'x'), "слово длиннее"}}) {
    SCOPED_TRACE(prichina);
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    t.Pokazat(TFTeoriya::Tekst::Pomosch);
    // All three pages use one file name, so the reload makes sure the new bytes are read, whatever
    // Pokazat() does with a page that is already the source.
    t.Brauzer->reload();
    EXPECT_TRUE(t.Brauzer->Oshibka());
    EXPECT_TRUE(t.Brauzer->toPlainText().contains(QStringLiteral("Не удаётся открыть файл «%1»: %2").arg(put, QString::fromUtf8(prichina))))
        << t.Brauzer->toPlainText().toStdString();
  }
}

// However a lab picture's address is written, it is one picture; a page draws at most
// kMaxRisunkovLaby of them and keeps its pictures within kBudzhetRisunkov.
TEST(ChitatelRisunki, APageDrawsABoundedNumberOfLabs) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("Teoriya"));
  QByteArray html = "<p>Рисунки</p>";
  QStringList adresa;
  // Sixty different labs: i % 6 picks the theme and i / 6 + 1 the variant, so i = 0 gives the
  // first theme with variant 1 and i = 59 the sixth with variant 10. That is more than a page may
  // draw.
  for (int i = 0; i < 60; ++i)
    adresa << QStringLiteral("lab:%1/%2/1").arg(QString::fromUtf8(ImyaTemy(kVseTemy[i % 6]))).arg(i / 6 + 1);
  // Three spellings of one lab, with and without leading zeros. They come first on the page, so
  // they are drawn before the limit is used up.
  const QStringList nuli{"lab:POSL/01/1", "lab:POSL/0000000000000000001/001", "lab:POSL/1/1"};
  for (const QString& a : nuli + adresa) html += "<img src=\"" + a.toUtf8() + "\">";
  QFile f(QDir(dir.path()).filePath("Teoriya/Pomosch.html"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(html);
  f.close();
  Lab lab;
  TFTeoriya t(&lab);
  t.UstanovitZapominanie(false);
  t.UstanovitPapki({dir.path()});
  t.Pokazat(TFTeoriya::Tekst::Pomosch);
  ASSERT_FALSE(t.Brauzer->Oshibka()) << t.Brauzer->toPlainText().toStdString();
  t.grab();
  QTextDocument& doc = *t.Brauzer->document();
  // Asks the document for a picture by the address written in the page; the result is a null image
  // where the page has none.
  auto risunok = [&doc](const QString& a) { return doc.resource(QTextDocument::ImageResource, QUrl(a)).value<QImage>(); };
  const QImage pervyi = risunok(nuli[0]);
  ASSERT_FALSE(pervyi.isNull());
  // Equal cache keys mean that the images share the same data. Equal pixels alone would not show
  // that the lab was drawn just once.
  for (const QString& a : nuli) EXPECT_EQ(risunok(a).cacheKey(), pervyi.cacheKey()) << a.toStdString();
  QSet<qint64> raznye;
  qint64 bajtov = 0;
  // Counts each distinct image once, with its bytes, so several addresses that share one picture
  // do not add to the total. Null images, which stand for labs past the limit, are skipped.
  for (const QString& a : nuli + adresa)
    if (const QImage img = risunok(a); !img.isNull() && !raznye.contains(img.cacheKey())) {
      raznye.insert(img.cacheKey());
      bajtov += img.sizeInBytes();
    }
  // Exactly the limit, not merely at most: the page asks for more labs than that, so stopping
  // early would be a failure too.
  EXPECT_EQ(raznye.size(), kMaxRisunkovLaby);
  EXPECT_LE(bajtov, kBudzhetRisunkov);
  EXPECT_FALSE(risunok(adresa.back()).isNull() && raznye.size() > kMaxRisunkovLaby);
}
