/*
 * Checks how the device's language, identity, links and clock behave, and that random numbers
 * repeat under a seed. Device keeps its state for the whole process, so the tests that change the
 * data folder, the URL opener or the environment put them back at the end. The identity tests use
 * folders named after the process id, so runs at the same time do not share files.
 */
#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace sky {
namespace {

TEST(Device, LocaleCodesMapToEngineLanguageNames) {
  // The encoding after the dot and the modifier after @ are ignored, and the region or script
  // matters for Chinese: zh_TW and zh-Hant both give ChineseTraditional, bare zh gives Chinese. An
  // unlisted code gives Unknown and not English.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},           {"uk_UA.UTF-8", "Ukrainian"},        {"ru", "Russian"},
      {"be_BY", "Belarusian"},              {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh-Hant", "ChineseTraditional"},
      {"zh_TW", "ChineseTraditional"},      {"zh", "Chinese"},                   {"pt_BR", "Portuguese"},
      {"ar_EG.UTF-8", "Arabic"},            {"xx_YY", "Unknown"},                {"de_DE@euro", "German"},
  };
  for (auto [locale, expected] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), expected) << locale;
}

// A text that is already a language name is kept, while a locale code is translated first.
TEST(Device, LanguageNameOrLocaleCanBeSet) {
  Device::SetSystemLanguage("French");
  EXPECT_EQ(Device::systemLanguage(), "French");
  Device::SetSystemLanguage("ko_KR.UTF-8");
  EXPECT_EQ(Device::systemLanguage(), "Korean");
}

// The environment is read in gettext's order; LANGUAGE may list several languages.
TEST(Device, SystemLanguageComesFromTheEnvironmentInGettextOrder) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // An empty variable counts as unset. LANGUAGE wins, and its first item decides: uk:ru:en gives
  // Ukrainian. LC_ALL, LC_MESSAGES and LANG follow in that order. The value C in LC_ALL is passed
  // over in favour of LANG, while POSIX with nothing else to turn to gives English.
  const Case cases[] = {
      {"uk:ru:en", "de_DE.UTF-8", "", "fr_FR.UTF-8", "Ukrainian"},
      {"", "de_DE.UTF-8", "it_IT", "fr_FR.UTF-8", "German"},
      {"", "", "it_IT", "fr_FR.UTF-8", "Italian"},
      {"", "C", "", "zh_TW.UTF-8", "ChineseTraditional"},
      {"", "", "", "POSIX", "English"},
  };
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  // Copied into strings because setenv may invalidate what getenv returned. An empty optional
  // marks a variable that was not set, which the loop at the end removes again instead of leaving
  // it empty.
  for (const char* name : names) saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
  for (const auto& c : cases) {
    const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 4; ++i) ::setenv(names[i], values[i], 1);
    Device::SetSystemLanguage("");
    EXPECT_EQ(Device::systemLanguage(), c.expected) << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
  }
  for (int i = 0; i < 4; ++i) {
    if (saved[i])
      ::setenv(names[i], saved[i]->c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
  Device::SetSystemLanguage("English");
}

TEST(Device, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("skyloft-device-" + std::to_string(::getpid()));
  Files::SetPersistentDataPath(folder.string());
  const std::string id = Device::uniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Device::uniqueIdentifier(), id);
  // The file holds the bare id with no line end after it.
  EXPECT_EQ(Files::ReadAllText((folder / "device-id").string()), id);
  Files::SetPersistentDataPath("");
  fs::remove_all(folder);
}

