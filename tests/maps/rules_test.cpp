// The treasure maps' rules without a display: set caps, rows that never take a fourth piece, the
// chest arrangement, the money count-up, the places of cards and dig sites, the pocket table and
// the ball's spiral.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "board/maps/rules.h"

using namespace board::maps;

TEST(MapRules, TokenSetsRiseByOneUpToTheirCaps) {
  const struct {
    int set, start, cap;
  } cases[] = {{clueKind, 1, 3}, {heartKind, 3, 5}, {passKind, 2, 5}, {timeKind, 1, 3}};
  for (auto c : cases) {
    // The starting counts must match the start column of the table, and a new purse for each case
    // keeps one kind's awards out of the next.
    Purse p{.score = 500, .lives = 3, .Pass = 2, .clue = 1, .timeRewind = 1};
    int shown = 0;
    // Makes two awards more than there is room for. Clues have room for two, from 1 to 3, but n
    // runs from 2 to 5 and awards four, so the last two meet the cap.
    for (int n = c.start + 1; n <= c.cap + 2; ++n) shown = awardToken(p, c.set);
    EXPECT_EQ(shown, c.cap) << "at the cap the top token is shown, set " << c.set;
    const int count = c.set == clueKind ? p.clue : c.set == heartKind ? p.lives : c.set == passKind ? p.Pass : p.timeRewind;
    EXPECT_EQ(count, c.cap) << "set " << c.set;
    EXPECT_EQ(p.score, 500) << "a token set pays no money";
  }
  Purse p;
  // 0 stands for no token to show.
  EXPECT_EQ(awardToken(p, chestKind), 0) << "the chest set pays no token";
}

TEST(MapRules, BothChestKindsFillTheChestSet) {
  EXPECT_EQ(setOf(chestKind), chestKind);
  EXPECT_EQ(setOf(chest2Kind), chestKind);
  // Values outside the known kinds, below and above, give 0 and not a set.
  EXPECT_EQ(setOf(0), 0);
  EXPECT_EQ(setOf(7), 0);
}

TEST(MapRules, ARowFillsFromTheLeftAndNeverTakesAFourthPiece) {
  core::Row<bool, 3> row(false);
  // addPiece returns the slot it filled, counted from 1. On a full row it returns 0 and changes
  // nothing.
  EXPECT_EQ(addPiece(row), 1);
  EXPECT_EQ(addPiece(row), 2);
  EXPECT_EQ(addPiece(row), 3);
  EXPECT_EQ(addPiece(row), 0);
  EXPECT_EQ(foundCount(row), 3);
  core::Row<bool, 3> gap(false);
  gap[2] = true;  // a row written out of order still counts its pieces
  EXPECT_EQ(foundCount(gap), 1);
}

TEST(MapRules, EveryChestHoldsADifferentPrizeAndAllArrangementsOccur) {
  // The fixed seed makes the 300 draws the same on every run, so the check for all arrangements
  // cannot fail by chance.
  std::mt19937 random(7);
  std::set<std::array<int, 3>> seen;
  for (int i = 0; i < 300; ++i) {
    const auto a = chestPrizes(random);
    EXPECT_EQ(std::set<int>(a.begin(), a.end()), (std::set<int>{1, 2, 3}));
    seen.insert(a);
  }
  // Three prizes can be laid out in 3 x 2 x 1 = 6 ways.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(prizeAmount(1), 10000);
  EXPECT_EQ(prizeAmount(2), 25000);
  EXPECT_EQ(prizeAmount(3), 50000);
}

TEST(MapRules, EveryPayoutCountsUpInFiveHundredDollarStepsOverThreeSeconds) {
  const struct {
    Money amount;
    int steps;
    double every;
  } cases[] = {{10000, 20, 150}, {25000, 50, 60}, {50000, 100, 30}, {75000, 150, 20}};
  // The steps are the amount divided by 500 and the interval is 3000 ms divided by the steps:
  // 25000 gives 50 steps, one every 60 ms. A larger payout counts faster, not longer.
  for (auto c : cases) {
    const CountUp plan = countUpPlan(c.amount);
    EXPECT_EQ(plan.steps, c.steps) << c.amount;
    EXPECT_DOUBLE_EQ(plan.intervalMs, c.every) << c.amount;
    EXPECT_EQ(plan.steps * kCountStep, c.amount);
    EXPECT_DOUBLE_EQ(plan.steps * plan.intervalMs, 3000);
  }
}

TEST(MapRules, CardsLieInThreeRowsOfSix) {
  // At this size card 1 lies at (401, 330). Columns are 120 apart and rows 130, so card 7 starts
  // the second row at (401, 460) and card 18 ends the third at (1001, 590).
  const double w = 1422, h = 800;
  EXPECT_EQ(cardCentre(1, w, h).x, w / 2 - 310);
  EXPECT_EQ(cardCentre(1, w, h).y, h / 2 - 70);
  EXPECT_EQ(cardCentre(6, w, h).x, w / 2 - 310 + 600);
  EXPECT_EQ(cardCentre(6, w, h).y, h / 2 - 70);
  EXPECT_EQ(cardCentre(7, w, h).x, w / 2 - 310);
  EXPECT_EQ(cardCentre(7, w, h).y, h / 2 + 60);
  EXPECT_EQ(cardCentre(18, w, h).x, w / 2 + 290);
  EXPECT_EQ(cardCentre(18, w, h).y, h / 2 + 190);
  // Cards are numbered from 1 to 18; the numbers on either side throw.
  EXPECT_THROW(cardCentre(0, w, h), std::out_of_range);
  EXPECT_THROW(cardCentre(19, w, h), std::out_of_range);
}

