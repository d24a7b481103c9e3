// Task texts into a QTextDocument: the core's reader of RTF and plain text, rendered for the text box.
#pragma once

#include <QByteArrayView>
#include <QString>

#include "text/Document.h"
#include "text/TextReader.h"

class QTextDocument;

// Files above this size are refused.
inline constexpr qsizetype kMaxTaskFileSize = elektr::kMaxTextSize;

using elektr::TextLimits;

// What a read did. ok false: the input was refused and the document is untouched.
// cut: a limit stopped the text early; the document ends with a "[…]" line.
struct TextReadResult {
  bool ok = true;
  bool cut = false;
  QString error;
};

// The data opens with "{\rtf".
bool IsRtf(QByteArrayView data);

// Replaces the document's content with the RTF text. Malformed input gives what could be read.
TextReadResult ReadRtf(QByteArrayView data, QTextDocument& doc, const TextLimits& limits = {});

// Replaces the document's content with plain text: Windows-1251, or UTF-8 after a UTF-8 byte-order mark.
TextReadResult ReadPlainText(QByteArrayView data, QTextDocument& doc, const TextLimits& limits = {});

// RTF when it opens with "{\rtf", plain text otherwise; input above kMaxTaskFileSize is refused.
TextReadResult ReadTaskText(QByteArrayView data, QTextDocument& doc, const TextLimits& limits = {});

// Reads the file at path into the document. A file that cannot be opened or read, or one above
// kMaxTaskFileSize, gives ok false with the message "Cannot open file "<full path>". <reason>"
// and leaves the document as it was.
TextReadResult LoadTaskFile(const QString& path, QTextDocument& doc, const TextLimits& limits = {});

// Replaces the document's content with the text: rich text in its own formats, plain text in the
// document's default font.
void RenderText(const elektr::TextDocument& text, QTextDocument& doc);

// Decoders of the code pages the core leaves to the shell, through Qt (ICU).
class QtDecoders final : public elektr::DecoderSource {
 public:
  std::unique_ptr<elektr::Decoder> Make(int codePage) const override;
};
