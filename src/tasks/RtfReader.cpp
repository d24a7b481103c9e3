// RTF subset and Windows-1251 plain text into a QTextDocument, with bounds on depth, size and output.
#include "tasks/RtfReader.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "tasks/ChtenieFaila.h"


namespace {

constexpr int kDefaultCodePage = 1251;
constexpr int kMaxWordLength = 32;
constexpr int kMaxColours = 1024;
constexpr int kMaxFonts = 4096;
const QString kCutMark = QStringLiteral("[\u2026]");

// Decoder name of a Windows code page.
QByteArray CodePageName(int cp) {
  switch (cp) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 866: return "IBM866";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(cp);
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

// Replaces unpaired UTF-16 surrogates.
void MendSurrogates(QString& s) {
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate()) {
      if (i + 1 < n && s[i + 1].isLowSurrogate()) ++i;
      else s[i] = QChar::ReplacementCharacter;
    } else if (c.isLowSurrogate()) {
      s[i] = QChar::ReplacementCharacter;
    }
  }
}

enum class Dest : uint8_t { Text, Skip, FontTable, ColourTable };

struct CharStyle {
  bool bold = false, italic = false, underline = false, strike = false, hidden = false;
  int8_t vertical = 0;  // -1 subscript, 1 superscript
  int halfPoints = 0;   // 0: the document's font size
  int colour = 0;       // colour table index; 0 automatic
  int background = 0;
  int font = -1;        // font table index; -1 none given
  bool operator==(const CharStyle&) const = default;
};

struct ParaStyle {
  int align = 0;  // 0 left, 1 centre, 2 right, 3 justified
  int left = 0, right = 0, first = 0, before = 0, after = 0;  // twips
  bool operator==(const ParaStyle&) const = default;
};

struct GroupState {
  Dest dest = Dest::Text;
  CharStyle ch;
  ParaStyle para;
  int uc = 1;
};

struct FontDef {
  int codePage = 0;
};

// Pixels of a twips measure at 96 dpi, bounded to a sane page.
int TwipsToPixels(int twips) { return std::clamp(twips / 15, -1000, 2000); }

// Writes text into the document: pending bytes of one code page, pending text of one style.
class Writer {
 public:
  // One edit block for the whole text: the layout is not redone after every insertion.
  Writer(QTextDocument& doc, const TextLimits& limits) : cursor_(&doc), limits_(limits) { cursor_.beginEditBlock(); }

  bool Cut() const { return cut_; }

  void SetColours(const std::vector<QColor>* colours) { colours_ = colours; }

  void Byte(char b, const CharStyle& ch, int codePage) {
    if (cut_ || ch.hidden) return;
    Restyle(ch);
    if (codePage != bytesCodePage_) DecodeBytes();
    bytesCodePage_ = codePage;
    bytes_.append(b);
    StopWhenFull();
  }

  void Unit(char16_t u, const CharStyle& ch) {
    if (cut_ || ch.hidden) return;
    Restyle(ch);
    DecodeBytes();
    text_.append(QChar(u));
    StopWhenFull();
  }

  // Ends the current paragraph, which takes the paragraph style in force at its end.
  void Paragraph(const ParaStyle& para) {
    if (cut_) return;
    Flush();
    if (cut_) return;
    if (++blocks_ > limits_.maxBlocks) return Stop();
    cursor_.setBlockFormat(BlockFormat(para));
    cursor_.insertBlock();
    blockRuns_ = 0;
    endedEmpty_ = true;
  }

  void Finish(const ParaStyle& para) {
    Flush();
    if (cut_) {
      cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
      cursor_.insertText(kCutMark);
    } else if (endedEmpty_) {
      cursor_.deletePreviousChar();  // a closing \par leaves no empty line behind
    } else {
      cursor_.setBlockFormat(BlockFormat(para));
    }
    cursor_.endEditBlock();
  }

