// Temporary: the reader moved into the core gives the same documents as before, over course files,
// seeds, generated and mutated inputs, under the default and small bounds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>
#include <string>
#include <vector>

#include "RtfSame.h"

namespace {

// Runs many byte strings through same::Differ and fails on a non-empty answer, which the tests
// print as the difference. Inputs come from files on disk, from random token strings, from random
// edits of those files and from a few very large texts. Most go through Check, which repeats the
// comparison for each set of bounds from Limits; the large ones call same::Differ directly with
// their own bounds. The random engines have fixed seeds, so a failing index can be reproduced as
// long as the order of draws and the set of files stay the same.
std::vector<QByteArray> Seeds() {
  std::vector<QByteArray> seeds;
  for (const char* folder : {"Zadan", "tests/fuzz/corpus_rtf"}) {
    const QDir dir(QString(ELEKTR_SOURCE_DIR) + "/" + folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) seeds.push_back(f.readAll());
    }
  }
  return seeds;
}

// Braces are listed twice, so they are drawn twice as often and groups nest, stay open or close
// too early. The font table defines f1 to f8, which leaves \f9 undeclared, and one colour asks for
// blue 300, above a byte's 255. The NUL entry needs the count constructor, because a "\0" literal
// would give an empty string.
const std::vector<std::string> kTokens = {
    "{", "}", "{", "}", "\\b ", "\\b0 ", "\\i ", "\\i0 ", "\\ul ", "\\ulnone ", "\\strike ", "\\par ", "\\par\n",
    "\\pard ", "\\qc ", "\\qr ", "\\qj ", "\\li720 ", "\\ri360 ", "\\fi-360 ", "\\sb120 ", "\\sa240 ", "\\u1055?",
    "\\u-10179?", "\\u-8704?", "\\u8233?", "\\u8232?", "\\u65279?", "\\u64976?", "\\u13?", "\\u9?", "\\u-1?",
    "\\'e0", "\\'cf", "\\'8", "\\'98", "\\'7f", "\\'09", "\\'e2\\'82", "\\'ac", "\\'ef\\'bb\\'bf", "\\'f0\\'9f",
    "\\'98\\'80", "\\'82\\'a0", "\\'c0", "\xEF\xBB\xBF", "\xE2\x82", "\xAC", "\xcf\xf0", "\x81\x40",
    "{\\fonttbl{\\f1\\fcharset204 A;}{\\f2\\cpg65001 B;}{\\f3\\fcharset128 C;}{\\f4\\fcharset254 D;}"
    "{\\f5\\cpg28595 E;}{\\f6\\cpg0 F;}{\\f7\\fcharset134 G;}{\\f8\\cpg20866 H;}}",
    "\\f1 ", "\\f2 ", "\\f3 ", "\\f4 ", "\\f5 ", "\\f6 ", "\\f7 ", "\\f8 ", "\\f9 ", "\\ansicpg1252 ",
    "\\ansicpg65001 ", "\\ansicpg932 ", "\\ansicpg866 ", "\\ansicpg1 ", "\\mac ", "\\pc ", "\\pca ",
    "{\\colortbl;\\red255\\green0\\blue0;;\\red0\\green0\\blue300;}", "\\cf1 ", "\\cf2 ", "\\cf3 ", "\\cf0 ",
    "\\cb1 ", "\\highlight3 ", "\\fs24 ", "\\fs7 ", "\\fs0 ", "\\fs99999 ", "\\super ", "\\sub ", "\\nosupersub ",
    "\\v ", "\\v0 ", "\\line ", "\\tab ", "\\cell ", "\\row ", "\\*", "{\\*\\foo x}", "\\bin3 ", "\\uc2 ",
    "\\uc0 ", "\\plain ", "\\deff1 ", "\\sect ", "\\~", "\\-", "\\\n", "\\\\", "\\{", "\\}", "\\emdash ",
    "{\\pict abc}", "{\\field{\\*\\fldinst X}{\\fldrslt Y}}", "a", "b", "x ", "  ", "\t", "\r\n", "Word ",
    "\x01", std::string(1, '\0'), "\xff", "\xd0\x9f",
};

std::string Generated(std::mt19937& rng) {
  // One string in eight gets no RTF header; no closing brace is added at the end in either case.
  std::string s = rng() % 8 ? "{\\rtf1 " : "";
  const int n = static_cast<int>(rng() % 60);
  for (int i = 0; i < n; ++i) s += kTokens[rng() % kTokens.size()];
  return s;
}

std::string Plain(std::mt19937& rng) {
  static const std::vector<std::string> parts = {
      "\xEF\xBB\xBF", "a", "\r", "\n", "\r\n", "\t", "\x01", "\x7f", "\xcf\xf0", "\x98", "\xd0\x9f", "\xf0\x9f\x98\x80",
      "\xe2\x82", "\xed\xa0\x80", "\xc0\x80", " ", "\xe2\x80\xa8", "\xe2\x80\xa9", std::string(1, '\0')};
  std::string s = rng() % 2 ? "\xEF\xBB\xBF" : "";
  const int n = static_cast<int>(rng() % 40);
  for (int i = 0; i < n; ++i) s += parts[rng() % parts.size()];
  return s;
}

