// Tests of task texts as plain documents: what the reader keeps, the decoders, the HTML fragment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/Decoding.h"
#include "text/Document.h"
#include "text/Html.h"
#include "text/TextReader.h"

using namespace elektr;

namespace {

TextDocument Rtf(std::string_view rtf, const TextLimits& limits = {}, const DecoderSource* source = nullptr) {
  const ParsedText p = ParseRtf(rtf, limits, source);
  EXPECT_TRUE(p.ok) << p.error;
  return p.doc;
}

// The paragraphs' texts, joined by '\n'.
std::string Text(const TextDocument& doc) {
  std::string s;
  for (const Paragraph& p : doc.paragraphs) {
    if (&p != &doc.paragraphs.front()) s += '\n';
    for (const TextRun& r : p.runs) s += r.text;
  }
  return s;
}

TEST(TextDocument, KeepsParagraphAndRunFormats) {
  const TextDocument doc =
      Rtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;;\\red0\\green128\\blue255;}"
          "\\pard\\qc\\sb240\\sa120 {\\b B}{\\i I}{\\ul U}{\\strike S}\\par "
          "\\pard\\li720\\ri360\\fi-360\\qj U{\\sub 2}X{\\super 3}{\\fs21 h}{\\cf1\\cb3 c}{\\cf2 auto}\\par "
          "\\pard\\qr end}");
  ASSERT_EQ(doc.paragraphs.size(), 3u);
  EXPECT_TRUE(doc.rich);
  EXPECT_FALSE(doc.cut);

  const Paragraph& p0 = doc.paragraphs[0];
  EXPECT_EQ(p0.style, (ParagraphStyle{Alignment::Centre, 0, 0, 0, 240, 120}));
  ASSERT_EQ(p0.runs.size(), 4u);
  EXPECT_TRUE(p0.runs[0].style.bold);
  EXPECT_TRUE(p0.runs[1].style.italic);
  EXPECT_TRUE(p0.runs[2].style.underline);
  EXPECT_TRUE(p0.runs[3].style.strike);
  EXPECT_FALSE(p0.runs[0].style.italic || p0.runs[1].style.bold);

  const Paragraph& p1 = doc.paragraphs[1];
  EXPECT_EQ(p1.style, (ParagraphStyle{Alignment::Justify, 720, 360, -360, 0, 0}));
  struct Want {
    std::string text;
    Vertical vertical;
    int halfPoints;
    std::optional<Rgb> colour, background;
  } want[] = {
      {"U", Vertical::Baseline, 0, {}, {}},    {"2", Vertical::Sub, 0, {}, {}},
      {"X", Vertical::Baseline, 0, {}, {}},    {"3", Vertical::Super, 0, {}, {}},
      {"h", Vertical::Baseline, 21, {}, {}},   {"c", Vertical::Baseline, 0, Rgb{255, 0, 0}, Rgb{0, 128, 255}},
      {"auto", Vertical::Baseline, 0, {}, {}},  // an empty entry of the table is "automatic"
  };
  ASSERT_EQ(p1.runs.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(want[i].text);
    const TextRun& r = p1.runs[i];
    EXPECT_EQ(r.text, want[i].text);
    EXPECT_EQ(r.style.vertical, want[i].vertical);
    EXPECT_EQ(r.style.halfPoints, want[i].halfPoints);
    EXPECT_EQ(r.style.colour, want[i].colour);
    EXPECT_EQ(r.style.background, want[i].background);
  }
  EXPECT_EQ(doc.paragraphs[2].style.align, Alignment::Right);
}

TEST(TextDocument, ParagraphEnds) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"empty", "{\\rtf1}", ""},
      {"closing par leaves no empty paragraph", "{\\rtf1 a\\par}", "a"},
      {"empty paragraphs between stay", "{\\rtf1 a\\par\\par b}", "a\n\nb"},
      {"two closing pars leave one", "{\\rtf1 a\\par\\par}", "a\n"},
      {"line breaks stay inside the paragraph", "{\\rtf1 a\\line b}", "a\u2028b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextDocument doc = Rtf(c.rtf);
    EXPECT_EQ(Text(doc), c.text);
    EXPECT_FALSE(doc.paragraphs.empty());
  }
  // The style a paragraph has at its end is its style.
  const TextDocument doc = Rtf("{\\rtf1 a\\qc\\par b\\pard\\qr}");
  EXPECT_EQ(doc.paragraphs[0].style.align, Alignment::Centre);
  EXPECT_EQ(doc.paragraphs[1].style.align, Alignment::Right);
}

