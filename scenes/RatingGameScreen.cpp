/*
 * Prepares the height display of a rating game once, at start: the board's floor count becomes
 * metres, the scene's stored best score is written as text, and the ruler receives a goal and the
 * current height, with the parts whose object is absent left out.
 */
#include "scenes/RatingGameScreen.h"

#include <cmath>

#include "board/RullerController.h"
#include "board/floorObjectPlacement.h"
#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace sky {
namespace {

std::string Localized(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
}

}  // namespace

// With a first goal of 40 and no higher best, 85 metres gives 120, and exactly 80 gives 120 too,
// because the added one moves a full multiple on. A first goal of zero or less returns the height
// itself and so keeps the division from being reached.
float RatingGameScreen::GoalFrom(int bestMetres, int metres, float firstGoalMetres) {
  if (bestMetres > metres) return static_cast<float>(bestMetres);
  if (firstGoalMetres <= 0) return static_cast<float>(metres);
  return (std::floor(static_cast<float>(metres) / firstGoalMetres) + 1) * firstGoalMetres;
}

// Runs after the board's start, so a resumed game's height is known.
void RatingGameScreen::Start() {
  const floorObjectPlacement* board = floorObjectPlacement::Instance.get();
  const int metres = board ? board->CountFloor * 4 : 0;
  const int best = Data_LoaderController::GetInt(Keys::BestScore(SceneManager::ActiveSceneName()));
  if (BestHeightText) {
    BestHeightText->text = Localized("BestscoreTxt") + ": " + std::to_string(best) + Localized("MetrText");
    if (const LocalizationManager* manager = LocalizationManager::instance.get()) BestHeightText->font = manager->font;
  }
  if (RullerController* ruler = RullerController::Instance.get()) {
    ruler->NextBuild(GoalFrom(best, metres, firstGoalMetres), static_cast<float>(metres));
    ruler->GetHeightRuller(static_cast<float>(metres));
  }
}

}  // namespace sky
