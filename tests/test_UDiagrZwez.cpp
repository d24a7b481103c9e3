// Three-phase diagram: source star, line triangle, load neutral, phase voltages and currents, views.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "diagrams/UDiagr.h"
#include "state/Lab.h"
#include "state/Okrugl.h"
#include "test_UDiagr_zapis.h"

using namespace elektr;

using zapis::Liniya;
using zapis::Razbor;
using zapis::Zapis;

namespace {

constexpr double kRf = 110;

struct Rezhim {
  const char* nul;   // "Nn" or "No"
  const char* regim;
  char faza;
  char pov = 'P';
  int32_t Ul = 380;
  double Z1 = 55;
  double masht = 1.0;
};

// A three-phase lab with the values the calculation would leave for these inputs.
Lab ZwezLab(const Rezhim& r) {
  Lab lab = zapis::NovLab(std::string(r.nul) == "Nn" ? KodTemy::ZWEZNn : KodTemy::ZWEZNo);
  LabState& s = lab.st;
  s.Regim = r.regim;
  s.FazaIzm = r.faza;
  s.PovTok = r.pov;
  lab.view.UpD1.position = r.Ul;
  lab.view.UpD2.position = static_cast<int32_t>(r.Z1);
  lab.kadr.Masht = r.masht;
  const std::string regim = r.regim;
  const bool bez = std::string(r.nul) == "No";
  const bool obryw = regim[0] == 'O' && regim != "OR", kz = regim[0] == 'K';
  const double Ul = r.Ul, Z1 = r.Z1, Uf = Ul / Koren3, h = Ul * Koren3 / 2, t = Ul / (Z1 + kRf);
  double U1 = Uf, U2, U3, UNn;
  if (bez && regim == "OR") U1 = Z1 * Ul * Koren3 / (2 * Z1 + kRf);
  UNn = std::fabs(U1 - Uf);
  U2 = U3 = std::sqrt((h - U1) * (h - U1) + Ul * Ul / 4);
  if (bez && obryw) {
    U1 = t * Z1;
    U3 = t * kRf;
    U2 = std::sqrt((U1 - Ul / 2) * (U1 - Ul / 2) + h * h);
    UNn = std::sqrt((U1 - Ul / 2) * (U1 - Ul / 2) + (h - Uf) * (h - Uf));
  }
  if (bez && kz) {
    U1 = U2 = Ul;
    U3 = 0;
    UNn = Uf;
  }
  double I1 = U1 / Z1, I2 = U2 / kRf, I3 = I2;
  if (bez && obryw) I1 = I3 = t;
  if (kz) I3 = std::sqrt((I1 / 2 + I2) * (I1 / 2 + I2) + (I1 * Koren3Pol) * (I1 * Koren3Pol));
  double IN = I2 - I1;
  if (obryw) {
    IN = std::sqrt((I1 - I3 / 2) * (I1 - I3 / 2) + (I3 * Koren3Pol) * (I3 * Koren3Pol));
    I2 = 0;
  }
  if (bez) IN = 0;
  s.NaprR = {Uf, U1, U2, U3, UNn, Ul * Koren3};
  s.TokR = {0, I1, I2, I3, IN};
  return lab;
}

struct T {
  int x, y;
};
bool operator==(T a, T b) { return a.x == b.x && a.y == b.y; }

T N(const Lab& l) { return {l.kadr.XN, l.kadr.YN}; }
T Nn(const Lab& l) { return {l.kadr.Xn, l.kadr.Yn}; }
T Wershina(const Lab& l, int f) {
  const Kadr& k = l.kadr;
  return f == 0 ? T{k.Xa, k.Ya} : f == 1 ? T{k.Xb, k.Yb} : T{k.Xc, k.Yc};
}
int Faza(char f) { return f - 'A'; }

double Rasst(T a, T b) { return std::hypot(a.x - b.x, a.y - b.y); }
T Nachalo(const Liniya& l) { return {l.x1, l.y1}; }
T Konec(const Liniya& l) { return {l.x2, l.y2}; }
// Cosine of the angle between the shaft and the direction from p to q.
double Cos(const Liniya& l, T p, T q) {
  const double ax = l.x2 - l.x1, ay = l.y2 - l.y1, bx = q.x - p.x, by = q.y - p.y;
  return (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
}


Zapis Wid(Lab& lab, bool u, bool i) {
  lab.kadr.FazUWid = u;
  lab.kadr.FazIWid = i;
  RecordingCanvas c;
  RisDiagr(lab, c);
  return Razbor(c);
}

const char* const kVse[][2] = {{"Nn", "OR"}, {"Nn", "OB"}, {"Nn", "OC"}, {"Nn", "OA"}, {"No", "OR"}, {"No", "OB"},
                               {"No", "OC"}, {"No", "OA"}, {"No", "KC"}, {"No", "KA"}, {"No", "KB"}};

// The load mode that the calculation derives for a fault kind and the changed phase.
const char* RegimDlya(char kind, char faza) {
  if (kind == 'R') return "OR";
  static const char* const obryw[3] = {"OB", "OC", "OA"};
  static const char* const kz[3] = {"KC", "KA", "KB"};
  return kind == 'O' ? obryw[Faza(faza)] : kz[Faza(faza)];
}

}  // namespace

TEST(Zwezda, LineVoltageViewRecord) {
  // Uf = 219.39 V: L = 219; b = N + (190, 110) with 109.5 rounded to even.
  Lab lab = ZwezLab({"No", "OR", 'A'});
  RecordingCanvas c;
  lab.kadr.FazUWid = lab.kadr.FazIWid = false;
  RisDiagr(lab, c);
  EXPECT_EQ(c.Lines(), std::vector<std::string>({
                           "ellipse 796 279 804 287 clBlack",
                           "ellipse 797 280 803 286 clBlack",
                           "ellipse 798 281 802 285 clBlack",
                           "text 780 263 12 N",
                           "text 805 44 12 a",
                           "line 800 64 990 393 clBlack",
                           "text 995 373 12 b",
                           "line 990 393 610 393 clBlack",
                           "text 595 373 12 c",
                           "line 610 393 800 64 clBlack",
                       }));
  EXPECT_EQ(N(lab), (T{800, 283}));
}

TEST(Zwezda, DispatcherRunsTheGroupsOfEachView) {
  for (const auto& m : kVse) {
    for (int view = 0; view < 4; ++view) {
      SCOPED_TRACE(std::string(m[0]) + m[1] + " view " + std::to_string(view));
      Lab lab = ZwezLab({m[0], m[1], 'B', 'L'});
      Lab ref = lab;
      const bool u = view & 1, i = view & 2;
      lab.kadr.FazUWid = ref.kadr.FazUWid = u;
      lab.kadr.FazIWid = ref.kadr.FazIWid = i;
      RecordingCanvas got, want;
      RisDiagr(lab, got);
      IstZwezda(ref, want, 250, 63);
      LinTreug(ref, want);
      if (u) {
        IstZwezda(ref, want, 250, 63);
        NejtrNagr(ref, want);
        FazNapr(ref, want);
      }
      if (i) {
        IstZwezda(ref, want, 250, 63);
        NejtrNagr(ref, want);
        FazTokNorm(ref, want);
        FazTokObryw(ref, want);
        FazTokKZ(ref, want);
      }
      EXPECT_EQ(got.Lines(), want.Lines());
    }
  }
}

TEST(Zwezda, ViewsDecideWhatIsDrawn) {
  struct Case {
    const char* name;
    bool u, i;
    bool n, green, red, maroon;
    size_t dots;  // N is dotted by every star, n by every load neutral
  } cases[] = {
      {"line voltages", false, false, false, false, false, false, 1},
      {"phase voltages", true, false, true, true, false, true, 3},
      {"phase currents", false, true, true, false, true, false, 3},
      {"everything", true, true, true, true, true, true, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Lab lab = ZwezLab({"No", "OR", 'C', 'R'});
    const Zapis z = Wid(lab, k.u, k.i);
    EXPECT_EQ(z.EstTekst("n"), k.n);
    EXPECT_EQ(z.ellipsy.size(), 3 * k.dots);
    EXPECT_EQ(!z.Cveta("clGreen").empty(), k.green);
    EXPECT_EQ(!z.Cveta("clRed").empty(), k.red);
    EXPECT_EQ(!z.Cveta("clMaroon").empty(), k.maroon);
    EXPECT_TRUE(z.Cveta("clBlue").empty());  // no neutral wire, no neutral current
    EXPECT_EQ(z.Cveta("clBlack").size(), 3u);
    // The neutral current shows with the phase currents, with neutral wire.
    Lab nn = ZwezLab({"Nn", "OR", 'C', 'R'});
    EXPECT_EQ(!Wid(nn, k.u, k.i).Cveta("clBlue").empty(), k.i);
  }
}

TEST(Zwezda, LineTriangleClosesOnTheStar) {
  for (int32_t Ul : {10, 57, 380, 999, 1000}) {
    for (double masht : {0.37, 1.0, 2.9}) {
      for (const auto& m : kVse) {
        for (int view = 0; view < 4; ++view) {
          SCOPED_TRACE(std::to_string(Ul) + " V, scale " + std::to_string(masht) + ", " + m[0] + m[1] + ", view " + std::to_string(view));
          Lab lab = ZwezLab({m[0], m[1], 'A', 'P', Ul, 55, masht});
          const auto sides = Wid(lab, view & 1, view & 2).Cveta("clBlack");
          ASSERT_EQ(sides.size(), 3u);
          for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(Nachalo(sides[f]), Wershina(lab, f));
            const T next = Wershina(lab, (f + 1) % 3);
            EXPECT_LE(std::abs(sides[f].x2 - next.x), 2);
            EXPECT_LE(std::abs(sides[f].y2 - next.y), 2);
            // The star's arms are the phase voltage long.
            EXPECT_NEAR(Rasst(N(lab), Wershina(lab, f)), lab.st.NaprR[0] * masht, 1.5);
          }
          // Each side is the line voltage long.
          for (const auto& s : sides) EXPECT_NEAR(s.Dlina(), Ul * masht, 1.5);
        }
      }
    }
  }
}

TEST(Zwezda, WithNeutralWireTheLoadNeutralIsTheSourceNeutral) {
  for (const auto& m : kVse) {
    for (char faza : {'A', 'B', 'C'}) {
      SCOPED_TRACE(std::string(m[1]) + " " + faza);
      Lab lab = ZwezLab({"Nn", m[1], faza, 'P', 380, 40});
      const Zapis z = Wid(lab, true, false);
      EXPECT_EQ(Nn(lab), N(lab));
      EXPECT_TRUE(z.Cveta("clMaroon").empty());
      // The green arrows are the source star: from N to c, b and a.
      const auto green = z.Dlinnye("clGreen", 10);
      ASSERT_EQ(green.size(), 3u);
      const int order[3] = {2, 1, 0};
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Nachalo(green[j]), N(lab));
        EXPECT_EQ(Konec(green[j]), Wershina(lab, order[j]));
      }
    }
  }
}

