/*
 * Tests the script command that types text into an input field: first the decoding of its escapes,
 * then whole runs on a small form built for the purpose. The form's listeners record each change
 * and each end of an edit, so the tests see what the field reported as well as what it shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/TypeCommand.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

TEST(TypedText, EscapesStandForTheirBytes) {
  EXPECT_EQ(DecodeTypedText("plain text # not a comment"), "plain text # not a comment");
  EXPECT_EQ(DecodeTypedText("a\\tb\\nc\\\\d"), "a\tb\nc\\d");
  // The zero byte is added as a separate character, because a string built from a plain literal
  // would end at it.
  EXPECT_EQ(DecodeTypedText("\\x41\\xff\\x00z"), std::string("A\xff") + '\0' + "z");
  // In turn: a backslash with nothing after it, an unknown letter, one hex digit instead of two,
  // and a character that is no hex digit.
  for (const char* bad : {"ends\\", "\\q", "\\x4", "\\xg0"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DecodeTypedText(bad), ScenarioError);
  }
}

// A field and a label side by side, the field keeping every edit it hears of.
class TypeCommandTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    // Only stores the registration, after the base set-up; the scene is built when a script starts
    // Form.
    testScenes_ = [this] { SceneManager::Register("Form", [this](Scene& scene) { BuildForm(scene); }); };
  }
  void BuildForm(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* field = scene.CreateObject("Field", &canvas->transform());
    field->AddComponent<RectTransform>().sizeDelta = {600, 120};
    field->AddComponent<Image>();
    GameObject* label = scene.CreateObject("FieldText", &field->transform());
    label->AddComponent<RectTransform>().StretchToParent();
    auto& input = field->AddComponent<InputField>();
    input.textComponent = &label->AddComponent<Text>();
    input.onValueChanged.AddListener([this](const std::string& t) { changes_.push_back(t); });
    input.onEndEdit.AddListener([this](const std::string& t) { ended_.push_back(t); });
    GameObject* other = scene.CreateObject("Label", &canvas->transform());
    auto& rect = other->AddComponent<RectTransform>();
    rect.anchoredPosition = {0, 400};
    // A shown widget without an input field, for the case where typing must be refused by kind and
    // not by name.
    other->AddComponent<Text>().text = "not a field";
  }
  std::vector<std::string> changes_, ended_;
};

TEST_F(TypeCommandTest, TypesTheRestOfTheLineIntoTheFieldAndEndsTheEdit) {
  // One space after the name separates it from the text, so the second one is typed. The # does
  // not begin a comment here.
  ASSERT_EQ(Run("start Form\nframes 1\ntype Field  two  spaces #kept\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Dumps().back()["ui"]["FieldText"]["text"], " two  spaces #kept");
  EXPECT_EQ(changes_, std::vector<std::string>{" two  spaces #kept"}) << "typed at once, as a keyboard's text";
  EXPECT_EQ(ended_, std::vector<std::string>{" two  spaces #kept"});
}

TEST_F(TypeCommandTest, ControlsAndBrokenBytesReachTheFieldWhichKeepsCleanText) {
  // The tab and the lone byte ff are dropped, and the letters around them stay.
  ASSERT_EQ(Run("start Form\nframes 1\ntype Field a\\tb\\xffc\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Dumps().back()["ui"]["FieldText"]["text"], "abc");
}

TEST_F(TypeCommandTest, WhatCannotBeTypedStopsTheRunWithCode2) {
  const std::pair<std::string, const char*> cases[] = {
      {"type Field x\n", "type before start"},
      {"start Form\ntype Nothing x\n", "no shown widget named Nothing"},
      {"start Form\ntype Label x\n", "widget Label is not an input field"},
      {"start Form\ntype Field bad\\q\n", "unknown escape \\q"},
      {"start Form\ntype\n", "usage: type NAME TEXT"},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    // Each case must find its own message, not one left by the case before.
    err_.str("");
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
  }
}

}  // namespace
}  // namespace sky
