// The roads through the lab, written once for the window, the headless options and the tests.
#include "lab/Roads.h"

#include <string>

#include "diagrams/UDiagr.h"
#include "model/UParam.h"
#include "state/Okrugl.h"
#include "schematic/UCxema.h"

namespace elektr {

// Updates the lab's state and its view, then redraws the canvas at one of three depths. Moves of
// the picture end in PeremRedraw, which draws schematic and diagrams again without recalculating.
// View commands and form clicks go through Pererisovka, which also sets the mode and recalculates,
// and task commands go through NovoeZadanie, which fills the panels too. VyborTemy and ZakrytieWar
// settle the theme and variant, so they belong before PuskLab, which reads both. The Lab carries
// everything between calls: st the theme, variant and task, kadr the offsets and scale, mysh the
// drag, view the controls.
void RisTitul(Lab&, Canvas& c) {
  c.SetFontSize(12);
  c.SetPenColour(Colour::clBlack);
  RisZastavka(c, 500, 100);
}

void VyborTemy(Lab& lab, KodTemy tema) {
  lab.st.Tema = tema;
  // Only a three-phase theme brings its own NulProv; after another theme the earlier value stays.
  if (Svedeniya(tema).trehfaz) lab.st.NulProv = std::string(Svedeniya(tema).nulProv);
}

void ZakrytieWar(Lab& lab, int32_t spinValue) {
  // A dialog closed without a theme gives POSL. The spin value counts only while the variant is
  // still 0, so a variant already set wins over it.
  if (!lab.st.Tema) lab.st.Tema = KodTemy::POSL;
  if (lab.st.NomWar == 0) lab.st.NomWar = spinValue;
}

void RisSchemuRaschet(Lab& lab, Canvas& c) {
  RisCxema(lab, c);
  // The calculation comes before the diagrams, which show its results.
  RaschPokaz(lab);
  RisDiagr(lab, c);
}

namespace {

// The common part of the task commands: clear, mode, schematic, panels, calculation, diagrams.
void NovoeZadanie(Lab& lab, Canvas& c) {
  ClearDrawingArea(c);
  if (Trehfaz(lab.st.Tema)) UstRegim(lab.st);
  RisCxema(lab, c);
  ZapolnPanel(lab);
  RaschPokaz(lab);
  RisDiagr(lab, c);
}

// Leaves lab.st alone, so theme, variant and task survive the return to the title screen.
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
  // Svedeniya takes a theme, not an optional, so a lab without one gets an empty caption.
  v.TemaLab.caption = lab.st.Tema ? std::string(Svedeniya(*lab.st.Tema).zagolovok) : std::string();
  v.TemaLab.visible = true;
  v.FZadanCaption = "Задание";
  // Each start goes back to task 1, so another task has to be chosen after this call, as
  // ZapustitLabu does.
  lab.st.NomZad = 1;
  v.BtnN.caption = "1";
  // The offsets start afresh, but Masht is not touched: a scale set earlier carries over.
  lab.kadr.XPerem = 550;
  lab.kadr.YPerem = 220;
  ClearDrawingArea(c);
  if (Trehfaz(lab.st.Tema)) UstRegim(lab.st);
  ZapolnPanel(lab);
  RisSchemuRaschet(lab, c);
  v.ZadMM.visible = true;
  v.DiagrMM.visible = lab.st.Tema != KodTemy::POST;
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
  // Both view flags go on, so a click also undoes a narrower choice from the view commands.
  WidKomanda(lab, c, true, true);
}

// Enough after a change of offsets or scale, since those only place the picture; a changed row,
// task or mode needs RaschPokaz as well.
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
    // Each mouse event shifts by 2 in the direction of travel, however far the mouse went; SatAdd
    // and SatSub hold the offset at the type's limits.
    if (X > m.XMysh) k.XPerem = SatAdd(k.XPerem, 2);
    if (X < m.XMysh) k.XPerem = SatSub(k.XPerem, 2);
    if (Y > m.YMysh) k.YPerem = SatAdd(k.YPerem, 2);
    if (Y < m.YMysh) k.YPerem = SatSub(k.YPerem, 2);
  }
  if (m.RazmRej && Y != m.YMysh) {
    // The height of the previous point picks the direction: between 150 and 300 the scale grows by
    // a tenth, outside it shrinks by a tenth, and at exactly 150 or 300 it stays. From 1.0, a move
    // from height 200 asks for 1.1 and one from 400 for 0.9.
    if (m.YMysh > 150 && m.YMysh < 300) k.Masht = OgranichitMasht(k.Masht * 1.1);
    if (m.YMysh < 150 || m.YMysh > 300) k.Masht = OgranichitMasht(k.Masht * 0.9);
  }
  // Stored after the comparisons above, which need the previous point.
  m.XMysh = X;
  m.YMysh = Y;
  if (m.PeremRej || m.RazmRej) PeremRedraw(lab, c);
}

void FormDblClick(Lab& lab) {
  lab.mysh.PeremRej = false;
  lab.mysh.RazmRej = false;
}

void PMPeremClick(Lab& lab) {
  // The two drag modes exclude each other, so switching one on switches the other off.
  lab.mysh.PeremRej = true;
  lab.mysh.RazmRej = false;
}

void SdvigKartiny(Lab& lab, Canvas& c, int32_t dx, int32_t dy, double masht) {
  Kadr& k = lab.kadr;
  k.XPerem = SatAdd(k.XPerem, dx);
  k.YPerem = SatAdd(k.YPerem, dy);
  if (masht != 1) k.Masht = OgranichitMasht(k.Masht * masht);
  PeremRedraw(lab, c);
}

void PMRazmClick(Lab& lab) {
  lab.mysh.RazmRej = true;
  lab.mysh.PeremRej = false;
}

bool NastroikaNZad(std::optional<KodTemy> tema, NZadNastroika& n) {
  if (!tema) return false;
  const SvedeniyaTemy& t = Svedeniya(*tema);
  // n is written only when the result is true; the theme's task count serves both the caption and
  // the maximum.
  n = {"Выбор задания (1-" + std::to_string(t.zadanii) + ")", t.zadanii, t.zadanieDialoga};
  return true;
}

void ZadMMPosleDialoga(Lab& lab, Canvas& c, bool ok, int32_t value) {
  // Cancel keeps the task number, yet the captions and the full redraw below still run.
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
  // Steps past the last task and wraps: with m = 5, task 4 becomes 5, and task 5 becomes 6 and
  // then 1.
  if (lab.st.NomZad <= m) ++lab.st.NomZad;
  if (lab.st.NomZad == m + 1) lab.st.NomZad = 1;
  lab.view.BtnN.caption = std::to_string(lab.st.NomZad);
  NovoeZadanie(lab, c);
}

}  // namespace elektr
