// A task text as plain data: paragraphs of formatted runs, which each shell renders in its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace elektr {

// The last line of a text that a bound stopped early.
inline constexpr std::string_view kCutMark = "[\u2026]";

// Pixels (1/96 inch, as the text box and CSS count them) of a twips measure, bounded to a sane page.
inline int TwipsToPixels(int twips) {
  const int px = twips / 15;
  return px < -1000 ? -1000 : (px > 2000 ? 2000 : px);
}

enum class Alignment : uint8_t { Left, Centre, Right, Justify };

struct ParagraphStyle {
  Alignment align = Alignment::Left;
  int left = 0, right = 0;    // indents, twips
  int first = 0;              // indent of the first line from `left`, twips; negative hangs
  int before = 0, after = 0;  // space above and below, twips
  bool operator==(const ParagraphStyle&) const = default;
};

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

enum class Vertical : int8_t { Sub = -1, Baseline = 0, Super = 1 };

struct RunStyle {
  bool bold = false, italic = false, underline = false, strike = false;
  Vertical vertical = Vertical::Baseline;
  int halfPoints = 0;             // font size in half points; 0: the text box's own size
  std::optional<Rgb> colour;      // none: the text box's own colour
  std::optional<Rgb> background;  // none: no background
  bool operator==(const RunStyle&) const = default;
};

// Text of one style, UTF-8. A tab stays a tab; U+2028 breaks the line within its paragraph.
// Hidden text is left out while reading. Neighbouring runs may have equal styles.
struct TextRun {
  RunStyle style;
  std::string text;
};

struct Paragraph {
  ParagraphStyle style;
  std::vector<TextRun> runs;  // none: an empty line
};

struct TextDocument {
  // false: plain text, one default run a line, shown in the text box's own font.
  bool rich = true;
  std::vector<Paragraph> paragraphs{1};  // never empty
  // A bound stopped the text early: the shells show a kCutMark line after the paragraphs. The
  // paragraph it stopped in has the style of the one before it (the default for the first).
  bool cut = false;
};

}  // namespace elektr
