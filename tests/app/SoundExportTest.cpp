/*
 * Tests the export of one named sound to a WAV file and the command line that asks for it. The
 * export tests write into a temporary folder and tell the outcomes apart by code: 0 for written, 2
 * for an unknown name, 1 for a file that cannot be written.
 */
#include "app/SoundExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "art/sound/GameSounds.h"
#include "platform/audio/WavFile.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SoundExport : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("skyloft-wav-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Export(const std::string& name, const fs::path& file) { return ExportSound(name, file.string(), out_, err_); }

  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(SoundExport, WritesTheSoundAsTheGameMakesIt) {
  const fs::path file = dir_ / "tap.wav";
  ASSERT_EQ(Export("Tap", file), 0) << err_.str();
  // Compares whole files byte for byte, so a change in header or samples shows.
  EXPECT_EQ(ReadBytes(file), EncodeWav(*GameSounds::Effect("Tap").pcm()));
  EXPECT_NE(out_.str().find(file.string()), std::string::npos) << out_.str();
}

TEST_F(SoundExport, UnknownNameSaysWhereTheNamesAreAndWritesNothing) {
  // "tap" shows that upper and lower case matter, and "16x" that a number with a tail is not read
  // as 16.
  for (const std::string name : {"NoSuchEffect", "999", "16x", "tap"}) {
    SCOPED_TRACE(name);
    err_.str("");
    EXPECT_EQ(Export(name, dir_ / "out.wav"), 2);
    EXPECT_NE(err_.str().find("'" + name + "'"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("content/sounds.json"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("content/music.json"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(dir_ / "out.wav"));
  }
}

// The export does not create the missing parent folder.
TEST_F(SoundExport, FileThatCannotBeWrittenFails) { EXPECT_EQ(Export("Tap", dir_ / "no-such-folder" / "tap.wav"), 1); }

TEST(SoundExportCommandLine, TakesASoundAndAFile) {
  auto parsed = ParseCommandLine({"--render-sound", "Tap", "tap.wav", "--assets", "/tmp/a"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.renderSound, "Tap");
  EXPECT_EQ(parsed.options.renderSoundFile, "tap.wav");
  EXPECT_EQ(parsed.options.assetsDir, "/tmp/a");
  // Both a missing file name and an empty sound name are errors.
  EXPECT_NE(ParseCommandLine({"--render-sound", "Tap"}).error, "");
  EXPECT_NE(ParseCommandLine({"--render-sound", "", "tap.wav"}).error, "");
}

}  // namespace
}  // namespace sky