TEST(Zwezda, NormalModeWithoutNeutralWireShiftsTheLoadNeutral) {
  struct Case {
    char faza;
    double Z1;
    T off;
  } cases[] = {{'A', 55, {3, 0}}, {'B', 55, {-2, 2}}, {'C', 55, {2, 2}}, {'B', 500, {-2, 2}}, {'A', 110, {3, 0}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(1, k.faza) + " Z1 " + std::to_string(k.Z1));
    Lab lab = ZwezLab({"No", "OR", k.faza, 'P', 380, k.Z1});
    const Zapis z = Wid(lab, true, false);
    const int f = Faza(k.faza);
    const T n = Nn(lab), v = Wershina(lab, f), n0 = N(lab);
    const double U1 = lab.st.NaprR[1], Uf = lab.st.NaprR[0];
    // n on the line N-v, (Uf - U1) from N: towards v when U1 < Uf.
    EXPECT_NEAR(Rasst(n, n0), std::fabs(Uf - U1), 1.0);
    if (std::fabs(Uf - U1) > 5) {
      const double cosine = ((n.x - n0.x) * (v.x - n0.x) + (n.y - n0.y) * (v.y - n0.y)) / (Rasst(n, n0) * Rasst(v, n0));
      EXPECT_NEAR(cosine, U1 < Uf ? 1.0 : -1.0, 0.01);
    } else {
      EXPECT_EQ(n, n0);
    }
    EXPECT_TRUE(z.EstNadpis(n.x + 10, n.y - 20, 12, "n"));
    // Green: U1 from n ends at v; then n to the two other vertices.
    const auto green = z.Dlinnye("clGreen", 10);
    ASSERT_EQ(green.size(), 3u);
    EXPECT_EQ(Nachalo(green[0]), n);
    EXPECT_LE(Rasst(Konec(green[0]), v), 1.5);
    EXPECT_EQ(Konec(green[1]), Wershina(lab, f == 0 ? 1 : 0));
    EXPECT_EQ(Konec(green[2]), Wershina(lab, f == 2 ? 1 : 2));
    // Maroon: from n to N, both shifted.
    const auto maroon = z.Cveta("clMaroon");
    ASSERT_FALSE(maroon.empty());
    EXPECT_EQ(Nachalo(maroon[0]), (T{n.x + k.off.x, n.y + k.off.y}));
    EXPECT_EQ(Konec(maroon[0]), (T{n0.x + k.off.x, n0.y + k.off.y}));
  }
}

