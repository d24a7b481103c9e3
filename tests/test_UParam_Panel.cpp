// The panel fill: captions, visibility, load-mode text, step marker, frequency row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/Utf8.h"
#include "test_UParam_lab.h"

using namespace elektr;

namespace {

// These letters must stay Cyrillic. The look-alike Latin B and a have other bytes, and the caption
// comparisons would fail although the text looks the same on screen.
const std::string kV = "\u0412";    // Cyrillic ВЕ
const std::string kGc = "\u0413\u0446";
const std::string kAKir = "\u0430";  // Cyrillic а

// One expected label of the panel. The caption counts for a visible label; for a hidden one it is
// ignored, so the tables write "" there.
struct Ozhid {
  const char* name;
  std::string caption;
  bool visible;
};

// Looks up each label by name and compares its visibility first, then its caption. The function
// has to return void because ASSERT_NE leaves it with a plain return: an unknown name ends the
// check of this list, while the calling test goes on.
void Proverit(ViewState& v, const std::vector<Ozhid>& ozhid) {
  for (const Ozhid& o : ozhid) {
    // Failures are reported at the lines of this helper, so the trace is what tells which label
    // was wrong.
    SCOPED_TRACE(o.name);
    const Label* l = FindLabel(v, o.name);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->visible, o.visible);
    if (o.visible) {
      EXPECT_EQ(l->caption, o.caption);
    }
  }
}

// Everything the fill writes: the panel labels, the arrow controls and the marker.
std::string Snimok(const Lab& lab) {
  std::string s;
  Lab copy = lab;
  for (const NamedLabel& nl : AllLabels()) {
    const std::string_view n = nl.name;
    // The prefixes are case-sensitive, which is why IzmerLab and izmerLab are both listed. InfLab1
    // matches none of them and stays out of the snapshot: single-phase fills leave its text alone,
    // so it may differ between two otherwise equal panels.
    if (!n.starts_with("PostLab") && !n.starts_with("IzmenLab") && !n.starts_with("IzmenSE") &&
        !n.starts_with("IzmerLab") && !n.starts_with("izmerLab") && !n.starts_with("OpredLab"))
      continue;
    const Label& l = copy.view.*nl.member;
    // Unlike Proverit, the snapshot includes the caption of a hidden label too, so old text left
    // behind in one shows up as a difference.
    s += std::string(n) + (l.visible ? " + " : " - ") + l.caption + "\n";
  }
  // A hidden control keeps whatever position it had: it is not used.
  for (const UpDown* u : {&lab.view.UpD1, &lab.view.UpD2, &lab.view.UpD3})
    s += (u->visible ? std::to_string(u->position) : "?") + " " + std::to_string(u->min) + " " + std::to_string(u->max) + " " +
         (u->visible ? "+" : "-") + "\n";
  s += "Bev " + std::to_string(lab.view.Bev.left) + " " + std::to_string(lab.view.Bev.top) + "\n";
  return s;
}

}  // namespace

