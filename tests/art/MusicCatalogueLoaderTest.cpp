/*
 * Feeds the music loader JSON text built in memory and checks both halves of its result, the
 * tracks that loaded and the problems it met. The cases start from one valid track, in which a
 * text replacement breaks a single thing, or from a short document that is wrong as a whole. A bad
 * track must cost no more than itself: it is reported with its file and entry, and its neighbours
 * still load.
 */
#include "art/sound/MusicCatalogueLoader.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// A small valid track; each bad case below breaks one thing in it.
std::string Track(const std::string& replace = "", const std::string& with = "") {
  std::string json = R"({"tracks": [{"id": 3, "name": "Test Tune", "color": [10, 20, 30, 255], "key": "F#",
    "mode": "dorian", "tempo": 120, "meter": 4, "seed": 5,
    "sections": {"A": {"chords": ["i7", "IV", "bVII", "V"], "chordBeats": 4}},
    "form": ["A", "A", "A"],
    "parts": [{"role": "melody", "instrument": "flute"},
              {"role": "bass", "instrument": "sub_bass", "pattern": "walking", "octave": 2},
              {"role": "drum", "instrument": "kick", "pattern": "X...x...", "fill": "XxXx"}]}]})";
  // Just the first match is replaced. Text that is not found leaves the track valid, so a bad case
  // with a mistyped search text fails on its problem count instead of passing unnoticed.
  if (!replace.empty()) {
    const auto at = json.find(replace);
    if (at != std::string::npos) json.replace(at, replace.size(), with);
  }
  return json;
}

TEST(MusicCatalogueLoader, ReadsATrack) {
  const auto tracks = LoadMusicCatalogue(Track()).value;
  ASSERT_EQ(tracks.size(), 1u);
  const MusicTrack& t = tracks[0];
  EXPECT_EQ(t.id, 3);
  EXPECT_EQ(t.name, "Test Tune");
  EXPECT_EQ(t.color, (std::array<uint8_t, 4>{10, 20, 30, 255}));
  EXPECT_EQ(t.key, 6);
  EXPECT_EQ(t.scale.steps, (std::vector<int>{0, 2, 3, 5, 7, 9, 10}));
  ASSERT_EQ(t.sections.size(), 1u);
  // The dorian seventh step is already 10, so the flat in bVII leaves it there and does not lower
  // it to 9.
  EXPECT_EQ(t.sections[0].chords[2].root, 10);
  // The form is stored as indices into the sections, here three times section 0.
  EXPECT_EQ(t.form, (std::vector<int>{0, 0, 0}));
  // Four chords of 4 beats make 16 beats a pass, and three passes make 48. At 120 beats a minute a
  // beat lasts half a second, hence the 24 seconds below.
  EXPECT_EQ(t.TotalBeats(), 48);
  EXPECT_DOUBLE_EQ(t.LoopSeconds(), 24.0);
  EXPECT_EQ(t.LoopFrames(44100), 24 * 44100);
  ASSERT_EQ(t.parts.size(), 3u);
  EXPECT_EQ(t.parts[1].role, PartRole::Bass);
  EXPECT_EQ(t.parts[2].fill, "XxXx");
  EXPECT_EQ(FindTrack(tracks, 3), &tracks[0]);
}

TEST(MusicCatalogueLoader, ABadTrackIsLeftOutAndNamedWhileTheOthersLoad) {
  // Cuts the bare track object out of its document: 12 characters of {"tracks": [ in front and the
  // closing ]} behind, 14 in all. A change to the wrapper in Track() has to be followed here and
  // in the DuplicateId case.
  const std::string good = Track().substr(12, Track().size() - 14);
  std::string bad = Track("\"id\": 3", "\"id\": 4");
  // It gets an id of its own, so that the bad key is its one fault and the problem can be told by
  // "track 4".
  bad = bad.substr(12, bad.size() - 14);
  bad.replace(bad.find("\"F#\""), 4, "\"H\"");
  // The bad track comes first, so the good one loads only if the loader carries on after a
  // failure.
  const auto tracks = LoadMusicCatalogue("{\"tracks\": [" + bad + ", " + good + "]}");
  ASSERT_EQ(tracks.value.size(), 1u);
  EXPECT_EQ(tracks.value[0].id, 3);
  ASSERT_EQ(tracks.problems.size(), 1u);
  EXPECT_EQ(tracks.problems[0].file, "content/music.json");
  EXPECT_EQ(tracks.problems[0].entry, "track 4");
}

