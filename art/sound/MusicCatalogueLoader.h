#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/sound/MusicTrack.h"
#include "art/sound/SoundDataError.h"
#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kMusicFile = "content/music.json";

// Reads the music catalogue of data/content/music.json:
// { "tracks": [ { "id": 1, "name": "..", "style": "..", "color": [r, g, b, a], "key": "F", "mode": "major",
//   "melodyScale": "full" | "pentatonic", "tempo": bpm, "meter": beats per bar, "swing": 0 .. 0.4, "seed": n,
//   "sections": { "A": { "chords": ["I", "vi", ..], "chordBeats": 4 }, .. }, "form": ["A", "A", "B", "A"],
//   "reverb": { "room": .., "level": .. }, "echo": { "beats": .., "feedback": .. },
//   "parts": [ { "role": "melody" | "counter" | "bass" | "chords" | "arpeggio" | "drum", "instrument": "..",
//     "pattern": "..", "fill": "..", "octave": n, "pitch": note, "gain": .., "pan": .., "reverb": .., "echo": ..,
//     "density": .., "rate": n, "gate": .., "sections": ["B"] } ] } ] }.
// Ids must be unique and positive. A track it cannot use is left out and reported as a problem naming the track and
// field; the others load. Never throws.
Loaded<std::vector<MusicTrack>> LoadMusicCatalogue(std::string_view jsonText);

// nullptr when no track has that id.
const MusicTrack* FindTrack(const std::vector<MusicTrack>& tracks, int id);

// The data check of content/music.json: every track reads, and there is at least one.
std::vector<DataProblem> CheckMusicData(const std::string& assetsFolder);

}  // namespace sky
