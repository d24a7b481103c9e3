// The teacher's key: every variant and task of a theme at its start, and answers and tolerances that
// are the check's own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "VseLaby.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"
#include "report/Klyuch.h"
#include "report/Otchet.h"

using namespace elektr;

namespace {

// Over every theme: a section a variant and task in that order, the starting panels as the lab
// shows them when the task starts, and for every quantity: the key's own text is judged right, an
// answer just inside the printed tolerance right and one just outside it wrong.
TEST(Klyuch, EveryVariantAndTaskWithTheChecksOwnTolerance) {
  for (KodTemy tema : kVseTemy) {
    const Klyuch k = SobratKlyuch(tema);
    EXPECT_EQ(k.kodTemy, ImyaTemy(tema));
    EXPECT_EQ(k.tema, Svedeniya(tema).zagolovok);
    ASSERT_EQ(k.razdely.size(), static_cast<size_t>(10 * ChisloZadanii(tema)));
    size_t i = 0;
    for (int32_t zad = 1; zad <= ChisloZadanii(tema); ++zad)
      for (int32_t war = 1; war <= 10; ++war, ++i) {
        SCOPED_TRACE(laby::Imya(tema, war, zad, {}));
        const RazdelKlyucha& r = k.razdely[i];
        EXPECT_EQ(r.variant, war);
        EXPECT_EQ(r.zadanie, zad);
        const laby::Laba l(tema, war, zad);
        const Otchet o = SobratOtchet(l.lab, {});
        EXPECT_EQ(r.rezhim, o.rezhim);
        EXPECT_EQ(r.dano, o.zadanie.dano);
        EXPECT_EQ(laby::TekstyPanelei(r.paneli), laby::TekstyPanelei({o.paneli[0], o.paneli[1]}));
        const std::vector<Velichina> q = VelichinyOpredelit(l.lab);
        ASSERT_EQ(r.otvety.size(), q.size());
        std::vector<std::string> svoi, vnutri, snaruzhi;
        for (size_t j = 0; j < q.size(); ++j) {
          const OtvetKlyucha& a = r.otvety[j];
          EXPECT_EQ(a.imya, q[j].imya);
          EXPECT_EQ(a.edinica, q[j].edinica);
          EXPECT_EQ(a.podpisOsn + a.podpisIndeks, q[j].podpisOsn + q[j].podpisIndeks);
          svoi.push_back(a.tekst);
          vnutri.push_back(TekstChisla(a.znachenie + 0.98 * a.dopusk, 17));
          snaruzhi.push_back(TekstChisla(a.znachenie - 1.02 * a.dopusk - 1e-12, 17));
        }
        for (const Ocenka& oc : ProveritOtvety(q, svoi)) EXPECT_EQ(oc.verdikt, Verdikt::verno);
        for (const Ocenka& oc : ProveritOtvety(q, vnutri)) EXPECT_EQ(oc.verdikt, Verdikt::verno);
        for (const Ocenka& oc : ProveritOtvety(q, snaruzhi)) EXPECT_EQ(oc.verdikt, Verdikt::neverno);
        if (testing::Test::HasFailure()) return;
      }
  }
}

TEST(Klyuch, OneTaskOnly) {
  const Klyuch k = SobratKlyuch(KodTemy::ZWEZNo, 5);
  ASSERT_EQ(k.razdely.size(), 10u);
  for (const RazdelKlyucha& r : k.razdely) EXPECT_EQ(r.zadanie, 5);
  EXPECT_EQ(k.razdely.back().variant, 10);
}

TEST(Klyuch, NumbersForReading) {
  struct Case {
    double v;
    const char* tekst;
  } const cases[] = {
      {56.666666, "56.667"}, {0.0123456, "0.012346"}, {-1.1, "-1.1"},     {1234567.8, "1234568"},
      {20, "20"},            {0.5, "0.5"},            {0, "0"},           {-0.0, "0"},
      {99999.7, "100000"}, {9.999996, "10"},  {-0.000049, "-0.000049"}, {std::nan(""), "—"}, {-HUGE_VAL, "—"},
  };
  for (const Case& k : cases) EXPECT_EQ(TochnyiTekst(k.v), k.tekst) << k.v;
  EXPECT_EQ(TekstDopuska(1.7, 56.667), "± 1.7 (3.0 %)");
  EXPECT_EQ(TekstDopuska(0.000303, 0.0097849), "± 0.0003 (3.1 %)");
  EXPECT_EQ(TekstDopuska(3.2, -48.893), "± 3.2 (6.5 %)");
  EXPECT_EQ(TekstDopuska(0.0123, 0), "± 0.012");
  EXPECT_EQ(TekstDopuska(1, 1e-300), "± 1");
}

}  // namespace
