// libFuzzer target: any bytes graded as a report: the record found in the file, read, checked, the lab
// rebuilt and the answers judged, then its row of the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "report/TablicaOcenok.h"
#include "shell/Ocenivanie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const elektr::ItogOtcheta i = OcenitBaity(bytes);
  // A graded report counts every quantity once: right, wrong or left empty.
  if (i.Oceneno() && (i.verno < 0 || static_cast<size_t>(i.verno) + i.nevernye.size() + i.bezOtveta.size() !=
                                         static_cast<size_t>(i.vsego)))
    std::abort();
  if (elektr::TablicaOcenok({{i, "otchet.pdf"}}).empty()) std::abort();
  return 0;
}
