#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/Tutorial.h"
#include "platform/files/Loaded.h"

namespace sky {

struct FigureCatalogue;

inline constexpr const char* kTutorialScriptFile = "content/tutorial.json";

// One mission of the tutorial: the figure kind offered, how many of it the player lays, and the hint's text key.
struct TutorialMission {
  std::string figure;
  int count = 1;
  std::string text;
  bool operator==(const TutorialMission&) const = default;
};

// The tutorial of one board size: its three missions and the scripted cells of each mission's board.
struct TutorialBoard {
  int countBlock = 9;
  int currentMission = 1;  // the first mission number shown
  std::array<TutorialMission, 3> missions;
  std::vector<Tutorial> tutorialSet1;
  std::vector<Tutorial> tutorialSet2;
  std::vector<Tutorial> tutorialSet3;
};

// Everything of data/content/tutorial.json:
// { "doneText": key, "skipText": key,
//   "boards": [ { "countBlock": 7 | 9, "currentMission": 1,
//                 "missions": [ { "figure": kind, "count": n, "text": key } x 3 ],
//                 "Tutoria_1Set": [ { "position": [x, y, z], "IdMaterial": n, "isInvisible": false,
//                                     "isReturn": false, "isPlantPreffabTutorial": false }, .. ],
//                 "Tutoria_2Set": [..], "Tutoria_3Set": [..] }, .. ] }.
// The flags and IdMaterial may be left out (false, 0); position is a cell centre of a board of cell size 1 centred
// on x = 0, z = -4.5.
struct TutorialScript {
  std::string doneText;
  std::string skipText;
  std::vector<TutorialBoard> boards;

  const TutorialBoard* ForBoard(int countBlock) const;  // nullptr when no tutorial is written for that size
};

// Reads the script. A damaged board or record is left out with one problem naming it in `file`; the rest is read.
// Never throws, never logs.
Loaded<TutorialScript> ReadTutorialScript(std::string_view text, const std::string& file = kTutorialScriptFile);

// What makes a read script unfit to teach with: a mission figure that is no kind of the catalogue, a last mission
// with nothing to lay (the end panel would come at once), a record off its board.
std::vector<DataProblem> CheckTutorialScript(const TutorialScript& script, const FigureCatalogue& figures,
                                             const std::string& file = kTutorialScriptFile);

// Adds a problem of `file` for every key of `keys` that some language of the assets folder lacks.
using TextKeysCheck = void (*)(const std::string& assetsFolder, const std::vector<std::string>& keys,
                               const std::string& file, std::vector<DataProblem>& problems);

// The data check of content/tutorial.json: it reads, its figures exist, and every text key passes `checkTextKeys`
// (the languages' own check: the board does not read the language files).
std::vector<DataProblem> CheckTutorialData(const std::string& assetsFolder, TextKeysCheck checkTextKeys);

// The script of the streaming-assets folder; every problem is logged as a warning.
TutorialScript LoadTutorialScript();

}  // namespace sky
