#pragma once

namespace sky {

class ScenarioDump;
class ScenarioRunner;

// The runner's figure commands (drag SLOT COL ROW, offer KIND KIND KIND, figures) and the dump's "offered" member.
void AddFigureScenarioCommands(ScenarioRunner& runner);
// The "offered" member alone, for a dump outside the runner (the browser build's test hook).
void AddOfferedDumpMember(ScenarioDump& dump);

}  // namespace sky
