// The letter-tile slider's rules: the deal, which arrows a place allows, where a slide stops
// (the crossing passed over when free, tile 6's last move onto it), the solve, and the scripted
// player's moves, which must bring any deal home.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "puzzles/puzzleRound1/rules.h"

using namespace puzzles::slider;

namespace {

// P A L V I R O N: tile k at row place k, tile 6 on the crossing.
Places homeRow() { return {0, 1, 2, 3, 4, 5, 6, 7, 8}; }

TEST(SliderRules, TheDealFillsPlacesEightToFifteenOnce) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const Places p = deal(rng);
    std::set<int> used(p.begin() + 1, p.end());
    EXPECT_EQ(used, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15}));
  }
}

TEST(SliderRules, AtTheStartExactlyThreeMovesArePossible) {
  std::mt19937 rng(11);
  for (int round = 0; round < 50; ++round) {
    const Places p = deal(rng);
    int moves = 0;
    for (int k = 1; k <= kTiles; ++k)
      for (Dir d : {Dir::up, Dir::down, Dir::left, Dir::right})
        if (canMove(p, k, d)) {
          ++moves;
          if (p[k] == 8) {
            EXPECT_EQ(d, Dir::left);
            EXPECT_EQ(target(p, k, d), 7) << "stops beside the occupied crossing";
          } else {
            ASSERT_EQ(p[k], kCrossColumn) << "only the tiles on place 8 and on the crossing move";
            EXPECT_EQ(target(p, k, d), d == Dir::left ? 1 : 7);
          }
        }
    EXPECT_EQ(moves, 3);
  }
}

struct Slide {
  const char* name;
  Places places;
  int tile;
  Dir dir;
  bool possible;
  int stop;
};

// Tiles parked out of the way stand on 12..15 unless a case needs them elsewhere.
const Slide kSlides[] = {
    {"left from 8 passes the free crossing to the tile on 1", {0, 8, 12, 13, 14, 15, 11, 9, 1}, 1, Dir::left, true, 2},
    {"the crossing tile up reaches place 9 when it is free", {0, 6, 12, 13, 14, 15, 11, 7, 8}, 1, Dir::up, true, 9},
    {"the crossing tile down stops above the first tile below", {0, 10, 1, 2, 3, 4, 13, 14, 15}, 1, Dir::down, true, 12},
    {"the crossing tile down runs to 15 when the column is free", {0, 10, 1, 2, 3, 4, 5, 7, 8}, 1, Dir::down, true, 15},
    {"the crossing tile up is blocked by a tile on 9", {0, 10, 9, 2, 3, 4, 5, 7, 8}, 1, Dir::up, false, 0},
    {"a row tile has no column arrows", {0, 3, 9, 12, 13, 14, 15, 11, 10}, 1, Dir::up, false, 0},
    {"a column tile has no row arrows", {0, 12, 9, 13, 14, 15, 11, 1, 2}, 1, Dir::left, false, 0},
    {"place 1 is the row's end", {0, 1, 9, 12, 13, 14, 15, 11, 10}, 1, Dir::left, false, 0},
    {"place 15 is the column's end", {0, 15, 9, 12, 13, 14, 1, 11, 10}, 1, Dir::down, false, 0},
    {"up from 13 passes the free crossing to 9", {0, 13, 1, 2, 3, 4, 5, 7, 8}, 1, Dir::up, true, 9},
    // Tile 6 with the seven others home.
    {"tile 6 on 9 down ends on the crossing", {0, 1, 2, 3, 4, 5, 9, 7, 8}, 6, Dir::down, true, kCrossColumn},
    {"tile 6 on 11 down ends on the crossing", {0, 1, 2, 3, 4, 5, 11, 7, 8}, 6, Dir::down, true, kCrossColumn},
    {"tile 6 on 11 up ends on the crossing", {0, 1, 2, 3, 4, 5, 11, 7, 8}, 6, Dir::up, true, kCrossColumn},
    {"tile 6 on 15 up ends on the crossing", {0, 1, 2, 3, 4, 5, 15, 7, 8}, 6, Dir::up, true, kCrossColumn},
    {"tile 6 on 13 up slides past the crossing to 9", {0, 1, 2, 3, 4, 5, 13, 7, 8}, 6, Dir::up, true, 9},
    {"tile 6 on 13 down slides to 15", {0, 1, 2, 3, 4, 5, 13, 7, 8}, 6, Dir::down, true, 15},
    {"tile 6 on 9 with one tile away slides on down", {0, 1, 2, 3, 4, 12, 9, 7, 8}, 6, Dir::down, true, 11},
};

TEST(SliderRules, SlidesStopOnTheLastFreePlace) {
  for (const auto& s : kSlides) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(canMove(s.places, s.tile, s.dir), s.possible);
    if (s.possible) {
      EXPECT_EQ(target(s.places, s.tile, s.dir), s.stop);
    }
  }
}

TEST(SliderRules, TheWordIsCompleteWithTileSixOnTheCrossingUnderEitherNumber) {
  Places p = homeRow();
  EXPECT_TRUE(solved(p));
  p[6] = kCrossColumn;
  EXPECT_TRUE(solved(p));
  p[6] = 9;
  EXPECT_FALSE(solved(p));
  EXPECT_EQ(homeCount(p), 7);
  std::swap(p[6], p[7]);
  EXPECT_EQ(homeCount(p), 6);
}

TEST(SliderRules, TheScriptedPlayerBringsEveryDealHome) {
  std::mt19937 rng(3);
  for (int round = 0; round < 60; ++round) {
    Places p = deal(rng);
    int made = 0;
    while (!solved(p) && made < 400) {
      const auto moves = nextMoves(p);
      ASSERT_FALSE(moves.empty()) << "stuck after " << made << " moves";
      for (const auto& m : moves) {
        ASSERT_TRUE(canMove(p, m.tile, m.dir));
        p[m.tile] = target(p, m.tile, m.dir);
        ++made;
      }
    }
    EXPECT_TRUE(solved(p));
    // Each move of a board round takes the script under half a second: well inside the clock.
    EXPECT_LT(made, 250);
  }
}

}  // namespace
