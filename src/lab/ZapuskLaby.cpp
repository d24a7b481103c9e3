// Lab-run options: the table parser, numbers as written, the checked plan and its steps.
#include "lab/ZapuskLaby.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/Roads.h"
#include "lab/UIzmen.h"
#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"
#include "state/Chisla.h"
#include "state/Kadr.h"

namespace elektr {

namespace {

// Turns typed options into a lab in the requested state. RazobratOpcii matches the arguments to a
// table and fills an Opcii list, from which ProveritZapusk or ProveritKlyuch makes either a plan
// or a one-line message. The lab must be started, for instance by ZapustitLabu, before
// VypolnitShagi carries out the plan, because the steps act on the rows that lab shows.
// OtvetyPoImenam likewise needs the lab, whose quantities decide which answer names exist. Checks
// stop at the first error and leave its text in oshibka.
constexpr std::string_view kProbely = " \t\n\v\f\r";

std::string_view Obrezat(std::string_view s) {
  const size_t b = s.find_first_not_of(kProbely);
  // Past this test there is a non-blank character, so the search for the last one below cannot
  // fail.
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kProbely) - b + 1);
}

bool Cifra(char c) { return c >= '0' && c <= '9'; }

// A UTF-8 byte that continues a character.
bool Prodolzhenie(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The result points into the table, so it is valid only as long as the table is.
const Opciya* Naiti(std::span<const Opciya> tablica, std::string_view imya) {
  for (const Opciya& o : tablica)
    if (imya == o.imya) return &o;
  return nullptr;
}

// A double in the shortest form printf's "%g" gives ("512", "1.52588e-05"), in any locale.
std::string Chislo(double v) { return TekstG(v, 6); }

// The digits of a well-formed decimal turned into the nearest double; false when the value is out
// of the double's range.
bool VDouble(std::string_view s, double& v) { return ChitatChislo(s, v) == Prochteno::chislo && std::isfinite(v); }

// Limits the value before the cast, which would otherwise change it: 3000000000 becomes
// 2147483647.
int32_t Do32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string NetTemy(std::string_view kod) { return "unknown theme code: " + OdnaStrokaUtf8(kod); }

// --task K within the theme's tasks; false with the message.
bool Zadanie(const Opcii& opcii, std::optional<KodTemy> tema, std::optional<int32_t>& nomZad, std::string& oshibka) {
  const std::string v = opcii.Znachenie("task");
  const auto k = CeloeChislo(v);
  const int32_t n = ChisloZadanii(tema);
  // The range is tested on the 64-bit value, so a huge number is refused here and the cast below
  // loses nothing.
  if (!k || *k < 1 || *k > n) {
    oshibka = "task of " + std::string(ImyaTemy(tema)) + " must be 1.." + std::to_string(n) + ": " + OdnaStrokaUtf8(v);
    return false;
  }
  nomZad = static_cast<int32_t>(*k);
  return true;
}

}  // namespace

bool Opcii::Est(std::string_view imya) const {
  return std::any_of(spisok_.begin(), spisok_.end(), [imya](const auto& p) { return p.first == imya; });
}

// Gives the first match; RazobratOpcii refuses a second one for options that are not repeatable.
std::string Opcii::Znachenie(std::string_view imya) const {
  for (const auto& p : spisok_)
    if (p.first == imya) return p.second;
  return {};
}

std::vector<std::string> Opcii::Vse(std::string_view imya) const {
  std::vector<std::string> out;
  for (const auto& p : spisok_)
    if (p.first == imya) out.push_back(p.second);
  return out;
}

