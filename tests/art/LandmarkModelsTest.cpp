#include "art/meshes/LandmarkModels.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "art/meshes/GlobeModels.h"
#include "platform/files/Files.h"
#include "world/WorldData.h"

namespace sky::art {
namespace {

// Every landmark of the shipped world has its model, and every model stands on the ground within the size the globe
// gives it room for, made of enough parts to be told apart.
TEST(LandmarkModels, EveryShippedLandmarkHasAModelStandingWithinItsRoom) {
  const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kWorldDataFile);
  ASSERT_TRUE(text);
  const WorldData world = ReadWorldData(*text).value;
  int landmarks = 0;
  for (const WorldLevel& level : world.levels)
    for (const WorldLandmark& landmark : level.BuildLevels) {
      SCOPED_TRACE(landmark.model);
      ++landmarks;
      const ModelParts* parts = FindLandmarkModel(landmark.model);
      ASSERT_NE(parts, nullptr);
      EXPECT_GE(parts->size(), 6u);
      const Bounds bounds = ModelBounds(*parts);
      EXPECT_NEAR(bounds.min().y, 0.0f, 0.05f) << "it stands on the ground";
      EXPECT_LE(bounds.max().y, 2.4f);
      EXPECT_LE(bounds.size.x, 2.1f);
      EXPECT_LE(bounds.size.z, 2.1f);
      for (const ModelPart& part : *parts) EXPECT_GT(part.size.x * part.size.y * part.size.z, 0.0f);
    }
  EXPECT_EQ(landmarks, 16);
  EXPECT_EQ(LandmarkModelNames().size(), 16u);
  EXPECT_EQ(FindLandmarkModel("NoSuchTower"), nullptr);
}

// A model stood at a place on the globe has its up along the globe's normal there, and longitude 0 faces the camera.
TEST(GlobeModels, AStandingModelPointsOutOfTheGlobe) {
  EXPECT_NEAR(glm::length(GlobePoint(0, 0, 1) - Vector3(0, 0, -1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(GlobePoint(90, 40, 2) - Vector3(0, 2, 0)), 0.0f, 1e-5f);
  for (const auto& [lat, lon] : {std::pair{28.0f, -26.0f}, {74.0f, 0.0f}, {46.0f, 128.0f}, {-10.0f, 170.0f}}) {
    SCOPED_TRACE(std::to_string(lat) + ", " + std::to_string(lon));
    const Vector3 up = GlobeStanding(lat, lon) * Vector3(0, 1, 0);
    EXPECT_NEAR(glm::length(up - GlobePoint(lat, lon, 1)), 0.0f, 1e-4f);
  }
  EXPECT_GT(GlobeModel("Earth").size(), GlobeModel("Russia").size());
}

}  // namespace
}  // namespace sky::art
