#include "art/meshes/GlobeModels.h"

#include <algorithm>
#include <cmath>

#include "art/meshes/PartShapes.h"

namespace sky::art {
namespace {

using namespace parts;

constexpr float kDegrees = 3.14159265f / 180.0f;

// A patch of land, sea ice or cloud: a ball sunk into the globe so that only a low cap of it shows, `size` degrees
// across, its top `height` above the surface (clouds float above it).
struct Patch {
  float latitude, longitude;
  float size;
  std::uint32_t colour;
  float height = 0.02f;
};

// The half-angle of the cap of the unit sphere that a ball of radius r shows when its top stands h above it.
float CapHalfAngle(float r, float h) {
  const float d = 1.0f + h - r;
  if (d <= 0) return 3.14159265f;
  return std::acos(std::clamp((1.0f + d * d - r * r) / (2.0f * d), -1.0f, 1.0f));
}

ModelPart Lay(const Patch& p) {
  // The cap widens as the ball grows: find the ball that shows a cap of the patch's size.
  const float want = p.size * 0.5f * kDegrees;
  float low = p.height + 0.001f, high = 1.0f + p.height;
  for (int i = 0; i < 40; ++i) {
    const float mid = (low + high) / 2;
    (CapHalfAngle(mid, p.height) < want ? low : high) = mid;
  }
  const float r = (low + high) / 2;
  return {PartShape::Globe, GlobePoint(p.latitude, p.longitude, 1.0f + p.height - r), Vector3(2 * r), Vector3(0),
          p.colour};
}

constexpr std::uint32_t kTaiga = 0x4F8F4A, kSteppe = 0x8DB55A, kSnow = 0xF3F6F8, kMeadow = 0x6DB55B,
                        kHills = 0x5A9E4C, kSand = 0xE3D29A;

}  // namespace

Vector3 GlobePoint(float latitude, float longitude, float radius) {
  const float lat = latitude * kDegrees, lon = longitude * kDegrees;
  return {radius * std::sin(lon) * std::cos(lat), radius * std::sin(lat), -radius * std::cos(lon) * std::cos(lat)};
}

Quaternion GlobeStanding(float latitude, float longitude) {
  // Lean back by the latitude's complement about x (up becomes the front), then swing round by the longitude.
  return Euler(0, -longitude, 0) * Euler(latitude - 90.0f, 0, 0);
}

namespace {

// Russia's side of the world faces the camera at longitude 0, Britain's on the far side.
constexpr Patch kRussianLands[] = {
    {46, 0, 56, kTaiga},   {66, -40, 40, kTaiga},  {66, 40, 40, kTaiga},   {84, 0, 30, kSnow},
    {22, -32, 34, kSteppe}, {22, 32, 34, kSteppe}, {10, 0, 28, kTaiga},    {-18, -20, 30, kSteppe},
    {-30, 30, 26, kTaiga}, {-66, 0, 44, kSnow},
};
constexpr Patch kBritishLands[] = {
    {30, 172, 46, kMeadow}, {58, -174, 40, kHills}, {76, 150, 30, kMeadow}, {80, -140, 26, kHills},
    {44, 136, 30, kMeadow}, {44, -138, 34, kMeadow}, {10, -150, 26, kHills}, {4, 144, 22, kSand},
    {-20, -170, 30, kMeadow}, {-35, 140, 24, kHills},
};

}  // namespace

ModelParts GlobeModel(std::string_view name) {
  ModelParts m = {{PartShape::Globe, {0, 0, 0}, {2, 2, 2}, Vector3(0), 0x3F7FCF}};
  const auto lay = [&m](const auto& lands) {
    for (const Patch& p : lands) m.push_back(Lay(p));
  };
  if (name == "Earth" || name == "Russia") lay(kRussianLands);
  if (name == "Earth" || name == "GreatBritain") lay(kBritishLands);
  return m;
}

}  // namespace sky::art
