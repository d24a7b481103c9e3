// Element values and starting positions of the arrow controls, by theme, variant and task.
#include "model/TemyModeli.h"
#include "model/UParam.h"
#include "state/Lab.h"
#include "circuit/Opisanie.h"

namespace elektr {

namespace {

// The starting positions of the three controls; IzmenZn remembers them.
void UstPozicii(Lab& lab, int32_t p1, int32_t p2, int32_t p3) {
  // Stores the start values in both the state and the controls. Callers then copy the element
  // values back from the control positions, so the two agree.
  LabState& st = lab.st;
  st.IzmenZn[1] = p1;
  st.IzmenZn[2] = p2;
  st.IzmenZn[3] = p3;
  lab.view.UpD1.SetPosition(p1);
  lab.view.UpD2.SetPosition(p2);
  lab.view.UpD3.SetPosition(p3);
}

}  // namespace

// The parity of the variant picks the circuit in the same way as RaschPost: odd variants fix R1
// and R3 and adjust R2 and R4, even ones the reverse. Changing the split here alone would make
// RaschPost use the wrong resistors.
void ZnachPost(Lab& lab) {
  LabState& st = lab.st;
  const bool chet = st.NomWar % 2 == 0;
  const bool zad2 = st.NomZad == 2;
  if (!chet) {
    // Task 2 takes the constants the panel shows: R1 = 10 x variant, R3 = 20.
    st.PostZn[1] = zad2 ? 10 * st.NomWar : 20;
    // Variant 3 at task 2 gives R1 = 30 and R3 = 20.
    st.PostZn[2] = zad2 ? 20 : 30;
    st.SoprR[1] = st.PostZn[1];
    st.SoprR[3] = st.PostZn[2];
    UstPozicii(lab, 100, 60, 30);
    st.SoprR[2] = lab.view.UpD2.position;
    st.SoprR[4] = lab.view.UpD3.position;
  } else {
    st.PostZn[1] = zad2 ? 10 * st.NomWar : 30;
    st.PostZn[2] = 20;
    st.SoprR[2] = st.PostZn[1];
    st.SoprR[4] = st.PostZn[2];
    UstPozicii(lab, 100, 30, 60);
    st.SoprR[1] = lab.view.UpD2.position;
    st.SoprR[3] = lab.view.UpD3.position;
  }
  st.UIst = 100;
}

// The fixed elements do not depend on the variant; only the starting positions do, and only at
// task 2.
void ZnachPosl(Lab& lab) {
  LabState& st = lab.st;
  st.PostZn[1] = st.SoprR[1] = 100;
  st.PostZn[2] = st.SoprXL[1] = 150;
  st.PostZn[3] = st.SoprXL[2] = 150;
  st.PostZn[4] = st.SoprXC[1] = 200;
  if (st.NomZad == 1) {
    st.IzmenZn[1] = 100;
    st.IzmenZn[2] = 100;
    st.IzmenZn[3] = 200;
  } else if (st.NomZad == 2) {
    // Variant 3 starts at 65, 130 and 180.
    st.IzmenZn[1] = 5 * st.NomWar + 50;
    st.IzmenZn[2] = 10 * st.NomWar + 100;
    st.IzmenZn[3] = 10 * st.NomWar + 150;
  }
  // Other task numbers keep the previous starting values.
  UstPozicii(lab, st.IzmenZn[1], st.IzmenZn[2], st.IzmenZn[3]);
  // Read after UstPozicii, so these follow the controls and not the requested numbers.
  st.UIst = lab.view.UpD1.position;
  st.SoprR[2] = lab.view.UpD2.position;
  st.SoprXC[2] = lab.view.UpD3.position;
}

// The source voltage, SoprR[2] and SoprXL[2] are not set here: RaschParaToki takes them from the
// three controls at each calculation.
void ZnachPara(Lab& lab) {
  LabState& st = lab.st;
  st.PostZn[1] = st.SoprR[1] = 300;
  st.PostZn[2] = st.SoprXL[1] = 400;
  st.PostZn[3] = st.SoprXC[1] = 560;
  st.PostZn[4] = st.SoprXC[2] = 560;
  UstPozicii(lab, 100, 300, 400);
}

void ZnachRezi(Lab& lab) {
  LabState& st = lab.st;
  st.PostZn[4] = st.SoprXL[1] = 400;
  st.PostZn[5] = st.SoprXC[1] = 560;
  if (st.NomZad == 3 || st.NomZad == 4) {
    // The circuit number comes from the catalogue, not from the last drawing.
    const auto zap = NaitiCxemu(KodTemy::REZI, st.NomWar);
    // The drawn circuit's number is used only if the catalogue has no entry. Circuit 2 of variant
    // 4 gives PostZn[1] = 75 and PostZn[2] = 305.
    const int32_t nomCxem = zap ? zap->NomCxem : lab.cx.NomCxem;
    st.PostZn[1] = 10 * nomCxem + 55;
    st.PostZn[2] = 50 * st.NomWar + 105;
  } else {
    st.PostZn[1] = 100;
    st.PostZn[2] = 300;
  }
  st.PostZn[3] = 300;
  st.SoprR[1] = st.PostZn[2];
  st.SoprR[2] = st.PostZn[3];
  UstPozicii(lab, 400, 560, 500);
  st.SoprXL[2] = lab.view.UpD1.position;
  st.SoprXC[2] = lab.view.UpD2.position;
}

// Needs FazaIzm and TipNagr, which UstRegim derives, to be set beforehand. Only two controls are
// used, so the third keeps its position.
void ZnachZwez(Lab& lab) {
  LabState& st = lab.st;
  for (int k = 1; k <= 3; ++k) st.PostZn[k] = st.SoprR[k] = 110;
  st.IzmenZn[1] = 380;
  st.IzmenZn[2] = 110;
  lab.view.UpD1.SetPosition(380);
  lab.view.UpD2.SetPosition(110);
  st.UIst = 380;
  const int k = st.FazaIzm == 'A' ? 1 : (st.FazaIzm == 'B' ? 2 : (st.FazaIzm == 'C' ? 3 : 0));
  // The adjustable load goes to the measured phase. For type '2' both reactances get the value, as
  // TipReak is not consulted here; an unknown phase letter changes no element.
  if (k != 0) {
    if (st.TipNagr == '2') st.SoprXL[k] = st.SoprXC[k] = lab.view.UpD2.position;
    else st.SoprR[k] = lab.view.UpD2.position;
  }
}

namespace {

// Both bounds are stored before the current position is applied again, so SetPosition works with
// the new range.
void Diapazon(UpDown& u, int32_t min, int32_t max) {
  u.min = min;
  u.max = max;
  u.SetPosition(u.position);
}

}  // namespace

// The minimums stay above zero because positions are used as divisors: UpD2 and UpD3 in RaschPost,
// UpD2 in RaschZwez.
void UstDiapazony(Lab& lab) {
  ViewState& v = lab.view;
  if (lab.st.Tema == KodTemy::REZI) {
    // Wide enough for every reactance the frequency rescaling gives (1.0 to 80.0 Hz).
    Diapazon(v.UpD1, 8, 1000);
    // From the 50 Hz start, XL = 400 falls to 8 at 1 Hz, and XC = 560 rises to 28000.
    Diapazon(v.UpD2, 10, 28000);
  } else {
    Diapazon(v.UpD1, 10, 1000);
    Diapazon(v.UpD2, 10, 700);
  }
  Diapazon(v.UpD3, 10, 800);
}

// Does nothing until a theme is chosen.
void UstZnachenia(Lab& lab) {
  if (lab.st.Tema) TemaModeli(*lab.st.Tema).znachenia(lab);
}

}  // namespace elektr
