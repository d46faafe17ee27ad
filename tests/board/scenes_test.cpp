// The board scenes on the headless app: a completed pyramid recorded once even when the app is left
// on the results and the board is entered again, the multiplayer completion that unlocks nothing,
// the game-over screen that leaves although its request never answers, the island's statistics
// fold once, the completion sound's volume within a channel's range, the options widget's help
// list whose every button stands beside its own topic, and a trophy that flies in once though the
// next round comes before it lands.
#include <gtest/gtest.h>

#include <cmath>

#include "board/submitScore.h"
#include "core/device.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

const std::string kBase = "https://lb.example/key/";

class BoardScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    board::setLeaderboardSetting(kBase);
    h.freshSave();
  }
  void TearDown() override { board::setLeaderboardSetting(std::nullopt); }

  core::Gamedata gamedata() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  core::Players players() { return core::Players::fromJson(*h.table("players.json")); }
  void save(const core::Gamedata& gd) { h.writeTable("gamedata.json", gd.toJson()); }
  void save(const core::Players& pl) { h.writeTable("players.json", pl.toJson()); }

  // The saved game with the first slot alone in it and on its turn; each test sets the rest.
  core::Gamedata soloGame() {
    auto gd = gamedata();
    gd.player1 = true;
    gd.playing[1] = true;
    gd.startingPlayers = 1;
    gd.currentlyPlaying = 1;
    return gd;
  }

  // A game of the given slots at the completion level of AZTEC, the first slot's turn.
  void atCompletion(std::initializer_list<int> slots) {
    auto gd = gamedata();
    gd.player1 = gd.player2 = gd.player3 = gd.player4 = false;
    for (int k : core::everySlot) gd.playing[k] = false;
    for (int k : slots) {
      (k == 1 ? gd.player1 : k == 2 ? gd.player2 : k == 3 ? gd.player3 : gd.player4) = true;
      gd.playing[k] = true;
    }
    gd.startingPlayers = gd.numberOfPlayers = int(slots.size());
    gd.currentlyPlaying = *slots.begin();
    gd.difficultyLevel = 1;
    gd.level = 16;
    gd.firstGame = false;
    gd.inPlay = true;
    gd.hint = false;
    gd.score[*slots.begin()] = 123000;
    save(gd);
    auto pl = players();
    for (int k : core::everySlot) pl.jLock[k][5] = true;
    save(pl);
  }
  int submissions() {
    int n = 0;
    for (const auto& url : h.app().net().scripted()->requested()) n += url.rfind(kBase + "add/", 0) == 0;
    return n;
  }
  int rowsNamed(const core::Players& pl, const std::string& name) {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += pl.easyHighScoreNames[i] == name && pl.easyHighScores[i] == 123000;
    return n;
  }

  Harness h;
};

}  // namespace

TEST_F(BoardScenes, ACompletedPyramidIsRecordedOnceWhenTheBoardIsEnteredAgainFromTheResults) {
  atCompletion({1});
  h.enter("levelScreen");
  ASSERT_TRUE(h.tap("pyramidZone"));
  h.advance(12200);
  ASSERT_EQ(h.scene(), "pyramidComplete");
  EXPECT_EQ(submissions(), 1);
  auto pl = players();
  EXPECT_EQ(pl.trophies[1][9], 1);
  EXPECT_EQ(rowsNamed(pl, pl.currentPlayers[1]), 1);

  // The app is left on the results before Play; continuing enters the board at the completion level.
  h.advance(1000);
  EXPECT_TRUE(gamedata().pyramidComplete);
  h.enter("levelScreen");
  ASSERT_TRUE(h.tap("pyramidZone"));
  h.advance(12200);
  ASSERT_EQ(h.scene(), "pyramidComplete");
  EXPECT_EQ(submissions(), 1) << "no second submission";
  pl = players();
  EXPECT_EQ(pl.trophies[1][9], 1) << "no second trophy";
  EXPECT_EQ(rowsNamed(pl, pl.currentPlayers[1]), 1) << "no second row";
}

// The ways of leaving the results other than Play: the back key and "yes", or the app closed.
class ResultsLeft : public BoardScenes, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultsLeft, ACompletionInALaterGameIsRecordedAllTheSame) {
  const bool backKey = GetParam();
  core::installDevice(h.app());
  atCompletion({1});
  h.enter("levelScreen");
  ASSERT_TRUE(h.tap("pyramidZone"));
  h.advance(12200);
  ASSERT_EQ(h.scene(), "pyramidComplete");
  h.advance(1000);
  if (backKey) {
    h.key("back");
    h.advance(1100);
    ASSERT_TRUE(h.tap("yesButton"));
    h.advance(600);
    EXPECT_TRUE(h.app().exitRequested());
  }
  core::releaseDevice();
  ASSERT_TRUE(gamedata().pyramidComplete) << "the results' flag is left set";

