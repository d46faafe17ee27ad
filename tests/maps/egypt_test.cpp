// The EGYPT card map on the virtual clock: the card table and the turn of a card, both chest sets
// in one visit with the last shovel, and a chest row left full by a visit cut short.
#include <gtest/gtest.h>

#include "board/maps/rules.h"
#include "core/gui/GUI.h"
#include "core/money.h"
#include "visit.h"

using maps_test::Visit;

namespace {

// Joins the test framework's fixture with Visit and adds helpers for turning a card and reading a
// chest's prize. Times in these tests are counted from the touch, and each wait runs slightly past
// the moment it checks.
class EgyptMap : public ::testing::Test, public Visit {
 protected:
  void turn(int card) { ASSERT_TRUE(h->tap("cardZone." + std::to_string(card))) << "card " << card << " not armed"; }
  // Works from the label's picture, as the arrangement is drawn at random. A path that is neither
  // of the first two counts as 50000.
  core::Money prizeOf(int chest) {
    const std::string p = h->app().stage().findAs<eng::Image>("chestLabel." + std::to_string(chest))->path();
    return p == "images/chestPrize1.png" ? 10000 : p == "images/chestPrize2.png" ? 25000 : 50000;
  }
};

}  // namespace

TEST_F(EgyptMap, CardsLieOnTheirTableAndTurnToTheirFaceInHalfASecond) {
  prepare(2, 2, [](core::Gamedata&, core::Players& pl) { pl.card[1][4] = true; });
  h->enter("treasureMap2");
  const double w = h->app().contentWidth(), hh = h->app().contentHeight();
  for (int i = 1; i <= board::maps::kCards; ++i) {
    // The expected places come from the rule function with the app's own content size, so this
    // checks that the scene follows it; the rules test holds the figures.
    const auto c = board::maps::cardCentre(i, w, hh);
    auto back = find("cardBack." + std::to_string(i));
    EXPECT_DOUBLE_EQ(back->x, c.x);
    EXPECT_DOUBLE_EQ(back->y, c.y);
    EXPECT_EQ(back->isVisible, i != 4) << "a turned card shows its face";
    EXPECT_EQ(shown("cardZone." + std::to_string(i)), i != 4) << "a turned card takes no touches";
  }
  EXPECT_EQ(h->app().stage().findAs<eng::Image>("card.4")->path(), "images/Ecard1.png") << "time";
  EXPECT_EQ(h->app().stage().findAs<eng::Image>("card.1")->path(), "images/Ecard2.png") << "clue";
  EXPECT_EQ(core::GUI()->infoText->text(), "TAP A CARD");

  turn(1);
  EXPECT_EQ(h->countAudio("play", "sounds/flipcard.ogg"), 1u);
  EXPECT_FALSE(shown("shopdoor"));
  h->advance(70);
  EXPECT_FALSE(shown("cardBack.1"));
  int frames = 0;
  // Adding up the visible frames catches both faults at once: 0 would be a gap in the turn and 2
  // an overlap.
  for (int k = 1; k <= 6; ++k) frames += shown("cardTurn." + std::to_string(k)) ? 1 : 0;
  EXPECT_EQ(frames, 1) << "one turning frame at a time";
  // Now 370 ms after the touch: the turning frames are gone, but the card is not saved until its
  // face shows.
  h->advance(300);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shown("cardTurn." + std::to_string(k))) << "gone by 350 ms";
  EXPECT_FALSE(players().card[1][1]);
  // 520 ms after the touch, just past the half second, the face, the clue piece and the spent
  // shovel are all in place.
  h->advance(150);
  EXPECT_TRUE(shown("card.1"));
  EXPECT_TRUE(players().card[1][1]);
  EXPECT_TRUE(players().mapCluePick[1][1]);
  EXPECT_EQ(players().Shovels[1], 1);
  h->advance(2000);
  EXPECT_TRUE(shown("row.clue.1")) << "landed 2500 ms after the touch";
  EXPECT_TRUE(shown("shopdoor"));
  EXPECT_EQ(text("shovelCount"), "1");
}

