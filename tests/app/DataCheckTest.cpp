#include "app/DataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

TEST(DataCheck, ShippedDataPasses) {
  std::ostringstream out;
  EXPECT_EQ(CheckData(SKYLOFT_DATA_DIR, out), 0) << out.str();
}

TEST(DataCheck, LanguageFileThatLacksAKeyOrStopsEarlyIsNamed) {
  struct Case {
    const char* name;
    const char* frenchText;
    const char* problem;
  };
  const Case cases[] = {
      {"a key missing", R"({"items": {"a": {"key": "PlayTxt", "value": "Jouer"}}})", "its keys differ"},
      {"a repeated key", R"({"items": {"a": {"key": "PlayTxt", "value": "1"}, "b": {"key": "PlayTxt", "value": "2"}}})",
       "repeats the key \"PlayTxt\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TempFolder assets;
    fs::copy(SKYLOFT_DATA_DIR, assets.path(), fs::copy_options::recursive);
    std::ofstream(assets / "lang/French.json", std::ios::trunc) << c.frenchText;
    std::ostringstream out;
    EXPECT_EQ(CheckData(assets.path(), out), 1);
    EXPECT_NE(out.str().find("lang/French.json"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(c.problem), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace sky
