#pragma once

namespace sky {

class Board;

// Connects a board to the rest of its scene: the economy pays the coins it earns, the sounds play its lines and
// floors, the leaderboard and the world map follow its floors, the game-over screen opens when it is lost, the save
// writes the games it hands over, and the world adds the map and the timer to them. Also hands the board what it
// needs from outside at its start: the equipped set's materials and the landmark chosen on the map.
void ConnectBoard(Board& board);

}  // namespace sky
