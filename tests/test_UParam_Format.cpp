// The short number format and the three-phase load mode.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "Chislo.h"
#include "canvas/RecordingCanvas.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "state/LabState.h"
#include "model/UParam.h"

using namespace elektr;

TEST(FormChisla, WorkedExamplesAndEdges) {
  struct Case {
    double x;
    const char* s;
  } cases[] = {
      // The examples of the format.
      {1.98, "1.98"}, {2.0, "2.0"}, {0.0706, "0.071"}, {0, "0.0"}, {50, "50.0"},
      {67.333, "67.33"}, {202, "202.0"}, {221.587, "221.6"}, {1234.4, "1234"},
      // Readings of the worked examples.
      {1.98 * 1.0, "1.98"}, {0.675, "0.675"}, {437.58, "437.6"}, {0.505, "0.505"},
      {1.99448 * 1.01, "2.014"}, {0.1, "0.1"}, {1.0, "1.0"}, {0.5, "0.5"},
      // Cuts of trailing zeros: only the fifth character counts, then the fourth.
      {0.25, "0.25"}, {0.205, "0.205"}, {10.5, "10.5"}, {99.0, "99.0"}, {100.04, "100.0"},
      // Ties of the exact binary value round to even.
      {0.0625, "0.062"}, {0.1875, "0.188"}, {12.125, "12.12"}, {12.375, "12.38"}, {1000.5, "1000"},
      {1001.5, "1002"},
      // A carry into a new integer digit is written as the wider number.
      {9.9996, "10.0"}, {99.996, "100.0"}, {999.96, "1000"}, {9999.6, "10000"}, {0.99996, "1.0"},
      // Five or more integer digits: a whole number.
      {12345.4, "12345"}, {28000, "28000"}, {123456.5, "123456"},
      // Negative values: the minus sign counts as a character; no signed zero.
      {-1.5, "-1.5"}, {-1.0, "-1.0"}, {-12.5, "-12.5"}, {-9.9996, "-10.0"}, {-0.5, "-0.5"},
      {-0.0001, "0.0"}, {-0.0, "0.0"}, {-0.004, "0.0"}, {-0.05, "-0.050"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FormChisla(c.x), c.s);
  }
}

namespace {
int Decimals(const std::string& s) {
  const size_t p = s.find('.');
  return p == std::string::npos ? 0 : static_cast<int>(s.size() - p - 1);
}
}  // namespace

TEST(FormChisla, NeverEndsInBarePointNorShowsMinusZero) {
  for (int i = -200000; i <= 200000; ++i) {
    const double x = i / 1000.0 + 0.0004 * (i % 3);
    const std::string s = FormChisla(x);
    ASSERT_FALSE(s.empty());
    ASSERT_NE(s.back(), '.') << x;
    ASSERT_FALSE(s.starts_with("-0.0") && s.find_first_of("123456789") == std::string::npos) << x;
    // The text reads back close to the value: the cuts drop only zeros.
    if (x >= 0) {
      ASSERT_NEAR(Chislo(s), x, 0.5 * std::pow(10.0, -Decimals(s)) + 1e-9) << x << " " << s;
    }
  }
}

TEST(UstRegim, ModesOfEveryVariantAndTask) {
  const char* rezhimy[3][3] = {{"OR", "OB", "KC"}, {"OR", "OC", "KA"}, {"OR", "OA", "KB"}};
  for (int war = 1; war <= 10; ++war)
    for (int zad = 1; zad <= 6; ++zad) {
      SCOPED_TRACE(testing::Message() << "variant " << war << " task " << zad);
      LabState st;
      st.NomWar = war;
      st.NomZad = zad;
      UstRegim(st);
      const int r = (war - 1) % 3;
      EXPECT_EQ(st.FazaIzm, "ABC"[r]);
      EXPECT_EQ(st.Regim, rezhimy[r][(zad - 1) / 2]);
      EXPECT_EQ(st.TipNagr, zad % 2 == 1 ? '1' : '2');
      if (zad == 2 || zad == 6) {
        EXPECT_EQ(st.TipReak, 'L');
      }
      if (zad == 4) {
        EXPECT_EQ(st.TipReak, 'C');
      }
      EXPECT_EQ(st.PovTok, zad % 2 == 1 ? 'P' : (zad == 4 ? 'L' : 'R'));
      // A second call gives the same state.
      LabState again = st;
      UstRegim(again);
      EXPECT_EQ(again.Regim, st.Regim);
      EXPECT_EQ(again.FazaIzm, st.FazaIzm);
      EXPECT_EQ(again.PovTok, st.PovTok);
    }
}

