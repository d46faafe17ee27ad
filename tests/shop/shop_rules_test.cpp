// The shop's rules as tables: the shop of each level, its prices, the game its ticket opens, the
// button check, the top-up, the tweet's offer and reward, and the marquee's window.
#include <gtest/gtest.h>

#include <set>

#include "shop/shopRound/rules.h"

using namespace shop;

// Each row is checked both ways: shopNumber turns a level into a shop, and shopLevel must turn
// that shop back into the same level. The middle and last shops sit at levels 9 and 12 in pyramids
// 1 and 2, but at 10 and 13 in pyramid 3.
TEST(ShopRules, ShopNumberPricesAndGameByPyramidAndLevel) {
  struct Case {
    int d, level, shop;
    const char* game;
    core::Money life, pass, ticket;
  };
  const Case cases[] = {
      {1, 5, 1, "monkeyRound", 40000, 30000, 25000},   {1, 9, 2, "bugRound", 60000, 50000, 40000},
      {1, 12, 3, "riverRound", 100000, 80000, 20000},  {2, 5, 1, "camel", 40000, 30000, 25000},
      {2, 9, 2, "pacMark", 60000, 50000, 40000},       {2, 12, 3, "egyptMaze", 100000, 80000, 20000},
      {3, 5, 1, "fruitMachine", 40000, 30000, 25000},  {3, 10, 2, "scratchCard", 60000, 50000, 40000},
      {3, 13, 3, "cardsRound", 100000, 80000, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + "/" + std::to_string(c.level));
    // ASSERT ends the whole test at the first wrong shop number, because the game and price checks
    // below mean nothing without it.
    ASSERT_EQ(shopNumber(c.d, c.level), c.shop);
    EXPECT_EQ(shopLevel(c.d, c.shop), c.level);
    EXPECT_EQ(gameOf(c.d, c.shop), c.game);
    // Prices depend on the shop number alone, so shop 1 costs 40,000 / 30,000 / 25,000 in each
    // pyramid. They do not all rise with the number: the ticket of shop 3, at 20,000, is the
    // cheapest.
    const Prices p = pricesOf(c.shop);
    EXPECT_EQ(p.life, c.life);
    EXPECT_EQ(p.pass, c.pass);
    EXPECT_EQ(p.ticket, c.ticket);
  }
  // Levels that open no shop, the VEGAS and AZTEC levels crossed over included.
  for (auto [d, level] : {std::pair{3, 9}, {3, 12}, {1, 10}, {1, 13}, {2, 6}, {1, 1}, {3, 20}})
    EXPECT_EQ(shopNumber(d, level), 0) << d << "/" << level;
}

TEST(ShopRules, EveryShopShowsItsOwnGamePicture) {
  // A set drops duplicates, so two shops sharing a picture would leave eight paths instead of
  // nine.
  std::set<std::string> seen;
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= 3; ++s) {
      const Picture p = counterPicture(d, s);
      EXPECT_GT(p.w, 0);
      EXPECT_GT(p.h, 0);
      seen.insert(p.path);
    }
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(counterPicture(2, 1).path, "images/camel7.png");
  EXPECT_EQ(counterPicture(3, 3).w, 160);
}

