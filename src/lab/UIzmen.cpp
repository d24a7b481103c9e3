// Changeable rows: arrow-control steps and the coarse/fine step toggles.
#include "lab/UIzmen.h"

#include <string>

#include "diagrams/UDiagr.h"
#include "lab/Roads.h"
#include "model/UParam.h"
#include "state/Utf8.h"
#include "schematic/UCxema.h"

namespace elektr {

namespace {

// Runs what follows a change of a row: the marker moves, the caption is rewritten, and the picture
// is redrawn with a new calculation. The UpD clicks read a position that is already set, so
// ShagStroki and UstanovitStroku move the control first and call the click after. The IzmenLab
// clicks only switch a row between steps of 10 and 1, with no redraw. All three rows share the one
// marker Bev, which therefore stands at the row touched last.
size_t DlinaImeni(const Lab& lab) { return Trehfaz(lab.st.Tema) ? 10 : 11; }

// Name part of the caption, the spacer and the position.
std::string Podpis(const Lab& lab, const Label& l, int32_t position) {
  // The name is cut from the caption now shown, so a caption must keep its name at DlinaImeni
  // length or the next step cuts it wrongly. Position 50 gets two spaces before it, 150 none.
  return Utf8Prefix(l.caption, DlinaImeni(lab)) + (position < 100 ? "  " : "") + std::to_string(position);
}

void StrokaRedraw(Lab& lab, Canvas& c) {
  ClearDrawingArea(c);
  c.SetPenColour(Colour::clBlack);
  RisSchemuRaschet(lab, c);
}

int32_t LevoStroki3(const Lab& lab, int32_t increment) {
  if (increment == 10) return 84;
  return lab.st.Tema == KodTemy::REZI ? 98 : 94;
}

}  // namespace

void UpD1Click(Lab& lab, Canvas& c) {
  ViewState& v = lab.view;
  v.Bev = {v.UpD1.increment == 10 ? 85 : 95, 25};
  v.IzmenLab1.caption = Podpis(lab, v.IzmenLab1, v.UpD1.position);
  StrokaRedraw(lab, c);
}

void UpD2Click(Lab& lab, Canvas& c) {
  ViewState& v = lab.view;
  v.Bev = {v.UpD2.increment == 10 ? 85 : 95, 57};
  v.IzmenLab2.caption = Podpis(lab, v.IzmenLab2, v.UpD2.position);
  StrokaRedraw(lab, c);
}

void UpD3Click(Lab& lab, Canvas& c) {
  ViewState& v = lab.view;
  v.Bev = {LevoStroki3(lab, v.UpD3.increment), 90};
  ClearDrawingArea(c);
  c.SetPenColour(Colour::clBlack);
  if (lab.st.Tema == KodTemy::REZI) {
    RisCxema(lab, c);
    // PeresXF has to run before RaschPokaz, so that the calculation uses the reactances for the
    // new frequency.
    PeresXF(lab);
    RaschPokaz(lab);
    RisDiagr(lab, c);
    // The unit label beside the row already reads "Гц".
    v.IzmenLab3.caption = "  f    =    " + FormChisla(v.UpD3.position / 10.0);
  } else {
    RisSchemuRaschet(lab, c);
    v.IzmenLab3.caption = Podpis(lab, v.IzmenLab3, v.UpD3.position);
  }
}

namespace {
UpDown& Stroka(Lab& lab, int row) {
  if (row == 1) return lab.view.UpD1;
  if (row == 2) return lab.view.UpD2;
  // Every number but 1 and 2 lands on row 3; the row is not checked.
  return lab.view.UpD3;
}

void ClickStroki(Lab& lab, Canvas& c, int row) {
  if (row == 1) UpD1Click(lab, c);
  else if (row == 2) UpD2Click(lab, c);
  else UpD3Click(lab, c);
}
}  // namespace

bool ShagStroki(Lab& lab, Canvas& c, int row, bool up) {
  // Step reports whether the position moved; at a limit nothing is redrawn.
  if (!Stroka(lab, row).Step(up)) return false;
  ClickStroki(lab, c, row);
  return true;
}

void UstanovitStroku(Lab& lab, Canvas& c, int row, int32_t position) {
  // Unlike ShagStroki, this runs the handler even when the position stays the same.
  Stroka(lab, row).SetPosition(position);
  ClickStroki(lab, c, row);
}

namespace {
// Coarse (10) and fine (1) step of a row, with the marker moved to its digit.
void PerekluchitShag(UpDown& u, Bevel& bev, int32_t left10, int32_t left1, int32_t top) {
  // A step other than 10 or 1 leaves both the control and the marker as they are.
  if (u.increment == 10) {
    u.increment = 1;
    bev = {left1, top};
  } else if (u.increment == 1) {
    u.increment = 10;
    bev = {left10, top};
  }
}
}  // namespace

void IzmenLab1Click(Lab& lab) { PerekluchitShag(lab.view.UpD1, lab.view.Bev, 85, 95, 25); }
void IzmenLab2Click(Lab& lab) { PerekluchitShag(lab.view.UpD2, lab.view.Bev, 85, 95, 57); }
void IzmenLab3Click(Lab& lab) {
  PerekluchitShag(lab.view.UpD3, lab.view.Bev, LevoStroki3(lab, 10), LevoStroki3(lab, 1), 90);
}

}  // namespace elektr
