// The slot machine's rules: the strip and its wrap, the pay table, when a spin may be taken and
// when the money has run out, the feature draw, and the stops that make a line.
#include <gtest/gtest.h>

#include <deque>

#include "shop/fruitMachine/rules.h"

using namespace shop::fruit;

namespace {

// Draws handed out in order; each draw's range is recorded so a case can check what was asked.
struct Script {
  std::deque<int> values;
  std::vector<std::pair<int, int>> asked;
  Random random() {
    return [this](int lo, int hi) {
      asked.emplace_back(lo, hi);
      if (values.empty()) ADD_FAILURE() << "a draw " << lo << ".." << hi << " nobody expected";
      int v = values.empty() ? lo : values.front();
      if (!values.empty()) values.pop_front();
      return v;
    };
  }
};

// Stops showing a given line: the first stop of each symbol.
int firstStopOf(Symbol s) {
  for (int k = 1; k <= kStops; ++k)
    if (symbolAt(k) == s) return k;
  return 0;
}

}  // namespace

TEST(FruitStrip, SymbolsOffsetsAndTheRepeatedFirstStop) {
  const Symbol expect[kStops] = {Symbol::star, Symbol::heart, Symbol::cherries, Symbol::pass, Symbol::star,
                                 Symbol::icon, Symbol::star, Symbol::cherries, Symbol::heart, Symbol::cherries,
                                 Symbol::icon, Symbol::star, Symbol::heart, Symbol::cherries, Symbol::heart,
                                 Symbol::pass, Symbol::cherries, Symbol::icon, Symbol::heart, Symbol::pass,
                                 Symbol::star, Symbol::pass, Symbol::cherries, Symbol::star};
  for (int k = 1; k <= kStops; ++k) EXPECT_EQ(symbolAt(k), expect[k - 1]) << "stop " << k;
  EXPECT_EQ(offsetOf(1), 1372);
  EXPECT_EQ(offsetOf(13), 9);
  EXPECT_EQ(offsetOf(24), -1238);
  // Downward runs go from stop k to k - 1: every cell lies one reel cell (about 113) below.
  for (int k = 2; k <= kStops; ++k) {
    const double cell = offsetOf(k - 1) - offsetOf(k);
    EXPECT_GE(cell, 108) << k;
    EXPECT_LE(cell, 118) << k;
  }
  EXPECT_THROW(symbolAt(0), std::out_of_range);
  EXPECT_THROW(offsetOf(25), std::out_of_range);
}

