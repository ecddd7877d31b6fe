/*
 * Decides from the text of a link alone whether its scheme is one of three accepted ones.
 */
#include "platform/web/WebLinks.h"

#include <cctype>
#include <string>

namespace sky {

bool IsLinkTheWebOpens(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
}

}  // namespace sky