// A quantity and its index are separate labels: PostLab1 with "R     = 20" and PostLab11 with "1"
// together read R1 = 20. In the OpredLab rows one long caption holds several quantities, and the
// labels numbered 1 to 6 after it supply their indices. An index label can be visible with an
// empty caption, as OpredLab32 and OpredLab36 are here, which is not the same as hidden.
TEST(ZapolnPanel, PostVariant3) {
  Lab lab = NovayaLab(KodTemy::POST, 3, 1);
  Proverit(lab.view, {
      {"PostLab1", "R     = 20  " + kOm, true}, {"PostLab11", "1", true},
      {"PostLab2", "R     = 30  " + kOm, true}, {"PostLab21", "3", true},
      {"PostLab3", "", false}, {"PostLab31", "", false}, {"PostLab4", "", false}, {"PostLab5", "", false},
      {"IzmenLab1", "   E  =    100", true}, {"IzmenLab11", "", false}, {"IzmenLab12", kV, true},
      {"IzmenLab2", " R    =      60", true}, {"IzmenLab21", "2", true}, {"IzmenLab22", kOm, true},
      {"IzmenLab3", " R    =      30", true}, {"IzmenLab31", "4", true}, {"IzmenLab32", kOm, true},
      {"OpredLab1", "R  = ?      I  = ?      I  = ?       I  = ?     U  = ?     U  = ?", true},
      {"OpredLab11", "O", true}, {"OpredLab12", "1", true}, {"OpredLab13", "2", true},
      {"OpredLab14", "3", true}, {"OpredLab15", "1", true}, {"OpredLab16", "2", true},
      {"OpredLab2", "U  = ?     U  = ?     P  = ?     P  = ?      P  = ?     P  = ?", true},
      {"OpredLab21", "3", true}, {"OpredLab22", "4", true}, {"OpredLab23", "1", true},
      {"OpredLab24", "2", true}, {"OpredLab25", "3", true}, {"OpredLab26", "4", true},
      {"OpredLab3", "P  = ?", true}, {"OpredLab31", "O", true}, {"OpredLab32", "", true},
      {"OpredLab36", "", true}, {"OpredLab4", "", true}, {"OpredLab5", "", false}, {"OpredLab6", "", true},
  });
  // The changeable rows of an even variant name the other resistors.
  lab = NovayaLab(KodTemy::POST, 8, 2);
  // Variant 8 fixes R2 = 80 and R4 = 20, and leaves R1 = 30 and R3 = 60 to rows 2 and 3. Variant 3
  // above has it the other way round.
  Proverit(lab.view, {
      {"PostLab1", "R     = 80  " + kOm, true}, {"PostLab11", "2", true},
      {"PostLab2", "R     = 20  " + kOm, true}, {"PostLab21", "4", true},
      {"IzmenLab2", " R    =      30", true}, {"IzmenLab21", "1", true},
      {"IzmenLab3", " R    =      60", true}, {"IzmenLab31", "3", true},
  });
  // Odd variant, task 2: the panel shows what the calculation uses.
  lab = NovayaLab(KodTemy::POST, 7, 2);
  Proverit(lab.view, {{"PostLab1", "R     = 70  " + kOm, true}, {"PostLab11", "1", true},
                      {"PostLab2", "R     = 20  " + kOm, true}, {"PostLab21", "3", true}});
  // The index into SoprR is the number shown in the index label: "1" goes with SoprR[1] and "3"
  // with SoprR[3].
  EXPECT_EQ(lab.st.SoprR[1], 70);
  EXPECT_EQ(lab.st.SoprR[3], 20);
}

