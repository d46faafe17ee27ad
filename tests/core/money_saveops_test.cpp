// Money text and the five save-table operations.
#include <gtest/gtest.h>

#include <map>

#include "core/money.h"
#include "core/saveOps.h"

namespace {

using namespace core;

TEST(MoneyText, Forms) {
  // Amounts under 1000 are padded to four digits, so 50 reads $0,050, and a minus sign goes before
  // the dollar sign. INT64_MIN is here because its magnitude does not fit in a signed 64-bit
  // integer, so negating it first would overflow.
  const std::pair<Money, const char*> cases[] = {
      {0, "$0,000"},          {1, "$0,001"},           {50, "$0,050"},
      {500, "$0,500"},        {999, "$0,999"},         {1000, "$1,000"},
      {25000, "$25,000"},     {500000, "$500,000"},    {999999, "$999,999"},
      {1000000, "$1,000,000"}, {12345678, "$12,345,678"}, {123456789, "$123,456,789"},
      {10000000000LL, "$10,000,000,000"},
      {-50, "-$0,050"},       {-1500, "-$1,500"},
      {INT64_MIN, "-$9,223,372,036,854,775,808"},
  };
  for (auto [amount, text] : cases) EXPECT_EQ(moneyText(amount), text) << amount;
}

TEST(ResetSlot, NewGameValuesAndKeptRatings) {
  Gamedata gd;
  Players pl;
  gd.score[2] = 900;
  gd.lives[2] = 0;
  gd.perSec[2] = 70;
  gd.perSecBar[2] = 650;
  gd.shopCard[2] = 0;
  gd.lives[3] = 1;
  // Entries 1 to 12 hold values that differ from a fresh row, so a reset that skipped one would
  // show; the last three, 3, 2, 0, are the ratings that must survive.
  pl.Stats[2] = StatRow{55, 10, 20, 30, 8, 4, 3, 2, 120, 40, 6, 5, 3, 2, 0};
  pl.AllTimeStats[2][5] = 99;
  pl.Shovels[2] = 4;

  // Both copies are taken before the full reset below changes the originals. Reset::stats must
  // leave every Gamedata value alone, which the JSON comparison checks in one go.
  Players statsOnly = pl;
  Gamedata untouched = gd;
  resetSlot(untouched, statsOnly, 2, Reset::stats);
  EXPECT_EQ(untouched.toJson(), gd.toJson());

  resetSlot(gd, pl, 2);
  EXPECT_EQ(gd.score[2], 0);
  EXPECT_EQ(gd.lives[2], 3);
  EXPECT_EQ(gd.Pass[2], 3);
  EXPECT_EQ(gd.clue[2], 2);
  EXPECT_EQ(gd.timeRewind[2], 2);
  EXPECT_EQ(gd.playerLevel[2], 1);
  EXPECT_EQ(gd.shopCard[2], 1);
  EXPECT_EQ(gd.perSec[2], 10);
  EXPECT_EQ(gd.perSecBar[2], 2);
  EXPECT_EQ(gd.lives[3], 1);  // other slots untouched
  // Entries 1 to 4 return to 100 and 5 to 12 to 0, while 13 to 15 keep what was set above. Both
  // kinds of reset must give this same row.
  const StatRow expect{100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0};
  EXPECT_EQ(pl.Stats[2], expect);
  EXPECT_EQ(statsOnly.Stats[2], expect);
  EXPECT_EQ(pl.AllTimeStats[2][5], 99);
  EXPECT_EQ(pl.Shovels[2], 4);
}

// Counts of each kind among the first `places` entries.
std::map<int, int> kinds(const List<int>& t, int places) {
  // A kind that never occurs gets no entry, so comparing the whole map fails on a missing kind and
  // on an unexpected one as well as on a wrong count. Places count from 1, and the list must hold
  // at least `places` entries.
  std::map<int, int> n;
  for (int i = 1; i <= places; ++i) n[t[i]]++;
  return n;
}

TEST(DealTreasure, EachKindExactlyThreeTimes) {
  for (unsigned seed : {1u, 2u, 77u, 4096u}) {
    std::mt19937 random(seed);
    Players pl;
    // Marks are set beforehand so that the clearing can be seen. The first list passed to
    // dealTreasure names the slots dealt, the second those whose map picks and opened chests are
    // cleared; slot 3 is dealt but not cleared, so its 2 stays.
    pl.mapChestPick[1][2] = true;
    pl.chestOpened[1] = 1;
    pl.chestOpened[3] = 2;
    pl.card[2][5] = true;
    dealTreasure(pl, 2, {1, 2, 3, 4}, {1, 2}, random);
    for (int slot : everySlot) {
      EXPECT_EQ(pl.treasure[slot].size(), 18);
      EXPECT_EQ(kinds(pl.treasure[slot], 18), (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}));
      EXPECT_EQ(pl.card[slot], (Row<bool, 18>(false)));
    }
    EXPECT_EQ(pl.chestOpened[1], 0);
    EXPECT_FALSE(pl.mapChestPick[1][2]);
    EXPECT_EQ(pl.chestOpened[3], 2);  // not a cleared slot

    // AZTEC afterwards: sites 1-15 dealt, the EGYPT leftovers 16-18 untouched.
    const List<int> before = pl.treasure[4];
    // This deal covers 5 kinds three times, 15 places, against 6 kinds and 18 places above. The
    // list is not shortened, so places 16 to 18 must still match the copy taken before the deal.
    dealTreasure(pl, 1, {4}, {}, random);
    EXPECT_EQ(kinds(pl.treasure[4], 15), (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(pl.hole[4], (Row<bool, 15>(false)));
    for (int i = 16; i <= 18; ++i) EXPECT_EQ(pl.treasure[4][i], before[i]);
    EXPECT_EQ(pl.hole[3], (Row<bool, 15>(true)));  // not dealt
  }
}

TEST(DealTreasure, VegasDealsNothingButClears) {
  std::mt19937 random(5);
  Players pl;
  pl.mapTimePick[4][3] = true;
  pl.chestOpened[4] = 1;
  // The snapshot is taken after the marks are set, and just treasure and hole are compared with
  // it, because the clearing of slot 4 is meant to change other fields.
  const Json before = pl.toJson();
  dealTreasure(pl, 3, {1, 2, 3, 4}, {4}, random);
  EXPECT_EQ(pl.toJson()["treasure"], before["treasure"]);
  EXPECT_EQ(pl.toJson()["hole"], before["hole"]);
  EXPECT_FALSE(pl.mapTimePick[4][3]);
  EXPECT_EQ(pl.chestOpened[4], 0);
}

// Game over averages entries 1 to 4 with the all-time row and rounds up, adds up the counts in 5
// to 12, then writes the result to both rows. In the first case entry 1 is (100 + 56) / 2 = 78 and
// entry 3 is (100 + 29) / 2 = 64.5, so 65. In the second, 3 of 10 in entries 12 and 11 makes entry
// 4 (100 + 70) / 2 = 85; the island form leaves it at 100.
TEST(FoldStats, GameOverAndIslandForms) {
  struct Case {
    Fold form;
    StatRow stats, allTime;
    StatRow expectAll, expectStats;
  };
  const Case cases[] = {
      // 11 right of 20: 56 (the division first); 7 of 25: 29; 4 puzzles, none solved: 0;
      // no round started: thrift keeps its value.
      {Fold::gameOver,
       {0, 0, 0, 77, 20, 11, 4, 0, 25, 7, 0, 0, 3, 0, 0},
       {100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {78, 50, 65, 89, 20, 11, 4, 0, 25, 7, 0, 0, 3, 0, 0},
       {78, 50, 65, 89, 20, 11, 4, 0, 25, 7, 0, 0, 3, 0, 0}},
      // Nothing asked: entry 1 keeps 55; (80 + 55) / 2 rounded up.
      {Fold::gameOver,
       {55, 100, 100, 100, 0, 0, 0, 0, 0, 0, 10, 3, 2, 1, 0},
       {80, 100, 100, 100, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0},
       {68, 100, 100, 85, 5, 5, 5, 5, 5, 5, 15, 8, 2, 1, 0},
       {68, 100, 100, 85, 5, 5, 5, 5, 5, 5, 15, 8, 2, 1, 0}},
      // The island form keeps the fraction and leaves Stats as it was.
      {Fold::island,
       {55, 100, 100, 100, 0, 0, 0, 0, 0, 0, 10, 3, 2, 1, 0},
       {80, 100, 100, 100, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0},
       {67.5, 100, 100, 100, 5, 5, 5, 5, 5, 5, 15, 8, 2, 1, 0},
       {55, 100, 100, 100, 0, 0, 0, 0, 0, 0, 10, 3, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    Players pl;
    pl.Stats[3] = c.stats;
    pl.AllTimeStats[3] = c.allTime;
    foldStats(pl, c.form, {3});
    EXPECT_EQ(pl.AllTimeStats[3], c.expectAll);
    EXPECT_EQ(pl.Stats[3], c.expectStats);
    // Slot 1 is not in the list passed to foldStats, so it must still hold the fresh row.
    EXPECT_EQ(pl.AllTimeStats[1], freshStats);
  }
  // In doubles 11 / 20 * 100 is slightly above 55, so rounding up gives 56; multiplying first
  // would give exactly 55. In the same way 7 of 25 gives 29 and not 28.
  EXPECT_EQ(percentUp(11, 20), 56);
  EXPECT_EQ(percentUp(7, 25), 29);
}

TEST(MergeHighScore, Cases) {
  using Scores = Row<Money, 10>;
  struct Case {
    Scores table;
    Money score;
    Scores expect;
    int newRowAt;  // 0: the new row is not in the table
  };
  // An equal score ranks below those already there: 5000 against a last row of 5000 does not
  // enter, and in the third case it lands in row 8, after two others, pushing the 10 out.
  const Case cases[] = {
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 0, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 0},
      {{9000, 8000, 7000, 6000, 5000, 5000, 5000, 5000, 5000, 5000}, 5000,
       {9000, 8000, 7000, 6000, 5000, 5000, 5000, 5000, 5000, 5000}, 0},
      {{9000, 8000, 7000, 6000, 5500, 5000, 5000, 100, 50, 10}, 5000,
       {9000, 8000, 7000, 6000, 5500, 5000, 5000, 5000, 100, 50}, 8},
      {{9000, 8000, 7000, 6000, 5500, 5000, 4000, 100, 50, 10}, 20000,
       {20000, 9000, 8000, 7000, 6000, 5500, 5000, 4000, 100, 50}, 1},
  };
  for (const auto& c : cases) {
    Players pl;
    pl.mediumHighScores = c.table;
    for (int i = 1; i <= 10; ++i) pl.mediumHighScoreNames[i] = "OLD" + std::to_string(i);
    const Players before = pl;
    mergeHighScore(pl, 2, c.score, 7, "NEW");
    EXPECT_EQ(pl.mediumHighScores, c.expect);
    EXPECT_EQ(pl.easyHighScores, before.easyHighScores);
    EXPECT_EQ(pl.hardHighScores, before.hardHighScores);
    for (int i = 1; i <= 10; ++i) {
      const bool isNew = pl.mediumHighScoreNames[i] == "NEW";
      // With newRowAt 0 no row matches, so this also proves that a rejected score left its name
      // nowhere.
      EXPECT_EQ(isNew, i == c.newRowAt) << "entry " << i;
      if (isNew) {
        EXPECT_EQ(pl.mediumHighScoreLevels[i], 7);
      }
    }
  }
  // Rows travel together: a score keeps its own level and name.
  Players pl;
  pl.hardHighScores = Scores{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
  for (int i = 1; i <= 10; ++i) {
    pl.hardHighScoreLevels[i] = i;
    pl.hardHighScoreNames[i] = "N" + std::to_string(i);
  }
  // 65 fits between 70 in row 4 and 60 in row 5, so the old row 5 must move to row 6 with its
  // level 5 and name N5.
  mergeHighScore(pl, 3, 65, 12, "X");
  EXPECT_EQ(pl.hardHighScores[5], 65);
  EXPECT_EQ(pl.hardHighScoreNames[5], "X");
  EXPECT_EQ(pl.hardHighScores[6], 60);
  EXPECT_EQ(pl.hardHighScoreLevels[6], 5);
  EXPECT_EQ(pl.hardHighScoreNames[6], "N5");
}

TEST(LeaderboardLevel, Cases) {
  struct Case {
    int level;
    double egypt, vegas;
    Row<int, 11> trophies;
    int expect;
  };
  // A rating above zero adds a fixed amount whatever its size, 15 for egypt and 18 for vegas, and
  // trophies are summed, not counted by kind: 7 + 15 + (1 + 2 + 1 + 1) = 27.
  const Case cases[] = {
      {7, 2, 0, {1, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0}, 27},
      {1, 0, 0, Row<int, 11>(0), 1},
      {20, 1, 3, Row<int, 11>(1), 20 + 15 + 18 + 11},
  };
  for (const auto& c : cases) {
    Gamedata gd;
    Players pl;
    gd.playerLevel[4] = c.level;
    pl.Stats[4][13] = 3;  // the AZTEC rating does not count
    pl.Stats[4][14] = c.egypt;
    pl.Stats[4][15] = c.vegas;
    pl.trophies[4] = c.trophies;
    EXPECT_EQ(leaderboardLevel(gd, pl, 4), c.expect);
  }
}

}  // namespace
