// Reports graded in one step: the record inside a report's PDF, the report saved by the window graded
// as it was marked, damaged and forged files each a row with the reason, the --grade and --key runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "../Chislo.h"
#include "../ChtenieCsv.h"
#include "ZapuskLaby.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "lab/ZapuskLaby.h"
#include "model/Opredelit.h"
#include "report/Klyuch.h"
#include "report/TablicaOcenok.h"
#include "report/ZapisOtcheta.h"
#include "shell/Ocenivanie.h"
#include "shell/UElektr.h"
#include "shell/UpDownWidget.h"
#include "tasks/UKlyuch.h"
#include "tasks/UOtchet.h"
#include "tasks/XmpOtcheta.h"

using namespace elektr;

namespace {

// A lab brought to a known state without a window. The canvas it is drawn on lives only inside the
// constructor, so what remains afterwards is the lab's state alone, which the tests read through
// VelichinyOpredelit and the report functions.
struct Laba {
  Lab lab;
  Laba(KodTemy tema, int32_t war, int32_t zad, std::vector<std::pair<int, int32_t>> stroki = {}) {
    RecordingCanvas c;
    ZapustitLabu(lab, c, tema, war, zad);
    // The pairs are applied in the order given, and the order is part of the test data: {{3, 510},
    // {1, 420}} moves row 3 before row 1, and a record with those two steps exchanged is expected
    // to be refused further down.
    for (const auto& [row, p] : stroki) UstanovitStroku(lab, c, row, p);
  }
};

// The first quantity answered right, the second wrong, the rest left empty.
std::vector<std::string> Otvety(const Lab& lab) {
  // Indexes 0 and 1 are read without a check, so the theme must have at least two quantities. The
  // wrong answer is 2x + 1 and not 2x, because doubling a zero would leave it right: 0 gives 1,
  // and 3 gives 7.
  const std::vector<Velichina> q = VelichinyOpredelit(lab);
  return {TekstChisla(q[0].znachenie, 6), TekstChisla(q[1].znachenie * 2 + 1, 6)};
}

// The typed data is fixed, so a record can be compared with literal texts. The month, day, hour
// and minute are all single digits, which makes the expected time text check the padding with
// zeros too.
DannyeOtcheta Dannye(const Lab& lab) {
  DannyeOtcheta d;
  d.familiya = QStringLiteral("Петрова-Водкина");
  d.gruppa = QStringLiteral("ЭТ-21");
  d.otvety = Otvety(lab);
  d.vremya = QDateTime(QDate(2026, 3, 9), QTime(8, 5));
  return d;
}

// A file that cannot be opened gives an empty array, the same as an empty file. There is no
// separate error, so callers notice it through their own checks on the contents.
QByteArray Prochest(const QString& put) {
  QFile f(put);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reports of a few labs, the frequency of REZI stepped before a reactance among them.
const std::vector<Laba>& Laby() {
  // The labs are built once, on the first call, and then shared by the tests that ask for them.
  // They are handed out const; a test that wants something altered changes its own copy of the
  // report, the record or the PDF bytes.
  static const std::vector<Laba> laby = [] {
    std::vector<Laba> l;
    // The vector type is spelled out because emplace_back forwards its arguments through a
    // template, which cannot deduce a type from a bare braced list.
    l.emplace_back(KodTemy::REZI, 3, 2, std::vector<std::pair<int, int32_t>>{{3, 510}, {1, 420}});
    l.emplace_back(KodTemy::POST, 4, 2, std::vector<std::pair<int, int32_t>>{{2, 45}, {3, 700}});
    l.emplace_back(KodTemy::ZWEZNo, 7, 4, std::vector<std::pair<int, int32_t>>{{1, 220}});
    l.emplace_back(KodTemy::PARA, 10, 1);
    return l;
  }();
  return laby;
}

// Goes round twice for each lab: first the record is found in the PDF and compared whole, then the
// PDF is graded from its bytes and the counts are compared with those SostavitOtchet made.
TEST(ZapisVPdf, TheReportCarriesItsRecordAndIsGradedAsItWasMarked) {
  for (const Laba& l : Laby()) {
    SCOPED_TRACE(std::string(ImyaTemy(l.lab.st.Tema)));
    const Otchet o = SostavitOtchet(l.lab, Dannye(l.lab));
    const QByteArray pdf = OtchetPdf(l.lab, o);
    ASSERT_FALSE(pdf.isEmpty());
    const NaidennayaZapis n = NaitiZapis(pdf);
    ASSERT_TRUE(n.zapis) << n.prichina;
    // The record is made anew from the same lab and report, so this also ties the version stored
    // in the PDF to ELEKTR_VERSION.
    EXPECT_EQ(*n.zapis, ZapisatOtchet(l.lab, o, ELEKTR_VERSION));
    EXPECT_EQ(n.zapis->familiya, "Петрова-Водкина");
    EXPECT_EQ(n.zapis->vremya, "2026-03-09T08:05");
    const ItogOtcheta i = OcenitBaity(pdf);
    ASSERT_TRUE(i.Oceneno()) << i.prichina;
    EXPECT_EQ(i.verno, o.verno);
    EXPECT_EQ(i.vsego, o.vsego);
    // The literal count keeps the two sides from agreeing on a wrong number. Otvety types one
    // right and one wrong answer whatever the theme, so the wrong list holds just the second
    // quantity and the empty ones must stay out of it.
    EXPECT_EQ(i.verno, 1);
    EXPECT_EQ(i.nevernye, std::vector<std::string>{VelichinyOpredelit(l.lab)[1].podpis});
  }
}

// Every character a field can hold comes back as typed: quotes, markup, control characters, the
// characters XML cannot carry, long texts.
TEST(ZapisVPdf, TextsComeBackAsTyped) {
  // The fields are overwritten in the finished record, so the texts reach the writer without
  // passing through a window or the command line.
  ZapisOtcheta z = ZapisatOtchet(Laby()[0].lab, SobratOtchet(Laby()[0].lab, {}), "1.0");
  // Each piece breaks a different careless writer: the closing tag and ]]> would end the element
  // or a CDATA section early, \x01, \x1f, U+FFFE and U+FFFF are not allowed in XML 1.0 at all, and
  // a raw carriage return would come back from an XML parser as a line feed.
  z.familiya = "O'Brien \"</elektr:zapis>]]> & <b>\x01\x1f\t\r\n\u00a0\uffff\ufffe";
  // The last letter takes two bytes in UTF-8, so a long text cut short at its end, or cut within a
  // character, would not compare equal.
  z.gruppa = std::string(40000, 'x') + "\u0416";
  // The bytes EF BF BF are U+FFFF written out in UTF-8, here after a DEL character. The first
  // answer keeps its leading space, decimal comma and trailing carriage return, because the record
  // holds what was typed and not a parsed number.
  z.otvety = {{"I1", " 1,5e-3\r"}, {"I2", "\x7f\xef\xbf\xbf"}};
  ZapisOtcheta nazad;
  std::string prichina;
  // JSON is checked by itself before the whole packet, so a failure shows whether the JSON or the
  // XML around it lost the text.
  ASSERT_TRUE(ZapisIzJson(ZapisJson(z), nazad, prichina)) << prichina;
  EXPECT_EQ(nazad, z);
  // A header, the packet and an end mark are enough here: there are no objects and no
  // cross-reference table, so the record has to be found from the bytes alone.
  const NaidennayaZapis n = NaitiZapis("%PDF-1.4\n" + XmpOtcheta(z, SobratOtchet(Laby()[0].lab, {})) + "\n%%EOF\n");
  ASSERT_TRUE(n.zapis) << n.prichina;
  EXPECT_EQ(*n.zapis, z);
}

// Marks and counts are never read from a report: one whose pages say every answer is right is
// graded from what was typed.
TEST(ZapisVPdf, MarksEditedInTheReportCountForNothing) {
  const Lab& lab = Laby()[0].lab;
  Otchet o = SostavitOtchet(lab, Dannye(lab));
  // The marks are changed after the report is made and before the PDF is drawn, so the pages
  // really show them. The count and its summary text are changed below as well, to leave no honest
  // figure on the page.
  for (OtvetOtcheta& a : o.otvety) {
    a.verdikt = Verdikt::verno;
    a.otmetka = "верно";
  }
  o.verno = o.vsego;
  o.itog = SchetVernyh(o.vsego, o.vsego);
  const ItogOtcheta i = OcenitBaity(OtchetPdf(lab, o));
  ASSERT_TRUE(i.Oceneno()) << i.prichina;
  EXPECT_EQ(i.verno, 1);
}

// A real report damaged or forged in the ways files are: each gives its reason, none is graded.
TEST(ZapisVPdf, DamagedAndForgedReportsAreRowsWithTheReason) {
  const Lab& lab = Laby()[0].lab;
  const QByteArray pdf = OtchetPdf(lab, Dannye(lab));
  // The end mark <?xpacket end="r"?> is 19 characters long, so konec points just past it and the
  // slice takes in the whole packet. Searching the raw bytes works only while the packet is stored
  // uncompressed in the PDF.
  const qsizetype nachalo = pdf.indexOf("<?xpacket begin="), konec = pdf.indexOf("<?xpacket end=\"r\"?>") + 19;
  ASSERT_GT(nachalo, 0);
  const QByteArray paket = pdf.mid(nachalo, konec - nachalo);
  // Works on a copy, so each case starts from the undamaged report. The check that the old text is
  // present stops a case from passing on an unchanged file. Quotes are written as &quot; because
  // the JSON lies inside XML. A replacement may change the length, as 3 to 11 does, which moves
  // the bytes after it; the reason expected is still the one about the record.
  auto zamena = [&pdf](const char* bylo, const char* stalo) {
    QByteArray b = pdf;
    EXPECT_TRUE(b.contains(bylo)) << bylo;
    return b.replace(bylo, stalo);
  };
  // A second packet saying something else, before the end mark, as an incremental save appends it.
  auto vtoroi = [&](const QByteArray& p) {
    // Inserted before the last end mark so that the file still finishes with %%EOF and is not
    // taken for a truncated one.
    QByteArray b = pdf;
    return b.insert(b.lastIndexOf("%%EOF"), p + "\n");
  };
  // The same packet with variant 4 in place of 3, so the two records disagree in a single value
  // and neither may be picked over the other.
  QByteArray drugoi = paket;
  drugoi.replace("&quot;variant&quot;:3", "&quot;variant&quot;:4");
  // Each file is damaged in one place so that it gets as far as the check it is meant for. The
  // half file has lost its end mark and counts as cut off, while the one cut 200 bytes into the
  // packet is given a new end mark, so the fault reported is the record's. The reason is a
  // fragment of the message, not all of it.
  struct Case {
    const char* imya;
    QByteArray fail;
    const char* prichina;
  } const cases[] = {
      {"empty", QByteArray(), "пустой файл"},
      {"not a PDF", QByteArray(1100, '\x89') + pdf, "не PDF"},
      {"cut in half", pdf.left(pdf.size() / 2), "обрезан"},
      {"cut inside the record", pdf.left(nachalo + 200) + "\n%%EOF\n", "запись обрезана"},
      {"a PDF without a record", KlyuchPdf(SobratKlyuch(KodTemy::POST, 1)), "это не отчёт программы"},
      {"variant 11", zamena("&quot;variant&quot;:3", "&quot;variant&quot;:11"), "вариант 11 вне 1..10"},
      {"unknown theme", zamena("&quot;REZI&quot;", "&quot;REZO&quot;"), "неизвестная тема «REZO»"},
      {"a version from the future", zamena("&quot;version&quot;:&quot;1.0&quot;", "&quot;version&quot;:&quot;7.0&quot;"),
       "версией 7.0, более новой"},
      {"a later format", zamena("&quot;format&quot;:1", "&quot;format&quot;:2"), "формата 2"},
      {"row out of range", zamena("UpD1=420", "UpD1=4200"), "UpD1=4200 вне 8..1000"},
      {"rows that do not end where set", zamena("&quot;UpD3=510&quot;,&quot;UpD1=420&quot;", "&quot;UpD1=420&quot;,&quot;UpD3=510&quot;"),
       "ряды не сходятся"},
      {"unknown quantity", zamena("&quot;name&quot;:&quot;I1&quot;", "&quot;name&quot;:&quot;XL9&quot;"), "нет величины «XL9»"},
      {"task as text", zamena("&quot;task&quot;:2", "&quot;task&quot;:&quot;2&quot;"), "«task» не целое число"},
      {"task not whole", zamena("&quot;task&quot;:2", "&quot;task&quot;:2.5"), "«task» не целое число"},
      {"no surname field", zamena("&quot;student&quot;:", "&quot;studentX&quot;:"), "«student» не текст"},
      {"broken JSON", zamena("{&quot;answers", "[&quot;answers"), "JSON"},
      {"broken XML", zamena("</elektr:zapis>", "</elektr:zapiZ>"), "XML"},
      {"a second record that differs", vtoroi(drugoi), "две разные записи"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.imya);
    const ItogOtcheta i = OcenitBaity(k.fail);
    EXPECT_FALSE(i.Oceneno());
    EXPECT_NE(i.prichina.find(k.prichina), std::string::npos) << i.prichina;
  }
  // The property in the short form XMP allows (an attribute of its description), as another
  // program may write the packet again, is read the same.
  QByteArray korotko = pdf;
  // The opening tag is 14 characters and the closing one 15. With b moved past the closing tag,
  // the text between them starts at a + 14 and has b - 15 - a - 14 characters: tags at 100 and 150
  // give b = 165 and a length of 36.
  const qsizetype a = korotko.indexOf("<elektr:zapis>"), b = korotko.indexOf("</elektr:zapis>") + 15;
  const QByteArray json = korotko.mid(a + 14, b - 15 - a - 14);
  korotko.remove(a, b - a);
  // The JSON is moved as it stands, still escaped, and its &quot; is just what a value inside
  // double quotes needs.
  korotko.replace("<rdf:Description rdf:about=\"\"", "<rdf:Description rdf:about=\"\" elektr:zapis=\"" + json + "\"");
  const ItogOtcheta atribut = OcenitBaity(korotko);
  EXPECT_TRUE(atribut.Oceneno()) << atribut.prichina;
  EXPECT_EQ(atribut.verno, 1);
  // The same record twice, as a viewer that saves the metadata again leaves it, is one report.
  const ItogOtcheta dvazhdy = OcenitBaity(vtoroi(paket));
  EXPECT_TRUE(dvazhdy.Oceneno()) << dvazhdy.prichina;
  EXPECT_EQ(dvazhdy.verno, 1);
}

TEST(ZapisVPdf, FilesThatAreNoReportsAreRowsWithTheReason) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("kanal.pdf"), bolshoi = dir.filePath("bolshoi.pdf");
  // Opening a pipe for reading waits until someone writes to it, and nobody does here. The file's
  // kind therefore has to be checked before it is opened, or this test would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  {
    QFile f(bolshoi);
    // One byte over the limit, the smallest size that must be refused. Resizing sets the length
    // without writing 64 MB of data, and the block closes the file before it is graded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(kMaxOtcheta + 1));
  }
  struct Case {
    QString put;
    const char* prichina;
  } const cases[] = {
      {dir.filePath("net.pdf"), "нет такого файла"},
      {dir.path(), "это папка"},
      {fifo, "не обычный файл"},
      {bolshoi, "файл больше 64 МБ"},
  };
  // rfind with position 0 looks only at the start of the text, so the reason must begin with these
  // words, and anything may follow them.
  for (const Case& k : cases) EXPECT_EQ(OcenitFail(k.put).prichina.rfind(k.prichina, 0), 0u) << k.put.toStdString();
}