// The fill writes the 70 of row 1 right after the four spaces of the name part. The two extra
// spaces for a number below 100 appear in this caption after a step, so the expected texts here
// differ from those in the step tests.
TEST(ZapolnPanel, PoslAndPara) {
  Lab lab = NovayaLab(KodTemy::POSL, 4, 2);
  Proverit(lab.view, {
      {"PostLab1", "R     = 100  " + kOm, true}, {"PostLab11", "1", true},
      {"PostLab2", "X     = 150  " + kOm, true}, {"PostLab21", "L1", true},
      {"PostLab3", "X     = 150  " + kOm, true}, {"PostLab31", "L2", true},
      {"PostLab4", "X     = 200  " + kOm, true}, {"PostLab41", "C1", true}, {"PostLab5", "", false},
      {"IzmenLab1", "   U  =    70", true}, {"IzmenLab11", "", false}, {"IzmenLab12", kV, true},
      {"IzmenLab2", " R    =    140", true}, {"IzmenLab21", "2", true},
      {"IzmenLab3", " X    =    190", true}, {"IzmenLab31", "C2", true},
      {"OpredLab1", "Z  = ?      I  = ?      U   =?     U   =?     U  = ?     U  = ?", true},
      {"OpredLab11", "", true}, {"OpredLab12", "", true}, {"OpredLab13", "R1", true},
      {"OpredLab14", "R2", true}, {"OpredLab15", "L1", true}, {"OpredLab16", "L2", true},
      {"OpredLab2", "U   =?     U   =?     P   =?     P    =?     P  = ?     Q  = ?", true},
      {"OpredLab21", "C1", true}, {"OpredLab22", "C2", true}, {"OpredLab23", "R1", true},
      {"OpredLab24", "R2", true}, {"OpredLab25", "", true}, {"OpredLab26", "L1", true},
      {"OpredLab3", "Q   =?     Q   =?     Q   =?     Q  = ?     S  = ?", true},
      {"OpredLab31", "L2", true}, {"OpredLab32", "C1", true}, {"OpredLab33", "C2", true},
      {"OpredLab34", "", true}, {"OpredLab4", "Cos   =?", true}, {"OpredLab6", "j", true},
  });
  // In this theme an index label is hidden where its quantity has no index. OpredLab22 and
  // OpredLab23 carry the C and L of the first two b values, while the labels for g, the last b, y
  // and P are hidden.
  lab = NovayaLab(KodTemy::PARA, 6, 1);
  Proverit(lab.view, {
      {"PostLab1", "R     = 300  " + kOm, true}, {"PostLab11", "1", true},
      {"PostLab2", "X     = 400  " + kOm, true}, {"PostLab21", "L1", true},
      {"PostLab3", "X     = 560  " + kOm, true}, {"PostLab31", "C1", true},
      {"PostLab4", "X     = 560  " + kOm, true}, {"PostLab41", "C2", true},
      {"IzmenLab1", "   U  =    100", true}, {"IzmenLab11", "", false}, {"IzmenLab12", kV, true},
      {"IzmenLab2", " R    =    300", true}, {"IzmenLab21", "2", true}, {"IzmenLab22", kOm, true},
      {"IzmenLab3", " X    =    400", true}, {"IzmenLab31", "L2", true}, {"IzmenLab32", kOm, true},
      {"OpredLab1", " I  =?        I  =?       I  =?       I  =?        I  =?       I  =?     I=?", true},
      {"OpredLab11", "1", true}, {"OpredLab16", "6", true},
      {"OpredLab2", " g=?        b  =?      b  =?        b=?          y=?       P =? ", true},
      {"OpredLab21", "", false}, {"OpredLab22", "C", true}, {"OpredLab23", "L", true},
      {"OpredLab24", "", false}, {"OpredLab25", "", false}, {"OpredLab26", "", false},
      {"OpredLab3", "Q  =?      Q  =?      Q =?        S=? ", true},
      {"OpredLab31", "C", true}, {"OpredLab32", "L", true}, {"OpredLab33", "", false},
      {"OpredLab36", "", false}, {"OpredLab4", "Cos   =?", true}, {"OpredLab6", "j", true},
  });
}

// The theme is changed on a lab already filled for POST, which hides PostLab3, PostLab4 and
// PostLab5. REZI needs all three, so the fill has to show them again as well as write them. The
// voltage moves to a fixed row here, because the changeable rows hold two reactances and the
// frequency.
TEST(ZapolnPanel, ReziAfterPost) {
  Lab lab = NovayaLab(KodTemy::POST, 1, 1);
  lab.st.Tema = KodTemy::REZI;
  lab.st.NomZad = 3;
  lab.st.NomWar = 5;
  ZapolnPanel(lab);
  Proverit(lab.view, {
      {"PostLab1", "U     = 65  " + kV, true}, {"PostLab11", "", false},
      {"PostLab2", "R     = 355  " + kOm, true}, {"PostLab21", "1", true},
      {"PostLab3", "R     = 300  " + kOm, true}, {"PostLab31", "2", true},
      {"PostLab4", "X     = 400  " + kOm, true}, {"PostLab41", "L1", true},
      {"PostLab5", "X     = 560  " + kOm, true}, {"PostLab51", "C1", true},
      {"IzmenLab1", " X     =   400", true}, {"IzmenLab11", "L2", true}, {"IzmenLab12", kOm, true},
      {"IzmenLab2", " X     =   560", true}, {"IzmenLab21", "C2", true}, {"IzmenLab22", kOm, true},
      {"IzmenLab3", "  f    =    50.0", true}, {"IzmenLab31", "", false}, {"IzmenLab32", kGc, true},
      {"OpredLab4", "Cos   =?   fp=?", true}, {"OpredLab21", "", false},
  });
  // A new fill puts the frequency and all four reactances back to 50 Hz.
  lab.view.UpD3.SetPosition(400);
  // At 400, that is 40.0 Hz, the reactances scale to 400 * 40 / 50 = 320 and 560 * 50 / 40 = 700.
  // The fill below therefore has changed values to restore, in the two rows and in the fixed pair
  // at index 1.
  PeresXF(lab);
  ZapolnPanel(lab);
  EXPECT_EQ(lab.view.UpD3.position, 500);
  EXPECT_EQ(lab.view.UpD1.position, 400);
  EXPECT_EQ(lab.view.UpD2.position, 560);
  EXPECT_EQ(lab.st.SoprXL[1], 400);
  EXPECT_EQ(lab.st.SoprXC[1], 560);
  EXPECT_EQ(lab.view.PostLab4.caption, "X     = 400  " + kOm);
}

