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

// Most completed floors a save may hold: the tallest tower the game can keep. A resumed tower restores its floors at
// once, but every floor completed in play stands as a block of its own (about 100 KB, measured by building 2,000), so
// 10,000 floors is about 1 GB, within what a desktop and a browser (2 GB of WebAssembly memory) hold; 100,000 would
// not fit. It is also far past any tower a player builds: at a floor a minute it is a week of unbroken play.
inline constexpr std::int32_t kMaxSavedFloors = 10000;

// The record as compact JSON with no white space, members in declaration order, floats in the fewest digits that read
// back to the same single-precision value (a whole float keeps a ".0", so 95 is written 95.0). No byte-order mark.
std::string EncodeBoardSave(const JsonSave& save);

// The whole content of a board save file: the UTF-8 byte-order mark EF BB BF followed by EncodeBoardSave.
std::string BoardSaveFileText(const JsonSave& save);

// Reads a board save, with or without the byte-order mark. Never fails and touches no file; fileName only labels the
// problems. Members missing from the text keep the new-record values, at every level (a cube without "IdMaterial" has
// material 0), and unknown members are ignored; a whole number may be written as a float (1.0) and a bool as 0 or 1.
// Only what cannot be read is damage, a problem naming the entry ("FirstFloor[3].IdMaterial"): a top-level member of
// the wrong type or out of range keeps its new-record value, a damaged rotation leaves all four components at theirs,
// a damaged cube is left out, and text that is not a JSON object, is nested too deeply or is larger than
// kMaxBoardSaveBytes gives the new record.
Loaded<JsonSave> DecodeBoardSave(std::string_view text, std::string_view fileName = {});

}  // namespace sky
