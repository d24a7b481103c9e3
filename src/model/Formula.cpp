// The formula language of the ways of working: reading, evaluating, widening.
#include "model/Formula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace elektr {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kGlubina = 64;  // rows within rows: more is a cycle

// The cast matters because plain char may be signed: bytes from 0x80 up would then be negative and
// fail the last test, and a name such as "Uл" would break off after the U.
bool BukvaImeni(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;  // UTF-8 letters too
}
bool Cifra(char c) { return c >= '0' && c <= '9'; }

// Complex arithmetic, plain where both numbers are real (most of them are).
using C = std::complex<double>;
// A real product keeps an imaginary part of exactly zero, so the real branches here, in Del and in
// Koren2 stay in use further up the formula.
C Umn(C a, C b) { return a.imag() == 0 && b.imag() == 0 ? C(a.real() * b.real()) : a * b; }
C Del(C a, C b) {
  if (a.imag() == 0 && b.imag() == 0) return a.real() / b.real();
  const double d = std::norm(b);
  return {(a.real() * b.real() + a.imag() * b.imag()) / d, (a.imag() * b.real() - a.real() * b.imag()) / d};
}
// A negative real number takes the complex root, so sqrt(-4) is imaginary with magnitude 2 and not
// NaN.
C Koren2(C a) { return a.imag() == 0 && a.real() >= 0 ? C(std::sqrt(a.real())) : std::sqrt(a); }

// Half a unit in the third significant digit of x.
double PolTretieyCifry(double x) {
  x = std::fabs(x);
  if (x == 0 || !std::isfinite(x)) return 0;
  int e = static_cast<int>(std::floor(std::log10(x)));
  // log10 may land just beside a whole number at powers of ten, so the exponent is checked against
  // the powers themselves. For 0.675 e is -1 and the result 0.0005; for 231 e is 2 and the result
  // 0.5.
  if (std::pow(10.0, e + 1) <= x) ++e;
  if (std::pow(10.0, e) > x) --e;
  return 0.5 * std::pow(10.0, e - 2);
}

}  // namespace

// One pass of an evaluation: recording which rounded numbers a row uses (and the half unit of each
// term), or moving one of them by its half unit and finding again the rows that use it.
struct Formuly::Prohod {
  int id = -1;                          // the number moved; -1 records
  double znak = 0;                      // +1 or -1
  std::vector<int>* tronuty = nullptr;  // recording: the numbers used
  // Both vectors have one entry per row; najdeny must be cleared before each new move, or values
  // found for the previous move would be used again.
  std::vector<C> stroki;                // moving: the rows found again in this pass
  std::vector<char> najdeny;
};

// Recursive descent over one formula, appending its nodes.
class Formuly::Razbor {
 public:
  Razbor(Formuly& f, std::string_view s) : f_(f), s_(s) {}

  int Vse() {
    const int u = Summa();
    Probely();
    if (u >= 0 && p_ != s_.size()) return Oshibka("unexpected text");
    return u;
  }
  // Node numbers, inner sums before the outer ones; Koren gives them their rounding numbers once
  // the rows they name have been read.
  std::vector<int> chleny;  // the terms of the sums read

