#include "scenes/MainMenuPieces.h"

namespace sky {

// Each piece is built by its own feature; until it is part of the game its place in the menu stays empty.
void AddDailyRewardPiece(MainMenuPieces&) {}
void AddShopPiece(MainMenuPieces&) {}
void AddLeaderboardPiece(MainMenuPieces&) {}
void AddRatingPromptPiece(MainMenuPieces&) {}

}  // namespace sky
