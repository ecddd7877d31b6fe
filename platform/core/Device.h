#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace sky {

// Facts and services of the device the game runs on. Backends and the command line set what they know
// (language, clock offset, how to open a link); the headless build records instead of acting.
struct Device {
  using Clock = std::chrono::system_clock;

  // The system language as the engine names it: "English", "Russian", "Ukrainian", "Belarusian", "German",
  // "Korean", "ChineseSimplified", "ChineseTraditional", "Chinese" (no script given), "Spanish", "French",
  // "Italian", "Japanese", "Polish", "Portuguese", "Turkish", "Arabic", ... or "Unknown".
  static std::string systemLanguage();
  // Takes an engine language name or a locale code ("uk_UA.UTF-8", "zh-Hant", "pt_BR"); empty reads the environment.
  static void SetSystemLanguage(const std::string& nameOrLocale);
  static std::string LanguageFromLocale(const std::string& locale);

  // Made once and kept twice in the persistent data folder ("device-id" and "device-id.copy"): a damaged copy is
  // moved aside and restored from the other; only when both are gone does a new id start, and the log says so.
  static std::string uniqueIdentifier();
  // The next uniqueIdentifier() reads the data folder again (after the folder changed).
  static void ForgetUniqueIdentifier();

  // Opens a link in the system's browser or mail program; only http, https, mailto and market links are passed on.
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static const std::vector<std::string>& openedUrls();

  // Whether the current engine's game asks to keep the screen awake.
  static void KeepAwake(bool keepAwake);
  static bool keepAwake();
  static void Quit();  // asks the current engine to quit

  // The device clock of the current engine: the real clock, or a set time that moves on with the engine's real time.
  static Clock::time_point Now();
  static void SetNow(Clock::time_point now);
  static void AdvanceClock(std::chrono::seconds by);
};

}  // namespace sky