  // A later start: the menu, and a new game of slot 1 from Play.
  auto gd = gamedata();
  gd.new_ = false;
  gd.inPlay = false;
  save(gd);
  h.stubScene("Island");
  h.enter("menu");
  h.advance(600);
  EXPECT_FALSE(gamedata().pyramidComplete) << "no statistics panel or world table takes the menu for the results";
  ASSERT_TRUE(h.tap("nameZone1"));
  h.advance(600);
  ASSERT_TRUE(h.tap("playZone"));
  h.advance(4000);
  ASSERT_EQ(h.scene(), "Island");
  const int rowsBefore = rowsNamed(players(), players().currentPlayers[1]);  // the menu merges too

  // That game completes AZTEC: the board and the results record it like the first.
  atCompletion({1});
  h.enter("levelScreen");
  ASSERT_TRUE(h.tap("pyramidZone"));
  h.advance(12200);
  ASSERT_EQ(h.scene(), "pyramidComplete");
  EXPECT_EQ(submissions(), 2) << "the later completion's score is submitted";
  auto pl = players();
  EXPECT_EQ(pl.trophies[1][9], 2) << "and earns its trophy";
  EXPECT_EQ(rowsNamed(pl, pl.currentPlayers[1]), rowsBefore + 1) << "and its row in the top 10";
}

