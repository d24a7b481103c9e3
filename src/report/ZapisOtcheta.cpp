// The report's record: made from a lab and its report, checked, the lab rebuilt and the answers judged again.
#include "report/ZapisOtcheta.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "canvas/RecordingCanvas.h"
#include "lab/UIzmen.h"
#include "lab/ZapuskLaby.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"
#include "state/Lab.h"
#include "state/Tema.h"

namespace elektr {

namespace {

// An empty text fails too, so a caller that gets true has at least one digit to convert or
// compare.
bool Cifry(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "UpDk=P" as --set writes it; row 0 when it is not that.
PlanLaby::Shag RazobratShag(std::string_view s) {
  const size_t eq = s.find('=');
  const std::string_view imya = s.substr(0, eq);
  const int row = imya == "UpD1" ? 1 : imya == "UpD2" ? 2 : imya == "UpD3" ? 3 : 0;
  const std::optional<int64_t> p = eq == std::string_view::npos ? std::nullopt : CeloeChislo(s.substr(eq + 1));
  // The 64-bit value is held to the int32_t range before the cast, so 4294967297 is refused and
  // not wrapped to 1.
  if (row == 0 || !p || *p < INT32_MIN || *p > INT32_MAX) return {0, 0};
  return {row, static_cast<int32_t>(*p)};
}

// Any row but 1 and 2 gives UpD3, so a caller has to rule out row 0 first.
UpDown& Stroka(Lab& lab, int row) { return row == 1 ? lab.view.UpD1 : row == 2 ? lab.view.UpD2 : lab.view.UpD3; }

std::string ShagTekst(int row, int32_t p) { return "UpD" + std::to_string(row) + "=" + std::to_string(p); }

bool Otkaz(std::string& prichina, std::string s) {
  prichina = std::move(s);
  return false;
}

}  // namespace

// The format stays at its default, kFormatZapisi. The rows are stored as steps to replay, not as
// bare positions: VosstanovitLabu sets them again in this order.
ZapisOtcheta ZapisatOtchet(const Lab& lab, const Otchet& o, std::string_view versiya) {
  ZapisOtcheta z;
  z.versiya = std::string(versiya);
  z.tema = o.kodTemy;
  z.variant = o.variant;
  z.zadanie = o.zadanie.nomer;
  for (const PlanLaby::Shag& s : ShagiKPolozheniyam(lab)) z.shagi.push_back(ShagTekst(s.row, s.position));
  // Empty answers are left out; OcenitZapis starts with an empty text for each quantity, so a
  // missing name and an empty answer come to the same.
  for (const OtvetOtcheta& a : o.otvety)
    if (!a.vvedeno.empty()) z.otvety.emplace_back(a.imya, a.vvedeno);
  z.familiya = o.familiya;
  z.gruppa = o.gruppa;
  z.vremya = MomentIso(o.vremya);
  return z;
}

std::optional<int> SravnitVersii(std::string_view a, std::string_view b) {
  // Each part compared as a number of any length: leading zeros off, then length, then digits.
  auto chasti = [](std::string_view s, std::vector<std::string_view>& out) {
    for (size_t p = 0;;) {
      // For the last part find gives npos, which min turns into the end of the text. A text ending
      // in a point, such as "1.", leaves an empty last part and is refused by Cifry.
      const size_t t = std::min(s.find('.', p), s.size());
      std::string_view c = s.substr(p, t - p);
      if (!Cifry(c)) return false;
      while (c.size() > 1 && c[0] == '0') c.remove_prefix(1);
      out.push_back(c);
      if (t == s.size()) return true;
      p = t + 1;
    }
  };
  std::vector<std::string_view> x, y;
  if (!chasti(a, x) || !chasti(b, y)) return std::nullopt;
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    // A missing part counts as "0", so "1" equals "1.0" and is older than "1.0.1".
    const std::string_view p = i < x.size() ? x[i] : "0", q = i < y.size() ? y[i] : "0";
    // With leading zeros gone the longer number is the larger one: in "1.10" against "1.9" the
    // part "10" wins by length, where comparing the characters alone would put "9" ahead.
    if (p.size() != q.size()) return p.size() < q.size() ? -1 : 1;
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

std::optional<Moment> MomentIzIso(std::string_view s) {
  // YYYY-MM-DDTHH:MM
  if (s.size() != 16 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':') return std::nullopt;
  // Reads n digits from position p; with at most four of them v cannot overflow. Signs and spaces
  // are refused by Cifry.
  auto chislo = [s](size_t p, size_t n, int32_t& v) {
    if (!Cifry(s.substr(p, n))) return false;
    v = 0;
    for (size_t i = p; i < p + n; ++i) v = v * 10 + (s[i] - '0');
    return true;
  };
  Moment m;
  if (!chislo(0, 4, m.god) || !chislo(5, 2, m.mesyac) || !chislo(8, 2, m.den) || !chislo(11, 2, m.chas) ||
      !chislo(14, 2, m.minuta))
    return std::nullopt;
  static constexpr int32_t kDnei[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be checked before it is used as an index into kDnei.
  if (m.god < 1 || m.mesyac < 1 || m.mesyac > 12 || m.den < 1 || m.chas > 23 || m.minuta > 59) return std::nullopt;
  const bool visokosny = (m.god % 4 == 0 && m.god % 100 != 0) || m.god % 400 == 0;
  // The table allows 29 days in February and the second test takes the day away in a common year:
  // 2000-02-29 passes, 2100-02-29 does not.
  if (m.den > kDnei[m.mesyac - 1] || (m.mesyac == 2 && m.den == 29 && !visokosny)) return std::nullopt;
  return m;
}

// Checks the record's own values first and touches lab only once they hold. A refusal during the
// replay or over the answers leaves lab partly set up, so it is usable only after true. On success
// prichina is not cleared; the caller passes it in empty.
bool VosstanovitLabu(const ZapisOtcheta& z, std::string_view versiya, Lab& lab, std::string& prichina) {
  if (z.format > kFormatZapisi || z.format < 1)
    return Otkaz(prichina, "запись формата " + std::to_string(z.format) + ", эта программа читает формат " +
                               std::to_string(kFormatZapisi));
  const std::optional<int> v = SravnitVersii(z.versiya, versiya);
  if (!v) return Otkaz(prichina, "версия программы не читается: «" + OdnaStrokaUtf8(z.versiya, 40) + "»");
  if (*v > 0)
    return Otkaz(prichina, "отчёт сделан версией " + z.versiya + ", более новой, чем эта (" + std::string(versiya) + ")");
  for (const std::string* t : {&z.familiya, &z.gruppa, &z.tema, &z.vremya})
    if (t->size() > kMaxTeksta) return Otkaz(prichina, "слишком длинный текст в записи");
  // These counts bound the work further down: at most kMaxShagov rows are replayed and kMaxOtvetov
  // answers looked up.
  if (z.shagi.size() > kMaxShagov) return Otkaz(prichina, "слишком много рядов в записи");
  if (z.otvety.size() > kMaxOtvetov) return Otkaz(prichina, "слишком много ответов в записи");
  for (const auto& [imya, tekst] : z.otvety)
    if (imya.size() > kMaxTeksta || tekst.size() > kMaxTeksta) return Otkaz(prichina, "слишком длинный текст в записи");

  const std::optional<KodTemy> tema = TemaPoImeni(z.tema);
  if (!tema) return Otkaz(prichina, "неизвестная тема «" + OdnaStrokaUtf8(z.tema, 40) + "»");
  // The range check also makes the later cast of the variant to int32_t lossless; the task gets
  // the same from its own check, whose upper end depends on the theme.
  if (z.variant < 1 || z.variant > 10) return Otkaz(prichina, "вариант " + std::to_string(z.variant) + " вне 1..10");
  const int32_t zadanii = Svedeniya(*tema).zadanii;
  if (z.zadanie < 1 || z.zadanie > zadanii)
    return Otkaz(prichina, "задание " + std::to_string(z.zadanie) + " вне 1.." + std::to_string(zadanii) + " темы " +
                               z.tema);
  // The moment is only checked; rebuilding the lab does not use it.
  if (!MomentIzIso(z.vremya)) return Otkaz(prichina, "дата не читается: «" + OdnaStrokaUtf8(z.vremya, 40) + "»");

  // The lab as the student starts it: theme, variant, "Пуск", the task.
  lab = Lab();
  // Starting the lab and setting rows need a canvas to draw on; nothing here reads what is drawn.
  RecordingCanvas c;
  ZapustitLabu(lab, c, *tema, static_cast<int32_t>(z.variant), static_cast<int32_t>(z.zadanie));
  // The rows in order, each within its range; where each was set last is where it must end.
  std::map<int, int32_t> posledni;
  for (const std::string& s : z.shagi) {
    const PlanLaby::Shag sh = RazobratShag(s);
    if (sh.row == 0) return Otkaz(prichina, "ряд не читается: «" + OdnaStrokaUtf8(s, 40) + "»");
    // Looked up anew for each step, so visibility and range are those that hold after the steps
    // before it.
    const UpDown& u = Stroka(lab, sh.row);
    if (!u.visible) return Otkaz(prichina, "в этой теме нет ряда UpD" + std::to_string(sh.row));
    if (sh.position < u.min || sh.position > u.max)
      return Otkaz(prichina, ShagTekst(sh.row, sh.position) + " вне " + std::to_string(u.min) + ".." +
                                 std::to_string(u.max));
    c.Clear();
    UstanovitStroku(lab, c, sh.row, sh.position);
    posledni[sh.row] = sh.position;
  }
  // Compared only after the last step, because a row may pass through several positions: UpD1=3
  // and then UpD1=5 has to end at 5. A row that stands elsewhere at the end refuses the record.
  for (const auto& [row, p] : posledni)
    if (Stroka(lab, row).position != p)
      return Otkaz(prichina, "ряды не сходятся: " + ShagTekst(row, p) + ", а в работе " +
                                 std::to_string(Stroka(lab, row).position));

  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab);
  std::vector<bool> dano(velichiny.size(), false);
  for (const auto& otvet : z.otvety) {
    const std::string& imya = otvet.first;
    const auto it = std::find_if(velichiny.begin(), velichiny.end(), [&imya](const Velichina& q) { return q.imya == imya; });
    if (it == velichiny.end()) return Otkaz(prichina, "в этой работе нет величины «" + OdnaStrokaUtf8(imya, 40) + "»");
    const auto i = static_cast<size_t>(it - velichiny.begin());
    // A second answer to the same quantity is refused here, so the grading never has to choose
    // between two texts.
    if (dano[i]) return Otkaz(prichina, "ответ на " + imya + " записан дважды");
    dano[i] = true;
  }
  return true;
}

// Copies what identifies the report first, so that a refused record still shows whose it was, then
// rebuilds the lab and judges the texts against it.
ItogOtcheta OcenitZapis(const ZapisOtcheta& z, std::string_view versiya) {
  ItogOtcheta r;
  // VosstanovitLabu checks these lengths too, but the texts are copied before it runs. One text
  // that is too long leaves all three fields empty.
  const bool korotkie = z.familiya.size() <= kMaxTeksta && z.gruppa.size() <= kMaxTeksta && z.tema.size() <= kMaxTeksta;
  if (korotkie) {
    r.familiya = z.familiya;
    r.gruppa = z.gruppa;
    r.tema = z.tema;
  }
  r.variant = z.variant;
  r.zadanie = z.zadanie;
  if (const std::optional<Moment> m = MomentIzIso(z.vremya)) {
    r.vremya = MomentIso(*m);
    // Index 10 is the T between date and time: "2026-12-25T09:05" becomes "2026-12-25 09:05".
    r.vremya[10] = ' ';
  }
  Lab lab;
  if (!VosstanovitLabu(z, versiya, lab, r.prichina)) return r;

  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab);
  // Texts, quantities and verdicts share one index, so the answers are first put into the order of
  // velichiny, whatever their order in the record.
  std::vector<std::string> teksty(velichiny.size());
  for (const auto& [imya, tekst] : z.otvety)
    for (size_t i = 0; i < velichiny.size(); ++i)
      if (velichiny[i].imya == imya) teksty[i] = tekst;
  const std::vector<Ocenka> ocenki = ProveritOtvety(velichiny, teksty);
  for (size_t i = 0; i < velichiny.size(); ++i) {
    const Verdikt v = ocenki[i].verdikt;
    // A text that is not a number is listed with the wrong answers; only a missing answer goes to
    // the other list.
    if (v == Verdikt::neverno || v == Verdikt::neChislo) r.nevernye.push_back(velichiny[i].podpis);
    if (v == Verdikt::netOtveta) r.bezOtveta.push_back(velichiny[i].podpis);
  }
  r.verno = ChisloVernyh(ocenki);
  // Unanswered quantities count in the total as well.
  r.vsego = static_cast<int32_t>(velichiny.size());
  return r;
}

}  // namespace elektr
