// The island's pick, the results' progress and carried tokens, the quick restart and the score
// submission's address, on plain tables.
#include <gtest/gtest.h>

#include <functional>

#include "board/progress.h"
#include "board/submitScore.h"
#include "core/saveOps.h"

using core::Gamedata;
using core::Players;

namespace {

struct Game {
  Gamedata gd;
  Players pl;
  explicit Game(int slot) {
    gd.currentlyPlaying = slot;
    gd.player1 = slot == 1;
    gd.player2 = slot == 2;
    gd.player3 = slot == 3;
    gd.player4 = slot == 4;
    for (int k : core::everySlot) gd.playing[k] = k == slot;
  }
};

}  // namespace

TEST(IslandPick, AztecRestartsTheSlotAndEgyptTakesTheSnapshot) {
  Game g(2);
  g.gd.lives[2] = 5;
  g.gd.Pass[2] = 0;
  g.gd.clue[2] = 3;
  g.gd.timeRewind[2] = 0;
  g.gd.perSec[2] = 70;
  g.gd.perSecBar[2] = 400;
  g.gd.score[2] = 90000;
  g.gd.level = 9;
  g.pl.Stats[2][5] = 40;
  board::pickPyramid(g.gd, g.pl, 1);
  EXPECT_EQ(g.gd.difficultyLevel, 1);
  EXPECT_EQ(g.gd.level, 1);
  EXPECT_FALSE(g.gd.levelSelect);
  EXPECT_EQ(g.gd.lives[2], 3);
  EXPECT_EQ(g.gd.Pass[2], 3);
  EXPECT_EQ(g.gd.clue[2], 2);
  EXPECT_EQ(g.gd.timeRewind[2], 2);
  EXPECT_EQ(g.gd.perSec[2], 10);
  EXPECT_EQ(g.gd.perSecBar[2], 2);
  EXPECT_EQ(g.gd.score[2], 0);
  EXPECT_EQ(g.pl.Stats[2][5], 0);
  for (int k : core::everySlot) EXPECT_EQ(g.pl.treasure[k].size(), 15) << "every slot dealt";

  Game e(3);
  e.pl.L2lives[3] = 5;
  e.pl.L2pass[3] = 4;
  e.pl.L2clue[3] = 1;
  e.pl.L2timeRewind[3] = 0;
  e.gd.perSec[3] = 60;
  e.gd.perSecBar[3] = 300;
  e.gd.score[3] = 5000;
  board::pickPyramid(e.gd, e.pl, 2);
  EXPECT_EQ(e.gd.lives[3], 5);
  EXPECT_EQ(e.gd.Pass[3], 4);
  EXPECT_EQ(e.gd.clue[3], 1);
  EXPECT_EQ(e.gd.timeRewind[3], 0);
  EXPECT_EQ(e.gd.perSec[3], 60);
  EXPECT_EQ(e.gd.perSecBar[3], 300);
  EXPECT_EQ(e.gd.score[3], 0);
  for (int k : core::everySlot) EXPECT_EQ(e.pl.treasure[k].size(), 18);
}

TEST(IslandPick, VegasDealsNothingButClearsEverySlotsPickSets) {
  Game g(1);
  for (int k : core::everySlot) {
    g.pl.mapChestPick[k][2] = true;
    g.pl.mapHeartPick[k][1] = true;
    g.pl.chestOpened[k] = 1;
  }
  g.pl.L3lives[1] = 4;
  board::pickPyramid(g.gd, g.pl, 3);
  EXPECT_EQ(g.gd.lives[1], 4);
  for (int k : core::everySlot) {
    EXPECT_FALSE(g.pl.mapChestPick[k][2]);
    EXPECT_FALSE(g.pl.mapHeartPick[k][1]);
    EXPECT_EQ(g.pl.chestOpened[k], 0);
  }
}

TEST(PyramidResults, ProgressAndCarriedTokensByPyramid) {
  // AZTEC with 0 lives and 1 pass: carried as they are.
  Game a(1);
  a.gd.lives[1] = 0;
  a.gd.Pass[1] = 1;
  a.gd.clue[1] = 2;
  a.gd.timeRewind[1] = 3;
  a.gd.score[1] = 250000;
  a.pl.Shovels[1] = 4;
  board::grantProgress(a.gd, a.pl, 1);
  EXPECT_EQ(a.gd.puzzleCounter, 7);
  EXPECT_TRUE(a.pl.L2Unlocked[1]);
  EXPECT_TRUE(a.pl.bonus[1][1]);
  EXPECT_FALSE(a.pl.bonus[1][2]);
  board::resultsPlay(a.gd, a.pl, 1);
  EXPECT_EQ(a.pl.L2lives[1], 0);
  EXPECT_EQ(a.pl.L2pass[1], 1);
  EXPECT_EQ(a.pl.L2clue[1], 2);
  EXPECT_EQ(a.pl.L2timeRewind[1], 3);
  EXPECT_EQ(a.pl.Shovels[1], 0);
  EXPECT_EQ(a.gd.score[1], 0);
  EXPECT_EQ(a.pl.jLock[1][1], true) << "the island celebrates once";
  EXPECT_FALSE(a.pl.L2Unlocked[2]) << "only the player's own slot";

  // EGYPT with 1 life and 4 passes: lives raised to 3; the EGYPT cards dealt afresh.
  Game e(2);
  e.gd.difficultyLevel = 2;
  e.gd.lives[2] = 1;
  e.gd.Pass[2] = 4;
  e.gd.playerLevel[2] = 19;
  e.pl.jLock[2][2].reset();  // beaten and celebrated before: no unlock on entry
  board::grantProgress(e.gd, e.pl, 2);
  EXPECT_FALSE(e.pl.L3Unlocked[2]);
  EXPECT_TRUE(e.pl.bonus[2][2] && e.pl.bonus[2][3]);
  EXPECT_EQ(e.gd.puzzleCounter, 11);
  board::resultsPlay(e.gd, e.pl, 2);
  EXPECT_TRUE(e.pl.L3Unlocked[2]) << "set at Play";
  EXPECT_FALSE(e.pl.jLock[2][2].has_value());
  EXPECT_EQ(e.pl.L3lives[2], 3);
  EXPECT_EQ(e.pl.L3pass[2], 4);
  EXPECT_EQ(e.gd.playerLevel[2], 1);
  EXPECT_EQ(e.pl.treasure[2].size(), 18);

  // VEGAS: the word games, nothing carried, the level kept.
  Game v(4);
  v.gd.playerLevel[4] = 21;
  v.gd.puzzleCounter = 5;
  board::grantProgress(v.gd, v.pl, 3);
  board::resultsPlay(v.gd, v.pl, 3);
  EXPECT_TRUE(v.pl.bonus[4][4] && v.pl.bonus[4][5]);
  EXPECT_EQ(v.gd.puzzleCounter, 5);
  EXPECT_EQ(v.gd.playerLevel[4], 21);
  EXPECT_EQ(v.pl.L3lives[4], Players().L3lives[4]);
}

