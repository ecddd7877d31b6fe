/*
 * Keeps GPU copies of meshes, one entry for each mesh and one for each ordered list merged into a
 * single set of buffers. Get and GetMerged upload on first use and again when a mesh's version
 * changes. Meshes are held only weakly, so DropExpired has to run to free the buffers of dead
 * ones; it may erase entries, so references from either getter must not be kept across it.
 */
#include "platform/gl/GpuMeshCache.h"

#include <algorithm>
#include <cstddef>

namespace sky::gl {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [mesh, gpu] : meshes_) Free(gpu);
  for (auto& [list, merged] : merged_) Free(merged.gpu);
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // The map key is a bare address, which a new mesh can reuse after the old one is freed. The weak
  // pointer tells the two apart even when their versions happen to match.
  const bool sameMesh = !gpu.source.expired() && gpu.source.lock() == mesh;
  if (gpu.vao == 0 || !sameMesh || gpu.version != mesh->version()) {
    Upload(*mesh, gpu);
    gpu.source = mesh;
  }
  return gpu;
}

bool GpuMeshCache::Current(const Merged& merged, const std::vector<const std::shared_ptr<Mesh>*>& meshes) {
  if (merged.gpu.vao == 0) return false;
  // Indexing is in range because the entry's key fixes the list's length, and GetMerged fills
  // sources and versions together after the upload that sets the vao.
  for (std::size_t i = 0; i < meshes.size(); ++i)
    if (merged.sources[i].lock() != *meshes[i] || merged.versions[i] != (*meshes[i])->version()) return false;
  return true;
}

const GpuMesh& GpuMeshCache::GetMerged(const std::vector<const std::shared_ptr<Mesh>*>& meshes) {
  std::vector<const Mesh*> key;
  for (const std::shared_ptr<Mesh>* mesh : meshes) key.push_back(mesh->get());
  Merged& merged = merged_[key];
  merged.used = true;
  if (!Current(merged, meshes)) {
    UploadMerged(meshes, merged.gpu);
    merged.sources.clear();
    merged.versions.clear();
    for (const std::shared_ptr<Mesh>* mesh : meshes) {
      merged.sources.push_back(*mesh);
      merged.versions.push_back((*mesh)->version());
    }
  }
  return merged.gpu;
}

void GpuMeshCache::DropExpired() {
  for (auto it = merged_.begin(); it != merged_.end();) {
    const bool expired = std::any_of(it->second.sources.begin(), it->second.sources.end(),
                                     [](const std::weak_ptr<Mesh>& m) { return m.expired(); });
    // A merged list lives on only if GetMerged asked for it since the previous DropExpired;
    // clearing the mark below starts the next such period.
    if (expired || !it->second.used) {
      Free(it->second.gpu);
      it = merged_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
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
  UploadGeometry(mesh.vertices(), mesh.indices(), gpu);
  gpu.version = mesh.version();
}

void GpuMeshCache::UploadMerged(const std::vector<const std::shared_ptr<Mesh>*>& meshes, GpuMesh& gpu) {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<float> parts;
  for (std::size_t part = 0; part < meshes.size(); ++part) {
    const Mesh& mesh = **meshes[part];
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
    // Indices are shifted past the vertices already gathered: after a mesh of 4 vertices, the next
    // mesh's index 2 becomes 6.
    for (std::uint32_t index : mesh.indices()) indices.push_back(first + index);
    // Only the newly added slots take this part's number, so meshes of 4 and 3 vertices give 0, 0,
    // 0, 0, 1, 1, 1.
    parts.resize(vertices.size(), static_cast<float>(part));
  }
  UploadGeometry(vertices, indices, gpu);
  // Only merged meshes have this buffer, which is made once and refilled on later uploads.
  if (gpu.partBuffer == 0) glGenBuffers(1, &gpu.partBuffer);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.partBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.size() * sizeof(float)), parts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPart);
  glVertexAttribPointer(kPart, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
  glBindVertexArray(0);
}

void GpuMeshCache::UploadGeometry(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices,
                                  GpuMesh& gpu) {
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so this must happen while gpu.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
}

void GpuMeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao == 0) return;
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  if (gpu.partBuffer != 0) glDeleteBuffers(1, &gpu.partBuffer);
  // Zeroed names make a second Free do nothing and let a later upload create fresh buffers.
  gpu = {};
}

}  // namespace sky::gl
