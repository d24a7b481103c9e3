// Bytes of a Windows code page to text: the pages the core decodes itself, the shell's decoders for the rest.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace elektr {

// The bytes of one code page to text. A decoder keeps its state between calls: a multi-byte
// sequence split across two calls is joined, and an unfinished one at the end waits.
class Decoder {
 public:
  virtual ~Decoder() = default;
  // The text of the bytes, UTF-8.
  virtual std::string Decode(std::string_view bytes) = 0;
  // The same, appended to UTF-16 text (the readers count characters as the text box does).
  virtual void DecodeUtf16(std::string_view bytes, std::u16string& text);
};

// The shell's decoders of the code pages the core does not decode itself (DecodesItself false).
class DecoderSource {
 public:
  virtual ~DecoderSource() = default;
  // A fresh decoder of the Windows code page, whose usual name CodePageName gives; null when the
  // shell has none (the text is then read as Latin-1).
  virtual std::unique_ptr<Decoder> Make(int codePage) const = 0;
};

inline constexpr int kCodePageUtf8 = 65001;

// The usual name of a Windows code page: "windows-1251", "IBM866", "KOI8-R", "Shift_JIS", "UTF-8", ...
std::string CodePageName(int codePage);

// The core's own pages: UTF-8, Windows-874 and 1250 to 1258, DOS 437, 850 and 866, Mac Roman,
// KOI8-R and KOI8-U.
bool DecodesItself(int codePage);

// A decoder of the code page: the core's own, else the source's (source may be null), else Latin-1.
std::unique_ptr<Decoder> MakeDecoder(int codePage, const DecoderSource* source);

// Conversions of well-formed text; a malformed byte or a lone surrogate becomes U+FFFD.
void AppendUtf16(std::string_view utf8, std::u16string& text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace elektr