 private:
  void Restyle(const CharStyle& ch) {
    if (haveRun_ && ch == runStyle_) return;
    DecodeBytes();
    // The paragraph's last run allowed takes in the rest of its text.
    if (haveRun_ && blockRuns_ + (text_.isEmpty() ? 0 : 1) >= limits_.maxRunsPerBlock) return;
    Flush();
    runStyle_ = ch;
    haveRun_ = true;
  }

  void DecodeBytes() {
    if (bytes_.isEmpty()) return;
    text_.append(Decoder(bytesCodePage_).decode(bytes_));
    bytes_.clear();
  }

  // Pending text beyond the character bound ends the text now, not at the end of the input.
  void StopWhenFull() {
    if (chars_ + text_.size() + bytes_.size() <= limits_.maxChars) return;
    DecodeBytes();
    if (chars_ + text_.size() > limits_.maxChars) Flush();
  }

  QStringDecoder& Decoder(int cp) {
    auto it = decoders_.find(cp);
    if (it == decoders_.end()) {
      auto d = std::make_unique<QStringDecoder>(CodePageName(cp).constData());
      if (!d->isValid()) d = std::make_unique<QStringDecoder>(QStringConverter::Latin1);
      it = decoders_.emplace(cp, std::move(d)).first;
    }
    return *it->second;
  }

  void Flush() {
    DecodeBytes();
    if (text_.isEmpty() || cut_) return;
    if (++runs_ > limits_.maxRuns) return Stop();
    MendSurrogates(text_);
    bool full = false;
    if (chars_ + text_.size() > limits_.maxChars) {
      text_.truncate(std::max<qsizetype>(0, limits_.maxChars - chars_));
      if (!text_.isEmpty() && text_.back().isHighSurrogate()) text_.chop(1);
      full = true;
    }
    chars_ += text_.size();
    ++blockRuns_;
    cursor_.insertText(text_, CharFormat(runStyle_));
    text_.clear();
    endedEmpty_ = false;
    if (full) Stop();
  }

  void Stop() {
    cut_ = true;
    text_.clear();
    bytes_.clear();
  }

