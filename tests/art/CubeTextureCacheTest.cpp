/*
 * Checks that painted cube faces survive from one start to the next through a file on disk. Each
 * test plays one or more starts: a cache is built over a path and a catalogue text, asked for
 * faces, saved, and the background write is waited for. The number of faces painted tells whether
 * they came from the file, and painting the same looks without a cache gives the expected pixels.
 * The log sink is shared by the whole process, so it is emptied before anything is counted in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/looks/CubeTexture.h"
#include "art/looks/CubeTextureCache.h"
#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

const std::string kCatalogue = R"({"sets":[{"idSet":1}]})";

struct NamedLook {
  std::string name;
  CubeLook look;
  std::uint32_t seed;
};

const std::vector<NamedLook>& Looks() {
  static const std::vector<NamedLook> looks{
      {"Set1.1", {{200, 40, 30, 255}, {255, 220, 200, 255}, CubePattern::Marble}, 7},
      {"Set1.2", {{30, 90, 200, 255}, {240, 240, 255, 255}, CubePattern::Symbol, CubeSymbol::Star}, 9},
      {"FullLine", {{240, 230, 200, 255}, {120, 90, 60, 255}, CubePattern::Wood}, 1}};
  return looks;
}

// Results keep the order of Looks(), so they compare index by index with PaintedDirectly().
std::vector<std::vector<std::uint8_t>> AskEveryFace(CubeTextureCache& cache) {
  std::vector<std::vector<std::uint8_t>> faces;
  for (const NamedLook& l : Looks()) faces.push_back(cache.Face(l.name, l.look, l.seed));
  return faces;
}

std::vector<std::vector<std::uint8_t>> PaintedDirectly() {
  std::vector<std::vector<std::uint8_t>> faces;
  for (const NamedLook& l : Looks()) faces.push_back(PaintCubeFace(l.look, kCubeTextureSize, l.seed));
  return faces;
}

// Binary mode keeps the bytes as they are on disk; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// next start reads them.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class CubeTextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::sink().Take(); }
  // A start: the faces asked for, the cache saved and its write landed.
  int Start(std::vector<std::vector<std::uint8_t>>* faces = nullptr, const std::string& catalogue = kCatalogue) {
    CubeTextureCache cache(path, catalogue);
    auto asked = AskEveryFace(cache);
    if (faces) *faces = std::move(asked);
    cache.Save();
    BackgroundWrites::Finish();
    return cache.paintedFaces();
  }
  testutil::TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order.
  const std::string path = folder / std::string(CubeTextureCache::kFileName);
};

TEST_F(CubeTextureCacheTest, ASecondStartReadsTheFacesAndPaintsNothing) {
  std::vector<std::vector<std::uint8_t>> first, second;
  EXPECT_EQ(Start(&first), 3);
  ASSERT_TRUE(fs::exists(path));
  const auto written = fs::last_write_time(path);
  EXPECT_EQ(Start(&second), 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first, PaintedDirectly());
  EXPECT_EQ(fs::last_write_time(path), written) << "nothing painted, nothing written";
  EXPECT_TRUE(Debug::sink().Take().empty());
}

TEST_F(CubeTextureCacheTest, ANewFaceIsPaintedAndTheFileKeepsTheOthers) {
  ASSERT_EQ(Start(), 3);
  {
    CubeTextureCache cache(path, kCatalogue);
    AskEveryFace(cache);
    const CubeLook extra{{10, 200, 10, 255}, {0, 0, 0, 255}, CubePattern::Checker};
    EXPECT_EQ(cache.Face("Set1.3", extra, 3), PaintCubeFace(extra, kCubeTextureSize, 3));
    // Three faces came from the file and one was new, so the count is 1, not 4.
    EXPECT_EQ(cache.paintedFaces(), 1);
    cache.Save();
    BackgroundWrites::Finish();
  }
  CubeTextureCache again(path, kCatalogue);
  AskEveryFace(again);
  // An empty look still paints nothing: the stored face is found without comparing the look.
  again.Face("Set1.3", {}, 3);
  EXPECT_EQ(again.paintedFaces(), 0);
}

// Whatever is in the file's place, the faces come out as painted, the file is written anew and the start after
// reads it; damage (not another catalogue's file) is said in one log line.
TEST_F(CubeTextureCacheTest, ADamagedOrForeignFileIsPaintedOverAndRewritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
    bool logged;
  } cases[] = {
      {"cut short by a byte", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 1); }, true},
      {"a pixel changed",
       [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         // Flips one bit and keeps the length, so a check of the file's size alone would miss it.
         bytes[bytes.size() / 2] ^= 0x10;
         WriteBytes(p, bytes);
       },
       true},
      {"bytes added at the end", [](const std::string& p) { WriteBytes(p, ReadBytes(p) + "more"); }, true},
      {"empty", [](const std::string& p) { WriteBytes(p, ""); }, true},
      {"random text", [](const std::string& p) { WriteBytes(p, std::string(5000, 'x')); }, true},
      {"the header alone", [](const std::string& p) { WriteBytes(p, ReadBytes(p).substr(0, 40)); }, true},
      {"a folder in its place",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       true},
      {"made for other looks", [&](const std::string& p) {
         // The names, looks and seeds stay the same and the file is whole; just the catalogue text
         // differs.
         fs::remove(p);
         CubeTextureCache other(p, "another catalogue");
         AskEveryFace(other);
         other.Save();
         BackgroundWrites::Finish();
       },
       false},
  };
  const auto painted = PaintedDirectly();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with no file, so the start below paints all three and writes a good file to
    // damage.
    fs::remove_all(path);
    ASSERT_EQ(Start(), 3);
    c.damage(path);
    // Drops what the preparation logged, so the count below covers just the start that meets the
    // damage.
    Debug::sink().Take();
    std::vector<std::vector<std::uint8_t>> faces;
    // One bad byte costs the whole file: all three faces are painted again, not just the one it
    // fell in.
    EXPECT_EQ(Start(&faces), 3);
    EXPECT_EQ(faces, painted);
    EXPECT_EQ(Debug::sink().Take().size(), c.logged ? 1u : 0u);
    EXPECT_EQ(Start(), 0) << "the file was written anew";
  }
  for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
}

}  // namespace
}  // namespace sky
