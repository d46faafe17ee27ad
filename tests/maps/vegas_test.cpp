// The VEGAS roulette map on the virtual clock: SPIN disarmed from a spin until its pick is settled
// (so the last shovel buys exactly one piece), a ball that touches no tray circle, the cash spin
// owed by a dollar row left full, and a token row left full.
#include <gtest/gtest.h>

#include "board/maps/rules.h"
#include "core/gui/GUI.h"
#include "core/money.h"
#include "engine/app.h"
#include "visit.h"

using maps_test::Visit;
using namespace board::maps;

namespace {

// Joins the test framework's fixture with Visit and adds what a spin needs. The pocket is not
// known beforehand, so these tests wait for a condition in the save or on the display, with a time
// limit, and accept any piece the ball finds.
class VegasMap : public ::testing::Test, public Visit {
 protected:
  bool spinShown() { return core::GUI()->spinWheel->isVisible; }
  // A touch that ends on SPIN's place, armed or not.
  void touchSpin() {
    // Touches a position and not a named object, so that it can also be used while SPIN is hidden
    // to show that nothing happens.
    const auto c = core::GUI()->spinWheel->contentCenter();
    h->tapAt(c.x, c.y);
  }
  // Counts the pieces in slot 1's five saved rows. Emptying a completed set lowers the result, so
  // it equals the pieces won only while no set is completed.
  int piecesSaved() {
    auto pl = players();
    int n = 0;
    for (int set = clueKind; set <= chestKind; ++set) n += foundCount(pickRow(pl, 1, set));
    return n;
  }
  // With content of 1422 by 800 this is (579.6, 427.6), the centre used in the rules test.
  eng::Vec2 wheelCentre() { return {h->app().contentWidth() / 2 - 131.4, h->app().contentHeight() / 2 + 27.6}; }
};

}  // namespace

TEST_F(VegasMap, SpinStaysDisarmedUntilEachPickIsSettledAndTheLastShovelBuysOnePiece) {
  prepare(3, 2);
  h->enter("treasureMap3");
  auto wheel = find("rouletteWheel"), ball = find("ball");
  EXPECT_EQ(core::GUI()->infoText->text(), "PRESS SPIN");
  EXPECT_TRUE(spinShown());
  EXPECT_FALSE(core::GUI()->stoneWheel2->isVisible);
  EXPECT_NEAR(ball->x, wheelCentre().x - 184, 1e-9) << "the ball lies at the left rim";
  EXPECT_NEAR(ball->y, wheelCentre().y, 1e-9);
  h->advance(500);
  EXPECT_EQ(wheel->rotation, 0) << "the wheel stands still until the first spin";

  touchSpin();
  EXPECT_EQ(h->countAudio("play", "sounds/roulettewheel.ogg"), 1u);
  EXPECT_FALSE(spinShown());
  EXPECT_TRUE(core::GUI()->stoneWheel2->isVisible);
  EXPECT_FALSE(shown("shopdoor"));
  const double spun = h->app().now();
  h->advance(300);
  EXPECT_GT(wheel->rotation, 0);

  bool armedEarly = false;
  ASSERT_TRUE(runUntil([&] {
    // Collected on each check, so SPIN showing even briefly before the piece is saved would be
    // caught. Looking once at the end would miss it.
    armedEarly |= spinShown() && piecesSaved() == 0;
    return piecesSaved() == 1;
  }, 10000)) << "the ball came to rest and its piece was saved";
  EXPECT_FALSE(armedEarly);
  EXPECT_LT(h->app().now() - spun, Spiral::kLastStep * Spiral::kStepMs) << "the ball found its pocket by touch";
  // The ball can touch a pocket only once it is a body, 2560 ms into the spiral, so an earlier
  // result would not come from a touch.
  EXPECT_GT(h->app().now() - spun, Spiral::kBodyStep * Spiral::kStepMs) << "and not before it was a body";
  EXPECT_EQ(players().Shovels[1], 1);
  // The piece is saved but not settled. A spin accepted here would start before the first pick was
  // over, so the sound count must stay at 1.
  touchSpin();  // while the piece is revealed: nothing
  EXPECT_EQ(h->countAudio("play", "sounds/roulettewheel.ogg"), 1u);
  ASSERT_TRUE(runUntil([&] { return spinShown(); }, 3000));
  EXPECT_EQ(text("shovelCount"), "1");
  EXPECT_TRUE(shown("shopdoor"));

  touchSpin();  // the last shovel
  bool spinAgain = false;
  ASSERT_TRUE(runUntil([&] {
    // Watches the whole way from the last spin to the level screen, since SPIN might appear for a
    // moment and be gone again at the end.
    spinAgain |= spinShown();
    return h->scene() == "levelScreen";
  }, 20000));
  EXPECT_FALSE(spinAgain) << "no spin is offered once the last shovel is spent";
  EXPECT_EQ(h->countAudio("play", "sounds/roulettewheel.ogg"), 2u);
  // Two pieces cannot complete a set from empty rows, so nothing was emptied and the count must
  // equal the two shovels spent.
  EXPECT_EQ(piecesSaved(), 2);
  EXPECT_EQ(players().Shovels[1], 0);
  EXPECT_TRUE(gamedata().map);
}

