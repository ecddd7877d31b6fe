/*
 * Runs system language names through the mapping to the names stored for a language, pair by pair:
 * Belarusian and Ukrainian share Russian, while Dutch, an unknown name and an empty one fall back
 * to English.
 */
#include "presentation/LanguageNames.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(LanguageNames, SystemLanguageMapsToTheStoredLanguageName) {
  // The escapes \xD0\xA1 can stand directly before "hinese" because h is no hex digit and so ends
  // the escape.
  const std::pair<const char*, const char*> cases[] = {
      {"English", "English"},
      {"Russian", "Russian"},
      {"Belarusian", "Russian"},
      {"Ukrainian", "Russian"},
      {"German", "Deutsch"},
      {"Korean", "Korean"},
      {"ChineseSimplified", "\xD0\xA1hinese simplified"},  // Cyrillic Es, then Latin letters
      {"ChineseTraditional", "\xD0\xA1hinese Traditional"},
      {"Chinese", "English"},  // no script given
      {"Spanish", "Espanian"},
      {"French", "French"},
      {"Italian", "Italian"},
      {"Japanese", "Japanese"},
      {"Polish", "Polish"},
      {"Portuguese", "Portuguese"},
      {"Turkish", "Turkish"},
      {"Arabic", "Arab"},
      {"Dutch", "English"},
      {"Unknown", "English"},
      {"", "English"},
  };
  for (const auto& [system, stored] : cases) EXPECT_EQ(LanguageNameForSystemLanguage(system), stored) << system;
}

}  // namespace
}  // namespace sky
