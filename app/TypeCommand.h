#pragma once
#include <string>
#include <string_view>

namespace sky {

class ScenarioRunner;

// `type NAME TEXT`: focuses the shown input field NAME with a tap and types TEXT into it as a keyboard would, then
// ends the edit. TEXT is the rest of the line after the name and one space, '#' included; `\n`, `\t`, `\\` and
// `\xHH` (a raw byte) are escapes, so control characters and invalid UTF-8 can be typed.
void AddTypeCommand(ScenarioRunner& runner);

// The bytes TEXT stands for; ScenarioError on an unknown or cut escape.
std::string DecodeTypedText(std::string_view text);

}  // namespace sky