bool RazobratOpcii(std::span<const std::string> args, std::span<const Opciya> tablica, Opcii& out,
                   std::string& oshibka) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // A bare "--" is refused here along with "-x", both as unknown options; a word without a dash
    // is an unexpected argument.
    if (!a.starts_with("--") || a.size() == 2) {
      oshibka = (a.starts_with('-') ? "unknown option " : "unexpected argument: ") + OdnaStrokaUtf8(a);
      return false;
    }
    // Only the first "=" separates name and value, so "--set=UpD1=5" gives the name "set" and the
    // value "UpD1=5".
    const size_t eq = a.find('=');
    const std::string_view imya = a.substr(2, eq == std::string_view::npos ? std::string_view::npos : eq - 2);
    const Opciya* o = Naiti(tablica, imya);
    if (!o) {
      oshibka = "unknown option " + OdnaStrokaUtf8(a.substr(0, eq));
      return false;
    }
    const std::string polnoe = "--" + std::string(imya);
    // Looks in out, so options already there from an earlier call count as given too.
    if (!o->povtoryaemaya && out.Est(o->imya)) {
      oshibka = polnoe + " is given more than once";
      return false;
    }
    std::string znachenie;
    if (o->znachenie) {
      if (eq != std::string_view::npos) {
        znachenie = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it starts with. That lets "--xperem -5" work, and it
        // also makes "--theme --title" read "--title" as the theme.
        znachenie = args[++i];
      }
      // Catches both a value left out at the end of the arguments and an empty one, as in
      // "--theme=".
      if (znachenie.empty()) {
        oshibka = polnoe;
        oshibka.append(" needs a value: ").append(polnoe).append(" ").append(o->znachenie);
        return false;
      }
      if (znachenie.find_first_of("\n\r") != std::string::npos) {
        oshibka = polnoe + ": the value has a line break: " + OdnaStrokaUtf8(znachenie);
        return false;
      }
    } else if (eq != std::string_view::npos) {
      oshibka = polnoe + " takes no value: " + OdnaStrokaUtf8(a);
      return false;
    }
    // Options are added as they are read, so after a failure out still holds those before the
    // wrong one.
    out.Dobavit(std::string(imya), std::move(znachenie));
  }
  return true;
}

std::string OdnaStrokaUtf8(std::string_view s, size_t dlina) {
  // Where each character starts.
  std::vector<size_t> nachala;
  // Counting starts instead of bytes keeps a cut from splitting a character.
  for (size_t i = 0; i < s.size(); ++i)
    if (!Prodolzhenie(s[i])) nachala.push_back(i);
  std::string_view golova = s, hvost;
  if (nachala.size() > dlina && dlina >= 10) {
    // Three tenths go to the end, and one character is kept for the ellipsis: with dlina 100 the
    // start gets 69 and the end 30. Below 10 nothing is cut.
    const size_t vHvoste = dlina * 3 / 10;
    golova = s.substr(0, nachala[dlina - vHvoste - 1]);
    hvost = s.substr(nachala[nachala.size() - vHvoste]);
  }
  std::string out;
  auto dobavit = [&out](std::string_view chast) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : chast) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else if (u < 0x20 || u == 0x7f) out += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
      else out += c;
    }
  };
  // Escaping follows the cut, so escapes can make the result longer than dlina.
  dobavit(golova);
  if (!hvost.empty()) {
    out += "\u2026";
    dobavit(hvost);
  }
  return out;
}

std::optional<int64_t> CeloeChislo(std::string_view s) {
  s = Obrezat(s);
  bool minus = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    minus = s[0] == '-';
    s.remove_prefix(1);
  }
  // A sign alone is refused, and so is a blank between sign and digits.
  if (s.empty() || !std::all_of(s.begin(), s.end(), Cifra)) return std::nullopt;
  // Accumulated negatively, so that the lowest value fits too.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t v = 0;
  for (const char c : s) {
    const int d = c - '0';
    // Division rounds toward zero, so the limit is the smallest v for which v * 10 - d still fits.
    // Below it the value sticks at kMin, and further digits keep it there. "42" goes through -4
    // and -42.
    v = v < (kMin + d) / 10 ? kMin : v * 10 - d;
  }
  // kMin has no positive counterpart, so negating it would overflow; the largest value stands in
  // for it.
  if (!minus) return v == kMin ? std::numeric_limits<int64_t>::max() : -v;
  return v;
}

