// Decoders of UTF-8, Latin-1 and the single-byte pages, and the UTF-8 and UTF-16 conversions.
#include "text/Decoding.h"

#include <algorithm>
#include <cstring>

#include "text/CodePages.h"

namespace elektr {

namespace {

constexpr char16_t kReplacement = u'\ufffd';

bool Trail(unsigned char b) { return (b & 0xC0) == 0x80; }

// The UTF-8 sequence at the start of s: its length, with its character in cp; 0 when s ends inside
// a sequence whose bytes so far are trail bytes; -1 when it is malformed.
int Utf8Sequence(std::string_view s, char32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  // A trail byte, C0 and C1 (only ever overlong) and F5 to FF (beyond U+10FFFF) lead nothing.
  int need = 0;
  char32_t least = 0;
  if (lead < 0xC2 || lead > 0xF4) return -1;
  if (lead < 0xE0)
    need = 2, cp = lead & 0x1F, least = 0x80;
  else if (lead < 0xF0)
    need = 3, cp = lead & 0x0F, least = 0x800;
  else
    need = 4, cp = lead & 0x07, least = 0x10000;
  if (s.size() < static_cast<size_t>(need)) {
    for (size_t k = 1; k < s.size(); ++k)
      if (!Trail(byte(k))) return -1;
    return 0;
  }
  for (size_t k = 1; k < static_cast<size_t>(need); ++k) {
    if (!Trail(byte(k))) return -1;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return need;
}

void AppendCodePoint(char32_t cp, std::u16string& text) {
  if (cp < 0x10000) {
    text += static_cast<char16_t>(cp);
  } else {
    text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  }
}

void AppendUtf8(char32_t cp, std::string& s) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A decoder that works in UTF-16 and gives UTF-8 through it.
class Utf16Decoder : public Decoder {
 public:
  std::string Decode(std::string_view bytes) override {
    std::u16string text;
    DecodeUtf16(bytes, text);
    return Utf16ToUtf8(text);
  }
};

// UTF-8 as the desktop has always decoded it: a malformed sequence gives one U+FFFD and the next
// byte is read afresh; a byte-order mark as the very first character is dropped; an unfinished
// sequence at the end of a call waits, and when the next call does not finish it, its bytes give
// one U+FFFD and the first byte of that call is dropped with them.
class Utf8Decoder final : public Utf16Decoder {
 public:
  void DecodeUtf16(std::string_view bytes, std::u16string& text) override {
    const size_t n = bytes.size();
    size_t i = 0;
    char32_t cp = 0;
    if (waiting_ > 0) {
      char joined[4];
      std::memcpy(joined, wait_, waiting_);
      const size_t take = std::min(sizeof joined - waiting_, n);
      if (take > 0) std::memcpy(joined + waiting_, bytes.data(), take);
      const int r = Utf8Sequence(std::string_view(joined, waiting_ + take), cp);
      if (r == 0) {
        std::memcpy(wait_, joined, waiting_ + take);
        waiting_ += take;
        return;
      }
      i = r < 0 ? 1 : static_cast<size_t>(r) - waiting_;
      Emit(r < 0 ? kReplacement : cp, text);
      waiting_ = 0;
    }
    while (i < n) {
      const int r = Utf8Sequence(bytes.substr(i), cp);
      if (r == 0) {
        waiting_ = n - i;
        std::memcpy(wait_, bytes.data() + i, waiting_);
        return;
      }
      Emit(r < 0 ? kReplacement : cp, text);
      i += r < 0 ? 1 : static_cast<size_t>(r);
    }
  }

 private:
  void Emit(char32_t cp, std::u16string& text) {
    if (!started_) {
      started_ = true;
      if (cp == 0xFEFF) return;
    }
    AppendCodePoint(cp, text);
  }

  char wait_[4] = {};
  size_t waiting_ = 0;
  bool started_ = false;
};

class SingleByteDecoder final : public Utf16Decoder {
 public:
  explicit SingleByteDecoder(const SingleBytePage* page) : page_(page) {}

  void DecodeUtf16(std::string_view bytes, std::u16string& text) override {
    const size_t start = text.size();
    text.resize(start + bytes.size());
    char16_t* out = text.data() + start;
    for (const char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      *out++ = page_ == nullptr || b < 0x80 ? Lower(b) : page_->upper[b - 0x80];
    }
  }

 private:
  char16_t Lower(unsigned char b) const {
    if (page_ != nullptr && page_->dosControls) {
      if (b == 0x1A) return 0x1C;
      if (b == 0x1C) return 0x7F;
      if (b == 0x7F) return 0x1A;
    }
    return b;
  }

  const SingleBytePage* page_;  // null: Latin-1
};

}  // namespace

void Decoder::DecodeUtf16(std::string_view bytes, std::u16string& text) {
  const std::string utf8 = Decode(bytes);
  AppendUtf16(utf8, text);
}

std::string CodePageName(int codePage) {
  switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 866: return "IBM866";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case kCodePageUtf8: return "UTF-8";
    default: return "windows-" + std::to_string(codePage);
  }
}

bool DecodesItself(int codePage) { return codePage == kCodePageUtf8 || FindSingleBytePage(codePage) != nullptr; }

std::unique_ptr<Decoder> MakeDecoder(int codePage, const DecoderSource* source) {
  if (codePage == kCodePageUtf8) return std::make_unique<Utf8Decoder>();
  if (const SingleBytePage* page = FindSingleBytePage(codePage)) return std::make_unique<SingleByteDecoder>(page);
  if (source != nullptr) {
    if (std::unique_ptr<Decoder> d = source->Make(codePage)) return d;
  }
  return std::make_unique<SingleByteDecoder>(nullptr);
}

void AppendUtf16(std::string_view utf8, std::u16string& text) {
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      text += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    char32_t cp = 0;
    const int r = Utf8Sequence(utf8.substr(i), cp);
    if (r > 0) {
      AppendCodePoint(cp, text);
      i += static_cast<size_t>(r);
    } else {
      text += kReplacement;
      ++i;
    }
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(cp, s);
  }
  return s;
}

}  // namespace elektr