TEST(Zwezda, NormalModeExample) {
  // Z1 = 55: U1 = 164.55 V, n = N + 55 px along 'B' = (848, 311); U1 arrow 165 px.
  Lab lab = ZwezLab({"No", "OR", 'B'});
  const Zapis z = Wid(lab, true, false);
  EXPECT_EQ(Nn(lab), (T{848, 311}));
  EXPECT_EQ(z.Dlinnye("clGreen", 10).at(0).x2, 991);
  EXPECT_EQ(z.Dlinnye("clGreen", 10).at(0).y2, 393);
  EXPECT_EQ(z.Cveta("clMaroon").at(0).x1, 846);
  EXPECT_EQ(z.Cveta("clMaroon").at(0).y1, 313);
}

TEST(Zwezda, OpenPhase) {
  for (const char* nul : {"No", "Nn"}) {
    for (char faza : {'A', 'B', 'C'}) {
      for (char pov : {'P', 'R', 'L'}) {
        SCOPED_TRACE(std::string(nul) + " " + faza + " " + pov);
        const char* regim = RegimDlya('O', faza);
        Lab lab = ZwezLab({nul, regim, faza, pov, 380, 55});
        const Zapis z = Wid(lab, true, true);
        const int f = Faza(faza), tret = (f + 2) % 3;
        const T n = Nn(lab), v = Wershina(lab, f), w = Wershina(lab, tret);
        const bool bez = std::string(nul) == "No";
        if (bez) {
          // n on the side from v towards the other intact vertex, U1 from v.
          EXPECT_NEAR(Rasst(n, v), lab.st.NaprR[1], 1.0);
          EXPECT_NEAR(Rasst(n, v) + Rasst(n, w), Rasst(v, w), 1.0);
          const auto green = z.Dlinnye("clGreen", 10);
          ASSERT_EQ(green.size(), 3u);
          for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(Nachalo(green[p]), n);
            EXPECT_EQ(Konec(green[p]), Wershina(lab, p));
          }
          EXPECT_EQ(z.Cveta("clMaroon").size(), 4u);
        } else {
          EXPECT_EQ(n, N(lab));
        }
        // Two red arrows, towards v and w (turned by PovTok); none towards the open phase.
        const auto red = z.Dlinnye("clRed", 10);
        ASSERT_EQ(red.size(), 2u);
        const double want = pov == 'P' ? 1.0 : 0.0;
        EXPECT_NEAR(Cos(red[0], n, v), want, 0.02);
        EXPECT_NEAR(Cos(red[1], n, w), want, 0.02);
        const double I1 = lab.st.TokR[1], I3 = lab.st.TokR[3];
        EXPECT_NEAR(red[0].Dlina(), (bez ? I3 : I1) * 50, 1.0);
        EXPECT_NEAR(red[1].Dlina(), I3 * 50, 1.0);
        const auto blue = z.Dlinnye("clBlue", 10);
        if (bez) {
          EXPECT_TRUE(blue.empty());
        } else {
          // Kirchhoff at n: the neutral current closes the two phase currents.
          ASSERT_EQ(blue.size(), 1u);
          EXPECT_NEAR(blue[0].Dlina(), lab.st.TokR[4] * 50, 1.0);
          const int sx = (red[0].x2 - red[0].x1) + (red[1].x2 - red[1].x1) + (blue[0].x2 - blue[0].x1);
          const int sy = (red[0].y2 - red[0].y1) + (red[1].y2 - red[1].y1) + (blue[0].y2 - blue[0].y1);
          EXPECT_LE(std::hypot(sx, sy), 2.5);
        }
      }
    }
  }
}

