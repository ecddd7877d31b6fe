#pragma once
#include "board/Cube.h"
#include "persistence/JsonSave.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace sky {

// What the board tells the rest of the game. The board raises these and knows none of its listeners: the scene
// builders wire the world, the economy, the services, the sounds and the save to them.
struct BoardEvents {
  // A cube took its cell: on the current floor or, when `onNextFloor`, on top of a full-line cube.
  Event<CellKey, bool> cubeLaid;
  // Coins earned by cubes laid in play (a rebuild and the tutorial earn none).
  Event<int> coinsEarned;
  // A completed line shows its full-line look (the moment of its sound and its sparks): the world points of its first
  // and its last cube.
  Event<Vector3, Vector3> lineCompleted;
  // A floor was completed: the number of completed floors now. Also raised by a rebuild, which completes its saved
  // floors at once; `isRebuilding` tells the listeners which.
  Event<int, bool> floorCompleted;
  // The view rises by one floor with animation (a rebuild lifts it silently).
  Event<> viewRising;
  // The lose test found no move for any offered figure.
  Event<> gameLost;
  // A game is being saved: listeners add what they keep beside the board (the map's turn, the play time).
  Event<JsonSave&> savingGame;
  // The board's game as a record to write to the scene's save file.
  Event<const JsonSave&> gameToSave;
  // The board has started: a saved game or a landmark's prebuilt floors stand rebuilt.
  Event<> started;
  // A rebuilt board's map turn, for the world map to take up.
  Event<Quaternion> mapTurnRestored;
};

}  // namespace sky
