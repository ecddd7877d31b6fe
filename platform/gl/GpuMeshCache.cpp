/*
 * Keeps a vertex array, a vertex buffer and an index buffer for each mesh, keyed by the mesh's
 * address. Get() uploads when the entry is new, belongs to another mesh or has an older version,
 * and otherwise returns it as it is. DropExpired() frees entries whose mesh is gone. The GL
 * context must be current for all of this, the destructor included.
 */
#include "platform/gl/GpuMeshCache.h"

#include <cstddef>

namespace sky::gl {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [mesh, gpu] : meshes_) Free(gpu);
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  // A first request inserts an empty entry, whose vao of 0 forces the upload below. The returned
  // reference survives later insertions but not the removal of its entry.
  GpuMesh& gpu = meshes_[mesh.get()];
  // A new mesh may reuse a freed one's address and even have the same version number, so the owner
  // is compared as well.
  const bool sameMesh = !gpu.source.expired() && gpu.source.lock() == mesh;
  if (gpu.vao == 0 || !sameMesh || gpu.version != mesh->version()) {
    Upload(*mesh, gpu);
    gpu.source = mesh;
  }
  return gpu;
}

void GpuMeshCache::DropExpired() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  // A refresh keeps the existing GL names and replaces only their contents.
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it has to be made while that array
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  // Each pointer call below records the buffer bound to GL_ARRAY_BUFFER at that moment, so the
  // vertex buffer must still be bound.
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // Unbound so that a later index buffer binding cannot change this mesh's array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
  gpu.version = mesh.version();
}

void GpuMeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao == 0) return;
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  // Back to a vao of 0, so a second call does nothing.
  gpu = {};
}

}  // namespace sky::gl
