// The AZTEC dig map on the virtual clock: a visit that spends every shovel, the exit before any
// dig, a visit cut short and resumed, the chest choice and its count-up, and touches that must
// not dig.
#include <gtest/gtest.h>

#include <set>

#include "core/gui/GUI.h"
#include "core/money.h"
#include "visit.h"

using maps_test::Visit;

namespace {

// Joins the test framework's fixture with Visit, which supplies the saved game, the app and the
// readers. A test sets up its save with prepare, enters the scene, then alternates touches with
// steps of the virtual clock. It reads results from the display and from the save, because the two
// change at different moments of a pick.
class AztecMap : public ::testing::Test, public Visit {
 protected:
  // The assertion sits in a void helper, so a failure leaves dig and not the test that called it;
  // the steps after it still run.
  void dig(int site) { ASSERT_TRUE(h->tap("site." + std::to_string(site))) << "site " << site << " not armed"; }
};

}  // namespace

TEST_F(AztecMap, AVisitSpendsEveryShovelAndPaysTheSetWithItsThirdPiece) {
  prepare(1, 3);
  h->enter("treasureMap");
  EXPECT_EQ(text("shovelCount"), "3");
  EXPECT_EQ(core::GUI()->infoText->text(), "TAP A LOCATION");
  EXPECT_TRUE(shown("shopdoor"));
  for (int s = 1; s <= 15; ++s) EXPECT_TRUE(shown("xmark." + std::to_string(s)));

  // Sites 1, 6 and 11 all hold clues, so three shovels complete one set.
  dig(1);
  EXPECT_FALSE(shown("shopdoor")) << "input closes at the touch";
  EXPECT_TRUE(shown("waitButton"));
  EXPECT_FALSE(shown("site.6"));
  // A pick has two stages: the reveal, by 1050 ms, writes the save, and the landing, by 2050 ms,
  // updates the display. Stopping between them shows the save at 2 shovels while the figure still
  // reads 3.
  h->advance(1050);  // the reveal
  EXPECT_TRUE(shown("hole.1"));
  auto pl = players();
  EXPECT_TRUE(pl.hole[1][1]);
  EXPECT_TRUE(pl.mapCluePick[1][1]);
  EXPECT_EQ(pl.Shovels[1], 2) << "the shovel is spent in the save that holds the piece";
  EXPECT_EQ(text("shovelCount"), "3") << "the figure drops when the pick is over";
  h->advance(1000);  // landed: nextPick
  EXPECT_TRUE(shown("row.clue.1"));
  EXPECT_FALSE(shown("xmark.1")) << "a dug site shows its hole only";
  EXPECT_EQ(text("shovelCount"), "2");
  EXPECT_TRUE(shown("shopdoor"));
  EXPECT_FALSE(shown("site.1")) << "a dug site takes no touches";

  dig(6);
  // Both stages in one step, 1050 + 1000, so that the next site is armed again before it is
  // touched.
  h->advance(2050);
  dig(11);
  // Stops after the reveal but before the landing, to show that the token is saved ahead of its
  // reward on screen.
  h->advance(1050);
  EXPECT_EQ(gamedata().clue[1], 2) << "the set's token is saved with its third piece";
  EXPECT_EQ(players().Shovels[1], 0);
  h->advance(1000);  // lands: the set reward
  EXPECT_EQ(h->countAudio("play", "sounds/pass.ogg"), 1u);
  EXPECT_TRUE(core::GUI()->clueToken[2]->isVisible);
  h->advance(1050);  // nextPick spends the last shovel: leaving
  EXPECT_TRUE(shown("shopdoorLit"));
  EXPECT_FALSE(shown("site.2"));
  // No tap was made on the door, so this one click comes from the map leaving by itself.
  EXPECT_EQ(h->countAudio("play", "sounds/click.ogg"), 1u);
  h->advance(1100);
  EXPECT_EQ(h->scene(), "levelScreen");
  auto gd = gamedata();
  EXPECT_TRUE(gd.map);
  EXPECT_FALSE(gd.addShovel);
  EXPECT_FALSE(gd.levelComplete);
  EXPECT_EQ(gd.clue[1], 2);
  // The money is still the starting 12500: a clue set pays a token and no cash.
  EXPECT_EQ(gd.score[1], 12500);
  // The door and the wait button belong to the shared group, which is still there after the scene
  // change, so leaving has to hide them.
  EXPECT_FALSE(core::GUI()->shopdoorLit->isVisible);
  EXPECT_FALSE(core::GUI()->waitButton->isVisible);
}

