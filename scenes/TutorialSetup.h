#pragma once

namespace sky {

struct FigureCatalogue;
struct FigureLook;
struct TutorialScript;
class Board;
class FigureSpawner;

// Fills a board scene's tutorial from the script of its board size, as the scene is built: the board's three
// patterns, the spawner's mission figures (made from the catalogue's kinds), their counts and the first mission
// number, the text keys of the spawner's hint objects, and the spawner's calls that lay missions 1 and 3 on this
// board. A board size the script does not cover leaves everything as it was and returns false.
bool ApplyTutorialScript(const TutorialScript& script, const FigureCatalogue& figures, const FigureLook& look,
                         Board& board, FigureSpawner& spawner);

}  // namespace sky
