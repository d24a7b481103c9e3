// The page's lab: each handler one road through the core, drawn on the page's canvas and recorded.
#include "bind/WebLab.h"

#include <algorithm>
#include <cmath>

#include "bind/Adres.h"
#include "lab/ZapuskLaby.h"
#include "canvas/TeeCanvas.h"
#include "diagrams/Legenda.h"
#include "json/Json.h"
#include "json/JsonLaby.h"
#include "lab/OknoZadaniya.h"
#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "model/ProverkaOtvetov.h"
#include "report/Klyuch.h"
#include "report/Otchet.h"
#include "text/Html.h"
#include "text/TextReader.h"

namespace elektr {

namespace {

// The report's panels: [{"zagolovok", "stroki": [[{"tekst", "indeks"}]]}].
Json PaneliJson(const std::vector<PanelOtcheta>& paneli) {
  // Both the report and the teacher's key send their panels through here, so a change of this
  // shape reaches the readers of both.
  Json a = Json::Massiv();
  for (const PanelOtcheta& p : paneli) {
    Json stroki = Json::Massiv();
    for (const Kuski& k : p.stroki) {
      Json kuski = Json::Massiv();
      for (const Kusok& x : k) kuski.Dobavit(Json::Obekt({{"tekst", x.tekst}, {"indeks", x.indeks}}));
      stroki.Dobavit(kuski);
    }
    a.Dobavit(Json::Obekt({{"zagolovok", p.zagolovok}, {"stroki", stroki}}));
  }
  return a;
}

}  // namespace

template <class F>
void WebLab::Road(F&& f) {
  // The handlers that draw come through here: f paints on a canvas made over both the page's
  // canvas and the record. While Zastavka is set, the title is painted after f and so lies over
  // whatever f drew. ZabytPrezhnee comes last, when the title's operations have been passed on
  // too.
  TeeCanvas tee(ekran_, zapis_);
  f(static_cast<Canvas&>(tee));
  if (lab_.Zastavka) RisTitul(lab_, tee);
  zapis_.ZabytPrezhnee();
}

WebLab::WebLab() {
  // The empty road draws nothing of its own, but it paints the title if the new lab starts with
  // Zastavka set. Copying a WebLab, as PrimenitAdres does, does not run this.
  Road([](Canvas&) {});
}

void WebLab::PuskBtnClick() {
  // Only state changes, without a road: what is on the canvas stays until the next handler that
  // draws, such as WarZakryt.
  lab_.Zastavka = false;
  lab_.view.PuskBtn.visible = false;
}

void WebLab::WarBtnClick(int32_t spin) { lab_.st.NomWar = spin; }

void WebLab::ThemeClick(int32_t tema) {
  // An index outside the table is ignored, so the -1 that Chisla reports for "no theme" changes
  // nothing when passed back.
  if (tema >= 0 && tema < static_cast<int32_t>(kChisloTem)) VyborTemy(lab_, kVseTemy[static_cast<size_t>(tema)]);
}

void WebLab::WarZakryt(int32_t spin) {
  // The variant is settled before the road starts, so that PuskLab draws from the final state.
  ZakrytieWar(lab_, spin);
  Road([this](Canvas& c) { PuskLab(lab_, c); });
}

void WebLab::PrWozwrMMClick() {
  Road([this](Canvas& c) { PrWozwrDoDialoga(lab_, c); });
}

void WebLab::PrWichMMClick() {
  // The elektr:: prefix is needed here and in the handlers like it: inside the class the plain
  // name finds the method itself and hides the core's function.
  Road([this](Canvas& c) { elektr::PrWichMMClick(lab_, c); });
}

void WebLab::WidKomanda(bool fazUWid, bool fazIWid) {
  Road([this, fazUWid, fazIWid](Canvas& c) { elektr::WidKomanda(lab_, c, fazUWid, fazIWid); });
}

// Only a visibility flag flips, so no road is run and nothing is recorded.
void WebLab::XPeremMMClick() { lab_.view.XPeremSB.visible = !lab_.view.XPeremSB.visible; }
void WebLab::YPeremMMClick() { lab_.view.YPeremSB.visible = !lab_.view.YPeremSB.visible; }

void WebLab::XPeremSBChange(int32_t position) {
  Road([this, position](Canvas& c) { elektr::XPeremSBChange(lab_, c, position); });
}
void WebLab::YPeremSBChange(int32_t position) {
  Road([this, position](Canvas& c) { elektr::YPeremSBChange(lab_, c, position); });
}

void WebLab::ZadMMClick(bool ok, int32_t value) {
  // A cancelled dialog goes to the core as well, with ok false, and still makes a road.
  Road([this, ok, value](Canvas& c) { ZadMMPosleDialoga(lab_, c, ok, value); });
}

void WebLab::BtnZadClick() {
  Road([this](Canvas& c) { elektr::BtnZadClick(lab_, c); });
}

void WebLab::BtnNClick() {
  Road([this](Canvas& c) { elektr::BtnNClick(lab_, c); });
}

bool WebLab::ShagStroki(int32_t row, bool up) {
  // A wrong row leaves before the road, so it neither draws nor records. Road discards what f
  // returns, which is why the result comes out through a captured reference.
  if (row < 1 || row > 3) return false;
  bool shagnul = false;
  Road([this, row, up, &shagnul](Canvas& c) { shagnul = elektr::ShagStroki(lab_, c, row, up); });
  return shagnul;
}

void WebLab::IzmenLabClick(int32_t row) {
  if (row == 1) IzmenLab1Click(lab_);
  if (row == 2) IzmenLab2Click(lab_);
  if (row == 3) IzmenLab3Click(lab_);
}

void WebLab::FormMouseDown(bool left) { elektr::FormMouseDown(lab_, left); }

void WebLab::FormMouseMove(int32_t x, int32_t y) {
  // Moves without a pressed button are dropped before the road; otherwise each movement of the
  // pointer would run the drawing and recording steps.
  if (!lab_.mysh.MyshNagat) return;
  Road([this, x, y](Canvas& c) { elektr::FormMouseMove(lab_, c, x, y); });
}

void WebLab::FormMouseUp(bool left) {
  // The release reaches the core for every button, but only the left one also counts as a click,
  // and that click is handled after the release.
  elektr::FormMouseUp(lab_);
  if (left) Road([this](Canvas& c) { FormClick(lab_, c); });
}

void WebLab::FormDblClick() {
  // A double click also counts as a left press, handed on after its own handler has run.
  elektr::FormDblClick(lab_);
  elektr::FormMouseDown(lab_, true);
}

void WebLab::PMPeremClick() { elektr::PMPeremClick(lab_); }
void WebLab::PMRazmClick() { elektr::PMRazmClick(lab_); }

void WebLab::SdvigKartiny(int32_t dx, int32_t dy, double masht) {
  Road([this, dx, dy, masht](Canvas& c) { elektr::SdvigKartiny(lab_, c, dx, dy, masht); });
}

void WebLab::Pererisovka() {
  Road([this](Canvas& c) { elektr::Pererisovka(lab_, c); });
}

std::string WebLab::PrimenitAdres(std::string_view adres) {
  PlanLaby plan;
  std::string oshibka;
  std::vector<std::string> otvety;
  bool zadanie = false;
  // Every exit replies through this lambda, which captures by reference and so sees the variables
  // as they are when it is called. The fields are the same on success and failure; on failure only
  // "oshibka" is filled, while the notes, the answers and "zadanie" stay empty or false. Two notes
  // "a" and "b" are joined as "a; b".
  const auto otvet = [&](bool ok) {
    Json teksty = Json::Massiv();
    std::string zamechaniya;
    if (ok) {
      for (const std::string& t : otvety) teksty.Dobavit(t);
      for (const std::string& z : plan.zamechaniya) zamechaniya += (zamechaniya.empty() ? "" : "; ") + z;
    }
    return Json::Obekt({{"oshibka", ok ? std::string() : oshibka},
                        {"preduprezhdenie", zamechaniya},
                        {"zadanie", ok && zadanie},
                        {"otvety", teksty}})
        .Tekst();
  };
  if (!RazobratAdres(adres, plan, oshibka)) return otvet(false);
  // Run on a copy: a lab that the address cannot make leaves this one as it was.
  WebLab l = *this;
  // The address is replayed through the same handlers that the page calls: start, variant, theme,
  // closing of the variant dialog, then the task if one is given. The order matters, as WarZakryt
  // draws from the theme and variant already set. A plan that is not the title's must carry a
  // theme, since it is dereferenced here.
  if (!plan.titul) {
    l.PuskBtnClick();
    l.WarBtnClick(plan.nomWar);
    l.ThemeClick(static_cast<int32_t>(Nomer(*plan.tema)));
    l.WarZakryt(plan.nomWar);
    if (plan.nomZad) {
      l.ZadMMClick(true, *plan.nomZad);
      zadanie = true;
    }
  }
  std::string nePokazan;
  // All the steps share one road, so the record's ZabytPrezhnee runs once after the last of them
  // and not between them. A message left in nePokazan turns the whole address into a failure,
  // although the copy has already changed.
  if (EstShagi(plan)) l.Road([&](Canvas& c) { VypolnitShagi(l.lab_, c, plan, nePokazan); });
  if (!nePokazan.empty()) {
    oshibka = nePokazan;
    return otvet(false);
  }
  // Answers are matched by name only now, because the lab they are matched against must already
  // have its task and steps.
  if (!plan.titul && !OtvetyPoImenam(plan.otvety, l.lab_, otvety, oshibka)) return otvet(false);
  *this = std::move(l);
  // The reply uses the plan, the answers and the flag, none of which live in the copy that was
  // just moved from.
  return otvet(true);
}

Pryamougolnik WebLab::RisunokTeorii(std::string_view put, const RazmerTeksta& razmer) {
  const auto celoe = [](std::string_view s, int32_t min, int32_t max, int32_t& n) {
    // Only digits are taken, and at most nine of them, so stoi can neither throw nor overflow: the
    // largest value is 999999999. Signs and spaces are refused, while leading zeros pass, so "003"
    // is 3.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    n = std::stoi(std::string(s));
    return n >= min && n <= max;
  };
  // Exactly two slashes are required. In "PARA/3/2" they stand at 4 and 6, which gives the theme
  // "PARA", the variant "3" and the task "2".
  const size_t a = put.find('/'), b = a == std::string_view::npos ? a : put.find('/', a + 1);
  if (b == std::string_view::npos || put.find('/', b + 1) != std::string_view::npos) return {};
  const std::optional<KodTemy> tema = TemaPoImeni(put.substr(0, a));
  int32_t war = 0, zad = 0;
  // The checks run from left to right, so the theme is known to be valid before its number of
  // tasks becomes the upper limit for the last part.
  if (!tema || !celoe(put.substr(a + 1, b - a - 1), 1, 10, war) || !celoe(put.substr(b + 1), 1, ChisloZadanii(tema), zad))
    return {};
  // A separate lab is set up and driven, so the user's theme, variant and task stay as they are.
  // The frame is made over the page's canvas directly and not through Road, so the record gets
  // none of this.
  Lab lab;
  lab.Zastavka = false;
  RamkaRisunka r(ekran_, razmer);
  VyborTemy(lab, *tema);
  ZakrytieWar(lab, war);
  PuskLab(lab, r);
  ZadMMPosleDialoga(lab, r, true, zad);
  return r.Vidno();
}

Pryamougolnik WebLab::RisunokDlyaFaila(const RazmerTeksta& razmer) {
  // The current lab is drawn without Road, so the record does not grow when a picture is asked
  // for.
  RamkaRisunka r(ekran_, razmer);
  NarisovatLab(lab_, r);
  return r.Vidno();
}

std::string WebLab::OknoZadaniya() const {
  const auto mesto = [](const MestoOkna& m) {
    Json a = Json::Massiv();
    for (const int32_t v : {m.x, m.y, m.w, m.h}) a.Dobavit(v);
    return a;
  };
  // The layout keeps its default value when none is found for the theme and task, so a reader must
  // test it before use. Within a found layout, lab1Top is sent as 0 when the task has no given
  // data.
  Json razmetka;
  if (const std::optional<RazmetkaZadaniya> r = NaitiRazmetkuZadaniya(lab_.st.Tema, lab_.st.NomZad))
    razmetka = Json::Obekt({{"visota", r->visota},
                            {"visotaRE", r->visotaRE},
                            {"lab1Top", r->dano == Dano::net ? 0 : r->lab1Top}});
  return Json::Obekt({{"okno", mesto(kOknoZadaniya)},
                      {"zadRE", mesto(kZadRE)},
                      {"lab1", mesto(kLab1)},
                      {"razmetka", std::move(razmetka)},
                      {"dano", elektr::StrokaDano(lab_)}})
      .Tekst();
}

std::string WebLab::ZadanieHtml(std::string_view bayty) {
  const ParsedText t = ParseTaskText(bayty);
  // A failure is marked by a leading NUL character with the message after it. The string is built
  // with a count because the literal "\0" would convert to an empty string and lose the mark.
  if (!t.ok) return std::string(1, '\0') + t.error;
  return DocumentHtml(t.doc);
}

std::string WebLab::NastroikaNZad() const {
  NZadNastroika n;
  // An empty string, which is not JSON, tells the caller that the theme has no such settings; it
  // must be tested before parsing.
  if (!elektr::NastroikaNZad(lab_.st.Tema, n)) return {};
  return Json::Obekt({{"caption", n.caption}, {"maksimum", n.maksimum}, {"znachenie", n.znachenie}}).Tekst();
}

std::string WebLab::OtchetTekst(const std::string& familiya, const std::string& gruppa,
                                const std::vector<std::string>& teksty, const Moment& moment) const {
  // SobratOtchet gathers the whole report from the lab and the typed texts; the rest only
  // transcribes it. Nothing is drawn or recorded.
  const Otchet o = SobratOtchet(lab_, {familiya, gruppa, teksty, moment});
  Json otvety = Json::Massiv();
  for (const OtvetOtcheta& a : o.otvety)
    otvety.Dobavit(Json::Obekt({{"imya", a.imya},
                                {"osn", a.podpisOsn},
                                {"indeks", a.podpisIndeks},
                                {"edinica", a.edinica},
                                {"vvedeno", a.vvedeno},
                                {"verdikt", SlovoVerdikta(a.verdikt)},
                                {"otmetka", a.otmetka},
                                {"soobshenie", a.soobshenie}}));
  Json strelki = Json::Massiv();
  for (int32_t v : o.strelki) strelki.Dobavit(v);
  namespace s = slova;
  // The headings travel with the data, so the page can lay out the report without a second copy of
  // the words.
  return Json::Obekt({
                         {"kodTemy", o.kodTemy},
                         {"tema", o.tema},
                         {"variant", o.variant},
                         {"rezhim", o.rezhim},
                         {"strelki", strelki},
                         {"familiya", o.familiya},
                         {"gruppa", o.gruppa},
                         {"vremya", TekstMomenta(o.vremya)},
                         {"paneli", PaneliJson(o.paneli)},
                         {"zadanie", Json::Obekt({{"nomer", o.zadanie.nomer}, {"dano", o.zadanie.dano}})},
                         {"otvety", otvety},
                         {"verno", o.verno},
                         {"vsego", o.vsego},
                         {"itog", o.itog},
                         {"slova", Json::Obekt({{"zagolovok", s::kZagolovok}, {"variant", s::kVariant},
                                                {"zadanie", s::kZadanie}, {"student", s::kStudent},
                                                {"gruppa", s::kGruppa}, {"pusto", s::kPusto},
                                                {"otvety", s::kOtvety}, {"velichina", s::kVelichina},
                                                {"otvet", s::kOtvet}, {"edinica", s::kEdinica},
                                                {"ocenka", s::kOcenka}, {"netTeksta", s::kNetTeksta},
                                                {"itog", s::kItog}})},
                     })
      .Tekst();
}

std::string WebLab::Temy() {
  // The themes come in the order of kTemy, while ThemeClick indexes kVseTemy. A position in this
  // array can serve as that index only while both tables keep the same order.
  Json a = Json::Massiv();
  for (const SvedeniyaTemy& t : kTemy)
    a.Dobavit(Json::Obekt({{"imya", t.imya},
                           {"zagolovok", t.zagolovok},
                           {"knopka", t.knopka},
                           {"zadanii", t.zadanii},
                           {"zadanieDialoga", t.zadanieDialoga},
                           {"trehfaz", t.trehfaz}}));
  return a.Tekst();
}

std::string WebLab::Cveta() {
  // Canvas operations and Legendy give a colour as the number of its enum value. Looking one up by
  // position here needs kCveta to stay in that order.
  Json a = Json::Massiv();
  for (const SvedeniyaCveta& c : kCveta) a.Dobavit(Json::Obekt({{"imya", c.imya}, {"nazvanie", c.nazvanie}, {"rgb", TekstRgb({c.r, c.g, c.b})}}));
  return a.Tekst();
}

std::string WebLab::Legendy() {
  Json a = Json::Massiv();
  for (const Legenda& l : kLegendy) {
    // Only the first n entries of a legend are in use. A legend with none still adds an empty
    // array, so the positions of the later ones do not shift.
    Json stroki = Json::Massiv();
    for (int i = 0; i < l.n; ++i)
      stroki.Dobavit(Json::Obekt({{"cvet", static_cast<int>(l.stroki[i].cvet)}, {"tekst", l.stroki[i].tekst}}));
    a.Dobavit(stroki);
  }
  return a.Tekst();
}

std::string WebLab::Slova() {
  Json cveta = Json::Obekt();
  // The colours are keyed by the same words that OtchetTekst and Proverit send as "verdikt", so a
  // verdict finds its colour directly. The list is written by hand: a new verdict has to be added
  // here to get a colour.
  for (Verdikt v : {Verdikt::verno, Verdikt::neverno, Verdikt::netOtveta, Verdikt::neChislo}) {
    const auto c = CvetVerdikta(v);
    cveta[std::string(SlovoVerdikta(v))] = TekstRgb({c[0], c[1], c[2]});
  }
  return Json::Obekt({{"podskazkaVarianta", kPodskazkaVarianta},
                      {"podskazkaTemy", kPodskazkaTemy},
                      {"zagolovokTemy", kZagolovokTemy},
                      {"nachnite", slova::kNachnite},
                      {"vvedite", slova::kVvedite},
                      {"izmenilis", slova::kIzmenilis},
                      {"vosstanovleny", slova::kVosstanovleny},
                      {"vosstanovlenyRanshe", slova::kVosstanovlenyRanshe},
                      {"cvetaVerdiktov", cveta}})
      .Tekst();
}

std::string WebLab::ImenaMetok() {
  std::string s;
  for (const auto& nl : AllLabels()) {
    if (!s.empty()) s += '\x1f';
    s += nl.name;
  }
  return s;
}

std::string WebLab::Podpisi() const {
  std::string s;
  // A flag marks the first label, because a caption may be empty. Testing s.empty() would turn the
  // captions "", "A", "B" into two texts instead of three and shift each one against ImenaMetok.
  bool pervaya = true;
  for (const auto& nl : AllLabels()) {
    if (!pervaya) s += '\x1f';
    pervaya = false;
    s += (lab_.view.*(nl.member)).caption;
  }
  return s;
}

std::string WebLab::Vidimost() const {
  std::string s;
  // One character per label without separators, in the order of AllLabels, so the character at
  // position i belongs to the name at position i.
  for (const auto& nl : AllLabels()) s += (lab_.view.*(nl.member)).visible ? '1' : '0';
  return s;
}

std::vector<int32_t> WebLab::Chisla() const {
  // The array has kChisel slots that start at 0, and the readers find a value by its index, so a
  // new index must stay below kChisel.
  std::vector<int32_t> n(kChisel, 0);
  const ViewState& v = lab_.view;
  const UpDown* ud[3] = {&v.UpD1, &v.UpD2, &v.UpD3};
  for (size_t r = 0; r < 3; ++r) {
    // Each row takes five slots in a fixed order: position, min, max, increment, visible. The
    // third row, r = 2, therefore starts at kUpD1 + 10.
    const size_t i = kUpD1 + 5 * r;
    n[i] = ud[r]->position;
    n[i + 1] = ud[r]->min;
    n[i + 2] = ud[r]->max;
    n[i + 3] = ud[r]->increment;
    n[i + 4] = ud[r]->visible;
  }
  n[kBevLeft] = v.Bev.left;
  n[kBevTop] = v.Bev.top;
  n[kPMenu] = v.PMenuAttached;
  n[kZastavka] = lab_.Zastavka;
  n[kPeremRej] = lab_.mysh.PeremRej;
  n[kRazmRej] = lab_.mysh.RazmRej;
  n[kMyshNagat] = lab_.mysh.MyshNagat;
  n[kNomWar] = lab_.st.NomWar;
  n[kNomZad] = lab_.st.NomZad;
  // No theme is -1, since 0 is the index of a real theme.
  n[kTema] = lab_.st.Tema ? static_cast<int32_t>(Nomer(*lab_.st.Tema)) : -1;
  n[kXPerem] = lab_.kadr.XPerem;
  n[kYPerem] = lab_.kadr.YPerem;
  n[kFazUWid] = lab_.kadr.FazUWid;
  n[kFazIWid] = lab_.kadr.FazIWid;
  n[kZadanii] = ChisloZadanii(lab_.st.Tema);
  return n;
}

std::string WebLab::JsonTekst() const { return JsonLaby(lab_); }

std::string WebLab::OtvetyTekst(const std::vector<std::string>& teksty) const { return JsonOtvetov(lab_, teksty); }

std::string WebLab::Velichiny() const {
  Json a = Json::Massiv();
  // A value that is infinite or not a number is sent as a default Json, because JSON has no number
  // for it.
  for (const Velichina& q : VelichinyOpredelit(lab_))
    a.Dobavit(Json::Obekt({{"imya", q.imya},
                                   {"podpis", q.podpis},
                                   {"osn", q.podpisOsn},
                                   {"indeks", q.podpisIndeks},
                                   {"edinica", q.edinica},
                           {"znachenie", std::isfinite(q.znachenie) ? Json(q.znachenie) : Json()}}));
  return a.Tekst();
}

std::string WebLab::Proverit(const std::vector<std::string>& teksty) const {
  // The right values are worked out anew from the lab at each check, so the texts are judged
  // against its present state.
  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab_);
  const std::vector<Ocenka> ocenki = ProveritOtvety(velichiny, teksty);
  Json a = Json::Massiv();
  // For a text that is not a number the reader's own message is shown; for the other verdicts the
  // text is the verdict's word.
  for (const Ocenka& o : ocenki)
    a.Dobavit(Json::Obekt({{"verdikt", SlovoVerdikta(o.verdikt)},
                                   {"verno", o.verdikt == Verdikt::verno},
                                   {"tekst", o.verdikt == Verdikt::neChislo ? o.otvet.soobshenie
                                                                            : std::string(SlovoVerdikta(o.verdikt))}}));
  // "iz" counts the quantities asked for and not the texts typed: three texts for five quantities
  // still give 5.
  return Json::Obekt({{"ocenki", a},
                              {"verno", ChisloVernyh(ocenki)},
                              {"iz", static_cast<int>(velichiny.size())}})
      .Tekst();
}

