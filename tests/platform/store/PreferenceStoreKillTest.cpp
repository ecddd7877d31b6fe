#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

// How the child makes its writes durable: each one at once, or as frames do (a background write once the flush delay
// has passed, one at a time, newer texts taking the place of waiting ones) with a write at once now and then.
enum class Writer { AtOnce, AsFramesDo };

// The child: continues the sequence k0, k1, ... from what the file holds.
[[noreturn]] void WriteKeysUntilKilled(const std::string& path, Writer writer) {
  Debug::SetEchoToStderr(false);
  PreferenceStore store(path);
  double clock = 0;
  for (int n = static_cast<int>(store.entries().size()); n < 10'000'000; ++n) {
    store.SetInt("k" + std::to_string(n), n);
    if (writer == Writer::AsFramesDo && n % 50 != 0) {
      store.FlushIfDue(clock += PreferenceStore::kFlushDelaySeconds);
      continue;
    }
    if (!store.Flush()) _exit(3);
  }
  _exit(0);
}

// Returns how many keys the file holds, after checking they are exactly k0..kN-1 with their own numbers.
int CheckPrefix(const std::string& text) {
  const DecodedPreferences decoded = DecodePreferences(text);
  EXPECT_TRUE(decoded.problems.empty()) << text.substr(0, 200);
  int n = 0;
  // Relies on entries() giving the order of writing; sorted as text, k10 would come before k2.
  for (const auto& [key, value] : decoded.value.entries()) {
    EXPECT_EQ(key, "k" + std::to_string(n));
    // A value of another type counts as -1, which no n equals, so it fails the comparison without
    // std::get throwing.
    EXPECT_EQ(std::get_if<std::int32_t>(&value) ? std::get<std::int32_t>(value) : -1, n) << key;
    ++n;
  }
  return n;
}

class PreferenceStoreKill : public ::testing::TestWithParam<Writer> {};

TEST_P(PreferenceStoreKill, FileAlwaysHoldsAPrefixOfTheWritesAfterSigkill) {
  testutil::TempFolder temp;
  const std::string path = temp / "prefs.json";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pauseMicroseconds(0, 6000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);

  int kills = 0;
  int durable = 0;
  for (; kills < 200 && std::chrono::steady_clock::now() < deadline; ++kills) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) WriteKeysUntilKilled(path, GetParam());
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;

    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
      EXPECT_EQ(durable, 0) << "the file vanished after kill " << kills;
      continue;
    }
    const int held = CheckPrefix(*text);
    EXPECT_GE(held, durable) << "a durable write was lost at kill " << kills;
    durable = held;
    if (::testing::Test::HasFailure()) break;
  }
  RecordProperty("kills", kills);
  RecordProperty("durableWrites", durable);
  EXPECT_GE(kills, 100) << "too few kills in the time allowed";
  EXPECT_GT(durable, 0) << "the writers never got a write through";
}

INSTANTIATE_TEST_SUITE_P(Writers, PreferenceStoreKill, ::testing::Values(Writer::AtOnce, Writer::AsFramesDo),
                         [](const auto& info) { return info.param == Writer::AtOnce ? "AtOnce" : "AsFramesDo"; });

}  // namespace
}  // namespace sky