// A cut text says so; the paragraph it stopped in has the style of the one before (the text box
// shows it so), and every bound counts as the text box does.
TEST(TextDocument, CutTexts) {
  TextLimits small;
  small.maxBlocks = 2;
  small.maxChars = 5;
  TextDocument doc = Rtf("{\\rtf1\\qc ab\\par\\pard\\qr cd\\par ef}", small);
  EXPECT_TRUE(doc.cut);
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  EXPECT_EQ(Text(doc), "ab\ncd");
  EXPECT_EQ(doc.paragraphs[1].style.align, Alignment::Centre);

  // U+1F600 is two UTF-16 units: the bound of five keeps two of them and one letter.
  doc = Rtf("{\\rtf1 a\\u-10179?\\u-8704?\\u-10179?\\u-8704?\\u-10179?\\u-8704?}", small);
  EXPECT_TRUE(doc.cut);
  EXPECT_EQ(Text(doc), "a\U0001F600\U0001F600");

  // Plain text: the cut falls inside a pair, whose half is replaced.
  const ParsedText plain = ParsePlainText(
      "\xEF\xBB\xBF"
      "abcd\xF0\x9F\x98\x80",
      small);
  EXPECT_TRUE(plain.doc.cut);
  EXPECT_EQ(Text(plain.doc), "abcd\uFFFD");
}

TEST(TextDocument, PlainText) {
  const ParsedText p = ParseTaskText("\xcf\xf0\xe8\r\n\r\n\tx\x01y\rz");
  ASSERT_TRUE(p.ok);
  EXPECT_FALSE(p.doc.rich);
  EXPECT_EQ(Text(p.doc), "При\n\n\txy\nz");
  ASSERT_EQ(p.doc.paragraphs.size(), 4u);
  EXPECT_TRUE(p.doc.paragraphs[1].runs.empty());
  EXPECT_EQ(p.doc.paragraphs[0].runs[0].style, RunStyle{});

  const ParsedText big = ParseTaskText(std::string(kMaxTextSize + 1, 'x'));
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.error, "The text is larger than 4 MiB (4194305 bytes).");
}

// A shell's decoder for a code page the core does not know; it marks each call's bytes.
class MarkingSource final : public DecoderSource {
 public:
  class Marking final : public Decoder {
   public:
    explicit Marking(std::vector<std::string>* calls) : calls_(calls) {}
    std::string Decode(std::string_view bytes) override {
      calls_->emplace_back(bytes);
      return "<" + std::to_string(bytes.size()) + ">";
    }

   private:
    std::vector<std::string>* calls_;
  };

  std::unique_ptr<Decoder> Make(int codePage) const override {
    asked.push_back(codePage);
    if (codePage != 932) return nullptr;
    return std::make_unique<Marking>(&calls);
  }

  mutable std::vector<int> asked;
  mutable std::vector<std::string> calls;
};

TEST(Decoding, TheShellDecodesWhatTheCoreDoesNot) {
  MarkingSource source;
  const TextDocument doc =
      Rtf("{\\rtf1\\ansicpg932{\\fonttbl{\\f1\\fcharset204 A;}{\\f2\\cpg28595 B;}}"
          "\\'82\\'a0{\\b \\'82}\\f1\\'e0\\f2\\'e0\\f0 \\'82}",
          {}, &source);
  // 932 asked once for the whole text, 28595 given none and read as Latin-1; Windows-1251 and
  // the other pages of the core are never asked.
  EXPECT_EQ(source.asked, (std::vector<int>{932, 28595}));
  EXPECT_EQ(source.calls, (std::vector<std::string>{"\x82\xa0", "\x82", "\x82"}));
  EXPECT_EQ(Text(doc), "<2><1>а\u00e0<1>");

  for (const int cp : {1251, 1252, kCodePageUtf8, 866, 20866, 10000}) EXPECT_TRUE(DecodesItself(cp)) << cp;
  for (const int cp : {932, 936, 28595, 0}) EXPECT_FALSE(DecodesItself(cp)) << cp;
  EXPECT_EQ(CodePageName(1251), "windows-1251");
  EXPECT_EQ(CodePageName(932), "Shift_JIS");
  EXPECT_EQ(CodePageName(20866), "KOI8-R");
}