TEST_F(AztecMap, TheExitBeforeAnyDigSpendsNothing) {
  // addShovel starts true so that finding it false at the end proves the exit cleared it.
  prepare(1, 2, [](core::Gamedata& gd, core::Players&) { gd.addShovel = true; });
  h->enter("treasureMap");
  ASSERT_TRUE(h->tap("shopdoor"));
  EXPECT_TRUE(shown("shopdoorLit"));
  EXPECT_FALSE(shown("site.1")) << "leaving closes the sites";
  h->advance(1100);
  EXPECT_EQ(h->scene(), "levelScreen");
  EXPECT_EQ(players().Shovels[1], 2);
  EXPECT_TRUE(gamedata().map);
  EXPECT_FALSE(gamedata().addShovel);
}

TEST_F(AztecMap, AVisitCutShortKeepsItsFindsAndItsRewardAndResumes) {
  prepare(1, 5, [](core::Gamedata&, core::Players& pl) {
    // Two clue sites are dug and two pieces saved, so site 11 completes the set on the first dig
    // of this visit.
    pl.hole[1][1] = pl.hole[1][6] = true;
    pl.mapCluePick[1][1] = pl.mapCluePick[1][2] = true;
  });
  h->enter("treasureMap");
  EXPECT_TRUE(shown("row.clue.1"));
  EXPECT_TRUE(shown("row.clue.2"));
  EXPECT_FALSE(shown("row.clue.3"));
  EXPECT_TRUE(shown("hole.6"));
  EXPECT_FALSE(shown("xmark.6"));
  dig(11);
  // 1100 ms lies past the reveal at 1050 and before the landing at 2050: the piece is in the save
  // but not yet in its row.
  h->advance(1100);  // revealed, still flying: the app is closed here

  closeAndReopen();
  // Another name for this same fixture, not a second visit; its readers now look at the reopened
  // app.
  Visit& resumed = *this;
  h->enter("treasureMap");
  EXPECT_EQ(resumed.gamedata().clue[1], 2) << "the completed set's token survived";
  EXPECT_EQ(resumed.text("shovelCount"), "4");
  // On this map a completed row stays filled, so its pieces are drawn again at entry.
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(resumed.shown("row.clue." + std::to_string(k)));
  EXPECT_TRUE(resumed.shown("hole.11"));
  EXPECT_FALSE(resumed.shown("site.11"));
  ASSERT_TRUE(h->tap("site.2"));
  h->advance(2050);
  EXPECT_TRUE(resumed.shown("row.heart.1"));
  EXPECT_EQ(resumed.text("shovelCount"), "3");
  ASSERT_TRUE(h->tap("shopdoor"));
  h->advance(1100);
  EXPECT_EQ(h->scene(), "levelScreen");
  // Still 2: neither entering with a full clue row nor the later dig pays the set a second time.
  EXPECT_EQ(resumed.gamedata().clue[1], 2);
  EXPECT_EQ(resumed.players().Shovels[1], 3);
}

