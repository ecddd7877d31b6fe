/*
 * Checks the shipped music catalogue as a whole: its numbering, names, colours and loop lengths,
 * and that its tracks are varied. Most checks read the loaded track data directly, while the
 * comparison between tracks also composes them and looks at the resulting notes. Sets do the
 * counting, so a value that several tracks share counts once.
 */
#include "art/sound/MusicCatalogueLoader.h"

#include <gtest/gtest.h>

#include <set>

#include "art/sound/MusicComposer.h"
#include "tests/art/SoundTestSupport.h"

namespace sky {
namespace {

using namespace sound_test;

TEST(MusicCatalogue, HasTwentyTracksNumberedFromOneWithThePremiumOnes) {
  const auto& tracks = Catalogue();
  EXPECT_GE(tracks.size(), 20u);
  // The id must equal the position plus one, which rules out gaps, duplicates and reordered
  // entries in one go.
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i].id, static_cast<int>(i) + 1);
  for (int id : {16, 18, 20}) EXPECT_NE(FindTrack(tracks, id), nullptr) << id;
  EXPECT_EQ(FindTrack(tracks, 0), nullptr);
}

TEST(MusicCatalogue, EveryTrackHasANameAColourAndALoopOfHalfAMinuteToAMinuteAndAHalf) {
  std::set<std::string> names;
  for (const MusicTrack& track : Catalogue()) {
    SCOPED_TRACE(track.name);
    EXPECT_FALSE(track.name.empty());
    EXPECT_TRUE(names.insert(track.name).second) << "name used twice";
    EXPECT_EQ(track.color[3], 255) << "the shop tints the disk with it";
    EXPECT_GE(track.LoopSeconds(), 30.0);
    EXPECT_LE(track.LoopSeconds(), 90.0);
  }
}

// Two tracks are different music when their settings or their notes differ; the test asks for both.
TEST(MusicCatalogue, TracksDifferFromEachOther) {
  const auto& tracks = Catalogue();
  // Composed once up front and kept in the order of the tracks, so one index serves both lists and
  // the pair loop composes nothing again.
  std::vector<Composition> compositions;
  for (const MusicTrack& track : tracks) compositions.push_back(ComposeTrack(track));
  for (std::size_t a = 0; a < tracks.size(); ++a) {
    for (std::size_t b = a + 1; b < tracks.size(); ++b) {
      SCOPED_TRACE(tracks[a].name + " vs " + tracks[b].name);
      // A difference in one of the three is enough: two tracks may share key and mode as long as
      // their tempos differ.
      const bool sameSetting = tracks[a].key == tracks[b].key && tracks[a].tempo == tracks[b].tempo &&
                               tracks[a].scale.steps == tracks[b].scale.steps;
      EXPECT_FALSE(sameSetting) << "same key, mode and tempo";
      EXPECT_NE(compositions[a].notes, compositions[b].notes);
    }
  }
}

TEST(MusicCatalogue, StylesAreVaried) {
  std::set<std::string> styles, leads;
  std::set<int> meters;
  for (const MusicTrack& track : Catalogue()) {
    styles.insert(track.style);
    meters.insert(track.beatsPerBar);
    // Leads are told apart by the instrument of the melody parts; accompaniment does not add to
    // the count.
    for (const MusicPart& part : track.parts) {
      if (part.role == PartRole::Melody) leads.insert(part.instrument->name);
    }
  }
  EXPECT_GE(styles.size(), 12u);
  EXPECT_GE(leads.size(), 8u);
  EXPECT_TRUE(meters.count(3)) << "a waltz at least";
}

}  // namespace
}  // namespace sky
