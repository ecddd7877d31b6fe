#pragma once

namespace sky {

class ScenarioDump;
class ScenarioRunner;

// The board's part of the scenario language: the `board` member of `dump` (left out where the scene has no board)
// and `autoplant COL ROW [MATERIAL]`, which lays one cube through the board's own direct planting.
void AddBoardScenario(ScenarioRunner& runner);
// The `board` member alone, for a dump outside the runner (the browser build's test hook).
void AddBoardDumpMember(ScenarioDump& dump);

}  // namespace sky
