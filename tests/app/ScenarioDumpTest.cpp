/*
 * Checks that a dump writes its members in one fixed order, leaves out a member whose callback
 * returns nothing, and refuses to register a name twice.
 */
#include "app/ScenarioDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sky {
namespace {

// Parsing into ordered_json keeps the keys as they stand in the text. The plain json type sorts
// them by name, which would hide the order being tested.
std::vector<std::string> KeysInOrder(const std::string& line) {
  const nlohmann::ordered_json dump = nlohmann::ordered_json::parse(line);
  std::vector<std::string> keys;
  for (auto it = dump.begin(); it != dump.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Gives a callback that returns the same value on each call, for tests in which only names and
// order matter.
ScenarioDump::Member Constant(int value) {
  return [value]() -> std::optional<nlohmann::ordered_json> { return value; };
}

// The board subsystems register their members after the core ones; the dump still reads in its one fixed order.
TEST(ScenarioDump, MembersComeInTheirFixedOrderWhateverTheOrderOfRegistering) {
  ScenarioDump dump;
  // The name frogs is registered before board, offered, notifications and clock, yet it must come
  // out after them all.
  for (const char* name : {"scene", "frame", "time", "store", "ui", "sounds", "log", "files", "frogs", "board",
                           "offered", "notifications", "clock"})
    dump.Register(name, Constant(1));
  EXPECT_EQ(KeysInOrder(dump.Text()),
            (std::vector<std::string>{"scene", "frame", "time", "store", "board", "offered", "ui", "clock",
                                      "notifications", "sounds", "log", "files", "frogs"}));
}

TEST(ScenarioDump, AMemberThatDoesNotApplyIsLeftOutAndANameIsRegisteredOnce) {
  ScenarioDump dump;
  dump.Register("files", Constant(1));
  dump.Register("board", []() -> std::optional<nlohmann::ordered_json> { return std::nullopt; });
  dump.Register("scene", Constant(2));
  EXPECT_EQ(dump.Text(), R"({"scene":2,"files":1})");
  // Registering scene again throws std::logic_error instead of replacing the first callback.
  EXPECT_THROW(dump.Register("scene", Constant(3)), std::logic_error);
}

}  // namespace
}  // namespace sky
