/*
 * Works out which tiles can slide, where they stop and which moves bring the next tile home. The
 * functions keep no state: an arrangement comes in as a Places array, and a caller that makes a
 * move stores the result of target itself. canMove has to hold before target is asked, and
 * nextMoves follows that order both in its search and in its replay. Because the crossing has two
 * numbers, places are compared through canonical or samePlace, while movement first turns a place
 * into its number on the line travelled.
 */
#include "puzzles/puzzleRound1/rules.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace puzzles::slider {
namespace {

// The two tables have to agree on the crossing: row place 6 gives x 88 and y -110, and column
// place 10 gives 88 and kColumnY[1], also -110.
constexpr double kRowX[8] = {-209, -150, -91, -32, 27, 88, 149, 208};
constexpr double kColumnY[7] = {-168, -110, -52, 3, 59, 114, 169};

// The number of place p on the row (0 when it is not on the row), and on the column.
int rowIndex(int p) { return p >= 1 && p <= 8 ? p : p == kCrossColumn ? kCrossRow : 0; }
int columnIndex(int p) { return p >= 9 && p <= 15 ? p : p == kCrossRow ? kCrossColumn : 0; }
// Folds 10 into 6, so that comparisons and the search key see one crossing.
int canonical(int p) { return p == kCrossColumn ? kCrossRow : p; }

// Tile 6 may hold 6 or 10 when home, depending on the line it arrived by; the other homes have one
// number, so plain equality is enough.
bool home(const Places& places, int k) {
  return k == kCrossRow ? samePlace(places[k], kCrossRow) : places[k] == k;
}

}  // namespace

Offset placeOffset(int p) {
  if (p >= 1 && p <= 8) return {kRowX[p - 1], -110};
  if (p >= 9 && p <= 15) return {88, kColumnY[p - 9]};
  return {0, 0};
}

bool onRow(int p) { return rowIndex(p) != 0; }
bool onColumn(int p) { return columnIndex(p) != 0; }
bool samePlace(int a, int b) { return canonical(a) == canonical(b); }

bool occupied(const Places& places, int p) {
  for (int k = 1; k <= kTiles; ++k)
    if (samePlace(places[k], p)) return true;
  return false;
}

Places deal(std::mt19937& rng) {
  Places places{};
  // Eight distinct draws from eight numbers fill places 8 to 15 completely. The crossing can come
  // up only as 10, so no two tiles share it under different numbers.
  std::uniform_int_distribution<int> draw(8, 15);
  for (int k = 1; k <= kTiles; ++k) {
    int p;
    do p = draw(rng);
    while (std::find(places.begin() + 1, places.begin() + k, p) != places.begin() + k);
    places[k] = p;
  }
  return places;
}

bool canMove(const Places& places, int k, Dir d) {
  const int p = places[k];
  switch (d) {
    case Dir::left: {
      const int r = rowIndex(p);
      // Index 0 means the tile is off this line, and r > 1 rules that out together with the line's
      // end.
      return r > 1 && !occupied(places, r - 1);
    }
    case Dir::right: {
      const int r = rowIndex(p);
      // Here 0 needs its own test, since it would pass r < 8 and let a tile off the row move to
      // place 1.
      return r != 0 && r < 8 && !occupied(places, r + 1);
    }
    case Dir::up: {
      const int c = columnIndex(p);
      return c > 9 && !occupied(places, c - 1);
    }
    case Dir::down: {
      const int c = columnIndex(p);
      return c != 0 && c < 15 && !occupied(places, c + 1);
    }
  }
  return false;
}

int target(const Places& places, int k, Dir d) {
  const int p = places[k];
  // With the others home nothing on the column can stop tile 6 at the crossing: from 15 it would
  // slide up to 9, and from 9 down to 15. This case ends the slide there.
  if (k == kCrossRow && (p == 9 || p == 11 || p == 15)) {
    bool othersHome = true;
    for (int j = 1; j <= kTiles; ++j)
      if (j != k && !home(places, j)) othersHome = false;
    if (othersHome) return kCrossColumn;
  }
  const bool row = d == Dir::left || d == Dir::right;
  const int step = d == Dir::left || d == Dir::up ? -1 : 1;
  const int first = row ? 1 : 9, last = row ? 8 : 15;
  // Starting from the line's own number lets a tile leave the crossing either way. A tile on 6
  // moved down starts as 10 and, with 13 occupied, stops on 12.
  int at = row ? rowIndex(p) : columnIndex(p);
  while (at + step >= first && at + step <= last && !occupied(places, at + step)) at += step;
  return at;
}

