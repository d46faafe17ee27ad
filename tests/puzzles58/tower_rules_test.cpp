// The tower of stones: stacks, the legality of a landing, the solve test and the reset.
#include <gtest/gtest.h>

#include "puzzles/puzzleRound5/rules.h"

namespace puzzles::tower {
namespace {

TEST(TowerRules, PyramidSetsBlocksAndPace) {
  struct Case {
    int pyramid, n, narrowest;
    double tick;
  };
  for (const Case& c : {Case{1, 4, 3, 1000}, Case{2, 5, 2, 1500}, Case{3, 6, 1, 3000}}) {
    SCOPED_TRACE(c.pyramid);
    EXPECT_EQ(blockCount(c.pyramid), c.n);
    EXPECT_EQ(narrowest(c.n), c.narrowest);
    EXPECT_EQ(tickFor(c.pyramid), c.tick);
    const Tower t = start(c.n);
    // Widest at the bottom, down to the narrowest in play at the top; the other stands empty.
    ASSERT_EQ(static_cast<int>(t.stand(1).size()), c.n);
    EXPECT_EQ(t.stand(1).front(), 6);
    EXPECT_EQ(*t.top(1), c.narrowest);
    EXPECT_TRUE(t.stand(2).empty() && t.stand(3).empty());
    EXPECT_TRUE(t.holdsEachOnce());
    EXPECT_FALSE(t.complete());
  }
}

TEST(TowerRules, LandingsAreLegalOnlyOnWiderBlocks) {
  Tower t = start(4);  // 6 5 4 3
  EXPECT_FALSE(t.top(2));
  EXPECT_EQ(t.lift(2), 0);  // an empty stand gives nothing

  // The narrowest goes anywhere, and any block may go on an empty stand.
  int b = t.lift(1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(t.land(3, b), 1);
  EXPECT_TRUE(t.legal(3));
  b = t.lift(1);
  EXPECT_EQ(t.land(2, b), 1);  // 4 on the empty middle stand
  EXPECT_TRUE(t.legal(2));

  // 4 onto 3 is a wider block on a narrower one: illegal, and the block goes back.
  b = t.lift(2);
  EXPECT_EQ(t.land(3, b), 2);
  EXPECT_FALSE(t.legal(3));
  EXPECT_EQ(t.lift(3), 4);
  EXPECT_EQ(t.land(2, 4), 1);
  EXPECT_TRUE(t.holdsEachOnce());

  // Back on its own source: the same place, legal.
  b = t.lift(1);
  EXPECT_EQ(t.land(1, b), 2);
  EXPECT_TRUE(t.legal(1));
}

// Moves the whole tower from `from` to `to` by the usual recursion, checking each landing.
void moveTower(Tower& t, int k, int from, int to, int& moves) {
  if (k == 0) return;
  const int via = 6 - from - to;
  moveTower(t, k - 1, from, via, moves);
  t.land(to, t.lift(from));
  ASSERT_TRUE(t.legal(to));
  ++moves;
  moveTower(t, k - 1, via, to, moves);
}

TEST(TowerRules, OnlyAFullLegalRightStandCompletes) {
  for (int n : {4, 5, 6}) {
    SCOPED_TRACE(n);
    Tower t = start(n);
    int moves = 0;
    moveTower(t, n, 1, 2, moves);  // a full tower on the middle stand does not count
    EXPECT_FALSE(t.complete());
    moveTower(t, n, 2, 3, moves);
    EXPECT_TRUE(t.complete());
    EXPECT_EQ(moves, 2 * ((1 << n) - 1));
    EXPECT_TRUE(t.holdsEachOnce());
  }
  // All blocks on the right in a wrong order do not complete it.
  Tower t = start(4);
  t.stands = {{{}, {}, {6, 5, 3, 4}}};
  EXPECT_FALSE(t.complete());
}

TEST(TowerRules, NextMoveSolvesFromAnyLegalPosition) {
  // From the start in the least number of moves, every one legal.
  for (int n : {4, 5, 6}) {
    Tower t = start(n);
    int moves = 0;
    while (auto m = nextMove(t)) {
      t.land(m->to, t.lift(m->from));
      ASSERT_TRUE(t.legal(m->to)) << n << " move " << moves;
      ASSERT_LE(++moves, 64);
    }
    EXPECT_TRUE(t.complete());
    EXPECT_EQ(moves, (1 << n) - 1);
  }
  // From positions a player may leave: part of the tower moved about.
  Tower t = start(5);
  t.stands = {{{6, 3}, {5, 2}, {4}}};
  int moves = 0;
  while (auto m = nextMove(t)) {
    t.land(m->to, t.lift(m->from));
    ASSERT_TRUE(t.legal(m->to));
    ASSERT_LE(++moves, 64);
  }
  EXPECT_TRUE(t.complete());
}

TEST(TowerRules, EveryBlockOnceCountsHeldAndMovingBlocks) {
  Tower t = start(5);
  const int held = t.lift(1);
  EXPECT_FALSE(t.holdsEachOnce());          // the held block is missing from the stands
  EXPECT_TRUE(t.holdsEachOnce({held}));
  t.land(2, held);
  EXPECT_FALSE(t.holdsEachOnce({held}));    // counted twice: a landing duplicated it
  t = start(5);                             // a reset puts every block back once
  EXPECT_TRUE(t.holdsEachOnce());
}

}  // namespace
}  // namespace puzzles::tower
