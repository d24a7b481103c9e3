// Canvas records: "line X1 Y1 X2 Y2 COLOUR", "text X Y SIZE TEXT", ...
#include "canvas/RecordingCanvas.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace elektr {

namespace {
std::string Nums(std::initializer_list<int> v) {
  std::string s;
  for (int n : v) {
    s += ' ';
    s += std::to_string(n);
  }
  return s;
}
}  // namespace

void RecordingCanvas::Add(std::string line) { lines_.push_back(std::move(line)); }

// Writes no record; the position shows up only as the start point of the next LineTo.
void RecordingCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void RecordingCanvas::LineTo(int x, int y) {
  // The start point must be read before x_ and y_ move on to the end point, which makes
  // consecutive calls a connected polyline.
  Add("line" + Nums({x_, y_, x, y}) + ' ' + std::string(ColourName(pen_)));
  x_ = x;
  y_ = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Add("rect" + Nums({x1, y1, x2, y2}) + ' ' + std::string(ColourName(pen_)));
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Add("ellipse" + Nums({x1, y1, x2, y2}) + ' ' + std::string(ColourName(pen_)));
}

void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Add("arc" + Nums({x1, y1, x2, y2, x3, y3, x4, y4}) + ' ' + std::string(ColourName(pen_)));
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  // The text goes last because it may hold spaces: RazobratZapis takes everything after the third
  // number as the text.
  Add("text" + Nums({x, y, font_}) + ' ' + std::string(text));
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) { Add("fill" + Nums({x1, y1, x2, y2})); }

size_t RecordingCanvas::NachaloKartiny() const {
  // The match is on the exact record text, so a fill of any other rectangle does not start a new
  // picture.
  static const std::string kClear = "fill" + Nums({kRisX1, kRisY1, kRisX2, kRisY2});
  // Searching from the end finds the latest clear. The i-- > 0 test lets the unsigned index stop
  // at 0 without wrapping.
  for (size_t i = lines_.size(); i-- > 0;)
    if (lines_[i] == kClear) return i;
  return 0;
}

std::vector<std::string> RecordingCanvas::Picture() const {
  return {lines_.begin() + static_cast<std::ptrdiff_t>(NachaloKartiny()), lines_.end()};
}

void RecordingCanvas::ZabytPrezhnee() {
  // The clear record itself stays as the first line. Without a clear the range is empty and
  // nothing is dropped.
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(NachaloKartiny()));
}

std::string RecordingCanvas::PictureText() const {
  std::string out;
  for (const auto& l : Picture()) {
    out += l;
    out += '\n';
  }
  return out;
}

std::string RazobratZapis(std::string_view line, Operaciya& o) {
  struct Wid {
    std::string_view op;
    int polya;
    bool cvet;
  };
  static constexpr Wid kWidy[] = {{"fill", 4, false}, {"line", 4, true}, {"rect", 4, true},
                                  {"ellipse", 4, true}, {"arc", 8, true},  {"text", 3, false}};
  const size_t sp = line.find(' ');
  // Drops what an earlier call left in o. After an error o still holds the fields read up to that
  // point, so callers must look at the returned text first.
  o = Operaciya{};
  o.op = std::string(line.substr(0, sp));
  const Wid* vid = nullptr;
  for (const Wid& v : kWidy)
    if (v.op == o.op) vid = &v;
  if (!vid) return "unknown operation";
  size_t p = sp;
  for (int i = 0; i < vid->polya; ++i) {
    // p is the space before the next field, or npos once the line has run out.
    if (p == std::string_view::npos || p + 1 >= line.size()) return "too few fields";
    const size_t b = p + 1;
    size_t e = line.find(' ', b);
    if (e == std::string_view::npos) e = line.size();
    int64_t v = 0;
    const auto r = std::from_chars(line.data() + b, line.data() + e, v);
    // The r.ptr test rejects a number followed by other characters, such as "12a". Two spaces in a
    // row make an empty field, which also fails here.
    if (r.ec != std::errc() || r.ptr != line.data() + e) return "field " + std::to_string(i + 1) + " is not an integer";
    if (v < INT32_MIN || v > INT32_MAX) return "field " + std::to_string(i + 1) + " outside int32";
    o.n.push_back(v);
    p = e < line.size() ? e : std::string_view::npos;
  }
  const std::string_view rest = p == std::string_view::npos ? std::string_view() : line.substr(p + 1);
  if (vid->cvet) {
    const auto c = ColourPoImeni(rest);
    if (!c) return "bad colour '" + std::string(rest) + "'";
    o.cvet = *c;
  } else if (o.op == "text") {
    o.tekst = std::string(rest);
  } else if (!rest.empty()) {
    return "trailing text";
  }
  return "";
}

}  // namespace elektr