TEST(FruitStrip, WrapRulesNeverLeaveTheStrip) {
  struct Case { int from, nudge, skill; };
  const Case cases[] = {{2, 24, 1}, {1, 23, 23}, {3, 2, 2}, {24, 23, 23}, {13, 12, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(nudgeFrom(c.from), c.nudge) << c.from;
    EXPECT_EQ(skillStepFrom(c.from), c.skill) << c.from;
  }
  // A nudge from 2 shows the star of stop 1; a skill-stop run repeats every 23 steps.
  EXPECT_EQ(symbolAt(nudgeFrom(2)), symbolAt(1));
  for (int start = 1; start <= 23; ++start) {
    int s = start;
    for (int i = 0; i < 23; ++i) s = skillStepFrom(s);
    EXPECT_EQ(s, start);
    // The 21st step shows the line two stops beyond the start.
    s = start;
    for (int i = 0; i < 21; ++i) s = skillStepFrom(s);
    if (start <= 22) {
      EXPECT_EQ(symbolAt(s), symbolAt(start + 2)) << start;
    }
  }
}

TEST(FruitSpin, TheLastSpinningReelBringsTheEvaluation) {
  struct Case { std::array<bool, 3> spinning; int reel; };
  const Case cases[] = {{{true, true, true}, 3}, {{true, true, false}, 2}, {{true, false, false}, 1},
                        {{false, true, false}, 2}, {{false, false, true}, 3}, {{true, false, true}, 3}};
  for (const auto& c : cases) EXPECT_EQ(evaluatingReel(c.spinning), c.reel);
}

TEST(FruitSpin, PayTableOnlyThreeOfAKindPays) {
  struct Case { Symbol s; core::Money cash; int steps; bool jackpot, life, pass; };
  const Case cases[] = {{Symbol::cherries, 5000, 10, false, false, false},
                        {Symbol::star, 10000, 20, false, false, false},
                        {Symbol::icon, 25000, 50, true, false, false},
                        {Symbol::heart, 0, 0, false, true, false},
                        {Symbol::pass, 0, 0, false, false, true}};
  for (const auto& c : cases) {
    const Prize p = prizeOf(c.s);
    EXPECT_EQ(p.cash, c.cash);
    EXPECT_EQ(p.steps, c.steps);
    EXPECT_EQ(p.cash, p.steps * kPayStep) << "paid in steps of $500";
    EXPECT_EQ(p.jackpot, c.jackpot);
    EXPECT_EQ(p.life, c.life);
    EXPECT_EQ(p.pass, c.pass);
    const int k = firstStopOf(c.s);
    EXPECT_EQ(threeOfAKind({k, k, k}), c.s);
  }
  EXPECT_FALSE(threeOfAKind({1, 2, 1}).has_value());
  EXPECT_EQ(threeOfAKind({1, 5, 24}), Symbol::star) << "different stops of one symbol";
}

TEST(FruitSpin, SpinsArePaidForAndTheMoneyEndsOnlyAPaidGame) {
  struct Case { bool paid; core::Money money; bool wonCash, canSpin, over; };
  const Case cases[] = {
      {true, 1000, false, true, false},  {true, 999, false, false, true},  {true, 800, true, false, false},
      {true, 0, false, false, true},     {true, 50000, false, true, false},
      // Free spins: the money neither stops a spin nor ends the game, whoever is left.
      {false, 0, false, true, false},    {false, 999, false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canSpin(c.paid, c.money), c.canSpin) << c.paid << " " << c.money;
    EXPECT_EQ(outOfMoney(c.paid, c.money, c.wonCash), c.over) << c.paid << " " << c.money;
  }
  EXPECT_EQ(kSpinCost, kCostSteps * 100);
}

TEST(FruitFeatures, DrawTable) {
  // Stops: a losing line with no pair; a pair of stars; the skill-stop line (stars at stop + 2).
  const Stops noPair{2, 3, 4};       // heart, cherries, pass
  const Stops pair{1, 5, 2};         // star, star, heart
  const Stops skill{3, 19, 22};      // cherries, heart, pass; at +2: star (5), star (21), star (24)
  ASSERT_FALSE(hasPair(noPair));
  ASSERT_TRUE(hasPair(pair));
  ASSERT_TRUE(skillStopLine(skill));
  ASSERT_FALSE(skillStopLine({21, 3, 23})) << "a stop above 22 rules the skill stop out";

  struct Case {
    const char* what;
    FeatureState state;
    std::deque<int> draws;
    Feature feature;
    int count;   // nudges or hold turns
    bool winningSpin;
    size_t drawsUsed;
  };
  const Case cases[] = {
      {"D 3: nudges", {noPair, 5000}, {3, 4}, Feature::nudges, 4, false, 2},
      {"D 4: stop a win", {noPair, 5000}, {4}, Feature::stopAWin, 0, false, 1},
      {"D other, no pair", {noPair, 5000}, {7}, Feature::none, 0, false, 1},
      {"no D under $1,000", {noPair, 999}, {}, Feature::none, 0, false, 0},
      {"D 3 while a hold offer is open", {noPair, 5000, true, true}, {3}, Feature::none, 0, false, 1},
      {"D 4 just after a stop a win", {noPair, 5000, true, false, true}, {4}, Feature::none, 0, false, 1},
      {"skill stop after a D that gave nothing", {skill, 5000}, {1}, Feature::skillStop, 0, false, 1},
      {"skill stop after a stop a win", {skill, 5000, true, false, true}, {4}, Feature::skillStop, 0, false, 1},
      {"no skill stop while holds are open", {skill, 5000, true, true}, {1}, Feature::none, 0, false, 1},
      {"pair, H 1, T 1: nothing", {pair, 5000}, {9, 1, 1}, Feature::none, 0, false, 3},
      {"pair, H 1, T 2: one turn", {pair, 5000}, {9, 1, 2}, Feature::holds, 1, false, 3},
      {"pair, H 1, T 3: two turns", {pair, 5000}, {9, 1, 3}, Feature::holds, 2, false, 3},
      {"pair, H 1, T 4: three turns and a winning spin", {pair, 5000}, {9, 1, 4}, Feature::holds, 3, true, 3},
      {"pair, H 2: nothing", {pair, 5000}, {9, 2}, Feature::none, 0, false, 2},
      {"pair in a paid game under $1,000: no H", {pair, 999}, {}, Feature::none, 0, false, 0},
      {"pair on free spins under $1,000: H", {pair, 0, false}, {1, 4}, Feature::holds, 3, true, 2},
  };
  for (const auto& c : cases) {
    Script s{c.draws, {}};
    const FeatureDraw f = drawFeature(c.state, s.random());
    EXPECT_EQ(f.feature, c.feature) << c.what;
    EXPECT_EQ(f.feature == Feature::nudges ? f.nudges : f.holdTurns, c.count) << c.what;
    EXPECT_EQ(f.winningSpin, c.winningSpin) << c.what;
    EXPECT_EQ(s.asked.size(), c.drawsUsed) << c.what;
  }
  // The ranges: D 1..12, nudges 1..6, H and T 1..4.
  Script s{{3, 6}, {}};
  drawFeature({noPair, 5000}, s.random());
  EXPECT_EQ(s.asked, (std::vector<std::pair<int, int>>{{1, 12}, {1, 6}}));
  Script t{{5, 1, 2}, {}};
  drawFeature({pair, 5000}, t.random());
  EXPECT_EQ(t.asked, (std::vector<std::pair<int, int>>{{1, 12}, {1, 4}, {1, 4}}));
}

TEST(FruitLines, WinningSpinAndStopAWinStopsMakeTheirLine) {
  const Symbol all[] = {Symbol::pass, Symbol::heart, Symbol::cherries, Symbol::star, Symbol::icon};
  for (Symbol s : all) {
    EXPECT_EQ(symbolAt(winningSpinStop(s)), s);
    for (int chosen = 1; chosen <= 3; ++chosen) {
      const auto [a, b] = stopAWinStops(chosen, s);
      EXPECT_EQ(symbolAt(a), s) << int(s) << " reel " << chosen;
      EXPECT_EQ(symbolAt(b), s) << int(s) << " reel " << chosen;
    }
  }
  EXPECT_EQ(stopAWinStops(2, Symbol::star), (std::pair{21, 5}));
  EXPECT_EQ(stopAWinStops(3, Symbol::icon), (std::pair{18, 11}));

  struct Case { std::array<bool, 3> held; Stops stops; int reel, stop; };
  const Case cases[] = {
      {{false, true, true}, {7, 9, 20}, 1, 9},    // reel 1 matches held reel 2's heart
      {{false, false, true}, {7, 16, 20}, 1, 4},  // reel 2 spins too: its new pass
      {{true, false, true}, {6, 3, 20}, 2, 6},    // reel 2 matches reel 1's icon
      {{true, true, false}, {10, 3, 20}, 3, 3},   // reel 3 matches reel 1's cherries
  };
  for (const auto& c : cases) {
    const auto change = winningSpinChange(c.held, c.stops);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->first, c.reel);
    EXPECT_EQ(change->second, c.stop);
  }
  EXPECT_FALSE(winningSpinChange({true, true, true}, {1, 2, 3}).has_value());
  EXPECT_STREQ(nudgeText(1), "1 NUDGE");
  EXPECT_STREQ(nudgeText(6), "6 NUDGES");
}
