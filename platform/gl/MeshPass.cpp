#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/gl/GlCheck.h"
#include "platform/gl/MeshDrawGrouping.h"
#include "platform/gl/MeshShaders.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OccludingSphere.h"
#include "platform/render/RenderSettings.h"

namespace sky::gl {
namespace {

constexpr GLuint kModelAttribute = 3;  // 3..6: the columns of the model matrix
constexpr GLuint kColorAttribute = 7;
constexpr GLuint kEmissionAttribute = 8;
constexpr GLuint kUvRectAttribute = 9;
constexpr GLuint kShadingAttribute = 10;
// model 16, colour 4, emission 4, uv rectangle 4, shading 4 (uv scale, unlit, the instance's mesh in a merged buffer)
constexpr std::size_t kFloatsPerInstance = 32;
// Meshes merged into one draw shade every vertex of the group for every instance. Under a software renderer a draw
// call costs about as much as shading a hundred vertices and a vertex shaded for nothing about 15 ns, while a phone's
// driver spends far more on a call: so only merges that waste few vertices are made.
constexpr std::size_t kMergeVertexBudget = 2048;

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// The six planes of the view (a, b, c, d with the inside where ax + by + cz + d >= 0), from the view-projection rows.
std::array<Vector4, 6> ViewPlanes(const Matrix4& m) {
  const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
      row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<Vector4, 6> planes{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vector4& p : planes) p /= glm::length(Vector3(p));
  return planes;
}

bool OutsideView(const std::array<Vector4, 6>& planes, Vector3 centre, float radius) {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
  return false;
}

// A ball seen from the eye hides what lies wholly inside its silhouette cone and wholly farther than its centre
// (the front of the ball is nearer than its centre along every line of sight through it).
struct Occluder {
  Vector3 direction;  // from the eye to the centre, unit
  float distance, sinHalfAngle;
};

bool Hidden(const std::vector<Occluder>& occluders, Vector3 eye, Vector3 centre, float radius) {
  const Vector3 toObject = centre - eye;
  const float distance = glm::length(toObject);
  if (distance <= radius) return false;
  for (const Occluder& o : occluders) {
    if (distance - radius <= o.distance) continue;
    const float cosAngle = glm::dot(toObject / distance, o.direction);
    const float angle = std::acos(std::clamp(cosAngle, -1.f, 1.f)) + std::asin(radius / distance);
    if (angle < std::asin(o.sinHalfAngle)) return true;
  }
  return false;
}

std::vector<Occluder> Occluders(const Engine& engine, Vector3 eye) {
  std::vector<Occluder> found;
  for (const OccludingSphere* ball : engine.FindObjectsOfType<OccludingSphere>()) {
    if (!ball->isActiveAndEnabled()) continue;
    const Transform& t = ball->transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    const float radius = ball->radius * std::min({scale.x, scale.y, scale.z});
    const Vector3 toCentre = t.position() - eye;
    const float distance = glm::length(toCentre);
    if (radius <= 0 || distance <= radius) continue;
    found.push_back({toCentre / distance, distance, radius / distance});
  }
  return found;
}

}  // namespace

// How one material is drawn this frame: the texture page and the place of its texture in it.
struct MeshPass::Look {
  GLuint texture = 0;
  Vector4 uvRect{0, 0, 1, 1};
};

struct MeshPass::Instance {
  const std::shared_ptr<Mesh>* mesh;
  const Material* material;
  Look look;
  Matrix4 model;
  float depth;  // along the camera's forward, for the transparent order
  int sortingOrder;
  float part = 0;  // its mesh's place in its batch's list
};

MeshPass::MeshPass() {
  shader_.Build("mesh", kMeshVertexShader, kMeshFragmentShader);
  // Only the name is made here; Upload() gives the buffer its storage when there is something to
  // draw.
  glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshPass::Collect(const Engine& engine, const FrameView& view, TextureAtlas& atlas, GpuTextureCache& textures,
                       RenderStats& stats) {
  instances_.clear();
  const std::array<Vector4, 6> planes = ViewPlanes(view.viewProjection);
  const std::vector<Occluder> occluders = Occluders(engine, view.cameraPosition);
  std::unordered_map<const Material*, Look> looks;  // a material's texture is looked up once a frame
  auto lookOf = [&](const Material& m) {
    auto [it, added] = looks.try_emplace(&m);
    if (!added) return it->second;
    const std::shared_ptr<Texture> texture = Texture::Find(m.textureName);
    if (const std::optional<TextureAtlas::Place> place = atlas.Find(texture))
      it->second = {place->page, place->rect};
    else
      it->second = {textures.Get(texture), Vector4(0, 0, 1, 1)};
    return it->second;
  };
  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isVisible() || !view.cullingMask.Contains(renderer->gameObject().layer)) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Matrix4& model = renderer->transform().localToWorldMatrix();
    const Mesh& mesh = *filter->mesh();
    const Vector3 centre = Vector3(model * Vector4(mesh.bounds().center, 1));
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                  glm::length(Vector3(model[2]))});
    const float radius = mesh.boundingRadius() * scale;
    if (OutsideView(planes, centre, radius) || Hidden(occluders, view.cameraPosition, centre, radius)) {
      ++stats.culledInstances;
      continue;
    }
    const Material& material = *renderer->drawnMaterial();
    instances_.push_back({&filter->sharedMesh(), &material, lookOf(material), model,
                          glm::dot(centre - view.cameraPosition, view.cameraForward), renderer->sortingOrder});
  }
  // Opaque first, grouped by mesh and page, and near to far within a group, so the depth test turns away what lies
  // behind before it is shaded; transparent after, back to front within their queue and order.
  auto transparentFirst = std::stable_partition(instances_.begin(), instances_.end(),
                                                [](const Instance& i) { return !i.material->transparent; });
  opaqueCount_ = static_cast<std::size_t>(transparentFirst - instances_.begin());
  std::stable_sort(instances_.begin(), transparentFirst, [](const Instance& a, const Instance& b) {
    return std::tuple(a.mesh->get(), a.look.texture, a.depth) < std::tuple(b.mesh->get(), b.look.texture, b.depth);
  });
  std::stable_sort(transparentFirst, instances_.end(), [](const Instance& a, const Instance& b) {
    return std::tuple(a.material->renderQueue, a.sortingOrder, -a.depth) <
           std::tuple(b.material->renderQueue, b.sortingOrder, -b.depth);
  });
}

