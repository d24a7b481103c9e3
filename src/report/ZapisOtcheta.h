// The record a report carries for a machine: the lab as the program rebuilds it and the texts typed,
// and the grade worked out again from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/Otchet.h"

namespace elektr {

struct Lab;

// The layout of the record; a reader refuses a later one.
inline constexpr int64_t kFormatZapisi = 1;

// What a report says of itself, as written and as read back (numbers as read, not yet checked).
struct ZapisOtcheta {
  int64_t format = kFormatZapisi;
  std::string versiya;     // of the program that wrote it, "1.0"
  std::string tema;        // the theme's code, "REZI"
  int64_t variant = 0;
  int64_t zadanie = 0;
  // The rows set after the task started, in order, as --set takes them: "UpD3=510".
  std::vector<std::string> shagi;
  // The answers typed, by the quantity's name (Velichina::imya), in the panel's order; only those
  // with text.
  std::vector<std::pair<std::string, std::string>> otvety;
  std::string familiya, gruppa;
  std::string vremya;      // MomentIso, "2026-12-25T09:05"

  bool operator==(const ZapisOtcheta&) const = default;
};

// The record of a report: the lab on the screen (its rows as ShagiKPolozheniyam brings them back)
// and what the report says was typed.
ZapisOtcheta ZapisatOtchet(const Lab& lab, const Otchet& o, std::string_view versiya);

// "1.0" against "1.2": negative, zero or positive as a is older, the same or newer; nullopt for a
// text that is not numbers separated by points.
std::optional<int> SravnitVersii(std::string_view a, std::string_view b);
// MomentIso read back; nullopt for anything else or a moment that cannot be.
std::optional<Moment> MomentIzIso(std::string_view s);

// A report graded again: who, which lab, the count and the quantities not right; or why it could
// not be.
struct ItogOtcheta {
  std::string prichina;  // "" when graded
  // As the record says (what could be read of it, also when it is refused).
  std::string familiya, gruppa, tema;
  int64_t variant = 0, zadanie = 0;
  std::string vremya;    // "2026-12-25 09:05"; "" when unknown
  // When graded.
  int32_t verno = 0, vsego = 0;
  std::vector<std::string> nevernye;  // captions as the panel shows them ("UL1", "cos φ"): a wrong answer or not a number
  std::vector<std::string> bezOtveta; // captions of the quantities left empty

  bool Oceneno() const { return prichina.empty(); }
};

// Rebuilds the lab of a record as a student reaches it (lab start, task, the rows in order) and
// judges the texts with the program's own check. A record that does not hold together is refused
// with the reason: a later format or program version than `versiya`, an unknown theme, a variant,
// task or row position out of its range, a row the theme does not show, rows that do not end where
// they were set, an answer to a quantity the lab does not have or given twice, a moment that cannot
// be, texts beyond the bounds below.
ItogOtcheta OcenitZapis(const ZapisOtcheta& z, std::string_view versiya);
// The same, the rebuilt lab kept; false with the reason.
bool VosstanovitLabu(const ZapisOtcheta& z, std::string_view versiya, Lab& lab, std::string& prichina);

// The bounds of a record a reader takes: more than a report can ever hold.
inline constexpr size_t kMaxShagov = 16;
inline constexpr size_t kMaxOtvetov = 64;
inline constexpr size_t kMaxTeksta = 200000;  // bytes of one text: a field holds 32767 characters

}  // namespace elektr
