/*
 * Turns one script line into keyboard input: the raw line is cut after the field's name, its
 * escapes are decoded to bytes, the field is focused by a press and release at its centre, and the
 * bytes go to the event system. Decoding comes before the tap, so a malformed escape throws while
 * the screen is still untouched.
 */
#include "app/TypeCommand.h"

#include "app/ScenarioRunner.h"
#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

int TypedHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text after the command word, the field's name and the one space that ends the name.
std::string_view RestAfterName(std::string_view line) {
  // The loop passes two words with the blanks before each, then a single separator is dropped, so
  // further blanks count as text: "type Box  hi" yields " hi". A line ending after the name yields
  // an empty view.
  std::size_t at = 0;
  for (int word = 0; word < 2; ++word) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  }
  if (at < line.size()) ++at;
  std::string_view rest = line.substr(at);
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  return rest;
}

InputField& FocusField(ScenarioRunner& runner, const std::string& name) {
  auto widget = FindShownWidget(runner.app().engine(), name);
  if (!widget) throw ScenarioError("no shown widget named " + ReadableEcho(name));
  if (!widget->active) throw ScenarioError("widget " + ReadableEcho(name) + " is hidden");
  InputField* field = widget->object ? widget->object->GetComponent<InputField>() : nullptr;
  if (!field) throw ScenarioError("widget " + ReadableEcho(name) + " is not an input field");
  runner.headless().Pointer(PointerEvent::Type::Press, widget->screenCenter);
  runner.headless().Pointer(PointerEvent::Type::Release, widget->screenCenter);
  // The press and release are only an attempt; a field that did not gain the focus is refused
  // here, before any text is typed.
  if (!field->isFocused()) throw ScenarioError("input field " + ReadableEcho(name) + " does not take the focus");
  return *field;
}

}  // namespace

std::string DecodeTypedText(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) throw ScenarioError("the typed text ends inside an escape");
    switch (text[i]) {
      case 'n': bytes.push_back('\n'); break;
      case 't': bytes.push_back('\t'); break;
      case '\\': bytes.push_back('\\'); break;
      case 'x': {
        // A digit past the end of the text counts as -1, like a bad one. For \x41, high is 4 and
        // low is 1, giving byte 65; i then moves to the last digit and the loop steps past it.
        const int high = i + 1 < text.size() ? TypedHexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? TypedHexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) throw ScenarioError("\\x takes two hex digits");
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        break;
      }
      default: throw ScenarioError(std::string("unknown escape \\") + ReadableEcho(std::string(1, text[i])));
    }
  }
  return bytes;
}

void AddTypeCommand(ScenarioRunner& runner) {
  runner.commands().Register({"type", "type NAME TEXT", 1, static_cast<std::size_t>(-1), [&runner](const ScenarioArgs& a) {
    runner.RequireStarted("type");
    const std::string typed = DecodeTypedText(RestAfterName(runner.currentLine()));
    InputField& field = FocusField(runner, a[0]);
    // Running a frame may destroy the field, so the handle is tested again before the edit is
    // ended.
    const Ref<InputField> focused = &field;
    EventSystem::current().TypeText(typed);
    runner.RunFrames(1);
    if (focused) focused->DeactivateInputField();
    runner.RunFrames(1);
  }});
}

}  // namespace sky
