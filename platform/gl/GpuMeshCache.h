#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace sky::gl {

// Vertex attribute slots shared by the mesh shaders.
enum MeshAttribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2 };

// A mesh on the GPU: vertex array with the vertex attributes and index buffer bound.
struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> source;  // tells a freed mesh from a new one at the same address
};

// GPU copies of the meshes being drawn, made on first use and refreshed when a mesh's version changes.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the copies of meshes that no longer exist.
  void DropExpired();

 private:
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace sky::gl