int homeCount(const Places& places) {
  int n = 0;
  for (int k = 1; k <= kTiles; ++k)
    if (home(places, k)) ++n;
  return n;
}

bool solved(const Places& places) { return homeCount(places) == kTiles; }

std::vector<Move> nextMoves(const Places& start) {
  // The tiles come home in this order; those of the order already home stay where they are.
  static constexpr int kOrder[kTiles] = {1, 2, 3, 4, 5, 8, 7, 6};
  // Holds only the unbroken run of home tiles at the start of the order. A tile that is home but
  // comes after the goal may still be moved out of the way.
  bool fixed[kTiles + 1] = {};
  int goal = 0;
  for (int k : kOrder) {
    if (!home(start, k)) {
      goal = k;
      break;
    }
    fixed[k] = true;
  }
  if (goal == 0) return {};

  // Breadth first over the arrangements, telling apart only the tile to bring home; the other
  // movable tiles are alike, so the search stays small.
  auto key = [&](const Places& s) {
    // Places go up to 15, so the mask stays below bit 16 and the goal's place sits above it. With
    // the goal on 9 and others on 8 and 11 the key is (9 << 16) + 256 + 2048 = 592128. Fixed tiles
    // don't move during the search and are left out.
    uint32_t mask = 0;
    for (int k = 1; k <= kTiles; ++k)
      if (!fixed[k] && k != goal) mask |= 1u << canonical(s[k]);
    return (static_cast<uint32_t>(canonical(s[goal])) << 16) | mask;
  };
  struct Step {
    uint32_t parent;
    int from;  // the place the moved tile left
    Dir dir;
  };
  std::unordered_map<uint32_t, Step> seen;
  std::deque<Places> queue{start};
  const uint32_t startKey = key(start);
  // The start is its own parent, and the walk back ends on its key.
  seen[startKey] = {startKey, 0, Dir::up};
  constexpr Dir kDirs[4] = {Dir::up, Dir::down, Dir::left, Dir::right};
  while (!queue.empty()) {
    Places s = queue.front();
    queue.pop_front();
    const uint32_t sk = key(s);
    // The queue is first in, first out, so the first arrangement taken with the goal home is one
    // of the fewest moves away.
    if (home(s, goal)) {
      // Walk back to the start, then replay the moves on the real tiles.
      std::vector<std::pair<int, Dir>> back;
      for (uint32_t k = sk; k != startKey; k = seen[k].parent) back.emplace_back(seen[k].from, seen[k].dir);
      std::reverse(back.begin(), back.end());
      std::vector<Move> moves;
      Places now = start;
      for (auto [from, dir] : back) {
        // A step records the place left, not the tile, so the tile standing there is looked up;
        // samePlace matters because the crossing may be stored as 6 or 10.
        int tile = 0;
        for (int k = 1; k <= kTiles; ++k)
          if (samePlace(now[k], from)) tile = k;
        if (tile == 0 || !canMove(now, tile, dir)) break;
        now[tile] = target(now, tile, dir);
        moves.push_back({tile, dir});
      }
      return moves;
    }
    for (int k = 1; k <= kTiles; ++k) {
      if (fixed[k]) continue;
      for (Dir d : kDirs) {
        if (!canMove(s, k, d)) continue;
        Places n = s;
        n[k] = target(s, k, d);
        const uint32_t nk = key(n);
        if (seen.count(nk)) continue;
        // Marked when queued rather than when taken out, so an arrangement reached by two ways
        // enters the queue once.
        seen[nk] = {sk, s[k], d};
        queue.push_back(n);
      }
    }
  }
  return {};
}

}  // namespace puzzles::slider
