// The report window: answers typed and checked, following the lab, the remembered student, the
// report, picture and printout written safely.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPageLayout>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>

#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "model/ProverkaOtvetov.h"
#include "model/Opredelit.h"
#include "shell/UElektr.h"
#include "shell/UWar.h"
#include "tasks/UOtchet.h"
#include "tasks/UZadan.h"
#include "widgets/FormWidgets.h"

using namespace elektr;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace {

const QString kIzmenilis = QStringLiteral("Значения изменились — проверьте ещё раз");

// Every test keeps QSettings in a folder of its own, never in the real configuration.
class OknoOtcheta : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
  void SetUp() override { NovyeNastroiki(); }
  void NovyeNastroiki() {
    nastroiki_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nastroiki_->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nastroiki_->path());
  }
  QString PapkaNastroek() const { return nastroiki_->path(); }

  void Start(TFElektr& w, int variant, KodTemy tema, bool wozwrat = false) {
    QTimer::singleShot(0, w.FWar(), [&w, variant, tema] {
      w.FWar()->WarSE->setValue(variant);
      QTest::mouseClick(w.FWar()->WarBtn, Qt::LeftButton);
      QTest::mouseClick(w.FWar()->ThemeButton(tema), Qt::LeftButton);
    });
    if (wozwrat)
      w.PrWozwrMM->trigger();
    else
      QTest::mouseClick(w.PuskBtn, Qt::LeftButton);
  }

  // Key presses for each character (QTest's own keyClicks knows only Latin-1 keys).
  static void Nabrat(QWidget* w, const QString& tekst) {
    for (const QChar c : tekst) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // Types into the field of a quantity as the student does.
  static void Vvesti(TFOtchet& o, const std::string& imya, const QString& tekst) {
    QLineEdit* e = o.Pole(imya);
    ASSERT_NE(e, nullptr) << imya;
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    Nabrat(e, tekst);
  }
  static QString Otmetka(const TFOtchet& o, const std::string& imya) {
    const QLabel* l = o.Otmetka(imya);
    return l ? l->text() : QStringLiteral("(no field)");
  }
  static double Znachenie(const TFOtchet& o, const std::string& imya) {
    for (const Velichina& v : o.Velichiny())
      if (v.imya == imya) return v.znachenie;
    ADD_FAILURE() << "no quantity " << imya;
    return 0;
  }
  // A number as the student types it: decimal comma, four significant digits.
  static QString Chislo(double v) { return QString::number(v, 'g', 4).replace(u'.', u','); }

 private:
  std::unique_ptr<QTemporaryDir> nastroiki_;
};

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool EstPdftotext() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QByteArray Prochest(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(OknoOtcheta, BeforeAnyLabItSaysToStartOne) {
  TFElektr w;
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  EXPECT_TRUE(o.isVisible());
  EXPECT_EQ(o.StrokaLab->text(), QStringLiteral("Сначала начните лабораторную работу: «Пуск»."));
  EXPECT_TRUE(o.Velichiny().empty());
  for (QPushButton* b : {o.ProveritBtn, o.PdfBtn, o.PechatBtn, o.RisunokBtn}) EXPECT_FALSE(b->isEnabled());
  // Back at the title screen after a lab, the same.
  Start(w, 1, KodTemy::POSL);
  EXPECT_TRUE(o.ProveritBtn->isEnabled());
  w.PrWichMM->trigger();
  EXPECT_EQ(o.StrokaLab->text(), QStringLiteral("Сначала начните лабораторную работу: «Пуск»."));
  EXPECT_FALSE(o.PdfBtn->isEnabled());
}

TEST_F(OknoOtcheta, CheckMarksEachFieldAndCountsWithoutRevealingValues) {
  TFElektr w;
  Start(w, 1, KodTemy::POSL);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  ASSERT_EQ(o.Velichiny().size(), VelichinyOpredelit(w.lab()).size());
  ASSERT_EQ(o.Velichiny().size(), 18u);
  EXPECT_TRUE(o.Pole("UL1") && o.Pole("cos"));

  const double z = Znachenie(o, "Z"), i = Znachenie(o, "I"), s = Znachenie(o, "S");
  Vvesti(o, "Z", Chislo(z));
  Vvesti(o, "I", QString::number(i * 1000, 'g', 4));  // mA for A
  Vvesti(o, "S", QString::number(s, 'g', 4));         // a decimal point is fine too
  Vvesti(o, "UR1", QStringLiteral("сорок"));
  QTest::mouseClick(o.ProveritBtn, Qt::LeftButton);

  EXPECT_EQ(Otmetka(o, "Z"), QStringLiteral("верно"));
  EXPECT_EQ(Otmetka(o, "I"), QStringLiteral("неверно"));
  EXPECT_EQ(Otmetka(o, "S"), QStringLiteral("верно"));
  EXPECT_TRUE(Otmetka(o, "UR1").startsWith(QStringLiteral("Не число"))) << Otmetka(o, "UR1").toStdString();
  EXPECT_EQ(Otmetka(o, "UR2"), QStringLiteral("нет ответа"));
  EXPECT_EQ(o.StrokaLab->text(), QStringLiteral("верно 2 из 18"));
  EXPECT_EQ(o.Pole("UR1")->text(), QStringLiteral("сорок"));  // kept as typed

  // Nothing in the window shows an exact value.
  for (const QLabel* l : o.findChildren<QLabel*>())
    for (const Velichina& v : o.Velichiny()) {
      if (std::abs(v.znachenie) < 1) continue;
      for (const QString& n : {QString::number(v.znachenie, 'f', 1), Chislo(v.znachenie)})
        EXPECT_FALSE(l->text().contains(n)) << l->text().toStdString() << " shows " << v.imya;
    }

  // Correcting an answer takes its old mark away; Enter checks again.
  QTest::keyClick(o.Pole("I"), Qt::Key_Backspace);
  EXPECT_EQ(Otmetka(o, "I"), QString());
  Vvesti(o, "I", Chislo(i));
  QTest::keyClick(o.Pole("I"), Qt::Key_Return);
  EXPECT_EQ(Otmetka(o, "I"), QStringLiteral("верно"));
  EXPECT_EQ(o.StrokaLab->text(), QStringLiteral("верно 3 из 18"));
}

TEST_F(OknoOtcheta, FollowsTheLab) {
  TFElektr w;
  Start(w, 2, KodTemy::POSL);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  Vvesti(o, "Z", Chislo(Znachenie(o, "Z")));
  QTest::mouseClick(o.ProveritBtn, Qt::LeftButton);
  ASSERT_EQ(Otmetka(o, "Z"), QStringLiteral("верно"));

  // An arrow step: the same quantities with new values; the typed text stays, the marks go.
  const double bylo = Znachenie(o, "Z");
  for (int i = 0; i < 10; ++i) w.StepRow(3, true);
  EXPECT_NE(Znachenie(o, "Z"), bylo);
  EXPECT_EQ(o.Pole("Z")->text(), Chislo(bylo));
  EXPECT_EQ(Otmetka(o, "Z"), QString());
  EXPECT_EQ(o.StrokaLab->text(), kIzmenilis);
  QTest::mouseClick(o.ProveritBtn, Qt::LeftButton);
  EXPECT_EQ(Otmetka(o, "Z"), QStringLiteral("неверно"));  // the old value, judged at the new settings

  // Moving the picture changes no value: the marks stay.
  w.XPeremSBChange(300);
  EXPECT_EQ(Otmetka(o, "Z"), QStringLiteral("неверно"));

  // Another theme: its own quantities, empty fields.
  Start(w, 2, KodTemy::PARA, true);
  EXPECT_EQ(o.Velichiny().size(), VelichinyOpredelit(w.lab()).size());
  EXPECT_EQ(o.Pole("Z"), nullptr);
  ASSERT_NE(o.Pole("g"), nullptr);
  EXPECT_TRUE(o.Pole("I")->text().isEmpty());
  // Back to the first theme: its texts come back, for values that are not the ones checked.
  Start(w, 2, KodTemy::POSL, true);
  EXPECT_EQ(o.Pole("Z")->text(), Chislo(bylo));
  EXPECT_EQ(o.StrokaLab->text(), kIzmenilis);

  // A task of other quantities (three-phase: powers P or reactive powers Q by task).
  Start(w, 2, KodTemy::ZWEZNo, true);
  ASSERT_NE(o.Pole("Pa"), nullptr);
  w.ZadMMVybor(2);
  EXPECT_EQ(o.Pole("Pa"), nullptr);
  EXPECT_NE(o.Pole("Qa"), nullptr);

  // A hidden report follows nothing until it is opened again.
  o.close();
  Start(w, 2, KodTemy::POST, true);
  EXPECT_EQ(o.Pole("RO"), nullptr);
  w.OtchetMM->trigger();
  EXPECT_NE(o.Pole("RO"), nullptr);
}

TEST_F(OknoOtcheta, PlacedBesideTheLabAndNotOverThePanels) {
  TFElektr w;
  w.show();
  w.OtchetMM->trigger();
  const QRect r = RamkaOkna(w.FOtchet());
  const QRect ekran = w.screen()->availableGeometry();
  EXPECT_TRUE(ekran.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  // The parameter panels (512 down in the lab) stay uncovered, and on a screen as wide as the lab
  // the schematic on the left too.
  EXPECT_FALSE(r.intersects(QRect(0, 512, 1017, 174)));
  if (ekran.width() >= 1026) {
    EXPECT_FALSE(r.intersects(QRect(0, 50, 480, 462)));
  }
}

TEST_F(OknoOtcheta, SurnameAndGroupAreRememberedInTheirOwnSettings) {
  NovyeNastroiki();
  {
    TFElektr w;
    Nabrat(w.FOtchet()->FamiliyaED, QStringLiteral("Петрова"));
    Nabrat(w.FOtchet()->GruppaED, QStringLiteral("ЭТ-21"));
  }
  const QSettings s(QStringLiteral("elektrlab.org"), QStringLiteral("elektr"));
  EXPECT_TRUE(s.fileName().startsWith(PapkaNastroek())) << s.fileName().toStdString();
  TFElektr w2;
  EXPECT_EQ(w2.FOtchet()->FamiliyaED->text(), QStringLiteral("Петрова"));
  EXPECT_EQ(w2.FOtchet()->GruppaED->text(), QStringLiteral("ЭТ-21"));
  // A fresh configuration starts empty.
  NovyeNastroiki();
  TFElektr w3;
  EXPECT_TRUE(w3.FOtchet()->FamiliyaED->text().isEmpty());
}

// A report longer than its page: the pages break between lines and table rows, each row whole on
// one page, the answers' header again on every page they reach, and every page numbered.
TEST_F(OknoOtcheta, ALongReportBreaksBetweenRowsAndNumbersItsPages) {
  if (!EstPdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  TFElektr w;
  Start(w, 4, KodTemy::REZI);
  w.ZadMMVybor(3);
  DannyeOtcheta d;
  d.familiya = QStringLiteral("Длиннофамильная");
  const std::vector<Velichina> q = VelichinyOpredelit(w.lab());
  ASSERT_GT(q.size(), 12u);
  for (size_t i = 0; i < q.size(); ++i) d.otvety.push_back("7777," + std::to_string(100 + i));
  d.vremya = QDateTime(QDate(2026, 3, 9), QTime(8, 5));
  const Otchet o = SostavitOtchet(w.lab(), d);
  ASSERT_TRUE(o.zadanie.tekst);

  QTemporaryDir dir;
  const QString put = dir.filePath("dlinnyi.pdf");
  // As wide as A4 and a third as high: the text, and the answers' table, run over several pages.
  const QPageLayout stranica(QPageSize(QSizeF(210, 100), QPageSize::Millimeter), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  {
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(OtchetPdf(w.lab(), o, &stranica));
  }
  if (const char* kuda = std::getenv("ELEKTR_TEST_KEEP")) QFile::copy(put, QString::fromLocal8Bit(kuda));
  const QString vse = PdfText(put);
  ASSERT_FALSE(vse.isEmpty());
  const QStringList stranicy = vse.split(u'\f', Qt::SkipEmptyParts);
  const int n = static_cast<int>(stranicy.size());
  ASSERT_GE(n, 4) << vse.toStdString();
  int sOtvetami = 0;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const QString& t = stranicy[i];
    EXPECT_TRUE(t.contains(QStringLiteral("Страница %1 из %2").arg(i + 1).arg(n))) << t.toStdString();
    if (t.contains(QStringLiteral("7777,"))) {
      ++sOtvetami;
      for (const char* z : {"Ответы", "Величина", "Ответ", "Ед.", "Оценка"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(z))) << z << "\n" << t.toStdString();
    }
  }
  EXPECT_GE(sOtvetami, 2) << "the answers fit on one page: the test shows no break";
  // Each answer once in the whole report: no row drawn in part on two pages, none lost.
  for (size_t i = 0; i < q.size(); ++i)
    EXPECT_EQ(vse.count(QString::fromStdString(d.otvety[i])), 1) << q[i].imya;
  EXPECT_EQ(vse.count(QStringLiteral("неверно")), static_cast<qsizetype>(q.size()));
  EXPECT_TRUE(stranicy.back().contains(QStringLiteral("Итог: верно 0 из %1").arg(q.size())));
}

// The report's picture is the window's: the redraw road run on a copy, the lab left as it was.
TEST_F(OknoOtcheta, PictureIsTheWindowsPicture) {
  TFElektr w(true);
  Start(w, 4, KodTemy::ZWEZNn);
  w.XPeremSBChange(400);
  const Lab before = w.lab();
  RecordingCanvas rec;
  NarisovatLab(w.lab(), rec);
  EXPECT_EQ(rec.Picture(), w.Record()->Picture());
  EXPECT_EQ(w.lab().kadr.XPerem, before.kadr.XPerem);
  EXPECT_EQ(w.lab().st.TokI, before.st.TokI);
}

TEST_F(OknoOtcheta, SavesTheReportThePictureAndPrintsToAFile) {
  QTemporaryDir dir;
  TFElektr w;
  Start(w, 3, KodTemy::POSL);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  o.FamiliyaED->setText(QStringLiteral("Сидоров"));
  o.GruppaED->setText(QStringLiteral("ЭТ-22"));
  Vvesti(o, "Z", Chislo(Znachenie(o, "Z")));
  Vvesti(o, "I", QStringLiteral("12345"));
  QStringList zaprosy;
  QString otvet;
  o.VybratFail = [&](const QString&, const QString& filtr, const QString& imya) {
    zaprosy << filtr + u'|' + imya;
    return otvet;
  };
  QStringList soobshcheniya;
  o.Soobshchenie = [&](const QString& t) { soobshcheniya << t; };

  // The button asks for a name (the theme and variant offered) and adds ".pdf" when none is given.
  otvet = dir.filePath("otchet");
  QTest::mouseClick(o.PdfBtn, Qt::LeftButton);
  ASSERT_EQ(zaprosy.size(), 1);
  EXPECT_TRUE(zaprosy[0].contains(QStringLiteral("POSL вариант 3.pdf"))) << zaprosy[0].toStdString();
  const QByteArray pdf = Prochest(dir.filePath("otchet.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-")) << soobshcheniya.join('\n').toStdString();
  EXPECT_EQ(Otmetka(o, "Z"), QStringLiteral("верно"));  // saving checks, as the report does
  if (EstPdftotext()) {
    const QString t = PdfText(dir.filePath("otchet.pdf"));
    for (const QString& s :
         {QStringLiteral("Отчёт по лабораторной работе"), QStringLiteral("Последовательное включение R,L,C"),
          QStringLiteral("Вариант 3"), QStringLiteral("Задание 1"), QStringLiteral("Сидоров"), QStringLiteral("ЭТ-22"),
          QString::fromStdString(w.lab().view.IzmerLab3.caption).simplified(), Chislo(Znachenie(o, "Z")),
          QStringLiteral("12345"), QStringLiteral("верно"), QStringLiteral("неверно"), QStringLiteral("нет ответа"),
          QStringLiteral("верно 1 из 18"), QStringLiteral("Ответы")})
      EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
  }

  // The picture: PNG or SVG by the suffix, PNG when there is none; any other suffix is refused.
  otvet = dir.filePath("ris");
  QTest::mouseClick(o.RisunokBtn, Qt::LeftButton);
  const QImage png(dir.filePath("ris.png"));
  EXPECT_GT(png.width(), 400);
  EXPECT_GT(png.height(), 150);
  EXPECT_EQ(png.pixel(2, 2), QColor(240, 240, 240).rgb());  // the window's colour around it
  ASSERT_TRUE(o.SohranitRisunok(dir.filePath("ris.svg")));
  const QByteArray svg = Prochest(dir.filePath("ris.svg"));
  EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
  EXPECT_TRUE(svg.contains("<polyline") || svg.contains("<path")) << svg.left(400).toStdString();
  EXPECT_TRUE(soobshcheniya.isEmpty()) << soobshcheniya.join('\n').toStdString();
  EXPECT_FALSE(o.SohranitRisunok(dir.filePath("ris.jpg")));
  EXPECT_FALSE(QFile::exists(dir.filePath("ris.jpg")));
  ASSERT_EQ(soobshcheniya.size(), 1);
  EXPECT_TRUE(soobshcheniya[0].contains(QStringLiteral("ris.jpg"))) << soobshcheniya[0].toStdString();

  // Cancelled dialogs write nothing.
  otvet.clear();
  const QStringList bylo = QDir(dir.path()).entryList(QDir::Files);
  QTest::mouseClick(o.PdfBtn, Qt::LeftButton);
  QTest::mouseClick(o.RisunokBtn, Qt::LeftButton);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), bylo);

  // Printing to a file goes through the same page and the safe writer; on a printer the same pages.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("pechat.pdf"));
  EXPECT_TRUE(o.Napechatat(printer));
  QPrinter napryamuyu(QPrinter::HighResolution);
  napryamuyu.setOutputFormat(QPrinter::PdfFormat);
  napryamuyu.setOutputFileName(dir.filePath("printer.pdf"));
  EXPECT_TRUE(NapechatatOtchet(napryamuyu, w.lab(), o.Dannye()));
  if (EstPdftotext()) {
    for (const char* f : {"pechat.pdf", "printer.pdf"}) {
      const QString t = PdfText(dir.filePath(f));
      EXPECT_TRUE(t.contains(QStringLiteral("Сидоров")) && t.contains(QStringLiteral("верно 1 из 18"))) << f << t.toStdString();
    }
  }
  // The print dialog cancelled prints nothing and keeps everything.
  QTimer::singleShot(0, &o, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  QTest::mouseClick(o.PechatBtn, Qt::LeftButton);
  EXPECT_EQ(o.Pole("I")->text(), QStringLiteral("12345"));
}

// A write that fails names the file and the reason, leaves an earlier file as it was and keeps
// everything typed.
TEST_F(OknoOtcheta, AFailedSaveKeepsTheEarlierFileAndTheTypedText) {
  QTemporaryDir dir;
  TFElektr w;
  Start(w, 1, KodTemy::PARA);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  o.FamiliyaED->setText(QStringLiteral("Кузнецов"));
  Vvesti(o, "I", QStringLiteral("0,7"));
  QStringList soobshcheniya;
  o.Soobshchenie = [&](const QString& t) { soobshcheniya << t; };

  const QString ranshe = dir.filePath("ranshe.pdf");
  {
    QFile f(ranshe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("EARLIER");
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("papka.pdf")));

  // The reason in the interface's words where the system gives it in English.
  struct Case {
    const char* name;
    QString path;
    int err;
    bool limit;  // the file size limit stands in for a full disk
  } const cases[] = {
      {"missing folder", dir.filePath("net/otchet.pdf"), ENOENT, false},
      {"a folder's name", dir.filePath("papka.pdf"), EISDIR, false},
      {"full device", QStringLiteral("/dev/full"), ENOSPC, false},
      {"disk full over an earlier file", ranshe, EFBIG, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    soobshcheniya.clear();
    bool ok = true;
    if (k.limit) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit old{};
      getrlimit(RLIMIT_FSIZE, &old);
      rlimit small = old;
      small.rlim_cur = 4096;
      setrlimit(RLIMIT_FSIZE, &small);
      ok = o.SohranitPdf(k.path);
      setrlimit(RLIMIT_FSIZE, &old);
    } else {
      ok = o.SohranitPdf(k.path);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(soobshcheniya.size(), 1);
    EXPECT_TRUE(soobshcheniya[0].contains(QDir::toNativeSeparators(k.path))) << soobshcheniya[0].toStdString();
    EXPECT_TRUE(soobshcheniya[0].contains(PrichinaPoRusski(qt_error_string(k.err)))) << soobshcheniya[0].toStdString();
    EXPECT_EQ(o.Pole("I")->text(), QStringLiteral("0,7"));
    EXPECT_EQ(o.FamiliyaED->text(), QStringLiteral("Кузнецов"));
  }
  EXPECT_EQ(Prochest(ranshe), QByteArray("EARLIER"));
  EXPECT_TRUE(QFileInfo(dir.filePath("papka.pdf")).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ranshe.pdf"});  // no leftovers

  // The window's own message box: one, naming the file.
  TFOtchet o2(&w.lab(), &w);
  o2.Obnovit();
  EXPECT_FALSE(o2.SohranitPdf(dir.filePath("net/otchet.pdf")));
  ASSERT_NE(o2.OshibkaBox(), nullptr);
  EXPECT_TRUE(o2.OshibkaBox()->isVisible());
  EXPECT_TRUE(o2.OshibkaBox()->text().contains(QStringLiteral("net/otchet.pdf")));
  o2.OshibkaBox()->close();

  // Written in full, the earlier file is replaced.
  EXPECT_TRUE(o.SohranitPdf(ranshe));
  EXPECT_TRUE(Prochest(ranshe).startsWith("%PDF-"));
}

// The report's given-value line is the task window's, for every theme, variant and task.
TEST_F(OknoOtcheta, GivenValueLineIsTheTaskWindows) {
  for (KodTemy tema : kVseTemy)
    for (int32_t war = 1; war <= 10; ++war)
      for (int32_t zad = 1; zad <= Svedeniya(tema).zadanii; ++zad) {
        SCOPED_TRACE(std::string(ImyaTemy(tema)) + " " + std::to_string(war) + " " + std::to_string(zad));
        Lab lab;
        RecordingCanvas c;
        VyborTemy(lab, tema);
        lab.st.NomWar = war;
        PuskLab(lab, c);
        ZadMMPosleDialoga(lab, c, true, zad);
        TFZadan okno(&lab);
        okno.Soobshchenie = [](const QString&) {};
        okno.ZagruzkaZad();
        EXPECT_EQ(QString::fromStdString(StrokaDano(lab)), okno.Lab1->isHidden() ? QString() : okno.Lab1->text());
      }
}

// Tab goes surname, group, the answers in the panel's order, "Проверить", the saving buttons;
// what is typed after Tab from the group lands in the first answer; Return presses the button
// that has the focus.
TEST_F(OknoOtcheta, TheKeyboardGoesThroughTheWindowInOrder) {
  TFElektr w;
  w.show();
  Start(w, 3, KodTemy::PARA);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&o] { return QApplication::activeWindow() == &o; }, 2000));
  EXPECT_TRUE(o.testAttribute(Qt::WA_KeyboardFocusChange));  // the focus mark shows from the start
  o.FamiliyaED->setFocus(Qt::OtherFocusReason);

  std::vector<QWidget*> poryadok{o.FamiliyaED, o.GruppaED};
  for (const Velichina& q : o.Velichiny()) poryadok.push_back(o.Pole(q.imya));
  for (QWidget* b : {o.ProveritBtn, o.PdfBtn, o.PechatBtn, o.RisunokBtn}) poryadok.push_back(b);
  for (size_t i = 1; i < poryadok.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), poryadok[i]) << "after " << i << " tabs: "
                                                       << QApplication::focusWidget()->objectName().toStdString();
  }
  // Back to the group, then on into the first answer with the keys alone.
  o.GruppaED->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(o.GruppaED, Qt::Key_Tab);
  Nabrat(QApplication::focusWidget(), QStringLiteral("0,5"));
  EXPECT_EQ(o.Pole(o.Velichiny().front().imya)->text(), QStringLiteral("0,5"));

  int zaprosov = 0;
  o.VybratFail = [&](const QString&, const QString&, const QString&) {
    ++zaprosov;
    return QString();
  };
  o.PdfBtn->setFocus(Qt::TabFocusReason);
  QTest::keyClick(o.PdfBtn, Qt::Key_Return);
  EXPECT_EQ(zaprosov, 1);
  o.ProveritBtn->setFocus(Qt::TabFocusReason);
  QTest::keyClick(o.ProveritBtn, Qt::Key_Return);
  EXPECT_TRUE(o.StrokaLab->text().startsWith(QStringLiteral("верно "))) << o.StrokaLab->text().toStdString();
}

