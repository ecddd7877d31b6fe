#include "server/ServerOptions.h"

#include <charconv>
#include <functional>

namespace sky::server {
namespace {

constexpr const char* kUsage =
    "usage: skyloft-leaderboard [--host ADDRESS] [--port N] [--redis-host ADDRESS] [--redis-port N] [--threads N]\n"
    "  Serves the game's leaderboard calls over HTTP (POST /Client/<call>) and keeps everything in Redis.\n"
    "  Defaults: --host 127.0.0.1 --port 8080 --redis-host 127.0.0.1 --redis-port 6379 --threads 64\n"
    "  --cors-origin http(s)://HOST[:PORT] lets the browser game served from that origin call the service\n"
    "  (repeat it for more origins; none by default).\n";

std::optional<int> NumberIn(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

using Setter = std::function<bool(ServerOptions&, const std::string&)>;

struct Flag {
  const char* name;
  Setter set;
};

bool SetPort(int& target, const std::string& text) {
  auto value = NumberIn(text, 1, 65535);
  if (value) target = *value;
  return value.has_value();
}

const Flag kFlags[] = {
    {"--host", [](ServerOptions& o, const std::string& v) { return o.host = v, !v.empty(); }},
    {"--port", [](ServerOptions& o, const std::string& v) { return SetPort(o.port, v); }},
    {"--redis-host", [](ServerOptions& o, const std::string& v) { return o.redis.host = v, !v.empty(); }},
    {"--redis-port", [](ServerOptions& o, const std::string& v) { return SetPort(o.redis.port, v); }},
    {"--cors-origin",
     [](ServerOptions& o, const std::string& v) {
       if (!IsOrigin(v)) return false;
       o.cors.allowedOrigins.push_back(v);
       return true;
     }},
    {"--threads",
     [](ServerOptions& o, const std::string& v) {
       auto value = NumberIn(v, 1, 1024);
       if (value) o.limits.threads = static_cast<std::size_t>(*value);
       return value.has_value();
     }},
};

const Flag* FindFlag(const std::string& name) {
  for (const Flag& flag : kFlags)
    if (name == flag.name) return &flag;
  return nullptr;
}

}  // namespace

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args) {
  ServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") return {std::nullopt, kUsage, true};
    const Flag* flag = FindFlag(args[i]);
    if (!flag) return {std::nullopt, "unknown option " + args[i] + "\n" + kUsage};
    if (i + 1 >= args.size()) return {std::nullopt, args[i] + " needs a value\n" + kUsage};
    if (!flag->set(options, args[i + 1])) return {std::nullopt, "bad value for " + args[i] + ": " + args[i + 1] + "\n"};
    ++i;
  }
  return {options, {}};
}

}  // namespace sky::server
