/*
 * Checks that command-line flags end up in the right server options and that bad arguments give a
 * message and no options.
 */
#include <gtest/gtest.h>

#include "server/ServerOptions.h"

namespace sky::server {
namespace {

TEST(ServerOptions, ReadsTheFlagsAndRefusesWhatItDoesNotKnow) {
  const ParsedServerOptions full =
      ParseServerOptions({"--host", "0.0.0.0", "--port", "9000", "--redis-port", "6400", "--threads", "8"});
  ASSERT_TRUE(full.options.has_value()) << full.message;
  EXPECT_EQ(full.options->host, "0.0.0.0");
  EXPECT_EQ(full.options->port, 9000);
  EXPECT_EQ(full.options->redis.port, 6400);
  EXPECT_EQ(full.options->limits.threads, 8u);

  // Covers ports outside 1 to 65535, a number with trailing letters, a flag without its value, an
  // unknown flag and a thread count of zero.
  const std::vector<std::string> refused[] = {
      {"--port", "0"}, {"--port", "70000"}, {"--port", "12x"}, {"--redis-port"}, {"--verbose"}, {"--threads", "0"}};
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const ParsedServerOptions parsed = ParseServerOptions(args);
    EXPECT_FALSE(parsed.options.has_value());
    // A refusal must stay distinct from a request for help, which sets this flag.
    EXPECT_FALSE(parsed.help);
    EXPECT_FALSE(parsed.message.empty());
  }
  EXPECT_TRUE(ParseServerOptions({"--help"}).help);
}

}  // namespace
}  // namespace sky::server
