#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

// One cube of the current floor in a board save: its world position when saved and its material's index within the
// selected material set.
struct FirstFloor {
  Vector3 position{0.0f, 0.0f, 0.0f};
  std::int32_t IdMaterial = 0;
  bool operator==(const FirstFloor&) const = default;
};

// One cube of the next floor. The same fields as FirstFloor; a type of its own because the file keeps the floors apart.
struct SecondFloor {
  Vector3 position{0.0f, 0.0f, 0.0f};
  std::int32_t IdMaterial = 0;
  bool operator==(const SecondFloor&) const = default;
};

using FirstFloorCubes = std::vector<FirstFloor>;
using SecondFloorCubes = std::vector<SecondFloor>;

// The record of one board save file: completed floors, the building sequence's place, the map's rotation, the cubes of
// the current and the next floor, the play time and whether the file holds no game to resume. A new record has every
// number 0, a rotation of four zeros (not the identity), no cubes and isGameOver false.
struct JsonSave {
  std::int32_t floor = 0;
  std::int32_t currentStep = 0;
  std::int32_t indexBuild = 0;
  Quaternion RotationPlanet{0.0f, 0.0f, 0.0f, 0.0f};
  FirstFloorCubes FirstFloor;
  SecondFloorCubes SecondFloor;
  float timeGame = 0.0f;
  bool isGameOver = false;
  bool operator==(const JsonSave&) const = default;
};

// The record written for a scene that has no file yet: an empty game to resume, the map at the identity rotation.
JsonSave FreshGameSave();

// The record that holds no game to resume (a lost game, a cleared save): the new record marked game over.
JsonSave NoGameSave();

// Whether a scene started from this record resumes it. A record marked game over holds no game, whatever floors and
// cubes it still lists, so the scene starts afresh.
bool HoldsGameToResume(const JsonSave& save);

}  // namespace sky
