// Tests of the task text reader: RTF constructs, plain Windows-1251 text, files, broken input, decoders.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tasks/RtfReader.h"
#include "text/Decoding.h"


namespace {

// Block texts joined by '\n'; line separators and tabs are kept as they are.
std::string Text(const QTextDocument& doc) {
  // An empty document still has one block, so it gives "" and no '\n'. A document that ends in an
  // empty block gives a trailing '\n', which is how the tables below notice a paragraph too many.
  QString s;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b != doc.begin()) s += u'\n';
    s += b.text();
  }
  return s.toStdString();
}

// Each call reads into a document of its own, so no text or format carries over from one case to
// the next. The check is EXPECT, not ASSERT, because ASSERT can't be used in a function that
// returns a value.
std::string Rtf(const std::string& body) {
  QTextDocument doc;
  const TextReadResult r = ReadRtf(QByteArray::fromStdString(body), doc);
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  return Text(doc);
}

// Character format at the first occurrence of `what`.
QTextCharFormat FormatAt(const QTextDocument& doc, const QString& what) {
  // The search starts at the top of the document and takes the first match, so a caller has to
  // pass text that doesn't occur earlier inside another word. "red" finds the run before "red2"
  // only because it comes first.
  const QTextCursor found = doc.find(what);
  EXPECT_FALSE(found.isNull()) << what.toStdString();
  QTextCursor c(found);
  // charFormat() reports the character before the cursor, so the cursor goes one past the first
  // matched character. At selectionStart() itself it could report the run before the match.
  c.setPosition(found.selectionStart() + 1);
  return c.charFormat();
}

// The opening has to be the exact bytes "{\rtf" at offset 0. A leading space or capitals make it
// plain text, while the version digit after "rtf" may be missing.
TEST(RtfReader, DetectsRtfByItsOpening) {
  EXPECT_TRUE(IsRtf("{\\rtf1\\ansi x}"));
  EXPECT_TRUE(IsRtf("{\\rtf"));
  EXPECT_FALSE(IsRtf(" {\\rtf1 x}"));
  EXPECT_FALSE(IsRtf("{\\RTF1 x}"));
  EXPECT_FALSE(IsRtf("{\\rt"));
  EXPECT_FALSE(IsRtf(""));
}

