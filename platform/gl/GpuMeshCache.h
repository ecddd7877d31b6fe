#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace sky::gl {

// Vertex attribute slots shared by the mesh shaders.
enum MeshAttribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kPart = 11 };

// A mesh on the GPU: vertex array with the vertex attributes and index buffer bound.
struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLuint partBuffer = 0;  // of several meshes in one buffer: each vertex's mesh, its place in the list
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> source;  // tells a freed mesh from a new one at the same address
};

// GPU copies of the meshes being drawn, made on first use and refreshed when a mesh's version changes: each mesh
// alone, and lists of meshes drawn together in one buffer (their vertices one after the other, each vertex carrying
// its mesh's place in the list in the kPart attribute; a lone mesh leaves kPart to its default 0).
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
  const GpuMesh& GetMerged(const std::vector<const std::shared_ptr<Mesh>*>& meshes);
  // Frees the copies of meshes that no longer exist, and the merged lists not drawn since the last call.
  void DropExpired();

 private:
  struct Merged {
    GpuMesh gpu;
    std::vector<std::weak_ptr<Mesh>> sources;
    std::vector<std::uint64_t> versions;
    bool used = true;
  };
  static bool Current(const Merged& merged, const std::vector<const std::shared_ptr<Mesh>*>& meshes);
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void UploadMerged(const std::vector<const std::shared_ptr<Mesh>*>& meshes, GpuMesh& gpu);
  static void UploadGeometry(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices,
                             GpuMesh& gpu);
  static void Free(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::map<std::vector<const Mesh*>, Merged> merged_;
};

}  // namespace sky::gl
