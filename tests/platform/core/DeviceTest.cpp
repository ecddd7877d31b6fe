#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"

#include <filesystem>

namespace sky {
namespace {

TEST(Device, LocaleCodesMapToEngineLanguageNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},           {"uk_UA.UTF-8", "Ukrainian"},        {"ru", "Russian"},
      {"be_BY", "Belarusian"},              {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh-Hant", "ChineseTraditional"},
      {"zh_TW", "ChineseTraditional"},      {"zh", "Chinese"},                   {"pt_BR", "Portuguese"},
      {"ar_EG.UTF-8", "Arabic"},            {"xx_YY", "Unknown"},                {"de_DE@euro", "German"},
  };
  for (auto [locale, expected] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), expected) << locale;
}

TEST(Device, LanguageNameOrLocaleCanBeSet) {
  Device::SetSystemLanguage("French");
  EXPECT_EQ(Device::systemLanguage(), "French");
  Device::SetSystemLanguage("ko_KR.UTF-8");
  EXPECT_EQ(Device::systemLanguage(), "Korean");
}

TEST(Device, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("skyloft-device-" + std::to_string(::getpid()));
  Files::SetPersistentDataPath(folder.string());
  const std::string id = Device::uniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Device::uniqueIdentifier(), id);
  EXPECT_EQ(Files::ReadAllText((folder / "device-id").string()), id);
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
  Device::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@example.com", "https://example.com/page"}));
}

TEST(Device, SetClockMovesOnWithEngineTimeAndOffsets) {
  Engine engine;
  auto start = Device::Clock::time_point{} + std::chrono::hours(24 * 365 * 50);
  Device::SetNow(start);
  for (int i = 0; i < 60; ++i) engine.Frame(1 / 60.0);
  Device::AdvanceClock(std::chrono::hours(25));
  auto elapsed = std::chrono::duration<double>(Device::Now() - start).count();
  EXPECT_NEAR(elapsed, 25 * 3600 + 1.0, 1e-3);
  Device::ResetClock();
}

TEST(Random, SeededRunsRepeatAndStayInRange) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 7));
  Random::Seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 7), first[static_cast<std::size_t>(i)]);
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 7);
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Value();
    EXPECT_TRUE(f >= 0 && f <= 1);
  }
}

}  // namespace
}  // namespace sky