TEST_F(VegasMap, ABallThatTouchesNoCircleDropsIntoTheNearestPocket) {
  prepare(3, 3);
  h->enter("treasureMap3");
  // Without the pockets' bodies the ball has nothing to touch, which forces the choice by nearest
  // pocket at the end of the spiral.
  for (int i = 1; i <= kPockets; ++i) h->app().physics().removeBody(find("pocket." + std::to_string(i)));
  touchSpin();
  const double t0 = h->app().now();
  ASSERT_TRUE(runUntil([&] { return piecesSaved() == 1; }, 8000)) << "the map did not lock";
  EXPECT_GE(h->app().now() - t0, Spiral::kLastStep * Spiral::kStepMs) << "it passed the whole spiral first";
  ASSERT_TRUE(runUntil([&] { return spinShown(); }, 3000));
  EXPECT_EQ(text("shovelCount"), "2");
}

TEST_F(VegasMap, ADollarRowLeftFullOffersItsCashSpinAndPaysOnce) {
  // Three dollars with no cash paid is the state left when a visit ends before its cash spin.
  prepare(3, 1, [](core::Gamedata&, core::Players& pl) { pl.mapChestPick[1] = core::Row<bool, 3>(true); });
  h->enter("treasureMap3");
  EXPECT_TRUE(shown("cashWheel"));
  // The two wheels change places by alpha: here the cash wheel is opaque and the roulette wheel
  // faded out, and the reverse must hold once the payout is over.
  EXPECT_EQ(find("cashWheel")->alpha, 1);
  EXPECT_EQ(find("rouletteWheel")->alpha, 0);
  EXPECT_FALSE(shown("shopdoor")) << "in cash mode the player can only spin";
  EXPECT_FALSE(shown("row.chest.1"));
  EXPECT_TRUE(spinShown());

  touchSpin();
  ASSERT_TRUE(runUntil([&] { return gamedata().score[1] != 12500; }, 10000));
  const core::Money won = gamedata().score[1] - 12500;
  EXPECT_TRUE(won == 10000 || won == 25000 || won == 50000 || won == 75000) << won;
  // Row and money must change in the same save: a row still full after the payment would offer the
  // cash spin again at the next entry.
  EXPECT_EQ(foundCount(players().mapChestPick[1]), 0) << "the paid dollar set is emptied with its money";
  EXPECT_EQ(h->countAudio("play", "sounds/coins.ogg"), 1u);
  // Gravity is set for the payout and must return to 0 afterwards. It belongs to the app's
  // physics, so a value left behind would act on the ball of the next spin.
  EXPECT_DOUBLE_EQ(h->app().physics().gravity().y, 20);
  h->advance(3100);
  EXPECT_EQ(core::GUI()->scGraphic->text(), core::moneyText(12500 + won));
  EXPECT_FALSE(spinShown()) << "SPIN waits for the payout";
  touchSpin();
  EXPECT_EQ(h->countAudio("play", "sounds/roulettewheel.ogg"), 1u);
  ASSERT_TRUE(runUntil([&] { return shown("shopdoor"); }, 3500));
  EXPECT_EQ(text("shovelCount"), "1") << "the cash spin's shovel was spent with the third dollar";
  EXPECT_TRUE(spinShown());
  EXPECT_DOUBLE_EQ(h->app().physics().gravity().y, 0);
  h->advance(600);
  EXPECT_EQ(find("rouletteWheel")->alpha, 1);
  ASSERT_TRUE(h->tap("shopdoor"));
  h->advance(2600);
  EXPECT_EQ(h->scene(), "levelScreen");
  EXPECT_EQ(gamedata().score[1], 12500 + won);
  EXPECT_EQ(players().Shovels[1], 1);
}

TEST_F(VegasMap, ATokenRowLeftFullIsEmptiedAndUnfinishedRowsShowTheirPieces) {
  prepare(3, 1, [](core::Gamedata&, core::Players& pl) {
    // A full heart row is emptied at entry and opens no cash wheel, unlike a full dollar row. The
    // pass row, with two pieces, has to stay as it is.
    pl.mapHeartPick[1] = core::Row<bool, 3>(true);
    pl.mapPassPick[1][1] = pl.mapPassPick[1][2] = true;
  });
  h->enter("treasureMap3");
  EXPECT_EQ(foundCount(players().mapHeartPick[1]), 0);
  EXPECT_FALSE(shown("row.heart.1"));
  EXPECT_TRUE(shown("row.pass.1"));
  EXPECT_TRUE(shown("row.pass.2"));
  EXPECT_FALSE(shown("row.pass.3"));
  EXPECT_FALSE(shown("cashWheel"));
  EXPECT_TRUE(shown("shopdoor"));
}

