#pragma once
#include <string_view>

#include "art/meshes/ModelParts.h"

namespace sky::art {

// A globe of the world map: a sphere of radius 1 about its centre, its oceans and lands. "Earth" holds Russia's
// lands about longitude 0 and Britain's on the far side; "Russia" and "GreatBritain" hold one side each. Longitude 0
// faces -z (the camera), latitude 90 is the top.
ModelParts GlobeModel(std::string_view name);

// The point at (latitude, longitude) on a globe of `radius`, and the turn that stands a model upright there with its
// front facing out of the globe's front.
Vector3 GlobePoint(float latitude, float longitude, float radius);
Quaternion GlobeStanding(float latitude, float longitude);

}  // namespace sky::art
