/*
 * Builds the starting records of a board save and reads isGameOver alone to decide about resuming.
 */
#include "persistence/JsonSave.h"

namespace sky {

JsonSave FreshGameSave() {
  JsonSave save;
  save.RotationPlanet = IdentityRotation();
  return save;
}

JsonSave NoGameSave() {
  JsonSave save;
  save.isGameOver = true;
  return save;
}

bool HoldsGameToResume(const JsonSave& save) { return !save.isGameOver; }

}  // namespace sky