TEST(GameOver, TheVisitCounterAndTheQuickRestart) {
  EXPECT_EQ(board::nextQuickCount(std::nullopt, false, true), 1);
  EXPECT_EQ(board::nextQuickCount(1, false, true), 2);
  EXPECT_EQ(board::nextQuickCount(2, false, true), 3);
  EXPECT_EQ(board::nextQuickCount(3, false, true), 1);
  EXPECT_EQ(board::nextQuickCount(2, false, false), 1) << "offline starts again";
  EXPECT_EQ(board::nextQuickCount(2, true, true), 1) << "rated: never again";

  Game g(1);
  g.gd.difficultyLevel = 2;
  g.gd.level = 12;
  g.gd.puzzleCounter = 9;
  g.gd.lives[1] = -1;
  g.gd.perSec[1] = 50;
  for (int k : core::everySlot) g.pl.Shovels[k] = 2;
  g.pl.mapCluePick[1][1] = true;
  board::quickRestart(g.gd, g.pl);
  EXPECT_EQ(g.gd.level, 1);
  EXPECT_EQ(g.gd.difficultyLevel, 2);
  EXPECT_EQ(g.gd.puzzleCounter, 9) << "the series goes on";
  EXPECT_EQ(g.gd.lives[1], 3);
  EXPECT_EQ(g.gd.perSec[1], 10);
  EXPECT_TRUE(g.gd.firstQ);
  EXPECT_TRUE(g.gd.inPlay);
  for (int k : core::everySlot) EXPECT_EQ(g.pl.Shovels[k], 0);
  EXPECT_FALSE(g.pl.mapCluePick[1][1]);
  for (int k : core::everySlot) EXPECT_EQ(g.pl.treasure[k].size(), 18);
}

TEST(ScoreSubmission, EverySegmentIsPercentEncoded) {
  const struct {
    std::string name;
    core::Money score;
    int level;
    std::string country, path;
  } cases[] = {
      {"PLAYER 1", 0, 1, "GB", "add/PLAYER%201/0/1/GB"},
      {"..", 500, 16, "DE", "add/%2E%2E/500/16/DE"},
      {"A/B C", 2500000, 40, "FR", "add/A%2FB%20C/2500000/40/FR"},
      {"J\xC3\x96RG \xE6\x9D\xB1", 10, 2, "", "add/J%C3%96RG%20%E6%9D%B1/10/2/"},
      {"X?y#z&", 7, 3, "US", "add/X%3Fy%23z%26/7/3/US"},
  };
  for (const auto& c : cases) EXPECT_EQ(board::submissionPath(c.name, c.score, c.level, c.country), c.path);
}

TEST(ScoreSubmission, TheBaseAddressIsABuildSettingUsedOverHttps) {
  EXPECT_EQ(board::leaderboardBase(""), std::nullopt) << "no setting: offline";
  EXPECT_EQ(board::leaderboardBase("http://lb.example/k3y"), "https://lb.example/k3y/");
  EXPECT_EQ(board::leaderboardBase("https://lb.example/k3y/\n"), "https://lb.example/k3y/");
}

TEST(CompletionFlag, ANewGameOrAPyramidPickStartsWithNoCompletionRecorded) {
  const std::pair<const char*, std::function<void(Game&)>> starts[] = {
      {"the quick restart", [](Game& g) { board::quickRestart(g.gd, g.pl); }},
      {"the menu's new game", [](Game& g) { core::startNewGame(g.gd, g.pl, {.firstGame = true}); }},
      {"the island's pick of AZTEC", [](Game& g) { board::pickPyramid(g.gd, g.pl, 1); }},
      {"the island's pick of EGYPT", [](Game& g) { board::pickPyramid(g.gd, g.pl, 2); }},
  };
  for (const auto& [what, start] : starts) {
    SCOPED_TRACE(what);
    Game g(1);
    g.gd.pyramidComplete = true;  // results of an earlier completion left without their Play
    start(g);
    EXPECT_FALSE(g.gd.pyramidComplete);
  }
}
