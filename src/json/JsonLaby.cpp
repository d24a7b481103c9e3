// JSON of the labels, the arrow controls, the state variables and the answers, by their names.
#include "json/JsonLaby.h"

#include <cmath>
#include <string>

#include "json/Json.h"
#include "model/ProverkaOtvetov.h"
#include "state/Lab.h"

namespace elektr {

namespace {

// A code character as a string of that character (Latin-1); "\u0000" for the unset one.
std::string Ch(char c) {
  // Plain char may be signed; without the cast, codes from 0x80 up would be negative and take the
  // one-byte branch.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x80) return std::string(1, c);
  // Two UTF-8 bytes cover the rest of Latin-1: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  // A raw byte would be replaced by U+FFFD when the text is written.
  return {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
}

// Elements [first..] of an array, as the list of their values.
template <class A>
Json Spisok(const A& a, size_t first) {
  Json out = Json::Massiv();
  // Integer elements go through double as well, and the writer prints integral values up to 2^53
  // without a decimal point. When first is not below the size, the list stays empty.
  for (size_t i = first; i < a.size(); ++i) out.Dobavit(static_cast<double>(a[i]));
  return out;
}

Json UpDownJson(const UpDown& u) {
  return Json::Obekt({{"position", u.position},
                      {"min", u.min},
                      {"max", u.max},
                      {"increment", u.increment},
                      {"visible", u.visible}});
}

}  // namespace

std::string JsonLaby(const Lab& lab) {
  Json labels = Json::Obekt();
  for (const auto& nl : AllLabels()) {
    const Label& l = lab.view.*(nl.member);
    // Fields are keyed by name, so two labels with one name would leave just the later one.
    labels[std::string(nl.name)] = Json::Obekt({{"caption", l.caption}, {"visible", l.visible}});
  }
  const ViewState& v = lab.view;
  Json updown = Json::Obekt({{"UpD1", UpDownJson(v.UpD1)}, {"UpD2", UpDownJson(v.UpD2)}, {"UpD3", UpDownJson(v.UpD3)}});

  const LabState& st = lab.st;
  const Kadr& k = lab.kadr;
  // An array keeps its order, unlike the fields of an object: left first, then top.
  Json bev = Json::Massiv();
  bev.Dobavit(v.Bev.left);
  bev.Dobavit(v.Bev.top);
  // The order of the entries here does not reach the output, because the writer sorts fields by
  // name. The second argument of Spisok is the first index written, so PostZn, IzmenZn, NaprL and
  // NaprC leave out element 0, while the other arrays are written whole.
  Json state = Json::Obekt({
      {"NomWar", st.NomWar},       {"NomZad", st.NomZad},       {"Tema", ImyaTemy(st.Tema)},
      {"NulProv", st.NulProv},     {"Regim", st.Regim},         {"FazaIzm", Ch(st.FazaIzm)},
      {"TipNagr", Ch(st.TipNagr)}, {"TipReak", Ch(st.TipReak)}, {"PovTok", Ch(st.PovTok)},
      {"PostZn", Spisok(st.PostZn, 1)},   {"IzmenZn", Spisok(st.IzmenZn, 1)}, {"SoprR", Spisok(st.SoprR, 0)},
      {"SoprXL", Spisok(st.SoprXL, 0)},   {"SoprXC", Spisok(st.SoprXC, 0)},   {"PolnZ", st.PolnZ},
      {"UIst", st.UIst},           {"UReak", st.UReak},         {"TokR", Spisok(st.TokR, 0)},
      {"TokL", Spisok(st.TokL, 0)}, {"TokC", Spisok(st.TokC, 0)}, {"TokI", Spisok(st.TokI, 0)},
      {"NaprR", Spisok(st.NaprR, 0)}, {"NaprL", Spisok(st.NaprL, 1)}, {"NaprC", Spisok(st.NaprC, 1)},
      {"MoschP", st.MoschP},       {"StrCxem", lab.cx.StrCxem}, {"NomCxem", lab.cx.NomCxem},
      {"ZapX", lab.cx.ZapX},       {"ZapY", lab.cx.ZapY},       {"Masht", k.Masht},
      {"XPerem", k.XPerem},        {"YPerem", k.YPerem},        {"FazUWid", k.FazUWid},
      {"FazIWid", k.FazIWid},      {"XN", k.XN},                {"YN", k.YN},
      {"Xn", k.Xn},                {"Yn", k.Yn},                {"Xa", k.Xa},
      {"Ya", k.Ya},                {"Xb", k.Xb},                {"Yb", k.Yb},
      {"Xc", k.Xc},                {"Yc", k.Yc},                {"Zastavka", lab.Zastavka},
      {"PeremRej", lab.mysh.PeremRej}, {"RazmRej", lab.mysh.RazmRej}, {"Bev", bev},
  });
  return Json::Obekt({{"labels", labels}, {"updown", updown}, {"state", state}}).Tekst();
}

std::string JsonOtvetov(const Lab& lab, const std::vector<std::string>& otvety) {
  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab);
  // The loop below reads ocenki by the index of velichiny, so it relies on one assessment for each
  // quantity, in the same order.
  const std::vector<Ocenka> ocenki = ProveritOtvety(velichiny, otvety);
  Json a = Json::Massiv();
  for (size_t i = 0; i < velichiny.size(); ++i) {
    const Velichina& q = velichiny[i];
    // "given" is null whenever the answer was not read as a number, so an empty answer and an
    // unreadable one differ here by the verdict alone. "value" is null when the quantity is
    // infinite or NaN.
    a.Dobavit(Json::Obekt({
        {"name", q.imya},
        {"caption", q.podpis},
        {"unit", q.edinica},
        {"value", std::isfinite(q.znachenie) ? Json(q.znachenie) : Json()},
        {"given", ocenki[i].otvet.vid == Razbor::chislo ? Json(ocenki[i].otvet.znachenie) : Json()},
        {"verdict", SlovoVerdikta(ocenki[i].verdikt)},
    }));
  }
  return a.Tekst();
}

}  // namespace elektr
