#include "platform/gl/MeshDrawGrouping.h"

#include <gtest/gtest.h>

namespace sky::gl {
namespace {

using Groups = std::vector<std::vector<std::size_t>>;

int meshA, meshB, meshC;  // stand-ins for three meshes' identities

struct GroupingCase {
  const char* name;
  std::vector<MeshRun> runs;
  bool keepOrder;
  std::size_t budget;
  Groups expected;
};

constexpr std::size_t kBudget = 2048;

TEST(MeshDrawGrouping, MergesWhatIsCheapAndKeepsPagesAndOrder) {
  const std::vector<GroupingCase> cases{
      // 10 instances over 160 vertices waste 5 x 60 + 5 x 100.
      {"two small meshes share a draw", {{&meshA, 100, 1, 5}, {&meshB, 60, 1, 5}}, false, kBudget, {{0, 1}}},
      {"meshes of different pages never do", {{&meshA, 100, 1, 5}, {&meshB, 60, 2, 5}}, false, 1 << 20,
       {{0}, {1}}},
      // 180 instances over 600 vertices shade 52,320 vertices for nothing.
      {"many instances of two big meshes stay apart", {{&meshA, 384, 1, 100}, {&meshB, 216, 1, 80}}, false, kBudget,
       {{0}, {1}}},
      {"no budget, no merge", {{&meshA, 10, 1, 1}, {&meshB, 10, 1, 1}}, false, 0, {{0}, {1}}},
      // A, B, A back to front: the repeated mesh is shaded once per instance, so the three are one draw in order.
      {"back to front, neighbours merge in order",
       {{&meshA, 80, 1, 3}, {&meshB, 384, 1, 3}, {&meshA, 80, 1, 3}}, true, kBudget, {{0, 1, 2}}},
      {"back to front, a run of another page between keeps the others apart",
       {{&meshA, 80, 1, 3}, {&meshB, 80, 2, 3}, {&meshA, 80, 1, 3}}, true, kBudget, {{0}, {1}, {2}}},
      // Opaque runs may merge out of order: the first and the third are small, the second big and repeated.
      {"any two of a page merge when the order is free",
       {{&meshA, 40, 1, 10}, {&meshB, 2000, 1, 50}, {&meshC, 40, 1, 10}}, false, kBudget, {{0, 2}, {1}}},
  };
  for (const GroupingCase& c : cases)
    EXPECT_EQ(GroupMeshRuns(c.runs, c.keepOrder, c.budget), c.expected) << c.name;
}

}  // namespace
}  // namespace sky::gl
