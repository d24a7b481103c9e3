// A small formula language for the ways of working out a quantity, and the widening of a result by
// the rounding of the numbers it is made of.
#pragma once

#include <complex>
#include <string>
#include <string_view>
#include <vector>

namespace elektr {

// A name the formulas may use: a value of the panels (exact, polEdinicy 0) or a meter's reading,
// known to within polEdinicy (half a unit of its last digit).
struct Vhod {
  std::string imya;
  double znachenie = 0;
  double polEdinicy = 0;
};

// One row of a table: a name and its formula.
struct StrokaFormul {
  std::string_view imya;
  std::string_view formula;
};

// The rows of one table over a set of inputs. A formula is
//   summa  := proizv (('+' | '-') proizv)*      proizv := unarn (('*' | '/') unarn)*
//   unarn  := '-' unarn | stepen                stepen := atom ('^' whole number)?
//   atom   := number | name | sqrt(summa) | abs(summa) | (summa)
// where a name is another row, an input, or the constants a and a2 (the turns by 120° and 240°);
// arithmetic is complex, a row's value its real part. Rows are read when first needed.
//
// Widening: the rounding a careful student cannot avoid, carried through the formula numerically.
// Two kinds of number are rounded: every reading (by its polEdinicy), and every term of a sum or
// difference of two or more terms that is not exact (exact: made of panel values and numbers by
// +, -, * and whole powers only), by half a unit in its third significant digit, as the student
// keeps intermediate results. A reading, or a row used as a term, is one number wherever it is
// used. Each rounded number is moved by its half unit both ways on its own; the widening is the sum
// over them of the larger change of the result.
class Formuly {
 public:
  Formuly(std::vector<StrokaFormul> stroki, std::vector<Vhod> vhody);

  struct Itog {
    double znachenie = 0;  // NaN when the row is missing or a formula it needs is wrong
    double rasshirenie = 0;
  };
  Itog Vychislit(std::string_view imya);
  // The first error met: a formula that does not parse, an unknown or ambiguous name, a cycle.
  const std::string& Oshibka() const { return oshibka_; }

 private:
  using C = std::complex<double>;
  enum class Op : unsigned char { chislo, vhod, stroka, plus, minus, umn, del, neg, step, koren, modul };
  struct Uzel {
    Op op = Op::chislo;
    int a = -1, b = -1;  // operands
    int indeks = -1;     // the input or row of a name; the exponent of a power
    int okrugl = -1;     // the rounded reading this node is, -1 none
    int chlen = -1;      // the rounded term this node is, -1 none
    C chislo;
  };
  struct Prohod;
  class Razbor;

  int Stroka(std::string_view imya) const;
  int Vhoda(std::string_view imya) const;
  int Koren(int stroka);
  bool Tochny(int uzel);
  void Uznat(int stroka, int glubina);
  C Znach(int uzel, Prohod& p, int glubina);
  void Oshibka(const std::string& s);

  std::vector<StrokaFormul> stroki_;
  std::vector<Vhod> vhody_;
  std::vector<Uzel> uzly_;
  std::vector<int> korni_;                 // the root node of each row; -1 not read yet, -2 being read or wrong
  std::vector<int> chlenStroki_;           // the rounded term a row is where it is used as a term, -1 none yet
  std::vector<signed char> tochny_;        // per node: -1 not known yet, 0 inexact, 1 exact, 2 being found
  std::vector<double> pol_;                // the half unit of each rounded number, NaN until known
  std::vector<C> baza_;                    // each row's value with nothing moved, once known
  std::vector<std::vector<int>> zavisit_;  // the rounded numbers each row uses
  std::vector<char> izvestna_;
  int okrugleniy_ = 0;  // rounded numbers so far: one per input, then one per term
  std::string oshibka_;
};

}  // namespace elektr
