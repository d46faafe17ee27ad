// The scratch cards on the virtual clock: whole games played cell by cell, reading the dealt
// symbols from the display as a test may, and the touches that must not scratch.
#include <gtest/gtest.h>

#include <vector>

#include "core/jackpot.h"
#include "engine/display/image.h"
#include "shop_visit.h"

using shop_test::ShopVisit;

namespace {

class ScratchGame : public ::testing::Test, public ShopVisit {
 protected:
  void start() {
    prepare(3, 10, 2, 1, [](core::Gamedata& gd) {
      gd.score[2] = 70000;
      gd.shopCard[2] = 0;
      gd.levelComplete = false;
    });
    h->stubScene("shopRound");
    h->enter("scratchCard");
  }
  bool winner(int card, int cell) {
    auto s = h->app().stage().findAs<eng::Image>("symbol." + std::to_string(card) + "." + std::to_string(cell));
    return s && s->path().find("winSymbol") != std::string::npos;
  }
  // The first cells of a card still coated that hold (or do not hold) the winning symbol.
  std::vector<int> cells(int card, bool winners, int count) {
    std::vector<int> out;
    for (int n = 1; n <= 9 && int(out.size()) < count; ++n)
      if (winner(card, n) == winners) out.push_back(n);
    return out;
  }
  void scratch(int card, int cell) {
    ASSERT_TRUE(h->tap("cell." + std::to_string(card) + "." + std::to_string(cell))) << card << "." << cell;
    h->advance(5100);
  }
};

}  // namespace

TEST_F(ScratchGame, AWinAtOnceAWinOnTheFourthScratchAndALostThirdCard) {
  start();
  EXPECT_EQ(core::GUI()->infoText->text(), "GOOD LUCK");
  EXPECT_TRUE(shown("cover2"));
  EXPECT_TRUE(shown("cover3"));
  EXPECT_FALSE(shown("cover1"));
  EXPECT_EQ(money(), "$70,000");

  // Card 1: three winners in three scratches win it; the fourth scratch is never offered.
  const auto w1 = cells(1, true, 3);
  scratch(1, w1[0]);
  // A tap on a cell already scratched, or on a covered card, does nothing.
  EXPECT_FALSE(h->tap("cell.1." + std::to_string(w1[0])));
  h->tapAt(h->find("cover2")->contentCenter().x, h->find("cover2")->contentCenter().y);
  ASSERT_TRUE(h->tap("cell.1." + std::to_string(w1[1])));
  h->advance(1000);
  // During a scratch no other cell answers.
  ASSERT_TRUE(h->tap("cell.1." + std::to_string(w1[2])));
  h->advance(4100);
  EXPECT_EQ(h->countAudio("play", "sounds/scratch.ogg"), 2u) << "the tap during the scratch scratched nothing";
  scratch(1, w1[2]);
  EXPECT_EQ(h->countAudio("play", "sounds/success.ogg"), 1u);
  EXPECT_FALSE(shown("cover2")) << "a won card brings the next one at once";
  EXPECT_TRUE(shown("cover1"));
  EXPECT_TRUE(shown("winStar1"));
  h->advance(3000);
  EXPECT_FALSE(shown("winStar1")) << "the stars are put away 3000 ms after the win";
  EXPECT_EQ(money(), "$95,000");
  EXPECT_EQ(gamedata().score[2], 70000) << "the money is saved only at the end";

  // Card 2: two winners and a loser, then the fourth scratch decides.
  const auto w2 = cells(2, true, 3);
  const auto l2 = cells(2, false, 1);
  scratch(2, w2[0]);
  scratch(2, l2[0]);
  scratch(2, w2[1]);
  EXPECT_TRUE(shown("cell.2." + std::to_string(w2[2]))) << "two winners after three scratches: the card goes on";
  scratch(2, w2[2]);
  EXPECT_EQ(h->countAudio("play", "sounds/success.ogg"), 2u);
  EXPECT_FALSE(shown("cover3"));

  // Card 3: four losers lose it; the game leaves 7000 ms after the loss.
  const auto l3 = cells(3, false, 4);
  for (int i = 0; i < 3; ++i) scratch(3, l3[i]);
  ASSERT_TRUE(h->tap("cell.3." + std::to_string(l3[3])));
  h->advance(5000);  // judged: lost
  EXPECT_EQ(h->countAudio("play", "sounds/negativebeep.ogg"), 1u);
  h->advance(3600);
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(shown("cell.3." + std::to_string(n))) << "every symbol shows";
  h->advance(500);
  auto gd = gamedata();
  EXPECT_EQ(gd.score[2], 70000 + 25000 + 50000);
  EXPECT_FALSE(gd.trophy);
  EXPECT_FALSE(gd.levelComplete) << "the game leaves the board's flags alone";
  EXPECT_EQ(gd.shopCard[2], 0);
  EXPECT_EQ(h->scene(), "scratchCard");
  h->advance(3000);
  EXPECT_EQ(h->scene(), "shopRound") << "7000 ms after the third card's loss";
  EXPECT_FALSE(core::GUI()->cluesLocked->isVisible);
}

TEST_F(ScratchGame, ThreeWonCardsPayTheJackpot) {
  start();
  const int trophies = players().trophies[2][8];
  for (int card = 1; card <= 3; ++card)
    for (int cell : cells(card, true, 3)) scratch(card, cell);
  EXPECT_TRUE(core::jackpot::loaded());
  EXPECT_EQ(players().trophies[2][8], trophies + 1) << "the trophy is saved at the win";
  h->advance(5000);
  auto gd = gamedata();
  EXPECT_EQ(gd.score[2], 70000 + 175000);
  EXPECT_TRUE(gd.trophy);
  h->advance(3100);
  EXPECT_EQ(h->scene(), "shopRound");
  EXPECT_FALSE(core::jackpot::loaded()) << "the celebration is released with the game";
}
