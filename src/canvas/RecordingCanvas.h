// A canvas that writes one text line per drawing operation (tests, --canvas).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/Canvas.h"

namespace elektr {

class RecordingCanvas : public Canvas {
 public:
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, std::string_view text) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void SetPenColour(Colour c) override { pen_ = c; }
  Colour PenColour() const override { return pen_; }
  void SetFontSize(int points) override { font_ = points; }
  int FontSize() const override { return font_; }

  // Every operation since construction or Clear().
  const std::vector<std::string>& Lines() const { return lines_; }
  // The current picture: from the last clear of the drawing area (or the start).
  std::vector<std::string> Picture() const;
  // Picture() joined with newlines, each line terminated.
  std::string PictureText() const;
  void Clear() { lines_.clear(); }
  // Drops the operations before the current picture (a long session keeps only what it shows).
  void ZabytPrezhnee();
  int PenX() const { return x_; }
  int PenY() const { return y_; }

 private:
  void Add(std::string line);
  size_t NachaloKartiny() const;  // the index of the current picture's first line
  std::vector<std::string> lines_;
  Colour pen_ = Colour::clBlack;
  int font_ = 12;
  int x_ = 0, y_ = 0;
};

// One record line read back: the operation, its integer fields, the pen of a line, rect, ellipse
// or arc, the text of a text operation (whose third field is the font size).
struct Operaciya {
  std::string op;
  std::vector<int64_t> n;
  Colour cvet = Colour::clBlack;
  std::string tekst;
};
// Reads one record line as RecordingCanvas writes it; the empty string when it is well formed,
// else what is wrong with it (an unknown operation, a missing or non-integer field, a field
// outside the int range, an unknown colour).
std::string RazobratZapis(std::string_view line, Operaciya& o);

}  // namespace elektr