TEST(UstRegim, EdgeCases) {
  LabState st;
  st.NomWar = 10;
  st.NomZad = 5;
  UstRegim(st);
  EXPECT_EQ(st.FazaIzm, 'A');
  EXPECT_EQ(st.Regim, "KC");
  EXPECT_EQ(st.TipNagr, '1');
  EXPECT_EQ(st.PovTok, 'P');

  st = LabState{};
  st.NomWar = 6;
  st.NomZad = 4;
  UstRegim(st);
  EXPECT_EQ(st.FazaIzm, 'C');
  EXPECT_EQ(st.Regim, "OA");
  EXPECT_EQ(st.TipNagr, '2');
  EXPECT_EQ(st.TipReak, 'C');
  EXPECT_EQ(st.PovTok, 'L');

  // Task 2 then task 3: the reactance kind stays, the loads become resistors.
  st = LabState{};
  st.NomWar = 2;
  st.NomZad = 2;
  UstRegim(st);
  EXPECT_EQ(st.Regim, "OR");
  EXPECT_EQ(st.TipReak, 'L');
  EXPECT_EQ(st.PovTok, 'R');
  st.NomZad = 3;
  UstRegim(st);
  EXPECT_EQ(st.TipReak, 'L');
  EXPECT_EQ(st.TipNagr, '1');
  EXPECT_EQ(st.PovTok, 'P');
  EXPECT_EQ(st.Regim, "OC");

  // Numbers outside the ranges leave the affected variables as they were.
  st.NomZad = 7;
  st.NomWar = 11;
  UstRegim(st);
  EXPECT_EQ(st.Regim, "OC");
  EXPECT_EQ(st.TipNagr, '1');
  EXPECT_EQ(st.FazaIzm, 'B');
}

namespace {

// A lab started as the student would, at a task, with one row stepped (row 0: none).
struct ChtenieLaby {
  Lab lab;
  RecordingCanvas c;
  ChtenieLaby(KodTemy tema, int32_t war, int32_t zad, int row, int32_t pos) {
    VyborTemy(lab, tema);
    lab.st.NomWar = war;
    PuskLab(lab, c);
    ZadMMPosleDialoga(lab, c, true, zad);
    if (row != 0) UstanovitStroku(lab, c, row, pos);
  }
};

}  // namespace

// The readings are formatted with a decimal point whatever the locale the program runs in.
TEST(FormChisla, ReadingsAreTheSameInTheRussianLocale) {
  struct Case {
    KodTemy tema;
    int32_t war, zad;
    int row;
    int32_t pos;
    const char* label;
    const char* caption;
  } const cases[] = {
      {KodTemy::POST, 1, 1, 0, 0, "IzmerLab2", "A  - 1.98 A"},
      {KodTemy::POST, 6, 2, 0, 0, "IzmerLab1", "V - 36.07 B"},
      {KodTemy::POST, 1, 1, 0, 0, "IzmerLab4", "W  - 202.0 B\u0442"},
      {KodTemy::POSL, 1, 1, 0, 0, "IzmerLab3", " A  - 0.452 A"},
      {KodTemy::POSL, 8, 2, 0, 0, "IzmerLab4", "W - 23.73 \u0412\u0442"},
      {KodTemy::PARA, 3, 2, 2, 150, "IzmerLab1", "A   - 1.0 A"},
      {KodTemy::PARA, 3, 2, 2, 150, "IzmerLab2", "A   - 0.733 A"},
      {KodTemy::PARA, 3, 2, 2, 150, "IzmerLab4", "W - 101.0 \u0412\u0442"},
      {KodTemy::REZI, 1, 1, 3, 510, "IzmerLab3", "A   - 0.062 A"},
      {KodTemy::REZI, 1, 1, 3, 510, "IzmenLab3", "  f    =    51.0"},
      {KodTemy::ZWEZNn, 2, 4, 0, 0, "IzmerLab2", "An - 2.014 A"},
      {KodTemy::ZWEZNo, 3, 6, 0, 0, "IzmerLab3", "Ac - 3.42 A"},
  };
  for (const char* locale : {"C", "ru_RU.UTF-8"}) {
    SCOPED_TRACE(locale);
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr)
        << "the locale is missing; the build makes it in build/locale (localedef, package locales)";
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(ImyaTemy(k.tema)) + " " + std::to_string(k.war) + " " + k.label);
      ChtenieLaby l(k.tema, k.war, k.zad, k.row, k.pos);
      EXPECT_EQ(FindLabel(l.lab.view, k.label)->caption, k.caption);
    }
  }
  std::setlocale(LC_ALL, "");
}
