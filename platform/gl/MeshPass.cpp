/*
 * Draws the visible meshes with instancing. Draw() collects the renderers into a sorted list,
 * writes their per-instance data into one buffer, sets the frame's uniforms, then draws the opaque
 * part and after it the transparent part. The list and the buffer share one order, so an index in
 * instances_ is also a position in the buffer; nothing may reorder the list between Upload() and
 * the draws. Neighbours with the same look become one draw call.
 */
#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/gl/GlCheck.h"
#include "platform/gl/MeshShaders.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace sky::gl {
namespace {

// An attribute holds at most four floats, so the matrix takes four slots in a row. These follow
// the slots of MeshAttribute and must match the locations in the vertex shader.
constexpr GLuint kModelAttribute = 3;  // 3..6: the columns of the model matrix
constexpr GLuint kColorAttribute = 7;
constexpr GLuint kEmissionAttribute = 8;
// The layout is written in Upload() and read back by offset in DrawBatch(), so a change here has
// to be made in both.
constexpr std::size_t kFloatsPerInstance = 24;  // model 16, colour 4, emission 4

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Surfaces that can share one instanced draw: same mesh, same texture, same shading switches.
// The colour and emission differ per instance, so renderers with their own material copies still batch.
std::tuple<const Mesh*, const std::string&, bool, float, float> LookKey(const Mesh* mesh, const Material& m) {
  // The mesh is compared by address, which gives no meaningful order but does bring equal looks
  // together. The key refers to the material's texture name without copying it, so it must not
  // outlive the material.
  return {mesh, m.textureName, m.unlit, m.textureScale.x, m.textureScale.y};
}

}  // namespace

// Holds borrowed pointers to the filter's mesh pointer and the renderer's material, so an instance
// is good only while those stay in place. Collect() rebuilds the list on each Draw().
struct MeshPass::Instance {
  const std::shared_ptr<Mesh>* mesh;
  const Material* material;
  Matrix4 model;
  float depth;  // along the camera's forward, for the transparent order
  int sortingOrder;
};

MeshPass::MeshPass() {
  shader_.Build("mesh", kMeshVertexShader, kMeshFragmentShader);
  // Only the name is made here; Upload() gives the buffer its storage when there is something to
  // draw.
  glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshPass::Collect(const Engine& engine, const FrameView& view) {
  instances_.clear();
  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isVisible() || !view.cullingMask.Contains(renderer->gameObject().layer)) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Matrix4 model = renderer->transform().localToWorldMatrix();
    // The 1 in the fourth place makes the matrix's translation count. The centre of the bounds is
    // used because a mesh's origin may lie far from its visible part.
    const Vector3 centre = Vector3(model * Vector4(filter->mesh()->bounds().center, 1));
    instances_.push_back({&filter->sharedMesh(), renderer->drawnMaterial(), model,
                          glm::dot(centre - view.cameraPosition, view.cameraForward), renderer->sortingOrder});
  }
  // Opaque first, grouped by look; transparent after, back to front within their queue and order.
  auto transparentFirst = std::stable_partition(instances_.begin(), instances_.end(),
                                                [](const Instance& i) { return !i.material->transparent; });
  // The partition point splits the list for both sorts below and for the two drawing phases.
  opaqueCount_ = static_cast<std::size_t>(transparentFirst - instances_.begin());
  std::stable_sort(instances_.begin(), transparentFirst, [](const Instance& a, const Instance& b) {
    return LookKey(a.mesh->get(), *a.material) < LookKey(b.mesh->get(), *b.material);
  });
  // The depth is negated so that far comes first: depths 4 and 9 sort as -9, -4. The queue
  // outranks the sorting order, and that outranks distance.
  std::stable_sort(transparentFirst, instances_.end(), [](const Instance& a, const Instance& b) {
    return std::tuple(a.material->renderQueue, a.sortingOrder, -a.depth) <
           std::tuple(b.material->renderQueue, b.sortingOrder, -b.depth);
  });
}

