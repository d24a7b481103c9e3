// The roads through the lab, written once for the window, the headless options and the tests.
#include "lab/Roads.h"

#include <string>

#include "diagrams/UDiagr.h"
#include "model/UParam.h"
#include "model/Okrugl.h"
#include "model/Utf8.h"
#include "schematic/UCxema.h"

std::string_view TemaTitle(std::string_view tema) {
  if (tema == "POST") return "Постоянный ток";
  if (tema == "POSL") return "Последовательное включение R,L,C";
  if (tema == "PARA") return "Параллельное включение R,L,C";
  if (tema == "REZI") return "Резонанс токов";
  if (tema == "ZWEZNn") return "Звезда - звезда с нулевым проводом";
  if (tema == "ZWEZNo") return "Звезда - звезда без нулевого провода";
  return "";
}

int32_t ChisloZadanii(std::string_view tema) {
  if (tema == "POST" || tema == "POSL" || tema == "PARA") return 2;
  if (tema == "REZI" || tema == "ZWEZNn") return 4;
  if (tema == "ZWEZNo") return 6;
  return 0;
}

void RisTitul(Lab&, Canvas& c) {
  c.SetFontSize(12);
  c.SetPenColour(Colour::clBlack);
  RisZastavka(c, 500, 100);
}

void VyborTemy(Lab& lab, std::string_view tema) {
  lab.st.Tema = std::string(tema);
  if (tema == "ZWEZNn") lab.st.NulProv = "Nn";
  if (tema == "ZWEZNo") lab.st.NulProv = "No";
}

void ZakrytieWar(Lab& lab, int32_t spinValue) {
  if (lab.st.Tema.empty()) lab.st.Tema = "POSL";
  if (lab.st.NomWar == 0) lab.st.NomWar = spinValue;
}

namespace {

// Schematic, calculation and diagrams on a cleared area.
void RisSchemuRaschet(Lab& lab, Canvas& c) {
  RisCxema(lab, c);
  RaschPokaz(lab);
  RisDiagr(lab, c);
}

// The common part of the task commands: clear, mode, schematic, panels, calculation, diagrams.
void NovoeZadanie(Lab& lab, Canvas& c) {
  ClearDrawingArea(c);
  if (IsTrehfaz(lab.st.Tema)) UstRegim(lab.st);
  RisCxema(lab, c);
  ZapolnPanel(lab);
  RaschPokaz(lab);
  RisDiagr(lab, c);
}

void PokazatZastavku(Lab& lab, Canvas& c) {
  ViewState& v = lab.view;
  v.WarLab.visible = false;
  v.NomWarLab.visible = false;
  v.TemaLab.visible = false;
  v.ParamGB.visible = false;
  v.InfPan.caption = "ЭЛЕКТРОТЕХНИКА";
  v.XPeremSB.visible = false;
  ClearDrawingArea(c);
  RisTitul(lab, c);
}

}  // namespace

void PuskLab(Lab& lab, Canvas& c) {
  ViewState& v = lab.view;
  lab.Zastavka = false;
  v.WarLab.visible = true;
  v.NomWarLab.caption = std::to_string(lab.st.NomWar);
  v.NomWarLab.visible = true;
  v.InfPan.caption = "";
  v.TemaLab.caption = std::string(TemaTitle(lab.st.Tema));
  v.TemaLab.visible = true;
  v.FZadanCaption = "Задание";
  lab.st.NomZad = 1;
  v.BtnN.caption = "1";
  lab.kadr.XPerem = 550;
  lab.kadr.YPerem = 220;
  ClearDrawingArea(c);
  if (IsTrehfaz(lab.st.Tema)) UstRegim(lab.st);
  ZapolnPanel(lab);
  RisSchemuRaschet(lab, c);
  v.ZadMM.visible = true;
  v.DiagrMM.visible = lab.st.Tema != "POST";
  v.PMenuAttached = true;
  v.ParamGB.visible = true;
  v.BtnN.visible = true;
  v.BtnZad.visible = true;
}

void PrWozwrDoDialoga(Lab& lab, Canvas& c) { PokazatZastavku(lab, c); }

void PrWichMMClick(Lab& lab, Canvas& c) {
  PokazatZastavku(lab, c);
  lab.view.PuskBtn.visible = true;
}

void Pererisovka(Lab& lab, Canvas& c) {
  ClearDrawingArea(c);
  UstRegim(lab.st);
  RisSchemuRaschet(lab, c);
}

void WidKomanda(Lab& lab, Canvas& c, bool fazUWid, bool fazIWid) {
  lab.kadr.FazUWid = fazUWid;
  lab.kadr.FazIWid = fazIWid;
  Pererisovka(lab, c);
}

void FormClick(Lab& lab, Canvas& c) {
  c.SetPenColour(Colour::clBlack);
  WidKomanda(lab, c, true, true);
}

void PeremRedraw(Lab& lab, Canvas& c) {
  ClearDrawingArea(c);
  c.SetPenColour(Colour::clBlack);
  RisCxema(lab, c);
  RisDiagr(lab, c);
}