// Variant 5 gives (5 - 1) % 3 = 1, the second phase, so Xb is the changeable load and Xa and Xc
// are fixed. Task 4 selects mode OC with capacitive loads, hence the X names, the Q and S
// quantities and the text about a break in phase c.
TEST(ZapolnPanel, ZwezNoVariant5Task4) {
  Lab lab = NovayaLab(KodTemy::ZWEZNo, 5, 4);
  Proverit(lab.view, {
      {"PostLab1", "Xa = 110 " + kOm, true}, {"PostLab2", "Xc = 110 " + kOm, true},
      {"PostLab11", "", false}, {"PostLab21", "", false}, {"PostLab31", "", false},
      {"PostLab3", "", false}, {"PostLab4", "", false}, {"PostLab5", "", false},
      {"IzmenLab1", "U\u043b   =    380", true}, {"IzmenLab11", "", false}, {"IzmenLab12", kV, true},
      {"IzmenLab2", "   Xb  =  110", true}, {"IzmenLab21", "", false}, {"IzmenLab22", kOm, true},
      {"IzmenLab3", "", false}, {"IzmenLab31", "", false}, {"IzmenLab32", "", false},
      {"OpredLab1", "Ua=?    Ub=?    Uc=?    I" + kAKir + "=?   Ib=?   Ic=?", true},
      {"OpredLab2", "Qa=?   Qb=?    Qc=?   Sa=?     Sb=?   Sc=?", true},
      {"OpredLab3", "UNn=?", true}, {"OpredLab11", "", false}, {"OpredLab26", "", false},
      {"OpredLab36", "", false}, {"OpredLab4", "", false}, {"OpredLab5", "", false},
      {"OpredLab6", "", false}, {"InfLab1", "Обрыв фазы c.", true},
  });
  // A three-phase panel has two changeable rows, so the third arrow control is hidden together
  // with its labels.
  EXPECT_FALSE(lab.view.UpD3.visible);
  // 95 and 57 are the marker's place at row 2 for a step of 1.
  EXPECT_EQ(lab.view.Bev.left, 95);
  EXPECT_EQ(lab.view.Bev.top, 57);
  // The phase letter c of the mode text is Latin.
  EXPECT_EQ(lab.view.InfLab1.caption.substr(lab.view.InfLab1.caption.size() - 2), "c.");
}

