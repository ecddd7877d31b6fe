/*
 * Answers for the machine the game runs on: language, identifier, links, the keep-awake wish and
 * the clock. Language, identifier and links sit in one process-wide state and outlast an engine.
 * The clock and the keep-awake flag are held by the current engine, so those calls need one.
 */
#include "platform/core/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

struct DeviceState {
  std::optional<std::string> language;
  std::string uniqueId;
  std::function<void(const std::string&)> opener;
  std::vector<std::string> opened;
};

// A function-local static is built on first use, so it is ready even for a call made while other
// statics are being initialized.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// What the running game asked of the device: it goes with the engine, as the engine's real time does.
struct EngineDeviceState {
  bool keepAwake = false;
  // A set clock: the time it was set to, and the engine real time at that moment.
  std::optional<Device::Clock::time_point> setTime;
  // Has a meaning only while setTime holds a value.
  double setAtRealtime = 0;
  std::chrono::seconds offset{0};
};

EngineDeviceState& EngineState() { return Engine::Current().State<EngineDeviceState>(); }

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned char
  // parameter.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The language the user asked for, in the order gettext reads it: LANGUAGE (a list such as "uk:ru:en"; its first
// entry counts), then LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" name no language.
std::string EnvironmentLocale() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    const std::string first = v ? std::string(v).substr(0, std::string(v).find(':')) : "";
    if (!first.empty() && first != "C" && first != "POSIX") return first;
  }
  return "";
}

// A capital first letter marks a ready name such as "Ukrainian"; a code such as "uk_UA" goes
// through LanguageFromLocale.
bool IsEngineLanguageName(const std::string& s) { return !s.empty() && std::isupper(static_cast<unsigned char>(s[0])); }

}  // namespace

std::string Device::LanguageFromLocale(const std::string& locale) {
  // "pt-BR.UTF-8" becomes "pt_br.utf_8", and the part before the first separator, "pt", is looked
  // up.
  std::string l = Lower(locale);
  std::replace(l.begin(), l.end(), '-', '_');
  std::string code = l.substr(0, l.find_first_of("_.@"));
  if (code == "zh") {
    // `code` has lost script and region, so the whole string is searched: "zh-TW" is now "zh_tw"
    // and gives ChineseTraditional, while a bare "zh" gives Chinese.
    if (l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos || l.find("_hk") != std::string::npos ||
        l.find("_mo") != std::string::npos)
      return "ChineseTraditional";
    if (l.find("hans") != std::string::npos || l.find("_cn") != std::string::npos || l.find("_sg") != std::string::npos)
      return "ChineseSimplified";
    return "Chinese";
  }
  static const std::pair<const char*, const char*> table[] = {
      {"en", "English"},   {"ru", "Russian"},   {"uk", "Ukrainian"}, {"be", "Belarusian"}, {"de", "German"},
      {"ko", "Korean"},    {"es", "Spanish"},   {"fr", "French"},    {"it", "Italian"},    {"ja", "Japanese"},
      {"pl", "Polish"},    {"pt", "Portuguese"}, {"tr", "Turkish"},  {"ar", "Arabic"},     {"nl", "Dutch"},
      {"sv", "Swedish"},   {"fi", "Finnish"},   {"cs", "Czech"},     {"el", "Greek"},      {"he", "Hebrew"},
  };
  for (auto [c, name] : table)
    if (code == c) return name;
  return "Unknown";
}

std::string Device::systemLanguage() {
  auto& s = State();
  if (!s.language) SetSystemLanguage("");
  return *s.language;
}

void Device::SetSystemLanguage(const std::string& nameOrLocale) {
  std::string source = nameOrLocale.empty() ? EnvironmentLocale() : nameOrLocale;
  // A ready name is stored as given, without a check against the table. An environment that names
  // no language gives English, whereas an unlisted code gives "Unknown".
  State().language = IsEngineLanguageName(source) ? source : (source.empty() ? "English" : LanguageFromLocale(source));
}

std::string Device::uniqueIdentifier() {
  auto& s = State();
  if (!s.uniqueId.empty()) return s.uniqueId;
  const std::string path = Files::PersistentPath("device-id");
  // A data folder that cannot be written was reported once at start: the id then lasts for this run only.
  std::error_code ec;
  const bool folderUsable = std::filesystem::is_directory(Files::persistentDataPath(), ec);
  // Only exactly 32 hex digits are accepted, so a cut or edited file, even one with an added
  // newline, leads to a new id.
  if (auto stored = folderUsable && Files::Exists(path) ? Files::ReadAllText(path) : std::nullopt;
      stored && stored->size() == 32 && std::all_of(stored->begin(), stored->end(), ::isxdigit)) {
    return s.uniqueId = *stored;
  }
  std::random_device entropy;
  // The two draws fill the upper and lower halves of the 64-bit seed.
  std::mt19937_64 gen((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += hex[gen() % 16];
  if (folderUsable) Files::WriteAllTextAtomic(path, id);
  return s.uniqueId = id;
}

void Device::OpenURL(const std::string& url) {
  const std::string l = Lower(url);
  bool allowed = false;
  for (const char* scheme : {"http://", "https://", "mailto:", "market://"}) allowed |= l.rfind(scheme, 0) == 0;
  if (!allowed) {
    Debug::LogWarning("Refused to open a link of an unknown kind: " + url);
    return;
  }
  // Recorded before the opener runs, and also when none is set, so openedUrls lists each accepted
  // link.
  State().opened.push_back(url);
  if (State().opener) State().opener(url);
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }
const std::vector<std::string>& Device::openedUrls() { return State().opened; }

void Device::KeepAwake(bool keepAwake) { EngineState().keepAwake = keepAwake; }
bool Device::keepAwake() { return EngineState().keepAwake; }

void Device::Quit() {
  if (Engine::HasCurrent()) Engine::Current().Quit();
}

Device::Clock::time_point Device::Now() {
  auto& s = EngineState();
  // A set clock keeps running with the engine's real time: set to 12:00:00 at real time 10 s and
  // read at 25 s, it gives 12:00:15, or 13:00:15 with an offset of one hour.
  Clock::time_point base = s.setTime
                               ? *s.setTime + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(Time::realtimeSinceStartup - s.setAtRealtime))
                               : Clock::now();
  return base + s.offset;
}

void Device::SetNow(Clock::time_point now) {
  EngineState().setTime = now;
  EngineState().setAtRealtime = Time::realtimeSinceStartup;
  // An earlier offset is dropped so that Now starts from exactly the given time.
  EngineState().offset = {};
}

// Offsets add up over calls and apply to the system clock as well as to a set one.
void Device::AdvanceClock(std::chrono::seconds by) { EngineState().offset += by; }

}  // namespace sky
