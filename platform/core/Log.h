#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sky {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

// In-memory record of the log lines since the last Take(); tests and the scenario `dump` read it.
// A long session that never takes them keeps only the latest kCapacity lines.
class LogSink {
 public:
  static constexpr std::size_t kCapacity = 4096;
  void Add(LogLevel level, std::string text);
  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<LogEntry> Take() { return std::exchange(entries_, {}); }
  void Clear() { entries_.clear(); }
  bool Contains(const std::string& text) const;

 private:
  std::vector<LogEntry> entries_;
};

// The engine's log: every line goes to the sink and, unless silenced, to stderr.
struct Debug {
  static void Log(std::string text);
  static void LogWarning(std::string text);
  static void LogError(std::string text);
  static void Write(LogLevel level, std::string text);
  static LogSink& sink();
  static void SetEchoToStderr(bool echo);
};

}  // namespace sky
