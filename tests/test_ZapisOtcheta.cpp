// The report's record: it rebuilds the lab a student reached by any road, the grade worked out again
// is the report's own, a record that does not hold together is refused, and the grades' CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ChtenieCsv.h"
#include "VseLaby.h"
#include "canvas/RecordingCanvas.h"
#include "diagrams/UDiagr.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "lab/ZapuskLaby.h"
#include "model/Opredelit.h"
#include "report/Otchet.h"
#include "report/TablicaOcenok.h"
#include "report/ZapisOtcheta.h"

using namespace elektr;

namespace {

// The tests send a lab on a round trip: OzhidatOcenkuOtcheta has its answers marked in a report,
// writes the record from lab and report, then rebuilds a lab and a grade from the record and
// compares both with the originals. One test feeds it the labs that VseLaby hands out, another a
// single lab driven through a long random walk. The refusal test starts from the sound record of
// Zapis and spoils a copy for each case. The remaining tests check row order, versions, dates and
// the grades' CSV, which is read back and compared cell by cell.
constexpr std::string_view kVersiya = "1.0";

// Two labs the same for a student and for the check: rows, panels (readings included), and every
// quantity with its exact value and tolerance to the bit.
void OzhidatTuZheLabu(const Lab& a, const Lab& b) {
  EXPECT_EQ(a.st.Tema, b.st.Tema);
  EXPECT_EQ(a.st.NomWar, b.st.NomWar);
  EXPECT_EQ(a.st.NomZad, b.st.NomZad);
  // A hidden row keeps what an earlier lab left in it, and nothing reads it.
  for (const auto& [x, y] : {std::pair{&a.view.UpD1, &b.view.UpD1}, {&a.view.UpD2, &b.view.UpD2}, {&a.view.UpD3, &b.view.UpD3}}) {
    EXPECT_EQ(x->visible, y->visible);
    if (x->visible) {
      EXPECT_EQ(x->position, y->position);
    }
  }
  EXPECT_EQ(laby::TekstyPanelei(PaneliLaby(a.view)), laby::TekstyPanelei(PaneliLaby(b.view)));
  const std::vector<Velichina> p = VelichinyOpredelit(a), q = VelichinyOpredelit(b);
  // Asserted, not expected, because the loop indexes q by the length of p. The assertion leaves
  // only this helper, so the caller still goes on to its own checks.
  ASSERT_EQ(p.size(), q.size());
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(p[i].imya, q[i].imya);
    // The bytes are compared because == is too lenient in one way and too strict in another: 0.0
    // equals -0.0, and a NaN does not equal itself. Here the first pair differs and a NaN matches
    // one of the same bits.
    EXPECT_EQ(std::memcmp(&p[i].znachenie, &q[i].znachenie, sizeof(double)), 0) << p[i].imya;
    EXPECT_EQ(std::memcmp(&p[i].dopusk, &q[i].dopusk, sizeof(double)), 0) << p[i].imya;
  }
}

// Answers of every kind a student types: right with a comma and spaces around, wrong by a tenth,
// words, blanks, no-break spaces, nothing.
std::vector<std::string> Otvety(const Lab& lab) {
  std::vector<std::string> r;
  // One answer is made per quantity, in the order VelichinyOpredelit gives, since
  // OzhidatOcenkuOtcheta pairs answers with quantities by index.
  const std::vector<Velichina> q = VelichinyOpredelit(lab);
  for (size_t i = 0; i < q.size(); ++i) {
    std::string t = TekstChisla(q[i].znachenie, 6);
    for (char& c : t)
      if (c == '.') c = ',';
    // The kind follows from the index: nine quantities would get kinds 0 to 5 and then 0 to 2
    // again, and a lab with fewer than six leaves the later kinds out.
    switch (i % 6) {
      case 0: r.push_back("  " + t + "\t"); break;
      // The added 1 matters when the value is 0: the factor alone would leave the right answer,
      // while 0 * 1.1 + 1 gives 1. A value of 200 becomes 221.
      case 1: r.push_back(TekstChisla(q[i].znachenie * 1.1 + 1, 4)); break;
      case 2: r.push_back("около " + t); break;
      case 3: r.push_back(" \u00a0 "); break;
      case 4: r.push_back("\u00a0" + t); break;
      default: r.push_back(""); break;
    }
  }
  return r;
}

