/*
 * Feeds ParseServerOptions argument lists, a made-up environment and temporary JSON files, and
 * checks how the three sources are read and merged. A successful parse fills options; a refused
 * one leaves it empty and puts the reason in message. Everything runs inside the test process, and
 * no server is started.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "server/ServerOptions.h"

namespace sky::server {
namespace {

// The returned lookup owns the map, so it stays usable after this function returns. A name that is
// not in the map gives nullopt, which is different from a variable set to an empty string.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}

// Answers nullopt for every name, so the settings of the machine running the tests play no part in
// the result.
const EnvironmentLookup kNoEnvironment = Environment({});

// A settings file that lives as long as the object: the constructor writes it and the destructor
// removes it. Keep the object alive until ParseServerOptions has returned, since the parser gets
// only the path.
class ConfigFile {
 public:
  // Named after the test and numbered: the tests run in parallel processes.
  explicit ConfigFile(const std::string& text)
      : path_(testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(++made_) + ".json") {
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the constructor returns.
    std::ofstream(path_) << text;
  }
  ~ConfigFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  // Tells apart several files made by one test: the first made in a process ends in "-1.json", the
  // second in "-2.json".
  static inline int made_ = 0;
  std::string path_;
};

TEST(ServerOptions, ReadsTheFlagsAndRefusesWhatItDoesNotKnow) {
  const ParsedServerOptions full = ParseServerOptions(
      {"--host", "0.0.0.0", "--port", "9000", "--redis-port", "6400", "--threads", "8"}, kNoEnvironment);
  ASSERT_TRUE(full.options.has_value()) << full.message;
  EXPECT_EQ(full.options->host, "0.0.0.0");
  EXPECT_EQ(full.options->port, 9000);
  EXPECT_EQ(full.options->redis.port, 6400);
  // The --threads flag fills the same field as the "workers" key of the settings file.
  EXPECT_EQ(full.options->http.limits.workers, 8u);

  // Each list has one thing wrong: a port below or above the range, trailing letters after a
  // number, a flag without its value, an unknown flag, no threads, a sentinel without a port, a
  // word that is not a boolean, replica reading asked for on its own, and a file that does not
  // exist.
  const std::vector<std::string> refused[] = {{"--port", "0"},       {"--port", "70000"},
                                              {"--port", "12x"},     {"--redis-port"},
                                              {"--verbose", "1"},    {"--threads", "0"},
                                              {"--redis-sentinels", "nohost"}, {"--log-requests", "maybe"},
                                              {"--read-from-replica", "true"}, {"--config", "/no/such/file.json"}};
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const ParsedServerOptions parsed = ParseServerOptions(args, kNoEnvironment);
    EXPECT_FALSE(parsed.options.has_value());
    // A refusal must not look like a request for help, so help stays false and the message carries
    // the reason.
    EXPECT_FALSE(parsed.help);
    EXPECT_FALSE(parsed.message.empty());
  }
  EXPECT_TRUE(ParseServerOptions({"--help"}, kNoEnvironment).help);

  // A repeated --cors-origin adds to the list instead of replacing the earlier value.
  const ParsedServerOptions origins = ParseServerOptions(
      {"--cors-origin", "http://127.0.0.1:8088", "--cors-origin", "https://play.example.com"}, kNoEnvironment);
  ASSERT_TRUE(origins.options.has_value()) << origins.message;
  EXPECT_EQ(origins.options->http.corsOrigins,
            (std::vector<std::string>{"http://127.0.0.1:8088", "https://play.example.com"}));
  // An origin is a scheme, a host and an optional port. These lack the scheme, end in a slash, use
  // a scheme other than http or https, or contain a space.
  for (const char* bad : {"play.example.com", "https://play.example.com/", "ftp://x", "https://a b"}) {
    EXPECT_FALSE(ParseServerOptions({"--cors-origin", bad}, kNoEnvironment).options.has_value()) << bad;
    // In the comma-separated form one bad entry refuses the whole list, even behind "*".
    EXPECT_FALSE(ParseServerOptions({"--cors-origins", std::string("*,") + bad}, kNoEnvironment).options.has_value()) << bad;
  }
}

TEST(ServerOptions, TheEnvironmentOverridesTheFileAndTheCommandLineOverridesBoth) {
  const ConfigFile file(R"({"port": 9100, "redis_host": "10.0.0.5", "redis_password": "from-file",
                            "cors_origins": ["https://play.example.com", "https://beta.example.com"],
                            "redis_sentinels": "10.0.0.7:26379, 10.0.0.8:26379", "redis_acknowledge_replicas": 1,
                            "max_body_bytes": 8192, "log_requests": false})");
  // The port is set in all three places: 9100 in the file, 9200 in the environment and 9300 on the
  // command line, so 9300 wins. The password is in the file and the environment, so the
  // environment wins. The host is only in the file and comes through unchanged.
  const ParsedServerOptions parsed = ParseServerOptions(
      {"--config", file.path(), "--port", "9300"},
      Environment({{"SKYLOFT_LEADERBOARD_PORT", "9200"}, {"SKYLOFT_LEADERBOARD_REDIS_PASSWORD", "from-environment"}}));
  ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
  const ServerOptions& options = *parsed.options;
  EXPECT_EQ(options.port, 9300);
  EXPECT_EQ(options.redis.host, "10.0.0.5");
  EXPECT_EQ(options.redis.password, "from-environment");
  EXPECT_EQ(options.http.corsOrigins, (std::vector<std::string>{"https://play.example.com", "https://beta.example.com"}));
  ASSERT_EQ(options.redis.sentinels.size(), 2u);
  // The file has a space after the comma between the sentinels; it must not end up in the host
  // name.
  EXPECT_EQ(options.redis.sentinels[1].host, "10.0.0.8");
  EXPECT_EQ(options.redis.sentinels[1].port, 26379);
  EXPECT_EQ(options.store.acknowledgeReplicas, 1);
  EXPECT_EQ(options.http.limits.maxBodyBytes, 8192u);
  EXPECT_FALSE(options.http.logRequests);

  // The path of the settings file can itself come from the environment, here with no arguments at
  // all.
  const ConfigFile fileFromEnvironment(R"({"workers": 12})");
  const ParsedServerOptions viaEnvironment =
      ParseServerOptions({}, Environment({{"SKYLOFT_LEADERBOARD_CONFIG", fileFromEnvironment.path()}}));
  ASSERT_TRUE(viaEnvironment.options.has_value()) << viaEnvironment.message;
  EXPECT_EQ(viaEnvironment.options->http.limits.workers, 12u);
}

TEST(ServerOptions, ABadSettingAnywhereRefusesTheStartAndSaysWhere) {
  // Each case names a text that the message must contain, so whoever starts the server can find
  // the bad setting. The environment case uses a valid, empty file, which leaves the variable as
  // the only thing to refuse.
  const struct {
    const char* name;
    std::string config;
    std::map<std::string, std::string> environment;
    const char* mentioned;
  } cases[] = {
      {"not JSON", "{port: 1", {}, "not a JSON object"},
      {"unknown setting in the file", R"({"prot": 9000})", {}, "prot"},
      {"wrong type in the file", R"({"port": "nine"})", {}, "port"},
      {"a fraction in the file", R"({"workers": 2.5})", {}, "workers"},
      {"bad environment value", "{}", {{"SKYLOFT_LEADERBOARD_MAX_CONNECTIONS", "-3"}}, "SKYLOFT_LEADERBOARD_MAX_CONNECTIONS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConfigFile file(c.config);
    const ParsedServerOptions parsed = ParseServerOptions({"--config", file.path()}, Environment(c.environment));
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_NE(parsed.message.find(c.mentioned), std::string::npos) << parsed.message;
  }
}

}  // namespace
}  // namespace sky::server
