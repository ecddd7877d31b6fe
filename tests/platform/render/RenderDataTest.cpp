/*
 * Checks the CPU side of the render data: geometry, bounds and version counters of meshes, pixel
 * access of textures, and how a renderer combines a mesh, a material and a transform. The mesh and
 * texture tests work on objects of their own, while the renderer tests share a fixture that puts a
 * unit cube and a grey material on one object. Version numbers are compared with an earlier
 * reading, because what matters is that a change raises them. The mesh registry and the log sink
 * are reached statically, so the tests that use them clear or unregister what they touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace sky {
namespace {

std::shared_ptr<Mesh> UnitCube() {
  // A box of eight corners is enough for bounds; the triangles only need valid indices.
  std::vector<MeshVertex> v;
  // Each bit of i picks the sign of one axis: i = 5 (binary 101) gives (0.5, -0.5, 0.5). The eight
  // values therefore cover all corners of a cube of side 1 around the origin.
  for (int i = 0; i < 8; ++i) v.push_back({{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}});
  auto mesh = std::make_shared<Mesh>("TestCube");
  mesh->SetGeometry(v, {0, 1, 2, 1, 3, 2});
  return mesh;
}

TEST(Mesh, GeometryChangesBumpTheVersionAndBounds) {
  auto mesh = UnitCube();
  const auto version = mesh->version();
  EXPECT_EQ(mesh->bounds().size, Vector3(1));
  mesh->SetGeometry({{{0, 0, 0}}, {{2, 4, 6}}, {{1, 1, 1}}}, {0, 1, 2});
  EXPECT_GT(mesh->version(), version);
  EXPECT_EQ(mesh->bounds().center, Vector3(1, 2, 3));
  EXPECT_EQ(mesh->bounds().size, Vector3(2, 4, 6));
  EXPECT_NEAR(mesh->boundingRadius(), std::sqrt(14.f), 1e-5f);  // the corners, from the centre (1, 2, 3)
  mesh->Clear();
  EXPECT_EQ(mesh->boundingRadius(), 0);
}

TEST(Mesh, RejectsIndicesThatAreNotTrianglesOfItsVertices) {
  Mesh mesh("Bad");
  // Two indices do not make up a triangle; in the next call the count is right, but index 3 is
  // past the last of three vertices.
  EXPECT_THROW(mesh.SetGeometry({{}, {}, {}}, {0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetGeometry({{}, {}, {}}, {0, 1, 3}), std::invalid_argument);
  EXPECT_EQ(mesh.version(), 0u);  // nothing changed
}

TEST(Mesh, RegistryFindsAndReplacesByName) {
  auto first = Mesh::Register(std::make_shared<Mesh>("RegistryProbe"));
  EXPECT_EQ(Mesh::Find("RegistryProbe"), first);
  auto second = Mesh::Register(std::make_shared<Mesh>("RegistryProbe"));
  EXPECT_EQ(Mesh::Find("RegistryProbe"), second);
  Mesh::Unregister("RegistryProbe");
  EXPECT_EQ(Mesh::Find("RegistryProbe"), nullptr);
}

TEST(Texture, SetPixelsChecksTheSizeAndPixelsReadBack) {
  Texture t("Probe", 2, 2, {10, 20, 30, 255});
  // A 2 by 2 picture of four bytes per pixel takes 16 bytes, so 15 is one short.
  EXPECT_THROW(t.SetPixels(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
  const auto version = t.version();
  t.SetPixel(1, 0, {1, 2, 3, 4});
  EXPECT_GT(t.version(), version);
  EXPECT_EQ(t.GetPixel(1, 0), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(t.GetPixel(5, -3), (Color32{1, 2, 3, 4}));  // clamped to the nearest pixel
  t.SetPixel(7, 7, {0, 0, 0, 0});                        // outside: ignored
  EXPECT_EQ(t.GetPixel(1, 1), (Color32{10, 20, 30, 255}));
}

TEST(Texture, LoadingAMissingOrDamagedFileLogsAndGivesNull) {
  Debug::sink().Clear();
  EXPECT_EQ(Texture::Load("Missing", "/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(Debug::sink().entries().size(), 1u);
}

class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRendererTest() {
    object = NewObject("Box");
    object->AddComponent<MeshFilter>(UnitCube());
    shared = std::make_shared<Material>("Stone", Color(0.5f, 0.5f, 0.5f));
    renderer = &object->AddComponent<MeshRenderer>(shared);
  }
  // Declared first so that it exists before the constructor body calls NewObject. The object and
  // renderer pointers below do not own what they point to.
  Engine engine;
  GameObject* object;
  std::shared_ptr<Material> shared;
  MeshRenderer* renderer;
};

TEST_F(MeshRendererTest, MaterialGivesTheRendererItsOwnCopyOnce) {
  Material& own = renderer->material();
  own.color = Color(1, 0, 0);
  EXPECT_EQ(&renderer->material(), &own);
  EXPECT_EQ(shared->color, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(renderer->drawnMaterial(), &own);
  EXPECT_EQ(renderer->sharedMaterial(), shared);
  renderer->SetSharedMaterial(shared);  // a new shared material drops the copy
  EXPECT_EQ(renderer->drawnMaterial(), shared.get());
}

TEST_F(MeshRendererTest, BoundsFollowTheTransform) {
  object->transform().SetPosition({3, 0, 0});
  object->transform().SetLocalScale({2, 1, 1});
  object->transform().SetRotation(Euler(0, 90, 0));  // the long side now lies along z
  const Bounds b = renderer->bounds();
  EXPECT_NEAR(b.center.x, 3, 1e-5f);
  EXPECT_NEAR(b.size.x, 1, 1e-5f);
  EXPECT_NEAR(b.size.z, 2, 1e-5f);
}

TEST_F(MeshRendererTest, VisibleOnlyWhenActiveEnabledAndComplete) {
  EXPECT_TRUE(renderer->isVisible());
  // Each condition is put back before the next is broken, so every false result has a single
  // cause.
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->isVisible());
  renderer->SetEnabled(true);
  object->SetActive(false);
  EXPECT_FALSE(renderer->isVisible());
  object->SetActive(true);
  object->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
  EXPECT_FALSE(renderer->isVisible());
}

}  // namespace
}  // namespace sky
