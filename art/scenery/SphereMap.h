#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace sky {
class GameObject;
class Scene;
}  // namespace sky

namespace sky::art {

// How many of each kind of scenery stand on the sphere map, and their colours.
struct SceneryLook {
  std::uint32_t seed = 1;
  int pines = 0;
  int roundTrees = 0;
  int houses = 0;
  int rocks = 0;
  int fields = 0;
  int ponds = 0;
  int sheep = 0;
  float pathHalfWidth = 8;   // the strip the tower rolls along: no scenery reaches into it
  float bandHalfWidth = 34;  // scenery stands within this distance of the strip's centre line
  Color trunk{0.45f, 0.3f, 0.2f, 1};
  Color pine{0.16f, 0.42f, 0.27f, 1};
  Color crown{0.35f, 0.62f, 0.3f, 1};
  Color wall{0.9f, 0.84f, 0.72f, 1};
  Color roof{0.7f, 0.25f, 0.2f, 1};
  Color rock{0.55f, 0.56f, 0.6f, 1};
  Color field{0.62f, 0.75f, 0.36f, 1};
  Color fieldAlt{0.8f, 0.72f, 0.38f, 1};
  Color water{0.3f, 0.55f, 0.85f, 1};
  Color wool{0.96f, 0.96f, 0.94f, 1};
};

struct SphereMapLook {
  float radius = 60;
  Color ground{0.42f, 0.64f, 0.36f, 1};
  SceneryLook scenery;
};

// The sphere map of a level scene: a large low-poly ground sphere centred at `centre`, with scenery (trees, houses,
// rocks, fields, ponds, sheep) on a band around its great circle across the x axis, so that turning the returned
// object about its own x axis rolls the scenery under whatever stands on top of the sphere. The same look always
// gives the same scenery.
GameObject* BuildSphereMap(Scene& scene, Vector3 centre, const SphereMapLook& look);

}  // namespace sky::art
