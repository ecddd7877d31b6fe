/*
 * Debug's level calls all funnel into Write, which prints the line while echoing is on and then
 * stores it in the one process-wide sink.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace sky {
namespace {
bool echoToStderr = true;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void LogSink::Add(LogLevel level, std::string text) {
  // A full sink drops its oldest quarter at once, 1024 of 4096 lines, so the remaining lines are
  // shifted once per 1024 additions instead of at each one.
  if (entries_.size() >= kCapacity) entries_.erase(entries_.begin(), entries_.begin() + kCapacity / 4);
  entries_.push_back({level, std::move(text)});
}

bool LogSink::Contains(const std::string& text) const {
  for (const auto& e : entries_)
    if (e.text == text) return true;
  return false;
}

LogSink& Debug::sink() {
  static LogSink instance;
  return instance;
}

void Debug::SetEchoToStderr(bool echo) { echoToStderr = echo; }

void Debug::Write(LogLevel level, std::string text) {
  // Print first: the next statement moves text away.
  if (echoToStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  sink().Add(level, std::move(text));
}

void Debug::Log(std::string text) { Write(LogLevel::Info, std::move(text)); }
void Debug::LogWarning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
void Debug::LogError(std::string text) { Write(LogLevel::Error, std::move(text)); }

}  // namespace sky
