#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

class BackgroundWritesTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::sink().Clear(); }
  void TearDown() override { BackgroundWrites::Finish(); }
  testutil::TempFolder temp;
};

// Many texts for two files asked for in a burst: each file ends as its last text, a reader never sees an older one
// after a newer one, and no temporary file is left behind.
TEST_F(BackgroundWritesTest, EveryFileEndsAsItsLatestTextAndReadersSeeIt) {
  const std::string a = temp / "a.json", b = temp / "b.json";
  for (int n = 0; n < 200; ++n) {
    BackgroundWrites::Submit(a, "a" + std::to_string(n));
    BackgroundWrites::Submit(b, "b" + std::to_string(n));
    if (n % 37 == 0) {
      EXPECT_EQ(Files::ReadAllText(a), "a" + std::to_string(n));
    }
  }
  EXPECT_EQ(Files::ReadAllText(b), "b199");
  BackgroundWrites::Finish();
  EXPECT_EQ(Files::ReadAllText(a), "a199");
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(temp.path())) entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 2) << "temporary files were left";
  EXPECT_TRUE(Debug::sink().entries().empty());
}

// The worker never logs: a failure is said once, on the main thread, when the app reports the ended writes.
TEST_F(BackgroundWritesTest, AFailedWriteIsToldOnceWhenReported) {
  const std::string path = temp / "gone/a.json";
  const auto ticket = BackgroundWrites::Submit(path, "text");
  BackgroundWrites::WaitFor(path);
  ASSERT_TRUE(ticket->finished());
  EXPECT_FALSE(ticket->outcome().written);
  EXPECT_TRUE(Debug::sink().entries().empty());
  BackgroundWrites::Report();
  BackgroundWrites::Report();
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Error);
  EXPECT_NE(Debug::sink().entries()[0].text.find("Could not save " + path), std::string::npos);
}

}  // namespace
}  // namespace sky
