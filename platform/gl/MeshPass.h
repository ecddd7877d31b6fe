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
// surfaces of different textures, colours and shading switches share a draw: each instance carries its own. Groups
// of small or rarely repeated meshes share one draw too, over their meshes merged in one buffer (GroupMeshRuns).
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
  struct Batch {
    std::vector<const std::shared_ptr<Mesh>*> meshes;  // one, or several merged in one buffer
    GLuint texture = 0;
    std::size_t offset = 0, count = 0;  // instances
  };
  void Collect(const Engine& engine, const FrameView& view, TextureAtlas& atlas, GpuTextureCache& textures,
               RenderStats& stats);
  // Splits [begin, end) of the instances into batches (see GroupMeshRuns), appended to batches_ in draw order; their
  // instances are appended to planned_ in the same order.
  void PlanBatches(std::size_t begin, std::size_t end, bool keepOrder);
  // One batch of the runs of instances_ starting at `runStarts`, `runCounts` instances each.
  void AddBatch(const std::vector<std::size_t>& runStarts, const std::vector<std::size_t>& runCounts);
  void Upload();
  void SetFrameUniforms(const FrameView& view);
  void DrawBatch(const Batch& batch, RenderStats& stats);

  ShaderProgram shader_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;
  std::vector<Instance> planned_;  // instances_ in the order of their batches
  std::vector<Batch> batches_;
  std::size_t opaqueBatches_ = 0;
  std::vector<float> instanceData_;
  std::size_t opaqueCount_ = 0;
  GpuMeshCache meshes_;
};

}  // namespace sky::gl
