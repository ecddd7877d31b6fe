/*
 * Checks how the ads settings are read from JSON text and from a file. A good text fills the
 * members without a word in the log; a bad text or a missing file gives the defaults and a single
 * log line. The sink is shared between tests, so it is cleared before each test and again before
 * each bad case, which ties the counted line to one parse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "services/AdsSettings.h"

namespace sky {
namespace {

// desktopLoadsFail is true here because its default is false: a member that was skipped would
// show. The application id is joined with ~ and the reward id with /.
const char* const kGoodFile = R"({"ads": {
  "applicationId": "ca-app-pub-1234567890123456~1234567890",
  "reward_ID": "ca-app-pub-1234567890123456/0987654321",
  "testDevices": ["00112233445566778899AABBCCDDEEFF", "FFEEDDCCBBAA99887766554433221100", "0123456789ABCDEF0123456789ABCDEF"],
  "desktopLoadsFail": true}})";

class AdsSettingsTest : public testing::Test {
 protected:
  void SetUp() override { Debug::sink().Clear(); }
};

TEST_F(AdsSettingsTest, ReadsEveryMember) {
  AdsSettings s = AdsSettings::Parse(kGoodFile, "test");
  EXPECT_EQ(s.applicationId, "ca-app-pub-1234567890123456~1234567890");
  EXPECT_EQ(s.reward_ID, "ca-app-pub-1234567890123456/0987654321");
  ASSERT_EQ(s.testDevices.size(), 3u);
  EXPECT_EQ(s.testDevices[2], "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_TRUE(s.desktopLoadsFail);
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(AdsSettingsTest, TheShippedFileHoldsGooglesTestIdsAndThreeTestDevices) {
  AdsSettings s = AdsSettings::ReadFile(Files::StreamingAssetPath(AdsSettings::kFileName));
  // The message calls front() only when the check has failed, so there is an entry to read.
  EXPECT_TRUE(Debug::sink().entries().empty()) << Debug::sink().entries().front().text;
  EXPECT_EQ(s.applicationId, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(s.reward_ID, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(s.testDevices.size(), AdsSettings::kTestDeviceCount);
  EXPECT_FALSE(s.desktopLoadsFail);
}

TEST_F(AdsSettingsTest, ABadFileOrMemberLogsOneLineAndGivesTheDefaults) {
  // Each case breaks one thing: text that is not JSON, arrays nested 100 deep, no ads object, a /
  // where the application id needs ~, a number as reward id, 15 digits instead of 16 before the
  // slash, one test device instead of three, a device id in lower case, a string as flag. The
  // second value must appear in the log line.
  const std::pair<std::string, const char*> cases[] = {
      {"not json", "parse"},
      {std::string(100, '[') + std::string(100, ']'), "nesting"},
      {R"({"leaderboards": {}})", "no \"ads\" object"},
      {R"({"ads": {"applicationId": "ca-app-pub-3940256099942544/3347511713"}})", "\"applicationId\""},
      {R"({"ads": {"reward_ID": 5224354917}})", "\"reward_ID\""},
      {R"({"ads": {"reward_ID": "ca-app-pub-394025609994254/5224354917"}})", "\"reward_ID\""},
      {R"({"ads": {"testDevices": ["00112233445566778899AABBCCDDEEFF"]}})", "\"testDevices\""},
      {R"({"ads": {"testDevices": ["00112233445566778899aabbccddeeff", "FFEEDDCCBBAA99887766554433221100",
                                   "0123456789ABCDEF0123456789ABCDEF"]}})", "\"testDevices\""},
      {R"({"ads": {"desktopLoadsFail": "yes"}})", "\"desktopLoadsFail\""},
  };
  const AdsSettings defaults;
  for (const auto& [text, named] : cases) {
    SCOPED_TRACE(text);
    Debug::sink().Clear();
    AdsSettings s = AdsSettings::Parse(text, "services.json");
    EXPECT_EQ(s.applicationId, defaults.applicationId);
    EXPECT_EQ(s.reward_ID, defaults.reward_ID);
    EXPECT_TRUE(s.testDevices.empty());
    EXPECT_FALSE(s.desktopLoadsFail);
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Error);
    // The source name handed to Parse has to turn up in the line together with the part at fault.
    EXPECT_NE(Debug::sink().entries()[0].text.find("services.json"), std::string::npos);
    EXPECT_NE(Debug::sink().entries()[0].text.find(named), std::string::npos) << Debug::sink().entries()[0].text;
  }
}

TEST_F(AdsSettingsTest, AMissingFileLogsOneLineAndGivesTheDefaults) {
  // The test relies on the temp folder holding no file of this name; nothing creates it.
  const std::string path = (std::filesystem::temp_directory_path() / "skyloft-no-such-services.json").string();
  AdsSettings s = AdsSettings::ReadFile(path);
  EXPECT_EQ(s.reward_ID, AdsSettings().reward_ID);
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  EXPECT_NE(Debug::sink().entries()[0].text.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace sky
