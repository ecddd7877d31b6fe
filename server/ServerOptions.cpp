/*
 * Builds the server's options from defaults, a JSON config file, environment variables and
 * command-line flags, each applied over the one before. A single table ties each setting name to a
 * setter that checks a text value and stores it, and all three sources go through it, so they
 * share names and ranges. The command line is scanned first because it may name the config file,
 * but its values are applied last. The first problem found ends the work, and its message is
 * returned in place of the options.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/json/Json.h"
#include "server/CorsPolicy.h"

namespace sky::server {
namespace {

// Also forms the CONFIG variable, which names the config file and is not a setting in the table.
constexpr const char* kEnvironmentPrefix = "SKYLOFT_LEADERBOARD_";

// from_chars accepts no leading space or plus sign, and the end test refuses trailing text, so
// "80x", "+80" and an empty string all fail, as does a number too big for long long.
std::optional<long long> NumberIn(const std::string& text, long long low, long long high) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// The match is exact and in lower case: "TRUE" or "on" is refused, not read as false.
std::optional<bool> Flag(const std::string& text) {
  if (text == "true" || text == "1" || text == "yes") return true;
  if (text == "false" || text == "0" || text == "no") return false;
  return std::nullopt;
}

std::vector<std::string> CommaList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) {
    // For an item of spaces only, npos as the count erases everything; the next line then erases
    // from npos + 1, which wraps to 0, and the empty item is dropped. So "a, ,b" gives a and b.
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// One bad entry refuses the whole list, while an empty text gives an empty list.
std::optional<std::vector<RedisAddress>> Addresses(const std::string& text) {
  std::vector<RedisAddress> addresses;
  for (const std::string& item : CommaList(text)) {
    // The last colon splits the item, so the host part may hold colons itself: "a:b:7000" gives
    // host "a:b" and port 7000.
    const std::size_t colon = item.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const auto port = NumberIn(item.substr(colon + 1), 1, 65535);
    if (!port) return std::nullopt;
    addresses.push_back({item.substr(0, colon), static_cast<int>(*port)});
  }
  return addresses;
}

using Setter = std::function<bool(ServerOptions&, const std::string&)>;

// `name` is the lower-case form with underscores from which the flag and variable names follow.
// `set` returns false to refuse a value, and the caller words the message.
struct Setting {
  const char* name;
  Setter set;
};

// Setters of a whole number in [low, high] into the member `pick` returns.
template <class Pick>
Setter WholeNumber(long long low, long long high, Pick pick) {
  // The limits and `pick` are captured by copy because the setter lives on in the table after this
  // call returns.
  return [=](ServerOptions& options, const std::string& text) {
    const auto value = NumberIn(text, low, high);
    // `pick` returns a reference, so the reference is stripped to cast to the member's own type,
    // int or size_t. A refused number leaves the member as it was.
    if (value) pick(options) = static_cast<std::remove_reference_t<decltype(pick(options))>>(*value);
    return value.has_value();
  };
}

template <class Pick>
Setter YesNo(Pick pick) {
  return [=](ServerOptions& options, const std::string& text) {
    const auto value = Flag(text);
    if (value) pick(options) = *value;
    return value.has_value();
  };
}

template <class Pick>
Setter Text(Pick pick, bool mayBeEmpty) {
  return [=](ServerOptions& options, const std::string& text) {
    // The text is stored before it is checked. A refused empty text has then already replaced the
    // old value, which does no harm as long as callers drop the options after a refusal, as
    // ParseServerOptions does.
    pick(options) = text;
    return mayBeEmpty || !text.empty();
  };
}

// The order counts for ApplyEnvironment, which walks the table from the top: cors_origins replaces
// the list before cors_origin adds to it, and as workers and threads write the same member,
// threads wins when both variables are set.
const Setting kSettings[] = {
    {"host", Text([](ServerOptions& o) -> std::string& { return o.host; }, false)},
    {"port", WholeNumber(1, 65535, [](ServerOptions& o) -> int& { return o.port; })},
    {"reuse_port", YesNo([](ServerOptions& o) -> bool& { return o.http.reusePort; })},
    {"redis_host", Text([](ServerOptions& o) -> std::string& { return o.redis.host; }, false)},
    {"redis_port", WholeNumber(1, 65535, [](ServerOptions& o) -> int& { return o.redis.port; })},
    {"redis_password", Text([](ServerOptions& o) -> std::string& { return o.redis.password; }, true)},
    {"redis_sentinels",
     [](ServerOptions& o, const std::string& text) {
       auto addresses = Addresses(text);
       // Moving the list out leaves the optional engaged, so has_value() below still reports
       // success.
       if (addresses) o.redis.sentinels = std::move(*addresses);
       return addresses.has_value();
     }},
    {"redis_primary_name", Text([](ServerOptions& o) -> std::string& { return o.redis.primaryName; }, false)},
    {"redis_acknowledge_replicas",
     WholeNumber(0, 16, [](ServerOptions& o) -> int& { return o.store.acknowledgeReplicas; })},
    {"redis_replica_wait_ms",
     [](ServerOptions& o, const std::string& text) {
       const auto value = NumberIn(text, 1, 60000);
       if (value) o.store.replicaWait = std::chrono::milliseconds(*value);
       return value.has_value();
     }},
    {"read_from_replica", YesNo([](ServerOptions& o) -> bool& { return o.store.readFromReplica; })},
    {"cors_origins",
     [](ServerOptions& o, const std::string& text) {
       // This replaces origins set by an earlier source. An empty text clears the list and is
       // accepted, since all_of holds for no items.
       o.http.corsOrigins = CommaList(text);
       return std::all_of(o.http.corsOrigins.begin(), o.http.corsOrigins.end(),
                          [](const std::string& origin) { return IsOrigin(origin); });
     }},
    // One more origin; on the command line it may be given again for each.
    {"cors_origin",
     [](ServerOptions& o, const std::string& text) {
       if (!IsOrigin(text)) return false;
       o.http.corsOrigins.push_back(text);
       return true;
     }},
    {"max_body_bytes", WholeNumber(256, 1 << 20, [](ServerOptions& o) -> std::size_t& { return o.http.limits.maxBodyBytes; })},
    {"max_header_bytes",
     WholeNumber(1024, 1 << 16, [](ServerOptions& o) -> std::size_t& { return o.http.limits.maxHeaderBytes; })},
    {"workers", WholeNumber(1, 1024, [](ServerOptions& o) -> std::size_t& { return o.http.limits.workers; })},
    {"threads", WholeNumber(1, 1024, [](ServerOptions& o) -> std::size_t& { return o.http.limits.workers; })},
    {"io_threads", WholeNumber(1, 64, [](ServerOptions& o) -> std::size_t& { return o.http.limits.ioThreads; })},
    {"request_timeout_seconds",
     WholeNumber(1, 300, [](ServerOptions& o) -> int& { return o.http.limits.requestTimeoutSeconds; })},
    {"idle_timeout_seconds",
     WholeNumber(1, 3600, [](ServerOptions& o) -> int& { return o.http.limits.idleTimeoutSeconds; })},
    {"max_connections",
     WholeNumber(1, 1'000'000, [](ServerOptions& o) -> std::size_t& { return o.http.limits.maxConnections; })},
    {"tickets_per_player", WholeNumber(1, 100, [](ServerOptions& o) -> int& { return o.store.ticketsPerPlayer; })},
    {"ticket_lifetime_days",
     [](ServerOptions& o, const std::string& text) {
       const auto value = NumberIn(text, 1, 365);
       // The upper limit of 365 days comes to 31536000 seconds, which fits an int.
       if (value) o.store.ticketLifetimeSeconds = static_cast<int>(*value) * 24 * 3600;
       return value.has_value();
     }},
    {"top_list_cache_ms",
     [](ServerOptions& o, const std::string& text) {
       const auto value = NumberIn(text, 0, 10000);
       if (value) o.store.topListCache = std::chrono::milliseconds(*value);
       return value.has_value();
     }},
    {"log_requests", YesNo([](ServerOptions& o) -> bool& { return o.http.logRequests; })},
    {"trust_forwarded_for", YesNo([](ServerOptions& o) -> bool& { return o.http.trustForwardedFor; })},
    {"data_folder", Text([](ServerOptions& o) -> std::string& { return o.dataFolder; }, false)},
    {"require_game_records", YesNo([](ServerOptions& o) -> bool& { return o.requireGameRecords; })},
    {"game_records_per_minute", WholeNumber(1, 10000, [](ServerOptions& o) -> int& { return o.gameRecordsPerMinute; })},
    {"max_record_body_bytes",
     WholeNumber(1024, 4 << 20, [](ServerOptions& o) -> std::size_t& { return o.http.limits.maxRecordBodyBytes; })},
};

std::string Usage() {
  std::string usage =
      "usage: skyloft-leaderboard [--config FILE] [--SETTING VALUE]...\n"
      "  Serves the game's leaderboard calls over HTTP (POST /Client/<call>, GET /health), keeping everything in "
      "Redis.\n"
      "  Each setting comes from the config file (a JSON object), SKYLOFT_LEADERBOARD_<SETTING> or --setting "
      "(dashes for underscores):\n   ";
  // The names are read from the table, so a new entry there shows up in the help text by itself.
  for (const Setting& setting : kSettings) usage += std::string(" ") + setting.name;
  return usage + "\n  The README's operator section describes each one and its default.\n";
}

// The result points into the static table, so ParseServerOptions can keep it while the other
// sources are applied. It is null for an unknown name.
const Setting* FindSetting(const std::string& name) {
  for (const Setting& setting : kSettings)
    if (name == setting.name) return &setting;
  return nullptr;
}

// The caller must have checked for the leading "--", as substr(2) cuts two characters unseen.
// "--redis-port" becomes "redis_port".
std::string FlagToName(const std::string& flag) {
  std::string name = flag.substr(2);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

std::string EnvironmentName(const std::string& name) {
  std::string upper = kEnvironmentPrefix;
  // toupper is undefined for negative values, hence the cast to unsigned char. "redis_port" ends
  // up as SKYLOFT_LEADERBOARD_REDIS_PORT.
  for (char c : name) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return upper;
}

// A config member as the text the setters read: strings as they are, numbers and booleans written out, a list of
// strings joined with commas.
std::optional<std::string> SettingText(const Json::Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  // Fractions, null and objects end here and are refused; 1.5, for one, is neither an integer nor
  // an array.
  if (!value.is_array()) return std::nullopt;
  std::string joined;
  for (const Json::Value& item : value) {
    if (!item.is_string()) return std::nullopt;
    joined += (joined.empty() ? "" : ",") + item.get<std::string>();
  }
  return joined;
}

// An empty string when the file was read and applied, else why not.
std::string ApplyConfigFile(const std::string& path, ServerOptions& options) {
  std::ifstream file(path);
  if (!file) return "cannot read the config file " + path;
  std::stringstream text;
  text << file.rdbuf();
  const Json::ParseResult parsed = Json::Parse(text.str());
  if (!parsed.value || !parsed.value->is_object()) return path + " is not a JSON object of settings";
  // Members take effect one by one, so a bad one leaves the earlier ones applied; the caller must
  // not use the options after an error.
  for (const auto& member : parsed.value->items()) {
    const Setting* setting = FindSetting(member.key());
    // A misspelt name is reported instead of being passed over.
    if (!setting) return path + ": unknown setting \"" + member.key() + "\"";
    const std::optional<std::string> value = SettingText(member.value());
    if (!value || !setting->set(options, *value)) return path + ": bad value for \"" + member.key() + "\"";
  }
  return {};
}

// Only names from the table are looked up, so, unlike in the config file, an unknown variable with
// the prefix goes unnoticed.
std::string ApplyEnvironment(const EnvironmentLookup& environment, ServerOptions& options) {
  for (const Setting& setting : kSettings) {
    const std::string variable = EnvironmentName(setting.name);
    if (const auto value = environment(variable))
      if (!setting.set(options, *value)) return "bad value in " + variable;
  }
  return {};
}

}  // namespace

// A variable that is set but empty gives an empty string, not nullopt. It therefore counts as
// given, and a numeric setting refuses it.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args, const EnvironmentLookup& environment) {
  ServerOptions options;
  // This is only the starting value: --config replaces it, and the last --config given wins.
  std::optional<std::string> configPath = environment(std::string(kEnvironmentPrefix) + "CONFIG");
  // Flags wait here until the file and the environment have been applied, so that they override
  // both.
  std::vector<std::pair<const Setting*, std::string>> flags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Help ends the scan at once, whatever follows it, but a bad argument before it is reported
    // first.
    if (args[i] == "--help" || args[i] == "-h") return {std::nullopt, Usage(), true};
    const bool isConfig = args[i] == "--config";
    // rfind with position 0 tests for the "--" prefix, which FlagToName relies on. "--config" is
    // not in the table, so it is recognised separately.
    const Setting* setting = args[i].rfind("--", 0) == 0 ? FindSetting(FlagToName(args[i])) : nullptr;
    if (!isConfig && !setting) return {std::nullopt, "unknown option " + args[i] + "\n" + Usage()};
    // The next argument is taken as the value whatever it looks like: in "--port --host" the
    // port's value is "--host", which its setter later refuses.
    if (i + 1 >= args.size()) return {std::nullopt, args[i] + " needs a value\n" + Usage()};
    if (isConfig) configPath = args[i + 1];
    else flags.emplace_back(setting, args[i + 1]);
    // Steps over the value, so that it is not read as an option.
    ++i;
  }
  if (configPath)
    if (std::string refused = ApplyConfigFile(*configPath, options); !refused.empty()) return {std::nullopt, refused + "\n"};
  if (std::string refused = ApplyEnvironment(environment, options); !refused.empty()) return {std::nullopt, refused + "\n"};
  // Flags apply in the order given: of two --port flags the last one counts, while each
  // --cors-origin adds to the list.
  for (const auto& [setting, value] : flags)
    if (!setting->set(options, value))
      return {std::nullopt, "bad value for --" + std::string(setting->name) + ": " + value + "\n"};
  // This waits until all sources are in, because the two settings may come from different ones.
  if (options.store.readFromReplica && options.redis.sentinels.empty())
    return {std::nullopt, "read_from_replica needs redis_sentinels: replicas are found through Sentinel\n"};
  return {options, {}};
}

}  // namespace sky::server