TEST(Zwezda, OpenPhaseExample) {
  // "OB", Z1 = 55: U1 = 126.67 V; n = a + 127 along 'V' = (800 - 64, 64 + 110).
  Lab lab = ZwezLab({"No", "OB", 'A'});
  const Zapis z = Wid(lab, true, true);
  EXPECT_EQ(Nn(lab), (T{736, 174}));
  const auto red = z.Dlinnye("clRed", 10);
  ASSERT_EQ(red.size(), 2u);
  EXPECT_NEAR(red[0].Dlina(), red[1].Dlina(), 1.0);
  EXPECT_TRUE(z.EstNadpis(746, 154, 12, "n"));
  // The maroon arrow takes the open phase's shift (-2, +2).
  EXPECT_EQ(Nachalo(z.Cveta("clMaroon").at(0)), (T{734, 176}));
  EXPECT_EQ(Konec(z.Cveta("clMaroon").at(0)), (T{798, 285}));
}

TEST(Zwezda, ShortCircuit) {
  struct Case {
    char faza;
    int v;           // short-circuited vertex
    int g1, g2;      // green arrows from v
    int i2, i1;      // vertices the currents I2 and I1 run towards
    T off;
  } cases[] = {{'A', 2, 1, 0, 1, 0, {2, 2}}, {'B', 0, 1, 2, 2, 1, {3, 0}}, {'C', 1, 2, 0, 0, 2, {-2, 2}}};
  for (const auto& k : cases) {
    for (char pov : {'P', 'R'}) {
      SCOPED_TRACE(std::string(1, k.faza) + " " + pov);
      Lab lab = ZwezLab({"No", RegimDlya('K', k.faza), k.faza, pov, 380, 110});
      const Zapis z = Wid(lab, true, true);
      const T v = Wershina(lab, k.v), n0 = N(lab);
      EXPECT_EQ(Nn(lab), v);
      EXPECT_TRUE(z.EstNadpis(v.x + 20, v.y - 20, 12, "n"));
      const auto green = z.Dlinnye("clGreen", 10);
      ASSERT_EQ(green.size(), 2u);
      EXPECT_EQ(Nachalo(green[0]), v);
      EXPECT_EQ(Konec(green[0]), Wershina(lab, k.g1));
      EXPECT_EQ(Konec(green[1]), Wershina(lab, k.g2));
      const auto maroon = z.Dlinnye("clMaroon", 10);
      ASSERT_EQ(maroon.size(), 1u);
      EXPECT_EQ(Nachalo(maroon[0]), (T{v.x + k.off.x, v.y + k.off.y}));
      EXPECT_EQ(Konec(maroon[0]), (T{n0.x + k.off.x, n0.y + k.off.y}));
      EXPECT_NEAR(maroon[0].Dlina(), lab.st.NaprR[0], 1.0);
      // Currents at 30 px per ampere: I2 and I1 along the line voltages, I3 closing their sum.
      const auto red = z.Dlinnye("clRed", 10);
      ASSERT_EQ(red.size(), 3u);
      const double I1 = lab.st.TokR[1], I2 = lab.st.TokR[2], I3 = lab.st.TokR[3];
      EXPECT_NEAR(red[0].Dlina(), I2 * 30, 1.0);
      EXPECT_NEAR(red[1].Dlina(), I1 * 30, 1.0);
      EXPECT_NEAR(red[2].Dlina(), I3 * 30, 1.0);
      const double want = pov == 'P' ? 1.0 : 0.0;
      EXPECT_NEAR(Cos(red[0], v, Wershina(lab, k.i2)), want, 0.02);
      EXPECT_NEAR(Cos(red[1], v, Wershina(lab, k.i1)), want, 0.02);
      int sx = 0, sy = 0;
      for (const auto& r : red) {
        EXPECT_EQ(Nachalo(r), v);
        sx += r.x2 - r.x1;
        sy += r.y2 - r.y1;
      }
      EXPECT_LE(std::hypot(sx, sy), 2.5);
      EXPECT_TRUE(z.Cveta("clBlue").empty());
    }
  }
}

