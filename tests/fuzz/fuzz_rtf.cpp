// libFuzzer target: task texts of any bytes through the core's reader and HTML writer, and through
// the desktop's reader into a laid-out QTextDocument.
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "QtDlyaFuzzera.h"
#include "tasks/RtfReader.h"
#include "text/Decoding.h"
#include "text/Html.h"
#include "text/TextReader.h"

namespace {

// Stops the run with the broken property named.
#define Require(ok)                                                 \
  do {                                                              \
    if (!(ok)) {                                                    \
      std::fprintf(stderr, "fuzz_rtf.cpp:%d: %s\n", __LINE__, #ok); \
      std::abort();                                                 \
    }                                                               \
  } while (false)

// Lays the text out in full at the text box's width, so that a text slow to show runs into the
// fuzzer's time limit.
void LayOut(QTextDocument& doc) {
  doc.setTextWidth(1009);
  const QSizeF size = doc.documentLayout()->documentSize();
  Require(size.height() >= 0);
}

// The document keeps within its bounds, and its text is well-formed UTF-8.
void CheckDocument(const elektr::TextDocument& doc, const TextLimits& limits) {
  Require(!doc.paragraphs.empty());
  Require(static_cast<int>(doc.paragraphs.size()) <= limits.maxBlocks);
  std::ptrdiff_t chars = 0;
  int runs = 0;
  for (const elektr::Paragraph& p : doc.paragraphs) {
    Require(static_cast<int>(p.runs.size()) <= limits.maxRunsPerBlock);
    for (const elektr::TextRun& r : p.runs) {
      ++runs;
      Require(!r.text.empty());
      std::u16string u;
      elektr::AppendUtf16(r.text, u);
      Require(elektr::Utf16ToUtf8(u) == r.text);
      chars += static_cast<std::ptrdiff_t>(u.size());
    }
  }
  Require(runs <= limits.maxRuns);
  Require(chars <= limits.maxChars);
}

// The HTML holds only the writer's own tags, attributes and entities: no markup of the input.
void CheckHtml(std::string_view html) {
  static const std::vector<std::string_view> kTags = {
      "<p style=\"", "</p>", "<br>",  "<b>",    "</b>",  "<i>",    "</i>",           "<u>",    "</u>",
      "<s>",         "</s>", "<sub>", "</sub>", "<sup>", "</sup>", "<span style=\"", "</span>"};
  static const std::vector<std::string_view> kEntities = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};
  std::vector<std::string_view> open;
  for (size_t i = 0; i < html.size();) {
    const std::string_view rest = html.substr(i);
    if (html[i] == '&') {
      bool known = false;
      for (std::string_view e : kEntities) known = known || rest.substr(0, e.size()) == e;
      Require(known);
      ++i;
    } else if (html[i] == '<') {
      std::string_view tag;
      for (std::string_view t : kTags)
        if (rest.substr(0, t.size()) == t) tag = t;
      Require(!tag.empty());
      i += tag.size();
      if (tag.back() == '"') {  // a style of the writer's own: letters, digits and CSS punctuation
        while (i < html.size() && html[i] != '"') {
          const char c = html[i++];
          Require((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr(":;#.- ", c) != nullptr);
        }
        Require(html.substr(i, 2) == "\">");
        i += 2;
      }
      const std::string_view name =
          tag.substr(tag[1] == '/' ? 2 : 1, tag.find_first_of(" >") - (tag[1] == '/' ? 2 : 1));
      if (tag[1] == '/') {
        Require(!open.empty() && open.back() == name);
        open.pop_back();
      } else if (name != "br") {
        open.push_back(name);
      }
    } else {
      Require(html[i] != '>' && html[i] != '"');
      ++i;
    }
  }
  Require(open.empty());
}

void CheckCore(std::string_view bytes, const TextLimits& limits) {
  const elektr::ParsedText parsed = elektr::ParseTaskText(bytes, limits);
  if (!parsed.ok) return;
  CheckDocument(parsed.doc, limits);
  CheckHtml(elektr::DocumentHtml(parsed.doc));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Every input also as RTF after the opening, so the parser sees each byte stream.
  const std::string rtf = "{\\rtf1 " + std::string(bytes);
  TextLimits small;
  small.maxBlocks = 4;
  small.maxRuns = 6;
  small.maxRunsPerBlock = 3;
  small.maxChars = 12;
  for (const TextLimits& limits : {TextLimits{}, small}) {
    CheckCore(bytes, limits);
    CheckCore(rtf, limits);
  }

  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(size));
  QTextDocument doc;
  const TextReadResult r = ReadTaskText(view, doc);
  // The text never outgrows its input (a cut adds its short mark).
  Require(!r.ok || doc.characterCount() <= static_cast<int>(size) + 8);
  LayOut(doc);
  if (ReadRtf(QByteArray::fromStdString(rtf), doc).ok)
    Require(doc.characterCount() <= static_cast<int>(rtf.size()) + 8);
  LayOut(doc);
  return 0;
}
