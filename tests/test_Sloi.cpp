// Every #include of src/ points down the layers or within its own folder, never up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>

namespace {

// Lowest first; a file may include its own layer and the ones before it.
constexpr std::array<std::string_view, 14> kSloi{"text", "state",  "canvas", "circuit", "model",   "schematic", "diagrams",
                                                 "lab",  "json",   "report", "bind",    "widgets", "tasks",     "shell"};

// The rank is the index in kSloi, so "text" gives 0 and "canvas" 2; an unlisted folder gives -1.
int Sloi(std::string_view papka) {
  const auto it = std::find(kSloi.begin(), kSloi.end(), papka);
  return it == kSloi.end() ? -1 : static_cast<int>(it - kSloi.begin());
}

TEST(Sloi, IncludesOnlyLookDown) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(ELEKTR_SOURCE_DIR) / "src";
  // Captures the folder before the first slash of a quoted include. Angle-bracket includes and
  // quoted names without a folder don't match and go unchecked.
  const std::regex include(R"(^\s*#\s*include\s+"([A-Za-z]+)/)");
  int files = 0;
  for (const fs::directory_entry& papka : fs::directory_iterator(src)) {
    if (!papka.is_directory()) continue;
    const std::string imya = papka.path().filename().string();
    const int sloi = Sloi(imya);
    // Fatal, because with a rank of -1 every known include below would be reported as a higher
    // layer.
    ASSERT_GE(sloi, 0) << "src/" << imya << " is not in the list of layers";
    for (const fs::directory_entry& f : fs::directory_iterator(papka.path())) {
      ++files;
      std::ifstream in(f.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const int cel = Sloi(m[1].str());
        // Needed beside the next check, which -1 would pass.
        EXPECT_GE(cel, 0) << f.path() << ":" << n << " includes an unknown folder: " << line;
        // From "canvas" (2), "state/" (1) passes and "lab/" (7) fails.
        EXPECT_LE(cel, sloi) << f.path() << ":" << n << " includes a higher layer: " << line;
      }
    }
  }
  // Without any files the loops check nothing and the test would pass.
  EXPECT_GT(files, 0) << "no sources read under " << src;
}

}  // namespace