  QTextCharFormat CharFormat(const CharStyle& s) const {
    QTextCharFormat f;
    if (s.bold) f.setFontWeight(QFont::Bold);
    if (s.italic) f.setFontItalic(true);
    if (s.underline) f.setFontUnderline(true);
    if (s.strike) f.setFontStrikeOut(true);
    if (s.vertical < 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (s.vertical > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (s.halfPoints > 0) f.setFontPointSize(s.halfPoints / 2.0);
    if (colours_) {
      const auto& c = *colours_;
      if (s.colour > 0 && s.colour < static_cast<int>(c.size()) && c[s.colour].isValid())
        f.setForeground(c[s.colour]);
      if (s.background > 0 && s.background < static_cast<int>(c.size()) && c[s.background].isValid())
        f.setBackground(c[s.background]);
    }
    return f;
  }

  static QTextBlockFormat BlockFormat(const ParaStyle& p) {
    QTextBlockFormat f;
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    f.setAlignment(kAlign[p.align & 3]);
    f.setLeftMargin(std::max(0, TwipsToPixels(p.left)));
    f.setRightMargin(std::max(0, TwipsToPixels(p.right)));
    f.setTextIndent(TwipsToPixels(p.first));
    // A hanging indent implies a tab stop at the indent, where a list item's text begins.
    if (p.first < 0 && p.left > 0)
      f.setTabPositions({QTextOption::Tab(std::max(0, TwipsToPixels(p.left)), QTextOption::LeftTab)});
    f.setTopMargin(std::max(0, TwipsToPixels(p.before)));
    f.setBottomMargin(std::max(0, TwipsToPixels(p.after)));
    return f;
  }

  QTextCursor cursor_;
  const TextLimits& limits_;
  const std::vector<QColor>* colours_ = nullptr;
  std::map<int, std::unique_ptr<QStringDecoder>> decoders_;

  QByteArray bytes_;
  int bytesCodePage_ = kDefaultCodePage;
  QString text_;
  CharStyle runStyle_;
  bool haveRun_ = false;
  bool endedEmpty_ = false;  // the last paragraph end left an empty block
  int blocks_ = 1, runs_ = 0, blockRuns_ = 0;
  qsizetype chars_ = 0;
  bool cut_ = false;
};

// Destinations whose content is not text.
bool SkippedDestination(std::string_view w) {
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

class RtfParser {
 public:
  RtfParser(QByteArrayView data, QTextDocument& doc, const TextLimits& limits)
      : data_(data), writer_(doc, limits), limits_(limits) {
    writer_.SetColours(&colours_);
  }

  bool Run() {
    const qsizetype n = data_.size();
    while (pos_ < n && !done_ && !writer_.Cut()) {
      const char c = data_[pos_++];
      switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': Control(); break;
        case '\r':
        case '\n': break;
        case '\t': if (Top().dest == Dest::Text) Special(u'\t'); break;
        default: Char(c); break;
      }
    }
    writer_.Finish(done_ ? finalPara_ : Top().para);
    return writer_.Cut();
  }

 private:
  GroupState& Top() { return stack_.back(); }

  int CodePage() {
    const int f = Top().ch.font;
    if (f >= 0) {
      auto it = fonts_.constFind(f);
      if (it != fonts_.constEnd() && it->codePage != 0) return it->codePage;
    }
    return codePage_;
  }

  void OpenGroup() {
    skipFallback_ = 0;
    if (static_cast<int>(stack_.size()) >= limits_.maxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(stack_.back());
  }

  void CloseGroup() {
    skipFallback_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (Top().dest == Dest::ColourTable) EndColour(false);
    if (stack_.size() == 2) finalPara_ = Top().para;
    stack_.pop_back();
    if (stack_.size() <= 1) done_ = true;  // the outer group is closed
  }

  // Ordinary text byte.
  void Char(char c) {
    GroupState& g = Top();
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

  void EndColour(bool semicolon) {
    if (!semicolon && !colourPending_) return;
    if (static_cast<int>(colours_.size()) < kMaxColours)
      colours_.push_back(colourPending_ ? QColor(red_, green_, blue_) : QColor());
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

  void Control() {
    const qsizetype n = data_.size();
    if (pos_ >= n) return;
    const char c = data_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < n && IsLetter(data_[pos_])) ++pos_;
    const std::string_view word(data_.data() + start,
                                static_cast<size_t>(std::min<qsizetype>(pos_ - start, kMaxWordLength)));
    bool hasParam = false;
    int64_t param = 0;
    bool negative = false;
    if (pos_ + 1 < n && data_[pos_] == '-' && IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < n && IsDigit(data_[pos_])) {
      hasParam = true;
      if (param < (int64_t{1} << 40)) param = param * 10 + (data_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < n && data_[pos_] == ' ') ++pos_;
    param = std::clamp<int64_t>(negative ? -param : param, INT32_MIN, INT32_MAX);
    Word(word, hasParam, static_cast<int32_t>(param));
  }

  void Symbol(char c) {
    GroupState& g = Top();
    switch (c) {
      case '\'': {
        const qsizetype n = data_.size();
        int v = 0, digits = 0;
        while (digits < 2 && pos_ < n && Hex(data_[pos_]) >= 0) {
          v = v * 16 + Hex(data_[pos_++]);
          ++digits;
        }
        if (digits < 2 || g.dest != Dest::Text) return;  // a broken escape is dropped
        if (skipFallback_ > 0) {
          --skipFallback_;
          return;
        }
        if (v == '\t') Special(u'\t');
        else if (v >= 0x20) writer_.Byte(static_cast<char>(v), g.ch, CodePage());
        return;
      }
      case '*':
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

  void Word(std::string_view w, bool hasParam, int32_t p) {
    GroupState& g = Top();
    skipFallback_ = 0;
    const bool on = !hasParam || p != 0;

    if (w == "bin") {
      // Binary data: skip it whatever the destination.
      const qsizetype left = data_.size() - pos_;
      pos_ += std::clamp<qsizetype>(hasParam ? p : 0, 0, left);
      return;
    }
    if (g.dest == Dest::Skip) return;
    if (g.dest == Dest::FontTable) {
      if (w == "f" && hasParam) fontDef_ = p;
      else if ((w == "fcharset" || w == "cpg") && hasParam && fontDef_ >= 0 &&
               (fonts_.size() < kMaxFonts || fonts_.contains(fontDef_))) {
        const int cp = w == "cpg" ? p : CharsetCodePage(p);
        if (cp != 0 || !fonts_.contains(fontDef_)) fonts_[fontDef_].codePage = cp;
      }
      return;
    }
    if (g.dest == Dest::ColourTable) {
      const int v = std::clamp<int32_t>(p, 0, 255);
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
    ParaStyle& pa = g.para;
    // Document settings.
    if (w == "ansicpg") {
      if (hasParam && p > 0) codePage_ = p;
    } else if (w == "mac") {
      codePage_ = 10000;
    } else if (w == "pc") {
      codePage_ = 437;
    } else if (w == "pca") {
      codePage_ = 850;
    } else if (w == "deff") {
      if (hasParam) deff_ = p, ch.font = p;
    } else if (w == "uc") {
      g.uc = std::clamp<int32_t>(hasParam ? p : 1, 0, 16);
    } else if (w == "u") {
      if (!hasParam) return;
      int64_t v = p;
      if (v < 0) v += 65536;
      if (v < 0 || v > 0x10ffff) v = 0xfffd;
      if (v < 0x20 && v != '\t') {
        // control characters are dropped
      } else if (v > 0xffff) {
        const char32_t cp = static_cast<char32_t>(v);
        Special(QChar::highSurrogate(cp));
        Special(QChar::lowSurrogate(cp));
      } else {
        Special(static_cast<char16_t>(v));
      }
      skipFallback_ = g.uc;
    }
    // Breaks and special characters.
    else if (w == "par" || w == "sect" || w == "page" || w == "row" || w == "nestrow") {
      writer_.Paragraph(pa);
    } else if (w == "line") {
      Special(QChar::LineSeparator);
    } else if (w == "tab" || w == "cell" || w == "nestcell") {
      Special(u'\t');
    } else if (w == "emdash") {
      Special(u'\u2014');
    } else if (w == "endash") {
      Special(u'\u2013');
    } else if (w == "bullet") {
      Special(u'\u2022');
    } else if (w == "lquote") {
      Special(u'\u2018');
    } else if (w == "rquote") {
      Special(u'\u2019');
    } else if (w == "ldblquote") {
      Special(u'\u201c');
    } else if (w == "rdblquote") {
      Special(u'\u201d');
    } else if (w == "emspace") {
      Special(u'\u2003');
    } else if (w == "enspace") {
      Special(u'\u2002');
    }
    // Character formatting.
    else if (w == "plain") {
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
      ch.halfPoints = hasParam && p > 0 ? std::clamp<int32_t>(p, 2, 400) : 0;
    } else if (w == "cf") {
      ch.colour = hasParam ? std::clamp<int32_t>(p, 0, kMaxColours) : 0;
    } else if (w == "cb" || w == "highlight") {
      ch.background = hasParam ? std::clamp<int32_t>(p, 0, kMaxColours) : 0;
    } else if (w == "f") {
      if (hasParam) ch.font = p;
    }
    // Paragraph formatting.
    else if (w == "pard") {
      pa = ParaStyle();
    } else if (w == "ql") {
      pa.align = 0;
    } else if (w == "qc") {
      pa.align = 1;
    } else if (w == "qr") {
      pa.align = 2;
    } else if (w == "qj") {
      pa.align = 3;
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

  QByteArrayView data_;
  qsizetype pos_ = 0;
  Writer writer_;
  const TextLimits& limits_;
  std::vector<GroupState> stack_{GroupState{}, GroupState{}};  // a base under the outer group
  int overflow_ = 0;
  bool done_ = false;
  ParaStyle finalPara_;
  int skipFallback_ = 0;
  int codePage_ = kDefaultCodePage;
  int deff_ = -1;
  QHash<int, FontDef> fonts_;
  int fontDef_ = -1;
  std::vector<QColor> colours_;
  bool colourTableRead_ = false;
  bool colourPending_ = false;
  int red_ = 0, green_ = 0, blue_ = 0;
};

// Opens a fresh, undo-free edit of the document.
void Reset(QTextDocument& doc) {
  doc.setUndoRedoEnabled(false);
  doc.clear();
}

TextReadResult TooLarge(qsizetype size) {
  TextReadResult r;
  r.ok = false;
  r.error = QStringLiteral("The text is larger than 4 MiB (%1 bytes).").arg(size);
  return r;
}

}  // namespace

bool IsRtf(QByteArrayView data) { return data.startsWith(QByteArrayView("{\\rtf")); }

TextReadResult ReadRtf(QByteArrayView data, QTextDocument& doc, const TextLimits& limits) {
  if (data.size() > kMaxTaskFileSize) return TooLarge(data.size());
  Reset(doc);
  // The parser expects the outer group open: skip its brace.
  RtfParser parser(IsRtf(data) ? data.sliced(1) : data, doc, limits);
  TextReadResult r;
  r.cut = parser.Run();
  doc.setUndoRedoEnabled(true);
  return r;
}

TextReadResult ReadPlainText(QByteArrayView data, QTextDocument& doc, const TextLimits& limits) {
  if (data.size() > kMaxTaskFileSize) return TooLarge(data.size());
  QString text;
  if (data.startsWith(QByteArrayView("\xEF\xBB\xBF"))) {
    QStringDecoder utf8(QStringConverter::Utf8);
    text = utf8.decode(data.sliced(3));
  } else {
    QStringDecoder cp1251("windows-1251");
    if (!cp1251.isValid()) cp1251 = QStringDecoder(QStringConverter::Latin1);
    text = cp1251.decode(data);
  }
  // Line ends to '\n', stray control characters dropped, then the bounds.
  QString clean;
  clean.reserve(text.size());
  int lines = 1;
  bool cut = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') continue;
    }
    if (c == u'\r' || c == u'\n') {
      if (++lines > limits.maxBlocks) {
        cut = true;
        break;
      }
      clean.append(u'\n');
      continue;
    }
    if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f) continue;
    if (clean.size() >= limits.maxChars) {
      cut = true;
      break;
    }
    clean.append(c);
  }
  MendSurrogates(clean);
  if (cut) clean += u'\n' + kCutMark;
  Reset(doc);
  doc.setPlainText(clean);
  doc.setUndoRedoEnabled(true);
  TextReadResult r;
  r.cut = cut;
  return r;
}

TextReadResult ReadTaskText(QByteArrayView data, QTextDocument& doc, const TextLimits& limits) {
  return IsRtf(data) ? ReadRtf(data, doc, limits) : ReadPlainText(data, doc, limits);
}

TextReadResult LoadTaskFile(const QString& path, QTextDocument& doc, const TextLimits& limits) {
  const QString full = QFileInfo(path).absoluteFilePath();
  auto fail = [&](const QString& reason) {
    TextReadResult r;
    r.ok = false;
    r.error = QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason);
    return r;
  };
  const ChtenieFaila f = ProchitatFail(full, kMaxTaskFileSize);
  switch (f.oshibka) {
    case ChtenieFaila::Oshibka::Net:
      break;
    case ChtenieFaila::Oshibka::Otkrytie:
    case ChtenieFaila::Oshibka::Chtenie:
      return fail(f.soobshchenie);
    case ChtenieFaila::Oshibka::Papka:
      return fail(qt_error_string(EISDIR));
    case ChtenieFaila::Oshibka::NeObychnyi:
      return fail(QStringLiteral("It is not a regular file (a FIFO, a device or a socket)."));
    case ChtenieFaila::Oshibka::Bolshoi:
      return fail(QStringLiteral("The file is larger than 4 MiB (%1 bytes).").arg(f.razmer));
  }
  return ReadTaskText(f.dannye, doc, limits);
}