// The window's own report: the lab reached by the arrows (the frequency, then a reactance), answers
// typed, the PDF saved with the button; graded again, it counts as the window marked it.
TEST(ZapisVPdf, AReportSavedByTheWindowIsGradedAsTheWindowMarkedIt) {
  QTemporaryDir dir;
  TFElektr w;
  w.show();
  StartLab(w, 3, KodTemy::REZI);
  w.ZadMMVybor(2);
  // UpD counts from 0, so UpD[2] is the row called UpD3 and UpD[0] is UpD1. Row 3 is clicked first
  // on purpose: the record is expected to keep that order.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w.UpD[2]->UpButton(), Qt::LeftButton);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(w.UpD[0]->DownButton(), Qt::LeftButton);
  // Checked before the report is opened, so a change in the arrows' step or starting value fails
  // here and not as a puzzling grade later.
  ASSERT_EQ(w.lab().view.UpD3.position, 530);
  // The report window is taken from FOtchet after this action has run, since the next line
  // dereferences the pointer.
  w.OtchetMM->trigger();
  TFOtchet& o = *w.FOtchet();
  o.FamiliyaED->setText(QStringLiteral("Сидоров"));
  const std::vector<Velichina>& q = o.Velichiny();
  // The right answer is typed with a decimal comma, so both the window and the grading have to
  // accept it as the same number.
  o.Pole(q[0].imya)->setText(QString::fromStdString(TekstChisla(q[0].znachenie, 6)).replace(u'.', u','));
  o.Pole(q[3].imya)->setText(QStringLiteral("12345"));
  // A word that is not a number counts as a wrong answer, not as a missing one. That is why q[4]
  // is expected among the wrong ones and only size - 3 quantities are left unanswered.
  o.Pole(q[4].imya)->setText(QStringLiteral("пять"));
  ASSERT_TRUE(o.SohranitPdf(dir.filePath("otchet.pdf")));
  EXPECT_EQ(o.Otmetka(q[0].imya)->text(), QStringLiteral("верно"));
  const ItogOtcheta i = OcenitFail(dir.filePath("otchet.pdf"));
  ASSERT_TRUE(i.Oceneno()) << i.prichina;
  EXPECT_EQ(i.familiya, "Сидоров");
  EXPECT_EQ(i.tema, "REZI");
  EXPECT_EQ(i.variant, 3);
  EXPECT_EQ(i.zadanie, 2);
  EXPECT_EQ(i.verno, 1);
  EXPECT_EQ(i.vsego, static_cast<int32_t>(q.size()));
  EXPECT_EQ(i.nevernye, (std::vector<std::string>{q[3].podpis, q[4].podpis}));
  EXPECT_EQ(i.bezOtveta.size(), q.size() - 3);
  const NaidennayaZapis n = NaitiZapis(Prochest(dir.filePath("otchet.pdf")));
  ASSERT_TRUE(n.zapis);
  // The steps are expected in the order the rows were moved, not by their numbers. UpD2 was never
  // clicked, yet it is listed too, with the position it holds.
  EXPECT_EQ(n.zapis->shagi, (std::vector<std::string>{"UpD3=530", "UpD1=" + std::to_string(w.lab().view.UpD1.position),
                                                      "UpD2=" + std::to_string(w.lab().view.UpD2.position)}));
}