// A text that is not a number gets the reader's message in one line beside its field: the rows
// keep their places, and a message cut short shows whole in its tooltip.
TEST_F(OknoOtcheta, AMessageBesideAFieldKeepsTheRowsInPlace) {
  TFElektr w;
  Start(w, 2, KodTemy::POSL);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  const auto mesta = [&o] {
    std::vector<int> y;
    for (const Velichina& q : o.Velichiny()) y.push_back(o.Pole(q.imya)->mapTo(&o, QPoint(0, 0)).y());
    return y;
  };
  QApplication::processEvents();
  const std::vector<int> bylo = mesta();
  for (const QString& t : {QStringLiteral("абракадабра, а не число"), QStringLiteral("1e400"), QStringLiteral("12,3,4")}) {
    SCOPED_TRACE(t.toStdString());
    Vvesti(o, "UR1", t);
    Vvesti(o, "Z", t);
    QTest::mouseClick(o.ProveritBtn, Qt::LeftButton);
    QApplication::processEvents();
    const QString soobshenie = QString::fromStdString(RazobratOtvet(t.toStdString()).soobshenie);
    ASSERT_FALSE(soobshenie.isEmpty());
    const QLabel* m = o.Otmetka("UR1");
    EXPECT_EQ(m->text(), soobshenie);
    EXPECT_LT(m->height(), 2 * m->fontMetrics().height()) << "more than one line";
    if (m->fontMetrics().horizontalAdvance(soobshenie) > m->contentsRect().width()) {
      EXPECT_EQ(m->toolTip(), soobshenie);
    }
    EXPECT_EQ(mesta(), bylo);
  }
}