TEST(Zwezda, NormalCurrentsTurnByPovTokAndCloseWithTheNeutralCurrent) {
  struct Case {
    char pov;
    double cosine;  // of each current against its phase voltage
    double cross;   // sign of the screen cross product voltage x current
  } cases[] = {{'P', 1, 0}, {'R', 0, 1}, {'L', 0, -1}};
  for (const auto& k : cases) {
    for (char faza : {'A', 'B', 'C'}) {
      SCOPED_TRACE(std::string(1, k.pov) + " " + faza);
      Lab lab = ZwezLab({"Nn", "OR", faza, k.pov, 380, 55});
      const Zapis z = Wid(lab, false, true);
      EXPECT_TRUE(z.Cveta("clGreen").empty());
      const T n = Nn(lab);
      const auto red = z.Dlinnye("clRed", 10);
      ASSERT_EQ(red.size(), 3u);
      int sx = 0, sy = 0;
      for (int p = 0; p < 3; ++p) {
        const T v = Wershina(lab, p);
        EXPECT_EQ(Nachalo(red[p]), n);
        EXPECT_NEAR(Cos(red[p], n, v), k.cosine, 0.02);
        // Screen cross product (y down): positive when the current is turned clockwise.
        const double cr = (v.x - n.x) * (red[p].y2 - red[p].y1) - (v.y - n.y) * (red[p].x2 - red[p].x1);
        if (k.cross != 0) {
          EXPECT_GT(cr * k.cross, 0);
        }
        // Arrows in the order a, b, c, each with the current of its phase.
        const int nom = (p - Faza(faza) + 3) % 3 + 1;
        EXPECT_NEAR(red[p].Dlina(), lab.st.TokR[nom] * 50, 1.0);
        sx += red[p].x2 - red[p].x1;
        sy += red[p].y2 - red[p].y1;
      }
      // I4 = I2 - I1 < 0 for Z1 = 55: the neutral arrow points away from the changed phase.
      const auto blue = z.Dlinnye("clBlue", 10);
      ASSERT_EQ(blue.size(), 1u);
      EXPECT_NEAR(blue[0].Dlina(), std::fabs(lab.st.TokR[4]) * 50, 1.0);
      sx += blue[0].x2 - blue[0].x1;
      sy += blue[0].y2 - blue[0].y1;
      EXPECT_LE(std::hypot(sx, sy), 3.0);
      const T off = faza == 'A' ? T{3, 0} : faza == 'B' ? T{-2, 2} : T{2, 2};
      EXPECT_EQ(Nachalo(blue[0]), (T{n.x + off.x, n.y + off.y}));
    }
  }
}

