#pragma once
#include <GLES3/gl3.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gl/FrameView.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/GpuTextureCache.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextureAtlas.h"

namespace sky {
class Engine;
class Material;
}

namespace sky::gl {

// Draws every visible MeshRenderer seen by the camera (outside the view or wholly behind an OccludingSphere: not
// drawn): opaque surfaces grouped by mesh and texture page, one instanced draw per group; then transparent ones back
// to front, consecutive ones of the same mesh and page merged into one draw. Textures come from the shared atlas, so
// surfaces of different textures, colours and shading switches share a draw: each instance carries its own.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // `afterOpaque` (when set) runs between the opaque and the transparent surfaces, with the opaque depths written.
  void Draw(const Engine& engine, const FrameView& view, TextureAtlas& atlas, GpuTextureCache& textures,
            RenderStats& stats, const std::function<void()>& afterOpaque = {});
  GpuMeshCache& meshes() { return meshes_; }
  bool ready() const { return shader_.valid(); }

 private:
  struct Instance;
  struct Look;
  void Collect(const Engine& engine, const FrameView& view, TextureAtlas& atlas, GpuTextureCache& textures,
               RenderStats& stats);
  void Upload();
  void SetFrameUniforms(const FrameView& view);
  void DrawRuns(std::size_t begin, std::size_t end, RenderStats& stats);
  void DrawBatch(const Instance& first, std::size_t offset, std::size_t count, RenderStats& stats);

  ShaderProgram shader_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;
  std::vector<float> instanceData_;
  std::size_t opaqueCount_ = 0;
  GpuMeshCache meshes_;
};

}  // namespace sky::gl
