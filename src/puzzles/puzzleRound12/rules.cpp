/*
 * Treats the peg board as plain values: one jump table drives the move list, the stuck test and a
 * depth-first solver, while the scene keeps the live Board. Hole numbers 1 to 10 index the board
 * directly. The table's order decides which solution is found first.
 */
#include "puzzles/puzzleRound12/rules.h"

namespace puzzles::pegs {

const std::array<Jump, 18>& jumps() {
  static const std::array<Jump, 18> all = [] {
    constexpr int lines[9][3] = {{1, 2, 3}, {2, 3, 4}, {5, 6, 7}, {1, 5, 8}, {5, 8, 10},
                                 {4, 7, 9}, {7, 9, 10}, {2, 6, 9}, {3, 6, 8}};
    std::array<Jump, 18> j{};
    for (int i = 0; i < 9; ++i) {
      j[2 * i] = {lines[i][0], lines[i][1], lines[i][2]};
      j[2 * i + 1] = {lines[i][2], lines[i][1], lines[i][0]};
    }
    return j;
  }();
  return all;
}

const std::array<Point, holeCount + 1>& holes() {
  static const std::array<Point, holeCount + 1> at = {{{0, 0},
                                                       {-204, 150}, {-64, 150}, {76, 150}, {216, 150},
                                                       {-132, 79}, {5, 79}, {145, 79},
                                                       {-60, 10}, {80, 10},
                                                       {5, -60}}};
  return at;
}

Board startBoard(int empty) {
  Board b{};
  for (int h = 1; h <= holeCount; ++h) b[h] = h != empty;
  return b;
}

int drawStart(std::mt19937& rng) {
  // Corners 1 and 10 lie outside the range; drawing again on 4 and 6 keeps the other six equally
  // likely.
  std::uniform_int_distribution<int> d(2, 9);
  int s = d(rng);
  while (s == 4 || s == 6) s = d(rng);
  return s;
}

std::vector<Jump> jumpsFrom(const Board& b, int hole) {
  std::vector<Jump> out;
  if (hole < 1 || hole > holeCount || !b[hole]) return out;
  for (const Jump& j : jumps())
    if (j.from == hole && b[j.over] && !b[j.to]) out.push_back(j);
  return out;
}

int legalJumps(const Board& b) {
  int n = 0;
  for (int h = 1; h <= holeCount; ++h) n += static_cast<int>(jumpsFrom(b, h).size());
  return n;
}

Board apply(Board b, const Jump& j) {
  b[j.from] = b[j.over] = false;
  b[j.to] = true;
  return b;
}

int stones(const Board& b) {
  int n = 0;
  for (int h = 1; h <= holeCount; ++h) n += b[h];
  return n;
}

bool solved(const Board& b) { return stones(b) == 1; }
bool stuck(const Board& b) { return stones(b) > 1 && legalJumps(b) == 0; }

namespace {
// path holds the jumps that led to b. Each jump removes a stone, so nine stones end the recursion
// within eight jumps; a dead end pops its jump before the next is tried.
bool solve(const Board& b, std::vector<Jump>& path) {
  if (solved(b)) return true;
  for (const Jump& j : jumps()) {
    if (!b[j.from] || !b[j.over] || b[j.to]) continue;
    path.push_back(j);
    if (solve(apply(b, j), path)) return true;
    path.pop_back();
  }
  return false;
}
}  // namespace

std::vector<Jump> solution(const Board& b) {
  std::vector<Jump> path;
  if (!solve(b, path)) path.clear();
  return path;
}

}  // namespace puzzles::pegs