std::optional<double> DesyatichnoeChislo(std::string_view s) {
  s = Obrezat(s);
  std::string chistoe;  // what the conversion reads: no leading '+'
  size_t p = 0;
  bool minus = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    minus = s[p] == '-';
    if (minus) chistoe += '-';
    ++p;
  }
  // The power of ten of the first nonzero digit, from the digits before the point and the zeros
  // that lead.
  int64_t celyh = 0, nulei = 0, znachashchih = 0;
  bool tochka = false;
  for (; p < s.size(); ++p) {
    if (Cifra(s[p])) {
      if (!tochka) ++celyh;
      // Zeros count as leading on both sides of the point until the first nonzero digit; later
      // zeros are significant.
      if (znachashchih == 0 && s[p] == '0') ++nulei;
      else ++znachashchih;
    } else if (s[p] == '.' && !tochka) {
      tochka = true;
    } else {
      break;
    }
    chistoe += s[p];
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
  if (nulei + znachashchih == 0) return std::nullopt;
  int64_t poryadok = 0;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    chistoe += s[p++];
    bool minusP = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
      minusP = s[p] == '-';
      chistoe += s[p++];
    }
    const size_t nachalo = p;
    for (; p < s.size() && Cifra(s[p]); ++p) {
      chistoe += s[p];
      // The cap keeps a long exponent from overflowing, and it is far beyond the 400 tested below,
      // so the outcome does not change.
      poryadok = std::min<int64_t>(poryadok * 10 + (s[p] - '0'), int64_t{1} << 40);
    }
    // An exponent mark needs digits after it: "2e" and "2e+" are refused.
    if (p == nachalo) return std::nullopt;
    if (minusP) poryadok = -poryadok;
  }
  // Whatever the scan stopped at makes the text invalid, such as the comma in "1,5" or the x in
  // "0x10".
  if (p != s.size()) return std::nullopt;
  const double nol = minus ? -0.0 : 0.0;
  // A zero is settled before its exponent is looked at, so "0e999" is 0 and not infinity.
  if (znachashchih == 0) return nol;
  // Leading zeros before the point lower the power only as far as they stand after it.
  const int64_t stepen = poryadok + (celyh - nulei) - 1;
  const double beskonechnost = minus ? -HUGE_VAL : HUGE_VAL;
  // Doubles end near 1e308 and 5e-324, so powers beyond 400 either way need no conversion.
  if (stepen > 400) return beskonechnost;
  if (stepen < -400) return nol;
  double v = 0;
  if (VDouble(chistoe, v)) return v;
  // Closer to the limits the conversion itself can fail; the sign of the power then tells too
  // large from too small.
  return stepen > 0 ? beskonechnost : nol;
}

