// The headless options: start a lab offscreen as the student would and write what was asked.
#pragma once

#include <QStringList>

// True when the arguments ask for a headless run: any argument at all (a stray one is an error there).
bool HeadlessRequested(int argc, char** argv);
// Runs the options (arguments as QCoreApplication::arguments()); returns the exit status.
int RunHeadless(const QStringList& arguments);