TEST(RtfReader, TextConstructs) {
  struct Case {
    const char* name;
    // In "bin data skipped" the space after \bin4 is a delimiter, the next four braces are data,
    // and the fifth closes the \pict group. Counting the data braces as group ends would close the
    // outer group early and lose the "b".
    std::string rtf;
    std::string text;
  } cases[] = {
      {"plain words", "{\\rtf1 Hello world}", "Hello world"},
      {"line ends in the source are ignored", "{\\rtf1 Hel\r\nlo}", "Hello"},
      {"par", "{\\rtf1 a\\par b\\par c}", "a\nb\nc"},
      {"closing par leaves no empty line", "{\\rtf1 a\\par b\\par}", "a\nb"},
      {"empty paragraphs in between stay", "{\\rtf1 a\\par\\par b}", "a\n\nb"},
      {"escaped newline is a par", "{\\rtf1 a\\\nb}", "a\nb"},
      {"line", "{\\rtf1 a\\line b}", "a\u2028b"},
      {"tab", "{\\rtf1 a\\tab b}", "a\tb"},
      {"control word eats one space", "{\\rtf1 \\b  bold}", " bold"},
      {"groups", "{\\rtf1 a{b{c}}d}", "abcd"},
      {"control symbols", "{\\rtf1 \\\\ \\{ \\} a\\~b\\-c}", "\\ { } a\u00a0bc"},
      {"hex in code page 1251 by default", "{\\rtf1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", "Привет"},
      {"raw 8-bit bytes in the code page", "{\\rtf1 \xcf\xf0\xe8}", "При"},
      {"ansicpg 1252", "{\\rtf1\\ansi\\ansicpg1252 \\'e0\\'e9}", "àé"},
      {"font charset 204 over ansicpg 1252",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Times;}}\\f0\\'e0\\f1\\'e0}",
       "аà"},
      {"deff picks the default font", "{\\rtf1\\ansicpg1252\\deff1{\\fonttbl{\\f1\\fcharset204 A;}}\\'e0}", "а"},
      {"unicode with one fallback", "{\\rtf1 \\u1055?\\u1088?}", "Пр"},
      {"fallback as hex", "{\\rtf1 \\u1055\\'cf!}", "П!"},
      {"uc0 skips nothing", "{\\rtf1\\uc0 \\u1055 x}", "Пx"},
      {"uc2 skips two", "{\\rtf1\\uc2 \\u1055 ab c}", "П c"},
      {"uc is scoped to its group", "{\\rtf1 {\\uc2 \\u1055 ab}\\u1056 ab}", "ПРb"},
      {"negative u", "{\\rtf1 \\u-4064?}", "\uf020"},
      {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001f600"},
      {"lone surrogate replaced", "{\\rtf1 \\u-10179?x}", "\ufffdx"},
      {"braces end the fallback", "{\\rtf1\\uc3 \\u1055{x}y}", "Пxy"},
      {"specials", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
       "\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
      {"list text kept", "{\\rtf1 {\\pntext\\'b7\\tab}item}", "\u00b7\titem"},
      {"pn skipped", "{\\rtf1 {\\*\\pn\\pnlvlblt{\\pntxtb X}}item}", "item"},
      {"field result kept, instruction skipped",
       "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
      {"destinations skipped",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
       "{\\info{\\title T}{\\author A}}{\\*\\generator G;}{\\header H}{\\footer F}{\\pict\\pngblip 0a0b}"
       "{\\object{\\objdata 00}}{\\*\\unknown U}ok}",
       "ok"},
      {"bin data skipped", "{\\rtf1 a{\\pict\\bin4 }}}}}b}", "ab"},
      {"bin in text skipped", "{\\rtf1 a\\bin3 xyzb}", "ab"},
      {"hidden text dropped", "{\\rtf1 a{\\v secret}b\\v c\\v0 d}", "abd"},
      {"text after the outer group ignored", "{\\rtf1 a}b", "a"},
      {"cell and row", "{\\rtf1 a\\cell b\\cell\\row c}", "a\tb\t\nc"},
      {"raw tab", "{\\rtf1 a\tb}", "a\tb"},
  };
  for (const Case& c : cases) {
    // The trace adds the row's name to a failure message; without it every row would fail at the
    // same line with nothing to tell them apart.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rtf(c.rtf), c.text);
  }
}

// All the formats share one document, so this also checks that each switch ends where it should:
// "n1", "n2" and "n3" stand after \b0, after both \i0 and the two ways to end an underline, and
// after a closed group. The marker words are chosen so that FormatAt meets the right one first.
TEST(RtfReader, CharacterFormatting) {
  QTextDocument doc;
  ReadRtf(QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "n0 \\b b1\\b0  n1 \\i i1\\i0  \\ul u1\\ulnone  \\ul0 n2 "
                     "{\\b\\i\\ul bi1} n3 \\fs32 big\\fs20 small\\plain  p1 "
                     "\\cf1 red\\cf2 blue\\cf0 auto\\cf9 none \\strike s1\\strike0  \\super sup\\nosupersub  "
                     "\\sub sub\\plain{\\colortbl;\\red0\\green255\\blue0;}\\cf1 red2}"),
          doc);
  struct Case {
    const char* text;
    bool bold, italic, underline;
  } cases[] = {
      {"n0", false, false, false}, {"b1", true, false, false}, {"n1", false, false, false},
      {"i1", false, true, false},  {"u1", false, false, true}, {"n2", false, false, false},
      {"bi1", true, true, true},   {"n3", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QTextCharFormat f = FormatAt(doc, c.text);
    EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold);
    EXPECT_EQ(f.fontItalic(), c.italic);
    EXPECT_EQ(f.fontUnderline(), c.underline);
  }
  // \fs counts half-points, so \fs32 is 16 pt and \fs20 is 10 pt.
  EXPECT_DOUBLE_EQ(FormatAt(doc, "big").fontPointSize(), 16.0);
  EXPECT_DOUBLE_EQ(FormatAt(doc, "small").fontPointSize(), 10.0);
  // No size given: the document's own font size applies.
  EXPECT_FALSE(FormatAt(doc, "n3").hasProperty(QTextFormat::FontPointSize));
  // "n3" comes before the first \fs, but "p1" comes after \fs20, so here it is \plain that has to
  // remove the size, not just set another.
  EXPECT_FALSE(FormatAt(doc, "p1").hasProperty(QTextFormat::FontPointSize));
  // The colour table opens with an empty entry, number 0, so \cf1 is the first colour written out
  // and \cf2 the second.
  EXPECT_EQ(FormatAt(doc, "red").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatAt(doc, "blue").foreground().color(), QColor(0, 0, 255));
  // \cf0 picks the empty entry and \cf9 lies past the table's three entries. Both must leave the
  // brush unset rather than set it to black, so that the text box's own colour shows.
  EXPECT_FALSE(FormatAt(doc, "auto").hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_FALSE(FormatAt(doc, "none").hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_TRUE(FormatAt(doc, "s1").fontStrikeOut());
  EXPECT_EQ(FormatAt(doc, "sup").verticalAlignment(), QTextCharFormat::AlignSuperScript);
  EXPECT_EQ(FormatAt(doc, "sub").verticalAlignment(), QTextCharFormat::AlignSubScript);
  // The second colour table is not read: \cf1 stays red.
  EXPECT_EQ(FormatAt(doc, "red2").foreground().color(), QColor(255, 0, 0));
}

TEST(RtfReader, ParagraphFormatting) {
  QTextDocument doc;
  ReadRtf(QByteArray("{\\rtf1\\pard\\qc centre\\par\\pard\\li720\\fi-360 indented\\par\\pard\\qr right}"), doc);
  // ASSERT, because the lookups by number below mean nothing if the paragraphs were split
  // differently. The last paragraph has no \par and still counts.
  ASSERT_EQ(doc.blockCount(), 3);
  EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // Indents are in twips, 1440 to the inch, and come out at 96 units to the inch, so a twip is
  // 1/15 of a unit: 720 gives 48 and -360 gives -24. The negative value is a hanging first line.
  EXPECT_DOUBLE_EQ(doc.findBlockByNumber(1).blockFormat().leftMargin(), 48.0);
  EXPECT_DOUBLE_EQ(doc.findBlockByNumber(1).blockFormat().textIndent(), -24.0);
  EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// The core's document as the text box shows it: a cut paragraph keeps the format it took from the
// one before, the cut mark stands in a plain block of its own, and the text is kept exactly.
TEST(RtfReader, RendersTheCoresDocument) {
  // The document is built by hand, so this checks RenderText alone, without the RTF parser.
  elektr::TextDocument text;
  text.paragraphs.resize(2);
  text.paragraphs[0].style.align = elektr::Alignment::Centre;
  text.paragraphs[0].runs.push_back({{}, "\uFEFF" "a"});
  text.paragraphs[1].style = text.paragraphs[0].style;
  elektr::RunStyle bold;
  bold.bold = true;
  text.paragraphs[1].runs.push_back({bold, "b\u2028c"});
  text.cut = true;
  QTextDocument doc;
  RenderText(text, doc);
  // Two paragraphs plus the block added for the cut mark.
  ASSERT_EQ(doc.blockCount(), 3);
  EXPECT_EQ(doc.findBlockByNumber(0).text().toStdU16String(), u"\uFEFFa");
  EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(FormatAt(doc, "b").fontWeight(), QFont::Bold);
  EXPECT_EQ(doc.findBlockByNumber(2).text().toStdString(), "[…]");
  // The paragraph before the mark is centred and its text is bold. A new block or an insertion in
  // Qt takes over the format at the cursor, so the mark needs its formats set back explicitly.
  EXPECT_EQ(doc.findBlockByNumber(2).blockFormat(), QTextBlockFormat());
  EXPECT_FALSE(FormatAt(doc, "[").hasProperty(QTextFormat::FontWeight));
  // Undo is on by default in a QTextDocument. If the renderer switches it off while it fills the
  // document, it has to switch it on again before returning.
  EXPECT_TRUE(doc.isUndoRedoEnabled());

  // With rich off the same paragraphs, line separator and mark come out, but the bold run loses
  // its weight. Rendering into the same document also shows that the earlier content is replaced.
  text.rich = false;
  RenderText(text, doc);
  EXPECT_EQ(Text(doc), "\uFEFFa\nb\u2028c\n[…]");
  EXPECT_FALSE(FormatAt(doc, "b").hasProperty(QTextFormat::FontWeight));
}

// One document is used for all three loads, so text left over from an earlier one would show up in
// the comparison.
TEST(RtfReader, ReplacesTheWholeContent) {
  QTextDocument doc;
  doc.setPlainText("old text\nmore");
  ReadRtf(QByteArray("{\\rtf1 new}"), doc);
  EXPECT_EQ(Text(doc), "new");
  ReadPlainText(QByteArray("plain"), doc);
  EXPECT_EQ(Text(doc), "plain");
}

TEST(RtfReader, PlainText) {
  struct Case {
    const char* name;
    // Rows with a length pass it because a NUL would otherwise end the data early. The literal is
    // split before "c" since "\x7fc" would be read as a single hex escape.
    QByteArray data;
    std::string text;
  } cases[] = {
      {"Windows-1251", QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! \xa8\xb8"), "Привет, мир! Ёё"},
      {"CRLF, CR and LF", QByteArray("a\r\nb\rc\nd"), "a\nb\nc\nd"},
      {"tabs kept, control bytes dropped", QByteArray("a\tb\x01\x02\x7f" "c", 7), "a\tbc"},
      {"NUL dropped", QByteArray("a\0b", 3), "ab"},
      {"UTF-8 after a byte-order mark", QByteArray("\xef\xbb\xbf\xd0\x9f\xd1\x80"), "Пр"},
      {"empty", QByteArray(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    const TextReadResult r = ReadTaskText(c.data, doc);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.cut);
    EXPECT_EQ(Text(doc), c.text);
  }
}

// A single space before the brace turns the same bytes into plain text, control words and all,
// where the RTF reader gives just "x".
TEST(RtfReader, ReadTaskTextChoosesByOpening) {
  QTextDocument doc;
  ReadTaskText(QByteArray("{\\rtf1 \\b x}"), doc);
  EXPECT_EQ(Text(doc), "x");
  // Not RTF: shown as it is.
  ReadTaskText(QByteArray(" {\\rtf1 \\b x}"), doc);
  EXPECT_EQ(Text(doc), " {\\rtf1 \\b x}");
}

// Broken input never crashes, hangs or grows without bound; it gives what could be read.
TEST(RtfReader, BrokenInput) {
  // A reader that called itself for each group would need 100,000 nested calls here and could run
  // out of stack.
  const std::string deep = std::string(100000, '{') + "deep" + std::string(100000, '}');
  std::string binary = "{\\rtf1 ";
  // 7919 is odd, so the low byte runs through all 256 values in every 256 steps, starting 13, 252.
  // Braces, backslashes and control bytes therefore all turn up. The largest product is about 158
  // million, which fits in an int.
  for (int i = 0; i < 20000; ++i) binary += static_cast<char>((i * 7919 + 13) & 0xff);
  struct Case {
    const char* name;
    // A std::string, since the NUL row is built with its length of 11 and other rows are joined
    // from long repeats. "huge uc" shows how damage is contained: the skip count would swallow far
    // more than "abc", but the opening brace ends it, so "x" survives.
    std::string rtf;
    std::string text;  // "*": anything readable
  } cases[] = {
      {"truncated in text", "{\\rtf1 abc", "abc"},
      {"truncated in hex", "{\\rtf1 abc\\'e", "abc"},
      {"truncated after backslash", "{\\rtf1 abc\\", "abc"},
      {"truncated in a word", "{\\rtf1 abc\\pa", "abc"},
      {"truncated after u", "{\\rtf1 abc\\u", "abc"},
      {"u without a number", "{\\rtf1 a\\u b}", "ab"},
      {"u of a control character", "{\\rtf1 a\\u0?\\u7?b}", "ab"},
      {"truncated in the colour table", "{\\rtf1{\\colortbl;\\red255", ""},
      {"opening only", "{\\rtf", ""},
      {"unclosed groups", "{\\rtf1 {\\b a{\\i b", "ab"},
      {"extra closing braces", "{\\rtf1 a}}}b", "a"},
      {"closing brace first", "{\\rtf1 }a", ""},
      {"bad hex", "{\\rtf1 \\'zz a}", "zz a"},
      {"one hex digit", "{\\rtf1 \\'e a}", " a"},
      {"hex control byte", "{\\rtf1 a\\'01\\'09b}", "a\tb"},
      {"huge u", "{\\rtf1 \\u99999999999999999999?x}", "\ufffdx"},
      {"huge negative u", "{\\rtf1 \\u-99999999999999999999?x}", "\ufffdx"},
      {"huge uc", "{\\rtf1\\uc99999999 \\u1055 abc{x}}", "Пx"},
      {"huge bin", "{\\rtf1 a\\bin99999999999 bcd}", "a"},
      {"negative bin", "{\\rtf1 a\\bin-5 bcd}", "abcd"},
      {"huge font size", "{\\rtf1 \\fs99999999 x}", "x"},
      {"huge colour index", "{\\rtf1 \\cf99999999 x}", "x"},
      {"huge font index", "{\\rtf1 \\f99999999 x}", "x"},
      {"long control word", "{\\rtf1 \\" + std::string(10000, 'a') + " x}", "x"},
      {"long parameter", "{\\rtf1 \\fs" + std::string(10000, '9') + " x}", "x"},
      {"deep nesting", "{\\rtf1 " + deep + "}", "deep"},
      {"deep unclosed nesting", "{\\rtf1 " + std::string(100000, '{') + "x", "x"},
      {"star at the outer level", "{\\rtf1 a\\*\\foo b}", "a"},
      {"binary bytes", binary, "*"},
      {"NUL bytes", std::string("{\\rtf1 a\0b}", 11), "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    const TextReadResult r = ReadRtf(QByteArray::fromStdString(c.rtf), doc);
    // Broken RTF isn't an error: the read succeeds and the text so far is kept. In these tests ok
    // is false only for size and file problems.
    EXPECT_TRUE(r.ok);
    if (std::string(c.text) != "*") {
      EXPECT_EQ(Text(doc), c.text);
    }
    // The document may not grow beyond its input, roughly one character per byte. characterCount()
    // includes a separator for each block, so even an empty document counts 1, and the bound
    // leaves 2 spare.
    EXPECT_LE(doc.characterCount(), static_cast<int>(c.rtf.size()) + 2);
  }
}

TEST(RtfReader, RefusesTextAboveFourMebibytes) {
  QTextDocument doc;
  // Marker text: a refused read has to return before it touches the document.
  doc.setPlainText("kept");
  QByteArray big = "{\\rtf1 ";
  // The opening is 7 bytes, so the total is 4194304 + 7 = 4194311, the number in the message
  // below.
  big += QByteArray(kMaxTaskFileSize, 'x');
  const TextReadResult r = ReadTaskText(big, doc);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.toStdString(), "The text is larger than 4 MiB (4194311 bytes).");
  EXPECT_EQ(Text(doc), "kept");
  // ReadPlainText applies the limit itself when called directly, already at one byte over.
  EXPECT_FALSE(ReadPlainText(QByteArray(kMaxTaskFileSize + 1, 'x'), doc).ok);
  // Exactly 4 MiB is read.
  EXPECT_TRUE(ReadPlainText(QByteArray(kMaxTaskFileSize, 'x'), doc).ok);
}

TEST(RtfReader, LimitsCutTheTextWithAMark) {
  // Limits small enough to trace by hand. In the "runs" row the letters a, b, c, d alternate
  // between plain and bold and use up the four runs, so "e" is dropped.
  TextLimits small;
  // The mark's own block isn't counted: three paragraphs are kept and "[…]" makes a fourth block.
  small.maxBlocks = 3;
  small.maxRuns = 4;
  small.maxChars = 10;
  struct Case {
    const char* name;
    QByteArray data;
    std::string text;
  } cases[] = {
      {"paragraphs", "{\\rtf1 a\\par b\\par c\\par d\\par e}", "a\nb\nc\n[…]"},
      {"runs", "{\\rtf1 a\\b b\\b0 c\\b d\\b0 e}", "abcd\n[…]"},
      {"characters", "{\\rtf1 abcdefghijklmnop}", "abcdefghij\n[…]"},
      {"plain lines", "a\nb\nc\nd", "a\nb\nc\n[…]"},
      {"plain characters", "abcdefghijklmnop", "abcdefghij\n[…]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    const TextReadResult r = ReadTaskText(c.data, doc, small);
    EXPECT_TRUE(r.ok);
    // A cut text is still a successful read, so a caller has to look at cut as well as ok.
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(Text(doc), c.text);
  }
  QTextDocument doc;
  // The same limits on a text that fits: no mark and no cut.
  EXPECT_FALSE(ReadTaskText(QByteArray("{\\rtf1 a\\par b}"), doc, small).cut);
}

// A block's runs as "text:b" (bold), "text:i" (italic), "text:bi" or "text:", joined by spaces.
std::string Runs(const QTextBlock& b) {
  std::string s;
  // Qt's block iterator steps over neighbouring pieces of one format as a single fragment, so the
  // fragments seen here are real changes of format.
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    const QTextCharFormat cf = f.charFormat();
    if (!s.empty()) s += ' ';
    s += f.text().toStdString() + ':' + (cf.fontWeight() == QFont::Bold ? "b" : "") + (cf.fontItalic() ? "i" : "");
  }
  return s;
}

// An empty block has no fragments and counts 0, so the result is 0 for a document without text.
int MostFragmentsInABlock(const QTextDocument& doc) {
  int most = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    int n = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) ++n;
    most = std::max(most, n);
  }
  return most;
}

// Past the cap a paragraph's text stays, in the format of its last run; the next paragraph
// starts afresh. Hidden text stays hidden and bytes keep their own code page.
TEST(RtfReader, CapsFormatRunsPerParagraph) {
  TextLimits small;
  // Only this limit is lowered. In the first paragraph a, b, c and d take the four runs; e, the
  // two \'e0 letters and f then join d's italic run, while "hid" stays out.
  small.maxRunsPerBlock = 4;
  QTextDocument doc;
  const TextReadResult r =
      ReadRtf(QByteArray("{\\rtf1\\ansicpg1252{\\fonttbl{\\f1\\fcharset204 T;}}"
                         "{\\b a}{\\i b}{\\b c}{\\i d}{\\b e}{\\v hid}{\\f1\\'e0}\\'e0{\\b\\i f}\\par "
                         "{\\b g}{\\i h}x\\par "
                         "{\\b\\i ij}}"),
              doc, small);
  // The cap costs formatting, not text, so it isn't reported as a cut.
  EXPECT_FALSE(r.cut);
  ASSERT_EQ(doc.blockCount(), 3);
  // The two letters after "e" look alike but differ: the first \'e0 is read in the Cyrillic font's
  // page, the second in page 1252. Joining a run must not mix up the pages.
  EXPECT_EQ(Runs(doc.findBlockByNumber(0)), "a:b b:i c:b deаàf:i");
  EXPECT_EQ(Runs(doc.findBlockByNumber(1)), "g:b h:i x:");
  EXPECT_EQ(Runs(doc.findBlockByNumber(2)), "ij:bi");

  // The default cap on a paragraph of 50,000 alternately formatted letters: every letter kept,
  // the first runs as given.
  const TextLimits limits;
  // This call passes no limits, so the defaults apply; the object above is only there to read the
  // default cap from.
  ReadRtf("{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(25000) + "}", doc);
  ASSERT_EQ(doc.blockCount(), 1);
  EXPECT_EQ(doc.firstBlock().text(), QString("ab").repeated(25000));
  // Equality, not "at most": the paragraph has far more changes of format than the cap, so the cap
  // must be reached exactly.
  EXPECT_EQ(MostFragmentsInABlock(doc), limits.maxRunsPerBlock);
  EXPECT_EQ(Runs(doc.firstBlock()).substr(0, 12), "a:b b:i a:b ");
}

TEST(RtfReader, LoadTaskFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("good.txt");
  {
    // The inner block closes the file, which writes the buffered bytes out before the load below
    // reads them.
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xc7\xe0\xe4\xe0\xed\xe8\xe5");  // "Задание" in Windows-1251
  }
  QTextDocument doc;
  TextReadResult r = LoadTaskFile(good, doc);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(Text(doc), "Задание");

  // Whatever stands under the file's name, the load ends at once with one message and keeps
  // the text; a FIFO with no writer would block a plain open.
  const QString fifo = dir.filePath("fifo.txt"), dangling = dir.filePath("dangling.txt"),
                loop = dir.filePath("loop.txt"), zero = dir.filePath("zero.txt");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dangling));
  // A link that points at itself, so following it fails with ELOOP.
  ASSERT_TRUE(QFile::link(loop, loop));
  // Reading this device never comes to an end, so the kind of file has to be checked before its
  // content is read.
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  const std::string kNotRegular = "It is not a regular file (a FIFO, a device or a socket).";
  struct Case {
    const char* name;
    QString path;
    std::string reason;
  } cases[] = {
      {"missing file", dir.filePath("none.txt"), qt_error_string(ENOENT).toStdString()},
      {"a folder", dir.path(), qt_error_string(EISDIR).toStdString()},
      {"a dangling link", dangling, qt_error_string(ENOENT).toStdString()},
      {"a link loop", loop, qt_error_string(ELOOP).toStdString()},
      {"a FIFO", fifo, kNotRegular},
      {"a device", zero, kNotRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same document is used for every case, so each failure must leave the text loaded from
    // the good file.
    r = LoadTaskFile(c.path, doc);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.toStdString(), "Cannot open file \"" + c.path.toStdString() + "\". " + c.reason);
    EXPECT_EQ(Text(doc), "Задание");  // kept
  }
  if (geteuid() != 0) {  // root reads every file
    const QString locked = dir.filePath("locked.txt");
    QFile::copy(good, locked);
    // Without the owner's read bit the open fails with EACCES. The rights are changed on a copy,
    // so the good file stays readable.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    r = LoadTaskFile(locked, doc);
    EXPECT_EQ(r.error.toStdString(), "Cannot open file \"" + locked.toStdString() + "\". " +
                                         qt_error_string(EACCES).toStdString());
  }

  // A relative path is reported in full.
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  r = LoadTaskFile("Zadan/x.txt", doc);
  // The current folder belongs to the whole process, so it is put back right after the load,
  // before a check can fail and before other tests use relative paths.
  QDir::setCurrent(saved);
  EXPECT_EQ(r.error.toStdString(),
            "Cannot open file \"" + dir.filePath("Zadan/x.txt").toStdString() + "\". " +
                qt_error_string(ENOENT).toStdString());

  const QString big = dir.filePath("big.txt");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit: 4194304 + 1 = 4194305. The message speaks of the file and gives its
    // path, unlike the one for text already in memory.
    f.write(QByteArray(kMaxTaskFileSize + 1, 'x'));
  }
  r = LoadTaskFile(big, doc);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.toStdString(),
            "Cannot open file \"" + big.toStdString() + "\". The file is larger than 4 MiB (4194305 bytes).");
  EXPECT_EQ(Text(doc), "Задание");
}

