// Meter readings of the measured panel: prefix, number with the meter's deviation, unit.
#include <cmath>
#include <string>

#include "state/Lab.h"
#include "model/UParam.h"

namespace elektr {

namespace {

// Units. The volt is written with a Latin B in POST and the three-phase themes, with
// the Cyrillic ВЕ in POSL; the watt of POST is a Latin B and a Cyrillic т.
constexpr const char* kAmper = " A";                  // Latin A
constexpr const char* kVoltLat = " B";                // Latin B
constexpr const char* kVoltKir = " \u0412";           // Cyrillic ВЕ
constexpr const char* kVattPost = " B\u0442";         // Latin B, Cyrillic т
constexpr const char* kVatt = " \u0412\u0442";        // Cyrillic ВЕ, Cyrillic т

double Plus(double v) { return v + v / 100; }
double Minus(double v) { return v - v / 100; }

void Pish(Label& l, const std::string& prefix, double v, const char* unit) {
  l.caption = prefix + FormChisla(v) + unit;
}

void Pod(Label& l, const char* text) {
  l.caption = text;
  l.visible = true;
}

}  // namespace

void PokazPost(Lab& lab) {
  ViewState& v = lab.view;
  const LabState& st = lab.st;
  Pod(v.izmerLab21, "1");
  Pod(v.IzmerLab31, "2");
  v.IzmerLab11.visible = false;
  v.IzmerLab41.visible = false;
  if (st.NomWar % 2 != 0) {
    Pish(v.IzmerLab2, "A  - ", Minus(st.TokI[1]), kAmper);
    Pish(v.IzmerLab3, "A  - ", Plus(st.TokI[3]), kAmper);
  } else {
    Pish(v.IzmerLab2, "A   - ", Plus(st.TokI[1]), kAmper);
    Pish(v.IzmerLab3, "A   - ", Minus(st.TokI[3]), kAmper);
  }
  // The resistor across which each circuit draws its voltmeter.
  double U = 0;
  switch (st.NomWar) {
    case 1: case 6: case 8: case 9: U = Plus(st.NaprR[4]); break;
    case 2: case 5: case 10: U = Plus(st.NaprR[1]); break;
    case 3: U = Minus(st.NaprR[2]); break;
    case 4: case 7: U = Plus(st.NaprR[3]); break;
    default: break;
  }
  Pish(v.IzmerLab1, "V - ", U, kVoltLat);
  const double P = v.UpD1.position * st.TokI[0];
  Pish(v.IzmerLab4, "W  - ", Plus(P), kVattPost);
}

void PokazPosl(Lab& lab) {
  ViewState& v = lab.view;
  const LabState& st = lab.st;
  const double I = st.TokI[0];
  Pish(v.IzmerLab3, " A  - ", Plus(I), kAmper);
  v.IzmerLab31.visible = false;
  v.IzmerLab41.visible = false;
  v.IzmerLab4.visible = true;
  Pish(v.IzmerLab4, "W - ", (Plus(st.NaprR[1]) + Minus(st.NaprR[2])) * I, kVatt);

  // R1, L1 and C1 read 1 % high, R2, L2 and C2 1 % low.
  const double UR1 = Plus(st.NaprR[1]), UR2 = Minus(st.NaprR[2]);
  const double UL1 = Plus(st.NaprL[1]), UL2 = Minus(st.NaprL[2]);
  const double UC1 = Plus(st.NaprC[1]), UC2 = Minus(st.NaprC[2]);
  double V1 = 0, V2 = 0;
  switch (st.NomWar) {
    case 1: V1 = UR1; V2 = UL1; break;
    case 2: V1 = UR1; V2 = UL1; break;
    case 3: V1 = UC1; V2 = UR2; break;
    case 4: V1 = UC1; V2 = UL2; break;
    case 5: V1 = UR1; V2 = UC2; break;
    case 6: V1 = UC1; V2 = UR2; break;
    case 7: V1 = UL1; V2 = UC2; break;
    case 8: V1 = UC1; V2 = UL2; break;
    case 9: V1 = UC1; V2 = UL1; break;
    case 10: V1 = UL1; V2 = UC2; break;
    default: break;
  }
  Pish(v.IzmerLab1, "V   - ", V1, kVoltKir);
  Pod(v.IzmerLab11, "1");
  Pish(v.IzmerLab2, "V   - ", V2, kVoltKir);
  Pod(v.izmerLab21, "2");
}

void PokazAmpermetr(Lab& lab, int32_t n, double IA) {
  ViewState& v = lab.view;
  v.IzmerLab41.visible = false;
  if (n == 3) {
    Pish(v.IzmerLab3, "A   - ", Minus(IA), kAmper);
    Pod(v.IzmerLab31, "3");
  } else if (n == 2) {
    Pish(v.IzmerLab2, "A   - ", Minus(IA), kAmper);
    Pod(v.izmerLab21, "2");
  } else if (n == 1) {
    Pish(v.IzmerLab1, "A   - ", Minus(IA), kAmper);
    Pod(v.IzmerLab11, "1");
  }
}

void PokazWattmetrPara(Lab& lab, double P) {
  lab.view.IzmerLab41.visible = false;
  Pish(lab.view.IzmerLab4, "W - ", Plus(P), kVatt);
}

void PokazZwez(Lab& lab) {
  ViewState& v = lab.view;
  const LabState& st = lab.st;
  for (Label* l : {&v.IzmerLab11, &v.izmerLab21, &v.IzmerLab31, &v.IzmerLab41}) l->visible = false;
  const char f = st.FazaIzm == 'B' ? 'b' : (st.FazaIzm == 'C' ? 'c' : 'a');
  Pish(v.IzmerLab1, std::string("V") + f + " - ", Plus(st.NaprR[1]), kVoltLat);
  if (st.NulProv == "No") Pish(v.IzmerLab2, "Vn - ", Plus(st.NaprR[4]), kVoltLat);
  else Pish(v.IzmerLab2, "An - ", Plus(std::fabs(st.TokR[4])), kAmper);
  Pish(v.IzmerLab3, std::string("A") + f + " - ", Minus(st.TokR[1]), kAmper);
  Pish(v.IzmerLab4, "W  - ", st.MoschP, kVatt);
}

}  // namespace elektr
