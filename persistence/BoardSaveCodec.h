#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/JsonSave.h"
#include "platform/files/Files.h"
#include "platform/files/Loaded.h"

namespace sky {

// Largest board save text the reader takes, the same as the file reader's cap. A full board (two floors of 81 cubes) is
// about 12 KiB; anything near this size is not a save of this game.
inline constexpr std::size_t kMaxBoardSaveBytes = ReadCap::kBoardSave;

// Most completed floors a save may hold: the tallest tower the game can keep. Every completed floor stands as a block of
// its own (about 100 KB, measured on a resumed 2,000-floor tower), so 10,000 floors is about 1 GB, within what a
// desktop and a browser (2 GB of WebAssembly memory) hold; 100,000 would not fit. It is also far past any tower a player
// builds: at a floor a minute it is a week of unbroken play.
inline constexpr std::int32_t kMaxSavedFloors = 10000;

// The record as compact JSON with no white space, members in declaration order, floats in the fewest digits that read
// back to the same single-precision value (a whole float keeps a ".0", so 95 is written 95.0). No byte-order mark.
std::string EncodeBoardSave(const JsonSave& save);

// The whole content of a board save file: the UTF-8 byte-order mark EF BB BF followed by EncodeBoardSave.
std::string BoardSaveFileText(const JsonSave& save);

// Reads a board save, with or without the byte-order mark. Never fails and touches no file; fileName only labels the
// problems. Members missing from the text keep the new-record values and unknown members are ignored. Damage is a
// problem naming the entry ("FirstFloor[3].IdMaterial"): a top-level member of the wrong type or out of range keeps its
// new-record value, a damaged rotation leaves all four components at theirs, a damaged cube is left out (never turned
// into a cube at the origin), and text that is not a JSON object, is nested too deeply or is larger than
// kMaxBoardSaveBytes gives the new record.
Loaded<JsonSave> DecodeBoardSave(std::string_view text, std::string_view fileName = {});

}  // namespace sky
