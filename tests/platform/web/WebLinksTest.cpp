/*
 * Checks which addresses count as links to open: http, https and mailto in either letter case, and
 * nothing else.
 */
#include <gtest/gtest.h>

#include "platform/web/WebLinks.h"

namespace sky {
namespace {

TEST(WebLinks, OpensWebAndMailLinksOnly) {
  struct Case {
    const char* url;
    bool opens;
  };
  // A web link needs both slashes and a mail link something after the colon. Script, data, file
  // and relative addresses are refused, and so is a leading space, which is not trimmed.
  const Case cases[] = {
      {"https://example.org/privacy", true}, {"http://example.org", true},  {"HTTPS://Example.org", true},
      {"mailto:team@example.org", true},     {"mailto:", false},            {"https:", false},
      {"https:/x", false},                   {"javascript:alert(1)", false}, {"data:text/html,<b>x</b>", false},
      {"file:///etc/passwd", false},         {"/relative/page", false},      {"", false},
      {" https://example.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsLinkTheWebOpens(c.url), c.opens);
  }
}

}  // namespace
}  // namespace sky
