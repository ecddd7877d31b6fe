#pragma once

namespace sky {

class ScenarioRunner;

// The board's part of the scenario language: the `board` member of `dump` (left out where the scene has no board)
// and `autoplant COL ROW [MATERIAL]`, which lays one cube through the board's own direct planting.
void AddBoardScenario(ScenarioRunner& runner);

}  // namespace sky