TEST(Zwezda, ColoursOfTheGroups) {
  // FazNapr is green from its first arrow and FazTokKZ red, whatever the pen was before.
  Lab lab = ZwezLab({"Nn", "OR", 'A'});
  IstZwezda(lab, *std::make_unique<RecordingCanvas>(), 250, 63);
  NejtrNagr(lab, *std::make_unique<RecordingCanvas>());
  RecordingCanvas c;
  c.SetPenColour(Colour::clRed);
  FazNapr(lab, c);
  const Zapis z = Razbor(c);
  ASSERT_EQ(z.linii.size(), 12u);
  EXPECT_EQ(z.Cveta("clGreen").size(), 12u);

  Lab kz = ZwezLab({"No", "KB", 'C'});
  IstZwezda(kz, *std::make_unique<RecordingCanvas>(), 250, 63);
  NejtrNagr(kz, *std::make_unique<RecordingCanvas>());
  RecordingCanvas k;
  k.SetPenColour(Colour::clBlue);
  FazTokKZ(kz, k);
  EXPECT_EQ(Razbor(k).linii.size(), 12u);
  EXPECT_EQ(Razbor(k).Cveta("clRed").size(), 12u);
}

TEST(Zwezda, CurrentGroupsDrawOnlyInTheirModes) {
  for (const auto& m : kVse) {
    SCOPED_TRACE(std::string(m[0]) + m[1]);
    Lab lab = ZwezLab({m[0], m[1], 'A'});
    IstZwezda(lab, *std::make_unique<RecordingCanvas>(), 250, 63);
    NejtrNagr(lab, *std::make_unique<RecordingCanvas>());
    RecordingCanvas norm, obryw, kz;
    FazTokNorm(lab, norm);
    FazTokObryw(lab, obryw);
    FazTokKZ(lab, kz);
    const std::string r = m[1];
    EXPECT_EQ(!norm.Lines().empty(), r == "OR");
    EXPECT_EQ(!obryw.Lines().empty(), r[0] == 'O' && r != "OR");
    EXPECT_EQ(!kz.Lines().empty(), r[0] == 'K');
  }
}

