// libFuzzer target: task texts of any bytes through the RTF and plain-text reader, then laid out.
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "QtDlyaFuzzera.h"
#include "tasks/RtfReader.h"

namespace {

// Lays the text out in full at the text box's width, so that a text slow to show runs into the
// fuzzer's time limit.
void LayOut(QTextDocument& doc) {
  doc.setTextWidth(1009);
  const QSizeF size = doc.documentLayout()->documentSize();
  if (!(size.height() >= 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument doc;
  const TextReadResult r = ReadTaskText(bytes, doc);
  // The text never outgrows its input (a cut adds its short mark).
  if (r.ok && doc.characterCount() > static_cast<int>(size) + 8) std::abort();
  LayOut(doc);
  // Every RTF input also as RTF after the opening, so the parser sees each byte stream.
  QByteArray rtf("{\\rtf1 ");
  rtf.append(bytes);
  if (ReadRtf(rtf, doc).ok && doc.characterCount() > static_cast<int>(rtf.size()) + 8) std::abort();
  LayOut(doc);
  return 0;
}
