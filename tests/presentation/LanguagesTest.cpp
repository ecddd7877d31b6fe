/*
 * Feeds small JSON texts to the language list reader and checks both halves of its result, the
 * entries read and the problems reported. One bad entry costs just itself, while a text with no
 * usable list gives an empty value and a single problem.
 */
#include "presentation/Languages.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(Languages, AnEntryLackingAMemberIsLeftOutAndNamedWhileTheOthersAreRead) {
  struct Case {
    const char* name;
    const char* secondEntry;
    const char* what;
  };
  const Case cases[] = {
      {"no font", R"({"NameLang": "Russian", "DisplayNameLang": "R", "FileNameLang": "lang/Russian.json"})",
       "has no text \"font\"; the language is left out"},
      {"an empty file name", R"({"NameLang": "Russian", "DisplayNameLang": "R", "FileNameLang": "", "font": "Latin"})",
       "has no text \"FileNameLang\"; the language is left out"},
      {"a name that is not text", R"({"NameLang": 7, "DisplayNameLang": "R", "FileNameLang": "r.json", "font": "Latin"})",
       "has no text \"NameLang\"; the language is left out"},
      {"not an object", R"("Russian")", "is not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A good English entry stands before the bad one, so one surviving value shows that the fault
    // did not spoil the rest of the list.
    const std::string json = std::string(R"({"languages": [)") +
                             R"({"NameLang": "English", "DisplayNameLang": "English", "FileNameLang": "lang/English.json",)"
                             R"( "font": "Latin"}, )" +
                             c.secondEntry + "]}";
    const auto list = ReadLanguageList(json);
    ASSERT_EQ(list.value.size(), 1u);
    EXPECT_EQ(list.value[0].NameLang, "English");
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_EQ(list.problems[0].file, kLanguageListFile);
    // The index counts from zero, so the second entry is languages[1].
    EXPECT_EQ(list.problems[0].entry, "languages[1]");
    EXPECT_EQ(list.problems[0].what, c.what);
  }
}

TEST(Languages, TextWithoutALanguagesListIsOneProblem) {
  // In turn: empty text, a list at the top level, an object where the list belongs, and JSON cut
  // short.
  for (const char* json : {"", "[]", R"({"languages": {}})", R"({"languages": )"}) {
    SCOPED_TRACE(json);
    const auto list = ReadLanguageList(json);
    EXPECT_TRUE(list.value.empty());
    EXPECT_EQ(list.problems.size(), 1u);
  }
}

}  // namespace
}  // namespace sky