// The changeable phase follows (variant - 1) % 3: variant 1 gives a, 2 gives b, 3 and 9 give c,
// and the other two phases fill the fixed rows in order. Odd tasks have resistors and ask for P,
// even ones have reactances and ask for Q and S. The last row asks for INn in ZWEZNn and for UNn
// in ZWEZNo.
TEST(ZapolnPanel, ZwezFixedPhasesAndLoadKinds) {
  struct Case {
    KodTemy tema;
    int war, zad;
    // post1 and post2 are the beginnings of the captions, completed with "110 " and the unit in
    // the checks; the other three are whole captions.
    const char *post1, *post2, *izmen2, *opred2, *opred3;
  } cases[] = {
      {KodTemy::ZWEZNn, 1, 1, "Rb = ", "Rc = ", "   Ra  =  110", "Pa=?    Pb=?    Pc=?    Po=?", "INn=?"},
      {KodTemy::ZWEZNn, 2, 2, "Xa = ", "Xc = ", "   Xb  =  110", "Qa=?   Qb=?    Qc=?   Sa=?     Sb=?   Sc=?", "INn=?"},
      {KodTemy::ZWEZNo, 3, 5, "Ra = ", "Rb = ", "   Rc  =  110", "Pa=?    Pb=?    Pc=?    Po=?", "UNn=?"},
      {KodTemy::ZWEZNo, 9, 6, "Xa = ", "Xb = ", "   Xc  =  110", "Qa=?   Qb=?    Qc=?   Sa=?     Sb=?   Sc=?", "UNn=?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tema << " " << c.war << " " << c.zad);
    Lab lab = NovayaLab(c.tema, c.war, c.zad);
    // The std::string is needed: c.post1 and a bare literal are both character pointers, and
    // adding two pointers does not compile.
    EXPECT_EQ(lab.view.PostLab1.caption, c.post1 + std::string("110 ") + kOm);
    EXPECT_EQ(lab.view.PostLab2.caption, c.post2 + std::string("110 ") + kOm);
    EXPECT_EQ(lab.view.IzmenLab2.caption, c.izmen2);
    EXPECT_EQ(lab.view.OpredLab2.caption, c.opred2);
    EXPECT_EQ(lab.view.OpredLab3.caption, c.opred3);
  }
}

// Tasks 1 and 2 give a single space rather than an empty caption, 3 and 4 a break, 5 and 6 a short
// circuit. The phase depends on the variant as well: variant 10 has (10 - 1) % 3 = 0, and task 5
// then gives KC, a short circuit of phase c. The letter a is Cyrillic in these texts, b and c are
// Latin.
TEST(ZapolnPanel, LoadModeText) {
  const std::string obryw = "Обрыв фазы ", kz = "Короткое замыкание фазы ";
  struct Case {
    KodTemy tema;
    int war, zad;
    std::string text;
  } cases[] = {
      {KodTemy::ZWEZNn, 1, 1, " "},           {KodTemy::ZWEZNn, 4, 2, " "},           {KodTemy::ZWEZNo, 7, 1, " "},
      {KodTemy::ZWEZNn, 3, 3, obryw + kAKir + "."}, {KodTemy::ZWEZNo, 1, 4, obryw + "b."}, {KodTemy::ZWEZNn, 2, 3, obryw + "c."},
      {KodTemy::ZWEZNo, 5, 5, kz + kAKir + "."},    {KodTemy::ZWEZNo, 6, 6, kz + "b."},    {KodTemy::ZWEZNo, 10, 5, kz + "c."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tema << " " << c.war << " " << c.zad);
    Lab lab = NovayaLab(c.tema, c.war, c.zad);
    EXPECT_EQ(lab.view.InfLab1.caption, c.text);
  }
  // Single-phase fills leave the label alone.
  Lab lab = NovayaLab(KodTemy::ZWEZNo, 1, 4);
  // The theme is switched without a new lab, so a caption that survives can be told from one that
  // was never written.
  lab.st.Tema = KodTemy::POSL;
  ZapolnPanel(lab);
  EXPECT_EQ(lab.view.InfLab1.caption, obryw + "b.");
  // The Cyrillic phase letter a is the two bytes D0 B0.
  lab = NovayaLab(KodTemy::ZWEZNo, 5, 5);
  // The reference is bound after the last assignment to lab, so it reads the caption of this case.
  const std::string& t = lab.view.InfLab1.caption;
  EXPECT_EQ(t.substr(t.size() - 3), "\xD0\xB0.");
}

// The three-phase fill hides row 3, the index labels and OpredLab4 to OpredLab6. A fill that wrote
// captions without setting visibility would leave the POSL panel with gaps, so both are checked.
TEST(ZapolnPanel, PoslAfterThreePhaseShowsRow3AndSubscriptsAgain) {
  Lab lab = NovayaLab(KodTemy::ZWEZNo, 2, 2);
  lab.st.Tema = KodTemy::POSL;
  ZapolnPanel(lab);
  EXPECT_TRUE(lab.view.UpD3.visible);
  EXPECT_TRUE(lab.view.IzmenLab3.visible);
  EXPECT_TRUE(lab.view.IzmenLab32.visible);
  EXPECT_EQ(lab.view.IzmenLab32.caption, kOm);
  EXPECT_TRUE(lab.view.OpredLab13.visible);
  EXPECT_TRUE(lab.view.OpredLab4.visible);
  EXPECT_TRUE(lab.view.OpredLab6.visible);
  EXPECT_EQ(lab.view.OpredLab6.caption, "j");
  EXPECT_EQ(lab.view.IzmenLab3.caption, " X    =    170");
}

// Each of the eight selections is filled after each of the eight, itself included, which makes 64
// pairs. A label or control that a fill forgets to set keeps its state from selection a and breaks
// the match with the fresh lab. A new label in the panel is covered if its name has one of the
// prefixes in Snimok.
TEST(ZapolnPanel, PanelsLookTheSameWhateverThemeCameBefore) {
  struct Sel {
    KodTemy tema;
    int war, zad;
  } sels[] = {{KodTemy::POST, 3, 1}, {KodTemy::POST, 6, 2}, {KodTemy::POSL, 5, 2}, {KodTemy::PARA, 2, 1}, {KodTemy::REZI, 4, 3},
              {KodTemy::REZI, 7, 1}, {KodTemy::ZWEZNn, 2, 4}, {KodTemy::ZWEZNo, 6, 6}};
  for (const Sel& b : sels) {
    const Lab fresh = NovayaLab(b.tema, b.war, b.zad);
    for (const Sel& a : sels) {
      SCOPED_TRACE(testing::Message() << a.tema << " then " << b.tema);
      Lab lab = NovayaLab(a.tema, a.war, a.zad);
      // The rows are moved first, so that a position the fill does not reset differs from the
      // fresh lab.
      lab.view.UpD1.SetPosition(17);
      lab.view.UpD2.SetPosition(23);
      lab.view.UpD3.SetPosition(500);
      // In REZI row 3 is the frequency, so the reactances are recalculated after it is set.
      if (a.tema == KodTemy::REZI) PeresXF(lab);
      RaschPokaz(lab);
      lab.st.Tema = b.tema;
      // The part of the name after its fourth character becomes NulProv: "ZWEZNn" gives "Nn", and
      // a four-character name gives an empty string. A name shorter than four characters would
      // make substr throw.
      lab.st.NulProv = std::string(ImyaTemy(b.tema)).substr(4);
      lab.st.NomWar = b.war;
      lab.st.NomZad = b.zad;
      // Snimok ends with the marker's coordinates, so without this copy a single-phase fill would
      // be compared with the place left by selection a.
      lab.view.Bev = fresh.view.Bev;  // the marker moves only in the three-phase fill
      ZapolnPanel(lab);
      EXPECT_EQ(Snimok(lab), Snimok(fresh));
    }
  }
}

TEST(ZapolnPanel, ChangeableCaptionsStartWithTheirNamePart) {
  struct Sel {
    KodTemy tema;
    int war;
    // Length of the name part in characters, not bytes: 11 in the single-phase themes, 10 in the
    // three-phase ones.
    size_t len;
  } sels[] = {{KodTemy::POST, 1, 11}, {KodTemy::POSL, 1, 11}, {KodTemy::PARA, 1, 11}, {KodTemy::REZI, 1, 11}, {KodTemy::ZWEZNn, 1, 10}, {KodTemy::ZWEZNo, 2, 10}};
  for (const Sel& s : sels) {
    SCOPED_TRACE(s.tema);
    Lab lab = NovayaLab(s.tema, s.war, 1);
    // Row 3 is left out: the three-phase panels hide it, and in REZI it shows tenths, so position
    // 500 reads 50.0 and would not equal the number compared below.
    const std::pair<const Label*, const UpDown*> rows[] = {{&lab.view.IzmenLab1, &lab.view.UpD1},
                                                           {&lab.view.IzmenLab2, &lab.view.UpD2}};
    for (const auto& [l, u] : rows) {
      // The prefix is cut by characters, while name.size() below counts its bytes, so the
      // remainder starts at the right place even after a Cyrillic letter.
      const std::string name = Utf8Prefix(l->caption, s.len);
      // One to four spaces may follow the equals sign. If len were too large, the prefix would end
      // in a digit and fail here.
      EXPECT_TRUE(name.ends_with("=    ") || name.ends_with("=   ") || name.ends_with("=  ") ||
                  name.ends_with("= "))
          << name;
      // The rest is spaces and the position.
      std::string rest = l->caption.substr(name.size());
      while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      // Leading spaces are dropped before the comparison, so a caption with the two extra spaces
      // passes as well: "      60" with four of its spaces in the name part still leaves "60".
      EXPECT_EQ(rest, std::to_string(u->position));
    }
  }
}
