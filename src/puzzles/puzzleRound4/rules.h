// The turning tiles' rules: sixteen tiles, each turned a quarter turn clockwise per tap, solved
// when every tile stands upright.
#pragma once
#include <array>
#include <random>

namespace puzzles::turning {

inline constexpr int kTiles = 16;

// Tile k's angle in degrees at index k (index 0 unused): its start angle plus 90 per tap. The
// angle only grows; a tile is upright at every whole multiple of 360.
using Angles = std::array<int, kTiles + 1>;

// Start angles: 90, 180 or 270 for each tile on its own, so no tile starts upright.
Angles deal(std::mt19937& rng);
bool upright(int angle);
int uprightCount(const Angles& a);
bool solved(const Angles& a);
// Taps that bring a tile upright: 1 from 270, 2 from 180, 3 from 90, 0 when it stands upright.
int tapsToUpright(int angle);

// Where tile k stands, from the screen centre: columns and rows 110 apart from -166.
struct Offset {
  double x, y;
};
Offset tileOffset(int k);

}  // namespace puzzles::turning