TEST(MapRules, DigZonesDoNotOverlapAndEachHoldsItsMark) {
  // Zones are given by centre and full size, hence the halves. A point on the edge counts as
  // inside.
  auto inside = [](const DigSite& s, eng::Vec2 p) {
    return std::abs(p.x - s.zone.x) <= s.zoneW / 2 && std::abs(p.y - s.zone.y) <= s.zoneH / 2;
  };
  for (int i = 1; i <= kSites; ++i) {
    EXPECT_TRUE(inside(digSite(i), digSite(i).mark)) << "site " << i;
    for (int j = i + 1; j <= kSites; ++j) {
      const DigSite &a = digSite(i), &b = digSite(j);
      // Two zones are apart if, on either axis, their centres are at least half the sum of their
      // sizes away. Zones that just touch pass.
      const bool apart = std::abs(a.zone.x - b.zone.x) >= (a.zoneW + b.zoneW) / 2 ||
                         std::abs(a.zone.y - b.zone.y) >= (a.zoneH + b.zoneH) / 2;
      EXPECT_TRUE(apart) << "sites " << i << " and " << j;
    }
  }
}

TEST(MapRules, TheChestRowAndTheClueRowSitAtTheirHeights) {
  EXPECT_EQ(rowSlot(clueKind, 1).x, -334);
  EXPECT_EQ(rowSlot(clueKind, 1).y, -214);
  EXPECT_EQ(rowSlot(chestKind, 3).x, 346);
  EXPECT_EQ(rowSlot(chestKind, 3).y, -212);
  // VEGAS, from the top: dollar, heart, clue, time, pass.
  EXPECT_LT(vegasRowSlot(chestKind, 1).y, vegasRowSlot(heartKind, 1).y);
  EXPECT_LT(vegasRowSlot(heartKind, 1).y, vegasRowSlot(clueKind, 1).y);
  EXPECT_LT(vegasRowSlot(clueKind, 1).y, vegasRowSlot(timeKind, 1).y);
  EXPECT_LT(vegasRowSlot(timeKind, 1).y, vegasRowSlot(passKind, 1).y);
}

TEST(MapRules, PocketTableGivesEachKindThreePocketsAndTheCashWheelItsValues) {
  std::map<int, int> kinds;
  std::map<Money, int> values;
  // A map entry starts at 0, so a kind or value without a pocket fails with a count of 0. Both
  // tallies add up to 15: five kinds of 3, and 4 + 4 + 4 + 3 values.
  for (int i = 1; i <= kPockets; ++i) {
    ++kinds[pocketKind(i)];
    ++values[pocketValue(i)];
  }
  for (int k = clueKind; k <= chestKind; ++k) EXPECT_EQ(kinds[k], 3) << "kind " << k;
  EXPECT_EQ(values[10000], 4);
  EXPECT_EQ(values[25000], 4);
  EXPECT_EQ(values[50000], 4);
  EXPECT_EQ(values[75000], 3);
  EXPECT_EQ(pocketKind(4), chestKind);
  EXPECT_EQ(pocketValue(4), 75000);
  EXPECT_EQ(pocketKind(1), heartKind);
  EXPECT_EQ(pocketKind(15), passKind);
  EXPECT_EQ(pocketValue(15), 50000);
}

TEST(MapRules, TrayCirclesFollowTheWheelAndTheNearestIsFound) {
  const eng::Vec2 W{579.6, 427.6};
  // Pocket i is drawn 6 + 24 (i - 1) degrees clockwise from the top of the picture.
  for (double turn : {0.0, 90.0, 200.0}) {
    const double a = trayAngle(turn);
    for (int i = 1; i <= kPockets; ++i) {
      const eng::Vec2 c = trayCircle(W, a, i);
      // Taking off 90 degrees moves the zero from the top of the picture to the right, where
      // cosine and sine start. Pocket 1 with no turn is at -84 degrees, about 7.4 right of and
      // 70.6 above the centre.
      const double screen = (6 + 24 * (i - 1) + turn - 90) * M_PI / 180;
      EXPECT_NEAR(c.x, W.x + 71 * std::cos(screen), 1e-9);
      EXPECT_NEAR(c.y, W.y + 71 * std::sin(screen), 1e-9);
      // Neighbouring circles are about 29.5 apart, so a ball slightly off centre must still get
      // its own pocket.
      EXPECT_EQ(nearestPocket(W, a, {c.x + 3, c.y - 2}), i);
      // At 0.3 of the radius the ball is far from every circle, yet the direction from the centre
      // still decides.
      EXPECT_EQ(nearestPocket(W, a, {W.x + (c.x - W.x) * 0.3, W.y + (c.y - W.y) * 0.3}), i);
    }
  }
}

TEST(MapRules, TheSpiralCountsItsStepsToTheBodyAndToTheTray) {
  EXPECT_EQ(Spiral::radius(0), 184);
  EXPECT_EQ(Spiral::radius(Spiral::kBodyStep), 120) << "the ball becomes a body at radius 120";
  EXPECT_EQ(Spiral::radius(Spiral::kLastStep), kTrayRadius) << "by the last step it lies on the tray";
  // 36 steps of 5 degrees make half a turn, and the angle falls as the steps go on.
  EXPECT_NEAR(Spiral::angle(1.0, 36), 1.0 - M_PI, 1e-12) << "5 degrees a step";
  EXPECT_DOUBLE_EQ(Spiral::kBodyStep * Spiral::kStepMs, 2560);
}
