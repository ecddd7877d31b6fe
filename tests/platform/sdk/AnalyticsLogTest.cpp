#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/sdk/AnalyticsLog.h"
#include "tests/platform/files/ScopedFileSizeLimit.h"
#include "tests/platform/files/TempFolder.h"

namespace sky::analytics {
namespace {
namespace fs = std::filesystem;

class AnalyticsLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::sink().Clear();
    Files::SetPersistentDataPath(temp.path());
  }
  void TearDown() override { Files::SetPersistentDataPath(""); }

  std::string Events() const {
    std::ifstream in(temp / AnalyticsLog::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every line of the file, each of which must be one whole event.
  std::vector<nlohmann::json> EventLines() const {
    std::vector<nlohmann::json> events;
    std::istringstream in(Events());
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
  }

  Engine engine;
  testutil::TempFolder temp;
};

// A named pipe in the file's place would block the game's first event for good (nobody reads it); anything but a
// regular file is moved aside, unread, and the events go on in a fresh file.
TEST_F(AnalyticsLogTest, APipeALinkOrAFolderInTheFilesPlaceIsMovedAsideAndTheEventsGoOn) {
  const std::string path = temp / AnalyticsLog::kFileName;
  for (const char* kind : {"named pipe", "link to dev-zero", "folder"}) {
    SCOPED_TRACE(kind);
    fs::remove_all(path);
    if (std::string(kind) == "named pipe") ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else if (std::string(kind) == "folder") fs::create_directory(path);
    else fs::create_symlink("/dev/zero", path);
    const fs::file_type type = fs::symlink_status(path).type();
    Debug::sink().Clear();
    AnalyticsLog::LogEvent(AnalyticsLog::EventLogin);
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines()[0]["event"], "login");
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(temp.path()))
      aside += entry.path().filename().string().rfind("analytics.jsonl.damaged-", 0) == 0 &&
               fs::symlink_status(entry.path()).type() == type;
    EXPECT_EQ(aside, 1);
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_NE(Debug::sink().entries()[0].text.find(path), std::string::npos);
    for (const auto& entry : fs::directory_iterator(temp.path()))
      if (entry.path() != path) fs::remove_all(entry.path());
  }
}

// On a full disk a line goes in whole or not at all, and a line torn before (a kill mid-write of another program,
// a damaged file) does not swallow the next event.
TEST_F(AnalyticsLogTest, ALineIsWrittenWholeOrNotAtAllAndATornLineDoesNotSwallowTheNext) {
  AnalyticsLog::LogEvent(AnalyticsLog::EventLogin);
  const std::string before = Events();
  {
    testutil::ScopedFileSizeLimit nearlyFullDisk(before.size() + 20);
    AnalyticsLog::LogEvent(AnalyticsLog::EventLevelStart, AnalyticsLog::ParameterLevelName, "RatingGame");
  }
  EXPECT_EQ(Events(), before) << "no torn line";
  std::ofstream(temp / AnalyticsLog::kFileName, std::ios::app | std::ios::binary) << R"({"time":"2026-)";
  AnalyticsLog::LogEvent(AnalyticsLog::EventLevelStart, AnalyticsLog::ParameterLevelName, "Main");
  const std::vector<nlohmann::json> lines = EventLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "login");
  EXPECT_TRUE(lines[1].is_discarded()) << "the torn line stays as it was";
  EXPECT_EQ(lines[2]["parameters"]["level_name"], "Main");
}

}  // namespace
}  // namespace sky::analytics
