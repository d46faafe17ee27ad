/*
 * Holds the grid's geometry, the shuffle scripts and the board, and searches for the shortest way
 * home. A board starts from `home` and changes through `slide`, which ignores impossible steps, so
 * scripts and taps can share it. `solution` first rules out unreachable positions by parity, then
 * repeats a depth-first search on a copy of the board with a growing limit on slides.
 */
#include "puzzles/puzzleRound6/rules.h"

#include <algorithm>

namespace puzzles::picture {
namespace {

std::vector<std::vector<int>> buildNeighbours() {
  std::vector<std::vector<int>> t(kCells + 1);
  for (int c = 1; c <= kCells; ++c) {
    const int row = (c - 1) / kSide, col = (c - 1) % kSide;
    if (row > 0) t[c].push_back(c - kSide);
    if (col > 0) t[c].push_back(c - 1);
    if (col < kSide - 1) t[c].push_back(c + 1);
    if (row < kSide - 1) t[c].push_back(c + kSide);
  }
  return t;
}

using Script = std::array<int, kScriptSteps>;
// Picture 1's first script names the cell 76, which is no cell; `slide` passes over it.
constexpr std::array<std::array<Script, kScripts>, 3> kShuffles{{
    {{{10, 11, 11, 76, 10, 14, 15, 16, 12, 11},
      {10, 6, 5, 1, 2, 3, 7, 6, 10, 11},
      {10, 14, 15, 11, 7, 6, 2, 3, 7, 11},
      {10, 11, 12, 16, 15, 11, 7, 6, 10, 14},
      {5, 6, 10, 10, 14, 15, 11, 11, 10, 6}}},
    {{{2, 6, 5, 9, 10, 11, 7, 6, 2, 3},
      {2, 3, 4, 8, 12, 11, 7, 6, 2, 1},
      {5, 9, 10, 11, 7, 6, 2, 3, 7, 6},
      {5, 6, 7, 8, 12, 11, 7, 3, 2, 6},
      {2, 6, 10, 14, 13, 9, 10, 11, 7, 6}}},
    {{{14, 10, 10, 6, 2, 3, 7, 8, 12, 11},
      {7, 9, 10, 11, 7, 6, 5, 9, 10, 11},
      {15, 14, 10, 6, 2, 3, 7, 11, 10, 14},
      {13, 14, 15, 16, 12, 11, 10, 6, 2, 1},
      {5, 9, 10, 11, 7, 6, 10, 14, 15, 16}}},
}};

// Pictures 3 and 4 share the last set of scripts, just as they share a hidden cell.
int group(int picture) { return picture <= 1 ? 0 : picture == 2 ? 1 : 2; }

}  // namespace

bool isCell(int c) { return c >= 1 && c <= kCells; }

const std::vector<int>& neighbours(int c) {
  static const auto table = buildNeighbours();
  static const std::vector<int> none;
  return isCell(c) ? table[c] : none;
}

bool adjacent(int a, int b) {
  const auto& n = neighbours(a);
  return std::find(n.begin(), n.end(), b) != n.end();
}

double cellX(int c) { return ((c - 1) % kSide - 1.5) * kPitch; }
double cellY(int c) { return ((c - 1) / kSide - 1.5) * kPitch; }

int hiddenCell(int picture) { return picture <= 1 ? 9 : picture == 2 ? 1 : 13; }

const std::array<int, kScriptSteps>& script(int picture, int s) {
  return kShuffles[group(picture)][std::clamp(s, 1, kScripts) - 1];
}

int Board::emptyCell() const {
  for (int c = 1; c <= kCells; ++c)
    if (pieceAt[c] == 0) return c;
  return 0;
}

int Board::slide(int c) {
  const int e = emptyCell();
  // Tapping the gap itself fails here too, since no cell is its own neighbour; with no gap on the
  // board, e is 0 and nothing is adjacent to it.
  if (!isCell(c) || !adjacent(c, e)) return 0;
  pieceAt[e] = pieceAt[c];
  pieceAt[c] = 0;
  return e;
}

bool Board::solved() const {
  for (int c = 1; c <= kCells; ++c)
    if (pieceAt[c] != 0 && pieceAt[c] != c) return false;
  return true;
}

bool Board::isPermutation() const {
  std::array<int, kCells + 1> seen{};
  for (int c = 1; c <= kCells; ++c) {
    // The range test must come first, because the value then serves as an index into `seen`.
    if (pieceAt[c] < 0 || pieceAt[c] > kCells || ++seen[pieceAt[c]] > 1) return false;
  }
  return seen[0] == 1;
}

// The usual parity rule of the fifteen puzzle, with the gap standing for the hidden tile: the
// permutation's parity must match the gap's distance from the hidden tile's cell.
bool Board::solvable(int picture) const {
  if (!isPermutation()) return false;
  const int hidden = hiddenCell(picture);
  std::array<int, kCells> tiles{};
  // Each slide swaps the gap with a tile, flipping the permutation's parity, and moves the gap one
  // cell, flipping the distance's parity. For picture 1, sliding tile 10 into cell 9 gives one
  // inversion and distance 1, which match.
  for (int c = 1; c <= kCells; ++c) tiles[c - 1] = pieceAt[c] == 0 ? hidden : pieceAt[c];
  int inversions = 0;
  for (int i = 0; i < kCells; ++i)
    for (int j = i + 1; j < kCells; ++j)
      if (tiles[i] > tiles[j]) ++inversions;
  const int e = emptyCell();
  const int distance = std::abs((e - 1) / kSide - (hidden - 1) / kSide) + std::abs((e - 1) % kSide - (hidden - 1) % kSide);
  return inversions % 2 == distance % 2;
}

namespace {

// A slide moves one tile by one cell, so this sum changes by exactly 1 and never exceeds the
// number of slides still needed. Counting the gap would break that.
int manhattan(const Board& b) {
  int sum = 0;
  for (int c = 1; c <= kCells; ++c) {
    const int t = b.pieceAt[c];
    if (t == 0) continue;
    sum += std::abs((c - 1) / kSide - (t - 1) / kSide) + std::abs((c - 1) % kSide - (t - 1) % kSide);
  }
  return sum;
}

// Iterative deepening on the slides' count, bounded by the tiles' distances from home.
bool deepen(Board& b, int used, int bound, int cameFrom, std::vector<int>& taps) {
  const int h = manhattan(b);
  if (h == 0) return true;
  if (used + h > bound) return false;
  const int gap = b.emptyCell();
  for (int c : neighbours(gap)) {
    // Sliding the same tile straight back would only undo the last step.
    if (c == cameFrom) continue;
    b.slide(c);
    taps.push_back(c);
    if (deepen(b, used + 1, bound, gap, taps)) return true;
    taps.pop_back();
    // The tile now lies in the old gap, so sliding from there restores the board for the next
    // neighbour.
    b.slide(gap);
  }
  return false;
}

}  // namespace

std::vector<int> solution(const Board& b, int picture) {
  std::vector<int> taps;
  if (!b.solvable(picture) || b.solved()) return taps;
  // Every slide changes the distance sum by 1, so the solution's length has the same parity as the
  // starting sum and the limits between can be skipped. No fifteen puzzle position needs more than
  // 80 slides.
  for (int bound = manhattan(b); bound <= 80; bound += 2) {
    Board work = b;
    taps.clear();
    if (deepen(work, 0, bound, 0, taps)) return taps;
  }
  return {};
}

Board home(int picture) {
  Board b;
  for (int c = 1; c <= kCells; ++c) b.pieceAt[c] = c;
  b.pieceAt[hiddenCell(picture)] = 0;
  return b;
}

int runSteps(Board& b, const std::array<int, kScriptSteps>& steps) {
  // Picture 1's first script slides 8 of its 10 steps from home: the second 11 names the gap and
  // 76 names no cell.
  int slid = 0;
  for (int c : steps)
    if (b.slide(c) != 0) ++slid;
  return slid;
}

}  // namespace puzzles::picture
