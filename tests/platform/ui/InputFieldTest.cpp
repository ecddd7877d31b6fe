/*
 * Drives a text field through simulated taps and keyboard events and checks its text, focus, caret
 * and callbacks. The fixture wires one field to a text label and a placeholder and records its
 * change and end-of-edit notifications in two lists. Typed text goes to the event system, which
 * passes it to the focused field, so a test that types must first call Focus. SetText and
 * SetCaretPosition act on the field directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

// A nickname field at (100, 100), 600 x 100, with its text and placeholder labels.
class InputFieldTest : public UiTest {
 protected:
  // The box image gives the field its area on screen, and both labels hang under it. The listeners
  // append to the lists, so a test can check how often a callback fired as well as with what text.
  InputFieldTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    Image& box = MakeImage("NickName", canvas, {100, 100}, {600, 100});
    field = &box.gameObject().AddComponent<InputField>();
    shown = &MakeRect("Text", &box.gameObject(), {0, 0}, {0, 0}, {600, 100}, {0, 0})->AddComponent<Text>();
    hint = &MakeRect("Placeholder", &box.gameObject(), {0, 0}, {0, 0}, {600, 100}, {0, 0})->AddComponent<Text>();
    field->textComponent = shown;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
  }
  // (400, 150) is the middle of the box: 100 + 600 / 2 and 100 + 100 / 2.
  void Focus() { Tap({400, 150}); }

  InputField* field;
  Text* shown;
  Text* hint;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, PressFocusesAndTypedTextGoesToTheField) {
  events().TypeText("ignored");
  EXPECT_EQ(field->text(), "");
  Focus();
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(events().focusedInputField(), field);
  events().TypeText("Sky");
  events().TypeText("loft");
  EXPECT_EQ(field->text(), "Skyloft");
  EXPECT_EQ(shown->text, "Skyloft");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"Sky", "Skyloft"}));
  EXPECT_EQ(field->caretPosition(), 7u);
}

// The limit counts UTF-16 units, not bytes: é and € take one each although they are two and three
// bytes long, an emoji takes two. With limit 4, "abc" leaves one unit, so the emoji is dropped
// whole. Zero means no limit.
TEST_F(InputFieldTest, CharacterLimitKeepsWholeCharacters) {
  const struct {
    int limit;
    const char* typed;
    const char* expected;
  } cases[] = {
      {5, "abcdef", "abcde"},
      {3, "a\xC3\xA9\xE2\x82\xAC!", "a\xC3\xA9\xE2\x82\xAC"},       // a é € within three units
      {4, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},              // the emoji counts two
      {4, "abc\xF0\x9F\x98\x80", "abc"},                            // and is not cut in half
      {0, "no limit at all", "no limit at all"},
  };
  Focus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The field is emptied first because text left from the previous case would use up part of the
    // new limit. Focus is taken once before the loop and has to survive SetText.
    field->SetText("");
    field->SetCharacterLimit(c.limit);
    events().TypeText(c.typed);
    EXPECT_EQ(field->text(), c.expected);
  }
}

TEST_F(InputFieldTest, TypingAtTheLimitChangesNothingAndDoesNotNotify) {
  field->SetCharacterLimit(3);
  Focus();
  events().TypeText("abc");
  events().TypeText("d");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(changes, std::vector<std::string>{"abc"});
}

// One press removes one, three or four bytes, according to the character before the caret. At
// caret 0 nothing lies before it, so the text stays as it is.
TEST_F(InputFieldTest, BackspaceRemovesOneWholeCharacterBeforeTheCaret) {
  Focus();
  events().TypeText("a\xE2\x82\xAC\xF0\x9F\x98\x80");
  events().PressBackspace();
  EXPECT_EQ(field->text(), "a\xE2\x82\xAC");
  events().PressBackspace();
  EXPECT_EQ(field->text(), "a");
  field->SetCaretPosition(0);
  events().PressBackspace();
  EXPECT_EQ(field->text(), "a");
  events().TypeText("\xD0\xAF");  // inserted at the caret
  // The literal is split because a hex escape takes in every hex digit after it, and "a" is one.
  // The caret now stands after the inserted letter, so the next backspace removes that letter and
  // the one after finds nothing to delete.
  EXPECT_EQ(field->text(), "\xD0\xAF" "a");
  events().PressBackspace();
  events().PressBackspace();
  EXPECT_EQ(field->text(), "a");
  EXPECT_TRUE(hint->enabled() == field->text().empty());
}

// Bad bytes must not take the good letter beside them along. ED A0 80 would decode to U+D800, half
// of a surrogate pair, and C0 AF is a two-byte spelling of "/", which UTF-8 forbids. Newline and
// tab are dropped as well.
TEST_F(InputFieldTest, MalformedBytesAndControlCharactersAreDropped) {
  Focus();
  events().TypeText("a\xC3");             // cut multi-byte sequence
  events().TypeText("\xE2\x82" "b\n\t");  // another, then control characters
  events().TypeText("\xED\xA0\x80" "c");  // an encoded surrogate
  events().TypeText("\xC0\xAF" "d");      // an overlong slash
  EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, EditingEndsOnSubmitOrOnAPressElsewhere) {
  Focus();
  events().TypeText("Nick");
  events().Submit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Nick"});
  events().TypeText("ignored");
  EXPECT_EQ(field->text(), "Nick");

  Focus();
  EXPECT_TRUE(field->isFocused());
  // This point is outside the box, which covers x 100 to 700 and y 100 to 200. The end of editing
  // is reported a second time although the text did not change in between.
  Tap({900, 1500});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Nick", "Nick"}));
  EXPECT_EQ(events().focusedInputField(), nullptr);
}

TEST_F(InputFieldTest, HidingTheFieldDropsTheFocusAndKeepsTheText) {
  Focus();
  events().TypeText("Nick");
  // Deactivating the object clears the focus without an end-of-edit call, and activating it again
  // does not bring the focus back, so the typing that follows is ignored.
  field->gameObject().SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(ended.empty());
  field->gameObject().SetActive(true);
  events().TypeText("ignored");
  EXPECT_EQ(field->text(), "Nick");
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocus) {
  field->interactable = false;
  Focus();
  EXPECT_FALSE(field->isFocused());
  events().TypeText("x");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace sky
