// The letter-tile slider's rules: eight tiles on a cross-shaped track of fourteen places.
//
// The row holds places 1 to 8 from left to right, the column places 9 to 15 from top to bottom.
// Row place 6 and column place 10 are one place, the crossing; a tile there may carry either
// number. A tile moves along its line over every free place and stops on the last free place
// before an occupied one, or at the line's end. Tile k's home is row place k (tile 6's the
// crossing); the word is complete when all eight are home.
#pragma once
#include <array>
#include <random>
#include <vector>

namespace puzzles::slider {

inline constexpr int kTiles = 8;
inline constexpr int kCrossRow = 6, kCrossColumn = 10;

enum class Dir { up, down, left, right };

// Place of tile k (1..8) at index k; index 0 unused.
using Places = std::array<int, kTiles + 1>;

// Where place p stands, relative to the screen centre.
struct Offset {
  double x, y;
};
Offset placeOffset(int p);

bool onRow(int p);
bool onColumn(int p);
// The two numbers of one place mean the same place.
bool samePlace(int a, int b);
bool occupied(const Places& places, int p);

// The start: each tile in turn draws a place from 8 to 15 until it finds one no earlier tile holds.
Places deal(std::mt19937& rng);

// Whether tile k may move that way (the arrow shows): it stands on that line, not at its end, and
// the next place along is free.
bool canMove(const Places& places, int k, Dir d);
// Where tile k stops when moved that way (the move must be possible). Tile 6 standing on place 9,
// 11 or 15 while the seven others are home stops on the crossing, whichever way it is moved.
int target(const Places& places, int k, Dir d);

int homeCount(const Places& places);
bool solved(const Places& places);

// A move of the scripted player: the tile and the way.
struct Move {
  int tile;
  Dir dir;
};
// The next move towards the word: the tiles are brought home in the order P, A, L, V, I, N, O,
// then R onto the crossing, each by the shortest sequence of moves that leaves the tiles already
// brought home in place. Nothing when the word is complete or no way is found.
std::vector<Move> nextMoves(const Places& places);

}  // namespace puzzles::slider