void MeshPass::Upload() {
  instanceData_.resize(instances_.size() * kFloatsPerInstance);
  float* out = instanceData_.data();
  for (const Instance& i : instances_) {
    // glm stores a matrix column by column without gaps, so the 16 floats can be copied in one go
    // and match the four column attributes.
    const float* m = &i.model[0][0];
    out = std::copy(m, m + 16, out);
    const Color& c = i.material->color;
    // The fourth float of the emission is written as 0 and only fills its slot.
    const Color& e = i.material->emission;
    *out++ = c.r, *out++ = c.g, *out++ = c.b, *out++ = c.a;
    *out++ = e.r, *out++ = e.g, *out++ = e.b, *out++ = 0;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
  // The capacity counts instances, not bytes. It grows to twice the need, with a floor of 256: 10
  // instances reserve 256 and 300 reserve 600. It does not shrink, so most frames can skip the
  // allocation.
  if (instances_.size() > instanceCapacity_) {
    instanceCapacity_ = std::max<std::size_t>(instances_.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * kFloatsPerInstance * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
  }
  // Fills the front of the buffer; what lies beyond is left over and not drawn.
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
}

void MeshPass::SetFrameUniforms(const FrameView& view) {
  // Comes first because GL ES 3.0 writes uniforms to the program in use.
  shader_.Use();
  shader_.Set("uViewProjection", view.viewProjection);
  shader_.Set("uCameraPosition", view.cameraPosition);
  // Texture unit 0, the one Draw() makes active before the batches bind their textures.
  shader_.Set("uTexture", 0);
  if (const Light* light = Light::Main()) {
    shader_.Set("uLightDirection", light->direction());
    shader_.Set("uLightColor", Rgb(light->color) * light->intensity);
  } else {
    // Without a main light the settings supply direction, colour and intensity, so the shader
    // needs no separate case.
    shader_.Set("uLightDirection", glm::normalize(RenderSettings::Current().fallbackLightDirection));
    shader_.Set("uLightColor", Rgb(RenderSettings::Current().fallbackLightColor) * RenderSettings::Current().fallbackLightIntensity);
  }
  shader_.Set("uAmbient", Rgb(RenderSettings::Current().ambientLight));
  shader_.Set("uFogColor", Rgb(RenderSettings::Current().fogColor));
  // Start, end and an on/off switch of 1 or 0, packed into one vector.
  shader_.Set("uFog", Vector3(RenderSettings::Current().fogStart, RenderSettings::Current().fogEnd, RenderSettings::Current().fog ? 1.f : 0.f));
}

void MeshPass::Draw(const Engine& engine, const FrameView& view, GpuTextureCache& textures, RenderStats& stats) {
  Collect(engine, view);
  // Leaves before any GL state is changed or any count is raised.
  if (instances_.empty() || !shader_.valid()) return;
  Upload();
  SetFrameUniforms(view);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from outside, and the camera does not mirror
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawRuns(0, opaqueCount_, textures, stats);

  // Transparent surfaces are still tested against the opaque depth but do not write their own, so
  // one cannot block another that is drawn later.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1 gives 0.5 + 1 * 0.5 =
  // 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawRuns(opaqueCount_, instances_.size(), textures, stats);
  stats.transparentInstances += static_cast<int>(instances_.size() - opaqueCount_);

  // Writes go back on because clearing the depth buffer obeys this mask too. Blending and the
  // depth test stay enabled.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  stats.meshInstances += static_cast<int>(instances_.size());
  SKY_GL_CHECK("mesh pass");
}

// Cuts the range into runs of equal looks. For looks A, A, B from index 0, the change seen at 1
// draws two from 0, and the end at 2 draws one from 2. An empty range draws nothing.
void MeshPass::DrawRuns(std::size_t begin, std::size_t end, GpuTextureCache& textures, RenderStats& stats) {
  std::size_t runStart = begin;
  for (std::size_t i = begin; i < end; ++i) {
    const bool last = i + 1 == end;
    // `last` is tested first so that the next instance is not read past the end. Only neighbours
    // are merged, which keeps the back-to-front order of transparent surfaces.
    if (last || LookKey(instances_[i + 1].mesh->get(), *instances_[i + 1].material) !=
                    LookKey(instances_[runStart].mesh->get(), *instances_[runStart].material)) {
      DrawBatch(instances_[runStart], runStart, i + 1 - runStart, textures, stats);
      runStart = i + 1;
    }
  }
}

// `first` stands for the whole run in mesh, texture and shading; colour, emission and matrix come
// from the buffer.
void MeshPass::DrawBatch(const Instance& first, std::size_t offset, std::size_t count, GpuTextureCache& textures,
                         RenderStats& stats) {
  const GpuMesh& gpu = meshes_.Get(*first.mesh);
  glBindVertexArray(gpu.vao);
  // Bound again because fetching the mesh may have uploaded it and left its vertex buffer bound
  // here.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(kFloatsPerInstance * sizeof(float));
  // GL ES 3.0 has no start instance for a draw, so the attribute pointers are moved instead: a run
  // from instance 10 starts at 10 * 24 * 4 = 960 bytes. They are stored in the mesh's vertex array
  // and so are set anew for each batch.
  const std::size_t base = offset * kFloatsPerInstance * sizeof(float);
  auto bindInstanceAttribute = [&](GLuint location, std::size_t floatOffset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + floatOffset * sizeof(float)));
    // Advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column) bindInstanceAttribute(kModelAttribute + column, column * 4);
  bindInstanceAttribute(kColorAttribute, 16);
  bindInstanceAttribute(kEmissionAttribute, 20);

  glBindTexture(GL_TEXTURE_2D, textures.Find(first.material->textureName));
  shader_.Set("uUnlit", first.material->unlit ? 1 : 0);
  shader_.Set("uUvScale", first.material->textureScale);
  // With an index buffer in the vertex array, the null pointer means offset 0 in that buffer.
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats.drawCalls;
  ++stats.meshBatches;
}

}  // namespace sky::gl
