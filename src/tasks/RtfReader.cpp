// The core's task text rendered into a QTextDocument; Qt's decoders for the rarer code pages; task files.
#include "tasks/RtfReader.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "tasks/ChtenieFaila.h"
#include "text/Decoding.h"

using namespace elektr;

namespace {

// The text exactly: QString::fromUtf8 would drop a leading U+FEFF.
QString Text(std::string_view utf8) {
  // QChar and char16_t have the same layout, so the units are taken as they are; the QString
  // copies them before u is gone.
  std::u16string u;
  AppendUtf16(utf8, u);
  return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

// Sets just the properties the run asks for, so the others stay with the document's defaults. A
// size of 25 half-points becomes 12.5 pt, and 0 leaves the size unset.
QTextCharFormat CharFormat(const RunStyle& s) {
  QTextCharFormat f;
  if (s.bold) f.setFontWeight(QFont::Bold);
  if (s.italic) f.setFontItalic(true);
  if (s.underline) f.setFontUnderline(true);
  if (s.strike) f.setFontStrikeOut(true);
  if (s.vertical == Vertical::Sub) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (s.vertical == Vertical::Super) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (s.halfPoints > 0) f.setFontPointSize(s.halfPoints / 2.0);
  if (s.colour) f.setForeground(QColor(s.colour->red, s.colour->green, s.colour->blue));
  if (s.background) f.setBackground(QColor(s.background->red, s.background->green, s.background->blue));
  return f;
}

QTextBlockFormat BlockFormat(const ParagraphStyle& p) {
  QTextBlockFormat f;
  static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
  // The value of the alignment indexes the table, so the order of its entries matters; the mask
  // keeps the index within 0 to 3.
  f.setAlignment(kAlign[static_cast<int>(p.align) & 3]);
  f.setLeftMargin(std::max(0, TwipsToPixels(p.left)));
  f.setRightMargin(std::max(0, TwipsToPixels(p.right)));
  // Not clamped as the margins are: a negative first-line indent is what makes a hanging indent.
  f.setTextIndent(TwipsToPixels(p.first));
  // A hanging indent implies a tab stop at the indent, where a list item's text begins.
  if (p.first < 0 && p.left > 0)
    f.setTabPositions({QTextOption::Tab(std::max(0, TwipsToPixels(p.left)), QTextOption::LeftTab)});
  f.setTopMargin(std::max(0, TwipsToPixels(p.before)));
  f.setBottomMargin(std::max(0, TwipsToPixels(p.after)));
  return f;
}

// A decoder of one code page through Qt.
class QtDecoder final : public Decoder {
 public:
  explicit QtDecoder(const std::string& name) : d_(name.c_str()) {}
  // Qt constructs a decoder even for a name it does not know; this is how Make tells before
  // handing it out.
  bool Valid() const { return d_.isValid(); }

  // The decoder keeps its state between calls, so a character whose bytes are split over two calls
  // is completed by the second. The result is UTF-8.
  std::string Decode(std::string_view bytes) override {
    return QString(d_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))).toStdString();
  }
  // Appends to what the text already holds. The decoded string is kept in a variable because
  // utf16() points into it.
  void DecodeUtf16(std::string_view bytes, std::u16string& text) override {
    const QString s = d_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    text.append(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
  }

 private:
  QStringDecoder d_;
};

// Copies nothing, so the view is good only while the caller's bytes live.
std::string_view View(QByteArrayView data) { return {data.data(), static_cast<size_t>(data.size())}; }

// The read's outcome; a refused text leaves the document as it was.
TextReadResult Show(const ParsedText& parsed, QTextDocument& doc) {
  TextReadResult r;
  r.ok = parsed.ok;
  if (!parsed.ok) {
    r.error = QString::fromStdString(parsed.error);
    return r;
  }
  // Comes after the refusal check because RenderText clears the document first.
  RenderText(parsed.doc, doc);
  r.cut = parsed.doc.cut;
  return r;
}

}  // namespace

// Gives nullptr when Qt has no decoder under the code page's name.
std::unique_ptr<Decoder> QtDecoders::Make(int codePage) const {
  auto d = std::make_unique<QtDecoder>(CodePageName(codePage));
  if (!d->Valid()) return nullptr;
  return d;
}

