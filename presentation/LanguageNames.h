#pragma once
#include <string>

namespace sky {

// The stored names of the languages, as the "Languages" key keeps them. The two Chinese names begin with the Cyrillic
// capital Es (U+0421), and "Espanian", "Deutsch" and "Arab" are spelled as they were first stored: saved games rely on
// these exact texts.
namespace LanguageNames {
inline constexpr const char* English = "English";
inline constexpr const char* Russian = "Russian";
inline constexpr const char* Deutsch = "Deutsch";
inline constexpr const char* Korean = "Korean";
inline constexpr const char* ChineseSimplified = "\u0421hinese simplified";
inline constexpr const char* ChineseTraditional = "\u0421hinese Traditional";
inline constexpr const char* Espanian = "Espanian";
inline constexpr const char* French = "French";
inline constexpr const char* Italian = "Italian";
inline constexpr const char* Japanese = "Japanese";
inline constexpr const char* Polish = "Polish";
inline constexpr const char* Portuguese = "Portuguese";
inline constexpr const char* Turkish = "Turkish";
inline constexpr const char* Arab = "Arab";
}  // namespace LanguageNames

// The language name chosen on a first run for the device's system language (an engine name such as "Ukrainian" or
// "ChineseTraditional", see Device::systemLanguage). Chinese with no script, and every language without its own texts,
// get English.
std::string LanguageNameForSystemLanguage(const std::string& systemLanguage);

}  // namespace sky
