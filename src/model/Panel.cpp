// The panel fill: captions and visibility of the constant, changeable and to-determine panels.
#include <string>
#include <string_view>

#include "circuit/Opisanie.h"
#include "model/TemyModeli.h"
#include "model/UParam.h"
#include "state/Lab.h"

namespace elektr {

namespace {

// Writes the captions of the panels for the theme's constants, changeable values and quantities to
// determine, and shows or hides their labels. ZapolnPanel is the entry: it resets the panel
// labels, prepares the schematic, ranges and values, then calls the theme's panel function. All of
// these work on lab.view, and the panel functions read arrow positions and constants, so they come
// last. Main texts mostly leave gaps for subscripts, which are labels of their own.
constexpr const char* kOm = "  \u041e\u043c";  // "  Ом"
constexpr const char* kV = "\u0412";          // Cyrillic ВЕ
constexpr const char* kGc = "\u0413\u0446";    // "Гц"

// Also makes the label visible, so an empty text gives a shown but blank label, unlike Skryt,
// which keeps the caption and hides it.
void Pod(Label& l, std::string_view text) {
  l.caption = std::string(text);
  l.visible = true;
}

void Skryt(Label& l) { l.visible = false; }

std::string Ch(int32_t v) { return std::to_string(v); }

// Every label of the four panels and UpD3 back to the design state.
void NachSostoyanie(ViewState& v) {
  // A default-built ViewState, made once, serves as the pattern of the design state.
  static const ViewState kNach;
  // Whole labels are copied through the member pointer, and labels of other groups keep what they
  // show.
  for (const NamedLabel& nl : AllLabels())
    if (nl.gruppa == GruppaMetki::Panel) v.*nl.member = kNach.*nl.member;
  // UpD3 is no label, so the loop misses it; without this line it would stay hidden after
  // PanelZwez.
  v.UpD3.visible = true;
}

}  // namespace

void PanelPost(Lab& lab) {
  ViewState& v = lab.view;
  const LabState& st = lab.st;
  // Even variants have R2 and R4 fixed and R1 and R3 changeable, odd ones the reverse. The
  // subscripts of both panels follow this one flag and have to stay complementary.
  const bool chet = st.NomWar % 2 == 0;
  Pod(v.PostLab1, "R     = " + Ch(st.PostZn[1]) + kOm);
  Pod(v.PostLab11, chet ? "2" : "1");
  Pod(v.PostLab2, "R     = " + Ch(st.PostZn[2]) + kOm);
  Pod(v.PostLab21, chet ? "4" : "3");
  Skryt(v.PostLab3);
  Skryt(v.PostLab31);

  Pod(v.IzmenLab1, "   E  =    " + Ch(v.UpD1.position));
  Skryt(v.IzmenLab11);
  Pod(v.IzmenLab12, kV);
  Pod(v.IzmenLab2, " R    =      " + Ch(v.UpD2.position));
  Pod(v.IzmenLab21, chet ? "1" : "2");
  Pod(v.IzmenLab3, " R    =      " + Ch(v.UpD3.position));
  Pod(v.IzmenLab31, chet ? "3" : "4");

  // The questions and their subscripts run in the order in which Post in Opredelit.cpp builds its
  // list: six here, six in the second row, PO in the third. A change of order has to be made in
  // both places.
  Pod(v.OpredLab1, "R  = ?      I  = ?      I  = ?       I  = ?     U  = ?     U  = ?");
  Pod(v.OpredLab11, "O");
  Pod(v.OpredLab12, "1");
  Pod(v.OpredLab13, "2");
  Pod(v.OpredLab14, "3");
  Pod(v.OpredLab15, "1");
  Pod(v.OpredLab16, "2");
  Pod(v.OpredLab2, "U  = ?     U  = ?     P  = ?     P  = ?      P  = ?     P  = ?");
  Pod(v.OpredLab21, "3");
  Pod(v.OpredLab22, "4");
  Pod(v.OpredLab23, "1");
  Pod(v.OpredLab24, "2");
  Pod(v.OpredLab25, "3");
  Pod(v.OpredLab26, "4");
  Pod(v.OpredLab3, "P  = ?");
  Pod(v.OpredLab31, "O");
  for (Label* l : {&v.OpredLab32, &v.OpredLab33, &v.OpredLab34, &v.OpredLab35, &v.OpredLab36}) Pod(*l, "");
  Pod(v.OpredLab4, "");
  Pod(v.OpredLab6, "");
}

void PanelPosl(Lab& lab) {
  ViewState& v = lab.view;
  // The four constants are written out as text, not read from PostZn as in PanelRezi, so a changed
  // element value has to be changed here as well.
  Pod(v.PostLab1, std::string("R     = 100") + kOm);
  Pod(v.PostLab11, "1");
  Pod(v.PostLab2, std::string("X     = 150") + kOm);
  Pod(v.PostLab21, "L1");
  Pod(v.PostLab3, std::string("X     = 150") + kOm);
  Pod(v.PostLab31, "L2");
  Pod(v.PostLab4, std::string("X     = 200") + kOm);
  Pod(v.PostLab41, "C1");

  Pod(v.IzmenLab2, " R    =    " + Ch(v.UpD2.position));
  Pod(v.IzmenLab21, "2");
  Pod(v.IzmenLab3, " X    =    " + Ch(v.UpD3.position));
  Pod(v.IzmenLab31, "C2");
  Pod(v.IzmenLab1, "   U  =    " + Ch(v.UpD1.position));
  Skryt(v.IzmenLab11);
  Pod(v.IzmenLab12, kV);

  Pod(v.OpredLab1, "Z  = ?      I  = ?      U   =?     U   =?     U  = ?     U  = ?");
  Pod(v.OpredLab11, "");
  Pod(v.OpredLab12, "");
  Pod(v.OpredLab13, "R1");
  Pod(v.OpredLab14, "R2");
  Pod(v.OpredLab15, "L1");
  Pod(v.OpredLab16, "L2");
  Pod(v.OpredLab2, "U   =?     U   =?     P   =?     P    =?     P  = ?     Q  = ?");
  Pod(v.OpredLab21, "C1");
  Pod(v.OpredLab22, "C2");
  Pod(v.OpredLab23, "R1");
  Pod(v.OpredLab24, "R2");
  Pod(v.OpredLab25, "");
  Pod(v.OpredLab26, "L1");
  Pod(v.OpredLab3, "Q   =?     Q   =?     Q   =?     Q  = ?     S  = ?");
  Pod(v.OpredLab31, "L2");
  Pod(v.OpredLab32, "C1");
  Pod(v.OpredLab33, "C2");
  Pod(v.OpredLab34, "");
  Pod(v.OpredLab35, "");
  Pod(v.OpredLab36, "");
  Pod(v.OpredLab4, "Cos   =?");
}

namespace {

// The to-determine panel shared by PARA and REZI.
void OpredPara(Lab& lab) {
  ViewState& v = lab.view;
  // The seventh current, without a subscript label, is the total.
  Pod(v.OpredLab1, " I  =?        I  =?       I  =?       I  =?        I  =?       I  =?     I=?");
  Pod(v.OpredLab11, "1");
  Pod(v.OpredLab12, "2");
  Pod(v.OpredLab13, "3");
  Pod(v.OpredLab14, "4");
  Pod(v.OpredLab15, "5");
  Pod(v.OpredLab16, "6");
  Pod(v.OpredLab2, " g=?        b  =?      b  =?        b=?          y=?       P =? ");
  // g stands first and has no subscript; hiding its place keeps "C" and "L" with the second and
  // third questions, bC and bL.
  Skryt(v.OpredLab21);
  Pod(v.OpredLab22, "C");
  Pod(v.OpredLab23, "L");
  Skryt(v.OpredLab24);
  Skryt(v.OpredLab25);
  Skryt(v.OpredLab26);
  Pod(v.OpredLab3, "Q  =?      Q  =?      Q =?        S=? ");
  Pod(v.OpredLab31, "C");
  Pod(v.OpredLab32, "L");
  for (Label* l : {&v.OpredLab33, &v.OpredLab34, &v.OpredLab35, &v.OpredLab36}) Skryt(*l);
  // Para in Opredelit.cpp adds fp to its list under the same condition; the two must agree.
  Pod(v.OpredLab4, lab.st.Tema == KodTemy::REZI ? "Cos   =?   fp=?" : "Cos   =?");
}

}  // namespace

void PanelPara(Lab& lab) {
  ViewState& v = lab.view;
  Pod(v.PostLab1, std::string("R     = 300") + kOm);
  Pod(v.PostLab11, "1");
  Pod(v.PostLab2, std::string("X     = 400") + kOm);
  Pod(v.PostLab21, "L1");
  Pod(v.PostLab3, std::string("X     = 560") + kOm);
  Pod(v.PostLab31, "C1");
  Pod(v.PostLab4, std::string("X     = 560") + kOm);
  Pod(v.PostLab41, "C2");

  Pod(v.IzmenLab1, "   U  =    " + Ch(v.UpD1.position));
  Skryt(v.IzmenLab11);
  Pod(v.IzmenLab12, kV);
  Pod(v.IzmenLab2, " R    =    " + Ch(v.UpD2.position));
  Pod(v.IzmenLab21, "2");
  // The other panel functions do not write this unit label.
  Pod(v.IzmenLab22, "\u041e\u043c");
  Pod(v.IzmenLab3, " X    =    " + Ch(v.UpD3.position));
  Pod(v.IzmenLab31, "L2");
  OpredPara(lab);
}

void PanelRezi(Lab& lab) {
  ViewState& v = lab.view;
  const LabState& st = lab.st;
  // The voltage is a constant in this theme, read from the same PostZn[1] that IstochnikPara uses.
  Pod(v.PostLab1, "U     = " + Ch(st.PostZn[1]) + "  " + kV);
  Skryt(v.PostLab11);
  Pod(v.PostLab2, "R     = " + Ch(st.PostZn[2]) + kOm);
  Pod(v.PostLab21, "1");
  Pod(v.PostLab3, "R     = " + Ch(st.PostZn[3]) + kOm);
  Pod(v.PostLab31, "2");
  // PostZn[4] and PostZn[5] are the reactances at 50 Hz; PeresXF rewrites both captions when it
  // rescales them to another frequency.
  Pod(v.PostLab4, "X     = " + Ch(st.PostZn[4]) + kOm);
  Pod(v.PostLab41, "L1");
  Pod(v.PostLab5, "X     = " + Ch(st.PostZn[5]) + kOm);
  Pod(v.PostLab51, "C1");

  // PeresXF keeps the first 11 characters of this caption and of IzmenLab2's and puts the new
  // number after them. The text before the number is exactly 11 characters long in both; another
  // length would cut the name or leave old digits standing.
  Pod(v.IzmenLab1, " X     =   " + Ch(v.UpD1.position));
  Pod(v.IzmenLab11, "L2");
  Pod(v.IzmenLab2, " X     =   " + Ch(v.UpD2.position));
  Pod(v.IzmenLab21, "C2");
  // The position is in tenths of a hertz, so 500 is shown as 50.
  Pod(v.IzmenLab3, "  f    =    " + FormChisla(v.UpD3.position / 10.0));
  Skryt(v.IzmenLab31);
  Pod(v.IzmenLab32, kGc);
  OpredPara(lab);
}

// The load-mode text of the three-phase themes in InfLab1. The phase letter a of these
// texts is Cyrillic; b and c are Latin.
namespace {

std::string TekstRegima(const std::string& regim) {
  const std::string obryw = "Обрыв фазы ";
  const std::string kz = "Короткое замыкание фазы ";
  const std::string aKir = "\u0430";
  if (regim == "OA") return obryw + aKir + ".";
  if (regim == "OB") return obryw + "b.";
  if (regim == "OC") return obryw + "c.";
  if (regim == "KA") return kz + aKir + ".";
  if (regim == "KB") return kz + "b.";
  if (regim == "KC") return kz + "c.";
  // Any other mode gives a single space, which replaces the text of an earlier fault.
  return " ";
}

}  // namespace

void PanelZwez(Lab& lab) {
  ViewState& v = lab.view;
  const LabState& st = lab.st;
  const char bukva = st.TipNagr == '2' ? 'X' : 'R';
  for (Label* l : {&v.PostLab11, &v.PostLab21, &v.PostLab31}) Skryt(*l);
  // The two fixed phases in alphabetical order.
  const char* fazy = st.FazaIzm == 'A' ? "bc" : (st.FazaIzm == 'B' ? "ac" : "ab");
  // Braces make a string of the two characters, such as "Rb"; parentheses would mean a count and a
  // fill character. PostZn follows the alphabet: with 'B' measured, [1] is a and [2] is c. The
  // calculated currents run cyclically instead, c at 2 and a at 3, so the two indexings must not
  // be mixed.
  Pod(v.PostLab1, std::string{bukva, fazy[0]} + " = " + Ch(st.PostZn[1]) + " \u041e\u043c");
  Pod(v.PostLab2, std::string{bukva, fazy[1]} + " = " + Ch(st.PostZn[2]) + " \u041e\u043c");
  Skryt(v.PostLab3);
  Skryt(v.PostLab4);

  Pod(v.IzmenLab1, "U\u043b   =    " + Ch(v.UpD1.position));
  for (Label* l : {&v.IzmenLab11, &v.IzmenLab21, &v.IzmenLab31}) Skryt(*l);
  Pod(v.IzmenLab12, kV);
  const char faza = st.FazaIzm == 'B' ? 'b' : (st.FazaIzm == 'C' ? 'c' : 'a');
  // Starting from a std::string makes + append the letters; on a bare literal, + with a char would
  // move the pointer.
  Pod(v.IzmenLab2, std::string("   ") + bukva + faza + "  =  " + Ch(v.UpD2.position));
  Skryt(v.IzmenLab3);
  Skryt(v.IzmenLab32);
  // This theme has only two changeable values; NachSostoyanie shows the control again at the next
  // fill.
  v.UpD3.visible = false;

  // The three-phase texts carry their phase letters inline, so the separate subscript labels would
  // only overlay them.
  for (Label* l : {&v.OpredLab11, &v.OpredLab12, &v.OpredLab13, &v.OpredLab14, &v.OpredLab15, &v.OpredLab16,
                   &v.OpredLab21, &v.OpredLab22, &v.OpredLab23, &v.OpredLab24, &v.OpredLab25, &v.OpredLab26,
                   &v.OpredLab31, &v.OpredLab32, &v.OpredLab33, &v.OpredLab34, &v.OpredLab35, &v.OpredLab36,
                   &v.OpredLab4, &v.OpredLab5, &v.OpredLab6})
    Skryt(*l);
  Pod(v.OpredLab1, "Ua=?    Ub=?    Uc=?    I\u0430=?   Ib=?   Ic=?");  // Cyrillic а in Iа
  // Six questions for a reactive load, four for a resistive one, in step with the two branches of
  // Zwez in Opredelit.cpp.
  Pod(v.OpredLab2, st.TipNagr == '2' ? "Qa=?   Qb=?    Qc=?   Sa=?     Sb=?   Sc=?" : "Pa=?    Pb=?    Pc=?    Po=?");
  Pod(v.OpredLab3, st.NulProv == "Nn" ? "INn=?" : "UNn=?");
  v.Bev = {95, 57};
}


void ZapolnPanel(Lab& lab) {
  ViewState& v = lab.view;
  // Comes first because the theme functions write only their own labels: PanelPost, for one,
  // leaves PostLab4 alone and would otherwise keep another theme's text there.
  NachSostoyanie(v);
  VybratCxemu(lab);
  if (Trehfaz(lab.st.Tema)) {
    // Has to precede the next line, which reads Regim for the text.
    UstRegim(lab.st);
    v.InfLab1.caption = TekstRegima(lab.st.Regim);
  }
  UstDiapazony(lab);
  UstZnachenia(lab);
  // Last, because the captions quote the positions and constants as they stand at this moment.
  // Without a theme no panel function runs.
  if (lab.st.Tema) TemaModeli(*lab.st.Tema).panel(lab);
}

}  // namespace elektr