// One damaged copy of the id never gives the player a new identity (a new leaderboard account, the old name and rank
// orphaned): it is moved aside, named in the log and restored from the other copy. Only when both are gone does a new
// id start, and the log says so.
TEST(Device, TheIdentitySurvivesADamagedCopyAndANewOneIsSaidOutLoud) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("skyloft-device-copies-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  Files::SetPersistentDataPath(folder.string());
  // The id is remembered in memory, so without this call the next one would return the old id and
  // not look at the folder.
  Device::ForgetUniqueIdentifier();
  const std::string id = Device::uniqueIdentifier();
  ASSERT_EQ(Files::ReadAllText((folder / "device-id.copy").string()), id);
  const auto count = [&](const std::string& text) {
    int n = 0;
    // Info lines are skipped, so a message must have been logged at a higher level to count.
    for (const LogEntry& line : Debug::sink().entries()) n += line.level != LogLevel::Info && line.text.find(text) != std::string::npos;
    return n;
  };
  const auto asideCount = [&](const std::string& name) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().filename().string().rfind(name + ".damaged-", 0) == 0;
    return n;
  };
  struct Case {
    const char* file;
    std::string damage;
  };
  // The z text has the right length of 32 but the wrong characters. The last case is the right id
  // plus a line end, which already counts as damage.
  const Case cases[] = {{"device-id", ""}, {"device-id", "0123"}, {"device-id", std::string(32, 'z')},
                        {"device-id.copy", "not an id at all, not at all!!!"}, {"device-id", id + "\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " holding \"" + c.damage + "\"");
    std::ofstream(folder / c.file, std::ios::trunc) << c.damage;
    // Copies set aside pile up over the cases, four of which damage device-id, so the check is for
    // one more than before.
    const int asideBefore = asideCount(c.file);
    Debug::sink().Clear();
    Device::ForgetUniqueIdentifier();
    EXPECT_EQ(Device::uniqueIdentifier(), id);
    EXPECT_EQ(asideCount(c.file), asideBefore + 1) << "the damaged copy is kept aside";
    EXPECT_EQ(count((folder / c.file).string() + " is damaged"), 1);
    EXPECT_EQ(Files::ReadAllText((folder / "device-id").string()), id);
    // Both files hold the id again, which also gives the next case two good copies to start from.
    EXPECT_EQ(Files::ReadAllText((folder / "device-id.copy").string()), id);
  }

  // One copy is gone and the other unreadable, so neither can supply the old id.
  fs::remove(folder / "device-id");
  std::ofstream(folder / "device-id.copy", std::ios::trunc) << "damaged";
  Debug::sink().Clear();
  Device::ForgetUniqueIdentifier();
  const std::string fresh = Device::uniqueIdentifier();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(count("Every copy of the device id is damaged; this device starts a new identity " + fresh), 1);
  Device::ForgetUniqueIdentifier();
  Files::SetPersistentDataPath("");
  fs::remove_all(folder);
}

TEST(Device, OnlyKnownLinkKindsAreOpened) {
  std::vector<std::string> opened;
  Device::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Device::OpenURL("mailto:support@example.com");
  Device::OpenURL("https://example.com/page");
  Device::OpenURL("file:///etc/passwd");
  Device::OpenURL("--help");
  // The opener refers to the local vector, so it must be removed before the test returns.
  Device::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@example.com", "https://example.com/page"}));
}

TEST(Device, SetClockMovesOnWithEngineTimeAndOffsets) {
  Engine engine;
  // A fixed start, 50 times 365 days after the clock's epoch, keeps the result independent of the
  // day of the run.
  auto start = Device::Clock::time_point{} + std::chrono::hours(24 * 365 * 50);
  Device::SetNow(start);
  for (int i = 0; i < 60; ++i) engine.Frame(1 / 60.0);
  Device::AdvanceClock(std::chrono::hours(25));
  auto elapsed = std::chrono::duration<double>(Device::Now() - start).count();
  // 25 hours are 90000 seconds, and 60 frames of 1/60 second add one more. The tolerance absorbs
  // rounding in the frame times.
  EXPECT_NEAR(elapsed, 25 * 3600 + 1.0, 1e-3);
}

TEST(Random, SeededRunsRepeatAndStayInRange) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 7));
  Random::Seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 7), first[static_cast<std::size_t>(i)]);
  // The upper bound is excluded, so Range(0, 7) gives 0 to 6. Equal bounds give that bound itself.
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 7);
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Value();
    EXPECT_TRUE(f >= 0 && f <= 1);
  }
}

}  // namespace
}  // namespace sky