// Writes each UTF-16 unit in hex, "a" as "61 ", so that a mismatch in control characters or
// unpaired surrogates can be read in the output.
std::string Hex16(const std::u16string& s) {
  std::string h;
  for (char16_t c : s) h += QString::number(c, 16).toStdString() + ' ';
  return h;
}

// The core decodes its own code pages as Qt (ICU) does, so that moving a page from Qt's decoders
// to the core's changes no text: every byte of every single-byte page, and UTF-8 in random pieces,
// split between calls at random places.
TEST(Decoding, TheCoresPagesDecodeAsQtDoes) {
  for (const int cp : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 437, 850, 866, 10000, 20866, 21866}) {
    SCOPED_TRACE(cp);
    ASSERT_TRUE(elektr::DecodesItself(cp));
    const std::unique_ptr<elektr::Decoder> core = elektr::MakeDecoder(cp, nullptr);
    QStringDecoder qt(elektr::CodePageName(cp).c_str());
    // Stops here if Qt has no converter for the name, since there would be nothing to compare
    // with.
    ASSERT_TRUE(qt.isValid());
    std::string all;
    // Bytes a page leaves unassigned are included, so both sides must also agree on what stands in
    // for them.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::u16string got;
    core->DecodeUtf16(all, got);
    const QString want = qt.decode(QByteArray::fromStdString(all));
    EXPECT_EQ(Hex16(got), Hex16(want.toStdU16String()));
  }

  // Whole characters, such as the bytes of U+20AC and U+1F600, are broken into single bytes and
  // mixed with a byte-order mark, stray continuation bytes, bytes that can't occur in UTF-8, and
  // the starts of a surrogate and of a value above U+10FFFF.
  const std::vector<std::string> pieces = {"a", "\xEF\xBB\xBF", "\xEF", "\xBB", "\xBF", "\xE2", "\x82", "\xAC", "\xF0",
                                           "\x9F", "\x98", "\x80", "\xC0", "\xC3", "\xA9", "\xED", "\xA0", "\xF4",
                                           "\x90", "\xF8", "\xFF", "\xE0", "\xBF\xBF", "\x41"};
  // A fixed seed, and plain remainders instead of a distribution, whose results may differ between
  // standard libraries: each run tries the same inputs.
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // One to five calls of zero to five pieces each, so empty calls occur too.
    std::vector<std::string> calls(1 + rng() % 5);
    for (std::string& c : calls) {
      const int n = static_cast<int>(rng() % 6);
      for (int k = 0; k < n; ++k) c += pieces[rng() % pieces.size()];
    }
    // New decoders for each round, because both keep an unfinished sequence between calls and it
    // must not leak into the next round.
    const std::unique_ptr<elektr::Decoder> core = elektr::MakeDecoder(elektr::kCodePageUtf8, nullptr);
    QStringDecoder qt("UTF-8");
    std::u16string got, want;
    std::string shown;
    for (const std::string& c : calls) {
      // DecodeUtf16 adds to got, so after the loop it holds the output of all the calls, as want
      // does. Neither side is told that the input has ended, so a sequence still open after the
      // last call is left pending.
      core->DecodeUtf16(c, got);
      want += QString(qt.decode(QByteArray::fromStdString(c))).toStdU16String();
      // Shows how the bytes were divided, for example "[e2 82][ac]", which is enough to repeat a
      // failing round by hand.
      shown += "[" + QByteArray::fromStdString(c).toHex(' ').toStdString() + "]";
    }
    ASSERT_EQ(Hex16(got), Hex16(want)) << shown;
  }
}

}  // namespace
