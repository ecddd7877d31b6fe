/*
 * Reads the store identifier from JSON, checks its form and keeps the result for the engine's
 * lifetime. Get and CheckStoreSettings share the same Read; Get logs the problems, while the check
 * returns them to its caller.
 */
#include "services/StoreSettings.h"

#include <cctype>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

struct CachedStoreSettings {
  std::optional<StoreSettings> settings;
};

bool IsIdPart(std::string_view part) {
  // The cast matters: isalpha and isalnum are undefined for negative char values, which non-ASCII
  // bytes can be.
  if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
  for (char c : part)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

bool IsApplicationId(std::string_view text) {
  if (text.size() > 150) return false;
  int parts = 0;
  // parts counts the names before the current one. "com.example.game" reaches its last name with
  // parts at 2 and passes; "game" ends with 0, so 0 + 1 is below 2 and it fails. A leading,
  // doubled or trailing dot yields an empty name, which IsIdPart refuses.
  for (std::size_t start = 0;; ++parts) {
    const std::size_t dot = text.find('.', start);
    if (!IsIdPart(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
      return false;
    if (dot == std::string_view::npos) return parts + 1 >= 2;
    start = dot + 1;
  }
}

Loaded<StoreSettings> StoreSettings::Read(std::string_view text, const std::string& file) {
  Loaded<StoreSettings> out;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  const auto store = root.is_object() ? root.find("store") : root.end();
  // The end() test must precede store->is_object(), since an end iterator may not be dereferenced.
  if (!root.is_object() || store == root.end() || !store->is_object()) {
    out.Problem(file, "", "no \"store\" object");
    return out;
  }
  const auto id = store->find("identifier");
  if (id == store->end() || !id->is_string() || !IsApplicationId(id->get_ref<const std::string&>())) {
    out.Problem(file, "\"store\".\"identifier\"", "must be an application id such as com.example.game");
    return out;
  }
  out.value.identifier = id->get<std::string>();
  return out;
}

const StoreSettings& StoreSettings::Get() {
  auto& cached = Engine::Current().State<CachedStoreSettings>().settings;
  if (!cached) {
    const auto text = ReadShippedContent(kFileName);
    Loaded<StoreSettings> read = text ? Read(*text) : Loaded<StoreSettings>{};
    LogProblems(read.problems);
    // Kept even when reading failed, so the identifier is then empty and the file is not tried
    // again under this engine.
    cached = read.value;
  }
  return *cached;
}

std::vector<DataProblem> CheckStoreSettings(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  if (const auto text = ReadDataFile(assetsFolder, StoreSettings::kFileName, problems))
    problems = StoreSettings::Read(*text).problems;
  return problems;
}

}  // namespace sky
