// The single-phase calculations: DC ladder, series R-L-C chain, parallel branches.
#include <cmath>
#include <cstdint>
#include <string>

#include "state/Lab.h"
#include "model/UParam.h"
#include "circuit/Opisanie.h"

namespace elektr {

void RaschPost(Lab& lab) {
  LabState& st = lab.st;
  const ViewState& v = lab.view;
  const int64_t E = v.UpD1.position, a = v.UpD2.position, b = v.UpD3.position;
  if (st.NomWar % 2 != 0) {
    // R1 in series, then R2 = a parallel to R3 + R4 (R4 = b).
    const int64_t R1 = st.SoprR[1], R3 = st.SoprR[3];
    const double Rp = static_cast<double>(a * (b + R3)) / static_cast<double>(a + (b + R3));
    st.TokI[0] = E / (R1 + Rp);
    st.NaprR[1] = R1 * st.TokI[0];
    st.NaprR[2] = E - st.NaprR[1];
    st.TokI[1] = st.TokI[0];
    st.TokI[2] = st.NaprR[2] / a;
    st.TokI[3] = st.TokI[1] - st.TokI[2];
    st.NaprR[3] = R3 * st.TokI[3];
    st.NaprR[4] = b * st.TokI[3];
  } else {
    // R4 in series, then R3 = b parallel to R1 + R2 (R1 = a).
    const int64_t R4 = st.SoprR[4], R2 = st.SoprR[2];
    const double Rp = static_cast<double>(b * (a + R2)) / static_cast<double>(b + (a + R2));
    st.TokI[0] = E / (R4 + Rp);
    st.NaprR[4] = R4 * st.TokI[0];
    st.NaprR[3] = E - st.NaprR[4];
    st.TokI[3] = st.TokI[0];
    st.TokI[2] = st.NaprR[3] / b;
    st.TokI[1] = st.TokI[3] - st.TokI[2];
    st.NaprR[1] = a * st.TokI[1];
    st.NaprR[2] = R2 * st.TokI[1];
  }
}

void RaschPosl(Lab& lab) {
  LabState& st = lab.st;
  const ViewState& v = lab.view;
  const int64_t U = v.UpD1.position, R2 = v.UpD2.position, XC2 = v.UpD3.position;
  const int64_t R1 = st.SoprR[1], XL1 = st.SoprXL[1], XL2 = st.SoprXL[2], XC1 = st.SoprXC[1];
  const int64_t X = XL1 + XL2 - XC2 - XC1;
  const int64_t R = R1 + R2;
  st.PolnZ = std::sqrt(static_cast<double>(X * X + R * R));
  const double I = U / st.PolnZ;
  st.TokI[0] = I;
  st.NaprR[1] = R1 * I;
  st.NaprR[2] = R2 * I;
  st.NaprL[1] = XL1 * I;
  st.NaprL[2] = XL2 * I;
  st.NaprC[1] = XC1 * I;
  st.NaprC[2] = XC2 * I;
  st.UReak = std::fabs(st.NaprL[1] + st.NaprL[2] - st.NaprC[1] - st.NaprC[2]);
}

PokazPara RaschParaToki(Lab& lab) {
  LabState& st = lab.st;
  const ViewState& v = lab.view;
  st.TokR = {};
  st.TokL = {};
  st.TokC = {};
  double U, Uw;
  if (st.Tema == KodTemy::REZI) {
    U = Uw = st.PostZn[1];
    st.SoprXL[2] = v.UpD1.position;
    st.SoprXC[2] = v.UpD2.position;
  } else {
    U = Uw = v.UpD1.position;
    st.UIst = U;
    st.SoprR[2] = v.UpD2.position;
    st.SoprXL[2] = v.UpD3.position;
  }

  PokazPara r;
  // The links from the last one back to the second (the first is the source).
  const std::vector<Zweno>& zv = lab.cx.zvenya;
  int32_t nomer = 3;  // the rightmost ammeter is number 3
  for (size_t k = zv.size(); k >= 2; --k) {
    const char bukva = zv[k - 1].element, indeks = zv[k - 1].indeks;
    if ((bukva == 'R' || bukva == 'L' || bukva == 'C') && indeks >= '0' && indeks <= '3') {
      const int i = indeks - '0';
      const int32_t zn = bukva == 'R' ? st.SoprR[i] : (bukva == 'L' ? st.SoprXL[i] : st.SoprXC[i]);
      // An absent element (value 0) keeps its current at 0.
      if (zn != 0) (bukva == 'R' ? st.TokR[i] : (bukva == 'L' ? st.TokL[i] : st.TokC[i])) = U / zn;
    } else if (bukva == 'A' || indeks == 'A') {
      st.TokR[4] = st.TokR[0] + st.TokR[1] + st.TokR[2] + st.TokR[3];
      st.TokL[4] = st.TokL[0] + st.TokL[1] + st.TokL[2] + st.TokL[3];
      st.TokC[4] = st.TokC[0] + st.TokC[1] + st.TokC[2] + st.TokC[3];
      const double reak = st.TokC[4] - st.TokL[4];
      if (nomer >= 1) {
        r.IA[nomer] = std::sqrt(st.TokR[4] * st.TokR[4] + reak * reak);
        r.est[nomer] = true;
      }
      --nomer;
    }
  }
  r.P = Uw * st.TokR[4];
  return r;
}

void RaschPara(Lab& lab) {
  const PokazPara r = RaschParaToki(lab);
  // The readings in the order the walk met the ammeters: 3, 2, 1.
  for (int32_t n = 3; n >= 1; --n)
    if (r.est[n]) PokazAmpermetr(lab, n, r.IA[n]);
  PokazWattmetrPara(lab, r.P);
}

}  // namespace elektr
