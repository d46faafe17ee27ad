// The map colouring's rules: four fixed maps of 13 or 14 regions, four paint colours, and the
// border test that finds two bordering regions of one colour.
//
// A map is a 500 x 300 area cut into four-cornered pieces, numbered from 1. Pieces 1 to R are the
// regions; each piece above R is the second piece of one region and always carries its colour.
// Each region lists the pieces whose colour must differ from its own; the lists are kept as one
// string of two-digit numbers with a count per region.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace puzzles::colouring {

inline constexpr int kMaps = 4;
inline constexpr int kColours = 4;  // 1 yellow, 2 red, 3 green, 4 blue

struct Point {
  double x, y;
};

struct Map {
  int regions = 0;
  // Piece n's corners at index n (top-left, top-right, bottom-right, bottom-left); index 0 unused.
  std::vector<std::array<Point, 4>> pieces;
  // For each second piece (index above `regions`) the region it belongs to; 0 for regions.
  std::vector<int> regionOfPiece;
  std::vector<int> counts;  // c(1) .. c(R) at index 0 .. R - 1
  std::string neighbours;   // 2 x (c(1) + ... + c(R)) digits
  int pieceCount() const { return static_cast<int>(pieces.size()) - 1; }
  // The region a piece paints: itself for 1..R, its region for a second piece.
  int region(int piece) const { return piece <= regions ? piece : regionOfPiece[piece]; }
  // The second piece of a region, 0 when it has none.
  int partner(int region) const;
};

// Map 1 to 4.
const Map& map(int n);

// The neighbour lists read from the string: index i - 1 holds region i's list of piece numbers.
std::vector<std::vector<int>> neighbourLists(const Map& m);

// The border test over the colours of the pieces (index = piece number, 0 = uncoloured): each
// colour's clash count starts at 1 and grows by one for every listed piece that carries the
// colour of the region listing it.
std::array<int, kColours + 1> clashCounts(const Map& m, const std::vector<int>& colourOfPiece);
// The colour whose banner shows: the first with a count above 1 in the order yellow, red, green,
// blue; 0 when none clashes (the map is solved).
int firstClash(const std::array<int, kColours + 1>& counts);

// A colouring of the regions (index = region, 1..R) in at most `colours` colours with no listed
// pair alike; empty when there is none.
std::vector<int> colouring(const Map& m, int colours = kColours);

// The piece on top at map point p (the highest-numbered piece containing it), 0 when none.
int pieceAt(const Map& m, Point p);

}  // namespace puzzles::colouring
