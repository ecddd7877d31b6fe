// Files::Fetch: reads streaming assets given as a plain path or as a URL.
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

// The value of one hex digit in either case, so 'b' and 'B' both give 11; -1 marks any other
// character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" escapes to bytes. A broken escape or an escaped NUL (which would cut the path short) is refused.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be present: in "a%4" the sign is at 1, and 1 + 2 reaches the size of 3, so
    // the text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // "%2F" gives 2 * 16 + 15 = 47, the slash.
    out += static_cast<char>(high * 16 + low);
    // Moves to the second digit; the loop's own step then passes it.
    i += 2;
  }
  return out;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::string> FetchFileUrl(const std::string& url, std::string_view rest, std::size_t maxBytes) {
  const std::size_t pathStart = rest.find('/');
  const std::string_view host = rest.substr(0, pathStart);
  if (pathStart == std::string_view::npos || (!host.empty() && Lowercase(host) != "localhost")) {
    Debug::LogError("Could not fetch " + url + ": only local file URLs (file:///path) are supported");
    return std::nullopt;
  }
  std::string_view encodedPath = rest.substr(pathStart);
  // The query and fragment are cut off before decoding, so an escaped "%3F" or "%23" stays part of
  // the file name.
  encodedPath = encodedPath.substr(0, encodedPath.find_first_of("?#"));
  const std::optional<std::string> path = PercentDecoded(encodedPath);
  if (!path) {
    Debug::LogError("Could not fetch " + url + ": malformed percent escape in the path");
    return std::nullopt;
  }
  std::optional<std::string> text = Files::ReadAllText(*path, maxBytes);
  // ReadAllText logs its other failures itself but is silent about a missing file, so only that
  // case gets a line here.
  if (!text && !Files::Exists(*path)) Debug::LogError("Could not fetch " + url + ": no such file " + *path);
  return text;
}

}  // namespace

std::optional<std::string> Files::Fetch(const std::string& pathOrUrl, std::size_t maxBytes) {
  const std::size_t schemeEnd = pathOrUrl.find("://");
  if (schemeEnd == std::string::npos) {
    std::optional<std::string> text = ReadAllText(pathOrUrl, maxBytes);
    if (!text && !Exists(pathOrUrl)) Debug::LogError("Could not fetch " + pathOrUrl + ": no such file");
    return text;
  }
  const std::string scheme = Lowercase(std::string_view(pathOrUrl).substr(0, schemeEnd));
  // The 3 skips "://". The view points into pathOrUrl, which outlives the call.
  if (scheme == "file") return FetchFileUrl(pathOrUrl, std::string_view(pathOrUrl).substr(schemeEnd + 3), maxBytes);
  Debug::LogError("Could not fetch " + pathOrUrl + ": the URL scheme \"" + scheme + "\" is not supported");
  return std::nullopt;
}

}  // namespace sky
