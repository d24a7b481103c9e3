// Test helper: reads canvas records back into figures and checks that a schematic is connected.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "canvas/RecordingCanvas.h"

using namespace elektr;

namespace proverka {

// Turns recorded canvas lines into integer figures, groups the figures that touch into connected
// parts, and reports how many parts hold something other than a wire and which wire ends in them
// hang free. Proverit drives it: Figury parses, Soedineny decides each pair through Kontakty and
// Kasaetsya, and a union-find over figure indices collects the parts. Touching is judged with a
// pixel tolerance, and nothing is kept between calls.
struct Figura {
  enum Wid { Otrezok, Pryamoug, Ellips, Duga } vid;
  int a[8];
};

inline std::vector<Figura> Figury(const std::vector<std::string>& lines) {
  std::vector<Figura> f;
  for (const auto& l : lines) {
    Operaciya o;
    if (!RazobratZapis(l, o).empty()) continue;
    Figura g{};
    if (o.op == "line") g.vid = Figura::Otrezok;
    else if (o.op == "rect") g.vid = Figura::Pryamoug;
    else if (o.op == "ellipse") g.vid = Figura::Ellips;
    else if (o.op == "arc") g.vid = Figura::Duga;
    else continue;
    for (size_t i = 0; i < o.n.size(); ++i) g.a[i] = static_cast<int>(o.n[i]);
    // Corners may come in either order; sorted, they suit the range tests in Kasaetsya and
    // Soedineny.
    if (g.vid == Figura::Pryamoug || g.vid == Figura::Ellips) {
      if (g.a[0] > g.a[2]) std::swap(g.a[0], g.a[2]);
      if (g.a[1] > g.a[3]) std::swap(g.a[1], g.a[3]);
    }
    f.push_back(g);
  }
  return f;
}

struct Tochka {
  int x, y;
};

// Points by which a figure joins others: wire ends, arc ends, dot centres.
inline std::vector<Tochka> Kontakty(const Figura& f) {
  switch (f.vid) {
    case Figura::Otrezok: return {{f.a[0], f.a[1]}, {f.a[2], f.a[3]}};
    case Figura::Duga: return {{f.a[4], f.a[5]}, {f.a[6], f.a[7]}};
    case Figura::Ellips: return {{(f.a[0] + f.a[2]) / 2, (f.a[1] + f.a[3]) / 2}};
    case Figura::Pryamoug: return {};
  }
  return {};
}

// Whether point p touches figure f (1 px tolerance for rounded slanted wires).
inline bool Kasaetsya(Tochka p, const Figura& f) {
  const int t = 1;
  switch (f.vid) {
    case Figura::Otrezok: {
      const int x1 = f.a[0], y1 = f.a[1], x2 = f.a[2], y2 = f.a[3];
      if (p.x < std::min(x1, x2) - t || p.x > std::max(x1, x2) + t || p.y < std::min(y1, y2) - t ||
          p.y > std::max(y1, y2) + t)
        return false;
      // The cross product over the length is the distance from the line: for (0,0)-(10,10), point
      // (5,6) gives 10/14.14 = 0.71 and touches.
      const double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
      if (len == 0) return std::abs(p.x - x1) <= t && std::abs(p.y - y1) <= t;
      return std::abs((p.x - x1) * dy - (p.y - y1) * dx) / len <= t;
    }
    case Figura::Pryamoug:
    case Figura::Ellips:
      // The whole bounding box counts, so a wire ending inside a glyph is joined to it.
      return p.x >= f.a[0] - t && p.x <= f.a[2] + t && p.y >= f.a[1] - t && p.y <= f.a[3] + t;
    case Figura::Duga:
      for (const Tochka q : Kontakty(f))
        if (std::abs(p.x - q.x) <= t && std::abs(p.y - q.y) <= t) return true;
      return false;
  }
  return false;
}

// Contacts are tried both ways because a T-joint shows only from the wire that ends there. Wires
// that merely cross, with no end at the crossing, stay separate.
inline bool Soedineny(const Figura& a, const Figura& b) {
  for (const Tochka p : Kontakty(a))
    if (Kasaetsya(p, b)) return true;
  for (const Tochka p : Kontakty(b))
    if (Kasaetsya(p, a)) return true;
  // The two plates of a capacitor, 4 px apart.
  if (a.vid == Figura::Pryamoug && b.vid == Figura::Pryamoug)
    return a.a[0] - 4 <= b.a[2] && b.a[0] - 4 <= a.a[2] && a.a[1] - 4 <= b.a[3] && b.a[1] - 4 <= a.a[3];
  return false;
}

struct Svyaznost {
  size_t komponentSGlifami = 0;       // connected parts that hold any glyph or dot
  std::vector<std::string> svobodnye;  // wire ends of those parts that touch nothing
};

inline Svyaznost Proverit(const std::vector<std::string>& lines) {
  const auto f = Figury(lines);
  std::vector<size_t> rod(f.size());
  std::iota(rod.begin(), rod.end(), 0);
  // Finds the root of a part, shortening the chain as it climbs.
  auto koren = [&](size_t i) {
    while (rod[i] != i) i = rod[i] = rod[rod[i]];
    return i;
  };
  for (size_t i = 0; i < f.size(); ++i)
    for (size_t j = i + 1; j < f.size(); ++j)
      if (Soedineny(f[i], f[j])) rod[koren(i)] = koren(j);
  // Filled only after all unions, since a root may change until then.
  std::map<size_t, bool> sGlifom;
  for (size_t i = 0; i < f.size(); ++i) sGlifom[koren(i)] = sGlifom[koren(i)] || f[i].vid != Figura::Otrezok;
  Svyaznost s;
  for (const auto& [k, g] : sGlifom) s.komponentSGlifami += g ? 1 : 0;
  for (size_t i = 0; i < f.size(); ++i) {
    // Parts made of wires alone are skipped, so their loose ends are not reported.
    if (f[i].vid != Figura::Otrezok || !sGlifom[koren(i)]) continue;
    for (const Tochka p : Kontakty(f[i])) {
      bool est = false;
      // The figure itself is left out, as a wire's end always touches its own wire.
      for (size_t j = 0; j < f.size() && !est; ++j) est = j != i && Kasaetsya(p, f[j]);
      if (!est) s.svobodnye.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
    }
  }
  return s;
}

}  // namespace proverka
