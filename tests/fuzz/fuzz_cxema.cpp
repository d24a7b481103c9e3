// libFuzzer target: schematic descriptions of any bytes through ChitZweno and RisCxemu.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "canvas/RecordingCanvas.h"
#include "circuit/Opisanie.h"
#include "schematic/UCxema.h"

using namespace elektr;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view s) {
  std::fprintf(stderr, "%s for \"%.*s\"\n", what, static_cast<int>(s.size()), s.data());
  std::abort();
}

// Draws the description from (x0, y0); every coordinate of the record must lie within `range`
// of the start (sixteen links of at most a few hundred pixels each).
void Risovat(std::string_view s, int32_t x0, int32_t y0, int64_t range) {
  Cxema cx;
  UstanovitOpisanie(cx, s);
  RecordingCanvas rec;
  RisCxemu(rec, cx, x0, y0);
  if (cx.StrCxem != s) Fail("description changed", s);
  for (const std::string& line : rec.Lines()) {
    Operaciya o;
    if (!RazobratZapis(line, o).empty()) Fail("unreadable record", s);
    // Coordinates only: a text's third field is its font size.
    const size_t fields = o.op == "text" ? 2 : o.n.size();
    for (size_t i = 0; i < fields; ++i) {
      const int64_t start = i % 2 == 0 ? x0 : y0;
      if (range > 0 && (o.n[i] < start - range || o.n[i] > start + range)) Fail("coordinate far from the start", s);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  const int32_t n = static_cast<int32_t>(size);
  for (int32_t pos = -1; pos <= n + 6; ++pos)
    if (ChitZweno(s, pos).size() != 13) Fail("ChitZweno gave a record not 13 long", s);
  for (int32_t pos : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
    if (ChitZweno(s, pos).size() != 13) Fail("ChitZweno gave a record not 13 long", s);
  Risovat(s, 50, 200, 20000);
  // At the ends of the coordinate range the steps saturate instead of wrapping.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  Risovat(s, kMax, kMin, 0);
  Risovat(s, kMin, kMax, 0);
  return 0;
}
