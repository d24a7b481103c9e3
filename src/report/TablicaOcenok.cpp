// The grades as CSV: quoting, the guard against formulas, the rows.
#include "report/TablicaOcenok.h"

namespace elektr {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kKonecStroki = "\r\n";

// Joined with ", ", so two or more names put a comma into the field and PoleCsv then quotes it; an
// empty list gives an empty field.
std::string Spisok(const std::vector<std::string>& imena) {
  std::string s;
  for (const std::string& i : imena) s += (s.empty() ? "" : ", ") + i;
  return s;
}

std::string Chislo(int64_t v, bool izvestno) { return izvestno ? std::to_string(v) : std::string(); }

}  // namespace

std::string PoleCsv(std::string_view tekst) {
  std::string t(tekst);
  // What a spreadsheet would read as the start of a formula.
  if (!t.empty() && (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@' || t[0] == '\t' || t[0] == '\r'))
    t.insert(0, 1, '\'');
  // The apostrophe is already in place here, so it lands inside the quotes: =A1,"x" is written as
  // "'=A1,""x""".
  if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
  std::string q = "\"";
  for (const char c : t) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

std::string TablicaOcenok(const std::vector<StrokaOcenki>& stroki) {
  std::string out(kBom);
  auto stroka = [&out](const std::vector<std::string>& polya) {
    for (size_t i = 0; i < polya.size(); ++i) out += (i ? "," : "") + polya[i];
    out += kKonecStroki;
  };
  std::vector<std::string> zagolovok;
  for (const std::string_view s : kStolbcyOcenok) zagolovok.push_back(PoleCsv(s));
  stroka(zagolovok);
  for (const StrokaOcenki& s : stroki) {
    const ItogOtcheta& i = s.itog;
    const bool ok = i.Oceneno();
    // The order and number of these fields must match kStolbcyOcenok, so a new column is added in
    // both places. The two counts hang on ok: a 0 under "Верно" means graded with nothing right,
    // while a refused record leaves the field empty.
    stroka({PoleCsv(i.familiya), PoleCsv(i.gruppa), PoleCsv(i.tema), Chislo(i.variant, i.variant != 0),
            Chislo(i.zadanie, i.zadanie != 0), PoleCsv(i.vremya), Chislo(i.verno, ok), Chislo(i.vsego, ok),
            PoleCsv(Spisok(i.nevernye)), PoleCsv(Spisok(i.bezOtveta)), PoleCsv(s.fail), PoleCsv(i.prichina)});
  }
  return out;
}

}  // namespace elektr
