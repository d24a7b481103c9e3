// Temporary libFuzzer target: the task text reader before and after its move into the core give the same documents.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "../qt/RtfSame.h"

// Passes each input to same::Differ up to three times: as it stands under the default limits,
// again under tiny ones, and last behind an RTF opening under the tiny ones. The first non-empty
// answer is printed and the process aborted, which libFuzzer takes as a crash and keeps the input.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TextLimits small;
  small.maxBlocks = 4;
  small.maxRuns = 6;
  small.maxChars = 12;
  small.maxRunsPerBlock = 3;
  small.maxDepth = 4;
  for (const TextLimits& l : {TextLimits{}, small}) {
    const std::string d = same::Differ(bytes, l);
    if (!d.empty()) {
      std::fprintf(stderr, "%s\n", d.c_str());
      std::abort();
    }
  }
  // Random bytes seldom start as RTF, so the opening is supplied here.
  QByteArray rtf("{\\rtf1 ");
  rtf.append(bytes);
  const std::string d = same::Differ(rtf, small);
  if (!d.empty()) {
    std::fprintf(stderr, "%s\n", d.c_str());
    std::abort();
  }
  return 0;
}