// One decoder a code page for the whole text: a UTF-8 sequence split by a change of format is
// joined, and a byte-order mark is dropped only as the decoder's first character.
TEST(Decoding, Utf8KeepsItsStateAcrossRuns) {
  // The letter's first byte is read before the bold group, its second inside: it is bold.
  const TextDocument doc = Rtf("{\\rtf1\\ansicpg65001 \\'ef\\'bb\\'bf\\'d0{\\b \\'9f\\'ef\\'bb\\'bf}}");
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  EXPECT_TRUE(doc.paragraphs[0].runs[0].style.bold);
  EXPECT_EQ(Text(doc), "П\uFEFF");

  const std::unique_ptr<Decoder> d = MakeDecoder(kCodePageUtf8, nullptr);
  EXPECT_EQ(d->Decode("\xE2\x82"), "");
  EXPECT_EQ(d->Decode("\xAC"
                      "a\xFF"),
            "\u20AC"
            "a\uFFFD");
  // Latin-1 for a page nobody decodes.
  EXPECT_EQ(MakeDecoder(28595, nullptr)->Decode("\xe0\x41"), "\u00e0A");
}

TEST(Decoding, Conversions) {
  std::u16string u;
  AppendUtf16("a\u00e9\u20ac\U0001F600\xFF", u);
  EXPECT_EQ(u, u"a\u00e9\u20ac\U0001F600\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(u), "a\u00e9\u20ac\U0001F600\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD83D') + u"x"), "\uFFFDx");
  // A leading U+FEFF is text like any other.
  u.clear();
  AppendUtf16("\uFEFFx", u);
  EXPECT_EQ(u, u"\uFEFFx");
}

TEST(Html, EachFormatSurvives) {
  const std::string html =
      DocumentHtml(Rtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                       "\\qc{\\b bold}{\\i italic}{\\ul under}{\\strike struck}\\par "
                       "\\pard\\li720\\fi-360 U{\\sub L}X{\\super 2}{\\fs25 big}{\\cf1\\cb2 red}\\line next\\par\\par "
                       "\\pard\\qr{\\b\\i\\sub both}}"));
  const std::string want =
      "<p style=\"margin:0px 0px 0px 0px;white-space:pre-wrap;text-align:center\">"
      "<b>bold</b><i>italic</i><u>under</u><s>struck</s></p>\n"
      "<p style=\"margin:0px 0px 0px 48px;white-space:pre-wrap;text-indent:-24px\">"
      "U<sub>L</sub>X<sup>2</sup><span style=\"font-size:12.5pt\">big</span>"
      "<span style=\"color:#ff0000;background-color:#0000ff\">red</span><br>next</p>\n"
      "<p style=\"margin:0px 0px 0px 48px;white-space:pre-wrap;text-indent:-24px\"><br></p>\n"
      "<p style=\"margin:0px 0px 0px 0px;white-space:pre-wrap;text-align:right\"><b><i><sub>both</sub></i></b></p>\n";
  EXPECT_EQ(html, want);

  TextLimits small;
  small.maxChars = 3;
  EXPECT_EQ(DocumentHtml(Rtf("{\\rtf1 abcdef}", small)),
            "<p style=\"margin:0px 0px 0px 0px;white-space:pre-wrap\">abc</p>\n"
            "<p style=\"margin:0px 0px 0px 0px;white-space:pre-wrap\">[…]</p>\n");
}

// Markup in the text, however it arrives, stays text.
TEST(Html, HostileTextStaysText) {
  const std::string hostile = "<script>alert('x')</script> & \"q\" <b>";
  const std::string escaped = "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot; &lt;b&gt;";
  const std::string p = "<p style=\"margin:0px 0px 0px 0px;white-space:pre-wrap\">";
  EXPECT_EQ(DocumentHtml(ParsePlainText(hostile).doc), p + escaped + "</p>\n");
  EXPECT_EQ(DocumentHtml(Rtf("{\\rtf1 " + hostile + "}")), p + escaped + "</p>\n");
  // As escapes: \'3c is '<', \u62 is '>'; control characters are left out.
  EXPECT_EQ(DocumentHtml(Rtf("{\\rtf1 \\'3cimg src=x onerror=alert(1)\\u62?\\ansicpg437 \\'7f}")),
            p + "&lt;img src=x onerror=alert(1)&gt;</p>\n");
  // A colour or a size comes only from numbers.
  EXPECT_EQ(DocumentHtml(Rtf("{\\rtf1{\\colortbl;\\red999\\green-5\\blue\"x;}\\cf1\\fs9999 a}")),
            p + "<span style=\"font-size:200pt;color:#ff0000\">a</span></p>\n");
}

}  // namespace