ProverkaZapuska ProveritZapusk(const Opcii& opcii) {
  ProverkaZapuska r;
  // Returns r while its plan is still empty; the plan is moved in only at the very end, so a
  // result with a message has no plan.
  auto otkaz = [&r](std::string s) {
    r.oshibka = std::move(s);
    return r;
  };
  PlanLaby plan;
  plan.titul = opcii.Est("title");
  const std::string temaArg = opcii.Znachenie("theme");
  if (!plan.titul) {
    if (!opcii.Est("theme")) return otkaz("--theme CODE is needed (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo), or --title");
    plan.tema = TemaPoImeni(temaArg);
    if (!plan.tema) return otkaz(NetTemy(temaArg));
    if (!opcii.Est("variant")) return otkaz("--variant N (1..10) is needed");
    const std::string v = opcii.Znachenie("variant");
    const auto n = CeloeChislo(v);
    if (!n || *n < 1 || *n > 10) return otkaz("variant must be 1..10: " + OdnaStrokaUtf8(v));
    plan.nomWar = static_cast<int32_t>(*n);
  } else if (opcii.Est("theme") || opcii.Est("variant") || opcii.Est("task") || opcii.Est("set")) {
    return otkaz("--title cannot be combined with --theme, --variant, --task or --set");
  }
  if (plan.titul && opcii.Est("given")) return otkaz("--given needs a lab (--theme, --variant)");

  // Comes after the theme check because the range of tasks depends on the theme; with --title a
  // task has been refused already.
  if (opcii.Est("task") && !Zadanie(opcii, plan.tema, plan.nomZad, r.oshibka)) return r;
  for (const std::string& s : opcii.Vse("set")) {
    const size_t eq = s.find('=');
    const std::string_view imya = std::string_view(s).substr(0, eq);
    const int row = imya == "UpD1" ? 1 : imya == "UpD2" ? 2 : imya == "UpD3" ? 3 : 0;
    // "UpD2=35" gives row 2 and position 35; "UpD2" and "=35" give no position and are refused
    // just below.
    const auto pos = eq != std::string::npos && eq > 0 ? CeloeChislo(std::string_view(s).substr(eq + 1)) : std::nullopt;
    if (row == 0 || !pos)
      return otkaz("--set needs UpD1=P, UpD2=P or UpD3=P with a whole number P: " + OdnaStrokaUtf8(s));
    plan.shagi.push_back({row, Do32(*pos)});
  }
  if (opcii.Est("masht")) {
    const std::string v = opcii.Znachenie("masht");
    const auto m = DesyatichnoeChislo(v);
    // A number too small to hold has become 0 and is refused here. One too large is infinity,
    // which counts as positive and goes on to OgranichitMasht.
    if (!m || !(*m > 0)) return otkaz("--masht needs a positive number: " + OdnaStrokaUtf8(v));
    plan.masht = OgranichitMasht(*m);
    // A scale brought into range is not an error: the run goes on and the note tells which value
    // is used.
    if (*plan.masht != *m)
      plan.zamechaniya.push_back("--masht " + OdnaStrokaUtf8(v) + " is outside " + Chislo(kMashtMin) + ".." +
                                 Chislo(kMashtMax) + "; using " + Chislo(*plan.masht));
  }
  // Both offsets pass the same check; cel points at the field of the plan to fill.
  for (const auto& [imya, cel] : {std::pair{"xperem", &plan.xperem}, std::pair{"yperem", &plan.yperem}}) {
    if (!opcii.Est(imya)) continue;
    const std::string v = opcii.Znachenie(imya);
    const auto n = CeloeChislo(v);
    if (!n) return otkaz("--" + std::string(imya) + " needs a whole number: " + OdnaStrokaUtf8(v));
    *cel = Do32(*n);
  }
  if (opcii.Est("view")) {
    const std::string w = opcii.Znachenie("view");
    if (w != "lin" && w != "fazu" && w != "fazi" && w != "all")
      return otkaz("--view must be lin, fazu, fazi or all: " + OdnaStrokaUtf8(w));
    // "lin" sets neither flag and "all" sets both.
    plan.wid = PlanLaby::Wid{w == "fazu" || w == "all", w == "fazi" || w == "all"};
  }
  for (const std::string& s : opcii.Vse("given")) {
    const size_t eq = s.find('=');
    const std::string_view znachenie = eq == std::string::npos ? std::string_view() : std::string_view(s).substr(eq + 1);
    if (eq == std::string::npos || eq == 0 || Obrezat(znachenie).empty())
      return otkaz("--given needs NAME=VALUE: " + OdnaStrokaUtf8(s));
    // The name is trimmed but the value is kept as typed, even though a blank value was refused
    // above.
    plan.otvety.emplace_back(std::string(Obrezat(std::string_view(s).substr(0, eq))), std::string(znachenie));
  }
  r.plan = std::move(plan);
  return r;
}

bool VypolnitShagi(Lab& lab, Canvas& c, const PlanLaby& plan, std::string& oshibka) {
  for (const PlanLaby::Shag& s : plan.shagi) {
    const UpDown& u = s.row == 1 ? lab.view.UpD1 : s.row == 2 ? lab.view.UpD2 : lab.view.UpD3;
    // Tested just before each step, so a hidden row stops the run before scale, offsets and view
    // are applied.
    if (!u.visible) {
      oshibka = "UpD" + std::to_string(s.row) + " is not shown in this theme";
      return false;
    }
    UstanovitStroku(lab, c, s.row, s.position);
  }
  // Written straight into kadr, so that one redraw below covers scale and both offsets. The scale
  // is not limited here; ProveritZapusk has done it.
  if (plan.masht) lab.kadr.Masht = *plan.masht;
  if (plan.xperem) lab.kadr.XPerem = *plan.xperem;
  if (plan.yperem) lab.kadr.YPerem = *plan.yperem;
  if (plan.wid) {
    // This redraw already uses the new scale and offsets, so PeremRedraw is needed only without a
    // view.
    WidKomanda(lab, c, plan.wid->fazU, plan.wid->fazI);
  } else if (EstShagi(plan)) {
    PeremRedraw(lab, c);
  }
  return true;
}