// The record of the lab's report rebuilds the lab, and grades it as the report marked it.
void OzhidatOcenkuOtcheta(const Lab& lab, const VvodOtcheta& vvod) {
  // The report comes first, because the record is written from the lab and its marked report
  // together. After that only the record and the version go into the rebuilding and the grading,
  // so what they bring back must have come through the record.
  const Otchet o = SobratOtchet(lab, vvod);
  const ZapisOtcheta z = ZapisatOtchet(lab, o, kVersiya);
  // A fresh lab, so that a value the record fails to bring back shows as a difference and is not
  // covered by what the first lab already held.
  Lab nova;
  std::string prichina;
  ASSERT_TRUE(VosstanovitLabu(z, kVersiya, nova, prichina)) << prichina;
  OzhidatTuZheLabu(lab, nova);
  const ItogOtcheta itog = OcenitZapis(z, kVersiya);
  ASSERT_TRUE(itog.Oceneno()) << itog.prichina;
  EXPECT_EQ(itog.verno, o.verno);
  EXPECT_EQ(itog.vsego, o.vsego);
  std::vector<std::string> nevernye, bez;
  const std::vector<Velichina> q = VelichinyOpredelit(lab);
  for (size_t i = 0; i < o.otvety.size(); ++i) {
    // A wrong number and an answer that is no number share one list, while a missing answer goes
    // to the other. Both hold captions, not names, in the order of the quantities, and comparing
    // whole vectors checks that order too.
    if (o.otvety[i].verdikt == Verdikt::neverno || o.otvety[i].verdikt == Verdikt::neChislo) nevernye.push_back(q[i].podpis);
    if (o.otvety[i].verdikt == Verdikt::netOtveta) bez.push_back(q[i].podpis);
  }
  EXPECT_EQ(itog.nevernye, nevernye);
  EXPECT_EQ(itog.bezOtveta, bez);
  EXPECT_EQ(itog.familiya, o.familiya);
  EXPECT_EQ(itog.tema, o.kodTemy);
  EXPECT_EQ(itog.variant, o.variant);
  EXPECT_EQ(itog.zadanie, o.zadanie.nomer);
}

TEST(ZapisOtcheta, EveryLabIsRebuiltAndGradedAsItsReportMarkedIt) {
  laby::VseLaby([](laby::Laba& l) {
    VvodOtcheta vvod{"Петрова", "ЭТ-21", Otvety(l.lab), {2026, 12, 25, 9, 5}};
    OzhidatOcenkuOtcheta(l.lab, vvod);
  });
}

