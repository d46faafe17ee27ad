// The memory pairs' rules: twenty cards in four rows of five, ten faces on two cards each.
#pragma once
#include <array>
#include <random>

namespace puzzles::pairs {

inline constexpr int kCells = 20, kFaces = 10;

// The face (1 to 10) of each cell at index 1..20, cells numbered row by row from the top left.
using Deal = std::array<int, kCells + 1>;

// Faces 1 to 10 in order, then 1 to 10 again, each put on a cell drawn from 1 to 20 until an
// empty one comes up.
Deal deal(std::mt19937& rng);

// Where cell n stands, as fractions of the content width and height.
struct Place {
  double x, y;
};
Place cellPlace(int n);

// The picture numbers of a pyramid's cards: face f shows card f + 10 (d - 1); the back and the
// seven turning frames are "cardBack" d k.
int facePicture(int face, int pyramid);

}  // namespace puzzles::pairs
