// The report's content: what it says of every lab and of the answers, and the picture's bounds.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "VseLaby.h"
#include "canvas/RecordingCanvas.h"
#include "lab/OknoZadaniya.h"
#include "lab/Roads.h"
#include "model/Opredelit.h"
#include "report/Otchet.h"
#include "report/RamkaRisunka.h"

using namespace elektr;

namespace {

// Takes the string by value, so the erasing works on a copy. Every byte equal to `c` goes, inner
// ones included: "R 1 " becomes "R1".
std::string Bez(std::string s, char c = ' ') {
  std::erase(s, c);
  return s;
}

// The values of the report's constant and changeable rows by name, read as the student reads them.
std::map<std::string, double> ZnacheniyaOtcheta(const Otchet& o) {
  std::map<std::string, double> r;
  // Only the first two panels hold name and value rows; the third holds the meter readings, which
  // the first test counts separately. The size check keeps a report with fewer panels from being
  // read out of bounds.
  for (size_t p = 0; p < 2 && p < o.paneli.size(); ++p)
    for (const Kuski& k : o.paneli[p].stroki) {
      const std::string t = ProstoiTekst(k);
      const size_t rav = t.find('=');
      // Rows without "=" are skipped. The name loses its spaces to serve as the key, and a
      // repeated name would overwrite the earlier value. With "=" as the last character, `substr`
      // still gets a valid position and yields an empty view.
      if (rav != std::string::npos) r[Bez(t.substr(0, rav))] = Chislo(std::string_view(t).substr(rav + 1));
    }
  return r;
}

// Over every lab: the report names the lab as the window does, carries the panels' values as they
// are shown and marks every answer as the check does, the count included.
TEST(Otchet, SaysWhatEveryLabShows) {
  laby::VseLaby([](laby::Laba& l) {
    const Lab& lab = l.lab;
    const ViewState& v = lab.view;
    const std::vector<Velichina> q = VelichinyOpredelit(lab);
    VvodOtcheta vvod;
    // Even positions get the exact value and odd ones stay blank, so right answers and missing
    // ones alternate in every lab.
    for (size_t i = 0; i < q.size(); ++i) vvod.otvety.push_back(i % 2 == 0 ? TekstChisla(q[i].znachenie, 8) : "");
    const Otchet o = SobratOtchet(lab, vvod);

    EXPECT_EQ(o.kodTemy, ImyaTemy(lab.st.Tema));
    EXPECT_EQ(o.tema, v.TemaLab.caption);
    EXPECT_EQ(o.variant, lab.st.NomWar);
    EXPECT_EQ(o.zadanie.nomer, lab.st.NomZad);
    EXPECT_EQ(o.strelki, (std::array<int32_t, 3>{v.UpD1.position, v.UpD2.position, v.UpD3.position}));
    if (Trehfaz(lab.st.Tema)) {
      if (lab.st.Regim == "OR") {
        EXPECT_EQ(o.rezhim, "");
      } else {
        // The second letter of the mode names the phase in upper case: 'B' - 'A' + 'a' gives 'b'.
        const std::string faza = std::string(1, static_cast<char>(lab.st.Regim[1] - 'A' + 'a'));
        // Phase a is expected as the Cyrillic letter U+0430, while the other phases keep their
        // Latin letter. The two look alike but differ in bytes, so a Latin "a" here would fail the
        // comparison.
        const std::string ozhid = (lab.st.Regim[0] == 'O' ? "Обрыв фазы " : "Короткое замыкание фазы ") +
                                  (faza == "a" ? std::string("\u0430") : faza) + ".";
        EXPECT_EQ(o.rezhim, ozhid);
        EXPECT_EQ(o.rezhim, v.InfLab1.caption);
      }
    } else {
      EXPECT_EQ(o.rezhim, "");
    }

    // A failed ASSERT leaves only this lambda. It has to come before `paneli[2]` is indexed below.
    ASSERT_EQ(o.paneli.size(), 3u);
    // The maps must match in full: a missing name, an extra one or a differing value fails.
    EXPECT_EQ(ZnacheniyaOtcheta(o), laby::Znachenia(v));
    size_t pokazanii = 0;
    // Each comparison adds 0 or 1. A meter counts only when its label is visible and its caption
    // holds more than spaces.
    for (const Label* l : {&v.IzmerLab1, &v.IzmerLab2, &v.IzmerLab3, &v.IzmerLab4, &v.IzmerLab5})
      pokazanii += l->visible && Bez(l->caption) != "";
    EXPECT_EQ(o.paneli[2].stroki.size(), pokazanii);
    for (const PanelOtcheta& p : o.paneli)
      for (const Kuski& k : p.stroki) {
        // Must stop the check here, since `front()` on an empty row is undefined.
        ASSERT_FALSE(k.empty());
        EXPECT_FALSE(k.front().indeks);
        // A subscript stands at the row's symbol, before its "=".
        if (k.size() > 1 && k[1].indeks) {
          EXPECT_EQ(k[0].tekst.find('='), std::string::npos) << ProstoiTekst(k);
        }
        EXPECT_EQ(ProstoiTekst(k).find("  "), std::string::npos) << ProstoiTekst(k);
      }

    ASSERT_EQ(o.otvety.size(), q.size());
    for (size_t i = 0; i < q.size(); ++i) {
      const OtvetOtcheta& a = o.otvety[i];
      EXPECT_EQ(a.imya, q[i].imya);
      EXPECT_EQ(a.verdikt, i % 2 == 0 ? Verdikt::verno : Verdikt::netOtveta) << a.imya << " " << vvod.otvety[i];
      EXPECT_EQ(a.otmetka, SlovoVerdikta(a.verdikt));
    }
    const int32_t n = static_cast<int32_t>(q.size());
    EXPECT_EQ(o.vsego, n);
    // The answered positions are 0, 2, 4 and so on, so odd counts round up: 5 quantities give (5 +
    // 1) / 2 = 3 right answers, 4 give 2.
    EXPECT_EQ(o.verno, (n + 1) / 2);
    EXPECT_EQ(o.itog, "верно " + std::to_string((n + 1) / 2) + " из " + std::to_string(n));
  });
}

TEST(Otchet, KeepsTheAnswersAsTyped) {
  laby::Laba l(KodTemy::POSL, 2, 1);
  const std::vector<Velichina> q = VelichinyOpredelit(l.lab);
  // Three texts are typed below and answers are indexed directly, so a lab with fewer quantities
  // must end the test here.
  ASSERT_GE(q.size(), 3u);
  VvodOtcheta vvod;
  vvod.familiya = "  Петрова ";
  vvod.gruppa = "\tЭТ-21";
  vvod.otvety = {"  " + TekstChisla(q[0].znachenie, 8) + " ", "сорок два", "   "};  // the rest not typed at all
  const Otchet o = SobratOtchet(l.lab, vvod);
  EXPECT_EQ(o.familiya, "Петрова");
  EXPECT_EQ(o.gruppa, "ЭТ-21");

  EXPECT_EQ(o.otvety[0].vvedeno, TekstChisla(q[0].znachenie, 8));
  EXPECT_EQ(o.otvety[0].verdikt, Verdikt::verno);
  EXPECT_EQ(o.otvety[0].soobshenie, "");
  EXPECT_EQ(o.otvety[1].vvedeno, "сорок два");
  EXPECT_EQ(o.otvety[1].verdikt, Verdikt::neChislo);
  EXPECT_EQ(o.otvety[1].otmetka, "не число");
  EXPECT_NE(o.otvety[1].soobshenie.find("сорок два"), std::string::npos) << o.otvety[1].soobshenie;
  // Position 2 was typed as blanks and the later ones have no text at all; both must come out as
  // an empty, unanswered entry.
  for (size_t i = 2; i < q.size(); ++i) {
    EXPECT_EQ(o.otvety[i].vvedeno, "");
    EXPECT_EQ(o.otvety[i].verdikt, Verdikt::netOtveta);
    EXPECT_EQ(o.otvety[i].otmetka, "нет ответа");
  }
  EXPECT_EQ(o.itog, "верно 1 из " + std::to_string(q.size()));
}

TEST(Otchet, GivenValueLineAsTheTaskWindowShowsIt) {
  struct Case {
    KodTemy tema;
    int32_t war, zad;
    const char* dano;
  } const cases[] = {
      {KodTemy::POST, 7, 1, ""},
      {KodTemy::POST, 7, 2, "P = 70 Вт"},
      {KodTemy::POSL, 1, 1, ""},
      {KodTemy::PARA, 10, 2, "P = 100 Вт"},
      {KodTemy::REZI, 4, 3, ""},
      {KodTemy::ZWEZNo, 3, 1, "P = 30 Вт"},
      {KodTemy::ZWEZNo, 3, 2, "I = 0.3 \u0410"},
      {KodTemy::ZWEZNo, 3, 5, "P = 30 Вт"},
      {KodTemy::ZWEZNo, 3, 6, "I = 0.3 \u0410"},
      {KodTemy::ZWEZNn, 10, 4, "I = 1.0 \u0410"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(laby::Imya(k.tema, k.war, k.zad, {}));
    const laby::Laba l(k.tema, k.war, k.zad);
    // In these rows a given power is ten times the variant (7 gives 70) and a given current a
    // tenth of it (3 gives 0.3, 10 gives 1.0 with its decimal kept). The ampere sign is the
    // Cyrillic U+0410, so a Latin A would not match.
    EXPECT_EQ(StrokaDano(l.lab), k.dano);
    EXPECT_EQ(SobratOtchet(l.lab, {}).zadanie.dano, k.dano);
  }
  EXPECT_EQ(StrokaDano(Lab{}), "");
}

TEST(Otchet, TaskHeadingIsFoundAtTheTextsStart) {
  struct Case {
    const char* tekst;
    int32_t nomer;
    bool da;
  } const cases[] = {
      {"Задание 3. Резонансная кривая.", 3, true},
      {" \n Задание 3", 3, true},
      {"Задание 3:", 3, true},
      {"Задание 31. Другое", 3, false},
      {"Задание 1. Законы Кирхгофа", 2, false},
      {"Рассчитайте R1 (Задание 2)", 2, false},
      {"Задание", 2, false},
      {"", 1, false},
  };
  // The number must match as a whole, so 31 does not open task 3, while leading blanks and a
  // following point or colon do no harm. A heading later in the text does not count.
  for (const Case& k : cases) EXPECT_EQ(OtkryvaetsyaZagolovkom(k.tekst, k.nomer), k.da) << k.tekst << " " << k.nomer;
}

TEST(Otchet, MomentsReadAsDatesAndForMachines) {
  // The fields are given as year, month, day, hour, minute; single digits must be padded to two.
  EXPECT_EQ(TekstMomenta({2026, 3, 9, 8, 5}), "09.03.2026 08:05");
  EXPECT_EQ(TekstMomenta({2025, 12, 31, 23, 59}), "31.12.2025 23:59");
  EXPECT_EQ(MomentIso({2026, 3, 9, 8, 5}), "2026-03-09T08:05");
}

// A text measured as a 16-pixel font would be: 9 pixels a byte, 19 high.
void Razmer(int, std::string_view t, int32_t& w, int32_t& h) {
  // Bytes are counted, not characters: a Cyrillic letter takes two in UTF-8 and so measures 18
  // pixels.
  w = static_cast<int32_t>(9 * t.size());
  h = 19;
}

// Whether a segment of the record that the window shows lies inside the shown part.
bool Vnutri(const Pryamougolnik& r, int64_t x, int64_t y) {
  // The right and bottom edges are excluded: with x = 0 and w = 10, 9 is inside and 10 is not. The
  // sums are widened to 64 bits so that they cannot overflow.
  return x >= r.x && y >= r.y && x < int64_t{r.x} + r.w && y < int64_t{r.y} + r.h;
}

// The picture's frame passes every drawing on but the clear, and what it shows holds everything
// of the drawing inside the window's view.
TEST(RamkaRisunka, PassesTheDrawingOnAndShowsAllOfItThatTheWindowShows) {
  for (KodTemy tema : kVseTemy)
    for (int32_t x : {550, 150, 900}) {
      SCOPED_TRACE(std::string(ImyaTemy(tema)) + " XPerem " + std::to_string(x));
      laby::Laba l(tema, 3, ChisloZadanii(tema));
      l.lab.kadr.XPerem = x;
      RecordingCanvas okno, ramka;
      // The window's drawing runs on a copy, so `l.lab` enters the second drawing with the state
      // it had here.
      Lab kopiya = l.lab;
      PeremRedraw(kopiya, okno);
      RamkaRisunka c(ramka, Razmer);
      NarisovatLab(l.lab, c);
      std::vector<std::string> bez;
      for (const std::string& s : okno.Lines())
        if (s.rfind("fill ", 0) != 0) bez.push_back(s);
      // Comparing the whole lists checks the order and number of the operations as well as their
      // content.
      EXPECT_EQ(ramka.Lines(), bez);

      const Pryamougolnik r = c.Vidno();
      EXPECT_GE(r.x, kVidimo.x);
      EXPECT_GE(r.y, kVidimo.y);
      EXPECT_LE(r.x + r.w, kVidimo.x + kVidimo.w);
      EXPECT_LE(r.y + r.h, kVidimo.y + kVidimo.h);
      for (const std::string& s : bez) {
        Operaciya op;
        // An empty result means the record was parsed and `op` is filled.
        ASSERT_EQ(RazobratZapis(s, op), "") << s;
        if (op.op == "text") continue;
        // At most the first four numbers are read, as two x, y pairs; a record with fewer than two
        // numbers gives no point.
        for (size_t i = 0; i + 1 < op.n.size() && i < 4; i += 2) {
          // Points outside the window's view are passed over, as the frame is not required to
          // cover them.
          if (Vnutri(kVidimo, op.n[i], op.n[i + 1])) {
            EXPECT_TRUE(Vnutri(r, op.n[i], op.n[i + 1])) << s;
          }
        }
      }
    }
}

// At the ends of the offsets' range the bounds overflow nothing (the sanitizer build checks it)
// and the shown part stays the window's view or inside it.
TEST(RamkaRisunka, OffsetsAtTheEndsOfTheIntRange) {
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min(), kMax32 = std::numeric_limits<int32_t>::max();
  for (KodTemy tema : kVseTemy) {
    laby::Laba l(tema, 5, 1);
    for (int32_t x : {kMin32, kMin32 + 1, kMax32 - 1, kMax32})
      for (int32_t y : {kMin32, kMax32})
        for (double m : {1.0, 1e30}) {
          SCOPED_TRACE(std::string(ImyaTemy(tema)) + " " + std::to_string(x) + ", " + std::to_string(y));
          l.lab.kadr.XPerem = x;
          l.lab.kadr.YPerem = y;
          l.lab.kadr.Masht = m;
          RecordingCanvas rec;
          RamkaRisunka c(rec, Razmer);
          NarisovatLab(l.lab, c);
          const Pryamougolnik r = c.Vidno();
          // Even when the offsets carry the drawing far away, the shown part must keep a positive
          // size.
          EXPECT_GT(r.w, 0);
          EXPECT_GT(r.h, 0);
          EXPECT_GE(r.x, kVidimo.x);
          EXPECT_LE(int64_t{r.x} + r.w, int64_t{kVidimo.x} + kVidimo.w);
          EXPECT_LE(int64_t{r.y} + r.h, int64_t{kVidimo.y} + kVidimo.h);
        }
  }
  // Nothing drawn: the whole view.
  RecordingCanvas rec;
  EXPECT_EQ(RamkaRisunka(rec, Razmer).Vidno(), kVidimo);
}

}  // namespace