void RenderText(const TextDocument& text, QTextDocument& doc) {
  // One undo-free edit for the whole text: the layout is not redone after every insertion.
  doc.setUndoRedoEnabled(false);
  doc.clear();
  const QString cutMark = Text(kCutMark);
  const size_t n = text.paragraphs.size();
  if (!text.rich) {
    QString plain;
    for (size_t i = 0; i < n; ++i) {
      // The separator goes before each paragraph but the first, so three paragraphs have two line
      // breaks and no empty line follows the last.
      if (i > 0) plain += u'\n';
      for (const TextRun& run : text.paragraphs[i].runs) plain += Text(run.text);
    }
    if (text.cut) plain += u'\n' + cutMark;
    doc.setPlainText(plain);
  } else {
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (size_t i = 0; i < n; ++i) {
      const Paragraph& p = text.paragraphs[i];
      // The runs go in first and the paragraph's format is set afterwards on the block the cursor
      // is still in.
      for (const TextRun& run : p.runs) cursor.insertText(Text(run.text), CharFormat(run.style));
      const bool last = i + 1 == n;
      // The paragraph a cut stopped in keeps the format it took from the one before.
      if (!(last && text.cut)) cursor.setBlockFormat(BlockFormat(p.style));
      // The new block starts with the format of this one until its own is set; none is added after
      // the last paragraph, which would leave an empty line.
      if (!last) cursor.insertBlock();
    }
    if (text.cut) {
      // Default formats are given explicitly, or the mark would take on the indents and the
      // character style of the paragraph that was cut.
      cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
      cursor.insertText(cutMark);
    }
    cursor.endEditBlock();
  }
  doc.setUndoRedoEnabled(true);
}

bool IsRtf(QByteArrayView data) { return elektr::IsRtf(View(data)); }

TextReadResult ReadRtf(QByteArrayView data, QTextDocument& doc, const TextLimits& limits) {
  // Passed to the parser by pointer, so it has to stay alive until the parse is done.
  const QtDecoders decoders;
  return Show(ParseRtf(View(data), limits, &decoders), doc);
}

TextReadResult ReadPlainText(QByteArrayView data, QTextDocument& doc, const TextLimits& limits) {
  return Show(ParsePlainText(View(data), limits), doc);
}

// The opening bytes decide, not the file's name: RTF under any extension is still read as RTF.
TextReadResult ReadTaskText(QByteArrayView data, QTextDocument& doc, const TextLimits& limits) {
  return IsRtf(data) ? ReadRtf(data, doc, limits) : ReadPlainText(data, doc, limits);
}

TextReadResult LoadTaskFile(const QString& path, QTextDocument& doc, const TextLimits& limits) {
  // Made absolute first, so that the error message names the full path even when a relative one
  // was given.
  const QString full = QFileInfo(path).absoluteFilePath();
  auto fail = [&](const QString& reason) {
    TextReadResult r;
    r.ok = false;
    // Both values are filled in by one call, so a "%2" within the path itself is not replaced by
    // the reason.
    r.error = QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason);
    return r;
  };
  const ChtenieFaila f = ProchitatFail(full, kMaxTaskFileSize);
  // There is no default case: an outcome added to the enum without a case here would go on to be
  // read as an empty text.
  switch (f.oshibka) {
    case ChtenieFaila::Oshibka::Net: break;
    case ChtenieFaila::Oshibka::Otkrytie:
    case ChtenieFaila::Oshibka::Chtenie: return fail(f.soobshchenie);
    // The reader gives no message for a folder, so the system's own wording is fetched here.
    case ChtenieFaila::Oshibka::Papka: return fail(qt_error_string(EISDIR));
    case ChtenieFaila::Oshibka::NeObychnyi:
      return fail(QStringLiteral("It is not a regular file (a FIFO, a device or a socket)."));
    case ChtenieFaila::Oshibka::Bolshoi:
      // The size is the one found on opening, or the bound plus one byte when the file grew during
      // the read. The limit is spelled out in the message, so it must change together with
      // kMaxTaskFileSize.
      return fail(QStringLiteral("The file is larger than 4 MiB (%1 bytes).").arg(f.razmer));
  }
  return ReadTaskText(f.dannye, doc, limits);
}