// ---- The command line.

struct Wyvod {
  int code = -1;
  QByteArray out, err;
};

// The program run to its end within 60 s (code -1 when it does not end), in `cwd`.
Wyvod Elektr(const QStringList& args, const QString& cwd = {},
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
  p.start(QStringLiteral(ELEKTR_BINARY), args);
  Wyvod r;
  // Also false when the program could not be started. After kill the second wait lets the process
  // end before the QProcess is destroyed; r is returned with code -1 and no output.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  // After a crash exitCode means nothing, so a crash is reported as -1 too, a value that no test
  // expects of a finished run.
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// The table's rows, each its fields.
std::vector<QStringList> Stroki(const QByteArray& csv) {
  // The table must begin with the three bytes of the UTF-8 byte order mark. They are dropped
  // before parsing, or they would stick to the first field of the header. The header is row 0, so
  // the result has one row more than there are reports.
  std::vector<QStringList> r;
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  for (const std::vector<std::string>& s : ChitatCsv(csv.toStdString().substr(3))) {
    QStringList polya;
    for (const std::string& p : s) polya << QString::fromStdString(p);
    r.push_back(polya);
  }
  return r;
}

// Every test gets its own temporary folder, deleted with the fixture, and two reports written by
// running the program itself. Relative file names in the tests work because the program is started
// in that folder.
class Komanda : public ::testing::Test {
 protected:
  // Two reports made as a student makes them from the command line, one with a right answer.
  void SetUp() override {
    const QString rezi = dir_.filePath("rezi.pdf");
    // The same lab built in this process gives the right value for I1. Its theme, variant, task
    // and row must match the command below, or the answer typed there would no longer be right.
    const Laba l(KodTemy::REZI, 3, 2, {{3, 510}});
    const std::vector<Velichina> q = VelichinyOpredelit(l.lab);
    ASSERT_EQ(Elektr({"--theme", "REZI", "--variant", "3", "--task", "2", "--set", "UpD3=510", "--given",
                      "I1=" + QString::fromStdString(TekstChisla(q[0].znachenie, 6)), "--given", "I2=1", "--student", "Иванов",
                      "--group", "ЭТ-21", "--report", rezi})
                  .code,
              0);
    // No student, task or answers are given, so this report can still be graded but has nothing
    // right in it.
    ASSERT_EQ(Elektr({"--theme", "POSL", "--variant", "1", "--report", dir_.filePath("posl.pdf")}).code, 0);
  }
  QString Put(const char* imya) const { return dir_.filePath(QLatin1String(imya)); }
  QTemporaryDir dir_;
};

TEST_F(Komanda, GradesAClassIntoOneTableWithoutADisplay) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Put("kanal.pdf")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("papka")));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With these variables gone the program cannot find a display even when the tests run on a
  // desktop, so grading has to manage without one.
  for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(v));
  const Wyvod r = Elektr({"--grade", "rezi.pdf", "posl.pdf", "net.pdf", "papka", "kanal.pdf", "--csv", "klass.csv"},
                         dir_.path(), env);
  // The two real reports are graded; the missing file, the folder and the pipe are not, which
  // makes 3 of 5. The table is still written in full, with the failures as rows.
  EXPECT_EQ(r.code, kStatusNeVseOceneny) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_TRUE(r.err.contains("3 of 5 reports could not be graded")) << r.err.toStdString();
  const std::vector<QStringList> t = Stroki(Prochest(Put("klass.csv")));
  // The header and five reports, in the order they were named on the command line.
  ASSERT_EQ(t.size(), 6u);
  const Laba l(KodTemy::REZI, 3, 2, {{3, 510}});
  EXPECT_EQ(t[1].mid(0, 5), (QStringList{"Иванов", "ЭТ-21", "REZI", "3", "2"}));
  // Columns 6 to 8 hold the right count, the number of quantities and the wrong ones. Column 5 is
  // stepped over here, and its value is not checked.
  EXPECT_EQ(t[1].mid(6, 3), (QStringList{"1", QString::number(VelichinyOpredelit(l.lab).size()), "I2"}));
  EXPECT_EQ(t[1][10], QStringLiteral("rezi.pdf"));
  EXPECT_EQ(t[1][11], QString());
  // Columns 2 to 6: theme, variant, task, column 5 compared with itself, and the right count. The
  // task was not given when the report was made and comes out as 1.
  EXPECT_EQ(t[2].mid(2, 5).join(u' '), QStringLiteral("POSL 1 1 ") + t[2][5] + QStringLiteral(" 0"));
  // Everything from column 10 on must equal these two texts, which also fixes the width of the row
  // at 12 fields.
  EXPECT_EQ(t[3].mid(10), (QStringList{"net.pdf", "нет такого файла"}));
  EXPECT_EQ(t[4][10], QStringLiteral("papka"));
  EXPECT_EQ(t[5][10], QStringLiteral("kanal.pdf"));
  EXPECT_TRUE(t[5][11].startsWith(QStringLiteral("не обычный файл")));

  // Every report graded: status 0, the table on standard output.
  const Wyvod vse = Elektr({"--grade", "rezi.pdf", "posl.pdf"}, dir_.path(), env);
  EXPECT_EQ(vse.code, 0) << vse.err.toStdString();
  EXPECT_EQ(Stroki(vse.out).size(), 3u);
  EXPECT_TRUE(vse.err.isEmpty()) << vse.err.toStdString();
}

