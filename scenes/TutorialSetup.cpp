/*
 * Wires a tutorial into a board and its spawner while the scene is being built. The lookup by
 * board size comes first and ends the work before any field is written. After that the patterns go
 * to the board, and the figures, counts and hint keys go to the spawner, whose callbacks then lead
 * back to the board.
 */
#include "scenes/TutorialSetup.h"

#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/TutorialScript.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"
#include "presentation/LocalizedText.h"

namespace sky {
namespace {

// A figure name the catalogue lacks gives an empty Template rather than an error, and that empty
// value still replaces what the spawner held.
Template MissionFigure(const FigureCatalogue& figures, const TutorialMission& mission, const FigureLook& look) {
  const FigureKind* kind = figures.FindKind(mission.figure);
  return kind ? MakeFigureTemplate(*kind, look) : Template{};
}

void LocalizeHint(const Ref<GameObject>& hint, const std::string& key) {
  if (!hint || key.empty()) return;
  if (auto* text = hint->GetComponent<LocalizedText>())
    text->key = key;
  else
    hint->AddComponent<LocalizedText>(key);
}

}  // namespace

bool ApplyTutorialScript(const TutorialScript& script, const FigureCatalogue& figures, const FigureLook& look,
                         Board& board, FigureSpawner& spawner) {
  const TutorialBoard* tutorial = script.ForBoard(board.countBlock);
  if (!tutorial) return false;
  board.tutorialSet1 = tutorial->tutorialSet1;
  board.tutorialSet2 = tutorial->tutorialSet2;
  board.tutorialSet3 = tutorial->tutorialSet3;

  const auto& [first, second, third] = tutorial->missions;
  spawner.currentMission = tutorial->currentMission;
  spawner.figureForTutorial = MissionFigure(figures, first, look);
  spawner.countPlantTutorial = first.count;
  spawner.figureTwoForTutorial = MissionFigure(figures, second, look);
  spawner.countPlantTutorialTwo = second.count;
  spawner.figureThreeForTutorial = MissionFigure(figures, third, look);
  spawner.countPlantTutorialThree = third.count;
  LocalizeHint(spawner.TextTutorial_1, first.text);
  LocalizeHint(spawner.TextTutorial_2, second.text);
  LocalizeHint(spawner.TextTutorial_3, third.text);

  // The callbacks are kept by the spawner after this call returns, so they hold a Ref and test it
  // at each use.
  const Ref<Board> target = &board;
  spawner.Tutorial_1 = [target] {
    if (target) target->Tutorial_1();
  };
  spawner.Tutorial_3 = [target] {
    if (target) target->Tutorial_3();
  };
  return true;
}

}  // namespace sky