// Applies one to six edits, each to the result of the one before. The seeds list must not be
// empty, as its size is a divisor.
QByteArray Mutated(std::mt19937& rng, const std::vector<QByteArray>& seeds) {
  QByteArray s = seeds[rng() % seeds.size()];
  const int edits = 1 + static_cast<int>(rng() % 6);
  for (int e = 0; e < edits; ++e) {
    // An earlier edit may have emptied the string, and a remainder by zero is undefined, hence the
    // fixed position 0.
    const qsizetype at = s.isEmpty() ? 0 : static_cast<qsizetype>(rng() % s.size());
    switch (rng() % 6) {
      // Flips one bit: with bit 1 chosen, 'a' (0x61) becomes 'c' (0x63).
      case 0: if (!s.isEmpty()) s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8))); break;
      case 1: s.remove(at, static_cast<qsizetype>(rng() % 50)); break;
      case 2: s.insert(at, QByteArray::fromStdString(kTokens[rng() % kTokens.size()])); break;
      case 3: s.truncate(at); break;
      // Copies up to 80 bytes from elsewhere in the same string; the + 1 permits the end position
      // and keeps the divisor above zero.
      case 4: s.insert(at, s.mid(static_cast<qsizetype>(rng() % (s.size() + 1)), 80)); break;
      default: {
        const QByteArray& o = seeds[rng() % seeds.size()];
        s = s.left(at) + o.mid(static_cast<qsizetype>(rng() % (o.size() + 1)));
      }
    }
  }
  return s;
}

// Limits this low are reached even by short generated inputs, so stopping early is compared too.
// The perBlock set changes a single limit, leaving the others at their defaults.
std::vector<TextLimits> Limits() {
  TextLimits small;
  small.maxBlocks = 3;
  small.maxRuns = 4;
  small.maxChars = 10;
  TextLimits perBlock;
  perBlock.maxRunsPerBlock = 3;
  TextLimits shallow;
  shallow.maxDepth = 3;
  shallow.maxChars = 7;
  return {TextLimits{}, small, perBlock, shallow};
}

void Check(const QByteArray& data, const char* what, int i) {
  for (const TextLimits& l : Limits()) {
    const std::string d = same::Differ(data, l);
    // A failure leaves only this function: the input's remaining bounds are skipped, but the
    // caller's loop goes on. The input is printed in hex because it can hold NULs and invalid
    // UTF-8.
    ASSERT_TRUE(d.empty()) << what << " " << i << " limits " << l.maxBlocks << "/" << l.maxRuns << "/"
                           << l.maxChars << "/" << l.maxDepth << "/" << l.maxRunsPerBlock << "\ninput: "
                           << data.toHex().toStdString() << "\n"
                           << d;
  }
}

TEST(RtfReaderSame, SeedsAndCourseFiles) {
  const std::vector<QByteArray> seeds = Seeds();
  // A missing folder or unreadable file is silently skipped by Seeds, so this count keeps the test
  // from passing on too few inputs.
  ASSERT_GE(seeds.size(), 28u);
  for (size_t i = 0; i < seeds.size(); ++i) Check(seeds[i], "seed", static_cast<int>(i));
}

TEST(RtfReaderSame, GeneratedInputs) {
  std::mt19937 rng(1);
  for (int i = 0; i < 6000; ++i) Check(QByteArray::fromStdString(Generated(rng)), "generated", i);
  // Continues with the same engine, so changing the first loop's count or the tokens changes these
  // inputs too.
  for (int i = 0; i < 3000; ++i) Check(QByteArray::fromStdString(Plain(rng)), "plain", i);
}

TEST(RtfReaderSame, MutatedInputs) {
  const std::vector<QByteArray> seeds = Seeds();
  std::mt19937 rng(2);
  for (int i = 0; i < 6000; ++i) Check(Mutated(rng, seeds), "mutated", i);
}

TEST(RtfReaderSame, LargeInputs) {
  const QByteArray toggle = "{\\b a}{\\i b}";
  const std::vector<QByteArray> big = {
      "{\\rtf1 " + toggle.repeated(300000) + "}",
      "{\\rtf1 " + (toggle.repeated(250) + "\\par ").repeated(300) + "}",
      "{\\rtf1 " + QByteArray(70000, 'x') + "}",
      "{\\rtf1 " + QByteArray("a\\par ").repeated(12000) + "}",
      "{\\rtf1 " + QByteArray(100000, '{') + "x",
      QByteArray("\xEF\xBB\xBF") + QByteArray("\xf0\x9f\x98\x80").repeated(40000),
      QByteArray("ab\r\n").repeated(20000),
      QByteArray(70000, 'x'),
  };
  // Long plain texts, read whole and in pieces, the pieces' ends falling anywhere.
  TextLimits huge;
  // Each text is only slightly over 100000 bytes, so neither of these two raised limits can cut
  // it.
  huge.maxChars = 1 << 22;
  huge.maxBlocks = 1 << 20;
  std::mt19937 rng(3);
  for (int i = 0; i < 40; ++i) {
    std::string s;
    while (s.size() < 100000) s += Plain(rng);
    // Odd rounds surely start with a byte order mark; even ones do so only when the first Plain
    // piece does.
    if (i % 2) s = "\xEF\xBB\xBF" + s;
    for (const TextLimits& l : {huge, TextLimits{}}) {
      const std::string d = same::Differ(QByteArray::fromStdString(s), l);
      ASSERT_TRUE(d.empty()) << "long plain " << i << "\n" << d.substr(0, 4000);
    }
  }
  for (size_t i = 0; i < big.size(); ++i) {
    const std::string d = same::Differ(big[i], TextLimits{});
    ASSERT_TRUE(d.empty()) << "large " << i << "\n" << d.substr(0, 4000);
  }
}

}  // namespace
