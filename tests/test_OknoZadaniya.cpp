// The task window's layout table and its given-value lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "lab/OknoZadaniya.h"
#include "state/Lab.h"
#include "state/Tema.h"

using namespace elektr;

namespace {

std::string StrokaLaby(std::optional<KodTemy> tema, int32_t war, int32_t zad) {
  Lab lab;
  lab.st.Tema = tema;
  lab.st.NomWar = war;
  lab.st.NomZad = zad;
  return StrokaDano(lab);
}

TEST(OknoZadaniya, GivenValueLinesForEveryVariant) {
  const char* const current[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"};
  for (int32_t war = 1; war <= 10; ++war) {
    SCOPED_TRACE(war);
    EXPECT_EQ(StrokaLaby(KodTemy::POST, war, 2), "P = " + std::to_string(10 * war) + " \u0412\u0442");
    // The ampere is the Cyrillic А, bytes D0 90.
    EXPECT_EQ(StrokaLaby(KodTemy::ZWEZNo, war, 2), std::string("I = ") + current[war - 1] + " \xD0\x90");
  }
}

// Single-phase tasks run from 1 to the theme's count; the three-phase rows hold for any number by
// its parity; without a theme there is no layout.
TEST(OknoZadaniya, RowsOnlyWhereTheThemeHasThem) {
  struct Case {
    std::optional<KodTemy> tema;
    int32_t zad;
    bool est;
    const char* dano;
  } const cases[] = {
      {std::nullopt, 1, false, ""},     {KodTemy::POST, 0, false, ""},   {KodTemy::POST, 3, false, ""},
      {KodTemy::PARA, -2, false, ""},   {KodTemy::REZI, 5, false, ""},   {KodTemy::REZI, 3, true, ""},
      {KodTemy::ZWEZNn, 0, true, "I = 0.5 \u0410"}, {KodTemy::ZWEZNn, 7, true, "P = 50 Вт"},
      {KodTemy::ZWEZNo, -1, true, "P = 50 Вт"},     {KodTemy::ZWEZNo, 8, true, "I = 0.5 \u0410"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ImyaTemy(c.tema)) + " " + std::to_string(c.zad));
    EXPECT_EQ(NaitiRazmetkuZadaniya(c.tema, c.zad).has_value(), c.est);
    EXPECT_EQ(StrokaLaby(c.tema, 5, c.zad), c.dano);
  }
}

// Every task has a layout in which the text box and the given-value line lie inside the window,
// and a line where its text is.
TEST(OknoZadaniya, EveryTaskFitsItsWindow) {
  for (KodTemy tema : kVseTemy)
    for (int32_t zad = 1; zad <= Svedeniya(tema).zadanii; ++zad) {
      SCOPED_TRACE(std::string(ImyaTemy(tema)) + " " + std::to_string(zad));
      const std::optional<RazmetkaZadaniya> r = NaitiRazmetkuZadaniya(tema, zad);
      ASSERT_TRUE(r);
      EXPECT_LE(r->visotaRE, r->visota);
      if (r->dano != Dano::net) {
        EXPECT_GE(r->lab1Top, r->visotaRE - 1);  // below the text box, at most touching its frame
        EXPECT_LE(r->lab1Top + kLab1.h, r->visota);
      }
      EXPECT_EQ(r->dano != Dano::net, !StrokaLaby(tema, 3, zad).empty());
    }
}

}  // namespace