// Closing the main window with answers not in a saved or printed report asks first; Esc and
// "Отмена" go back, "Не сохранять" closes and lets the kept answers go, "Сохранить" closes once
// the report is written.
TEST_F(OknoOtcheta, ClosingWithUnsavedAnswersAsksFirst) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    bool vvesti;                       // answers typed
    bool sohranit;                     // a report saved (printed) after the typing
    QMessageBox::StandardButton knopka;  // NoButton: no question expected; Escape for Esc
    QString fail;                      // what the save dialog answers
    bool zakryto;
  } const cases[] = {
      {"nothing typed", false, false, QMessageBox::NoButton, {}, true},
      {"typed, then saved", true, true, QMessageBox::NoButton, {}, true},
      {"Esc", true, false, QMessageBox::Escape, {}, false},
      {"Cancel", true, false, QMessageBox::Cancel, {}, false},
      {"Discard", true, false, QMessageBox::Discard, {}, true},
      {"Save, the dialog cancelled", true, false, QMessageBox::Save, {}, false},
      {"Save", true, false, QMessageBox::Save, dir.filePath("pri-vyhode.pdf"), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    NovyeNastroiki();
    auto w = std::make_unique<TFElektr>();
    w->show();
    Start(*w, 6, KodTemy::POST);
    w->OtchetMM->trigger();
    TFOtchet& o = *w->FOtchet();
    o.VybratFail = [&k](const QString&, const QString&, const QString&) { return k.fail; };
    if (k.vvesti) Vvesti(o, "RO", QStringLiteral("42"));
    if (k.sohranit) {
      ASSERT_TRUE(o.SohranitPdf(dir.filePath("ranshe.pdf")));
    }

    QString tekst;
    QMessageBox::StandardButtons knopki;
    bool sprosil = false;
    QTimer::singleShot(0, &o, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      sprosil = true;
      tekst = box->text() + u' ' + box->informativeText();
      knopki = box->standardButtons();
      EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
      if (k.knopka == QMessageBox::Escape)
        QTest::keyClick(box, Qt::Key_Escape);
      else if (QAbstractButton* b = box->button(k.knopka))
        b->click();
      else
        box->reject();
    });
    const bool zakryto = w->close();
    EXPECT_EQ(sprosil, k.knopka != QMessageBox::NoButton);
    EXPECT_EQ(zakryto, k.zakryto);
    if (sprosil) {
      EXPECT_TRUE(tekst.contains(QStringLiteral("не сохранены в отчёте"))) << tekst.toStdString();
      EXPECT_EQ(knopki, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    }
    if (!zakryto) {
      EXPECT_EQ(o.Pole("RO")->text(), QStringLiteral("42"));  // back to the report as it was
      EXPECT_TRUE(w->isVisible());
    }
    if (!k.fail.isEmpty()) {
      EXPECT_TRUE(Prochest(k.fail).startsWith("%PDF-"));
    }
    // Saved, discarded or not typed: nothing is offered back at the next start; otherwise it is.
    w.reset();
    TFElektr w2;
    Start(w2, 6, KodTemy::POST);
    w2.OtchetMM->trigger();
    const bool vernulos = w2.FOtchet()->Pole("RO")->text() == QStringLiteral("42");
    EXPECT_EQ(vernulos, k.vvesti && !k.sohranit && k.knopka != QMessageBox::Discard && k.fail.isEmpty());
  }
}

