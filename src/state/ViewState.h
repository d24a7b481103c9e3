// What the window shows: every label by name, the arrow controls, the step marker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

struct ViewState {
  // Header panel and title screen.
  Label InfPan{"ЭЛЕКТРОТЕХНИКА", true};
  Label WarLab{"Вариант", false};
  Label NomWarLab{"16", false};
  Label TemaLab{"", false};
  Label BtnZad{"Задание", false};
  Label BtnN{"1", false};
  Label InfLab1{"Лабораторные работы", true};
  Label PuskBtn{"Пуск", true};

  // Menus shown after the first lab start.
  Label ZadMM{"Задание", false};
  Label DiagrMM{"Вектор", false};
  bool PMenuAttached = false;

  // Scroll bars.
  Label XPeremSB{"", false};
  Label YPeremSB{"", false};

  // Caption of the task window.
  std::string FZadanCaption = "Задание";

  // Parameter panels.
  Label ParamGB{"Параметры схемы", false};
  Label PostGB{"Постоянные", false};
  Label IzmenGB{"Изменяемые", false};
  Label IzmerGB{"Измеренные", false};
  Label OpredGB{"Определить", true};

  Label PostLab1, PostLab2, PostLab3, PostLab4{"", false}, PostLab5{"", false};
  Label PostLab11, PostLab21, PostLab31, PostLab41{"", false}, PostLab51{"", false};

  Label IzmenLab1, IzmenLab2, IzmenLab3, IzmenLab4{"", false};
  Label IzmenLab11, IzmenLab21, IzmenLab31;
  Label IzmenLab12{"Ом", true}, IzmenLab22{"Ом", true}, IzmenLab32{"Ом", true};
  Label IzmenSE4{"", false};
  UpDown UpD1{10, 10, 1000, 10, true};
  UpDown UpD2{10, 10, 700, 1, true};
  UpDown UpD3{10, 10, 800, 10, true};
  Bevel Bev;

  Label IzmerLab1, IzmerLab2, IzmerLab3, IzmerLab4, IzmerLab5{"", false};
  Label IzmerLab11, izmerLab21, IzmerLab31, IzmerLab41;

  Label OpredLab1, OpredLab2, OpredLab3, OpredLab4{"Cos", true}, OpredLab5{"", false}, OpredLab6{"j", true};
  Label OpredLab11, OpredLab12, OpredLab13, OpredLab14, OpredLab15, OpredLab16;
  Label OpredLab21, OpredLab22, OpredLab23, OpredLab24, OpredLab25, OpredLab26;
  Label OpredLab31, OpredLab32, OpredLab33, OpredLab34, OpredLab35, OpredLab36;
};

// Every label of the view state with its name, in a fixed order (for --json and sync).
struct NamedLabel {
  std::string_view name;
  Label ViewState::*member;
};
const std::vector<NamedLabel>& AllLabels();
// The label called `name`, or nullptr.
Label* FindLabel(ViewState& v, std::string_view name);
