// The command line: Qt's own options apart from the program's, and the list of options for --help.
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "lab/ZapuskLaby.h"

// The arguments split in two: Qt's own options with their values (for QApplication, the program
// name first) and everything else, the program's options, in the order given.
struct RazdelennyeArgumenty {
  std::vector<char*> qt;
  QStringList nashi;
};
// `nashiImena` are the program's option names (without dashes); a "--name" of them is never Qt's.
RazdelennyeArgumenty RazdelitArgumenty(int argc, char** argv, const QStringList& nashiImena);

// The option list for --help.
QString Spravka(std::span<const elektr::Opciya> tablica);
