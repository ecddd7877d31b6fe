/*
 * Merges runs of mesh instances greedily into groups that can each go out as one draw. Every run
 * starts as a group of its own, with its cost in shaded vertices beside it; each round prices the
 * allowed pairs, joins the cheapest one and stops when even that wastes too much. The two lists,
 * groups and costs, run in parallel, so every join and removal must touch both.
 */
#include "platform/gl/MeshDrawGrouping.h"

#include <algorithm>
#include <limits>

namespace sky::gl {
namespace {

// The vertices a group's draw shades: every instance over every distinct mesh of the group.
std::size_t ShadedVertices(const std::vector<MeshRun>& runs, const std::vector<std::size_t>& group) {
  std::size_t instances = 0, vertices = 0;
  for (std::size_t i = 0; i < group.size(); ++i) {
    instances += runs[group[i]].instances;
    // Only earlier members are searched, so a mesh that occurs in several runs adds its vertices
    // at its first occurrence.
    const bool meshSeen = std::any_of(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](std::size_t j) { return runs[j].mesh == runs[group[i]].mesh; });
    if (!meshSeen) vertices += runs[group[i]].vertices;
  }
  return instances * vertices;
}

std::vector<std::size_t> Joined(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
  std::vector<std::size_t> joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

}  // namespace

std::vector<std::vector<std::size_t>> GroupMeshRuns(const std::vector<MeshRun>& runs, bool keepOrder,
                                                    std::size_t vertexBudget) {
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> cost;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    groups.push_back({i});
    cost.push_back(ShadedVertices(runs, groups.back()));
  }
  for (;;) {
    std::size_t bestA = 0, bestB = 0, bestExtra = std::numeric_limits<std::size_t>::max();
    for (std::size_t a = 0; a < groups.size(); ++a)
      for (std::size_t b = a + 1; b < (keepOrder ? std::min(a + 2, groups.size()) : groups.size()); ++b) {
        // The first run's texture stands for the whole group, since only groups of equal texture
        // are ever joined.
        if (runs[groups[a].front()].texture != runs[groups[b].front()].texture) continue;
        const std::size_t merged = ShadedVertices(runs, Joined(groups[a], groups[b]));
        // 10 instances of a 24-vertex mesh and 5 of a 100-vertex one cost 240 + 500 = 740 apart
        // and 15 * 124 = 1860 together: 1120 extra. Two runs of the same mesh cost nothing extra.
        // The min keeps the unsigned difference from wrapping.
        const std::size_t extra = merged - std::min(merged, cost[a] + cost[b]);
        if (extra < bestExtra) bestA = a, bestB = b, bestExtra = extra;
      }
    // With no pair left to join, bestExtra still holds its maximum and ends the loop for any
    // smaller budget.
    if (bestExtra > vertexBudget) break;
    groups[bestA] = Joined(groups[bestA], groups[bestB]);
    cost[bestA] = ShadedVertices(runs, groups[bestA]);
    // bestB is always after bestA, so erasing it leaves bestA's index valid and the remaining
    // groups in order.
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(bestB));
    cost.erase(cost.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  return groups;
}

}  // namespace sky::gl
