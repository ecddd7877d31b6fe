#pragma once
#include <cstddef>
#include <vector>

namespace sky::gl {

// A run of instances of one mesh from one texture page, as the mesh pass would draw it alone.
struct MeshRun {
  const void* mesh = nullptr;  // which mesh (runs of the same mesh share its vertices in a group)
  std::size_t vertices = 0;    // of the mesh
  unsigned texture = 0;        // the page; runs of different pages never share a draw
  std::size_t instances = 0;
};

// Runs of different meshes drawn in one instanced call over their meshes in one buffer: each instance runs the
// vertex shader over every vertex of the group and keeps only its own mesh's, so a merge costs the vertices it shades
// for nothing. Runs share a draw while each merge wastes at most `vertexBudget` vertices, the cheapest merge first.
// With `keepOrder` (transparent runs, drawn back to front) only neighbours merge and the groups keep the runs' order;
// otherwise any runs of a page may merge. Returns the groups, each its runs' indices in order.
std::vector<std::vector<std::size_t>> GroupMeshRuns(const std::vector<MeshRun>& runs, bool keepOrder,
                                                    std::size_t vertexBudget);

}  // namespace sky::gl
