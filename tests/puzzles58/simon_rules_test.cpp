// Copy the sequence: stage lengths and pace, the draw, and the judgement of a turn.
#include <gtest/gtest.h>

#include "puzzles/puzzleRound7/rules.h"

namespace puzzles::simon {
namespace {

TEST(SimonRules, StagesGrowFromTheBaseLength) {
  struct Case {
    int pyramid;
    std::array<int, 3> lengths;
  };
  // Stage s is s times the base length: base 3 gives 3, 6, 9 and base 4 gives 4, 8, 12. Pyramids 2
  // and 3 share base 4.
  for (const Case& c : {Case{1, {3, 6, 9}}, Case{2, {4, 8, 12}}, Case{3, {4, 8, 12}}}) {
    for (int s = 1; s <= kStages; ++s) EXPECT_EQ(stageLength(baseLength(c.pyramid), s), c.lengths[s - 1]);
  }
  EXPECT_EQ(interval(1), 1000);
  // The fade stays 200 below the interval in each stage (1000/800, 700/500, 500/300), so one pad
  // has faded before the next is due.
  EXPECT_EQ(fade(1), 800);
  EXPECT_EQ(interval(2), 700);
  EXPECT_EQ(fade(2), 500);
  EXPECT_EQ(interval(3), 500);
  EXPECT_EQ(fade(3), 300);
}

TEST(SimonRules, DrawGivesEveryPadFromOneToFour) {
  std::mt19937 rng(7);
  std::array<int, kPads + 1> seen{};
  for (int i = 0; i < 50; ++i)
    for (int p : draw(rng)) {
      // The range checks come before the count because p indexes seen; ASSERT leaves the test
      // before a bad pad could write outside the array. Slot 0 stays unused.
      ASSERT_GE(p, 1);
      ASSERT_LE(p, kPads);
      ++seen[p];
    }
  // Fifty draws of twelve pads give 600, about 150 for each of four pads, so 100 leaves room for
  // chance.
  for (int p = 1; p <= kPads; ++p) EXPECT_GT(seen[p], 100) << p;
}

TEST(SimonRules, ATurnIsJudgedAtItsLastTapOnly) {
  const Sequence seq{2, 2, 4, 1, 3, 3, 1, 4, 2, 1, 1, 3};
  struct Case {
    const char* what;
    int length;
    std::vector<int> taps;
    Verdict verdict;
  };
  const Case cases[] = {
      {"right", 3, {2, 2, 4}, Verdict::right},
      {"wrong first pad, not told until the end", 3, {1, 2, 4}, Verdict::wrong},
      {"wrong last pad", 4, {2, 2, 4, 3}, Verdict::wrong},
      {"the full sequence", 12, {2, 2, 4, 1, 3, 3, 1, 4, 2, 1, 1, 3}, Verdict::right},
      {"one wrong pad deep in stage three", 12, {2, 2, 4, 1, 3, 3, 1, 4, 2, 1, 2, 3}, Verdict::wrong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Turn t(seq, c.length);
    for (size_t i = 0; i + 1 < c.taps.size(); ++i) {
      EXPECT_EQ(t.record(c.taps[i]), Verdict::pending);
      EXPECT_FALSE(t.done());
    }
    EXPECT_EQ(t.record(c.taps.back()), c.verdict);
    EXPECT_TRUE(t.done());
    // The verdict is given once. Afterwards pending no longer means that taps are awaited; done()
    // tells the two apart.
    EXPECT_EQ(t.record(1), Verdict::pending);  // a tap after the last is not recorded
  }
}

}  // namespace
}  // namespace puzzles::simon