INSTANTIATE_TEST_SUITE_P(Ways, ResultsLeft, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByTheBackKey" : "ByClosingTheApp"; });

TEST_F(BoardScenes, AMultiplayerCompletionEndsTheGameAtTheMenuAndUnlocksNothing) {
  atCompletion({2, 3});
  h.enter("levelScreen");
  ASSERT_TRUE(h.tap("pyramidZone"));
  h.advance(12200);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = gamedata();
  auto pl = players();
  for (int k : core::everySlot) EXPECT_FALSE(gd.playing[k]) << "the menu folded the finished game";
  EXPECT_EQ(pl.trophies[2][9], 1) << "the slot whose turn it was";
  EXPECT_EQ(pl.trophies[3][9], 0);
  for (int k : core::everySlot) {
    EXPECT_FALSE(pl.L2Unlocked[k]);
    EXPECT_FALSE(pl.bonus[k][1]);
  }
}

TEST_F(BoardScenes, TheCompletionSoundPlaysWithinAChannelsVolume) {
  atCompletion({1});
  h.enter("levelScreen");
  h.tap("pyramidZone");
  h.advance(500);
  bool played = false;
  for (const auto& e : h.audioLog()) {
    if (e.op == "volume" || e.op == "play") {
      EXPECT_LE(e.volume, 1.0) << e.op << " " << e.file;
    }
    played = played || (e.op == "play" && e.file == "sounds/completed.ogg");
  }
  EXPECT_TRUE(played);
}

TEST_F(BoardScenes, TheGameOverScreenLeavesForTheMenuThoughTheRequestNeverAnswers) {
  auto gd = soloGame();
  gd.GameOver = true;
  gd.rate = true;
  save(gd);
  auto* net = h.app().net().scripted();
  net->setOnline(true);
  net->silent(kBase + board::submissionPath("PLAYER 1", 0, 1, gd.country));
  h.enter("quickStart");
  h.advance(500);
  ASSERT_TRUE(h.tap("menuButton"));
  h.advance(20000);
  EXPECT_EQ(h.scene(), "menu");
  EXPECT_EQ(submissions(), 1);
}

TEST_F(BoardScenes, TheIslandFoldsAFinishedPyramidsStatisticsOnceAlsoWhenContinued) {
  auto gd = soloGame();
  gd.firstGame = false;  // from the results
  gd.levelSelect = false;
  save(gd);
  auto pl = players();
  pl.jLock[1][4] = true;
  pl.Stats[1][5] = 12;
  pl.AllTimeStats[1][5] = 100;
  save(pl);
  h.enter("Island");
  h.advance(500);
  EXPECT_DOUBLE_EQ(players().AllTimeStats[1][5], 112);
  // The app is left on the island and the game continued: the island is entered again.
  h.enter("Island");
  h.advance(500);
  EXPECT_DOUBLE_EQ(players().AllTimeStats[1][5], 112);
  EXPECT_TRUE(gamedata().levelSelect);
}

TEST_F(BoardScenes, TheOptionsWidgetHoldsThePyramidSetsTheVolumeAndRestarts) {
  auto gd = soloGame();
  gd.level = 3;
  gd.firstGame = false;
  gd.hint = false;
  gd.GameOver = true;
  gd.vol = 0.5;
  save(gd);
  auto pl = players();
  pl.jLock[1][5] = true;
  save(pl);
  h.enter("levelScreen");
  h.advance(100);
  ASSERT_TRUE(h.tap("optionsWidget"));
  h.advance(2100);
  EXPECT_TRUE(h.shown("settingsZone"));
  // The pyramid ignores taps while the widget is out.
  h.tap("pyramidZone");
  h.advance(5000);
  EXPECT_EQ(h.scene(), "levelScreen");
  ASSERT_TRUE(h.tap("settingsZone"));
  h.advance(2100);
  // Holding volume up for a second at 30 frames a second: +0.3.
  auto up = h.find("volumeUp", true);
  ASSERT_TRUE(up);
  h.app().touch(eng::Phase::began, up->x, up->y);
  h.advance(1000);
  h.app().touch(eng::Phase::ended, up->x, up->y);
  EXPECT_NEAR(h.app().audio().volume(), 0.8, 0.02);
  ASSERT_TRUE(h.tap("restartZone"));
  h.advance(1200);
  ASSERT_TRUE(h.tap("plaqueYes"));
  h.advance(100);
  EXPECT_EQ(h.scene(), "quickStart");
  gd = gamedata();
  EXPECT_FALSE(gd.GameOver);
  EXPECT_NEAR(gd.vol, 0.8, 0.02) << "the volume survives the restart";
}

TEST_F(BoardScenes, EachHelpButtonStandsBesideItsTopicAndOpensIt) {
  auto gd = soloGame();
  gd.level = 3;
  gd.firstGame = false;
  gd.hint = false;
  save(gd);
  auto pl = players();
  pl.jLock[1][5] = true;
  save(pl);
  h.enter("levelScreen");
  h.advance(100);
  ASSERT_TRUE(h.tap("optionsWidget"));
  h.advance(2100);
  ASSERT_TRUE(h.tap("helpZone"));
  h.advance(600);
  auto& stage = h.app().stage();
  for (int topic = 2; topic <= 9; ++topic) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    auto title = stage.findAs<eng::Text>("topicTitle" + std::to_string(topic));
    ASSERT_TRUE(title && title->isVisible);
    // The button nearest the title's row is the topic's own, and it stands clear of the words.
    int nearest = 0;
    double best = 1e9;
    for (int t = 2; t <= 9; ++t) {
      auto z = stage.findAs<eng::RoundedRect>("topic" + std::to_string(t));
      ASSERT_TRUE(z);
      if (std::abs(z->y - title->y) < best) best = std::abs(z->y - title->y), nearest = t;
    }
    EXPECT_EQ(nearest, topic);
    EXPECT_LT(best, 30);
    auto zone = stage.findAs<eng::RoundedRect>("topic" + std::to_string(topic));
    EXPECT_GT(std::abs(zone->x - title->x) - 40, title->textWidth() / 2) << "the button sits on the title";
    // A tap at the button opens that topic under its own title.
    h.tapAt(zone->x, zone->y);
    h.advance(100);
    auto heading = stage.findAs<eng::Text>("helpTitle");
    ASSERT_TRUE(h.shown("topicText"));
    EXPECT_EQ(heading->text(), title->text());
    ASSERT_TRUE(h.tap("topicClose"));
    h.advance(400);
    EXPECT_EQ(heading->text(), "TAP A BUTTON");
  }
}

TEST_F(BoardScenes, ATrophyFliesInOnceThoughTheNextRoundIsEnteredBeforeItLands) {
  auto gd = soloGame();
  gd.numberOfPlayers = 1;
  gd.difficultyLevel = 1;
  gd.level = 3;
  gd.firstGame = false;
  gd.inPlay = true;
  gd.hint = false;
  gd.levelComplete = true;  // the wheel of level 3, won with its jackpot
  gd.addShovel = true;
  gd.trophy = true;
  save(gd);
  auto pl = players();
  pl.jLock[1][4] = pl.jLock[1][5] = true;  // the host has told the board's news before
  save(pl);
  h.stubScene("puzzleRound1");
  h.enter("levelScreen");
  // The board's own moves (the host sent away first) up to the tap on the pyramid.
  double ms = 0;
  for (; ms < 4000; ms += 100) {
    const auto moves = h.app().scenes().current()->playMoves(true);
    if (!moves.empty() && h.tap(moves.front()) && moves.front() == "pyramidZone") break;
    h.advance(100);
  }
  ASSERT_LT(ms, 4000) << "the next round is entered before the trophy, flying from 2500 ms, lands";
  h.advance(5000);
  ASSERT_EQ(h.scene(), "puzzleRound1");
  EXPECT_FALSE(gamedata().trophy) << "the saved game would fly it again at the next entry";
}
