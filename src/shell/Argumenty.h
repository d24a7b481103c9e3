// The command line: Qt's own options apart from the program's, and the program's parsed by a table.
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The arguments split in two: Qt's own options with their values (for QApplication, the program
// name first) and everything else, the program's options, in the order given.
struct RazdelennyeArgumenty {
  std::vector<char*> qt;
  QStringList nashi;
};
// `nashiImena` are the program's option names (without dashes); a "--name" of them is never Qt's.
RazdelennyeArgumenty RazdelitArgumenty(int argc, char** argv, const QStringList& nashiImena);

// One option of the program: "--imya VALUE" (or "--imya=VALUE") when `znachenie` names its value,
// a flag when it is nullptr.
struct Opciya {
  const char* imya;
  const char* znachenie;
  bool povtoryaemaya;
  const char* opisanie;
};

// The options as given: values by name, in order.
class Opcii {
 public:
  bool Est(const char* imya) const;
  // The value of a single-valued option ("" when absent).
  QString Znachenie(const char* imya) const;
  // Every value of a repeatable option, in order.
  QStringList Vse(const char* imya) const;
  void Dobavit(const QString& imya, const QString& znachenie) { spisok_.push_back({imya, znachenie}); }

 private:
  struct Para {
    QString imya, znachenie;
  };
  std::vector<Para> spisok_;
};

// Parses `args` against the table; false with a one-line message naming the argument as typed:
// an unknown option, a stray argument, a missing or empty value, a value with a line break, or a
// single-valued option given twice.
bool RazobratOpcii(const QStringList& args, std::span<const Opciya> tablica, Opcii& out, QString& oshibka);

// The option list for --help.
QString Spravka(std::span<const Opciya> tablica);
