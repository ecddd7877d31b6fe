// The seven landmarks of Great Britain, part by part.
#include <cmath>

#include "art/meshes/LandmarkModels.h"
#include "art/meshes/PartShapes.h"

namespace sky::art {
namespace {

using namespace parts;

constexpr std::uint32_t kGrass = 0x6E9E4A, kSarsen = 0x9C9A90, kSarsenDark = 0x84827A, kBrickBrown = 0x8F5A44,
                        kTrim = 0xEDE6D8, kCopper = 0x5E9C86, kSignRed = 0xC8262E, kPortland = 0xDCCDAE,
                        kRoofGrey = 0x6F7378, kFlagRed = 0xCF2A32, kFlagBlue = 0x23408E, kVictoriaGold = 0xE6B53A,
                        kBridgeStone = 0xCDBE9E, kBridgeBlue = 0x5C86B0, kSlate = 0x44525F, kWater = 0x3B7DD8,
                        kRoad = 0x5B5E63, kGothicSand = 0xCBB27C, kClockWhite = 0xF4F1E6, kClockBlack = 0x22262B,
                        kWheelWhite = 0xF2F4F6, kCapsule = 0xBFE3F5, kGlass = 0xA9C6DA, kGlassDark = 0x7F9DB3,
                        kPlaza = 0x8F8B84;

constexpr float kDegrees = 3.14159265f / 180.0f;

// Walks round the centre in 30 degree steps, with stone 0 at -z. Parts are given by centre and
// size, so the ground disc, centred at 0.03 and 0.06 high, rests on y = 0.
ModelParts Stonehenge() {
  ModelParts m = {Cyl({0, 0.03f, 0}, {1.7f, 0.06f, 1.7f}, kGrass)};
  // The outer circle of uprights capped by a ring of lintels, one gap left open.
  constexpr int kStones = 12;
  constexpr float kRadius = 0.66f;
  for (int i = 0; i < kStones; ++i) {
    const float a = 360.0f * static_cast<float>(i) / kStones;
    const float r = a * kDegrees;
    // Turning by -a keeps the broad side along the ring: stone 3, at 90 degrees, stands at x =
    // 0.66 with its 0.16 width along z. Uprights span y 0.05 to 0.43, so their feet are sunk
    // slightly into the grass, whose top is at 0.06.
    m.push_back(Box({kRadius * std::sin(r), 0.24f, -kRadius * std::cos(r)}, {0.16f, 0.38f, 0.1f}, kSarsen, {0, -a, 0}));
    // Only the lintel is skipped: upright 7 still stands, and the gap lies between 210 and 240
    // degrees.
    if (i == 7) continue;
    // 15 degrees is half the step between stones, so the lintel is centred between two uprights.
    // Neighbouring lintels are about 0.34 apart and 0.36 long, so they meet; a different kStones
    // needs both numbers changed.
    const float b = (a + 15.0f) * kDegrees;
    m.push_back(Box({kRadius * std::sin(b), 0.46f, -kRadius * std::cos(b)}, {0.36f, 0.07f, 0.1f}, kSarsenDark,
                    {0, -(a + 15.0f), 0}));
  }
  // The great trilithons of the horseshoe inside.
  for (float a : {-60.0f, 0.0f, 60.0f, 180.0f}) {
    const float r = (a + 180.0f) * kDegrees;
    const Vector3 at{0.32f * std::sin(r), 0, -0.32f * std::cos(r)};
    const float turn = -(a + 180.0f);
    // side runs along the ring, at right angles to the direction from the centre. Offsets of 0.09
    // either way leave a slit of 0.05 between two stones 0.13 wide.
    const Vector3 side{0.09f * std::cos(r), 0, 0.09f * std::sin(r)};
    m.push_back(Box(at + side + Vector3(0, 0.3f, 0), {0.13f, 0.5f, 0.12f}, kSarsen, {0, turn, 0}));
    m.push_back(Box(at - side + Vector3(0, 0.3f, 0), {0.13f, 0.5f, 0.12f}, kSarsen, {0, turn, 0}));
    m.push_back(Box(at + Vector3(0, 0.59f, 0), {0.36f, 0.08f, 0.12f}, kSarsenDark, {0, turn, 0}));
  }
  m.push_back(Box({0.1f, 0.08f, 0.05f}, {0.3f, 0.06f, 0.1f}, kSarsenDark, {0, 20, 0}));
  return m;
}

ModelParts MadameTussauds() {
  // Front details step towards -z to stay visible before the wall at z = -0.23: the board ends at
  // -0.255 and its strip at -0.2585. The dome is a full ball centred on the drum's top at 0.37;
  // the drum, 0.66 wide against 0.64, hides its lower half.
  ModelParts m = {
      Box({0, 0.03f, 0}, {1.5f, 0.06f, 1.0f}, kPlaza),
      Box({-0.22f, 0.3f, 0.05f}, {0.9f, 0.5f, 0.56f}, kBrickBrown),
      Box({-0.22f, 0.57f, 0.05f}, {0.94f, 0.05f, 0.6f}, kTrim),
      Box({-0.22f, 0.12f, -0.235f}, {0.9f, 0.12f, 0.02f}, kTrim),
      // The copper-green dome of the old planetarium beside it.
      Cyl({0.46f, 0.2f, 0.05f}, {0.66f, 0.34f, 0.66f}, kTrim),
      Ball({0.46f, 0.37f, 0.05f}, {0.64f, 0.64f, 0.64f}, kCopper),
      Cyl({0.46f, 0.7f, 0.05f}, {0.06f, 0.06f, 0.06f}, kTrim),
      // The red name board over the entrance.
      Box({-0.22f, 0.42f, -0.24f}, {0.6f, 0.12f, 0.03f}, kSignRed),
      Box({-0.22f, 0.42f, -0.256f}, {0.44f, 0.04f, 0.005f}, kTrim),
  };
  for (float x : {-0.56f, -0.39f, -0.05f, 0.12f}) m.push_back(Box({x, 0.3f, -0.231f}, {0.08f, 0.14f, 0.01f}, kClockBlack));
  return m;
}

ModelParts BuckinghamPalace() {
  // The flag's red bars lie 0.005 nearer the front than the blue cloth, so the cross shows from
  // the -z side only.
  ModelParts m = {
      Box({0, 0.03f, 0}, {1.8f, 0.06f, 1.2f}, kPlaza),
      Box({0, 0.28f, 0.15f}, {1.6f, 0.44f, 0.42f}, kPortland),
      Box({0, 0.52f, 0.15f}, {1.64f, 0.05f, 0.46f}, kTrim),
      Box({0, 0.57f, 0.17f}, {1.5f, 0.05f, 0.38f}, kRoofGrey),
      // The portico in the middle of the front and its columns.
      Box({0, 0.33f, -0.1f}, {0.52f, 0.54f, 0.1f}, kPortland),
      Box({0, 0.63f, -0.1f}, {0.56f, 0.06f, 0.12f}, kTrim),
      Pyr({0, 0.7f, -0.1f}, {0.5f, 0.1f, 0.1f}, kPortland),
      // The flag on its pole.
      Cyl({0, 0.86f, 0.15f}, {0.02f, 0.5f, 0.02f}, kClockBlack),
      Box({0.1f, 1.02f, 0.15f}, {0.18f, 0.12f, 0.01f}, kFlagBlue),
      Box({0.1f, 1.02f, 0.145f}, {0.18f, 0.03f, 0.01f}, kFlagRed),
      Box({0.1f, 1.02f, 0.145f}, {0.03f, 0.12f, 0.01f}, kFlagRed),
      // The Victoria Memorial and the railings in front.
      Cyl({0, 0.1f, -0.42f}, {0.22f, 0.08f, 0.22f}, kPortland),
      Cyl({0, 0.26f, -0.42f}, {0.08f, 0.26f, 0.08f}, kPortland),
      Ball({0, 0.43f, -0.42f}, {0.1f, 0.1f, 0.1f}, kVictoriaGold),
      Box({-0.5f, 0.1f, -0.24f}, {0.56f, 0.08f, 0.01f}, kClockBlack),
      Box({0.5f, 0.1f, -0.24f}, {0.56f, 0.08f, 0.01f}, kClockBlack),
  };
  // The columns are centred 0.01 before the portico's front at z = -0.15, so each is partly sunk
  // in the wall.
  for (float x : {-0.18f, -0.06f, 0.06f, 0.18f}) m.push_back(Cyl({x, 0.33f, -0.16f}, {0.05f, 0.54f, 0.05f}, kTrim));
  for (float x : {-0.7f, -0.58f, -0.46f, -0.34f, 0.34f, 0.46f, 0.58f, 0.7f})
    for (float y : {0.2f, 0.38f}) m.push_back(Box({x, y, -0.06f}, {0.06f, 0.1f, 0.01f}, kClockBlack));
  return m;
}

// One gothic tower of the bridge with its four corner turrets.
void BridgeTower(ModelParts& m, float x) {
  // The body ends at y = 0.95, where the roof's base lies, so a new height means moving the roof
  // too.
  m.push_back(Box({x, 0.5f, 0}, {0.28f, 0.9f, 0.3f}, kBridgeStone));
  m.push_back(Pyr({x, 1.07f, 0}, {0.24f, 0.24f, 0.26f}, kSlate));
  m.push_back(Box({x, 0.5f, -0.155f}, {0.12f, 0.26f, 0.01f}, kClockBlack));
  for (float dx : {-0.13f, 0.13f})
    for (float dz : {-0.14f, 0.14f}) {
      m.push_back(Oct({x + dx, 0.62f, dz}, {0.08f, 1.0f, 0.08f}, kBridgeStone));
      m.push_back(Cone({x + dx, 1.2f, dz}, {0.09f, 0.18f, 0.09f}, kSlate));
    }
}

ModelParts TowerBridge() {
  ModelParts m = {
      Box({0, 0.03f, 0}, {2.0f, 0.06f, 0.8f}, kWater),
      Box({0, 0.25f, 0}, {1.9f, 0.06f, 0.2f}, kRoad),
      // The upper walkways between the towers.
      Box({0, 0.92f, -0.08f}, {0.5f, 0.08f, 0.06f}, kBridgeBlue),
      Box({0, 0.92f, 0.08f}, {0.5f, 0.08f, 0.06f}, kBridgeBlue),
      // The chains sweeping down to the banks.
      Box({-0.68f, 0.55f, -0.1f}, {0.52f, 0.04f, 0.03f}, kBridgeBlue, {0, 0, -38}),
      Box({-0.68f, 0.55f, 0.1f}, {0.52f, 0.04f, 0.03f}, kBridgeBlue, {0, 0, -38}),
      Box({0.68f, 0.55f, -0.1f}, {0.52f, 0.04f, 0.03f}, kBridgeBlue, {0, 0, 38}),
      Box({0.68f, 0.55f, 0.1f}, {0.52f, 0.04f, 0.03f}, kBridgeBlue, {0, 0, 38}),
      Box({-0.92f, 0.2f, 0}, {0.1f, 0.3f, 0.28f}, kBridgeStone),
      Box({0.92f, 0.2f, 0}, {0.1f, 0.3f, 0.28f}, kBridgeStone),
  };
  // The towers' inner faces are 0.24 from the middle and the walkways reach 0.25, so these end
  // inside the stone. Moving the towers means resizing the walkways and shifting the chains.
  BridgeTower(m, -0.38f);
  BridgeTower(m, 0.38f);
  return m;
}

// A clock face on one side of the tower, looking along `outward`.
void ClockFace(ModelParts& m, Vector3 centre, Vector3 outward, Vector3 euler) {
  // euler must turn the cylinder's upright axis onto outward, and outward must have length 1 for
  // the white disc to stand 0.012 proud. The wider gold disc shows as a rim 0.02 across.
  m.push_back(Cyl(centre, {0.24f, 0.02f, 0.24f}, kVictoriaGold, euler));
  m.push_back(Cyl(centre + outward * 0.012f, {0.2f, 0.02f, 0.2f}, kClockWhite, euler));
}

ModelParts BigBen() {
  // The clock stage is 0.36 wide and centred at y = 1.3, which is where the four faces below get
  // their 0.18 and 1.3.
  ModelParts m = {
      Box({0, 0.03f, 0}, {0.7f, 0.06f, 0.7f}, kPlaza),
      Box({0, 0.6f, 0}, {0.3f, 1.14f, 0.3f}, kGothicSand),
      Box({0, 1.3f, 0}, {0.36f, 0.3f, 0.36f}, kGothicSand),
      Box({0, 1.47f, 0}, {0.38f, 0.04f, 0.38f}, kVictoriaGold),
      Box({0, 1.58f, 0}, {0.3f, 0.18f, 0.3f}, kGothicSand),
      Pyr({0, 1.86f, 0}, {0.3f, 0.38f, 0.3f}, kSlate),
      Cyl({0, 2.12f, 0}, {0.03f, 0.16f, 0.03f}, kVictoriaGold),
  };
  ClockFace(m, {0, 1.3f, -0.18f}, {0, 0, -1}, {90, 0, 0});
  ClockFace(m, {0, 1.3f, 0.18f}, {0, 0, 1}, {90, 0, 0});
  ClockFace(m, {-0.18f, 1.3f, 0}, {-1, 0, 0}, {0, 0, 90});
  ClockFace(m, {0.18f, 1.3f, 0}, {1, 0, 0}, {0, 0, 90});
  // The hands are on the front face only. They reach z = -0.205, just beyond the white disc at
  // -0.202.
  m.push_back(Box({0, 1.33f, -0.2f}, {0.015f, 0.08f, 0.01f}, kClockBlack));
  m.push_back(Box({0.03f, 1.3f, -0.2f}, {0.06f, 0.015f, 0.01f}, kClockBlack));
  for (float x : {-0.08f, 0.0f, 0.08f}) m.push_back(Box({x, 0.65f, -0.152f}, {0.03f, 0.95f, 0.01f}, 0xA88F5C));
  for (float dx : {-0.15f, 0.15f})
    for (float dz : {-0.15f, 0.15f}) m.push_back(Cone({dx, 1.78f, dz}, {0.05f, 0.22f, 0.05f}, kVictoriaGold));
  return m;
}

ModelParts LondonEye() {
  constexpr float kHubY = 0.86f, kRadius = 0.74f;
  ModelParts m = {
      Box({0, 0.03f, 0}, {1.4f, 0.06f, 0.9f}, kPlaza),
      Ring({0, kHubY, 0}, {2 * kRadius, 0.06f, 2 * kRadius}, kWheelWhite, {90, 0, 0}),
      Ring({0, kHubY, 0}, {2 * kRadius - 0.12f, 0.03f, 2 * kRadius - 0.12f}, kWheelWhite, {90, 0, 0}),
      Cyl({0, kHubY, 0.02f}, {0.12f, 0.1f, 0.12f}, kWheelWhite, {90, 0, 0}),
      // The A-frame that holds the wheel from one side.
      Box({-0.25f, 0.45f, 0.22f}, {0.05f, 0.96f, 0.05f}, kWheelWhite, {-24, 0, -14}),
      Box({0.25f, 0.45f, 0.22f}, {0.05f, 0.96f, 0.05f}, kWheelWhite, {-24, 0, 14}),
      Box({0, 0.1f, 0.42f}, {0.7f, 0.08f, 0.12f}, kWheelWhite),
  };
  // Each bar runs through the hub towards the rim on both sides, so eight bars at 22.5 degree
  // steps look like sixteen spokes.
  for (int i = 0; i < 8; ++i)
    m.push_back(Box({0, kHubY, 0}, {0.015f, 2 * kRadius - 0.08f, 0.015f}, kWheelWhite,
                    {0, 0, 22.5f * static_cast<float>(i)}));
  for (int i = 0; i < 16; ++i) {
    const float a = 22.5f * static_cast<float>(i) * kDegrees;
    // Capsules use the same 22.5 degree step, so each sits at the end of a spoke; the first is at
    // the top, at y = 1.64. They are not turned, so they stay level all round.
    m.push_back(Ball({(kRadius + 0.04f) * std::sin(a), kHubY + (kRadius + 0.04f) * std::cos(a), -0.02f},
                     {0.1f, 0.07f, 0.08f}, kCapsule));
  }
  return m;
}

ModelParts TheShard() {
  // The smaller pyramids start near y = 1.6, where the main one has narrowed to about 0.13, so
  // their offsets of 0.05 make them stick out of its sides.
  ModelParts m = {
      Box({0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}, kPlaza),
      Pyr({0, 1.04f, 0}, {0.6f, 1.96f, 0.56f}, kGlass),
      // The glass shards that splinter apart at the top.
      Pyr({0.05f, 1.82f, -0.03f}, {0.12f, 0.5f, 0.1f}, kGlassDark, {0, 0, -5}),
      Pyr({-0.05f, 1.86f, 0.03f}, {0.1f, 0.46f, 0.1f}, kGlass, {6, 0, 4}),
      Box({0, 1.05f, -0.14f}, {0.02f, 1.7f, 0.01f}, kGlassDark, {-8.2f, 0, 0}),
      Box({-0.15f, 1.05f, 0}, {0.01f, 1.7f, 0.02f}, kGlassDark, {0, 0, 8.8f}),
  };
  return m;
}

}  // namespace

const std::vector<NamedModel>& BritishLandmarks() {
  // Built once on the first call, so the returned reference stays valid afterwards. The table
  // holds the functions themselves, so a model's parts are made only when its function is called.
  static const std::vector<NamedModel> models = {
      {"Stonehenge", Stonehenge},
      {"MadameTussauds", MadameTussauds},
      {"BuckinghamPalace", BuckinghamPalace},
      {"TowerBridge", TowerBridge},
      {"BigBen", BigBen},
      {"LondonEye", LondonEye},
      {"TheShard", TheShard},
  };
  return models;
}

}  // namespace sky::art
