// Peg solitaire on the triangle of ten holes.
#pragma once
#include <array>
#include <random>
#include <vector>

namespace puzzles::pegs {

constexpr int holeCount = 10;

struct Jump {
  int from, over, to;
};
// The eighteen jumps, along the nine lines of three holes in both directions.
const std::array<Jump, 18>& jumps();

// Hole positions, offsets from the screen centre; entry 0 unused.
struct Point {
  double x, y;
};
const std::array<Point, holeCount + 1>& holes();

// Which holes hold a stone; entry 0 unused.
using Board = std::array<bool, holeCount + 1>;

// The start: every hole but the empty one holds a stone.
Board startBoard(int empty);

// The empty hole of a round: 2, 3, 5, 7, 8 or 9 with equal chance.
int drawStart(std::mt19937& rng);

// The legal jumps of the stone in a hole, and of the whole board.
std::vector<Jump> jumpsFrom(const Board& b, int hole);
int legalJumps(const Board& b);

// The board after a legal jump.
Board apply(Board b, const Jump& j);

int stones(const Board& b);
bool solved(const Board& b);
// More than one stone and no jump anywhere.
bool stuck(const Board& b);

// Jumps that play the board down to one stone, first to last; empty when it is already solved
// or cannot be solved.
std::vector<Jump> solution(const Board& b);

}  // namespace puzzles::pegs