// The answers typed survive a killed process: a child types them and is killed with SIGKILL; the
// next start of that lab brings them back with a line saying so, another lab starts empty.
TEST_F(OknoOtcheta, AnswersComeBackAfterTheProcessIsKilled) {
  if (const char* papka = std::getenv("ELEKTR_TEST_REBENOK")) {
    // The child: its settings where the parent looks, the answers typed as the student types them.
    for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(f, QSettings::UserScope, QString::fromLocal8Bit(papka));
    TFElektr w;
    w.show();
    Start(w, 7, KodTemy::ZWEZNo);
    w.ZadMMVybor(3);
    w.OtchetMM->trigger();
    Vvesti(*w.FOtchet(), "Ua", QStringLiteral("219,5"));
    Vvesti(*w.FOtchet(), "UNn", QStringLiteral("сто"));
    std::fputs("vvedeno\n", stdout);
    std::fflush(stdout);
    for (;;) QTest::qWait(1000);
  }
  QProcess rebenok;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ELEKTR_TEST_REBENOK"), PapkaNastroek());
  rebenok.setProcessEnvironment(env);
  rebenok.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OknoOtcheta.AnswersComeBackAfterTheProcessIsKilled")});
  ASSERT_TRUE(rebenok.waitForStarted(10000));
  QByteArray vyvod;
  while (!vyvod.contains("vvedeno\n") && rebenok.waitForReadyRead(20000)) vyvod += rebenok.readAllStandardOutput();
  ASSERT_TRUE(vyvod.contains("vvedeno\n")) << vyvod.toStdString() << rebenok.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(rebenok.processId()), SIGKILL);
  ASSERT_TRUE(rebenok.waitForFinished(10000));
  EXPECT_EQ(rebenok.exitStatus(), QProcess::CrashExit);

  TFElektr w;
  Start(w, 7, KodTemy::ZWEZNo);
  w.ZadMMVybor(3);
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  EXPECT_EQ(o.Pole("Ua")->text(), QStringLiteral("219,5"));
  EXPECT_EQ(o.Pole("UNn")->text(), QStringLiteral("сто"));
  EXPECT_EQ(o.Pole("Ub")->text(), QString());
  EXPECT_TRUE(o.StrokaLab->text().startsWith(QStringLiteral("Восстановлены ответы, введённые ")))
      << o.StrokaLab->text().toStdString();
  // Still not in a report: closing asks. Closing from another lab does not ask about them: they
  // stay kept for their own lab.
  EXPECT_TRUE(o.Nesohraneno());
  o.close();
  Start(w, 7, KodTemy::POST, true);
  EXPECT_TRUE(w.close());
  {
    TFElektr w3;
    Start(w3, 7, KodTemy::ZWEZNo);
    w3.ZadMMVybor(3);
    w3.OtchetMM->trigger();
    EXPECT_EQ(w3.FOtchet()->Pole("Ua")->text(), QStringLiteral("219,5"));
  }
  {
    // The window built before the lab (opened on the title screen) offers them back the same way.
    TFElektr w4;
    w4.OtchetMM->trigger();
    EXPECT_EQ(w4.FOtchet()->Pole("Ua"), nullptr);
    w4.FOtchet()->close();
    Start(w4, 7, KodTemy::ZWEZNo);
    w4.ZadMMVybor(3);
    w4.OtchetMM->trigger();
    EXPECT_EQ(w4.FOtchet()->Pole("Ua")->text(), QStringLiteral("219,5"));
    EXPECT_TRUE(w4.FOtchet()->StrokaLab->text().startsWith(QStringLiteral("Восстановлены ответы, введённые ")));
  }
  // Kept for that lab alone: the same quantities in another variant start empty.
  TFElektr w2;
  Start(w2, 8, KodTemy::ZWEZNo);
  w2.ZadMMVybor(3);
  w2.OtchetMM->trigger();
  EXPECT_EQ(w2.FOtchet()->Pole("Ua")->text(), QString());
  EXPECT_EQ(w2.FOtchet()->StrokaLab->text(), QStringLiteral("Введите найденные значения и нажмите «Проверить»."));
  EXPECT_FALSE(w2.FOtchet()->Nesohraneno());
}

// Offsets at the ends of the int range: the picture and the report are made (and, in the
// sanitizer build, overflow nothing on the way).
TEST_F(OknoOtcheta, PictureAndReportAtTheEndsOfTheOffsets) {
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min(), kMax32 = std::numeric_limits<int32_t>::max();
  for (KodTemy tema : {KodTemy::POSL, KodTemy::ZWEZNo}) {
    TFElektr w;
    Start(w, 3, tema);
    for (int32_t x : {kMin32, kMax32})
      for (int32_t y : {kMin32, kMax32}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        w.lab().kadr.XPerem = x;
        w.lab().kadr.YPerem = y;
        QPicture risunok;
        QRect ramka;
        ZapisatRisunok(w.lab(), risunok, ramka);
        EXPECT_FALSE(ramka.isEmpty());
        EXPECT_TRUE(QRect(0, 50, 1026, 462).contains(ramka));
        EXPECT_FALSE(RisunokPng(w.lab()).isEmpty());
        EXPECT_TRUE(RisunokSvg(w.lab()).contains("<svg"));
      }
    EXPECT_TRUE(OtchetPdf(w.lab(), DannyeOtcheta{}).startsWith("%PDF-"));
  }
}
