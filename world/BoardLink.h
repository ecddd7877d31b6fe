#pragma once
#include <functional>
#include <string>

namespace sky {

// What the world asks of the board of its scene, and tells it, without knowing it: the pause, the restart, the
// level's sequence and panels call these, and the scenes connect them to the board's components. Each belongs to the
// current engine; one left unconnected (or a scene without a board) answers nothing and does nothing.
struct BoardLink {
  std::function<int()> countFloor;            // the floors completed so far
  std::function<bool()> isRatingGame;
  std::function<void()> save;                 // the board writes its game to the scene's save
  std::function<void()> clearSave;            // the scene's save as holding no game (the game-over screen's record)
  std::function<void(bool)> holdCountdown;    // the lost board's countdown waits (true) or runs on
  std::function<void(float metres)> showTowerHeight;                        // on the height ruler
  std::function<void(float landmarkMetres, float towerMetres)> showLandmarkHeight;  // a new landmark's target
  std::function<void(int idBuild)> announceNewFigures;                      // the new figure groups of a landmark
  std::function<std::string()> countryLeaderboard;                          // the level's leaderboard id

  static BoardLink& Current();

  int CountFloor() const { return countFloor ? countFloor() : 0; }
  bool IsRatingGame() const { return isRatingGame && isRatingGame(); }
  std::string CountryLeaderboard() const { return countryLeaderboard ? countryLeaderboard() : std::string(); }
  static void Call(const std::function<void()>& action) {
    if (action) action();
  }
};

}  // namespace sky
