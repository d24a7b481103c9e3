// libFuzzer target: task texts of any bytes through the RTF and plain-text reader, then laid out.
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

// fontconfig keeps the patterns of the fonts the layout asked for beyond the end of the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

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
