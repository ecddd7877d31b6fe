#include "app/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace sky {

int CheckData(const std::string& assetsFolder, std::ostream& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(assetsFolder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    out << "cannot read " << assetsFolder << ": " << ec.message() << '\n';
    return 1;
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    auto text = Files::ReadAllText(path.string());
    std::string_view body = text ? std::string_view(*text) : std::string_view();
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    auto parsed = Json::Parse(body);
    if (!text || !parsed.value) {
      out << path.string() << ": " << (text ? parsed.error : "cannot be read") << '\n';
      return 1;
    }
  }
  out << files.size() << " data files read, all well formed\n";
  return 0;
}

}  // namespace sky