// A button is lit when its item is in stock, the money is at least its price, and the count held
// is below five for lives and passes. The ticket has no such cap. With 39,000, the life at 40,000
// goes dark while the pass at 30,000 and the ticket at 25,000 stay lit.
TEST(ShopRules, CheckCashLightsWhatIsInStockAffordableAndBelowItsCap) {
  const Prices p = pricesOf(1);  // 40,000 / 30,000 / 25,000
  struct Case {
    const char* name;
    Stock stock;
    Counts counts;
    core::Money money;
    // Stock serves as the result type too, with one flag for each button.
    Stock lit;
  };
  const Stock all{true, true, true};
  const Case cases[] = {
      {"money exactly the life's price", all, {3, 3, 1, 1}, 40000, {true, true, true}},
      {"a thousand less", all, {3, 3, 1, 1}, 39000, {false, true, true}},
      {"exactly the ticket", all, {3, 3, 1, 1}, 25000, {false, false, true}},
      {"the first shop with $24,000", all, {3, 3, 1, 1}, 24000, {false, false, false}},
      {"lives full: the life dark whatever the money", all, {5, 3, 1, 1}, 900000, {false, true, true}},
      {"passes full", all, {3, 5, 1, 1}, 900000, {true, false, true}},
      {"bought on this turn", {false, false, false}, {1, 1, 1, 1}, 900000, {false, false, false}},
      {"ticket gone after the game", {true, true, false}, {1, 1, 1, 1}, 900000, {true, true, false}},
      {"no money at all", all, {0, 0, 0, 0}, 0, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Stock lit = checkCash(c.stock, c.counts, c.money, p);
    EXPECT_EQ(lit.life, c.lit.life);
    EXPECT_EQ(lit.pass, c.lit.pass);
    EXPECT_EQ(lit.ticket, c.lit.ticket);
  }
  // The visit's flags drop for good when the count is full.
  const Stock s = visitStock(true, true, true, {5, 5, 0, 0});
  // Five lives and five passes clear their two flags even though all three came in as true; the
  // ticket's flag passes through.
  EXPECT_FALSE(s.life);
  EXPECT_FALSE(s.pass);
  EXPECT_TRUE(s.ticket);
}

TEST(ShopRules, TopUpOnlyForALonePlayerInSlotOne) {
  struct Case {
    int slot, starting;
    bool tops;
  };
  for (const Case& c : {Case{1, 1, true}, Case{2, 1, false}, Case{4, 1, false}, Case{1, 2, false}, Case{3, 4, false}})
    EXPECT_EQ(topsUp(c.slot, c.starting), c.tops) << c.slot << "/" << c.starting;
  // Topping up sets each count to its full value and does not add to it: 2 passes become 5, not 7.
  const Counts full = toppedUp({0, 2, 1, 0});
  EXPECT_EQ(full.lives, 5);
  EXPECT_EQ(full.Pass, 5);
  EXPECT_EQ(full.clue, 3);
  EXPECT_EQ(full.timeRewind, 3);
}

// The reward looks only at the counts: a life while lives are below five, else a clue while clues
// are below three, else nothing. The offer also needs a game started by one player, so the row
// with two players has a life as its reward and still shows the gamble text.
TEST(ShopRules, TweetOfferRewardAndMarqueeFollowTheCounts) {
  struct Case {
    int starting;
    Counts counts;
    bool offered;
    Reward reward;
    const char* marquee;
  };
  const char* life = "TWEET FOR A FREE LIFE TWEET FOR A FREE LIFE";
  const char* clue = "TWEET FOR A FREE CLUE TWEET FOR A FREE CLUE";
  const char* gamble = "WHY NOT TRY A GAMBLE? WHY NOT TRY A GAMBLE?";
  const Case cases[] = {
      {1, {4, 5, 3, 3}, true, Reward::life, life},
      {1, {0, 0, 0, 0}, true, Reward::life, life},
      {1, {5, 2, 2, 0}, true, Reward::clue, clue},
      {1, {5, 5, 3, 3}, false, Reward::none, gamble},
      {2, {1, 1, 1, 1}, false, Reward::life, gamble},
      {4, {5, 5, 0, 0}, false, Reward::clue, gamble},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marquee);
    EXPECT_EQ(tweetOffered(c.starting, c.counts), c.offered);
    EXPECT_EQ(tweetReward(c.counts), c.reward);
    EXPECT_EQ(marqueeText(c.starting, c.counts), c.marquee);
  }
}

TEST(ShopRules, MarqueeScrollsTwelveCharactersAndWrapsWithoutAJump) {
  const std::string text = marqueeText(1, {4, 0, 0, 0});
  // The phrase is 21 characters, so two copies with a space between make 43, and the second copy
  // starts at position 23. A window there ends at character 34, still inside the text.
  ASSERT_EQ(text.size(), 43u);
  EXPECT_EQ(marqueeWindow(text, 1), "TWEET FOR A ");
  EXPECT_EQ(marqueeWindow(text, 2), "WEET FOR A F");
  EXPECT_EQ(marqueeWindow(text, 23), marqueeWindow(text, 1));
  // Every text of the shop is 43 characters, so position 23 repeats position 1 for each of them.
  for (const auto& counts : {Counts{5, 0, 0, 0}, Counts{5, 5, 3, 3}}) {
    const std::string t = marqueeText(1, counts);
    EXPECT_EQ(t.size(), 43u);
    EXPECT_EQ(marqueeWindow(t, 23), marqueeWindow(t, 1)) << t;
  }
  // The cycle: 1, 2, ..., 23, then 2 again: 22 steps a round.
  int p = 1;
  // The wrap goes to 2 because 23 already showed the same window as 1; going back to 1 would hold
  // the text still for a step. So 1 appears only at the start, and 46 entries cover two wraps.
  std::vector<int> seen;
  for (int i = 0; i < 46; ++i) {
    seen.push_back(p);
    p = nextMarqueePosition(p);
  }
  EXPECT_EQ(seen[22], 23);
  EXPECT_EQ(seen[23], 2);
  EXPECT_EQ(seen[44], 23);
  EXPECT_EQ(seen[45], 2);
  // One step for each thousand of the price.
  EXPECT_EQ(countDownSteps(25000), 25);
  EXPECT_EQ(countDownSteps(100000), 100);
}
