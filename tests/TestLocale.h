// Test helper: the locales of the test run, found in the build tree (made there with localedef).
#pragma once

#include <clocale>
#include <cstdlib>

// Points the C library at the build tree's locales unless LOCPATH is set, then takes the
// locale of the environment (LC_ALL=ru_RU.UTF-8 in the test command's second run), as Qt does.
inline void UstanovitLokalTestov() {
  setenv("LOCPATH", ELEKTR_LOCPATH, 0);
  std::setlocale(LC_ALL, "");
}
