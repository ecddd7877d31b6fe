/*
 * Looks up cube materials by set id and material id, first in plain lists through FindSetMaterial,
 * then through MaterialLoader, which takes the set id from the store and the sets from the
 * catalogue created last. Creating a catalogue also stores the default choices that are absent, so
 * the fixture initialises the store beforehand. Expected materials are compared as pointers, which
 * tells two entries with the same ids apart.
 */
#include <gtest/gtest.h>

#include "economy/MaterialLoader.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {


std::shared_ptr<Material> Named(const char* name) { return std::make_shared<Material>(name); }

// Set 1 with a repeated id 2, set 5, and a second set 1 later in the list.
struct Catalogue {
  std::shared_ptr<Material> red = Named("red"), green = Named("green"), blue = Named("blue"), gold = Named("gold"),
                            late = Named("late");
  // Must stay below the materials: members are initialised in the order of declaration, and the
  // sets copy those pointers.
  std::vector<CubeSkin> sets = {{"First", 1, {{1, red}, {2, green}, {2, blue}}},
                             {"Other", 5, {{1, gold}}},
                             {"First again", 1, {{3, late}}}};
};

// The search runs through all sets and keeps the latest hit instead of stopping at the first. For
// set 1 and material 2 it meets green, then blue, and gives blue; material 3 is found only in the
// second set 1.
TEST(MaterialLookup, TheLastMatchOfTheEquippedSetWinsAndNoMatchGivesNothing) {
  const Catalogue c;
  struct Case {
    const char* what;
    int idSet, idMaterial;
    std::shared_ptr<Material> expected;
  };
  const Case cases[] = {
      {"one match", 1, 1, c.red},
      {"repeated material id: the later entry", 1, 2, c.blue},
      {"the same set id twice: entries of both are searched", 1, 3, c.late},
      {"same material id, other set", 5, 1, c.gold},
      {"material id the set lacks", 5, 2, nullptr},
      {"set id no set has", 9, 1, nullptr},
      {"set id 0 (nothing stored)", 0, 1, nullptr},
      {"material id 0", 1, 0, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(FindSetMaterial(c.sets, test.idSet, test.idMaterial), test.expected);
  }
}

// The null entry comes after red and has the same id, so it would win as the last match if it were
// not skipped.
TEST(MaterialLookup, AnEntryWithoutMaterialIsPassedOver) {
  const auto red = Named("red");
  const std::vector<CubeSkin> sets = {{"", 1, {{1, red}, {1, nullptr}}}};
  EXPECT_EQ(FindSetMaterial(sets, 1, 1), red);
}

class MaterialLoaderTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GameStore::Init();
  }
  // The sets are taken by value and moved on, so a test's own Catalogue keeps its lists for later
  // comparison.
  MaterialLoader& MakeCatalogue(std::vector<CubeSkin> sets) {
    return Make<MaterialLoader>([&](MaterialLoader& m) { m.Sets = std::move(sets); });
  }
};

TEST_F(MaterialLoaderTest, FirstCreationStoresTheEquippedAndOwnedSets) {
  MakeCatalogue({});
  EXPECT_EQ(GameStore::GetInt(Keys::SelectedSetsId), 1);
  for (int owned : {1, 16, 17}) EXPECT_TRUE(GameStore::GetBool(Keys::Buy(owned))) << owned;
  EXPECT_FALSE(GameStore::HasKey(Keys::Buy(19)));
}

// Defaults are filled in key by key, and only where a key is absent. A stored false for set 16
// therefore stays false, while set 1, which has no key yet, becomes owned.
TEST_F(MaterialLoaderTest, StoredChoicesAreNeverOverwritten) {
  GameStore::SetInt(Keys::SelectedSetsId, 19);
  GameStore::SetBool(Keys::Buy(16), false);
  MakeCatalogue({});
  MakeCatalogue({});
  EXPECT_EQ(GameStore::GetInt(Keys::SelectedSetsId), 19);
  EXPECT_FALSE(GameStore::GetBool(Keys::Buy(16)));
  EXPECT_TRUE(GameStore::GetBool(Keys::Buy(1)));
}

TEST_F(MaterialLoaderTest, CubesTakeTheEquippedSetFromTheLastCatalogueCreated) {
  Catalogue c;
  // Answers material 1 of set 1 with gold, so getting red below proves that the newer catalogue is
  // the one searched.
  MakeCatalogue({{"old", 1, {{1, c.gold}}}});
  MakeCatalogue(c.sets);
  EXPECT_EQ(MaterialLoader::EquippedMaterial(1), c.red);
  GameStore::SetInt(Keys::SelectedSetsId, 5);
  EXPECT_EQ(MaterialLoader::EquippedMaterial(1), c.gold) << "the stored choice is read at every lookup";
}

TEST_F(MaterialLoaderTest, ARendererWithoutMatchKeepsItsTemplateMaterial) {
  Catalogue c;
  MakeCatalogue(c.sets);
  const auto made = Named("template");
  MeshRenderer& renderer = NewObject("Cube")->AddComponent<MeshRenderer>(made);
  // No set has material 7. A failed lookup returns false and must leave the renderer alone, or the
  // cube would lose its material.
  EXPECT_FALSE(MaterialLoader::ApplyEquippedMaterial(renderer, 7));
  EXPECT_EQ(renderer.sharedMaterial(), made);
  GameStore::SetInt(Keys::SelectedSetsId, 42);
  EXPECT_FALSE(MaterialLoader::ApplyEquippedMaterial(renderer, 1)) << "no set has the stored id";
  EXPECT_EQ(renderer.sharedMaterial(), made);
  GameStore::SetInt(Keys::SelectedSetsId, 1);
  EXPECT_TRUE(MaterialLoader::ApplyEquippedMaterial(renderer, 2));
  EXPECT_EQ(renderer.sharedMaterial(), c.blue);
}

TEST_F(MaterialLoaderTest, WithoutACatalogueNothingIsLookedUp) {
  EXPECT_EQ(MaterialLoader::EquippedMaterial(1), nullptr);
}

TEST_F(MaterialLoaderTest, ACatalogueLeftEmptyByItsSceneTakesTheShippedSets) {
  MaterialLoader& catalogue = MakeCatalogue({});
  ASSERT_GE(catalogue.Sets.size(), 8u);
  // These are material ids within set 1, which creating the catalogue has just stored as the
  // equipped set.
  for (int id = 1; id <= 8; ++id) EXPECT_NE(MaterialLoader::EquippedMaterial(id), nullptr) << id;
  EXPECT_EQ(MaterialLoader::EquippedMaterial(9), nullptr);
  EXPECT_EQ(MaterialLoader::EquippedMaterial(1)->name, "Set1.1");
}

}  // namespace
}  // namespace sky
