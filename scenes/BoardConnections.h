#pragma once

namespace sky {

class Board;

// Connects a board to the rest of its scene: the economy pays the coins it earns (and they fly to the counter), the
// sounds and sparks mark its lines and floors, the leaderboard and the world map follow its floors, the game-over screen opens when it is lost, the save
// writes the games it hands over, and the world adds the map and the timer to them. Also hands the board what it
// needs from outside at its start: the equipped set's materials and the landmark chosen on the map.
void ConnectBoard(Board& board);

class AxePickController;
class GameOverController;
class HeightRuler;
class FigureSpawner;
class InputController;
class NewFigureGroups;
class NextFigure;

// The sounds of the board's other components: the drop of a laid figure, the axe taken and its strike, a new deal
// bought, an announcement acknowledged.
void ConnectSounds(FigureSpawner& spawner);
void ConnectSounds(InputController& input);  // a figure picked up, a figure sent back to its slot
void ConnectSounds(AxePickController& axe);
void ConnectSounds(NextFigure& replacement);
void ConnectSounds(NewFigureGroups& group);

// The ruler's unit and font in the player's language.
void ConnectTexts(HeightRuler& ruler);

// The power-ups' videos for a use when none is left.
void ConnectVideos(AxePickController& axe);
void ConnectVideos(NextFigure& replacement);

// The world's link to the board of the scene (the pause, the restart, the level's sequence and panels ask through
// it): each call finds the scene's board component when it is made, so one connection serves every scene.
void ConnectWorldToBoards();

// The game-over panels: their texts and font, the game's coins, the videos, the countdown's and the game over's
// sounds, the rating game's leaderboard, a level's best height for the country's leaderboard, the doubled coins.
void ConnectGameOver(GameOverController& gameOver);

}  // namespace sky
