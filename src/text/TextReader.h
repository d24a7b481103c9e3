// Reads task texts into a TextDocument: a common subset of RTF, or Windows-1251 plain text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/Decoding.h"
#include "text/Document.h"

namespace elektr {

// Texts above this size are refused.
inline constexpr std::ptrdiff_t kMaxTextSize = 4 * 1024 * 1024;

// Bounds that keep hostile input from costing unbounded time or memory. Characters are counted
// as UTF-16 code units, as the text box counts them.
struct TextLimits {
  int maxDepth = 128;     // group nesting kept; deeper groups share the innermost state
  int maxBlocks = 10000;  // paragraphs
  int maxRuns = 50000;    // pieces of differently formatted text
  // Runs in one paragraph, past which its text keeps the last run's format: the text box lays out
  // an unbroken paragraph in time growing with the square of its runs (50,000 runs took 10 s).
  int maxRunsPerBlock = 500;
  std::ptrdiff_t maxChars = 1 << 16;  // some 30 pages; longer texts would make the text box slow to lay out
};

// What a read gave. ok false: the input was refused (error says why) and doc is empty.
struct ParsedText {
  bool ok = true;
  std::string error;
  TextDocument doc;
};

// The data opens with "{\rtf".
bool IsRtf(std::string_view data);

// The RTF text; malformed input gives what could be read. Code pages the core does not decode
// itself come from decoders (may be null: they are then read as Latin-1).
ParsedText ParseRtf(std::string_view data, const TextLimits& limits = {}, const DecoderSource* decoders = nullptr);

// Plain text: Windows-1251, or UTF-8 after a UTF-8 byte-order mark. Line ends of any kind end a
// paragraph; control characters but the tab are dropped.
ParsedText ParsePlainText(std::string_view data, const TextLimits& limits = {});

// RTF when it opens with "{\rtf", plain text otherwise.
ParsedText ParseTaskText(std::string_view data, const TextLimits& limits = {}, const DecoderSource* decoders = nullptr);

}  // namespace elektr
