// The variant and theme dialog: stage 1 asks for the variant, stage 2 for the theme.
#pragma once

#include <QDialog>
#include <array>

#include "state/Lab.h"

using namespace elektr;

class QLabel;
class QPushButton;
class QSpinBox;

class TFWar : public QDialog {
  Q_OBJECT
 public:
  TFWar(Lab& lab, QWidget* parent);

  QLabel* WarLab;
  QLabel* InfLab;
  QSpinBox* WarSE;
  QPushButton* WarBtn;
  QPushButton* BtnPOST;
  QPushButton* BtnPOSL;
  QPushButton* BtnZWEZNn;
  QPushButton* BtnPARA;
  QPushButton* BtnREZI;
  QPushButton* BtnZWEZNo;

  // The button of a theme.
  QPushButton* ThemeButton(KodTemy tema) const;
  // Place at 0, 520, 1020 x 100 of the main window on top, caption "Вариант".
  void Razmestit();

  void FormActivate();
  void WarBtnClick();

 protected:
  bool event(QEvent* e) override;
  void done(int r) override;

 private:
  void ThemeClick(KodTemy tema);
  Lab& lab_;
  std::array<QPushButton*, kChisloTem> knopkiTem_{};
};
