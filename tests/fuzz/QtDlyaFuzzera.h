// For the fuzz targets that lay text out: the offscreen application fonts need, and the leak
// fontconfig leaves, defined once in each target that includes this.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

// fontconfig keeps the patterns of the fonts the layout asked for beyond the end of the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}