// A plan for a lab is true even with no further options, so VypolnitShagi redraws once for it.
bool EstShagi(const PlanLaby& plan) { return !plan.titul || plan.masht || plan.xperem || plan.yperem || plan.wid; }

void ZapustitLabu(Lab& lab, Canvas& c, KodTemy tema, int32_t nomWar, int32_t nomZad) {
  // Theme and variant go in before PuskLab, which reads them; the task goes in after, because
  // PuskLab sets it to 1.
  VyborTemy(lab, tema);
  lab.st.NomWar = nomWar;
  PuskLab(lab, c);
  ZadMMPosleDialoga(lab, c, true, nomZad);
}

std::vector<PlanLaby::Shag> ShagiKPolozheniyam(const Lab& lab) {
  const ViewState& v = lab.view;
  const std::pair<int, const UpDown*> stroki[] = {{1, &v.UpD1}, {2, &v.UpD2}, {3, &v.UpD3}};
  std::vector<PlanLaby::Shag> shagi;
  // Row 3 goes first here and is skipped in the loop, so it is listed once; stepped later, it
  // would rescale the reactances that rows 1 and 2 had set.
  if (lab.st.Tema == KodTemy::REZI && v.UpD3.visible) shagi.push_back({3, v.UpD3.position});
  for (const auto& [row, u] : stroki)
    if (u->visible && !(row == 3 && lab.st.Tema == KodTemy::REZI)) shagi.push_back({row, u->position});
  return shagi;
}

ProverkaKlyucha ProveritKlyuch(const Opcii& opcii) {
  ProverkaKlyucha r;
  // With several of these given, the message names the first in this list, not the first typed.
  for (const char* lishnee : {"title", "variant", "set", "masht", "xperem", "yperem", "view", "given"})
    if (opcii.Est(lishnee)) {
      r.oshibka = "--key covers every variant and its starting values; it takes no --" + std::string(lishnee);
      return r;
    }
  if (!opcii.Est("theme")) {
    r.oshibka = "--key needs --theme CODE (POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo)";
    return r;
  }
  PlanKlyucha plan;
  const std::optional<KodTemy> tema = TemaPoImeni(opcii.Znachenie("theme"));
  if (!tema) {
    r.oshibka = NetTemy(opcii.Znachenie("theme"));
    return r;
  }
  plan.tema = *tema;
  // Without --task nomZad stays empty, which stands for all tasks of the theme.
  if (opcii.Est("task") && !Zadanie(opcii, tema, plan.nomZad, r.oshibka)) return r;
  r.plan = plan;
  return r;
}

bool OtvetyPoImenam(const std::vector<std::pair<std::string, std::string>>& pary, const Lab& lab,
                    std::vector<std::string>& otvety, std::string& oshibka) {
  const std::vector<Velichina> velichiny = VelichinyOpredelit(lab);
  // One empty string a quantity, so those without an answer stay "" and the order matches
  // velichiny.
  otvety.assign(velichiny.size(), std::string());
  std::vector<bool> dano(velichiny.size(), false);
  for (const auto& [imya, znachenie] : pary) {
    const int k = NaitiVelichinu(velichiny, imya);
    if (k < 0) {
      std::string imena;
      for (const Velichina& v : velichiny) imena += (imena.empty() ? "" : " ") + v.imya;
      oshibka = "--given: no quantity " + OdnaStrokaUtf8(imya) + " in this lab (" + imena + ")";
      return false;
    }
    const size_t i = static_cast<size_t>(k);
    // Marked by quantity and not by the typed name, so two names that lead to the same quantity
    // also count as a repeat.
    if (dano[i]) {
      oshibka = "--given " + imya + " is given more than once";
      return false;
    }
    dano[i] = true;
    // Stored before the check, so after a failure otvety may be partly filled and should not be
    // used.
    otvety[i] = znachenie;
    if (RazobratOtvet(znachenie).vid != Razbor::chislo) {
      oshibka = "--given " + imya + ": not a number: " + OdnaStrokaUtf8(znachenie);
      return false;
    }
  }
  return true;
}

}  // namespace elektr
