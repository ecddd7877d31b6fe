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

constexpr const char* kDeviceIdFile = "device-id";
constexpr const char* kDeviceIdCopyFile = "device-id.copy";
constexpr std::size_t kDeviceIdFileCap = 4096;  // an id is 32 characters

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

std::string NewDeviceId() {
  std::random_device entropy;
  std::mt19937_64 gen((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += hex[gen() % 16];
  return id;
}

bool IsDeviceId(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// One stored copy of the id. A copy that is there but holds no id is moved aside, never read again nor lost, and
// named in the log; `damaged` then says so.
std::optional<std::string> ReadIdCopy(const std::string& path, bool& damaged) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  const std::optional<std::string> text = Files::ReadAllText(path, kDeviceIdFileCap);
  if (text && IsDeviceId(*text)) return text;
  damaged = true;
  const std::optional<std::string> aside = Files::SetAside(path);
  Debug::LogWarning("The device id " + path + " is damaged; " +
                    (aside ? "it is kept as " + *aside : "it could not be moved aside"));
  return std::nullopt;
}

// The id is kept twice, so that one damaged file cannot give the player a new identity (a new leaderboard account,
// the old name and rank orphaned): either copy restores the other.
std::string KeptDeviceId() {
  const std::string path = Files::PersistentPath(kDeviceIdFile);
  const std::string copyPath = Files::PersistentPath(kDeviceIdCopyFile);
  bool damaged = false, copyDamaged = false;
  const std::optional<std::string> first = ReadIdCopy(path, damaged);
  const std::optional<std::string> second = ReadIdCopy(copyPath, copyDamaged);
  if (first && second && *first != *second)
    Debug::LogWarning("The two copies of the device id differ; " + path + " is kept and " + copyPath + " rewritten");
  std::string id = first ? *first : second ? *second : NewDeviceId();
  if (!first) Files::WriteAllTextAtomic(path, id);
  if (!second || *second != id) Files::WriteAllTextAtomic(copyPath, id);
  if (!first && second) Debug::LogWarning("The device id is restored from " + copyPath);
  else if (!first && (damaged || copyDamaged))
    Debug::LogWarning("Every copy of the device id is damaged; this device starts a new identity " + id);
  else if (!first)
    Debug::Log("No device id is kept in " + Files::persistentDataPath() + "; this device starts a new identity " + id);
  return id;
}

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
  // A data folder that cannot be written was reported once at start: the id then lasts for this run only.
  std::error_code ec;
  if (!std::filesystem::is_directory(Files::persistentDataPath(), ec)) return s.uniqueId = NewDeviceId();
  return s.uniqueId = KeptDeviceId();
}

void Device::ForgetUniqueIdentifier() { State().uniqueId.clear(); }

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
