// The report's content: everything a report says about a lab and the student's answers, for any shell to render.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Opredelit.h"
#include "model/ProverkaOtvetov.h"

namespace elektr {

struct Lab;
struct ViewState;

// The fixed words of a report, the same in every rendering.
namespace slova {
inline constexpr std::string_view kZagolovok = "Отчёт по лабораторной работе";
inline constexpr std::string_view kVariant = "Вариант";      // + " " + number
inline constexpr std::string_view kZadanie = "Задание";      // + " " + number
inline constexpr std::string_view kStudent = "Студент:";     // + " " + surname
inline constexpr std::string_view kGruppa = "Группа:";       // + " " + group
inline constexpr std::string_view kPusto = "____________________";  // a surname or group not given
inline constexpr std::string_view kOtvety = "Ответы";
inline constexpr std::string_view kVelichina = "Величина";
inline constexpr std::string_view kOtvet = "Ответ";
inline constexpr std::string_view kEdinica = "Ед.";
inline constexpr std::string_view kOcenka = "Оценка";
inline constexpr std::string_view kNetTeksta = "—";             // an answer left empty
inline constexpr std::string_view kItog = "Итог:";              // + " " + Otchet::itog
inline constexpr std::string_view kStranica = "Страница";       // "Страница 2 из 3"
inline constexpr std::string_view kIz = "из";
// The report window's line before a check: no lab yet, answers to type, the values changed since.
inline constexpr std::string_view kNachnite = "Сначала начните лабораторную работу: «Пуск».";
inline constexpr std::string_view kVvedite = "Введите найденные значения и нажмите «Проверить».";
inline constexpr std::string_view kIzmenilis = "Значения изменились — проверьте ещё раз";
// Answers kept from an earlier run brought back: with the moment they were typed, or without one.
inline constexpr std::string_view kVosstanovleny = "Восстановлены ответы, введённые";  // + " " + moment + "."
inline constexpr std::string_view kVosstanovlenyRanshe = "Восстановлены ответы, введённые раньше.";
}  // namespace slova

// The colour a verdict's mark is written in (red, green, blue): dark green for "верно", red for
// "неверно", maroon for a text that is no number, grey for no answer.
std::array<uint8_t, 3> CvetVerdikta(Verdikt v);

// A piece of a line: plain text or a subscript.
struct Kusok {
  std::string tekst;
  bool indeks = false;
  bool operator==(const Kusok&) const = default;
};
// A line of text with its subscripts, in order.
using Kuski = std::vector<Kusok>;
// The line as plain text, the subscripts run in ("UL1").
std::string ProstoiTekst(const Kuski& k);

// A moment of local time, to the minute.
struct Moment {
  int32_t god = 0, mesyac = 0, den = 0, chas = 0, minuta = 0;
};
// "25.12.2026 09:05".
std::string TekstMomenta(const Moment& m);
// "2026-12-25T09:05", for machines.
std::string MomentIso(const Moment& m);

// One of the three panels the lab shows: its title and its shown rows.
struct PanelOtcheta {
  std::string zagolovok;       // "Постоянные", "Изменяемые", "Измеренные (показания приборов)"
  std::vector<Kuski> stroki;   // "R" "1" " = 10 Ом": the padding spaces closed up, the unit after
};

// One quantity to determine with the student's answer.
struct OtvetOtcheta {
  std::string imya;          // as --answers and --given name it: "UL1", "cos", "INn"
  std::string podpisOsn;     // the caption's main text: "U", "cos φ"
  std::string podpisIndeks;  // its subscript: "L1", "" when none
  std::string edinica;       // "Ом", "А", "В", "Вт", "вар", "В·А", "См", "Гц"; "" for cos φ
  std::string vvedeno;       // the text typed, spaces around taken off; "" when none
  Verdikt verdikt = Verdikt::netOtveta;
  std::string otmetka;       // the verdict's word: "верно", "неверно", "нет ответа", "не число"
  std::string soobshenie;    // for a text that is not a number, what the answer reader says of it
};

// The text of the task as the task window shows it. Reading the task file is the shell's: it
// fills Otchet::zadanie.tekst with its own kind of document, which its renderer draws.
struct TekstZadaniya {
  virtual ~TekstZadaniya() = default;
};

struct ZadanieOtcheta {
  int32_t nomer = 0;
  std::string dano;                            // the given-value line, "P = 30 Вт"; "" when the task has none
  std::shared_ptr<const TekstZadaniya> tekst;  // filled by the shell; null when not (yet) read
  std::string oshibka;                         // why the text could not be read, "" when it was
};

// Everything a report says, built from a lab and what was typed.
struct Otchet {
  // The lab.
  std::string kodTemy;          // "POSL": the code of options, file names and JSON
  std::string tema;             // the theme's title as the header shows it
  int32_t variant = 0;
  std::string rezhim;           // the three-phase load mode as the header shows it ("Обрыв фазы c."); "" otherwise
  std::array<int32_t, 3> strelki{};  // the positions of the arrow controls UpD1..UpD3
  // The student and the moment.
  std::string familiya, gruppa;  // spaces around taken off; "" when not given
  Moment vremya;
  // The panels: constants, values set, meter readings.
  std::vector<PanelOtcheta> paneli;
  // The task.
  ZadanieOtcheta zadanie;
  // The answers in the order of the "Определить" panel, and the count.
  std::vector<OtvetOtcheta> otvety;
  int32_t verno = 0;
  int32_t vsego = 0;
  std::string itog;             // "верно 3 из 18"
};

// What a report is made of beside the lab.
struct VvodOtcheta {
  std::string familiya, gruppa;
  std::vector<std::string> otvety;  // the texts typed, in the order of VelichinyOpredelit
  Moment vremya;
};

// The report of a lab on the screen (the task text left for the shell).
Otchet SobratOtchet(const Lab& lab, const VvodOtcheta& vvod);

// The panels as the lab shows them: constants, values set, meter readings.
std::vector<PanelOtcheta> PaneliLaby(const ViewState& v);

// "верно k из n".
std::string SchetVernyh(int32_t k, int32_t n);

// Whether a task text (its start is enough) opens with its own heading "Задание N"; a report puts
// that heading in front of a text that does not, so that it stands there once either way.
bool OtkryvaetsyaZagolovkom(std::string_view tekst, int32_t nomer);

}  // namespace elektr
