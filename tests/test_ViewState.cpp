// The table of labels covers every label of the view state, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "state/ViewState.h"

using namespace elektr;

namespace {

std::ptrdiff_t Smeshchenie(const ViewState& v, const void* p) {
  return static_cast<const char*>(p) - reinterpret_cast<const char*>(&v);
}

TEST(ViewStateMetki, TheTableCoversEveryLabelOnce) {
  const ViewState v;
  std::vector<std::ptrdiff_t> offsets;
  std::set<std::string_view> names;
  for (const NamedLabel& nl : AllLabels()) {
    offsets.push_back(Smeshchenie(v, &(v.*nl.member)));
    EXPECT_TRUE(names.insert(nl.name).second) << nl.name;
  }
  std::sort(offsets.begin(), offsets.end());
  // The labels fill the start of the struct without a gap, and the first other member follows
  // them: no label stands outside the table.
  for (size_t i = 0; i < offsets.size(); ++i)
    EXPECT_EQ(offsets[i], static_cast<std::ptrdiff_t>(i * sizeof(Label))) << "label " << i;
  EXPECT_EQ(Smeshchenie(v, &v.PMenuAttached), static_cast<std::ptrdiff_t>(offsets.size() * sizeof(Label)));
}

}  // namespace