// A form that plays section A count times; the first pass is written outside the loop, so a count
// below 1 still gives one. With 30 passes of 16 beats at half a second each, the loop comes to 240
// seconds.
std::string ManyPasses(int count) {
  std::string form = "[\"A\"";
  for (int i = 1; i < count; ++i) form += ", \"A\"";
  return form + "]";
}

// The label becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores. The message is a piece of the expected text, not the whole of it.
struct BadTrackCase {
  const char* label;
  std::string json;
  const char* message;
};

class BadMusicData : public testing::TestWithParam<BadTrackCase> {};

// Exactly one problem is asked for, so a fault that sets off follow-up reports fails as well.
TEST_P(BadMusicData, IsReportedWithAClearMessage) {
  const auto tracks = LoadMusicCatalogue(GetParam().json);
  ASSERT_EQ(tracks.problems.size(), 1u);
  EXPECT_EQ(tracks.problems[0].file, "content/music.json");
  const std::string text = tracks.problems[0].Text();
  EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
}

// A replacement has to leave the JSON well formed, or the case would end at the parser and never
// reach its own check. NoParts therefore renames the key instead of cutting the list out, and
// ChordsLeaveHalfABar adds a whole section B whose single chord fills 2 beats of a 4-beat bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMusicData,
    testing::Values(
        BadTrackCase{"NotJson", "[1, 2", "music.json: not valid JSON"},
        BadTrackCase{"NoTracks", "{\"songs\": []}", "missing \"tracks\""},
        BadTrackCase{"TrackNotObject", "{\"tracks\": [7]}", "tracks[0]: a track must be an object"},
        BadTrackCase{"NoId", Track("\"id\": 3,", ""), "missing \"id\""},
        BadTrackCase{"ZeroId", Track("\"id\": 3", "\"id\": 0"), "\"id\" = 0 is outside"},
        BadTrackCase{"DuplicateId", "{\"tracks\": [" + Track().substr(12, Track().size() - 14) + ", " +
                                        Track().substr(12, Track().size() - 14) + "]}",
                     "track 3: the id is used twice"},
        BadTrackCase{"ColourOutOfRange", Track("[10, 20, 30, 255]", "[10, 20, 300, 255]"), "0 .. 255"},
        BadTrackCase{"ColourTooShort", Track("[10, 20, 30, 255]", "[10, 20]"), "[r, g, b, a]"},
        BadTrackCase{"UnknownKey", Track("\"F#\"", "\"H\""), "\"key\" = \"H\""},
        BadTrackCase{"UnknownMode", Track("\"dorian\"", "\"blues\""), "unknown mode \"blues\""},
        BadTrackCase{"BadChord", Track("\"bVII\"", "\"VIII\""), "\"VIII\" is not a chord numeral"},
        BadTrackCase{"ChordsLeaveHalfABar", Track("\"chordBeats\": 4}", "\"chordBeats\": 4}, \"B\": {\"chords\": [\"I\"], \"chordBeats\": 2}"), "do not fill whole bars"},
        BadTrackCase{"FormNamesUnknownSection", Track("[\"A\", \"A\", \"A\"]", "[\"A\", \"B\"]"),
                     "section \"B\", which \"sections\" does not define"},
        BadTrackCase{"UnknownInstrument", Track("\"flute\"", "\"kazoo\""), "parts[0]: unknown instrument \"kazoo\""},
        BadTrackCase{"UnknownRole", Track("\"melody\"", "\"solo\""), "unknown role \"solo\""},
        BadTrackCase{"UnknownPattern", Track("\"walking\"", "\"running\""), "unknown pattern \"running\""},
        BadTrackCase{"BadDrumGrid", Track("\"X...x...\"", "\"X..o\""), "may hold only"},
        BadTrackCase{"TempoTooFast", Track("\"tempo\": 120", "\"tempo\": 900"), "\"tempo\" = 900"},
        BadTrackCase{"LoopTooLong", Track("[\"A\", \"A\", \"A\"]", ManyPasses(30)), "the loop lasts"},
        BadTrackCase{"NoParts", Track("\"parts\": [", "\"other\": ["), "missing \"parts\""}),
    [](const testing::TestParamInfo<BadTrackCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sky
