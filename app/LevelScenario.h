#pragma once

namespace sky {

class ScenarioRunner;

// The level scenes' part of the scenario language: the `level` member of `dump` (left out where the scene has no
// building sequence): the landmark being built, the turns still to come, the sphere's angle and whether a turn or a
// jump is running.
void AddLevelScenario(ScenarioRunner& runner);

}  // namespace sky
