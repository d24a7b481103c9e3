// The headless options: start a lab offscreen as the student would and write what was asked.
#pragma once

#include <QStringList>
#include <optional>

#include "lab/ZapuskLaby.h"
#include "tasks/UTeoriya.h"

// The names of the program's options (without dashes); any of them means a headless run.
QStringList ImenaOpcii();

// A headless run with its options checked.
struct ZapuskBezOkna {
  elektr::Opcii opcii;
  elektr::PlanLaby plan;
  std::optional<TFTeoriya::Tekst> okno;  // --window
  int benchRuns = 0;                     // --bench
  std::optional<elektr::PlanKlyucha> klyuch;  // --key: the key of a theme instead of a lab
};

// Parses and checks the program's options (without the program name and Qt's options), before Qt
// starts. False when the run ends here, with its exit status in `status`: --help or --version
// answered (0), or an error reported in one line (2).
bool PodgotovitZapusk(const QStringList& arguments, ZapuskBezOkna& z, int& status);

// Runs it, with the QApplication up; returns the exit status.
int RunHeadless(const ZapuskBezOkna& z);
