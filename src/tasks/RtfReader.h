// Reads task texts into a QTextDocument: a common subset of RTF, or Windows-1251 plain text.
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Files above this size are refused.
inline constexpr qsizetype kMaxTaskFileSize = 4 * 1024 * 1024;

// Bounds that keep hostile input from costing unbounded time or memory.
struct TextLimits {
  int maxDepth = 128;        // group nesting kept; deeper groups share the innermost state
  int maxBlocks = 10000;     // paragraphs
  int maxRuns = 50000;       // pieces of differently formatted text
  // Runs in one paragraph, past which its text keeps the last run's format: the text box lays out
  // an unbroken paragraph in time growing with the square of its runs (50,000 runs took 10 s).
  int maxRunsPerBlock = 500;
  qsizetype maxChars = 1 << 16;  // some 30 pages; longer texts would make the text box slow to lay out
};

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
