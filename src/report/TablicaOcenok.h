// The grades of many reports as one CSV table for a spreadsheet or a learning platform's import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/ZapisOtcheta.h"

namespace elektr {

// One report's row: its grade (or why there is none) and the file as named.
struct StrokaOcenki {
  ItogOtcheta itog;
  std::string fail;
};

// The column names, in order.
inline constexpr std::string_view kStolbcyOcenok[] = {"Фамилия", "Группа", "Тема",     "Вариант", "Задание", "Дата",
                                                      "Верно",   "Всего",  "Неверно", "Без ответа", "Файл", "Ошибка"};

// The table: UTF-8 with a byte order mark (a spreadsheet reads a file without one in its local
// code page), a header row, rows ended by CR LF, a field with a comma, quote or line break in
// quotes with its quotes doubled (RFC 4180). A text that a spreadsheet would take for a formula
// (one that starts with = + - @, a tab or a CR) is written with an apostrophe before it.
// Numbers of a row that was not graded are left empty, as far as they are unknown.
std::string TablicaOcenok(const std::vector<StrokaOcenki>& stroki);

// One text field as the table writes it (exposed for tests).
std::string PoleCsv(std::string_view tekst);

}  // namespace elektr