 private:
  // Nodes are handed around as indices because uzly_ grows while reading, which would invalidate
  // pointers and references.
  int Uzel(Op op, int a = -1, int b = -1) {
    Formuly::Uzel n;
    n.op = op;
    n.a = a;
    n.b = b;
    f_.uzly_.push_back(n);
    return static_cast<int>(f_.uzly_.size()) - 1;
  }
  int Oshibka(const char* chto) {
    f_.Oshibka(std::string(chto) + " at " + std::to_string(p_) + " in \"" + std::string(s_) + "\"");
    return -1;
  }
  void Probely() {
    while (p_ < s_.size() && s_[p_] == ' ') ++p_;
  }
  bool Est(char c) {
    Probely();
    if (p_ < s_.size() && s_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }

  // Builds the sum from the left: x - y + z becomes (x - y) + z. The terms noted are x, y and z,
  // not the partial result x - y; a lone term is no sum and is not noted.
  int Summa() {
    std::vector<int> terms{Proizv()};
    if (terms.back() < 0) return -1;
    int u = terms.back();
    for (;;) {
      const bool plus = Est('+');
      if (!plus && !Est('-')) break;
      const int t = Proizv();
      if (t < 0) return -1;
      terms.push_back(t);
      u = Uzel(plus ? Op::plus : Op::minus, u, t);
    }
    if (terms.size() >= 2) chleny.insert(chleny.end(), terms.begin(), terms.end());
    return u;
  }
  int Proizv() {
    int u = Unarn();
    while (u >= 0) {
      const bool umn = Est('*');
      if (!umn && !Est('/')) break;
      const int v = Unarn();
      if (v < 0) return -1;
      u = Uzel(umn ? Op::umn : Op::del, u, v);
    }
    return u;
  }
  // The minus is taken before the power, so -x^2 is -(x^2), while 2*-x is also accepted. A failed
  // operand passes -1 upward without adding a node.
  int Unarn() {
    if (Est('-')) {
      const int u = Unarn();
      return u < 0 ? -1 : Uzel(Op::neg, u);
    }
    const int u = Atom();
    if (u < 0 || !Est('^')) return u;
    size_t k = p_;
    // The digits must follow '^' directly. Reading stops once n reaches 100, so the exponent is at
    // most 999 and a fourth digit of, say, 1234 is left over as an error.
    int n = 0;
    while (k < s_.size() && Cifra(s_[k]) && n < 100) n = n * 10 + (s_[k++] - '0');
    if (k == p_) return Oshibka("a whole exponent expected");
    p_ = k;
    const int st = Uzel(Op::step, u);
    f_.uzly_[static_cast<size_t>(st)].indeks = n;
    return st;
  }
  int Atom() {
    Probely();
    if (p_ >= s_.size()) return Oshibka("a value expected");
    if (Est('(')) {
      const int u = Summa();
      if (u < 0) return -1;
      return Est(')') ? u : Oshibka("')' expected");
    }
    if (Cifra(s_[p_]) || s_[p_] == '.') {
      size_t k = p_;
      // drob is 0 before the point and then the place value of the last decimal: 12.5 gives v =
      // 12, drob = 1, then 5 * 0.1 is added. A second point ends the number.
      double v = 0, drob = 0;
      for (; k < s_.size() && (Cifra(s_[k]) || (s_[k] == '.' && drob == 0)); ++k) {
        if (s_[k] == '.')
          drob = 1;
        else if (drob == 0)
          v = v * 10 + (s_[k] - '0');
        else
          v += (s_[k] - '0') * (drob /= 10);
      }
      p_ = k;
      const int u = Uzel(Op::chislo);
      f_.uzly_[static_cast<size_t>(u)].chislo = v;
      return u;
    }
    if (!BukvaImeni(s_[p_])) return Oshibka("a name or number expected");
    const size_t nachalo = p_;
    while (p_ < s_.size() && (BukvaImeni(s_[p_]) || Cifra(s_[p_]))) ++p_;
    const std::string_view imya = s_.substr(nachalo, p_ - nachalo);
    // The function names are tested before rows and inputs, so a row or input called sqrt or abs
    // could not be reached; a and a2 come last and give way to a row or input of that name.
    if (imya == "sqrt" || imya == "abs") {
      if (!Est('(')) return Oshibka("'(' expected");
      const int u = Summa();
      if (u < 0) return -1;
      if (!Est(')')) return Oshibka("')' expected");
      return Uzel(imya == "sqrt" ? Op::koren : Op::modul, u);
    }
    const int stroka = f_.Stroka(imya), vhod = f_.Vhoda(imya);
    if (stroka >= 0 && vhod >= 0) return Oshibka("a name both a row and an input");
    if (stroka >= 0) {
      const int u = Uzel(Op::stroka);
      // Only the row's index is stored here. Its formula is read later by Koren, so a row may name
      // one that stands further down the table.
      f_.uzly_[static_cast<size_t>(u)].indeks = stroka;
      return u;
    }
    if (vhod >= 0) {
      const int u = Uzel(Op::vhod);
      Formuly::Uzel& n = f_.uzly_[static_cast<size_t>(u)];
      n.indeks = vhod;
      // The input's index serves as its rounding number, which works because pol_ begins with one
      // entry per input. An exact input keeps -1.
      if (f_.vhody_[static_cast<size_t>(vhod)].polEdinicy > 0) n.okrugl = vhod;
      return u;
    }
    if (imya == "a" || imya == "a2") {
      const double sin120 = std::sqrt(3.0) / 2;
      const int u = Uzel(Op::chislo);
      f_.uzly_[static_cast<size_t>(u)].chislo = C(-0.5, imya == "a" ? sin120 : -sin120);
      return u;
    }
    return Oshibka("unknown name");
  }

  Formuly& f_;
  std::string_view s_;
  size_t p_ = 0;
};

// The sizes are taken from the members, not from the moved parameters, so stroki_ and vhody_ must
// stay declared before the members that use them. Term numbers start after the last input.
Formuly::Formuly(std::vector<StrokaFormul> stroki, std::vector<Vhod> vhody)
    : stroki_(std::move(stroki)),
      vhody_(std::move(vhody)),
      korni_(stroki_.size(), -1),
      chlenStroki_(stroki_.size(), -1),
      baza_(stroki_.size()),
      zavisit_(stroki_.size()),
      izvestna_(stroki_.size(), 0),
      okrugleniy_(static_cast<int>(vhody_.size())) {
  for (const Vhod& v : vhody_) pol_.push_back(v.polEdinicy);
}

// Later errors are mostly consequences of the first, so only the first is kept.
void Formuly::Oshibka(const std::string& s) {
  if (oshibka_.empty()) oshibka_ = s;
}

// With duplicate names the first row wins.
int Formuly::Stroka(std::string_view imya) const {
  for (size_t i = 0; i < stroki_.size(); ++i)
    if (stroki_[i].imya == imya) return static_cast<int>(i);
  return -1;
}

int Formuly::Vhoda(std::string_view imya) const {
  for (size_t i = 0; i < vhody_.size(); ++i)
    if (vhody_[i].imya == imya) return static_cast<int>(i);
  return -1;
}

// Reads a row and every row it needs; gives its root node, -1 when a formula is wrong.
int Formuly::Koren(int stroka) {
  // This reference survives the recursion because korni_ keeps the size set in the constructor.
  int& k = korni_[static_cast<size_t>(stroka)];
  if (k >= 0) return k;
  if (k == -2) {
    Oshibka("a row that needs itself: " + std::string(stroki_[static_cast<size_t>(stroka)].imya));
    return -1;
  }
  // The mark stays at -2 if reading fails, so a wrong row gives -1 again on later requests without
  // being parsed anew.
  k = -2;
  Razbor r(*this, stroki_[static_cast<size_t>(stroka)].formula);
  const size_t pervy = uzly_.size();
  const int koren = r.Vse();
  if (koren < 0) return -1;
  // The needed rows are read before the terms are judged, since Tochny looks at their roots. Their
  // own nodes are appended to uzly_ and pass through this loop too, which costs only a lookup.
  for (size_t u = pervy; u < uzly_.size(); ++u)
    if (uzly_[u].op == Op::stroka && Koren(uzly_[u].indeks) < 0) return -1;
  tochny_.resize(uzly_.size(), -1);
  for (const int t : r.chleny) {
    if (Tochny(t)) continue;
    Uzel& n = uzly_[static_cast<size_t>(t)];
    if (n.op == Op::stroka) {
      // A row used as a term in several sums shares one number, so its rounding moves in all of
      // them together; another expression gets a number for each place.
      int& c = chlenStroki_[static_cast<size_t>(n.indeks)];
      if (c < 0) c = okrugleniy_++;
      n.chlen = c;
    } else {
      n.chlen = okrugleniy_++;
    }
  }
  korni_[static_cast<size_t>(stroka)] = koren;
  return koren;
}

// Decides whether a node is exact and remembers it. A quotient never is, even of panel values: in
// 1/R1 + 1/R2 with R1 = 20 the term 0.05 is rounded by 0.00005.
bool Formuly::Tochny(int uzel) {
  signed char& t = tochny_[static_cast<size_t>(uzel)];
  if (t == 0 || t == 1) return t == 1;
  if (t == 2) return false;  // a cycle, reported by Koren
  t = 2;
  const Uzel n = uzly_[static_cast<size_t>(uzel)];
  bool r = false;
  switch (n.op) {
    case Op::chislo: r = true; break;
    case Op::vhod: r = n.okrugl < 0; break;
    case Op::stroka: {
      const int k = korni_[static_cast<size_t>(n.indeks)];
      r = k >= 0 && Tochny(k);
      break;
    }
    case Op::plus:
    case Op::minus:
    case Op::umn: r = Tochny(n.a) && Tochny(n.b); break;
    case Op::neg:
    case Op::step: r = Tochny(n.a); break;
    case Op::del:
    case Op::koren:
    case Op::modul: r = false; break;
  }
  tochny_[static_cast<size_t>(uzel)] = r ? 1 : 0;
  return r;
}

// Records a row once, with a list of its own, so zavisit_ holds everything that row uses however
// it was reached. Koren must have succeeded for the row first.
void Formuly::Uznat(int stroka, int glubina) {
  const size_t r = static_cast<size_t>(stroka);
  if (izvestna_[r]) return;
  std::vector<int> tronuty;
  Prohod p{-1, 0, &tronuty, {}, {}};
  baza_[r] = Znach(korni_[r], p, glubina);
  zavisit_[r] = std::move(tronuty);
  izvestna_[r] = 1;
}

Formuly::C Formuly::Znach(int uzel, Prohod& p, int glubina) {
  // The depth counts rows within rows, not nested operators; past the limit the value is NaN.
  if (glubina > kGlubina) return kNaN;
  const Uzel& n = uzly_[static_cast<size_t>(uzel)];
  C v;
  switch (n.op) {
    case Op::chislo: v = n.chislo; break;
    case Op::vhod: v = vhody_[static_cast<size_t>(n.indeks)].znachenie; break;
    case Op::stroka: {
      const size_t r = static_cast<size_t>(n.indeks);
      if (p.id < 0) {
        Uznat(n.indeks, glubina + 1);
        for (const int id : zavisit_[r])
          if (std::find(p.tronuty->begin(), p.tronuty->end(), id) == p.tronuty->end()) p.tronuty->push_back(id);
        // The row's rounding numbers are merged into the caller's list, so dependence passes up
        // through every level.
        v = baza_[r];
      } else if (std::find(zavisit_[r].begin(), zavisit_[r].end(), p.id) == zavisit_[r].end()) {
        // The moved number does not reach this row, so its recorded value still holds.
        v = baza_[r];
      } else {
        if (!p.najdeny[r]) {
          // Found once per move and kept without the row's own rounding as a term, which is added
          // below only at nodes that are terms.
          p.stroki[r] = Znach(korni_[r], p, glubina + 1);
          p.najdeny[r] = 1;
        }
        v = p.stroki[r];
      }
      break;
    }
    case Op::plus: v = Znach(n.a, p, glubina) + Znach(n.b, p, glubina); break;
    case Op::minus: v = Znach(n.a, p, glubina) - Znach(n.b, p, glubina); break;
    case Op::umn: v = Umn(Znach(n.a, p, glubina), Znach(n.b, p, glubina)); break;
    case Op::del: v = Del(Znach(n.a, p, glubina), Znach(n.b, p, glubina)); break;
    case Op::neg: v = -Znach(n.a, p, glubina); break;
    case Op::step: {
      const C x = Znach(n.a, p, glubina);
      // Starting from 1 makes a zeroth power 1.
      v = 1;
      for (int i = 0; i < n.indeks; ++i) v = Umn(v, x);
      break;
    }
    case Op::koren: v = Koren2(Znach(n.a, p, glubina)); break;
    case Op::modul: v = std::abs(Znach(n.a, p, glubina)); break;
  }
  for (const int id : {n.okrugl, n.chlen}) {
    if (id < 0) continue;
    double& pol = pol_[static_cast<size_t>(id)];
    if (p.id < 0) {
      // The half unit is fixed from the unmoved value while recording, so both moves use the same
      // step. A zero or non-finite term gets 0 and is never moved.
      if (std::isnan(pol)) pol = PolTretieyCifry(std::abs(v));
      if (std::find(p.tronuty->begin(), p.tronuty->end(), id) == p.tronuty->end()) p.tronuty->push_back(id);
    } else if (p.id == id && std::abs(v) > 0) {
      // The step follows the number's own direction and keeps its angle: 3+4i has magnitude 5 and
      // half unit 0.005, so it moves to magnitude 5.005 or 4.995.
      v += p.znak * pol * v / std::abs(v);  // the magnitude moved
    }
  }
  return v;
}

// The order matters: Koren hands out the rounding numbers, pol_ grows to hold them, Uznat fills in
// values and half units, and only then can single numbers be moved.
Formuly::Itog Formuly::Vychislit(std::string_view imya) {
  const int stroka = Stroka(imya);
  const int koren = stroka < 0 ? -1 : Koren(stroka);
  if (koren < 0) {
    if (stroka < 0) Oshibka("no row " + std::string(imya));
    return {kNaN, 0};
  }
  // Half units known from earlier calls are kept; new terms start as NaN.
  pol_.resize(static_cast<size_t>(okrugleniy_), kNaN);
  Uznat(stroka, 0);
  const size_t r = static_cast<size_t>(stroka);
  const C f0 = baza_[r];
  Prohod p{-1, 0, nullptr, std::vector<C>(stroki_.size()), std::vector<char>(stroki_.size(), 0)};
  double w = 0;
  for (const int id : zavisit_[r]) {
    if (!(pol_[static_cast<size_t>(id)] > 0)) continue;
    double d = 0;
    for (const double znak : {1.0, -1.0}) {
      p.id = id;
      p.znak = znak;
      std::fill(p.najdeny.begin(), p.najdeny.end(), 0);
      // The change is measured in the complex plane, imaginary part included. For I/U with a
      // reading I = 0.675 ± 0.0005 and an exact U = 100, each move changes the result by 0.000005,
      // which is then the whole widening.
      d = std::max(d, std::abs(Znach(koren, p, 0) - f0));
    }
    w += d;
  }
  return {f0.real(), w};
}

}  // namespace elektr