std::string WebLab::KlyuchTekst(std::string_view adres) {
  // The reply "klyuch": false means that the address does not ask for the key, which is not an
  // error. An address with a malformed escape also ends here, and PrimenitAdres is then the one
  // that reports its message.
  if (!EtoAdresKlyucha(adres)) return Json::Obekt({{"klyuch", false}}).Tekst();
  PlanKlyucha plan;
  std::string oshibka;
  if (!RazobratAdresKlyucha(adres, plan, oshibka)) return Json::Obekt({{"klyuch", true}, {"oshibka", oshibka}}).Tekst();
  // The key is built from the plan's theme and task alone; the method is static, so no lab on the
  // page is read or changed.
  const Klyuch k = SobratKlyuch(plan.tema, plan.nomZad);
  Json razdely = Json::Massiv();
  for (const RazdelKlyucha& r : k.razdely) {
    Json otvety = Json::Massiv();
    for (const OtvetKlyucha& a : r.otvety)
      otvety.Dobavit(Json::Obekt({{"imya", a.imya},
                                  {"osn", a.podpisOsn},
                                  {"indeks", a.podpisIndeks},
                                  {"edinica", a.edinica},
                                  {"tekst", a.tekst},
                                  {"dopusk", a.tekstDopuska}}));
    razdely.Dobavit(Json::Obekt({{"variant", r.variant},
                                 {"zadanie", r.zadanie},
                                 {"rezhim", r.rezhim},
                                 {"dano", r.dano},
                                 {"paneli", PaneliJson(r.paneli)},
                                 {"otvety", otvety}}));
  }
  namespace s = slova;
  // "oshibka" is present and empty on success, so one field tells the two outcomes apart once
  // "klyuch" is true.
  return Json::Obekt({{"klyuch", true},
                      {"oshibka", ""},
                      {"kodTemy", k.kodTemy},
                      {"tema", k.tema},
                      {"razdely", razdely},
                      {"slova", Json::Obekt({{"zagolovok", s::kKlyuch}, {"poyasnenie", s::kPoyasnenie},
                                             {"nachalnye", s::kNachalnye}, {"dopusk", s::kDopusk},
                                             {"dano", s::kDano}, {"variant", s::kVariant},
                                             {"zadanie", s::kZadanie}, {"velichina", s::kVelichina},
                                             {"otvet", s::kOtvet}, {"edinica", s::kEdinica}})}})
      .Tekst();
}

}  // namespace elektr
