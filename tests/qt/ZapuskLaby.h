// Test helper: the variant dialog answered as a student answers it, by clicks on its controls.
#pragma once

#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/UElektr.h"
#include "shell/UWar.h"

// Runs "Пуск" (or "Возврат" when `wozwrat`) with `inDialog` answering the variant dialog.
inline void WithDialog(TFElektr& w, std::function<void(TFWar&)> inDialog, bool wozwrat = false) {
  QTimer::singleShot(0, w.FWar(), [&w, inDialog] { inDialog(*w.FWar()); });
  if (wozwrat)
    w.PrWozwrMM->trigger();
  else
    QTest::mouseClick(w.PuskBtn, Qt::LeftButton);
}

// A lab started with a variant and a theme: "Пуск" on the title screen, "Возврат" in a lab.
inline void StartLab(TFElektr& w, int variant, elektr::KodTemy tema) {
  WithDialog(
      w,
      [variant, tema](TFWar& war) {
        war.WarSE->setValue(variant);
        QTest::mouseClick(war.WarBtn, Qt::LeftButton);
        QTest::mouseClick(war.ThemeButton(tema), Qt::LeftButton);
      },
      !w.PuskBtn->isVisible());
}
