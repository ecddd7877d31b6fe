#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Kinds of damage a file on a player's disk meets (cut writes, bit rot, hand edits, tools, hostile swaps), and a
// bounded run of the real game binary to feed them to.
namespace sky::damagetest {

enum class Damage {
  Empty,
  Truncated,
  Random,
  Huge,          // 200 MB, sparse: nothing is written but its first bytes
  NamedPipe,
  LinkToDevZero,
  Folder,
  WrongTypes,    // every member of the top object turned into a value of another type
  DeepNesting,
  InvalidUtf8,   // bytes that are no UTF-8 inside the first string (or the middle)
  MisplacedBom,  // a byte-order mark after the first character
};

const std::vector<Damage>& AllDamage();
const char* NameOf(Damage damage);
// Whether the damage leaves something other than a regular file in the path.
bool IsSpecialFile(Damage damage);

// Puts `damage` of the sound text `sound` at `path` (which must not exist yet); returns the bytes written for a
// regular file (for Huge: the bytes at its start).
std::string Inflict(Damage damage, const std::filesystem::path& path, const std::string& sound, unsigned seed);

// Whether the damaged original is still in `folder`, as it was: at its name, or moved or copied aside as
// "<name>.damaged-*"; a file the game appends to may have grown after it.
bool KeptSomewhere(const std::filesystem::path& folder, const std::string& name, Damage damage, const std::string& bytes);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

struct GameRun {
  bool finished = false;  // false: it did not end within the time allowed and was killed
  int exitCode = -1;      // -1 when a signal ended it (a crash)
  std::string out, err;
};

// Runs the game binary named by SKYLOFT_TEST_BIN with `arguments`, `input` on its standard input, for at most `limit`.
GameRun RunGame(const std::vector<std::string>& arguments, const std::string& input, std::chrono::seconds limit,
                const std::filesystem::path& scratch);

// The warning and error lines of a run's log that contain `text`.
std::vector<std::string> ProblemLinesNaming(const std::string& log, const std::string& text);

// A file's path as a test name: every character but letters and digits becomes "_".
inline std::string FileAsTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace sky::damagetest
