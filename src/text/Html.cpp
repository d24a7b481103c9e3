// The HTML fragment of a TextDocument.
#include "text/Html.h"

#include <cstdio>
#include <string_view>

namespace elektr {

namespace {

// Appends text with the characters of markup escaped, line separators as <br> and control
// characters but the tab left out.
void AppendText(std::string_view text, std::string& out) {
  // Works byte by byte: the bytes of a multi-byte UTF-8 character are 0x80 or above, so none is
  // mistaken for markup.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\t': out += c; break;
      default:
        // The cast matters where char is signed: a byte such as 0xD0 would otherwise be negative
        // and be dropped as a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) break;
        // U+2028 and U+2029, E2 80 A8 and E2 80 A9
        if (text.compare(i, 2, "\xE2\x80") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
          out += "<br>";
          // Two here and one from the loop pass the three bytes of the separator.
          i += 2;
          break;
        }
        out += c;
    }
  }
}


std::string Px(int px) { return std::to_string(px) + "px"; }

std::string ParagraphOpening(const ParagraphStyle& p) {
  // Negative indents and spaces become 0; a left indent of 720 twips gives 48px.
  const auto margin = [](int twips) { return Px(TwipsToPixels(twips) < 0 ? 0 : TwipsToPixels(twips)); };
  // CSS takes margins as top, right, bottom, left. The pre-wrap setting keeps tabs and repeated
  // spaces.
  std::string s = "<p style=\"margin:" + margin(p.before) + ' ' + margin(p.right) + ' ' + margin(p.after) + ' ' +
                  margin(p.left) + ";white-space:pre-wrap";
  // Tested in pixels, so 14 twips, which round to 0, add nothing. A negative value is kept and
  // makes a hanging indent.
  if (TwipsToPixels(p.first) != 0) s += ";text-indent:" + Px(TwipsToPixels(p.first));
  switch (p.align) {
    case Alignment::Left: break;
    case Alignment::Centre: s += ";text-align:center"; break;
    case Alignment::Right: s += ";text-align:right"; break;
    case Alignment::Justify: s += ";text-align:justify"; break;
  }
  return s + "\">";
}

void AppendRun(const TextRun& r, std::string& out) {
  const RunStyle& s = r.style;
  std::string span;
  // The size is in half points: 24 gives 12pt and 25 gives 12.5pt.
  if (s.halfPoints > 0) span += "font-size:" + std::to_string(s.halfPoints / 2) + (s.halfPoints % 2 ? ".5pt;" : "pt;");
  if (s.colour) span += "color:" + TekstRgb(*s.colour) + ';';
  if (s.background) span += "background-color:" + TekstRgb(*s.background) + ';';
  std::string close;
  // Writes the opening tag and puts its closing tag in front of those collected, so b then i
  // closes as i then b. The closing tag takes the name up to the first space, which turns a styled
  // span into a plain span end.
  const auto open = [&](std::string_view tag) {
    out += '<';
    out += tag;
    out += '>';
    close.insert(0, "</" + std::string(tag.substr(0, tag.find(' '))) + '>');
  };
  if (s.bold) open("b");
  if (s.italic) open("i");
  if (s.underline) open("u");
  if (s.strike) open("s");
  if (s.vertical == Vertical::Sub) open("sub");
  if (s.vertical == Vertical::Super) open("sup");
  if (!span.empty()) {
    // Drops the last semicolon. The style holds just numbers and hex colours, so it needs no
    // escaping.
    span.pop_back();
    open("span style=\"" + span + '"');
  }
  AppendText(r.text, out);
  out += close;
}

}  // namespace

// For plain text the paragraph styles are ignored in favour of the default.
std::string DocumentHtml(const TextDocument& doc) {
  std::string out;
  for (const Paragraph& p : doc.paragraphs) {
    out += ParagraphOpening(doc.rich ? p.style : ParagraphStyle{});
    for (const TextRun& r : p.runs) AppendRun(r, out);
    // An empty paragraph keeps its line.
    if (p.runs.empty()) out += "<br>";
    out += "</p>\n";
  }
  if (doc.cut) {
    out += ParagraphOpening(ParagraphStyle{});
    out += kCutMark;
    out += "</p>\n";
  }
  return out;
}

std::string TekstRgb(const Rgb& c) {
  // Seven characters and the terminating zero: red 255, green 128, blue 0 give #ff8000.
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}

}  // namespace elektr
