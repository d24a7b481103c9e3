// Test helpers for the diagrams: parsed canvas records and hand-built labs.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"
#include "state/Lab.h"

using namespace elektr;

namespace zapis {

struct Liniya {
  int x1, y1, x2, y2;
  std::string col;
  double Dlina() const { return std::hypot(x2 - x1, y2 - y1); }
};

struct Tekst {
  int x, y, size;
  std::string s;
};

// The operations of a record, by kind.
struct Zapis {
  std::vector<Liniya> linii;
  std::vector<Tekst> teksty;
  std::vector<std::string> ellipsy;  // "x1 y1 x2 y2 colour"
  std::vector<std::string> vse;      // every line as written

  // Lines of one colour, in order.
  std::vector<Liniya> Cveta(const std::string& col) const {
    std::vector<Liniya> r;
    for (const auto& l : linii)
      if (l.col == col) r.push_back(l);
    return r;
  }
  // Lines of one colour longer than an arrowhead: the shafts and sides.
  std::vector<Liniya> Dlinnye(const std::string& col, double min = 9) const {
    std::vector<Liniya> r;
    for (const auto& l : Cveta(col))
      if (l.Dlina() > min) r.push_back(l);
    return r;
  }
  // Texts as "x y size text".
  std::vector<std::string> Nadpisi() const {
    std::vector<std::string> r;
    for (const auto& t : teksty) r.push_back(std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.size) + " " + t.s);
    return r;
  }
  bool EstNadpis(int x, int y, int size, const std::string& s) const {
    for (const auto& t : teksty)
      if (t.x == x && t.y == y && t.size == size && t.s == s) return true;
    return false;
  }
  bool EstTekst(const std::string& s) const {
    for (const auto& t : teksty)
      if (t.s == s) return true;
    return false;
  }
};

inline Zapis Razbor(const std::vector<std::string>& lines) {
  Zapis z;
  for (const auto& line : lines) {
    z.vse.push_back(line);
    Operaciya o;
    if (!RazobratZapis(line, o).empty()) continue;
    if (o.op == "line") {
      z.linii.push_back({static_cast<int>(o.n[0]), static_cast<int>(o.n[1]), static_cast<int>(o.n[2]),
                         static_cast<int>(o.n[3]), std::string(ColourName(o.cvet))});
    } else if (o.op == "text") {
      z.teksty.push_back({static_cast<int>(o.n[0]), static_cast<int>(o.n[1]), static_cast<int>(o.n[2]), o.tekst});
    } else if (o.op == "ellipse") {
      z.ellipsy.push_back(line.substr(8));
    }
  }
  return z;
}

inline Zapis Razbor(const RecordingCanvas& c) { return Razbor(c.Lines()); }

// A lab with the frame as a lab start leaves it.
inline Lab NovLab(KodTemy tema) {
  Lab lab;
  lab.st.Tema = tema;
  lab.kadr.XPerem = 550;
  lab.kadr.YPerem = 220;
  if (tema == KodTemy::ZWEZNn) lab.st.NulProv = "Nn";
  if (tema == KodTemy::ZWEZNo) lab.st.NulProv = "No";
  return lab;
}

}  // namespace zapis
