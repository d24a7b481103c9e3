// The headless options: start a lab offscreen as the student would and write what was asked.
#pragma once

#include <QStringList>

// The names of the program's options (without dashes); any of them means a headless run.
QStringList ImenaOpcii();
// Runs the program's options (without the program name and Qt's options); returns the exit status.
int RunHeadless(const QStringList& arguments);
