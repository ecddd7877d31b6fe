/*
 * Maps an engine language name to a stored one by searching a small table for the first exact,
 * case-sensitive match.
 */
#include "presentation/LanguageNames.h"

#include <utility>

namespace sky {

std::string LanguageNameForSystemLanguage(const std::string& systemLanguage) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"English", LanguageNames::English},
      {"Russian", LanguageNames::Russian},
      {"Belarusian", LanguageNames::Russian},
      {"Ukrainian", LanguageNames::Russian},
      {"German", LanguageNames::Deutsch},
      {"Korean", LanguageNames::Korean},
      {"ChineseSimplified", LanguageNames::ChineseSimplified},
      {"ChineseTraditional", LanguageNames::ChineseTraditional},
      {"Spanish", LanguageNames::Espanian},
      {"French", LanguageNames::French},
      {"Italian", LanguageNames::Italian},
      {"Japanese", LanguageNames::Japanese},
      {"Polish", LanguageNames::Polish},
      {"Portuguese", LanguageNames::Portuguese},
      {"Turkish", LanguageNames::Turkish},
      {"Arabic", LanguageNames::Arab},
  };
  // "Ukrainian" matches its row and gives "Russian", as "Belarusian" does; "Chinese" equals
  // neither of the two script-specific names, so the loop ends and the fallback English is
  // returned.
  for (const auto& [system, name] : kTable)
    if (systemLanguage == system) return name;
  return LanguageNames::English;
}

}  // namespace sky
