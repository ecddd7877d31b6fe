#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/scenery/SphereMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

// The strip the tower rolls along passes under the tray and in front of the camera: a piece reaching into it (a
// field once lay under the offered figures at a landmark's start) covers the view of the figures.
TEST(SphereMap, NoPieceOfSceneryReachesIntoTheStripTheTowerRollsAlong) {
  Engine engine;
  art::SphereMapLook look;
  look.scenery.seed = 1147;
  look.scenery.fields = 200;
  look.scenery.ponds = 50;
  look.scenery.pines = 50;
  look.scenery.houses = 50;
  look.scenery.pathHalfWidth = 8;
  look.scenery.bandHalfWidth = 28;
  Scene scene("Russia");
  GameObject* sphere = art::BuildSphereMap(scene, Vector3(0), look);
  ASSERT_NE(sphere, nullptr);
  int pieces = 0;
  for (const auto& object : engine.objects()) {
    const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (!renderer || object->name == "Ground") continue;
    ++pieces;
    const Bounds bounds = renderer->bounds();
    const float nearest = std::min(std::abs(bounds.min().x), std::abs(bounds.max().x));
    const bool crosses = bounds.min().x < 0 && bounds.max().x > 0;
    EXPECT_TRUE(!crosses && nearest >= look.scenery.pathHalfWidth - 0.01f)
        << object->name << " spans x " << bounds.min().x << " to " << bounds.max().x;
  }
  EXPECT_GT(pieces, 350);
}

}  // namespace
}  // namespace sky