TEST(Zwezda, BalancedLoadWithoutNeutralWireLeavesNAndnTogether) {
  // Z1 = Rf: U1 = Uf, the n-N voltage is a zero-length shaft and nothing more.
  Lab lab = ZwezLab({"No", "OR", 'A', 'P', 380, 110});
  const Zapis z = Wid(lab, true, false);
  EXPECT_EQ(Nn(lab), N(lab));
  const auto maroon = z.Cveta("clMaroon");
  ASSERT_EQ(maroon.size(), 1u);
  EXPECT_EQ(maroon[0].Dlina(), 0);
}

TEST(Zastavka, TitleFigure) {
  RecordingCanvas c;
  RisZastavka(c, 500, 100);
  const Zapis z = Razbor(c);
  // Triangle of side 400 closed on its top vertex; N at its centre.
  const auto black = z.Cveta("clBlack");
  ASSERT_EQ(black.size(), 3u);
  EXPECT_EQ(std::vector<int>({black[0].x1, black[0].y1, black[0].x2, black[0].y2}), std::vector<int>({500, 100, 700, 446}));
  EXPECT_EQ(std::vector<int>({black[1].x2, black[1].y2}), std::vector<int>({300, 446}));
  EXPECT_EQ(std::vector<int>({black[2].x2, black[2].y2}), std::vector<int>({500, 100}));
  EXPECT_EQ(z.Nadpisi(), std::vector<std::string>({"505 80 12 a", "705 426 12 b", "285 426 12 c", "480 311 12 N", "510 311 12 n"}));
  EXPECT_EQ(z.ellipsy, std::vector<std::string>({"496 327 504 335 clBlack", "497 328 503 334 clBlack", "498 329 502 333 clBlack"}));
  // Phase voltages end one pixel short of the vertices.
  const auto green = z.Dlinnye("clGreen");
  ASSERT_EQ(green.size(), 3u);
  EXPECT_EQ(std::vector<int>({green[0].x2, green[0].y2, green[1].x2, green[1].y2, green[2].x2, green[2].y2}),
            std::vector<int>({301, 446, 699, 446, 500, 101}));
  // Currents lag their voltages by 90 degrees: right, along 'V', along 'S'.
  const auto red = z.Dlinnye("clRed"), blue = z.Dlinnye("clBlue");
  ASSERT_EQ(red.size(), 2u);
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_EQ(std::vector<int>({red[0].x2, red[0].y2, red[1].x2, red[1].y2, blue[0].x2, blue[0].y2}),
            std::vector<int>({600, 331, 450, 418, 450, 244}));
  EXPECT_EQ(z.linii.size(), 3u + 6 * 4);
  EXPECT_EQ(c.PenColour(), Colour::clBlack);
}

TEST(Zwezda, HugeScaleInEveryModeStaysDefined) {
  // Lengths, reference points and coordinates saturate (checked by the sanitizer build).
  for (const auto& m : kVse) {
    for (double masht : {0.0, 1e12, 1e300, -1e300}) {
      SCOPED_TRACE(std::string(m[0]) + m[1] + " " + std::to_string(masht));
      Lab lab = ZwezLab({m[0], m[1], 'C', 'L', 1000, 10, masht});
      const Zapis z = Wid(lab, true, true);
      EXPECT_EQ(z.Cveta("clBlack").size(), 3u);
      if (masht == 0) {
        EXPECT_EQ(Nn(lab), N(lab));
        EXPECT_EQ(Wershina(lab, 0), N(lab));
      }
    }
  }
}