TEST_F(AztecMap, TheChestChoicePaysItsPrizeAtTheTouchAndCountsItUp) {
  prepare(1, 1, [](core::Gamedata&, core::Players& pl) {
    // Sites 5, 10 and 15 are the chest sites; two are dug already, so the next dig opens the
    // choice.
    pl.hole[1][5] = pl.hole[1][10] = true;
    pl.mapChestPick[1][1] = pl.mapChestPick[1][2] = true;
  });
  h->enter("treasureMap");
  // A set drops duplicates, so its size reaches 3 only when the three label pictures differ.
  std::set<std::string> labels;
  for (int c = 1; c <= 3; ++c)
    labels.insert(h->app().stage().findAs<eng::Image>("chestLabel." + std::to_string(c))->path());
  EXPECT_EQ(labels.size(), 3u) << "every chest holds a different prize";

  dig(15);  // the third chest, with the last shovel
  // Together with the next step this pins the moment the chests appear between 2950 and 3150 ms
  // after the dig.
  h->advance(2950);
  EXPECT_FALSE(shown("chestClosed.1"));
  h->advance(200);
  EXPECT_TRUE(shown("chestClosed.1"));
  EXPECT_TRUE(shown("chestBanner"));
  ASSERT_TRUE(h->tap("chestClosed.3"));
  const std::string label = h->app().stage().findAs<eng::Image>("chestLabel.3")->path();
  // The arrangement is random, so the expected prize is read from the chosen chest's label. With
  // chestPrize2.png it is 25000 and the score must become 37500.
  const core::Money prize = label == "images/chestPrize1.png" ? 10000 : label == "images/chestPrize2.png" ? 25000 : 50000;
  EXPECT_EQ(gamedata().score[1], 12500 + prize) << "the prize is saved when it is won";
  EXPECT_TRUE(shown("chestOpen.3"));
  EXPECT_TRUE(shown("chestLabel.3"));
  EXPECT_FALSE(shown("chestLabel.1"));
  EXPECT_EQ(h->countAudio("play", "sounds/coins.ogg"), 1u);
  EXPECT_FALSE(h->tap("chestClosed.3")) << "the chosen chest is open";
  // This tap does land, since chest 1 is still drawn closed. The refusal has to come from the
  // choice already made, not from a missing target.
  ASSERT_TRUE(h->tap("chestClosed.1"));
  EXPECT_FALSE(shown("chestOpen.1")) << "a second chest touch does nothing";
  h->advance(3100);
  EXPECT_EQ(core::GUI()->scGraphic->text(), core::moneyText(12500 + prize)) << "counted up in 3000 ms";
  h->advance(1000);
  EXPECT_TRUE(shown("chestLabel.1")) << "the other chests open at 4000 ms";
  h->advance(2600);  // 6600 ms after the choice: the last shovel is spent, the map leaves
  EXPECT_TRUE(shown("shopdoorLit"));
  h->advance(1100);
  EXPECT_EQ(h->scene(), "levelScreen");
  EXPECT_EQ(gamedata().score[1], 12500 + prize);
  EXPECT_EQ(players().Shovels[1], 0);
}

TEST_F(AztecMap, OnlyTheFirstTouchDigsAndAFullyDugMapOffersOnlyTheExit) {
  prepare(1, 4);
  h->enter("treasureMap");
  // No frame runs between the two fingers' events of the same phase, so closing the sites cannot
  // wait for a later frame.
  auto one = find("site.1")->contentCenter(), six = find("site.6")->contentCenter();
  h->app().touch(eng::Phase::began, one.x, one.y, 1);
  h->app().touch(eng::Phase::began, six.x, six.y, 2);
  h->frame();
  h->app().touch(eng::Phase::ended, one.x, one.y, 1);
  h->app().touch(eng::Phase::ended, six.x, six.y, 2);
  h->advance(2100);
  EXPECT_TRUE(players().hole[1][1]);
  EXPECT_FALSE(players().hole[1][6]) << "the second finger found every site closed";
  EXPECT_EQ(players().Shovels[1], 3);

  fresh();
  Visit& dugOut = *this;
  // All 15 holes are dug while 4 shovels remain, so leaving cannot depend on spending them.
  dugOut.prepare(1, 4, [](core::Gamedata&, core::Players& pl) { pl.hole[1] = core::Row<bool, 15>(true); });
  h->enter("treasureMap");
  for (int s = 1; s <= 15; ++s) EXPECT_FALSE(dugOut.shown("site." + std::to_string(s)));
  EXPECT_TRUE(dugOut.shown("shopdoor"));
}
