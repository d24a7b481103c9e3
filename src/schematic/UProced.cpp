// Drawing primitives: steps, dots, labels, arrows and the element glyphs.
#include "schematic/UProced.h"

#include <cmath>
#include <limits>
#include <string>

namespace elektr {

namespace {

// Turns lengths, direction letters and short text codes into canvas calls that build circuit
// glyphs. Shag is the base step: it moves the caller's point (X, Y) and may draw on the way. The
// element glyphs chain such steps as lead, body and lead, so the point comes out at the far end,
// ready for the next element. The canvas carries shared state: labels leave the font at size 12,
// broken steps leave the pen black. Out-of-range coordinates are clamped instead of overflowing.
int32_t Sat(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Character i (0-based) of s, or 0 past its end.
char Sim(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// Up to n characters of s from i (0-based), clipped to its end.
std::string_view Kusok(std::string_view s, size_t i, size_t n) {
  // substr throws when the start lies past the end; the empty view lets a code that is too short
  // give a blank letter or index instead.
  if (i >= s.size()) return {};
  return s.substr(i, n);
}

struct Sdvig {
  int32_t dx = 0, dy = 0;
};

// Offsets of a step of L along dir.
Sdvig Smeshenie(int32_t L, char dir) {
  // The x part of a C step is the rounded B value negated, so B and C arms of equal length mirror
  // each other exactly about the vertical.
  const double d = L;
  switch (dir) {
    case 'X': return {L, 0};
    case 'Y':
    case 'A': return {0, L};
    case 'B': return {Okrugl(d * Koren3Pol), Okrugl(d / 2)};
    case 'C': return {Sat(-static_cast<int64_t>(Okrugl(d * Koren3Pol))), Okrugl(d / 2)};
    case 'V': return {Sat(-static_cast<int64_t>(Okrugl(d / 2))), Okrugl(d * Koren3Pol)};
    case 'S': return {Sat(-static_cast<int64_t>(Okrugl(d / 2))), Sat(-static_cast<int64_t>(Okrugl(d * Koren3Pol)))};
    // An unknown letter gives a zero offset, so the step leaves the point where it was.
    default: return {};
  }
}

// Widening first lets the lowest int32_t turn into the highest one, where plain negation would
// overflow.
int32_t Neg(int32_t v) { return Sat(-static_cast<int64_t>(v)); }

// Pieces of a broken step: the first (and second) piece, and the jump over the gap.
void KuskiP(int32_t L, char dir, Sdvig& kus, Sdvig& skachok) {
  // A piece is about a third of L and the jump about two thirds, so L = 100 draws roughly 0 to 33
  // and 67 to 100. Half the jump equals q, hence the slanted cases reuse q there.
  const double q = 0.333 * L;
  const double j = 0.666 * L;
  switch (dir) {
    case 'X':
      kus = {Okrugl(q), 0};
      skachok = {Okrugl(j), 0};
      break;
    case 'Y':
    case 'A':
      kus = {0, Okrugl(q)};
      skachok = {0, Okrugl(j)};
      break;
    case 'B':
      kus = {Okrugl(q * Koren3Pol), Okrugl(q / 2)};
      skachok = {Okrugl(j * Koren3Pol), Okrugl(q)};
      break;
    case 'C':
      kus = {Neg(Okrugl(q * Koren3Pol)), Okrugl(q / 2)};
      skachok = {Neg(Okrugl(j * Koren3Pol)), Okrugl(q)};
      break;
    case 'V':
      kus = {Neg(Okrugl(q / 2)), Okrugl(q * Koren3Pol)};
      skachok = {Neg(Okrugl(q)), Okrugl(j * Koren3Pol)};
      break;
    case 'S':
      kus = {Neg(Okrugl(q / 2)), Neg(Okrugl(q * Koren3Pol))};
      skachok = {Neg(Okrugl(q)), Neg(Okrugl(j * Koren3Pol))};
      break;
    default:
      kus = skachok = {};
  }
}

bool Kosoe(char dir) { return dir == 'B' || dir == 'C' || dir == 'V' || dir == 'S'; }
bool Pryamoe(char dir) { return dir == 'X' || dir == 'Y' || dir == 'A'; }

// A zero lead counts as forward, so a glyph without lead length still gets a body along dir.
int32_t Znak(int32_t lead) { return lead < 0 ? -1 : 1; }

// Lead before the body, by the lead pattern.
void VwodPered(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, char dir, char uzor) {
  // A pattern that omits the lead omits its move too: with '2' the body begins right at the
  // current point.
  if (uzor == '0' || uzor == 'O' || uzor == '1' || uzor == 'P') Shag(c, X, Y, lead, dir, 'V');
}

// Lead after the body, by the lead pattern.
void VwodPosle(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, char dir, char uzor) {
  if (uzor == '0' || uzor == 'O' || uzor == '2') Shag(c, X, Y, lead, dir, 'V');
  else if (uzor == 'P') Shag(c, X, Y, lead, dir, 'P');
}

void Krug(Canvas& c, int32_t X, int32_t Y, int32_t r) {
  c.Ellipse(Sat(int64_t{X} - r), Sat(int64_t{Y} - r), Sat(int64_t{X} + r), Sat(int64_t{Y} + r));
}

// A step without drawing.
void Hod(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir) { Shag(c, X, Y, L, dir, 'N'); }

}  // namespace

void Tekst(Canvas& c, int32_t X, int32_t Y, std::string_view S) { c.TextOut(X, Y, S); }

void Uzel(Canvas& c, int32_t X, int32_t Y, char size) {
  // Nested circles thicken the dot: 'B' gets radii 5, 4, 3 and 2, 'C' gets 4, 3 and 2, any other
  // letter just 3 and 2.
  if (size == 'B') Krug(c, X, Y, 5);
  if (size == 'B' || size == 'C') Krug(c, X, Y, 4);
  Krug(c, X, Y, 3);
  Krug(c, X, Y, 2);
}

char Perpend(char dir) {
  // X pairs with Y, B with V and C with S in both directions; A goes to X, but X goes back to Y.
  switch (dir) {
    case 'X': return 'Y';
    case 'Y': return 'X';
    case 'A': return 'X';
    case 'B': return 'V';
    case 'C': return 'S';
    case 'V': return 'B';
    case 'S': return 'C';
    default: return dir;  // no perpendicular: steps along it move nothing
  }
}

void Oboznach(Canvas& c, int32_t X, int32_t Y, int32_t D, std::string_view kod) {
  const char storona = Sim(kod, 0);
  const std::string_view bukva = Kusok(kod, 1, 1);
  const std::string_view indeks = Kusok(kod, 2, 2);
  const int64_t s = bukva == "I" ? 6 : 0;
  const int64_t x = X, y = Y, d = D;
  int64_t bx = 0, by = 0, ix = 0, iy = 0;
  bool est = true;
  switch (storona) {
    case 'R': bx = x + d + 2; by = y - 10; ix = x + d + 14 - s; iy = y - 5; break;
    case 'L': bx = x - d - 30 + s; by = y - 10; ix = x - d - 18; iy = y - 5; break;
    case 'B': bx = x - 12; by = y - d - 21; ix = x - s; iy = y - d - 15; break;
    case 'H': bx = x - 14; by = y + d + 1; ix = x - 2 - s; iy = y + d + 7; break;
    default: est = false;
  }
  if (est) {
    c.SetFontSize(12);
    c.TextOut(Sat(bx), Sat(by), bukva);
    c.SetFontSize(8);
    c.TextOut(Sat(ix), Sat(iy), indeks);
  }
  // Runs even when the side is unknown and nothing was drawn. Tekst sets no size itself, so it
  // prints with the size left here.
  c.SetFontSize(12);
}

void OboznachNakl(Canvas& c, int32_t X, int32_t Y, int32_t D, std::string_view kod, char dir) {
  if (!Kosoe(dir)) return;
  const char storona = Sim(kod, 0);
  // The label slides 12 along the slant, backwards for sides L and H, forwards otherwise. The
  // steps work on local copies, so the caller's point stays put.
  const int32_t znak = (storona == 'L' || storona == 'H') ? -1 : 1;
  int32_t x = X, y = Y;
  Hod(c, x, y, 12 * znak, dir);
  Oboznach(c, x, y, D, kod);
  Hod(c, x, y, -12 * znak, dir);
}

void Shag(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir, char mode) {
  // Placing the canvas pen here makes a step independent of earlier drawing. A plain move then
  // changes only X and Y and leaves the pen at the old point, so a raw LineTo may follow a drawn
  // step but not a move.
  c.MoveTo(X, Y);
  if (mode != 'P') {
    const Sdvig s = Smeshenie(L, dir);
    const int32_t x2 = SatAdd(X, s.dx), y2 = SatAdd(Y, s.dy);
    if (mode == 'V') c.LineTo(x2, y2);
    X = x2;
    Y = y2;
    return;
  }
  Sdvig kus, skachok;
  KuskiP(L, dir, kus, skachok);
  // The colour ends as black, not as what it was before, so a caller drawing in another colour has
  // to set it again.
  c.SetPenColour(Colour::clRed);
  c.LineTo(SatAdd(X, kus.dx), SatAdd(Y, kus.dy));
  X = SatAdd(X, skachok.dx);
  Y = SatAdd(Y, skachok.dy);
  c.MoveTo(X, Y);
  X = SatAdd(X, kus.dx);
  Y = SatAdd(Y, kus.dy);
  c.LineTo(X, Y);
  c.SetPenColour(Colour::clBlack);
}

namespace {

// Shaft and outlined head of a straight arrow; the point ends at the second barb, tip returned.
void StrelkaTelo(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char dir, int32_t W, int32_t& xk, int32_t& yk) {
  // The head is measured back from the tip, so W takes the sign of L: L = -30 with W = 1 puts the
  // tip at -30 and the barbs at -23.
  if (L < 0) W = Neg(W);
  const char p = Perpend(dir);
  Shag(c, X, Y, L, dir, 'V');
  xk = X;
  yk = Y;
  Hod(c, X, Y, Sat(int64_t{-7} * W), dir);
  Hod(c, X, Y, 2, p);
  const int32_t x1 = X, y1 = Y;
  Shag(c, X, Y, -4, p, 'V');
  c.LineTo(xk, yk);
  c.LineTo(x1, y1);
}

}  // namespace

void StrelkaToka(Canvas& c, int32_t X, int32_t Y, int32_t L, std::string_view kod, char dir, int32_t W) {
  int32_t xk = 0, yk = 0;
  StrelkaTelo(c, X, Y, L, dir, W, xk, yk);
  // Half the shaft back from the tip puts the label beside the middle, 15 back for L = 30.
  Hod(c, xk, yk, Neg(Okrugl(L / 2.0)), dir);
  Oboznach(c, xk, yk, 1, kod);
}

void StrelkaNapr(Canvas& c, int32_t& X, int32_t& Y, int32_t L, char end, char dir, int32_t W) {
  const int32_t x0 = X, y0 = Y;
  int32_t xk = 0, yk = 0;
  StrelkaTelo(c, X, Y, L, dir, W, xk, yk);
  if (end == 'K') {
    X = xk;
    Y = yk;
  } else if (end == 'H') {
    X = x0;
    Y = y0;
  }
}

void Strelka(Canvas& c, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t H) {
  c.MoveTo(X1, Y1);
  c.LineTo(X2, Y2);
  const double dx = static_cast<double>(int64_t{X2} - X1);
  const double dy = static_cast<double>(int64_t{Y2} - Y1);
  const double r = std::sqrt(dx * dx + dy * dy);
  // Coinciding points have no direction, and the divisions by r below need a nonzero length.
  if (r == 0) return;
  const int32_t bx = SatSub(X2, Okrugl(dx / r * H));
  const int32_t by = SatSub(Y2, Okrugl(dy / r * H));
  // From (0, 0) to (100, 0) with H = 8 the base centre is (92, 0) and the corners are (92, 2) and
  // (92, -2).
  const int32_t px = Okrugl(dy / r * H / 4);
  const int32_t py = Okrugl(-dx / r * H / 4);
  c.LineTo(SatSub(bx, px), SatSub(by, py));
  c.LineTo(SatAdd(bx, px), SatAdd(by, py));
  c.LineTo(X2, Y2);
  // Longer heads get two more lines from the tip, ending halfway between the base centre and each
  // corner.
  if (H > 8) {
    const int32_t qx = Okrugl(dy / r * H / 8);
    const int32_t qy = Okrugl(-dx / r * H / 8);
    c.MoveTo(X2, Y2);
    c.LineTo(SatSub(bx, qx), SatSub(by, qy));
    c.MoveTo(X2, Y2);
    c.LineTo(SatAdd(bx, qx), SatAdd(by, qy));
  }
}

void StrelkaWekt(Canvas& c, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Len, char mode) {
  const double dx = static_cast<double>(int64_t{X2} - X1);
  const double dy = static_cast<double>(int64_t{Y2} - Y1);
  const double r = std::sqrt(dx * dx + dy * dy);
  // Only the direction of the vector counts, Len sets the length. From (0, 0) to (10, 0) with Len
  // = 20, f is 2 and the arrow ends at (20, 0) for P, (0, -20) for L and (0, 20) for R.
  const double f = r != 0 ? Len / r : 0.0;
  int32_t xk = X1, yk = Y1;  // an unknown mode draws a zero-length arrow
  if (mode == 'P') {
    xk = SatAdd(X1, Okrugl(dx * f));
    yk = SatAdd(Y1, Okrugl(dy * f));
  } else if (mode == 'L') {
    xk = SatAdd(X1, Okrugl(dy * f));
    yk = SatSub(Y1, Okrugl(dx * f));
  } else if (mode == 'R') {
    xk = SatSub(X1, Okrugl(dy * f));
    yk = SatAdd(Y1, Okrugl(dx * f));
  }
  Strelka(c, X1, Y1, xk, yk, 8);
}

void Istochnik(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir) {
  // With both leads a source of lead 56 spans 56 + 40 + 56 = 152. The star schematic's resistors
  // (51 + 50 + 51), coils (52 + 48 + 52) and capacitors (70 + 12 + 70) reach the same 152, so
  // changing a body length moves the arm ends off the line wires.
  const int32_t K = Znak(lead);
  const char uzor = Sim(kod, 0);
  std::string metka(Kusok(kod, 1, 4));
  VwodPered(c, X, Y, lead, dir, uzor);
  Hod(c, X, Y, 20 * K, dir);
  Krug(c, X, Y, 20);
  const char bukva = Sim(metka, 1);
  if (bukva == 'U') {
    // The arcs start at the centre and end at opposite sides, so with one sweep direction one
    // bulges up and the other down, forming a wave.
    c.Arc(SatSub(X, 12), SatSub(Y, 6), X, SatAdd(Y, 6), X, Y, SatSub(X, 12), Y);
    c.Arc(X, SatSub(Y, 6), SatAdd(X, 12), SatAdd(Y, 6), X, Y, SatAdd(X, 12), Y);
  } else if (bukva == 'E') {
    StrelkaToka(c, X, SatAdd(Y, 15), -30, "R ", 'Y', 1);
  } else if (bukva == 'F') {
    StrelkaToka(c, X, SatSub(Y, 15), 30, "R ", 'Y', 1);
    // F turns the arrow downwards but is labelled as E, keeping at most one index character: RFA
    // becomes REA.
    std::string e;
    e += Sim(metka, 0);
    e += 'E';
    if (metka.size() > 2) e += metka[2];
    metka = e;
  }
  const char storona = Sim(metka, 0);
  // Oboznach adds 30 of its own on the left, so 7 puts the letter at X - 37 and the index at X -
  // 25, left of the circle's edge at X - 20.
  if (storona == 'R') Oboznach(c, X, Y, 20, metka);
  else if (storona == 'L') Oboznach(c, X, Y, 7, metka);
  Hod(c, X, Y, 20 * K, dir);
  VwodPosle(c, X, Y, lead, dir, uzor);
}

void Rezistor(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir) {
  const int32_t K = Znak(lead);
  const char uzor = Sim(kod, 0);
  const std::string_view metka = Kusok(kod, 1, 4);
  VwodPered(c, X, Y, lead, dir, uzor);
  if (Pryamoe(dir)) {
    if (dir == 'X') c.Rectangle(X, SatSub(Y, 8), SatAdd(X, 50 * K), SatAdd(Y, 8));
    else c.Rectangle(SatSub(X, 8), Y, SatAdd(X, 8), SatAdd(Y, 50 * K));
    Hod(c, X, Y, 25 * K, dir);
    Oboznach(c, X, Y, 8, metka);
  } else {
    const char p = Perpend(dir);
    // The slanted body is traced as an outline. Sideways steps 8, -16, 8 and lengthwise steps 50,
    // -50 cancel, which brings the point back to the axis before it walks to the middle.
    Shag(c, X, Y, 8, p, 'V');
    Shag(c, X, Y, 50 * K, dir, 'V');
    Shag(c, X, Y, -16, p, 'V');
    Shag(c, X, Y, -50 * K, dir, 'V');
    Shag(c, X, Y, 8, p, 'V');
    Hod(c, X, Y, 25 * K, dir);
    OboznachNakl(c, X, Y, dir == 'B' ? 15 : dir == 'C' ? 18 : 14, metka, dir);
  }
  Hod(c, X, Y, 25 * K, dir);
  VwodPosle(c, X, Y, lead, dir, uzor);
}

void Katushka(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir) {
  const int32_t K = Znak(lead);
  const char uzor = Sim(kod, 0);
  const std::string_view metka = Kusok(kod, 1, 4);
  const char storona = Sim(kod, 1);
  VwodPered(c, X, Y, lead, dir, uzor);
  // Swapping the arc's ends flips the bulge. Reversing a nonzero lead also swaps ends a and b, so
  // this choice keeps the bulge on the same side for both signs.
  const bool otBkA = ((dir == 'X' || dir == 'Y' || dir == 'A' || dir == 'B') && lead > 0) ||
                     ((dir == 'C' || dir == 'V' || dir == 'S') && lead < 0);
  // One turn goes 16 ahead to find its end, 8 back to the centre of its box, then 8 ahead again;
  // three turns make 48.
  for (int i = 0; i < 3; ++i) {
    const int32_t ax = X, ay = Y;
    Hod(c, X, Y, 16 * K, dir);
    const int32_t bx = X, by = Y;
    Hod(c, X, Y, -8 * K, dir);
    const int32_t l = SatSub(X, 8), t = SatSub(Y, 8), r = SatAdd(X, 8), b = SatAdd(Y, 8);
    if (otBkA) c.Arc(l, t, r, b, bx, by, ax, ay);
    else c.Arc(l, t, r, b, ax, ay, bx, by);
    Hod(c, X, Y, 8 * K, dir);
  }
  Hod(c, X, Y, -24 * K, dir);
  if (Pryamoe(dir)) Oboznach(c, X, Y, (storona == 'L' || storona == 'H') ? 1 : 7, metka);
  int32_t d = 0;
  switch (dir) {
    case 'B': d = storona == 'H' ? 1 : 14; break;
    case 'C': d = storona == 'H' ? 6 : 14; break;
    case 'V': d = storona == 'R' ? 3 : 12; break;
    case 'S': d = storona == 'L' ? 1 : 12; break;
    default: break;
  }
  // Returns at once for straight directions, which already have their label.
  OboznachNakl(c, X, Y, d, metka, dir);
  Hod(c, X, Y, 24 * K, dir);
  VwodPosle(c, X, Y, lead, dir, uzor);
}

void Kondensator(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir) {
  const int32_t K = Znak(lead);
  const char uzor = Sim(kod, 0);
  const std::string_view metka = Kusok(kod, 1, 4);
  VwodPered(c, X, Y, lead, dir, uzor);
  if (Pryamoe(dir)) {
    if (dir == 'X') {
      c.Rectangle(X, SatSub(Y, 10), SatAdd(X, 4 * K), SatAdd(Y, 10));
      c.Rectangle(SatAdd(X, 8 * K), SatSub(Y, 10), SatAdd(X, 12 * K), SatAdd(Y, 10));
    } else {
      c.Rectangle(SatSub(X, 10), Y, SatAdd(X, 10), SatAdd(Y, 4 * K));
      c.Rectangle(SatSub(X, 10), SatAdd(Y, 8 * K), SatAdd(X, 10), SatAdd(Y, 12 * K));
    }
    Hod(c, X, Y, 6 * K, dir);
    Oboznach(c, X, Y, 10, metka);
  } else {
    const char p = Perpend(dir);
    Hod(c, X, Y, 10, p);
    Shag(c, X, Y, 4 * K, dir, 'V');
    Shag(c, X, Y, -20, p, 'V');
    Shag(c, X, Y, -4 * K, dir, 'V');
    Shag(c, X, Y, 20, p, 'V');
    // From the start of the first plate to the far face of the second, which is outlined from 12
    // back to 8 and forward again. The step of -6 then returns to the middle for the label.
    Hod(c, X, Y, 12 * K, dir);
    Shag(c, X, Y, -20, p, 'V');
    Shag(c, X, Y, -4 * K, dir, 'V');
    Shag(c, X, Y, 20, p, 'V');
    Shag(c, X, Y, 4 * K, dir, 'V');
    Hod(c, X, Y, -10, p);
    Hod(c, X, Y, -6 * K, dir);
    OboznachNakl(c, X, Y, dir == 'C' ? 17 : 16, metka, dir);
  }
  Hod(c, X, Y, 6 * K, dir);
  VwodPosle(c, X, Y, lead, dir, uzor);
}

void Pribor(Canvas& c, int32_t& X, int32_t& Y, int32_t lead, std::string_view kod, char dir) {
  const int32_t K = Znak(lead);
  const char uzor = Sim(kod, 0);
  // The meter letter is the big letter, the rest of the code its subscript.
  std::string metka = "R";
  metka += Kusok(kod, 1, 3);
  VwodPered(c, X, Y, lead, dir, uzor);
  Hod(c, X, Y, 17 * K, dir);
  Krug(c, X, Y, 17);
  // The label point is shifted left so that the text falls inside the circle. For OVa the shift is
  // 29, giving the letter at X - 10 and the index at X + 2; a second index letter a, b or c needs
  // 32.
  const char i1 = Sim(metka, 2), i2 = Sim(metka, 3);
  const bool abc2 = i2 == 'a' || i2 == 'b' || i2 == 'c';
  const bool znak1 = (i1 >= '1' && i1 <= '9') || i1 == 'a' || i1 == 'b' || i1 == 'c' || i1 == 'n';
  const int32_t sleva = abc2 ? 32 : znak1 ? 29 : 25;
  Oboznach(c, SatSub(X, sleva), Y, 17, metka);
  Hod(c, X, Y, 17 * K, dir);
  VwodPosle(c, X, Y, lead, dir, uzor);
}

void Wattmetr(Canvas& c, int32_t& X, int32_t& Y, int32_t A, int32_t B, char pattern) {
  // A positive B puts the loop on the left, otherwise it goes right; from here on B is a length
  // without sign.
  int32_t s = 1;
  if (B > 0) s = -1;
  else B = Neg(B);
  const int32_t t = A > 0 ? 1 : -1;
  if (pattern == '1' || pattern == '0') Shag(c, X, Y, SatAdd(B, 17), 'X', 'V');
  else Hod(c, X, Y, 17, 'X');
  Hod(c, X, Y, A, 'Y');
  Uzel(c, X, Y, 'M');
  // One stroke from the tap through the centre to 30 beyond it: A = 151 draws 181 up. The later
  // step of 30 * t returns to the wire's height.
  Shag(c, X, Y, Sat(-int64_t{A} - 30 * t), 'Y', 'V');
  Tekst(c, SatAdd(X, 2), SatAdd(Y, 8 * t - 6), "*");
  Shag(c, X, Y, 30 * s, 'X', 'V');
  Shag(c, X, Y, 30 * t, 'Y', 'V');
  Uzel(c, X, Y, 'M');
  Tekst(c, SatSub(X, 4 + 8 * s), SatSub(Y, 12), "*");
  Shag(c, X, Y, -30 * s, 'X', 'V');
  // Circle and letter come after the wires that cross at the centre, so they land on top.
  Krug(c, X, Y, 17);
  Tekst(c, SatSub(X, 8), SatSub(Y, 11), "W");
  Hod(c, X, Y, 17, 'X');
  if (pattern == '2' || pattern == '0') Shag(c, X, Y, B, 'X', 'V');
}

void WattmetrLin(Canvas& c, int32_t& X, int32_t& Y, int32_t A, int32_t B, char pattern) {
  Wattmetr(c, X, Y, A, B, pattern);
  // Leaves the point 150 below the wire. CxemaLinii steps -150 after each call to get back, so
  // both distances must change together.
  Hod(c, X, Y, 150, 'Y');
}

}  // namespace elektr
