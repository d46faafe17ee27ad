// The higher-or-lower rules: the deal, the guess, the milestones and their rewards.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shop/cardsRound/rules.h"

using namespace shop::cards;

TEST(CardsRules, TheDealRedrawsARepeatedRankOnceAndNeverHoldsACardTwice) {
  // Ranks and suits in the order drawn: card 2 repeats card 1's rank and is drawn again (7);
  // card 3 repeats card 2's and keeps the second draw even though it repeats again (7).
  std::vector<int> draws = {7, 1, 7, 7, 2, 7, 7, 3};
  for (int n = 4; n <= 12; ++n) draws.insert(draws.end(), {n, 4});
  size_t next = 0;
  const Deal d = deal([&](int, int) { return draws.at(next++); });
  EXPECT_EQ(next, draws.size());
  EXPECT_EQ(d[1], (Card{7, 1}));
  EXPECT_EQ(d[2], (Card{7, 2}));
  EXPECT_EQ(d[3], (Card{7, 3}));
  EXPECT_EQ(d[12], (Card{12, 4}));

  // A deal with the same card twice is dealt again whole.
  std::vector<int> twice = {5, 1, 5, 5, 1};  // cards 1 and 2: the five of clubs twice
  for (int n = 3; n <= 12; ++n) twice.insert(twice.end(), {n, 2});
  for (int n = 1; n <= 12; ++n) twice.insert(twice.end(), {n, 3});
  next = 0;
  const Deal again = deal([&](int, int) { return twice.at(next++); });
  EXPECT_EQ(next, twice.size());
  EXPECT_EQ(again[1], (Card{1, 3}));
  EXPECT_FALSE(holdsTwice(again));

  std::mt19937 rng(3);
  for (int i = 0; i < 300; ++i)
    EXPECT_FALSE(holdsTwice(deal([&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); })));
  EXPECT_EQ(facePicture({1, 1}), "images/club1.png");
  EXPECT_EQ(facePicture({13, 4}), "images/diamond13.png");
}

TEST(CardsRules, TheGuess) {
  struct Case {
    bool higher;
    int previous, rank;
    bool right;
  };
  const Case cases[] = {
      {true, 5, 9, true},    {true, 9, 5, false},  {false, 9, 5, true},  {false, 5, 9, false},
      {true, 8, 8, true},    {false, 8, 8, true},                                       // equal ranks
      {true, 9, 1, true},    {false, 1, 9, true},  {true, 1, 13, true}, {false, 13, 1, true},  // an ace
      {true, 13, 12, false}, {false, 2, 3, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(guessRight(c.higher, c.previous, c.rank), c.right)
        << (c.higher ? "higher " : "lower ") << c.previous << " -> " << c.rank;
}

TEST(CardsRules, MilestonesRewardsAndPlaces) {
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(milestoneAt(n), n == 5 ? 10 : n == 9 ? 25 : n == 12 ? 50 : 0) << n;
  struct Case {
    int m, times, clues, lives;
    core::Money total;
    double leaveMs;
  };
  for (const Case& c : {Case{1, 0, 0, 0, 0, 2000}, Case{10, 1, 0, 0, 10000, 7000}, Case{25, 1, 1, 0, 50000, 11000},
                        Case{50, 1, 1, 1, 150000, 17000}}) {
    const Reward r = rewardFor(c.m);
    EXPECT_EQ(r.times, c.times) << c.m;
    EXPECT_EQ(r.clues, c.clues) << c.m;
    EXPECT_EQ(r.lives, c.lives) << c.m;
    EXPECT_EQ(r.total(), c.total) << c.m;
    EXPECT_EQ(leaveAfterMs(c.m), c.leaveMs) << c.m;
  }
  EXPECT_DOUBLE_EQ(cardPlace(1, 1000, 800).x, 200);
  EXPECT_DOUBLE_EQ(cardPlace(5, 1000, 800).x, 600);
  EXPECT_DOUBLE_EQ(cardPlace(6, 1000, 800).y, 400);
  EXPECT_DOUBLE_EQ(cardPlace(12, 1000, 800).x, 600);
  EXPECT_DOUBLE_EQ(cardPlace(10, 1000, 800).y, 240);
}