// The window's lab is one lab for the whole run: labs and tasks one after another, rows stepped by
// the arrows at either step, frequencies stepped between reactances, views changed. Wherever the
// student stops, the record rebuilds what the window shows.
TEST(ZapisOtcheta, ALabReachedByAnyRoadOfTheWindowIsRebuilt) {
  // The fixed seed repeats the same walk on each run, so a failing step can be reached again. The
  // distribution's algorithm is left to the standard library, so another library may walk
  // differently with the same seed.
  std::mt19937 gen(24);
  auto chislo = [&gen](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  Lab lab;
  RecordingCanvas c;
  // Until a lab is started the theme is not chosen, and the other moves and the trace text need
  // one, so the first move is forced to be a start.
  bool zapushena = false;
  for (int hod = 0; hod < 3000; ++hod) {
    c.Clear();
    // Moves 0 to 5 have one branch each and 6 to 9 all fall into the last one, so about four moves
    // in ten hold an arrow.
    const int chto = zapushena ? chislo(0, 9) : 0;
    if (chto == 0) {
      // The way back to the dialog is taken only from a running lab. The lab object itself is
      // kept, so what earlier labs left in it is still there when the next theme is chosen.
      if (zapushena) PrWozwrDoDialoga(lab, c);
      VyborTemy(lab, kVseTemy[static_cast<size_t>(chislo(0, 5))]);
      lab.st.NomWar = chislo(1, 10);
      PuskLab(lab, c);
      zapushena = true;
    } else if (chto == 1) {
      ZadMMPosleDialoga(lab, c, true, chislo(1, ChisloZadanii(lab.st.Tema)));
    } else if (chto == 2) {
      BtnNClick(lab, c);
    } else if (chto == 3) {
      // All three rows are drawn here whatever the theme, unlike the two branches below, which
      // keep to rows 1 and 2 when Trehfaz holds.
      const int row = chislo(1, 3);
      if (row == 1) IzmenLab1Click(lab);
      else if (row == 2) IzmenLab2Click(lab);
      else IzmenLab3Click(lab);
    } else if (chto == 4) {
      WidKomanda(lab, c, chislo(0, 1) == 1, chislo(0, 1) == 1);
    } else if (chto == 5) {
      const int row = chislo(1, Trehfaz(lab.st.Tema) ? 2 : 3);
      // The span 0..1200 reaches past both ends of ranges such as 8..1000 and 10..800, so
      // positions outside a row are asked for as well.
      UstanovitStroku(lab, c, row, chislo(0, 1200));
    } else {
      // Holding an arrow: a run of steps up or down.
      const int row = chislo(1, Trehfaz(lab.st.Tema) ? 2 : 3);
      const bool up = chislo(0, 1) == 1;
      for (int n = chislo(1, 30); n > 0; --n) ShagStroki(lab, c, row, up);
    }
    SCOPED_TRACE("step " + std::to_string(hod) + " of " + laby::Imya(*lab.st.Tema, lab.st.NomWar, lab.st.NomZad, {}));
    OzhidatOcenkuOtcheta(lab, VvodOtcheta{"", "", Otvety(lab), {2026, 1, 2, 3, 4}});
    // A failed ASSERT returns only from the helper it stands in, so the walk has to look for it
    // here; otherwise the remaining steps would each report again. Failed EXPECTs do not stop the
    // walk.
    if (testing::Test::HasFatalFailure()) return;
  }
}

// The frequency's step rescales the two reactances from their starting values, so the rows are
// set in the order that brings the lab back; the record says only what the rows show.
TEST(ZapisOtcheta, RowsAreRecordedInTheOrderThatRebuildsTheLab) {
  // UpD2 is not set here, yet it is recorded, at the 452 it shows after the other two moves. UpD3
  // stands first because moving it later would shift the rows already set.
  laby::Laba rezi(KodTemy::REZI, 4, 2, {{3, 620}, {1, 300}});
  EXPECT_EQ(ZapisatOtchet(rezi.lab, SobratOtchet(rezi.lab, {}), kVersiya).shagi,
            (std::vector<std::string>{"UpD3=620", "UpD1=300", "UpD2=452"}));
  // UpD1 is recorded at 380 although only UpD2 is set: the record lists the rows as they stand,
  // not the moves that were made.
  laby::Laba zwez(KodTemy::ZWEZNo, 4, 2, {{2, 55}});
  EXPECT_EQ(ZapisatOtchet(zwez.lab, SobratOtchet(zwez.lab, {}), kVersiya).shagi,
            (std::vector<std::string>{"UpD1=380", "UpD2=55"}));
}

ZapisOtcheta Zapis() {
  // The record carries one answer, to the first quantity, and leaves the others unanswered. It
  // must keep at least one, because several refusal cases copy or change otvety.front().
  const laby::Laba l(KodTemy::REZI, 3, 2, {{3, 510}, {1, 420}});
  const std::vector<Velichina> q = VelichinyOpredelit(l.lab);
  return ZapisatOtchet(l.lab, SobratOtchet(l.lab, {"Иванов", "ЭТ-21", {TekstChisla(q[0].znachenie, 6)}, {2026, 3, 9, 8, 5}}),
                       kVersiya);
}

TEST(ZapisOtcheta, ARecordThatDoesNotHoldTogetherIsRefusedWithItsReason) {
  // Some cases aim at a particular slip. 4294967306 is 2^32 + 10, which cut to 32 bits would pass
  // as position 10. UpD1=300 followed by UpD3=600 is in range row by row, but the later step moves
  // UpD1 off 300, so the rows do not end where they were set.
  struct Case {
    const char* imya;
    void (*izmenit)(ZapisOtcheta&);
    const char* prichina;  // a part of the reason
  } const cases[] = {
      {"later format", [](ZapisOtcheta& z) { z.format = 2; }, "формата 2"},
      {"format zero", [](ZapisOtcheta& z) { z.format = 0; }, "формата 0"},
      {"later version", [](ZapisOtcheta& z) { z.versiya = "1.1"; }, "версией 1.1, более новой"},
      {"much later version", [](ZapisOtcheta& z) { z.versiya = "1.0.99999999999999999999"; }, "более новой"},
      {"version not numbers", [](ZapisOtcheta& z) { z.versiya = "1.0-beta"; }, "версия программы не читается"},
      {"no version", [](ZapisOtcheta& z) { z.versiya = ""; }, "версия программы не читается"},
      {"unknown theme", [](ZapisOtcheta& z) { z.tema = "REZO"; }, "неизвестная тема «REZO»"},
      {"theme in lower case", [](ZapisOtcheta& z) { z.tema = "rezi"; }, "неизвестная тема"},
      {"variant 11", [](ZapisOtcheta& z) { z.variant = 11; }, "вариант 11 вне 1..10"},
      {"variant 0", [](ZapisOtcheta& z) { z.variant = 0; }, "вариант 0 вне"},
      {"huge variant", [](ZapisOtcheta& z) { z.variant = INT64_MIN; }, "вне 1..10"},
      {"task 5 of REZI", [](ZapisOtcheta& z) { z.zadanie = 5; }, "задание 5 вне 1..4 темы REZI"},
      {"task of another theme", [](ZapisOtcheta& z) { z.tema = "POST"; z.zadanie = 3; }, "вне 1..2"},
      {"row that is not one", [](ZapisOtcheta& z) { z.shagi.push_back("UpD4=10"); }, "ряд не читается"},
      {"row without a number", [](ZapisOtcheta& z) { z.shagi.push_back("UpD1=сто"); }, "ряд не читается"},
      {"row above its range", [](ZapisOtcheta& z) { z.shagi.push_back("UpD1=1001"); }, "UpD1=1001 вне 8..1000"},
      {"row below its range", [](ZapisOtcheta& z) { z.shagi.push_back("UpD3=9"); }, "UpD3=9 вне 10..800"},
      {"row beyond 32 bits", [](ZapisOtcheta& z) { z.shagi.push_back("UpD2=4294967306"); }, "ряд не читается"},
      {"row the theme hides", [](ZapisOtcheta& z) { z.tema = "ZWEZNn"; z.shagi = {"UpD3=100"}; }, "нет ряда UpD3"},
      {"rows that do not end where set", [](ZapisOtcheta& z) { z.shagi = {"UpD1=300", "UpD3=600"}; }, "ряды не сходятся: UpD1=300"},
      {"too many rows", [](ZapisOtcheta& z) { z.shagi.assign(kMaxShagov + 1, "UpD1=100"); }, "слишком много рядов"},
      {"unknown quantity", [](ZapisOtcheta& z) { z.otvety.emplace_back("XL9", "1"); }, "нет величины «XL9»"},
      {"a caption is no name", [](ZapisOtcheta& z) { z.otvety = {{"cos φ", "0.5"}}; }, "нет величины"},
      {"answer twice", [](ZapisOtcheta& z) { z.otvety.push_back(z.otvety.front()); }, "записан дважды"},
      {"too many answers", [](ZapisOtcheta& z) { z.otvety.assign(kMaxOtvetov + 1, {"I1", "1"}); }, "слишком много ответов"},
      {"huge answer", [](ZapisOtcheta& z) { z.otvety.front().second.assign(kMaxTeksta + 1, '1'); }, "слишком длинный"},
      {"huge surname", [](ZapisOtcheta& z) { z.familiya.assign(kMaxTeksta + 1, 'a'); }, "слишком длинный"},
      {"no such day", [](ZapisOtcheta& z) { z.vremya = "2026-02-29T10:00"; }, "дата не читается"},
      {"no date", [](ZapisOtcheta& z) { z.vremya = ""; }, "дата не читается"},
  };
  const ZapisOtcheta dobraya = Zapis();
  // The untouched record has to be graded first; if it were refused itself, a case below could
  // fail or pass for a reason that is not its own.
  ASSERT_TRUE(OcenitZapis(dobraya, kVersiya).Oceneno()) << OcenitZapis(dobraya, kVersiya).prichina;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.imya);
    // Each case spoils a new copy, so one change does not carry over into the next.
    ZapisOtcheta z = dobraya;
    k.izmenit(z);
    const ItogOtcheta i = OcenitZapis(z, kVersiya);
    EXPECT_NE(i.prichina.find(k.prichina), std::string::npos) << i.prichina;
    // Who and which lab, as far as the record says them, stay in the row.
    if (z.familiya.size() <= kMaxTeksta) {
      EXPECT_EQ(i.familiya, "Иванов");
    } else {
      // A surname over kMaxTeksta is dropped whole, not cut to length.
      EXPECT_EQ(i.familiya, "");
    }
    // The variant is passed on even when it is the very thing refused, down to INT64_MIN, so the
    // row shows what the record said.
    EXPECT_EQ(i.variant, z.variant);
  }
  // An older program wrote it: graded as this one grades.
  ZapisOtcheta staraya = dobraya;
  // Only a newer version is a ground for refusal: 1.1 is refused above, 0.9 is graded.
  staraya.versiya = "0.9";
  EXPECT_TRUE(OcenitZapis(staraya, kVersiya).Oceneno());
}