void XPeremSBChange(Lab& lab, Canvas& c, int32_t position) {
  lab.kadr.XPerem = position;
  PeremRedraw(lab, c);
}

void YPeremSBChange(Lab& lab, Canvas& c, int32_t position) {
  lab.kadr.YPerem = position;
  PeremRedraw(lab, c);
}

void FormMouseDown(Lab& lab, bool leftButton) {
  if (leftButton) lab.mysh.MyshNagat = true;
}

void FormMouseUp(Lab& lab) { lab.mysh.MyshNagat = false; }

void FormMouseMove(Lab& lab, Canvas& c, int32_t X, int32_t Y) {
  Mysh& m = lab.mysh;
  if (!m.MyshNagat) return;
  Kadr& k = lab.kadr;
  if (m.PeremRej) {
    if (X > m.XMysh) k.XPerem = SatAdd(k.XPerem, 2);
    if (X < m.XMysh) k.XPerem = SatSub(k.XPerem, 2);
    if (Y > m.YMysh) k.YPerem = SatAdd(k.YPerem, 2);
    if (Y < m.YMysh) k.YPerem = SatSub(k.YPerem, 2);
  }
  if (m.RazmRej && Y != m.YMysh) {
    if (m.YMysh > 150 && m.YMysh < 300) k.Masht *= 1.1;
    if (m.YMysh < 150 || m.YMysh > 300) k.Masht *= 0.9;
  }
  m.XMysh = X;
  m.YMysh = Y;
  if (m.PeremRej || m.RazmRej) PeremRedraw(lab, c);
}

void FormDblClick(Lab& lab) {
  lab.mysh.PeremRej = false;
  lab.mysh.RazmRej = false;
}

void PMPeremClick(Lab& lab) {
  lab.mysh.PeremRej = true;
  lab.mysh.RazmRej = false;
}

void PMRazmClick(Lab& lab) {
  lab.mysh.RazmRej = true;
  lab.mysh.PeremRej = false;
}

void ZadMMPosleDialoga(Lab& lab, Canvas& c, bool ok, int32_t value) {
  if (ok) lab.st.NomZad = value;
  const std::string n = std::to_string(lab.st.NomZad);
  lab.view.FZadanCaption = "Задание " + n;
  lab.view.BtnN.caption = n;
  NovoeZadanie(lab, c);
}

void BtnZadClick(Lab& lab, Canvas& c) {
  lab.view.FZadanCaption = "Задание  " + std::to_string(lab.st.NomZad);
  NovoeZadanie(lab, c);
}

void BtnNClick(Lab& lab, Canvas& c) {
  const int32_t m = ChisloZadanii(lab.st.Tema);
  if (lab.st.NomZad <= m) ++lab.st.NomZad;
  if (lab.st.NomZad == m + 1) lab.st.NomZad = 1;
  lab.view.BtnN.caption = std::to_string(lab.st.NomZad);
  NovoeZadanie(lab, c);
}

namespace {

size_t DlinaImeni(const Lab& lab) { return IsTrehfaz(lab.st.Tema) ? 10 : 11; }

// Name part of the caption, the spacer and the position.
std::string Podpis(const Lab& lab, const Label& l, int32_t position) {
  return Utf8Prefix(l.caption, DlinaImeni(lab)) + (position < 100 ? "  " : "") + std::to_string(position);
}

void StrokaRedraw(Lab& lab, Canvas& c) {
  ClearDrawingArea(c);
  c.SetPenColour(Colour::clBlack);
  RisSchemuRaschet(lab, c);
}

int32_t LevoStroki3(const Lab& lab, int32_t increment) {
  if (increment == 10) return 84;
  return lab.st.Tema == "REZI" ? 98 : 94;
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
  if (lab.st.Tema == "REZI") {
    RisCxema(lab, c);
    PeresXF(lab);
    RaschPokaz(lab);
    RisDiagr(lab, c);
    v.IzmenLab3.caption = "  f    =    " + FormChisla(v.UpD3.position / 10.0) + "     Гц";
  } else {
    RisSchemuRaschet(lab, c);
    v.IzmenLab3.caption = Podpis(lab, v.IzmenLab3, v.UpD3.position);
  }
}

namespace {
UpDown& Stroka(Lab& lab, int row) {
  if (row == 1) return lab.view.UpD1;
  if (row == 2) return lab.view.UpD2;
  return lab.view.UpD3;
}

void ClickStroki(Lab& lab, Canvas& c, int row) {
  if (row == 1) UpD1Click(lab, c);
  else if (row == 2) UpD2Click(lab, c);
  else UpD3Click(lab, c);
}
}  // namespace

bool ShagStroki(Lab& lab, Canvas& c, int row, bool up) {
  if (!Stroka(lab, row).Step(up)) return false;
  ClickStroki(lab, c, row);
  return true;
}

void UstanovitStroku(Lab& lab, Canvas& c, int row, int32_t position) {
  Stroka(lab, row).SetPosition(position);
  ClickStroki(lab, c, row);
}

namespace {
// Coarse (10) and fine (1) step of a row, with the marker moved to its digit.
void PerekluchitShag(UpDown& u, Bevel& bev, int32_t left10, int32_t left1, int32_t top) {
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