void MeshPass::Upload() {
  instanceData_.resize(planned_.size() * kFloatsPerInstance);
  float* out = instanceData_.data();
  for (const Instance& i : planned_) {
    const float* m = &i.model[0][0];
    out = std::copy(m, m + 16, out);
    const Color& c = i.material->color;
    const Color& e = i.material->emission;
    const Vector4& uv = i.look.uvRect;
    *out++ = c.r, *out++ = c.g, *out++ = c.b, *out++ = c.a;
    *out++ = e.r, *out++ = e.g, *out++ = e.b, *out++ = 0;
    *out++ = uv.x, *out++ = uv.y, *out++ = uv.z, *out++ = uv.w;
    *out++ = i.material->textureScale.x, *out++ = i.material->textureScale.y, *out++ = i.material->unlit ? 1.f : 0.f;
    *out++ = i.part;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
  if (planned_.size() > instanceCapacity_) {
    instanceCapacity_ = std::max<std::size_t>(planned_.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * kFloatsPerInstance * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
  }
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

void MeshPass::Draw(const Engine& engine, const FrameView& view, TextureAtlas& atlas, GpuTextureCache& textures,
                    RenderStats& stats, const std::function<void()>& afterOpaque) {
  Collect(engine, view, atlas, textures, stats);
  if (instances_.empty() || !shader_.valid()) {
    if (afterOpaque) afterOpaque();
    return;
  }
  planned_.clear();
  batches_.clear();
  PlanBatches(0, opaqueCount_, false);
  opaqueBatches_ = batches_.size();
  PlanBatches(opaqueCount_, instances_.size(), true);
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
  glVertexAttrib1f(kPart, 0);  // a lone mesh's vertices are all of part 0
  for (std::size_t b = 0; b < opaqueBatches_; ++b) DrawBatch(batches_[b], stats);
  if (afterOpaque) {
    afterOpaque();
    shader_.Use();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }

  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (std::size_t b = opaqueBatches_; b < batches_.size(); ++b) DrawBatch(batches_[b], stats);
  stats.transparentInstances += static_cast<int>(instances_.size() - opaqueCount_);

  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  stats.meshInstances += static_cast<int>(instances_.size());
  SKY_GL_CHECK("mesh pass");
}

void MeshPass::PlanBatches(std::size_t begin, std::size_t end, bool keepOrder) {
  std::vector<std::size_t> runStarts;  // where each run begins in instances_
  std::vector<MeshRun> runs;
  for (std::size_t i = begin; i < end; ++i) {
    const Instance& at = instances_[i];
    if (!runs.empty() && runs.back().mesh == at.mesh->get() && runs.back().texture == at.look.texture) {
      ++runs.back().instances;
      continue;
    }
    runs.push_back({at.mesh->get(), (*at.mesh)->vertices().size(), at.look.texture, 1});
    runStarts.push_back(i);
  }
  for (const std::vector<std::size_t>& group : GroupMeshRuns(runs, keepOrder, kMergeVertexBudget)) {
    std::vector<std::size_t> starts, counts;
    for (std::size_t run : group) {
      starts.push_back(runStarts[run]);
      counts.push_back(runs[run].instances);
    }
    AddBatch(starts, counts);
  }
}

void MeshPass::AddBatch(const std::vector<std::size_t>& runStarts, const std::vector<std::size_t>& runCounts) {
  Batch batch;
  batch.texture = instances_[runStarts.front()].look.texture;
  batch.offset = planned_.size();
  // Listed by address, each once, so the same meshes find the same merged buffer whatever order their runs came in.
  auto byAddress = [](const std::shared_ptr<Mesh>* a, const std::shared_ptr<Mesh>* b) { return a->get() < b->get(); };
  auto sameMesh = [](const std::shared_ptr<Mesh>* a, const std::shared_ptr<Mesh>* b) { return a->get() == b->get(); };
  for (std::size_t start : runStarts) batch.meshes.push_back(instances_[start].mesh);
  std::sort(batch.meshes.begin(), batch.meshes.end(), byAddress);
  batch.meshes.erase(std::unique(batch.meshes.begin(), batch.meshes.end(), sameMesh), batch.meshes.end());
  for (std::size_t r = 0; r < runStarts.size(); ++r) {
    const auto place =
        std::lower_bound(batch.meshes.begin(), batch.meshes.end(), instances_[runStarts[r]].mesh, byAddress);
    const auto part = static_cast<float>(place - batch.meshes.begin());
    for (std::size_t i = runStarts[r]; i < runStarts[r] + runCounts[r]; ++i) {
      planned_.push_back(instances_[i]);
      planned_.back().part = part;
    }
  }
  batch.count = planned_.size() - batch.offset;
  batches_.push_back(std::move(batch));
}

void MeshPass::DrawBatch(const Batch& batch, RenderStats& stats) {
  const GpuMesh& gpu =
      batch.meshes.size() == 1 ? meshes_.Get(*batch.meshes.front()) : meshes_.GetMerged(batch.meshes);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(kFloatsPerInstance * sizeof(float));
  const std::size_t base = batch.offset * kFloatsPerInstance * sizeof(float);
  auto bindInstanceAttribute = [&](GLuint location, std::size_t floatOffset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + floatOffset * sizeof(float)));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column) bindInstanceAttribute(kModelAttribute + column, column * 4);
  bindInstanceAttribute(kColorAttribute, 16);
  bindInstanceAttribute(kEmissionAttribute, 20);
  bindInstanceAttribute(kUvRectAttribute, 24);
  bindInstanceAttribute(kShadingAttribute, 28);

  glBindTexture(GL_TEXTURE_2D, batch.texture);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
  ++stats.drawCalls;
  ++stats.meshBatches;
}

}  // namespace sky::gl
