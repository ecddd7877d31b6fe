#pragma once

namespace sky {

class ScenarioRunner;

// The runner's figure commands (drag SLOT COL ROW, offer KIND KIND KIND, figures) and the dump's "offered" member.
void AddFigureScenarioCommands(ScenarioRunner& runner);

}  // namespace sky
