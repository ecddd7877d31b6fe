#include "app/DataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped data to damage.
class DataCopy {
 public:
  DataCopy() { fs::copy(SKYLOFT_DATA_DIR, folder_.path(), fs::copy_options::recursive); }
  const std::string& path() const { return folder_.path(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }

  // Replaces the first `from` of the file with `to`; the case is void if the shipped file has no `from`.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = Files::ReadAllText(*this / file).value_or("");
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(*this / file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  testutil::TempFolder folder_;
};

struct CheckRun {
  int result;
  std::string output;
};

CheckRun RunCheck(const std::string& folder) {
  std::ostringstream out;
  const int result = CheckData(folder, out);
  return {result, "\n" + out.str()};  // every line starts after a line break
}

TEST(DataCheck, ShippedDataPasses) {
  const CheckRun run = RunCheck(SKYLOFT_DATA_DIR);
  EXPECT_EQ(run.result, 0) << run.output;
}

// One damaged entry in each kind of content file: the check fails, and its output names the file and the entry.
TEST(DataCheck, OneDamagedEntryInAnyKindOfFileFailsTheCheckNamingFileAndEntry) {
  struct Case {
    const char* name;
    std::function<void(const DataCopy&)> damage;
    const char* file;
    const char* entry;
  };
  const Case cases[] = {
      {"a language without its font", [](const DataCopy& d) { d.Replace("content/languages.json", R"("font")", R"("fnt")"); },
       "content/languages.json", "languages[0]: has no text \"font\""},
      {"a language entry that is not an object",
       [](const DataCopy& d) { d.Replace("content/languages.json", R"("languages": [)", R"("languages": [7, )"); },
       "content/languages.json", "languages[0]: is not an object"},
      {"a language file entry without a value",
       [](const DataCopy& d) { d.Replace("lang/French.json", R"("value": " m")", R"("valeur": " m")"); },
       "lang/French.json", "entry 1 (\"MetrText\"): has no text key and value"},
      {"a language file without one key",
       [](const DataCopy& d) { d.Replace("lang/German.json", R"("key": "MetrText")", R"("key": "MeterText")"); },
       "lang/German.json", "key \"MetrText\": is missing"},
      {"a language file that is missing", [](const DataCopy& d) { fs::remove(d / "lang/Polish.json"); },
       "lang/Polish.json", "the file is missing"},
      {"an effect with an unknown instrument",
       [](const DataCopy& d) { d.Replace("content/sounds.json", R"("woodblock")", R"("wood")"); }, "content/sounds.json",
       "effect \"Tap\": notes[0]: unknown instrument \"wood\""},
      {"an effect the game plays is missing",
       [](const DataCopy& d) { d.Replace("content/sounds.json", R"("Tap":)", R"("Tapp":)"); }, "content/sounds.json",
       "effect \"Tap\": is missing"},
      {"a track in no key", [](const DataCopy& d) { d.Replace("content/music.json", R"("key": "F")", R"("key": "H")"); },
       "content/music.json", "track 1: \"key\" = \"H\""},
      {"an ads identifier of the wrong form",
       [](const DataCopy& d) { d.Replace("content/services.json", "ca-app-pub-3940256099942544/", "ca-app-pub-39402560/"); },
       "content/services.json", "\"ads\".\"reward_ID\": must be an AdMob id"},
      {"an ads switch that is not true or false",
       [](const DataCopy& d) { d.Replace("content/services.json", R"("desktopLoadsFail": false)", R"("desktopLoadsFail": 0)"); },
       "content/services.json", "\"ads\".\"desktopLoadsFail\""},
      {"a font that is not a list of files",
       [](const DataCopy& d) { d.Replace("content/fonts.json", R"("Korean": [)", R"("Korean": "x.ttf", "Unused": [)"); },
       "content/fonts.json", "\"Korean\": must be a list of font file paths"},
      {"a default font that is not listed",
       [](const DataCopy& d) { d.Replace("content/fonts.json", R"("defaultFont": "Latin")", R"("defaultFont": "Latim")"); },
       "content/fonts.json", "\"defaultFont\": names \"Latim\""},
      {"a font list that is missing", [](const DataCopy& d) { fs::remove(d / "content/fonts.json"); }, "content/fonts.json",
       "the file is missing"},
      {"a data file that cannot be read",
       [](const DataCopy& d) { fs::create_symlink("loop.json", d / "content/loop.json"); }, "content/loop.json",
       "cannot be read"},
      {"a data file that is not JSON", [](const DataCopy& d) { d.Replace("content/music.json", "{", "{{"); },
       "content/music.json", "[json.exception.parse_error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataCopy data;
    c.damage(data);
    const CheckRun run = RunCheck(data.path());
    EXPECT_EQ(run.result, 1);
    EXPECT_NE(run.output.find("\n" + std::string(c.file) + ": " + c.entry), std::string::npos) << run.output;
  }
}

TEST(DataCheck, EveryProblemIsReportedNotOnlyTheFirst) {
  DataCopy data;
  data.Replace("content/languages.json", R"("font")", R"("fnt")");
  data.Replace("content/services.json", "ca-app-pub-3940256099942544/", "ca-app-pub-39402560/");
  fs::remove(data / "content/fonts.json");
  const CheckRun run = RunCheck(data.path());
  EXPECT_EQ(run.result, 1);
  for (const char* file : {"content/languages.json", "content/services.json", "content/fonts.json"})
    EXPECT_NE(run.output.find(file), std::string::npos) << file << "\n" << run.output;
}

TEST(DataCheck, AFolderThatIsNotThereIsReportedNotFatal) {
  const CheckRun run = RunCheck("/nonexistent/skyloft-assets");
  EXPECT_EQ(run.result, 1);
  EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("content/languages.json: the file is missing"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sky