TEST_F(EgyptMap, BothChestSetsInOneVisitPayTwiceFromTheSameChestsAndTheLastShovelEndsIt) {
  // Six shovels for the six chest cards 5, 6, 11, 12, 17 and 18, which make two sets.
  prepare(2, 6);
  h->enter("treasureMap2");
  // Read before any card is turned, to be compared with the same chest at the second choice.
  const core::Money first = prizeOf(2);
  for (int card : {5, 6}) {
    turn(card);
    // A piece lands at 2500 ms, and the next card can be turned only after that.
    h->advance(2600);
  }
  turn(11);
  // A third chest card needs this longer wait, because the chests have to come up before one can
  // be touched.
  h->advance(3700);
  ASSERT_TRUE(h->tap("chestClosed.2"));
  EXPECT_EQ(gamedata().score[1], 12500 + first);
  h->advance(6700);  // nextPick: the chest row check empties the row for the second set
  EXPECT_EQ(players().chestOpened[1], 1);
  EXPECT_EQ(board::maps::foundCount(players().mapChestPick[1]), 0);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(shown("row.chest." + std::to_string(k)));
  EXPECT_FALSE(shown("chestOpen.2"));
  EXPECT_EQ(text("shovelCount"), "3");

  for (int card : {12, 17}) {
    turn(card);
    h->advance(2600);
  }
  EXPECT_TRUE(shown("row.chest.2"));
  turn(18);  // the last shovel
  h->advance(3700);
  EXPECT_EQ(prizeOf(2), first) << "the arrangement is drawn once a visit";
  ASSERT_TRUE(h->tap("chestClosed.2"));
  // The same chest pays again in full: if it holds 25000, the score goes from 12500 to 37500 and
  // then 62500.
  EXPECT_EQ(gamedata().score[1], 12500 + 2 * first);
  h->advance(500);
  EXPECT_TRUE(shown("showerCoin")) << "the coins fly again for the second payout";
  h->advance(6200);
  EXPECT_TRUE(shown("shopdoorLit"));
  h->advance(1100);
  EXPECT_EQ(h->scene(), "levelScreen");
  // The first set emptied its row as chestOpened went from 0 to 1. The second brings it to 2 and
  // leaves its three pieces in the row.
  EXPECT_EQ(players().chestOpened[1], 2) << "later rises change nothing";
  EXPECT_EQ(board::maps::foundCount(players().mapChestPick[1]), 3) << "the row stays full for the deal";
  EXPECT_EQ(gamedata().score[1], 12500 + 2 * first);
  EXPECT_EQ(players().Shovels[1], 0);
}

TEST_F(EgyptMap, AChestRowLeftFullByACutShortVisitIsEmptiedAtEntry) {
  // Closed after the third chest card and before a chest was touched.
  prepare(2, 3, [](core::Gamedata&, core::Players& pl) {
    // The three cards of the first set are turned and its row is full, while chestOpened still has
    // its starting value.
    pl.card[1][5] = pl.card[1][6] = pl.card[1][11] = true;
    pl.mapChestPick[1] = core::Row<bool, 3>(true);
  });
  h->enter("treasureMap2");
  EXPECT_EQ(players().chestOpened[1], 1);
  EXPECT_EQ(board::maps::foundCount(players().mapChestPick[1]), 0);
  EXPECT_FALSE(shown("row.chest.1"));
  turn(12);
  h->advance(2600);
  EXPECT_TRUE(shown("row.chest.1")) << "the next chest card starts the second set";
  EXPECT_EQ(board::maps::foundCount(players().mapChestPick[1]), 1);
  EXPECT_EQ(players().chestOpened[1], 1);
}

TEST_F(EgyptMap, AVisitClosedDuringAChestPayoutKeepsThePrizeAndResumesWithTheSecondSet) {
  prepare(2, 4, [](core::Gamedata&, core::Players& pl) {
    pl.card[1][5] = pl.card[1][6] = true;
    pl.mapChestPick[1][1] = pl.mapChestPick[1][2] = true;
  });
  h->enter("treasureMap2");
  turn(11);
  h->advance(3700);
  ASSERT_TRUE(h->tap("chestClosed.1"));
  // Must be read before the app closes, because a new visit draws its own arrangement.
  const core::Money prize = prizeOf(1);
  h->advance(1000);  // coins flying, money counting: the app is closed here

  closeAndReopen();
  // Checked before the map is entered again, so the money must come from the save made at the
  // touch.
  EXPECT_EQ(gamedata().score[1], 12500 + prize);
  h->enter("treasureMap2");
  // One of the four shovels went with card 11; resuming costs nothing more.
  EXPECT_EQ(text("shovelCount"), "3");
  EXPECT_EQ(players().chestOpened[1], 1) << "the paid set is emptied at entry, without a second payout";
  EXPECT_FALSE(shown("row.chest.1"));
  turn(12);
  h->advance(2600);
  EXPECT_TRUE(shown("row.chest.1"));
  ASSERT_TRUE(h->tap("shopdoor"));
  h->advance(1100);
  EXPECT_EQ(h->scene(), "levelScreen");
  EXPECT_EQ(gamedata().score[1], 12500 + prize);
  EXPECT_EQ(players().Shovels[1], 2);
}
