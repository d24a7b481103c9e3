// What the window shows: every label by name, the arrow controls, the step marker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace elektr {

// A label, button, group box or menu item: its caption and whether it shows.
struct Label {
  std::string caption;
  bool visible = true;
};

// An up-down arrow control with a 16-bit position.
struct UpDown {
  int32_t position = 10;
  int32_t min = 10;
  int32_t max = 1000;
  int32_t increment = 10;
  bool visible = true;

  // Sets the position clamped to the range.
  void SetPosition(int32_t p) { position = p < min ? min : (p > max ? max : p); }
  // One step up (+increment) or down, clamped; true when the position changed.
  bool Step(bool up) {
    const int32_t old = position;
    const int64_t p = static_cast<int64_t>(position) + (up ? increment : -increment);
    SetPosition(p < min ? min : (p > max ? max : static_cast<int32_t>(p)));
    return position != old;
  }
};

// The step marker frame of the changeable panel (group coordinates).
struct Bevel {
  int32_t left = 84;
  int32_t top = 90;
};

// Every label of the view state, once, in the order of --json and the widget sync: its name,
// caption and visibility at design, and whether a new fill of the panels puts it back to them.
#define ELEKTR_METKI(X) \
  X(InfPan, "ЭЛЕКТРОТЕХНИКА", true, Okno) \
  X(WarLab, "Вариант", false, Okno) \
  X(NomWarLab, "16", false, Okno) \
  X(TemaLab, "", false, Okno) \
  X(BtnZad, "Задание", false, Okno) \
  X(BtnN, "1", false, Okno) \
  X(InfLab1, "Лабораторные работы", true, Okno) \
  X(PuskBtn, "Пуск", true, Okno) \
  X(ZadMM, "Задание", false, Okno) \
  X(DiagrMM, "Вектор", false, Okno) \
  X(XPeremSB, "", false, Okno) \
  X(YPeremSB, "", false, Okno) \
  X(ParamGB, "Параметры схемы", false, Okno) \
  X(PostGB, "Постоянные", false, Okno) \
  X(IzmenGB, "Изменяемые", false, Okno) \
  X(IzmerGB, "Измеренные", false, Okno) \
  X(OpredGB, "Определить", true, Okno) \
  X(PostLab1, "", true, Panel) \
  X(PostLab2, "", true, Panel) \
  X(PostLab3, "", true, Panel) \
  X(PostLab4, "", false, Panel) \
  X(PostLab5, "", false, Panel) \
  X(PostLab11, "", true, Panel) \
  X(PostLab21, "", true, Panel) \
  X(PostLab31, "", true, Panel) \
  X(PostLab41, "", false, Panel) \
  X(PostLab51, "", false, Panel) \
  X(IzmenLab1, "", true, Panel) \
  X(IzmenLab2, "", true, Panel) \
  X(IzmenLab3, "", true, Panel) \
  X(IzmenLab4, "", false, Panel) \
  X(IzmenLab11, "", true, Panel) \
  X(IzmenLab21, "", true, Panel) \
  X(IzmenLab31, "", true, Panel) \
  X(IzmenLab12, "Ом", true, Panel) \
  X(IzmenLab22, "Ом", true, Panel) \
  X(IzmenLab32, "Ом", true, Panel) \
  X(IzmenSE4, "", false, Panel) \
  X(IzmerLab1, "", true, Panel) \
  X(IzmerLab2, "", true, Panel) \
  X(IzmerLab3, "", true, Panel) \
  X(IzmerLab4, "", true, Panel) \
  X(IzmerLab5, "", false, Panel) \
  X(IzmerLab11, "", true, Panel) \
  X(izmerLab21, "", true, Panel) \
  X(IzmerLab31, "", true, Panel) \
  X(IzmerLab41, "", true, Panel) \
  X(OpredLab1, "", true, Panel) \
  X(OpredLab2, "", true, Panel) \
  X(OpredLab3, "", true, Panel) \
  X(OpredLab4, "Cos", true, Panel) \
  X(OpredLab5, "", false, Panel) \
  X(OpredLab6, "j", true, Panel) \
  X(OpredLab11, "", true, Panel) \
  X(OpredLab12, "", true, Panel) \
  X(OpredLab13, "", true, Panel) \
  X(OpredLab14, "", true, Panel) \
  X(OpredLab15, "", true, Panel) \
  X(OpredLab16, "", true, Panel) \
  X(OpredLab21, "", true, Panel) \
  X(OpredLab22, "", true, Panel) \
  X(OpredLab23, "", true, Panel) \
  X(OpredLab24, "", true, Panel) \
  X(OpredLab25, "", true, Panel) \
  X(OpredLab26, "", true, Panel) \
  X(OpredLab31, "", true, Panel) \
  X(OpredLab32, "", true, Panel) \
  X(OpredLab33, "", true, Panel) \
  X(OpredLab34, "", true, Panel) \
  X(OpredLab35, "", true, Panel) \
  X(OpredLab36, "", true, Panel)

enum class GruppaMetki : int8_t {
  Okno,   // header, title screen, menus, scroll bars, group boxes
  Panel,  // the panel labels a new fill puts back to their design state
};

struct ViewState {
#define ELEKTR_METKA_CHLEN(imya, podpis, vidna, gruppa) Label imya{podpis, vidna};
  ELEKTR_METKI(ELEKTR_METKA_CHLEN)
#undef ELEKTR_METKA_CHLEN

  // Whether the popup menu belongs to the drawing area (after the first lab start).
  bool PMenuAttached = false;

  // Caption of the task window.
  std::string FZadanCaption = "Задание";

  // The arrow controls and the step marker of the changeable panel.
  UpDown UpD1{10, 10, 1000, 10, true};
  UpDown UpD2{10, 10, 700, 1, true};
  UpDown UpD3{10, 10, 800, 10, true};
  Bevel Bev;
};


// Every label of the view state with its name, in a fixed order (for --json and sync).
struct NamedLabel {
  std::string_view name;
  Label ViewState::*member;
  GruppaMetki gruppa;
};
const std::vector<NamedLabel>& AllLabels();
// The label called `name`, or nullptr.
Label* FindLabel(ViewState& v, std::string_view name);

}  // namespace elektr