TEST_F(Komanda, WrongGradeOptionsAreOneLineAndWriteNothing) {
  // Kept to compare after the runs, since one case names this very report as the place for the
  // table.
  const QByteArray rezi = Prochest(Put("rezi.pdf"));
  // The data folder is looked for beside the program and not in the working folder, hence the path
  // built from the binary.
  const QString zadan = QFileInfo(QStringLiteral(ELEKTR_BINARY)).dir().filePath(QStringLiteral("Zadan/klass.csv"));
  struct Case {
    QStringList args;
    const char* soobshchenie;
  } const cases[] = {
      {{"--grade"}, "--grade needs the reports"},
      {{"--grade", "rezi.pdf", "--theme", "POSL"}, "--grade takes report files and --csv FILE only: --theme"},
      {{"--grade", "rezi.pdf", "--csv"}, "--csv needs a value"},
      {{"--grade", "rezi.pdf", "--grade", "posl.pdf"}, "--grade is given more than once"},
      {{"--grade", "rezi.pdf", "--csv", "a.csv", "--csv=b.csv"}, "--csv is given more than once"},
      {{"--grade", "posl.pdf", "rezi.pdf", "--csv", "rezi.pdf"}, "would replace the report rezi.pdf"},
      {{"--grade", "rezi.pdf", "--csv", zadan}, "data folder"},
      {{"--csv", "a.csv", "--theme", "POSL", "--variant", "1"}, "--csv needs --grade"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.join(u' ').toStdString());
    const Wyvod r = Elektr(k.args, dir_.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(k.soobshchenie)) << r.err.toStdString();
    // One line feed in all: the message is a single line, with no usage text after it.
    EXPECT_EQ(r.err.count('\n'), 1);
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_EQ(Prochest(Put("rezi.pdf")), rezi);
  EXPECT_FALSE(QFile::exists(Put("a.csv")));
  EXPECT_FALSE(QFile::exists(zadan));
  // After "--" every argument is a file, even one that looks like an option (its name guarded in
  // the table as a text that begins with a minus).
  const Wyvod r = Elektr({"--grade", "--", "--theme"}, dir_.path());
  // This status, and not 2, shows that --theme was taken for a file that does not exist and not
  // for a wrong option.
  EXPECT_EQ(r.code, kStatusNeVseOceneny);
  EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral(",'--theme,нет такого файла")));
}

