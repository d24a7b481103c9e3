// Test main for the core tests: the user's locale, as the program has it once Qt has started.
#include <gtest/gtest.h>

#include "TestLocale.h"


int main(int argc, char** argv) {
  UstanovitLokalTestov();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
