/*
 * Checks LogSink by itself: entries come back in the order added, Take empties the sink, and its
 * size stays capped.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace sky {
namespace {

TEST(Log, SinkKeepsLevelsInOrderAndTakeEmptiesIt) {
  LogSink sink;
  sink.Add(LogLevel::Info, "a");
  sink.Add(LogLevel::Warning, "b");
  sink.Add(LogLevel::Error, "c");
  EXPECT_TRUE(sink.Contains("b"));
  auto taken = sink.Take();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[2].level, LogLevel::Error);
  EXPECT_STREQ(LogLevelName(taken[1].level), "warning");
  EXPECT_TRUE(sink.entries().empty());
}

TEST(Log, ALongSessionKeepsOnlyTheLatestLines) {
  LogSink sink;
  // Three times the capacity must push old lines out, so the last text has to be the highest
  // index.
  for (std::size_t i = 0; i < LogSink::kCapacity * 3; ++i) sink.Add(LogLevel::Info, std::to_string(i));
  EXPECT_LE(sink.entries().size(), LogSink::kCapacity);
  EXPECT_EQ(sink.entries().back().text, std::to_string(LogSink::kCapacity * 3 - 1));
}

}  // namespace
}  // namespace sky
