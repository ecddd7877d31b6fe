#include <gtest/gtest.h>

#include "server/CorsPolicy.h"
#include "server/ServerOptions.h"

namespace sky::server {
namespace {

// Each --cors-origin adds one exact origin; anything that is not a bare http(s) origin is refused, so a typo cannot
// open the service to every page (there is no wildcard) or put a path or a header into the reply.
TEST(CorsOrigins, AreExactHttpOriginsGivenOncePerFlag) {
  const ParsedServerOptions parsed =
      ParseServerOptions({"--cors-origin", "https://games.example.org", "--cors-origin", "http://127.0.0.1:8088"});
  ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
  const CorsPolicy cors(parsed.options->http.corsOrigins);
  EXPECT_TRUE(cors.Allows("https://games.example.org"));
  EXPECT_TRUE(cors.Allows("http://127.0.0.1:8088"));
  for (const char* other : {"", "http://games.example.org", "https://games.example.org:8443",
                            "https://games.example.org.evil.test", "http://127.0.0.1:8089", "null"})
    EXPECT_FALSE(cors.Allows(other)) << other;
  EXPECT_TRUE(ParseServerOptions({}).options->http.corsOrigins.empty()) << "no origin is allowed by default";

  for (const char* refused : {"*", "games.example.org", "ftp://games.example.org", "https://games.example.org/",
                              "https://games.example.org/play", "https://", "https://a\r\nSet-Cookie: x"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(ParseServerOptions({"--cors-origin", refused}).options.has_value());
  }
}

}  // namespace
}  // namespace sky::server
