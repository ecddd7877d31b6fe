#pragma once
#include <string>

namespace sky {

class Engine;

// One line of JSON with the state a scenario checks: scene, frame, time, the key-value store,
// the shown widgets, the sounds and log lines since the last dump, and the game's files.
std::string ScenarioDump(const Engine& engine);

}  // namespace sky
