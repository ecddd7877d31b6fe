/*
 * Sets up the ruler and the best-height text once, when a rating game starts. Start turns the
 * board's floors into metres, reads the stored best for the active scene, and has GoalFrom choose
 * the height the ruler aims at.
 */
#include "scenes/RatingGameScreen.h"

#include <cmath>

#include "board/HeightRuler.h"
#include "board/Board.h"
#include "persistence/GameStore.h"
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

float RatingGameScreen::GoalFrom(int bestMetres, int metres, float firstGoalMetres) {
  if (bestMetres > metres) return static_cast<float>(bestMetres);
  // Keeps the division below from a zero or negative step; the goal is then the present height.
  if (firstGoalMetres <= 0) return static_cast<float>(metres);
  // Always lands above the height: with a step of 40, 0 gives 40, 85 gives 120, and exactly 80
  // gives 120 too.
  return (std::floor(static_cast<float>(metres) / firstGoalMetres) + 1) * firstGoalMetres;
}

// Runs after the board's start, so a resumed game's height is known.
void RatingGameScreen::Start() {
  const Board* board = Board::Instance.get();
  // Each floor counts as 4 metres; without a board the height is 0.
  const int metres = board ? board->floorCount() * 4 : 0;
  const int best = GameStore::GetInt(Keys::BestScore(SceneManager::ActiveSceneName()));
  if (BestHeightText) {
    BestHeightText->text = Localized("BestscoreTxt") + ": " + std::to_string(best) + Localized("MetrText");
    if (const LocalizationManager* manager = LocalizationManager::instance.get()) BestHeightText->font = manager->font;
  }
  if (HeightRuler* ruler = HeightRuler::Instance.get()) {
    ruler->NextBuild(GoalFrom(best, metres, firstGoalMetres), static_cast<float>(metres));
    ruler->GetHeightRuller(static_cast<float>(metres));
  }
}

}  // namespace sky
