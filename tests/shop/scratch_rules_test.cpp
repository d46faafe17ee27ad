// The scratch cards' rules: the deal, the judgement table, the places of cells and hand, the zoom.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shop/scratchCard/rules.h"

using namespace shop::scratch;

TEST(ScratchRules, TheDealGivesEachCardItsWinnersAndRedrawsTakenCells) {
  // A draw that repeats itself: every repeat is drawn again, so the cards still get 6, 5 and 4.
  std::vector<int> draws = {5, 5, 5, 1, 1, 2, 3, 4, 4, 9,  // card 1: 5 1 2 3 4 9
                            9, 9, 8, 7, 6, 6, 5,           // card 2: 9 8 7 6 5
                            1, 1, 1, 2, 3, 3, 3, 3, 4};    // card 3: 1 2 3 4
  // The script is read by position: at() throws if the deal draws more often than expected, and
  // the check of next against draws.size() catches a deal that draws less. The 26 numbers are 10
  // for card 1, 7 for card 2 and 9 for card 3.
  size_t next = 0;
  const Deal d = deal([&](int lo, int hi) {
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 9);
    return draws.at(next++);
  });
  EXPECT_EQ(next, draws.size());
  // Entry 0 is an empty filler, because cards and cells both count from 1. The cells stand in
  // rising order here, although card 2 drew its own as 9 8 7 6 5.
  const std::vector<std::vector<int>> expected = {{}, {1, 2, 3, 4, 5, 9}, {5, 6, 7, 8, 9}, {1, 2, 3, 4}};
  for (int card = 1; card <= 3; ++card)
    for (int cell = 1; cell <= 9; ++cell) {
      const bool winner = std::find(expected[card].begin(), expected[card].end(), cell) != expected[card].end();
      EXPECT_EQ(d[card][cell], winner) << "card " << card << " cell " << cell;
    }
  // Over many random deals the counts always hold.
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    const Deal r = deal([&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); });
    // Counting starts one past begin() so that the unused cell 0 can't enter the count.
    for (int card = 1; card <= 3; ++card)
      EXPECT_EQ(std::count(r[card].begin() + 1, r[card].end(), true), cardTerms(card).winners);
  }
}

TEST(ScratchRules, TheJudgementTable) {
  struct Case {
    int scratches, winners;
    Verdict verdict;
  };
  // Nothing is settled before the third scratch, so two winners out of two still go on. Three
  // winners win on the third or the fourth scratch; a fourth that leaves fewer than three loses.
  const Case cases[] = {{1, 0, Verdict::goesOn}, {1, 1, Verdict::goesOn}, {2, 2, Verdict::goesOn},
                        {3, 3, Verdict::won},    {3, 2, Verdict::goesOn}, {3, 0, Verdict::goesOn},
                        {4, 3, Verdict::won},    {4, 2, Verdict::lost},   {4, 0, Verdict::lost}};
  for (const auto& c : cases)
    EXPECT_EQ(judge(c.scratches, c.winners), c.verdict) << c.scratches << " scratches, " << c.winners << " winners";
}

TEST(ScratchRules, CardsCellsHandAndZoom) {
  EXPECT_EQ(cardTerms(1).prize + cardTerms(2).prize + cardTerms(3).prize, 175000);
  const double h = 800;
  struct CellCase {
    int cell;
    double x, y;
  };
  // The x passed in is the centre of the middle cell, 5. Columns lie 100 apart and rows 80 apart
  // at this height: cell 1 is one step left and one up, at 284.4 - 100 = 184.4 and 450 - 80 = 370.
  for (const CellCase& c : {CellCase{1, 184.4, 370}, CellCase{5, 284.4, 450}, CellCase{9, 384.4, 530}}) {
    const eng::Vec2 at = cellCentre(284.4, h, c.cell);
    EXPECT_DOUBLE_EQ(at.x, c.x) << c.cell;
    EXPECT_DOUBLE_EQ(at.y, c.y) << c.cell;
  }
  EXPECT_EQ(rowOf(6), 2);
  EXPECT_EQ(columnOf(6), 3);
  EXPECT_DOUBLE_EQ(handFactor(1, 1), 1.74);
  EXPECT_DOUBLE_EQ(handFactor(2, 3), 1.16);
  EXPECT_DOUBLE_EQ(handFactor(3, 2), 1.1);
  EXPECT_DOUBLE_EQ(handRest(3, 1000, 800).x, 1020);
  EXPECT_DOUBLE_EQ(handRest(2, 1000, 800).y, 432);
  // 1422 / 800 is about 1.78 and 1422 / 1066 about 1.33. The ratio 1.75 itself already takes the
  // wide screen's scale.
  EXPECT_DOUBLE_EQ(zoomScale(1422.0 / 800), 1.16);
  EXPECT_DOUBLE_EQ(zoomScale(1.75), 1.16);
  EXPECT_DOUBLE_EQ(zoomScale(1422.0 / 1066), 1.3);
}