// Page 0 means the whole document; otherwise the first and last page are both set to the one asked
// for. The final "-" sends the text to standard output. A failed run gives an empty string, so a
// search for expected text in it fails.
QString PdfText(const QString& pdf, int stranica = 0) {
  QStringList args{"-layout"};
  if (stranica > 0) args << "-f" << QString::number(stranica) << "-l" << QString::number(stranica);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The key from the command line: every variant of every task, each task from a new page, the pages
// each with the theme above, the table's header where a variant's table goes on, and the page's
// number; the numbers are the content's.
TEST_F(Komanda, TheKeyOfAThemeOnNumberedPages) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const Wyvod r = Elektr({"--key", "--theme", "REZI", "--report", "klyuch.pdf"}, dir_.path());
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QString t = PdfText(Put("klyuch.pdf"));
  const Klyuch k = SobratKlyuch(KodTemy::REZI);
  for (const char* s : {"Ключ к лабораторной работе", "Резонанс токов", "Задание 1", "Задание 4", "Вариант 10",
                        "Начальные значения", "Допуск"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
  // Sections from the beginning, the later part and the end stand for the whole key. Index 27
  // needs a key of at least 28 sections.
  for (const RazdelKlyucha& razdel : {k.razdely.front(), k.razdely[27], k.razdely.back()})
    for (const OtvetKlyucha& a : razdel.otvety) {
      EXPECT_TRUE(t.contains(QString::fromStdString(a.tekst))) << a.tekst;
      EXPECT_TRUE(t.contains(QString::fromStdString(a.tekstDopuska))) << a.tekstDopuska;
    }
  // pdftotext puts a form feed after a page, so the pages are the form feeds, plus one if text
  // follows the last of them: "a\fb\f" and "a\fb" both count as 2.
  const int stranic = static_cast<int>(t.count(u'\f')) + (t.endsWith(u'\f') ? 0 : 1);
  // REZI has four tasks and each begins a new page, so fewer than four pages would mean that two
  // tasks share one.
  ASSERT_GE(stranic, 4);
  for (int i = 1; i <= stranic; ++i) {
    const QString s = PdfText(Put("klyuch.pdf"), i);
    EXPECT_TRUE(s.contains(QStringLiteral("Ключ к лабораторной работе · Резонанс токов"))) << i;
    EXPECT_TRUE(s.contains(QStringLiteral("Величина"))) << i;
    EXPECT_TRUE(s.contains(QStringLiteral("Страница %1 из %2").arg(i).arg(stranic))) << i;
    // Each task from a new page: its heading above the page's first variant, and only there.
    if (s.contains(QStringLiteral("Задание "))) {
      EXPECT_EQ(s.count(QStringLiteral("Задание ")), 1) << i;
      // indexOf gives -1 for text that is not found, so a heading left on a page with no variant
      // below it fails here too.
      EXPECT_LT(s.indexOf(QStringLiteral("Задание ")), s.indexOf(QStringLiteral("Вариант "))) << i;
    }
  }

  // One task.
  ASSERT_EQ(Elektr({"--key", "--theme", "REZI", "--task", "3", "--report", "k3.pdf"}, dir_.path()).code, 0);
  const QString t3 = PdfText(Put("k3.pdf"));
  EXPECT_TRUE(t3.contains(QStringLiteral("Задание 3")));
  EXPECT_FALSE(t3.contains(QStringLiteral("Задание 2")));
}

// Each command line is wrong in one respect, so the message can be tied to that mistake. The
// messages are compared by a fragment.
TEST_F(Komanda, WrongKeyOptionsAreOneLine) {
  struct Case {
    QStringList args;
    const char* soobshchenie;
  } const cases[] = {
      {{"--key", "--report", "k.pdf"}, "--key needs --theme CODE"},
      {{"--key", "--theme", "REZO", "--report", "k.pdf"}, "unknown theme code: REZO"},
      {{"--key", "--theme", "REZI", "--task", "5", "--report", "k.pdf"}, "task of REZI must be 1..4: 5"},
      {{"--key", "--theme", "REZI", "--variant", "2", "--report", "k.pdf"}, "it takes no --variant"},
      {{"--key", "--theme", "REZI", "--set", "UpD1=100", "--report", "k.pdf"}, "it takes no --set"},
      {{"--key", "--theme", "REZI"}, "--key needs --report FILE"},
      {{"--key", "--theme", "REZI", "--report", "k.pdf", "--png", "k.png"}, "--key writes only --report FILE; it takes no --png"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.join(u' ').toStdString());
    const Wyvod r = Elektr(k.args, dir_.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(k.soobshchenie)) << r.err.toStdString();
  }
  // One check after the loop is enough, because the cases that name a report all use k.pdf in the
  // same folder.
  EXPECT_FALSE(QFile::exists(Put("k.pdf")));
}

}  // namespace