TEST(ZapisOtcheta, VersionsAndMomentsAsWritten) {
  // Versions compare part by part as numbers, not as text: 1.10 is above 1.9 and 2 is below 10.
  // Missing parts count as 0, so 1 equals 1.0.0, and a part too long for 64 bits still compares.
  // An empty part or a part with another character gives no result.
  struct Versii {
    const char *a, *b;
    std::optional<int> r;
  } const versii[] = {
      {"1.0", "1.0", 0}, {"1", "1.0", 0},    {"1.0.0", "1", 0},     {"01.2", "1.2", 0},   {"1.10", "1.9", 1},
      {"0.9", "1.0", -1}, {"2", "10", -1},   {"99999999999999999999", "1", 1},               {"", "1.0", std::nullopt},
      {"1..0", "1", std::nullopt},          {"1.0a", "1", std::nullopt}, {".1", "1", std::nullopt}, {"1.", "1", std::nullopt},
      {"-1", "1", std::nullopt},
  };
  for (const Versii& k : versii) EXPECT_EQ(SravnitVersii(k.a, k.b), k.r) << k.a << " " << k.b;

  // If the date were refused, value_or would give a default moment and the next line would fail,
  // without reading an empty optional.
  const Moment m = MomentIzIso("2024-02-29T23:59").value_or(Moment{});
  EXPECT_EQ(MomentIso(m), "2024-02-29T23:59");
  // These break the calendar (29 February in a common year, 31 April, month 13), the clock (24:00,
  // minute 60), year 0000, or the fixed form: the T, two-digit fields, no seconds, no sign.
  for (const char* ne : {"2023-02-29T10:00", "2026-04-31T10:00", "2026-13-01T10:00", "2026-00-01T10:00",
                         "2026-01-00T10:00", "2026-01-01T24:00", "2026-01-01T10:60", "0000-01-01T10:00",
                         "2026-01-01 10:00", "2026-1-01T10:00", "2026-01-01T10:00:00", "+026-01-01T10:00", ""})
    EXPECT_FALSE(MomentIzIso(ne)) << ne;
}