TEST_F(VegasMap, AVisitClosedWhileAPieceFliesKeepsThePieceAndItsShovelSpent) {
  prepare(3, 3);
  h->enter("treasureMap3");
  touchSpin();
  ASSERT_TRUE(runUntil([&] { return piecesSaved() == 1; }, 10000));
  h->advance(500);  // the big picture on its way: the app is closed here

  closeAndReopen();
  h->enter("treasureMap3");
  EXPECT_EQ(text("shovelCount"), "2");
  EXPECT_EQ(piecesSaved(), 1);
  // The kind of the piece is not known, so slot 1 of each of the five rows is looked at and
  // exactly one must be filled.
  int rowPieces = 0;
  for (const char* set : {"clue", "heart", "pass", "time", "chest"}) rowPieces += shown(std::string("row.") + set + ".1");
  EXPECT_EQ(rowPieces, 1) << "the piece shows in its row";
  EXPECT_TRUE(spinShown());
  touchSpin();
  // Also ends if the map is left, so that case goes straight on to the shovel check instead of
  // using up the limit.
  ASSERT_TRUE(runUntil([&] { return piecesSaved() == 2 || h->scene() != "treasureMap3"; }, 10000));
  EXPECT_EQ(players().Shovels[1], 1);
}

TEST_F(VegasMap, TheThirdPieceOfASetIsPaidAndEmptiedInTheSaveThatHoldsIt) {
  // Every row holds two pieces, so whatever pocket the ball finds completes a set.
  prepare(3, 2, [](core::Gamedata&, core::Players& pl) {
    for (int set = clueKind; set <= chestKind; ++set) {
      pickRow(pl, 1, set)[1] = true;
      pickRow(pl, 1, set)[2] = true;
    }
  });
  h->enter("treasureMap3");
  // Taken before the spin, as the reward is measured as a difference from these counts.
  const auto before = gamedata();
  touchSpin();
  // Waits for the shovel and not for piecesSaved: from 10 pieces a token set drops the sum to 8,
  // while a dollar raises it to 11.
  ASSERT_TRUE(runUntil([&] { return players().Shovels[1] == 1; }, 10000)) << "the reveal";
  auto pl = players();
  auto gd = gamedata();
  int completed = 0;
  // Rows the ball did not hit still hold 2. The completed one holds 0 if it was a token set and 3
  // if it was dollars.
  for (int set = clueKind; set <= chestKind; ++set)
    if (foundCount(pickRow(pl, 1, set)) != 2) completed = set;
  ASSERT_NE(completed, 0);
  // Which branch runs depends on the pocket. Dollars are paid by a later cash spin, so there is no
  // token to look for and the test ends here.
  if (completed == chestKind) {
    EXPECT_EQ(foundCount(pl.mapChestPick[1]), 3) << "a dollar set stays until its cash spin";
    ASSERT_TRUE(runUntil([&] { return shown("cashWheel") && spinShown(); }, 3000));
    EXPECT_FALSE(shown("shopdoor"));
    return;
  }
  EXPECT_EQ(foundCount(pickRow(pl, 1, completed)), 0) << "emptied with its reward";
  // Adding the four token counts avoids asking which kind was won: any token set must raise the
  // sum by exactly 1.
  const int tokensBefore = before.clue[1] + before.lives[1] + before.Pass[1] + before.timeRewind[1];
  EXPECT_EQ(gd.clue[1] + gd.lives[1] + gd.Pass[1] + gd.timeRewind[1], tokensBefore + 1) << "set " << completed;
  // Indexed by the set's number, so the order must follow the kinds: clue 1, heart 2, pass 3, time
  // 4.
  const char* names[] = {"", "clue", "heart", "pass", "time"};
  const std::string third = std::string("row.") + names[completed] + ".3";
  // The save has already emptied the row, but the display still lets the third piece land. The row
  // is cleared on screen by the time SPIN returns.
  ASSERT_TRUE(runUntil([&] { return shown(third); }, 2500)) << "the piece lands in the third slot";
  ASSERT_TRUE(runUntil([&] { return spinShown(); }, 3500));
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(shown(std::string("row.") + names[completed] + "." + std::to_string(k)));
  EXPECT_EQ(h->countAudio("play", "sounds/bonus.ogg"), 1u);
  EXPECT_EQ(text("shovelCount"), "1");
}
