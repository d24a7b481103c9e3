// The options of a lab run (theme, variant, task, rows, scale, offsets, view, answers): parsed and
// checked once for every shell, and the steps after the lab start that they ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas/Canvas.h"
#include "state/Lab.h"
#include "state/Tema.h"

namespace elektr {

// One option: "--imya VALUE" (or "--imya=VALUE") when `znachenie` names its value, a flag when it
// is nullptr.
struct Opciya {
  const char* imya;
  const char* znachenie;
  bool povtoryaemaya;
  const char* opisanie;
};

// The options of a lab run, in the order --help lists them.
inline constexpr Opciya kOpciiLaby[] = {
    {"theme", "CODE", false, "start the lab of a theme: POST, POSL, PARA, REZI, ZWEZNn, ZWEZNo"},
    {"variant", "N", false, "the variant, 1 to 10"},
    {"title", nullptr, false, "stay on the title screen"},
    {"task", "K", false, "choose task K as the \"Задание\" menu does"},
    {"set", "UpDk=P", true, "step row k (1, 2, 3) to position P, clamped; repeatable, in order"},
    {"masht", "M", false, "scale of the vector diagrams (kept within its range)"},
    {"xperem", "X", false, "horizontal offset of the diagrams"},
    {"yperem", "Y", false, "vertical offset of the diagrams"},
    {"view", "V", false, "view of the \"Вектор\" menu: lin, fazu, fazi or all"},
    {"given", "NAME=VALUE", true, "the student's answer to quantity NAME (as --answers names it); repeatable"},
};

// The options as given: names (without dashes) and values, in order.
class Opcii {
 public:
  bool Est(std::string_view imya) const;
  // The value of a single-valued option ("" when absent).
  std::string Znachenie(std::string_view imya) const;
  // Every value of a repeatable option, in order.
  std::vector<std::string> Vse(std::string_view imya) const;
  void Dobavit(std::string imya, std::string znachenie) { spisok_.emplace_back(std::move(imya), std::move(znachenie)); }
  const std::vector<std::pair<std::string, std::string>>& Spisok() const { return spisok_; }

 private:
  std::vector<std::pair<std::string, std::string>> spisok_;
};

// Parses arguments ("--name VALUE", "--name=VALUE", "--flag") against the table; false with a
// one-line message naming the argument as typed: an unknown option, a stray argument, a missing or
// empty value, a value with a line break, a flag with a value, or a single-valued option given twice.
bool RazobratOpcii(std::span<const std::string> args, std::span<const Opciya> tablica, Opcii& out,
                   std::string& oshibka);

// A value shown in a one-line message: control characters escaped (\n, \t, \x01), and a value
// longer than `dlina` characters cut to its start and end around a "…".
inline constexpr size_t kDlinaZnacheniya = 100;
std::string OdnaStrokaUtf8(std::string_view s, size_t dlina = kDlinaZnacheniya);

// Numbers as written. Whole numbers: an optional sign and decimal digits, blanks around allowed,
// of any size (saturated to the 64-bit range, so that a range clamps them like any other
// out-of-range value). nullopt for anything else: a point, an exponent, hexadecimal.
std::optional<int64_t> CeloeChislo(std::string_view s);
// Decimal numbers: an optional sign, digits with an optional point, an optional exponent ("1.5",
// ".5", "2e-3"), blanks around allowed. One too large to hold is ±infinity, one too small to hold
// is 0. nullopt for anything else: "inf", "nan", hexadecimal, a comma.
std::optional<double> DesyatichnoeChislo(std::string_view s);

// What a checked set of lab options asks for.
struct PlanLaby {
  bool titul = false;                // --title: the title screen, no lab
  std::optional<KodTemy> tema;       // set unless titul
  int32_t nomWar = 0;                // 1..10 unless titul
  std::optional<int32_t> nomZad;     // --task, within the theme's tasks
  struct Shag {
    int row;  // 1, 2, 3
    int32_t position;
  };
  std::vector<Shag> shagi;           // --set, in order
  std::optional<double> masht;       // within kMashtMin..kMashtMax
  std::optional<int32_t> xperem, yperem;
  struct Wid {
    bool fazU = false, fazI = false;
  };
  std::optional<Wid> wid;            // --view
  // --given: the name (blanks around removed) and the value as typed, in order; the names are
  // the lab's to look up.
  std::vector<std::pair<std::string, std::string>> otvety;
  // Notes to show while the run goes on (a scale brought into its range).
  std::vector<std::string> zamechaniya;
};

// The plan, or the one-line message of the first option that is wrong.
struct ProverkaZapuska {
  std::optional<PlanLaby> plan;
  std::string oshibka;
};
// Checks the lab options among `opcii` (other names are left to the caller), as a headless run
// and the web page's address take them: "--theme CODE --variant N", or "--title", and the rest.
ProverkaZapuska ProveritZapusk(const Opcii& opcii);

// After the lab start and the task: the --set steps in order, then scale and offsets, then the
// view command with its full redraw, or else one redraw as the scroll bars do it (only when the
// plan started a lab or moved the picture). False with the message when a step names a row the
// lab does not show; the steps before it are done.
bool VypolnitShagi(Lab& lab, Canvas& c, const PlanLaby& plan, std::string& oshibka);
// Whether VypolnitShagi has anything to do: the title screen left as it is has not.
bool EstShagi(const PlanLaby& plan);

// The lab as a student starts it, without the windows: the theme's button, the variant, "Пуск",
// then the task as the "Задание" menu chooses it.
void ZapustitLabu(Lab& lab, Canvas& c, KodTemy tema, int32_t nomWar, int32_t nomZad);

// The --set steps that bring the lab, started at its task with no row stepped, to the positions its
// rows show now: one step a shown row. In "REZI" the frequency comes first, since its step
// rescales both reactances from their starting values, whatever the rows showed before.
std::vector<PlanLaby::Shag> ShagiKPolozheniyam(const Lab& lab);

// What a checked key run asks for: a theme, and one of its tasks or all.
struct PlanKlyucha {
  KodTemy tema = KodTemy::POST;
  std::optional<int32_t> nomZad;
};
struct ProverkaKlyucha {
  std::optional<PlanKlyucha> plan;
  std::string oshibka;
};
// The lab options of "--key": --theme CODE and --task K as a lab run takes them, and none of the
// options that choose a variant or a setting.
ProverkaKlyucha ProveritKlyuch(const Opcii& opcii);

// The answers of --given (PlanLaby::otvety) in the order of the lab's quantities; false with the
// message for an unknown name, a name given twice or a value that is not a number.
bool OtvetyPoImenam(const std::vector<std::pair<std::string, std::string>>& pary, const Lab& lab,
                    std::vector<std::string>& otvety, std::string& oshibka);

}  // namespace elektr