// An apostrophe goes before a leading =, +, -, @, tab or carriage return; only the first character
// counts, so " =1" and "a=b" stay as they are. Quoting comes on top of it, for a comma, a quote or
// a line break, with inner quotes doubled: a carriage return needs both, a tab only the
// apostrophe.
TEST(TablicaOcenok, FieldsAreQuotedAndGuardedAgainstFormulas) {
  struct Case {
    const char* tekst;
    const char* pole;
  } const cases[] = {
      {"Иванов", "Иванов"},
      {"", ""},
      {"Иванов, Пётр", "\"Иванов, Пётр\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"две\nстроки", "\"две\nстроки\""},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+7 999", "'+7 999"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"a=b", "a=b"},
      {" =1", " =1"},
  };
  for (const Case& k : cases) EXPECT_EQ(PoleCsv(k.tekst), k.pole) << k.tekst;
}

// Everything but the reason keeps its default, which the table must show as empty cells, not as
// zeros.
ItogOtcheta Otkaz(const char* prichina) {
  ItogOtcheta i;
  i.prichina = prichina;
  return i;
}

TEST(TablicaOcenok, OneRowAReportAndTheReasonWhereThereIsNoGrade) {
  ItogOtcheta ok;
  ok.familiya = "Петрова";
  ok.gruppa = "ЭТ-21";
  ok.tema = "PARA";
  ok.variant = 3;
  ok.zadanie = 2;
  ok.vremya = "2026-12-25 09:05";
  ok.verno = 7;
  ok.vsego = 9;
  ok.nevernye = {"I1", "cos φ"};
  ok.bezOtveta = {"Q"};
  ItogOtcheta plohoi;
  plohoi.prichina = "вариант 11 вне 1..10";
  plohoi.familiya = "=cmd|' /C calc'!A0";
  plohoi.variant = 11;
  const std::string t = TablicaOcenok({{ok, "otchety/petrova.pdf"}, {plohoi, "a,b.pdf"}, {Otkaz("не PDF"), "x"}});
  ASSERT_TRUE(t.starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(t.ends_with("\r\n"));
  // The three bytes of the byte order mark are skipped, or they would stick to the first heading
  // and it would not equal its text.
  const auto stroki = ChitatCsv(std::string_view(t).substr(3));
  // The heading and three reports make four rows; the line end that closes the table must not add
  // a fifth.
  ASSERT_EQ(stroki.size(), 4u);
  for (const auto& s : stroki) EXPECT_EQ(s.size(), std::size(kStolbcyOcenok));
  EXPECT_EQ(stroki[0][0], "Фамилия");
  EXPECT_EQ(stroki[0][11], "Ошибка");
  EXPECT_EQ(stroki[1], (std::vector<std::string>{"Петрова", "ЭТ-21", "PARA", "3", "2", "2026-12-25 09:05", "7", "9",
                                                  "I1, cos φ", "Q", "otchety/petrova.pdf", ""}));
  // Reading back takes off the CSV quotes, so the comma in "a,b.pdf" is whole again, but the
  // apostrophe stays, being part of the cell's text. The variant is shown although refused, and
  // the unset task and the grade are empty.
  EXPECT_EQ(stroki[2], (std::vector<std::string>{"'=cmd|' /C calc'!A0", "", "", "11", "", "", "", "", "", "",
                                                  "a,b.pdf", "вариант 11 вне 1..10"}));
  EXPECT_EQ(stroki[3], (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "x", "не PDF"}));
}

}  // namespace
