/*
 * Finds a command by name, checks its argument count and calls its handler, with helpers that turn
 * argument text into numbers. Bad script input ends as a ScenarioError, and text quoted from the
 * script goes through ReadableEcho first.
 */
#include "app/ScenarioCommands.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/json/FloatText.h"

namespace sky {

void ScenarioCommands::Register(ScenarioCommand command) {
  if (Find(command.name)) throw std::logic_error("scenario command registered twice: " + command.name);
  rows_.push_back(std::move(command));
}

// The pointer leads into rows_, so a later Register can leave it dangling.
const ScenarioCommand* ScenarioCommands::Find(const std::string& name) const {
  for (const ScenarioCommand& row : rows_)
    if (row.name == name) return &row;
  return nullptr;
}

void ScenarioCommands::Run(const std::string& name, const ScenarioArgs& args) const {
  const ScenarioCommand* row = Find(name);
  if (!row) throw ScenarioError("unknown command: " + ReadableEcho(name));
  if (args.size() < row->minArgs || args.size() > row->maxArgs) throw ScenarioError("usage: " + row->usage);
  row->handler(args);
}

double ScenarioNumber(const std::string& text, const char* what) {
  // Blanks are refused here, before ParseDouble; infinity and NaN fail the isfinite test.
  const bool plain = !text.empty() && text.find_first_of(" \t\n\r\f\v") == std::string::npos;
  const std::optional<double> value = plain ? ParseDouble(text) : std::nullopt;
  if (!value || !std::isfinite(*value))
    throw ScenarioError(std::string("not a number for ") + what + ": " + ReadableEcho(text));
  return *value;
}

int ScenarioInteger(const std::string& text, const char* what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports overflow in ec and stops at the first character it cannot use, so 12x
  // leaves end short and is refused, as is +5.
  if (ec != std::errc() || end != text.data() + text.size())
    throw ScenarioError(std::string("not a whole number for ") + what + ": " + ReadableEcho(text));
  return value;
}

std::string ReadableEcho(const std::string& text, std::size_t maxBytes) {
  const bool cut = text.size() > maxBytes;
  // text[keep] is the first byte dropped; while it continues a character, the cut moves back. With
  // maxBytes 40 and a two-byte character at indexes 39 and 40, 39 bytes are kept.
  std::size_t keep = cut ? maxBytes : text.size();
  while (cut && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // not inside a character
  std::string echo = text.substr(0, keep);
  for (char& c : echo)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return cut ? echo + "…" : echo;
}

}  // namespace sky
