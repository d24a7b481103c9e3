// The colour legend of the vector diagrams, as the hint window shows it: a colour and a text a row.
#pragma once

#include <iterator>

#include "canvas/Canvas.h"
#include "state/Tema.h"

namespace elektr {

struct StrokaLegendy {
  Colour cvet;
  const char* tekst;
};

inline constexpr StrokaLegendy kLegendaTrehfaz[5] = {
    {Colour::clBlack, "Векторы линейных напряжений"},
    {Colour::clGreen, "Векторы фазных  напряжений"},
    {Colour::clRed, "Векторы фазных токов"},
    {Colour::clMaroon, "Вектор напряжения между точками N и n"},
    {Colour::clBlue, "Вектор тока нулевого провода"},
};

inline constexpr StrokaLegendy kLegendaPosl[6] = {
    {Colour::clFuchsia, "Вектор тока"},
    {Colour::clGreen, "Векторы напряжений активных элементов UR"},
    {Colour::clBlue, "Векторы напряжений ёмкостей Uc"},
    {Colour::clRed, "Векторы напряжений индуктивностей UL"},
    {Colour::clBlack, "Вектор напряжения питания U"},
    {Colour::clMaroon, "Вектор разности напряжений падения на реактивных элементах UL-Uc"},
};

inline constexpr StrokaLegendy kLegendaPara[6] = {
    {Colour::clFuchsia, "Вектор напряжения"},
    {Colour::clGreen, "Векторы токов активных элементов IR"},
    {Colour::clBlue, "Векторы токов ёмкостей Ic"},
    {Colour::clRed, "Векторы токов индуктивностей IL"},
    {Colour::clBlack, "Вектор тока Io"},
    {Colour::clMaroon, "Вектор разности токов реактивных элементов Ic - IL"},
};

// The legend of each theme; the DC ladder has none.
struct Legenda {
  const StrokaLegendy* stroki;
  int n;
};
inline constexpr Legenda kLegendy[] = {
    {nullptr, 0},          // POST
    {kLegendaPosl, 6},     // POSL
    {kLegendaPara, 6},     // PARA
    {kLegendaPara, 6},     // REZI
    {kLegendaTrehfaz, 5},  // ZWEZNn
    {kLegendaTrehfaz, 5},  // ZWEZNo
};
static_assert(std::size(kLegendy) == kChisloTem);

}  // namespace elektr
