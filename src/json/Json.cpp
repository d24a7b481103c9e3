// The JSON text: sorted fields, four-space indentation, shortest numbers, escaped strings.
#include "json/Json.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/Chisla.h"

namespace elektr {

namespace {

constexpr double kDvaV53 = 9007199254740992.0;  // doubles up to here are exact integers

void Otstup(std::string& out, int uroven) { out.append(4 * static_cast<size_t>(uroven), ' '); }

// The length of a valid UTF-8 sequence at s[i], 0 when none starts there.
size_t DlinaUtf8(std::string_view s, size_t i) {
  const auto b = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  // The bound is tested before the byte is read, so a sequence cut off by the end of the string
  // counts as invalid.
  const auto hvost = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  // C0 and C1 are left out because they could start only overlong forms; they fall through to 0,
  // as does a lone continuation byte.
  if (c >= 0xC2 && c <= 0xDF) return hvost(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!hvost(i + 1) || !hvost(i + 2)) return 0;
    const unsigned char d = b(i + 1);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F)) return 0;  // overlong, surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!hvost(i + 1) || !hvost(i + 2) || !hvost(i + 3)) return 0;
    const unsigned char d = b(i + 1);
    if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F)) return 0;  // overlong, past U+10FFFF
    return 4;
  }
  return 0;
}

void Stroka(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t n = DlinaUtf8(s, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
        // One byte is skipped, not the whole broken sequence, so a valid character right after it
        // survives. E2 82 followed by 'A' gives two U+FFFD and then 'A'.
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

std::string JsonChislo(double d) {
  if (!std::isfinite(d)) return "null";
  // The magnitude limit also keeps the cast within int64_t. Negative zero passes this test and is
  // written as "0".
  if (std::trunc(d) == d && std::fabs(d) <= kDvaV53) return std::to_string(static_cast<int64_t>(d));
  const Cifry c = KratchaishieCifry(d);
  const int dc = static_cast<int>(c.cifry.size());
  const int p = c.poryadok;  // d = ±0.cifry × 10^p
  const int e = p - 1;       // the exponent of d.ddd
  const int cifrPoryadka = std::max(2, static_cast<int>(std::to_string(e < 0 ? -e : e).size()));
  // Both lengths leave out the minus sign, which they share. Here the 2 stands for 'e' and the
  // exponent's sign, and the exponent has at least two digits.
  const int dlinaExp = dc + (dc > 1 ? 1 : 0) + 2 + cifrPoryadka;
  const int dlinaDes = p <= 0 ? 2 - p + dc : (p < dc ? dc + 1 : p);
  std::string s = c.minus ? "-" : "";
  // A tie goes to the plain form. 0.001 has digits "1" and p = -2, so both lengths are 5 and it
  // stays "0.001"; 0.0001 has p = -3, 6 against 5, and becomes "1e-04".
  if (dlinaDes <= dlinaExp) {
    if (p <= 0) {
      s += "0.";
      s.append(static_cast<size_t>(-p), '0');
      s += c.cifry;
    } else if (p < dc) {
      s += c.cifry.substr(0, static_cast<size_t>(p));
      s += '.';
      s += c.cifry.substr(static_cast<size_t>(p));
    } else {
      s += c.cifry;
      // Reached by integral values beyond 2^53, since smaller ones have returned above; zeros fill
      // the places after the last significant digit.
      s.append(static_cast<size_t>(p - dc), '0');
    }
    return s;
  }
  s += c.cifry[0];
  if (dc > 1) {
    s += '.';
    s += c.cifry.substr(1);
  }
  s += e < 0 ? "e-" : "e+";
  const std::string pe = std::to_string(e < 0 ? -e : e);
  if (pe.size() < 2) s += '0';
  s += pe;
  return s;
}

// Linear search, so names stay unique and assigning to an existing one replaces its value. The
// reference holds until another field is added, which may move the vector's elements. vid_ is left
// alone, so the fields are written out just for a value made by Obekt().
Json& Json::operator[](const std::string& klyuch) {
  for (auto& [k, v] : polya_)
    if (k == klyuch) return v;
  polya_.emplace_back(klyuch, Json());
  return polya_.back().second;
}

std::string Json::Tekst() const {
  std::string out;
  Zapisat(out, 0);
  out += '\n';
  return out;
}

// The caller has already written the indentation or the field name before this value, so uroven
// serves for the closing bracket, and children go one level deeper. An empty array or object still
// takes two lines.
void Json::Zapisat(std::string& out, int uroven) const {
  switch (vid_) {
    case Vid::Null: out += "null"; return;
    case Vid::Bool: out += b_ ? "true" : "false"; return;
    case Vid::Celoe: out += std::to_string(i_); return;
    case Vid::Drob: out += JsonChislo(d_); return;
    case Vid::Stroka: Stroka(out, s_); return;
    case Vid::Massiv:
      out += "[\n";
      for (size_t i = 0; i < elementy_.size(); ++i) {
        Otstup(out, uroven + 1);
        elementy_[i].Zapisat(out, uroven + 1);
        out += i + 1 < elementy_.size() ? ",\n" : "\n";
      }
      Otstup(out, uroven);
      out += ']';
      return;
    case Vid::Obekt: {
      // Sorting pointers leaves polya_ in insertion order and copies no subtrees. Names compare by
      // bytes, so "XN" comes before "Xa".
      std::vector<const std::pair<std::string, Json>*> po;
      po.reserve(polya_.size());
      for (const auto& p : polya_) po.push_back(&p);
      std::sort(po.begin(), po.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
      out += "{\n";
      for (size_t i = 0; i < po.size(); ++i) {
        Otstup(out, uroven + 1);
        Stroka(out, po[i]->first);
        out += ": ";
        po[i]->second.Zapisat(out, uroven + 1);
        out += i + 1 < po.size() ? ",\n" : "\n";
      }
      Otstup(out, uroven);
      out += '}';
      return;
    }
  }
}

}  // namespace elektr
