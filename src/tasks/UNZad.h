// Task number dialog "Номер задания": a spin edit of the theme's task numbers and an OK button.
#pragma once

#include <QDialog>
#include <QSpinBox>
#include <cstdint>
#include <optional>
#include <string>

#include "lab/Roads.h"
#include "state/Tema.h"

using namespace elektr;

class QLabel;
class QPushButton;

class TFNZad : public QDialog {
  Q_OBJECT

 public:
  explicit TFNZad(QWidget* parent = nullptr);

  // Sets caption, maximum and value for the theme, places the dialog at 0, 450, 420 × 100 of the
  // main window on top and shows it modally. True with the chosen number when OK closed it; false otherwise.
  bool Vybrat(std::optional<KodTemy> tema, int32_t& value);

  QLabel* NZadLab;
  QSpinBox* NZadSE;  // arrows only: its text cannot be typed into
  QPushButton* OKBBtn;
};
