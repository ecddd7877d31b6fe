// The nine landmarks of Russia, part by part.
#include <cmath>

#include "art/meshes/LandmarkModels.h"
#include "art/meshes/PartShapes.h"

namespace sky::art {
namespace {

using namespace parts;

// Colours are 0xRRGGBB. Some, such as kPlaza, kGold and kWindows, serve several landmarks, so
// changing one recolours parts of other models too.
constexpr std::uint32_t kBronze = 0x7E9C84, kGold = 0xE6B53A, kGranite = 0x7A2E2A, kBlackStone = 0x2B2424,
                        kHull = 0x48525E, kRedHull = 0x9C2A22, kDeck = 0xD9D4C7, kFunnel = 0x2A2E33,
                        kFortWall = 0xC4B2A2, kCathedral = 0xF0D58A, kBrick = 0xB3362C, kWhiteTrim = 0xF1EEE6,
                        kTentGreen = 0x2E6B4A, kRuby = 0xE0203A, kHotel = 0xDCD6C8, kWindows = 0x4C5A6C,
                        kStalinCream = 0xE8DFCB, kRoofTan = 0xB9A58A, kMercury = 0xC8963E, kMercuryDark = 0x8C6428,
                        kConcrete = 0xE6E8EA, kAntennaRed = 0xD2402F, kWater = 0x3B7DD8, kPlaza = 0xA9A39A;

// The bell's outline comes from overlapping solids. The cone runs from y = 0.12 to 1.12, and the
// ball of radius 0.31 at 0.9 bulges out where the cone has narrowed to a radius of 0.11. The gold
// torus reaches from radius 0.4 in to 0.24 and so just bites into the cone, 0.25 at that height.
ModelParts TsarBell() {
  ModelParts m = {
      Oct({0, 0.1f, 0}, {1.1f, 0.2f, 1.1f}, kPlaza),
      Cone({0, 0.62f, 0}, {1.0f, 1.0f, 1.0f}, kBronze),
      Ball({0, 0.9f, 0}, {0.62f, 0.62f, 0.62f}, kBronze),
      Cyl({0, 0.3f, 0}, {0.96f, 0.18f, 0.96f}, kBronze),
      Torus({0, 0.22f, 0}, {1.04f, 0.09f, 1.04f}, kBronze),
      Torus({0, 0.62f, 0}, {0.8f, 0.06f, 0.8f}, kGold),
      Cyl({0, 1.26f, 0}, {0.2f, 0.16f, 0.2f}, kBronze),
      Ball({0, 1.4f, 0}, {0.14f, 0.14f, 0.14f}, kGold),
      Box({0, 1.62f, 0}, {0.05f, 0.34f, 0.05f}, kGold),
      Box({0, 1.66f, 0}, {0.2f, 0.05f, 0.05f}, kGold),
      // The piece that broke off lies at the bell's foot.
      Box({0.22f, 0.32f, -0.62f}, {0.34f, 0.26f, 0.1f}, kBronze, {-20, 15, 8}),
  };
  return m;
}

// The tiers are stacked by centre and height: the lowest granite one ends at 0.22 + 0.1 = 0.32,
// where the black one begins at 0.36 - 0.04. Changing a height means moving everything above it.
ModelParts Mausoleum() {
  ModelParts m = {
      Box({0, 0.06f, 0}, {1.7f, 0.12f, 1.0f}, kPlaza),
      Box({0, 0.22f, 0}, {1.2f, 0.2f, 0.8f}, kGranite),
      Box({0, 0.36f, 0}, {1.04f, 0.08f, 0.7f}, kBlackStone),
      Box({0, 0.48f, 0}, {0.9f, 0.16f, 0.6f}, kGranite),
      Box({0, 0.6f, 0}, {0.72f, 0.08f, 0.48f}, kBlackStone),
      Box({0, 0.7f, 0}, {0.56f, 0.12f, 0.38f}, kGranite),
      Box({0, 0.95f, 0}, {0.42f, 0.04f, 0.3f}, kGranite),
      Box({0, 0.99f, 0}, {0.3f, 0.04f, 0.2f}, kBlackStone),
      // The entrance and the name plate over it.
      Box({0, 0.22f, -0.41f}, {0.2f, 0.18f, 0.02f}, kBlackStone),
      Box({0, 0.4f, -0.36f}, {0.36f, 0.05f, 0.02f}, kBlackStone),
      // The low stands along both sides.
      Box({-0.72f, 0.16f, 0}, {0.26f, 0.08f, 0.9f}, kGranite),
      Box({0.72f, 0.16f, 0}, {0.26f, 0.08f, 0.9f}, kGranite),
  };
  // Four corner posts and one at the middle of the front carry the top slab. They reach from 0.75,
  // just inside the highest tier, to the slab's underside at 0.93.
  Repeat(m, Box({0, 0.84f, 0}, {0.05f, 0.18f, 0.05f}, kGranite),
         {{-0.16f, 0, -0.1f}, {0.16f, 0, -0.1f}, {-0.16f, 0, 0.1f}, {0.16f, 0, 0.1f}, {0, 0, -0.12f}});
  return m;
}

// The ship lies along z with its bow at -z. The bow block's side of 0.31, turned by 45 degrees,
// has a diagonal of 0.31 * 1.414 = 0.44, the hull's width, and its tip reaches z = -0.86 - 0.22 =
// -1.08.
ModelParts Aurora() {
  ModelParts m = {
      Box({0, 0.05f, 0}, {0.9f, 0.06f, 1.9f}, kWater),
      Box({0, 0.16f, -0.05f}, {0.42f, 0.14f, 1.5f}, kRedHull),
      Box({0, 0.3f, -0.05f}, {0.44f, 0.16f, 1.5f}, kHull),
      // The bow comes to a point.
      Box({0, 0.25f, -0.86f}, {0.31f, 0.24f, 0.31f}, kHull, {0, 45, 0}),
      Box({0, 0.39f, -0.02f}, {0.4f, 0.03f, 1.44f}, kDeck),
      Box({0, 0.5f, -0.5f}, {0.26f, 0.18f, 0.22f}, kDeck),
      Box({0, 0.62f, -0.5f}, {0.34f, 0.04f, 0.14f}, kDeck),
      Cyl({0, 1.0f, -0.66f}, {0.035f, 1.1f, 0.035f}, kFunnel),
      Cyl({0, 0.95f, 0.62f}, {0.035f, 1.0f, 0.035f}, kFunnel),
      Box({0, 1.25f, -0.66f}, {0.3f, 0.02f, 0.02f}, kFunnel),
      Box({0, 1.2f, 0.62f}, {0.26f, 0.02f, 0.02f}, kFunnel),
      Box({0, 0.47f, 0.55f}, {0.2f, 0.12f, 0.2f}, kDeck),
  };
  Repeat(m, Cyl({0, 0.66f, 0}, {0.1f, 0.52f, 0.1f}, kFunnel), {{0, 0, -0.22f}, {0, 0, 0.02f}, {0, 0, 0.26f}});
  // These rims sit on the funnels, which end at 0.92, and repeat their three offsets. Both lists
  // must change together.
  Repeat(m, Cyl({0, 0.93f, 0}, {0.11f, 0.04f, 0.11f}, kDeck), {{0, 0, -0.22f}, {0, 0, 0.02f}, {0, 0, 0.26f}});
  return m;
}

// The bell tower is a column of parts at z = -0.2, each meeting or slightly entering the next:
// 0.06 to 0.78, 0.77 to 0.91, 0.91 to 1.01, then the spire from 1.0 to 2.0.
ModelParts PeterAndPaulFortress() {
  ModelParts m = {
      Box({0, 0.03f, 0}, {1.7f, 0.06f, 1.3f}, kWater),
      // The walls with a bastion at every corner.
      Box({0, 0.15f, -0.5f}, {1.3f, 0.2f, 0.1f}, kFortWall),
      Box({0, 0.15f, 0.5f}, {1.3f, 0.2f, 0.1f}, kFortWall),
      Box({-0.65f, 0.15f, 0}, {0.1f, 0.2f, 1.0f}, kFortWall),
      Box({0.65f, 0.15f, 0}, {0.1f, 0.2f, 1.0f}, kFortWall),
      Box({0, 0.07f, 0}, {1.2f, 0.04f, 0.9f}, 0x7FA356),
      // The cathedral, its bell tower and the golden needle of its spire.
      Box({0, 0.28f, 0.12f}, {0.34f, 0.44f, 0.5f}, kCathedral),
      Box({0, 0.53f, 0.12f}, {0.36f, 0.06f, 0.52f}, 0x6F8C7C),
      Ball({0, 0.6f, 0.26f}, {0.14f, 0.14f, 0.14f}, kGold),
      Box({0, 0.42f, -0.2f}, {0.26f, 0.72f, 0.26f}, kCathedral),
      Box({0, 0.84f, -0.2f}, {0.2f, 0.14f, 0.2f}, kCathedral),
      Oct({0, 0.96f, -0.2f}, {0.16f, 0.1f, 0.16f}, kGold),
      Cone({0, 1.5f, -0.2f}, {0.09f, 1.0f, 0.09f}, kGold),
      Box({0, 2.02f, -0.2f}, {0.1f, 0.03f, 0.02f}, kGold),
  };
  // Turned by 45 degrees about a wall corner, each bastion points outwards, and its top at 0.29
  // stands above the walls' 0.25.
  Repeat(m, Box({0, 0.17f, 0}, {0.28f, 0.24f, 0.28f}, kFortWall, {0, 45, 0}),
         {{-0.65f, 0, -0.5f}, {0.65f, 0, -0.5f}, {-0.65f, 0, 0.5f}, {0.65f, 0, 0.5f}});
  return m;
}

// Cylinders stand along y, so the dials are tipped by 90 degrees, about x for the front and about
// z for the sides. On the front the white dial ends at z = -0.235 and the dark disc at -0.24,
// which keeps the disc visible. The bar across the star is 0.045 deep against 0.04 for the same
// reason.
ModelParts SpasskayaTower() {
  ModelParts m = {
      // The Kremlin wall on both sides, with its swallow-tail merlons.
      Box({-0.62f, 0.2f, 0}, {0.6f, 0.4f, 0.16f}, kBrick),
      Box({0.62f, 0.2f, 0}, {0.6f, 0.4f, 0.16f}, kBrick),
      Box({0, 0.34f, 0}, {0.56f, 0.68f, 0.56f}, kBrick),
      Box({0, 0.2f, -0.285f}, {0.2f, 0.3f, 0.02f}, kBlackStone),
      Box({0, 0.7f, 0}, {0.6f, 0.04f, 0.6f}, kWhiteTrim),
      Box({0, 0.88f, 0}, {0.44f, 0.32f, 0.44f}, kBrick),
      // The clock faces.
      Cyl({0, 0.9f, -0.225f}, {0.28f, 0.02f, 0.28f}, kWhiteTrim, {90, 0, 0}),
      Cyl({0, 0.9f, -0.235f}, {0.2f, 0.01f, 0.2f}, kFunnel, {90, 0, 0}),
      Cyl({-0.225f, 0.9f, 0}, {0.28f, 0.02f, 0.28f}, kWhiteTrim, {0, 0, 90}),
      Cyl({0.225f, 0.9f, 0}, {0.28f, 0.02f, 0.28f}, kWhiteTrim, {0, 0, 90}),
      Box({0, 1.06f, 0}, {0.48f, 0.04f, 0.48f}, kWhiteTrim),
      Oct({0, 1.2f, 0}, {0.34f, 0.24f, 0.34f}, kBrick),
      Oct({0, 1.34f, 0}, {0.36f, 0.04f, 0.36f}, kWhiteTrim),
      // The green tent roof and the ruby star.
      Cone({0, 1.7f, 0}, {0.34f, 0.7f, 0.34f}, kTentGreen),
      Cyl({0, 2.07f, 0}, {0.03f, 0.08f, 0.03f}, kGold),
      Box({0, 2.2f, 0}, {0.16f, 0.16f, 0.04f}, kRuby, {0, 0, 45}),
      Box({0, 2.2f, 0}, {0.17f, 0.06f, 0.045f}, kRuby),
  };
  // The merlons stand on the wall top at 0.4, spaced 0.16 apart on each side. The row breaks off
  // in the middle, where the tower fills 0.28 to either side.
  Repeat(m, Box({0, 0.44f, 0}, {0.06f, 0.08f, 0.16f}, kBrick),
         {{-0.86f, 0, 0}, {-0.7f, 0, 0}, {-0.54f, 0, 0}, {-0.38f, 0, 0}, {0.38f, 0, 0}, {0.54f, 0, 0}, {0.7f, 0, 0},
          {0.86f, 0, 0}});
  Repeat(m, Cone({0, 1.2f, 0}, {0.08f, 0.2f, 0.08f}, kWhiteTrim),
         {{-0.2f, 0, -0.2f}, {0.2f, 0, -0.2f}, {-0.2f, 0, 0.2f}, {0.2f, 0, 0.2f}});
  return m;
}

ModelParts HotelRussia() {
  // Four long wings around a courtyard, the north wing raised into a tower.
  ModelParts m = {
      Box({0, 0.03f, 0}, {1.7f, 0.06f, 1.5f}, kPlaza),
      Box({0, 0.23f, -0.55f}, {1.5f, 0.36f, 0.24f}, kHotel),
      Box({0, 0.23f, 0.55f}, {1.5f, 0.36f, 0.24f}, kHotel),
      Box({-0.63f, 0.23f, 0}, {0.24f, 0.36f, 0.86f}, kHotel),
      Box({0.63f, 0.23f, 0}, {0.24f, 0.36f, 0.86f}, kHotel),
      Box({0, 0.62f, 0.55f}, {0.7f, 0.5f, 0.26f}, kHotel),
      Box({0, 0.9f, 0.55f}, {0.5f, 0.06f, 0.2f}, kWindows),
      Box({0, 0.06f, 0}, {1.0f, 0.02f, 0.86f}, 0x7FA356),
  };
  // The window strips lie with their backs on the walls: the front wing's face is at -0.55 - 0.12
  // = -0.67, so a strip 0.01 thick is centred at -0.675. The side strips are long enough to cross
  // the ends of the front and back wings.
  for (float y : {0.14f, 0.24f, 0.34f}) {
    m.push_back(Box({0, y, -0.675f}, {1.44f, 0.04f, 0.01f}, kWindows));
    m.push_back(Box({-0.755f, y, 0}, {0.01f, 0.04f, 1.3f}, kWindows));
    m.push_back(Box({0.755f, y, 0}, {0.01f, 0.04f, 1.3f}, kWindows));
  }
  // These strips lie on the tower's courtyard face, at z = 0.55 - 0.13 = 0.42.
  for (float y : {0.5f, 0.6f, 0.7f, 0.8f}) m.push_back(Box({0, y, 0.415f}, {0.64f, 0.04f, 0.01f}, kWindows));
  return m;
}

// Each part of the central tower, up to the spire, starts 0.01 below the top of the one under it,
// for example 0.75 against 0.76, so no gap shows between them.
ModelParts MoscowStateUniversity() {
  ModelParts m = {
      Box({0, 0.04f, 0}, {1.8f, 0.08f, 0.9f}, kPlaza),
      // The wings, each with a turret.
      Box({-0.6f, 0.26f, 0}, {0.5f, 0.4f, 0.44f}, kStalinCream),
      Box({0.6f, 0.26f, 0}, {0.5f, 0.4f, 0.44f}, kStalinCream),
      Box({-0.6f, 0.52f, 0}, {0.22f, 0.14f, 0.22f}, kStalinCream),
      Box({0.6f, 0.52f, 0}, {0.22f, 0.14f, 0.22f}, kStalinCream),
      Pyr({-0.6f, 0.68f, 0}, {0.22f, 0.2f, 0.22f}, kRoofTan),
      Pyr({0.6f, 0.68f, 0}, {0.22f, 0.2f, 0.22f}, kRoofTan),
      // The central tower rising in steps to its spire and star.
      Box({0, 0.4f, 0}, {0.56f, 0.72f, 0.48f}, kStalinCream),
      Box({0, 0.88f, 0}, {0.42f, 0.26f, 0.36f}, kStalinCream),
      Box({0, 1.1f, 0}, {0.32f, 0.2f, 0.28f}, kStalinCream),
      Box({0, 1.26f, 0}, {0.24f, 0.14f, 0.2f}, kStalinCream),
      Box({0, 1.36f, 0}, {0.18f, 0.08f, 0.16f}, kRoofTan),
      Cyl({0, 1.42f, 0}, {0.1f, 0.06f, 0.1f}, kGold),
      Cone({0, 1.72f, 0}, {0.1f, 0.56f, 0.1f}, kGold),
      Ball({0, 2.02f, 0}, {0.08f, 0.08f, 0.08f}, kGold),
      Box({0, 2.12f, 0}, {0.1f, 0.1f, 0.02f}, kGold, {0, 0, 45}),
      // The clock and the tall windows of the front.
      Cyl({0, 0.92f, -0.18f}, {0.16f, 0.01f, 0.16f}, kGold, {90, 0, 0}),
      Box({0, 0.4f, -0.245f}, {0.36f, 0.5f, 0.01f}, kWindows),
  };
  // The pinnacles stand on the second step, 0.21 by 0.18 from centre to edge, and clear the third,
  // 0.16 by 0.14.
  Repeat(m, Cone({0, 1.06f, 0}, {0.05f, 0.14f, 0.05f}, kGold),
         {{-0.2f, 0, -0.17f}, {0.2f, 0, -0.17f}, {-0.2f, 0, 0.17f}, {0.2f, 0, 0.17f}});
  return m;
}

ModelParts MercuryCityTower() {
  ModelParts m = {
      Box({0, 0.08f, 0}, {0.9f, 0.16f, 0.8f}, kPlaza),
      Box({0, 0.22f, 0}, {0.7f, 0.14f, 0.6f}, kMercuryDark),
      Box({0, 1.0f, 0}, {0.46f, 1.7f, 0.42f}, kMercury),
      // The stepped crown, cut back on the front.
      Box({0, 1.93f, 0.06f}, {0.42f, 0.18f, 0.3f}, kMercury),
      Box({0, 2.05f, 0.11f}, {0.36f, 0.1f, 0.18f}, kMercury),
      Box({0, 1.96f, -0.12f}, {0.44f, 0.06f, 0.2f}, kMercuryDark, {-30, 0, 0}),
  };
  // Steps of 0.16 from 0.35 give ten bands, the last at 1.79, below the shaft's top at 1.85. They
  // cover the front and the -x side.
  for (float y = 0.35f; y < 1.8f; y += 0.16f) {
    m.push_back(Box({0, y, -0.212f}, {0.47f, 0.02f, 0.01f}, kMercuryDark));
    m.push_back(Box({-0.232f, y, 0}, {0.01f, 0.02f, 0.43f}, kMercuryDark));
  }
  // Centred 0.001 further out than the front bands, so the faces do not share a plane where they
  // cross.
  m.push_back(Box({0.08f, 1.0f, -0.213f}, {0.02f, 1.7f, 0.01f}, kMercuryDark));
  return m;
}

// The cone narrows to the inner cylinder's radius of 0.07 at about y = 1.04, and above that the
// cylinder is what shows. The window ring, 0.35 across on a deck of 0.34, stands out by 0.005.
ModelParts OstankinoTower() {
  ModelParts m = {
      Cyl({0, 0.03f, 0}, {1.0f, 0.06f, 1.0f}, kPlaza),
      // The shaft tapering up from its ring of legs.
      Cone({0, 0.85f, 0}, {0.36f, 1.7f, 0.36f}, kConcrete),
      Cyl({0, 1.02f, 0}, {0.14f, 0.5f, 0.14f}, kConcrete),
      // The observation decks.
      Cyl({0, 1.3f, 0}, {0.34f, 0.1f, 0.34f}, kConcrete),
      Cyl({0, 1.3f, 0}, {0.35f, 0.03f, 0.35f}, kWindows),
      Cyl({0, 1.4f, 0}, {0.26f, 0.06f, 0.26f}, kConcrete),
      // The antenna, in red and white bands.
      Cyl({0, 1.6f, 0}, {0.07f, 0.34f, 0.07f}, kAntennaRed),
      Cyl({0, 1.82f, 0}, {0.05f, 0.12f, 0.05f}, kConcrete),
      Cyl({0, 1.96f, 0}, {0.04f, 0.16f, 0.04f}, kAntennaRed),
      Cyl({0, 2.1f, 0}, {0.03f, 0.12f, 0.03f}, kConcrete),
      Cyl({0, 2.22f, 0}, {0.02f, 0.14f, 0.02f}, kAntennaRed),
  };
  // Five legs stand 360 / 5 = 72 degrees apart, starting at the front. The angle stays in degrees
  // for the part's turn, while sine and cosine need radians.
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.0f;
    const float r = 0.22f, rad = a * 3.14159265f / 180.0f;
    // Leg 1 stands at about x = 0.209, z = -0.068. The yaw of -a turns each leg with its place on
    // the circle, so the lean of 22 degrees tips its top towards the shaft.
    m.push_back(Box({r * std::sin(rad), 0.2f, -r * std::cos(rad)}, {0.08f, 0.42f, 0.05f}, kConcrete, {22, -a, 0}));
  }
  return m;
}

}  // namespace

// Pairs each lookup name with the function that makes its parts, without calling it. A new model
// needs a row here to be found by name.
const std::vector<NamedModel>& RussianLandmarks() {
  static const std::vector<NamedModel> models = {
      {"TsarBell", TsarBell},
      {"Mausoleum", Mausoleum},
      {"Aurora", Aurora},
      {"PeterAndPaulFortress", PeterAndPaulFortress},
      {"SpasskayaTower", SpasskayaTower},
      {"HotelRussia", HotelRussia},
      {"MoscowStateUniversity", MoscowStateUniversity},
      {"MercuryCityTower", MercuryCityTower},
      {"OstankinoTower", OstankinoTower},
  };
  return models;
}

}  // namespace sky::art
