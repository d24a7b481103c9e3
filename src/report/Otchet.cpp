// The report's content built from a lab: header, panels, given value, answers with their marks.
#include "report/Otchet.h"

#include <algorithm>
#include <cstdio>

#include "lab/OknoZadaniya.h"
#include "state/Lab.h"
#include "state/Tema.h"

namespace elektr {

namespace {

// An explicit list does not depend on the locale and accepts the negative char values that UTF-8
// bytes may have, which std::isspace must not be given.
bool Probel(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Spaces around taken off and every run of spaces inside made one.
std::string Szhat(std::string_view s) {
  // A space is only remembered here and written before the next visible character. Leading spaces
  // are dropped because r is still empty, trailing ones because no character follows: "  R   =  "
  // becomes "R =".
  std::string r;
  bool probel = false;
  for (const char c : s) {
    if (Probel(c)) {
      probel = !r.empty();
      continue;
    }
    if (probel) r += ' ';
    probel = false;
    r += c;
  }
  return r;
}

// Spaces around taken off.
std::string Obrezat(std::string_view s) {
  // Inner spaces stay as typed, unlike in Szhat. Text of spaces alone leaves a equal to b and
  // gives an empty string.
  size_t a = 0, b = s.size();
  while (a < b && Probel(s[a])) ++a;
  while (b > a && Probel(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

// The length of the UTF-8 character at p, and whether it is a letter (Latin, Greek or Cyrillic:
// the letters the panels' symbols begin with).
size_t Bukva(std::string_view s, size_t p, bool& bukva) {
  // Requires p to be inside s.
  const auto c = static_cast<unsigned char>(s[p]);
  if (c < 0x80) {
    bukva = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return 1;
  }
  if ((c >> 5) == 0x6 && p + 1 < s.size()) {
    // Joins five bits of the lead byte with six of the next: 0xD1 0x84 gives 0x444, a Cyrillic
    // letter.
    const unsigned kod = ((c & 0x1fu) << 6) | (static_cast<unsigned char>(s[p + 1]) & 0x3fu);
    bukva = kod >= 0x370 && kod <= 0x4ff;
    return 2;
  }
  // A stray or cut-off byte counts as length 1, so the caller's scan moves on even through
  // malformed text.
  bukva = false;
  return (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
}

// A panel row: its caption with the padding closed up, the subscript after the first letter that
// begins a word (the row's symbol, as the window puts it), then the unit.
Kuski StrokaPaneli(const Label& osn, const Label* indeks, const Label* edinica) {
  // The caption "R = 100" with subscript "1" becomes three pieces: "R", "1" marked as subscript,
  // and " = 100".
  const std::string t = Szhat(osn.caption);
  Kuski k;
  size_t posle = std::string::npos;
  if (indeks && indeks->visible && !indeks->caption.empty()) {
    for (size_t i = 0; i < t.size();) {
      bool bukva = false;
      const size_t d = Bukva(t, i, bukva);
      if (bukva && (i == 0 || t[i - 1] == ' ')) {
        posle = std::min(i + d, t.size());
        break;
      }
      i += d;
    }
  }
  // With the subscript hidden or empty, or no letter to attach it to, the caption stays in one
  // piece.
  if (posle == std::string::npos) {
    k.push_back({t, false});
  } else {
    k.push_back({t.substr(0, posle), false});
    k.push_back({indeks->caption, true});
    if (posle < t.size()) k.push_back({t.substr(posle), false});
  }
  if (edinica && edinica->visible && !edinica->caption.empty()) {
    // After a subscript the unit needs a piece of its own, otherwise it would be lowered too.
    if (k.back().indeks)
      k.push_back({" " + edinica->caption, false});
    else
      k.back().tekst += " " + edinica->caption;
  }
  return k;
}

// Pointers to members let one constant table serve any ViewState. A null indeks or edinica means
// the row has no such label.
struct StrokaViewState {
  Label ViewState::*osn;
  Label ViewState::*indeks;
  Label ViewState::*edinica;
};
using V = ViewState;
// The order of the entries in these tables is the order of the rows in the report.
const StrokaViewState kPostoyannye[] = {{&V::PostLab1, &V::PostLab11, nullptr},
                                        {&V::PostLab2, &V::PostLab21, nullptr},
                                        {&V::PostLab3, &V::PostLab31, nullptr},
                                        {&V::PostLab4, &V::PostLab41, nullptr},
                                        {&V::PostLab5, &V::PostLab51, nullptr}};
const StrokaViewState kIzmenyaemye[] = {{&V::IzmenLab1, &V::IzmenLab11, &V::IzmenLab12},
                                        {&V::IzmenLab2, &V::IzmenLab21, &V::IzmenLab22},
                                        {&V::IzmenLab3, &V::IzmenLab31, &V::IzmenLab32},
                                        {&V::IzmenLab4, nullptr, nullptr}};
const StrokaViewState kIzmerennye[] = {{&V::IzmerLab1, &V::IzmerLab11, nullptr},
                                       {&V::IzmerLab2, &V::izmerLab21, nullptr},
                                       {&V::IzmerLab3, &V::IzmerLab31, nullptr},
                                       {&V::IzmerLab4, &V::IzmerLab41, nullptr},
                                       {&V::IzmerLab5, nullptr, nullptr}};

// The shown rows of a panel.
template <size_t N>
PanelOtcheta Panel(const ViewState& v, std::string zagolovok, const StrokaViewState (&stroki)[N]) {
  // A panel with no shown rows is still returned, with its title and an empty list, so panel
  // positions stay fixed.
  PanelOtcheta p{std::move(zagolovok), {}};
  for (const StrokaViewState& s : stroki) {
    const Label& osn = v.*s.osn;
    if (!osn.visible || Szhat(osn.caption).empty()) continue;
    p.stroki.push_back(StrokaPaneli(osn, s.indeks ? &(v.*s.indeks) : nullptr, s.edinica ? &(v.*s.edinica) : nullptr));
  }
  return p;
}

// Pads to at least two digits: 7 gives "07", while longer numbers are not cut.
std::string Dva(int32_t n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", static_cast<int>(n));
  return b;
}

}  // namespace

// Subscripts run into the line: "R", "1", " = 100" reads "R1 = 100".
std::string ProstoiTekst(const Kuski& k) {
  std::string s;
  for (const Kusok& c : k) s += c.tekst;
  return s;
}

std::string TekstMomenta(const Moment& m) {
  return Dva(m.den) + "." + Dva(m.mesyac) + "." + std::to_string(m.god) + " " + Dva(m.chas) + ":" + Dva(m.minuta);
}

// Fixed widths with the year first make the strings sort in time order for four-digit years.
std::string MomentIso(const Moment& m) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d", static_cast<int>(m.god), static_cast<int>(m.mesyac),
                static_cast<int>(m.den), static_cast<int>(m.chas), static_cast<int>(m.minuta));
  return b;
}

// SobratKlyuch takes the first two panels by position, so the measured panel must remain third.
std::vector<PanelOtcheta> PaneliLaby(const ViewState& v) {
  return {Panel(v, "Постоянные", kPostoyannye), Panel(v, "Изменяемые", kIzmenyaemye),
          Panel(v, "Измеренные (показания приборов)", kIzmerennye)};
}

// Red, green and blue components; the default branch gives a missing answer its grey.
std::array<uint8_t, 3> CvetVerdikta(Verdikt v) {
  switch (v) {
    case Verdikt::verno: return {0x00, 0x64, 0x00};
    case Verdikt::neverno: return {0xb0, 0x00, 0x00};
    case Verdikt::neChislo: return {0x80, 0x00, 0x00};
    default: return {0x60, 0x60, 0x60};
  }
}

std::string SchetVernyh(int32_t k, int32_t n) { return "верно " + std::to_string(k) + " из " + std::to_string(n); }

// Tells whether the text already begins with the task heading for this number, leading spaces
// aside.
bool OtkryvaetsyaZagolovkom(std::string_view tekst, int32_t nomer) {
  size_t p = 0;
  while (p < tekst.size() && Probel(tekst[p])) ++p;
  const std::string z = std::string(slova::kZadanie) + " " + std::to_string(nomer);
  if (tekst.substr(p, z.size()) != z) return false;
  const size_t q = p + z.size();
  // A further digit means a longer number: heading 1 must not match a text that opens with 12.
  return q == tekst.size() || tekst[q] < '0' || tekst[q] > '9';
}

// The panels are copied from the captions as they stand, so the lab must be filled and calculated
// before this call. SobratKlyuch passes an empty input and uses only the mode, the given value and
// the panels.
Otchet SobratOtchet(const Lab& lab, const VvodOtcheta& vvod) {
  Otchet o;
  const LabState& st = lab.st;
  const ViewState& v = lab.view;
  o.kodTemy = std::string(ImyaTemy(st.Tema));
  o.tema = st.Tema ? std::string(Svedeniya(*st.Tema).zagolovok) : std::string();
  o.variant = st.NomWar;
  if (Trehfaz(st.Tema)) o.rezhim = Szhat(v.InfLab1.caption);
  o.strelki = {v.UpD1.position, v.UpD2.position, v.UpD3.position};
  o.familiya = Obrezat(vvod.familiya);
  o.gruppa = Obrezat(vvod.gruppa);
  o.vremya = vvod.vremya;

  o.paneli = PaneliLaby(v);

  o.zadanie.nomer = st.NomZad;
  o.zadanie.dano = StrokaDano(lab);

  // Without a theme the list is empty, and the score becomes 0 of 0.
  const std::vector<Velichina> velichiny = st.Tema ? VelichinyOpredelit(lab) : std::vector<Velichina>{};
  const std::vector<Ocenka> ocenki = ProveritOtvety(velichiny, vvod.otvety);
  for (size_t i = 0; i < velichiny.size(); ++i) {
    const Velichina& q = velichiny[i];
    const Ocenka& oc = ocenki[i];
    OtvetOtcheta a;
    a.imya = q.imya;
    a.podpisOsn = q.podpisOsn;
    a.podpisIndeks = q.podpisIndeks;
    a.edinica = q.edinica;
    // Fewer texts than quantities is normal, so the index is checked; the missing ones show as
    // empty.
    a.vvedeno = i < vvod.otvety.size() ? Obrezat(vvod.otvety[i]) : std::string();
    a.verdikt = oc.verdikt;
    a.otmetka = std::string(SlovoVerdikta(oc.verdikt));
    // A number too large to hold also gets this verdict, so its own message reaches the report
    // here.
    if (oc.verdikt == Verdikt::neChislo) a.soobshenie = oc.otvet.soobshenie;
    o.otvety.push_back(std::move(a));
  }
  o.verno = ChisloVernyh(ocenki);
  o.vsego = static_cast<int32_t>(o.otvety.size());
  o.itog = SchetVernyh(o.verno, o.vsego);
  return o;
}

}  // namespace elektr
