// RTF subset and Windows-1251 plain text into a TextDocument, with bounds on depth, size and output.
#include "text/TextReader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace elektr {

namespace {

constexpr int kDefaultCodePage = 1251;
// Longer than any word the parser knows, so a word cut to this length matches none of them.
constexpr int kMaxWordLength = 32;
constexpr int kMaxColours = 1024;
// Past this many fonts new ones are ignored, while those already listed can still be changed.
constexpr size_t kMaxFonts = 4096;

constexpr char16_t kReplacement = u'\ufffd';
constexpr char16_t kLineSeparator = u'\u2028';

bool HighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Replaces unpaired UTF-16 surrogates.
void MendSurrogates(std::u16string& s) {
  // Works in place and keeps the length, so the character count stays right.
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    if (HighSurrogate(s[i])) {
      // Steps over the low half, which would otherwise be taken for a lone one.
      if (i + 1 < n && LowSurrogate(s[i + 1])) ++i;
      else s[i] = kReplacement;
    } else if (LowSurrogate(s[i])) {
      s[i] = kReplacement;
    }
  }
}

// Code page of a font character set; 0 where the document's code page applies.
int CharsetCodePage(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

// Where the text of a group goes: into the document, nowhere, or into one of the two tables.
// Nested groups inherit it with the rest of the group's state.
enum class Dest : uint8_t { Text, Skip, FontTable, ColourTable };

// Character formatting as the groups carry it; the font only chooses the code page.
struct CharStyle {
  bool bold = false, italic = false, underline = false, strike = false, hidden = false;
  int8_t vertical = 0;  // -1 subscript, 1 superscript
  int halfPoints = 0;   // 0: the document's font size
  int colour = 0;       // colour table index; 0 automatic
  int background = 0;
  int font = -1;        // font table index; -1 none given
  bool operator==(const CharStyle&) const = default;
};

// Opening a group copies this state and closing it drops the copy, which is how formatting set
// inside a group ends with it.
struct GroupState {
  Dest dest = Dest::Text;
  CharStyle ch;
  ParagraphStyle para;
  int uc = 1;
};

// An entry of the colour table; none: "automatic".
using Colours = std::vector<std::optional<Rgb>>;

// Writes text into the document: pending bytes of one code page, pending text of one style.
class Writer {
 public:
  Writer(TextDocument& doc, const TextLimits& limits, const DecoderSource* source)
      : doc_(doc), limits_(limits), source_(source) {}

  bool Cut() const { return cut_; }

  // Keeps the pointer, and colours are looked up when a run is flushed; the table must therefore
  // outlive the writer's use.
  void SetColours(const Colours* colours) { colours_ = colours; }

  // Bytes are collected undecoded, since a character of a double-byte page arrives in two calls.
  void Byte(char b, const CharStyle& ch, int codePage) {
    if (cut_ || ch.hidden) return;
    Restyle(ch);
    // The waiting bytes belong to the former code page and must be decoded before it is replaced.
    if (codePage != bytesCodePage_) DecodeBytes();
    bytesCodePage_ = codePage;
    bytes_ += b;
    StopWhenFull();
  }

  void Unit(char16_t u, const CharStyle& ch) {
    if (cut_ || ch.hidden) return;
    Restyle(ch);
    // Decodes the earlier bytes first, or this character would overtake them.
    DecodeBytes();
    text_ += u;
    StopWhenFull();
  }

  // Ends the current paragraph, which takes the paragraph style in force at its end; the next
  // one starts with the same style.
  void Paragraph(const ParagraphStyle& para) {
    if (cut_) return;
    Flush();
    // Flush may have reached a bound and stopped the text.
    if (cut_) return;
    // The count starts at 1 for the paragraph already open: with maxBlocks 3, two paragraph ends
    // pass and the third stops the text, leaving three paragraphs.
    if (++blocks_ > limits_.maxBlocks) return Stop();
    doc_.paragraphs.back().style = para;
    // The next paragraph is added at once, so the last one in the document is the one being
    // written.
    doc_.paragraphs.push_back({para, {}});
    blockRuns_ = 0;
    endedEmpty_ = true;
  }

  // Must be called once after the input: it writes the pending text and reports a cut to the
  // document. The flush comes first because it may itself cause the cut.
  void Finish(const ParagraphStyle& para) {
    Flush();
    if (cut_) {
      doc_.cut = true;  // the paragraph cut keeps the style it started with
    } else if (endedEmpty_) {
      doc_.paragraphs.pop_back();  // a closing \par leaves no empty line behind
    } else {
      doc_.paragraphs.back().style = para;
    }
  }

 private:
  // Makes ch the style of the text to come, ending the pending run when the style differs.
  void Restyle(const CharStyle& ch) {
    if (haveRun_ && ch == runStyle_) return;
    // Decoded before the test below, which needs to know whether there is pending text.
    DecodeBytes();
    // The paragraph's last run allowed takes in the rest of its text.
    if (haveRun_ && blockRuns_ + (text_.empty() ? 0 : 1) >= limits_.maxRunsPerBlock) return;
    Flush();
    runStyle_ = ch;
    haveRun_ = true;
  }

  // May add nothing to the text when the decoder holds back an incomplete sequence.
  void DecodeBytes() {
    if (bytes_.empty()) return;
    DecoderOf(bytesCodePage_).DecodeUtf16(bytes_, text_);
    bytes_.clear();
  }

  // Pending text beyond the character bound ends the text now, not at the end of the input.
  void StopWhenFull() {
    // Bytes are counted as characters at first, though two may make one. With a bound of 10, 8
    // written and 3 bytes pending the total is 11, so they are decoded; if they give 2 characters
    // the bound is kept and reading goes on.
    if (chars_ + Size(text_) + Size(bytes_) <= limits_.maxChars) return;
    DecodeBytes();
    if (chars_ + Size(text_) > limits_.maxChars) Flush();
  }

  template <class S>
  static std::ptrdiff_t Size(const S& s) {
    return static_cast<std::ptrdiff_t>(s.size());
  }

  // One decoder a code page for the whole text: a sequence split by a change of style is joined.
  Decoder& DecoderOf(int cp) {
    auto it = decoders_.find(cp);
    // MakeDecoder falls back to Latin-1, so a decoder exists for any number a file may give.
    if (it == decoders_.end()) it = decoders_.emplace(cp, MakeDecoder(cp, source_)).first;
    return *it->second;
  }

  // Turns the pending text into a run of the current paragraph, and is the place where the bounds
  // on runs and characters take effect.
  void Flush() {
    DecodeBytes();
    if (text_.empty() || cut_) return;
    if (++runs_ > limits_.maxRuns) return Stop();
    // Done here and not on arrival, because the halves of a pair come in as separate units. After
    // this a half can be left over only by the shortening below.
    MendSurrogates(text_);
    bool full = false;
    if (chars_ + Size(text_) > limits_.maxChars) {
      // With a bound of 100 and 95 written, a run of 8 characters keeps 5.
      text_.resize(static_cast<size_t>(std::max<std::ptrdiff_t>(0, limits_.maxChars - chars_)));
      // Removes a high half whose low half has just been cut off.
      if (!text_.empty() && HighSurrogate(text_.back())) text_.pop_back();
      full = true;
    }
    chars_ += Size(text_);
    ++blockRuns_;
    // The bound may leave nothing of the run.
    if (!text_.empty()) doc_.paragraphs.back().runs.push_back({Style(runStyle_), Utf16ToUtf8(text_)});
    text_.clear();
    endedEmpty_ = false;
    // Comes last, since Stop clears the text that had to be stored first.
    if (full) Stop();
  }

  // From here on Byte, Unit and Paragraph return at once and the parser's loop ends; Finish passes
  // the mark on to the document.
  void Stop() {
    cut_ = true;
    text_.clear();
    bytes_.clear();
  }

  // Index 0, an index beyond the table and an automatic entry all give no colour, so the text
  // box's own applies.
  std::optional<Rgb> Colour(int index) const {
    if (colours_ == nullptr || index <= 0 || index >= static_cast<int>(colours_->size())) return std::nullopt;
    return (*colours_)[static_cast<size_t>(index)];
  }

  RunStyle Style(const CharStyle& s) const {
    RunStyle r;
    r.bold = s.bold;
    r.italic = s.italic;
    r.underline = s.underline;
    r.strike = s.strike;
    r.vertical = s.vertical < 0 ? Vertical::Sub : (s.vertical > 0 ? Vertical::Super : Vertical::Baseline);
    r.halfPoints = std::max(0, s.halfPoints);
    r.colour = Colour(s.colour);
    r.background = Colour(s.background);
    return r;
  }

  TextDocument& doc_;
  const TextLimits& limits_;
  const DecoderSource* source_;
  const Colours* colours_ = nullptr;
  std::map<int, std::unique_ptr<Decoder>> decoders_;

  std::string bytes_;
  int bytesCodePage_ = kDefaultCodePage;
  std::u16string text_;
  CharStyle runStyle_;
  bool haveRun_ = false;
  bool endedEmpty_ = false;  // the last paragraph end left an empty paragraph
  int blocks_ = 1, runs_ = 0, blockRuns_ = 0;
  // Characters already in the document; pending text and bytes are added when the bound is tested.
  std::ptrdiff_t chars_ = 0;
  bool cut_ = false;
};

// Destinations whose content is not text.
bool SkippedDestination(std::string_view w) {
  // Text of these groups would otherwise appear in the document. Of a field its instruction is
  // listed here, while its result is not and is read as text.
  static constexpr std::string_view kSkip[] = {
      "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
      "footerl", "footerr", "footerf", "footnote", "fldinst", "themedata", "colorschememapping",
      "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable", "rsidtbl",
      "generator", "mmathPr", "pn", "filetbl", "revtbl", "shp", "shpinst", "nonshppict", "shppict",
      "bkmkstart", "bkmkend", "userprops", "docvar", "pgdsctbl", "annotation", "atnid", "atnauthor",
      "template", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "private", "xe",
      "tc", "txe", "objdata", "blipuid", "panose", "falt", "fontemb", "fontfile", "pnseclvl",
      "protusertbl", "wgrffmtfilter", "upr", "field_instruction"};
  return std::find(std::begin(kSkip), std::end(kSkip), w) != std::end(kSkip);
}

// Reads RTF in a single pass. Run sends braces to the group stack, backslashes to Control and
// other bytes to Char; what is text goes to the writer with the formatting of the innermost group.
class RtfParser {
 public:
  RtfParser(std::string_view data, TextDocument& doc, const TextLimits& limits, const DecoderSource* source)
      : data_(data), writer_(doc, limits, source), limits_(limits) {
    // The address is taken in the constructor's body, when the colour table, declared after the
    // writer, already exists.
    writer_.SetColours(&colours_);
  }

  void Run() {
    const size_t n = data_.size();
    while (pos_ < n && !done_ && !writer_.Cut()) {
      const char c = data_[pos_++];
      switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': Control(); break;
        // Line ends in the file are mere layout; paragraphs come from control words.
        case '\r':
        case '\n': break;
        case '\t': if (Top().dest == Dest::Text) Special(u'\t'); break;
        default: Char(c); break;
      }
    }
    // Once the outer group is closed its state is gone, so the style saved by CloseGroup is used;
    // input that ends too early still has its group on the stack.
    writer_.Finish(done_ ? finalPara_ : Top().para);
  }

 private:
  GroupState& Top() { return stack_.back(); }

  int CodePage() const {
    const int f = stack_.back().ch.font;
    // A font that is not in the table, or is entered there with 0, leaves the choice to the
    // document's code page.
    if (f >= 0) {
      const auto it = fonts_.find(f);
      if (it != fonts_.end() && it->second != 0) return it->second;
    }
    return codePage_;
  }

  void OpenGroup() {
    skipFallback_ = 0;
    // Groups beyond the depth bound are just counted and share the state of the deepest one
    // stored.
    if (static_cast<int>(stack_.size()) >= limits_.maxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(stack_.back());
  }

  void CloseGroup() {
    skipFallback_ = 0;
    // Pays back the uncounted depth before anything is popped, so the braces stay matched.
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    // Takes in a last colour that was not ended by a semicolon.
    if (Top().dest == Dest::ColourTable) EndColour(false);
    // Size 2 means the base and the outer group, so this brace ends the document.
    if (stack_.size() == 2) finalPara_ = Top().para;
    stack_.pop_back();
    if (stack_.size() <= 1) done_ = true;  // the outer group is closed
  }

  // Ordinary text byte.
  void Char(char c) {
    GroupState& g = Top();
    // In the colour table the semicolon ends an entry and other characters mean nothing.
    if (g.dest == Dest::ColourTable) {
      if (c == ';') EndColour(true);
      return;
    }
    if (g.dest != Dest::Text) return;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return;  // stray control bytes
    if (skipFallback_ > 0) {
      --skipFallback_;
      return;
    }
    writer_.Byte(c, g.ch, CodePage());
  }

  void Special(char16_t u) {
    GroupState& g = Top();
    if (g.dest != Dest::Text) return;
    writer_.Unit(u, g.ch);
  }

  // A semicolon with no components before it adds an automatic entry: the table
  // ;\red255\green0\blue0; has an automatic entry 0 and red as entry 1. Without a semicolon an
  // entry is added only if a component was given.
  void EndColour(bool semicolon) {
    if (!semicolon && !colourPending_) return;
    if (static_cast<int>(colours_.size()) < kMaxColours) {
      colours_.push_back(colourPending_ ? std::optional<Rgb>(Rgb{static_cast<uint8_t>(red_),
                                                                 static_cast<uint8_t>(green_),
                                                                 static_cast<uint8_t>(blue_)})
                                        : std::nullopt);
    }
    red_ = green_ = blue_ = 0;
    colourPending_ = false;
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Starts just after the backslash and leaves the position after the whole control word, its
  // number and its delimiter. For \fs24 it calls Word with fs and 24.
  void Control() {
    const size_t n = data_.size();
    if (pos_ >= n) return;
    const char c = data_[pos_];
    // Without a letter it is a control symbol, one character long.
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < n && IsLetter(data_[pos_])) ++pos_;
    const std::string_view word = data_.substr(start, std::min<size_t>(pos_ - start, kMaxWordLength));
    bool hasParam = false;
    int64_t param = 0;
    bool negative = false;
    // A minus belongs to the word only if a digit follows; otherwise it is text.
    if (pos_ + 1 < n && data_[pos_] == '-' && IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < n && IsDigit(data_[pos_])) {
      hasParam = true;
      // Stops adding digits at 2 to the power 40, so the value cannot overflow, while the
      // remaining digits are still consumed.
      if (param < (int64_t{1} << 40)) param = param * 10 + (data_[pos_] - '0');
      ++pos_;
    }
    // One space ends the word and is not text; a second one is.
    if (pos_ < n && data_[pos_] == ' ') ++pos_;
    param = std::clamp<int64_t>(negative ? -param : param, INT32_MIN, INT32_MAX);
    Word(word, hasParam, static_cast<int32_t>(param));
  }

  void Symbol(char c) {
    GroupState& g = Top();
    switch (c) {
      case '\'': {
        const size_t n = data_.size();
        int v = 0, digits = 0;
        while (digits < 2 && pos_ < n && Hex(data_[pos_]) >= 0) {
          v = v * 16 + Hex(data_[pos_++]);
          ++digits;
        }
        // The digits read so far are consumed even when nothing is written.
        if (digits < 2 || g.dest != Dest::Text) return;  // a broken escape is dropped
        // A hex escape counts as one fallback character.
        if (skipFallback_ > 0) {
          --skipFallback_;
          return;
        }
        if (v == '\t') Special(u'\t');
        else if (v >= 0x20) writer_.Byte(static_cast<char>(v), g.ch, CodePage());
        return;
      }
      case '*':
        // The mark of an optional destination: the rest of the group, with its nested groups, is
        // skipped, whatever word follows.
        g.dest = Dest::Skip;
        return;
      case '\\':
      case '{':
      case '}':
        skipFallback_ = 0;
        if (g.dest == Dest::Text) writer_.Byte(c, g.ch, CodePage());
        return;
      case '~': skipFallback_ = 0; Special(u'\u00a0'); return;
      case '_': skipFallback_ = 0; Special(u'\u2011'); return;
      case '\t': skipFallback_ = 0; Special(u'\t'); return;
      // A backslash before a line end means a paragraph end. Of a CR LF pair the CR makes the
      // paragraph, and Run ignores the LF.
      case '\r':
      case '\n':
        skipFallback_ = 0;
        if (g.dest == Dest::Text) writer_.Paragraph(g.para);
        return;
      default:
        skipFallback_ = 0;
        return;  // \- \| \: and the unknown
    }
  }

  // \uN: the character, a surrogate pair above the first plane; then N fallback characters skipped.
  void UnicodeChar(int32_t p) {
    int64_t v = p;
    if (v < 0) v += 65536;
    if (v < 0 || v > 0x10ffff) v = 0xfffd;
    if (v < 0x20 && v != '\t') {
      // control characters are dropped
    } else if (v > 0xffff) {
      // For 128512, which is U+1F600, this gives the units D83D and DE00.
      const auto cp = static_cast<char32_t>(v);
      Special(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      Special(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      Special(static_cast<char16_t>(v));
    }
    // Set even when the character was dropped, since its fallback follows all the same.
    skipFallback_ = Top().uc;
  }

  // The character a control word stands for; 0 for the other words.
  static char16_t SpecialChar(std::string_view w) {
    // Table cells end in a tab, so a row reads as one line with tabs between its cells.
    static constexpr std::pair<std::string_view, char16_t> kSpecials[] = {
        {"line", kLineSeparator}, {"tab", u'\t'},          {"cell", u'\t'},          {"nestcell", u'\t'},
        {"emdash", u'\u2014'},    {"endash", u'\u2013'},   {"bullet", u'\u2022'},    {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},    {"ldblquote", u'\u201c'}, {"rdblquote", u'\u201d'}, {"emspace", u'\u2003'},
        {"enspace", u'\u2002'}};
    for (const auto& [word, u] : kSpecials)
      if (w == word) return u;
    return 0;
  }

  void Word(std::string_view w, bool hasParam, int32_t p) {
    GroupState& g = Top();
    // Any control word ends the skipping of fallback characters; UnicodeChar sets the count anew
    // after this.
    skipFallback_ = 0;
    // A word without a number switches on, as 1 does: \b and \b1 mean bold, \b0 ends it.
    const bool on = !hasParam || p != 0;

    if (w == "bin") {
      // Binary data: skip it whatever the destination.
      const size_t left = data_.size() - pos_;
      // The data may contain braces and backslashes, so it is jumped over before the destination
      // is considered. The clamp keeps the position within the input.
      pos_ += static_cast<size_t>(std::clamp<int64_t>(hasParam ? p : 0, 0, static_cast<int64_t>(left)));
      return;
    }
    if (g.dest == Dest::Skip) return;
    if (g.dest == Dest::FontTable) {
      // Names the font that the character set or code page after it describes.
      if (w == "f" && hasParam) fontDef_ = p;
      else if ((w == "fcharset" || w == "cpg") && hasParam && fontDef_ >= 0 &&
               (fonts_.size() < kMaxFonts || fonts_.count(fontDef_) > 0)) {
        const int cp = w == "cpg" ? p : CharsetCodePage(p);
        // A character set that says nothing does not overwrite a code page already known: after
        // \cpg1251 a \fcharset1 leaves 1251.
        if (cp != 0 || fonts_.count(fontDef_) == 0) fonts_[fontDef_] = cp;
      }
      return;
    }
    if (g.dest == Dest::ColourTable) {
      const int v = std::clamp<int32_t>(p, 0, 255);
      // The mark is needed beside the values, because black, all zeros, is a colour and not an
      // automatic entry.
      if (w == "red") red_ = v, colourPending_ = true;
      else if (w == "green") green_ = v, colourPending_ = true;
      else if (w == "blue") blue_ = v, colourPending_ = true;
      return;
    }

    // Destinations.
    if (w == "fonttbl") {
      g.dest = Dest::FontTable;
      return;
    }
    if (w == "colortbl") {
      // The first table counts; a later one is skipped, so the colour numbers keep their meaning.
      g.dest = colourTableRead_ ? Dest::Skip : Dest::ColourTable;
      if (!colourTableRead_) colours_.clear();
      colourTableRead_ = true;
      return;
    }
    if (SkippedDestination(w)) {
      g.dest = Dest::Skip;
      return;
    }

    CharStyle& ch = g.ch;
    ParagraphStyle& pa = g.para;
    // Document settings.
    if (w == "ansicpg") {
      // Held for the document and not for the group, so closing the group does not undo it.
      if (hasParam && p > 0) codePage_ = p;
    } else if (w == "mac") {
      codePage_ = 10000;
    } else if (w == "pc") {
      codePage_ = 437;
    } else if (w == "pca") {
      codePage_ = 850;
    } else if (w == "deff") {
      // Also made the current font, so text before the first \f uses its code page.
      if (hasParam) deff_ = p, ch.font = p;
    } else if (w == "uc") {
      g.uc = std::clamp<int32_t>(hasParam ? p : 1, 0, 16);
    } else if (w == "u") {
      if (hasParam) UnicodeChar(p);
    }
    // Breaks and special characters.
    else if (w == "par" || w == "sect" || w == "page" || w == "row" || w == "nestrow") {
      // A paragraph takes the style in force at its end, so it is passed now.
      writer_.Paragraph(pa);
    } else if (const char16_t u = SpecialChar(w)) {
      Special(u);
    }
    // Character formatting.
    else if (w == "plain") {
      // Clears hidden text too, and goes back to the document's default font.
      ch = CharStyle();
      ch.font = deff_;
    } else if (w == "b") {
      ch.bold = on;
    } else if (w == "i") {
      ch.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldash" || w == "uldb" || w == "ulth" || w == "ulw" ||
               w == "ulwave") {
      ch.underline = on;
    } else if (w == "ulnone") {
      ch.underline = false;
    } else if (w == "strike" || w == "striked") {
      ch.strike = on;
    } else if (w == "v") {
      ch.hidden = on;
    } else if (w == "super") {
      ch.vertical = 1;
    } else if (w == "sub") {
      ch.vertical = -1;
    } else if (w == "nosupersub") {
      ch.vertical = 0;
    } else if (w == "fs") {
      // Sizes are held between 1 and 200 points; 0 or no number means the text box's own size.
      ch.halfPoints = hasParam && p > 0 ? std::clamp<int32_t>(p, 2, 400) : 0;
    } else if (w == "cf") {
      // The upper bound lies one past the last possible entry, so an index too large ends up as no
      // colour.
      ch.colour = hasParam ? std::clamp<int32_t>(p, 0, kMaxColours) : 0;
    } else if (w == "cb" || w == "highlight") {
      ch.background = hasParam ? std::clamp<int32_t>(p, 0, kMaxColours) : 0;
    } else if (w == "f") {
      if (hasParam) ch.font = p;
    }
    // Paragraph formatting.
    else if (w == "pard") {
      // Alignment, indents and spacing go back to their defaults; character formatting is
      // untouched.
      pa = ParagraphStyle();
    } else if (w == "ql") {
      pa.align = Alignment::Left;
    } else if (w == "qc") {
      pa.align = Alignment::Centre;
    } else if (w == "qr") {
      pa.align = Alignment::Right;
    } else if (w == "qj") {
      pa.align = Alignment::Justify;
    } else if (w == "li") {
      pa.left = p;
    } else if (w == "ri") {
      pa.right = p;
    } else if (w == "fi") {
      pa.first = p;
    } else if (w == "sb") {
      pa.before = p;
    } else if (w == "sa") {
      pa.after = p;
    }
    // Everything else is ignored.
  }

  std::string_view data_;
  size_t pos_ = 0;
  Writer writer_;
  const TextLimits& limits_;
  std::vector<GroupState> stack_{GroupState{}, GroupState{}};  // a base under the outer group
  int overflow_ = 0;
  bool done_ = false;
  ParagraphStyle finalPara_;
  int skipFallback_ = 0;
  int codePage_ = kDefaultCodePage;
  int deff_ = -1;
  std::unordered_map<int, int> fonts_;  // font table index to its code page; 0 the document's
  int fontDef_ = -1;
  Colours colours_;
  bool colourTableRead_ = false;
  bool colourPending_ = false;
  int red_ = 0, green_ = 0, blue_ = 0;
};

// Plain text decoded a piece at a time as it is read, so that a text cut early is not decoded whole:
// Windows-1251, or UTF-8 after a byte-order mark.
class PlainTextDecoder {
 public:
  // The members are initialised in the order of their declaration, and utf8_ must come first
  // because the other two depend on it.
  explicit PlainTextDecoder(std::string_view data)
      : utf8_(data.substr(0, 3) == "\xEF\xBB\xBF"),
        rest_(utf8_ ? data.substr(3) : data),
        decoder_(MakeDecoder(utf8_ ? kCodePageUtf8 : kDefaultCodePage, nullptr)) {}

  // Whether the text has a character at i, decoding on to it.
  bool Has(size_t i) {
    // Decodes piece after piece until the character is there or the input ends. Decoded text is
    // kept, so earlier indexes stay valid.
    while (i >= text_.size() && !rest_.empty()) {
      size_t n = std::min(rest_.size(), kPiece);
      // A UTF-8 piece ends after an ASCII byte, where no sequence is open: the pieces then decode
      // as the whole text would.
      if (utf8_)
        while (n < rest_.size() && static_cast<unsigned char>(rest_[n - 1]) >= 0x80) ++n;
      decoder_->DecodeUtf16(rest_.substr(0, n), text_);
      rest_.remove_prefix(n);
    }
    return i < text_.size();
  }

  // Valid only for an index that Has has confirmed.
  char16_t operator[](size_t i) const { return text_[i]; }

 private:
  static constexpr size_t kPiece = 1 << 14;
  bool utf8_;
  std::string_view rest_;
  std::unique_ptr<Decoder> decoder_;
  std::u16string text_;
};

ParsedText TooLarge(size_t size) {
  ParsedText r;
  r.ok = false;
  r.error = "The text is larger than 4 MiB (" + std::to_string(size) + " bytes).";
  return r;
}

bool TooLarge(std::string_view data) { return static_cast<std::ptrdiff_t>(data.size()) > kMaxTextSize; }

}  // namespace

// substr shortens itself to the data, so an input of fewer than five bytes simply compares
// unequal.
bool IsRtf(std::string_view data) { return data.substr(0, 5) == "{\\rtf"; }

// Bytes without the RTF header are parsed as if already inside the outer group.
ParsedText ParseRtf(std::string_view data, const TextLimits& limits, const DecoderSource* decoders) {
  if (TooLarge(data)) return TooLarge(data.size());
  ParsedText r;
  // The parser expects the outer group open: skip its brace.
  RtfParser(IsRtf(data) ? data.substr(1) : data, r.doc, limits, decoders).Run();
  return r;
}

ParsedText ParsePlainText(std::string_view data, const TextLimits& limits) {
  if (TooLarge(data)) return TooLarge(data.size());
  PlainTextDecoder text(data);
  // Line ends to paragraphs, stray control characters dropped, then the bounds.
  ParsedText r;
  r.doc.rich = false;
  // A new document starts with one paragraph; it is removed because endLine adds one for each
  // line, the last included.
  r.doc.paragraphs.clear();
  std::u16string line;
  const auto endLine = [&] {
    // A character bound may fall inside a surrogate pair.
    MendSurrogates(line);
    Paragraph& p = r.doc.paragraphs.emplace_back();
    if (!line.empty()) p.runs.push_back({RunStyle{}, Utf16ToUtf8(line)});
    line.clear();
  };
  std::ptrdiff_t chars = 0;
  for (size_t i = 0; text.Has(i); ++i) {
    const char16_t c = text[i];
    // The CR of a CR LF pair is passed over and the LF ends the line, while a lone CR ends it by
    // itself. Has may decode the next piece here, so a pair split between two pieces is still
    // recognised.
    if (c == u'\r' && text.Has(i + 1) && text[i + 1] == u'\n') continue;
    if (c == u'\r' || c == u'\n') {
      // Room is needed for this line and the one after it: with maxBlocks 3 and two paragraphs
      // stored, 2 + 2 exceeds 3, so the text stops and the current line becomes the third
      // paragraph.
      if (static_cast<int>(r.doc.paragraphs.size()) + 2 > limits.maxBlocks) {
        r.doc.cut = true;
        break;
      }
      endLine();
      // A line end counts towards the character bound.
      ++chars;
      continue;
    }
    if ((c < 0x20 && c != u'\t') || c == 0x7f) continue;
    // Tested before a character is added, so a text of exactly maxChars is not marked as cut.
    if (chars >= limits.maxChars) {
      r.doc.cut = true;
      break;
    }
    line += c;
    ++chars;
  }
  // Stores the last line, also after a cut, so the document has at least one paragraph; a text
  // ending in a line feed ends with an empty one.
  endLine();
  return r;
}

// The decoders matter for RTF alone, since plain text is read as Windows-1251 or UTF-8.
ParsedText ParseTaskText(std::string_view data, const TextLimits& limits, const DecoderSource* decoders) {
  return IsRtf(data) ? ParseRtf(data, limits, decoders) : ParsePlainText(data, limits);
}

}  // namespace elektr
