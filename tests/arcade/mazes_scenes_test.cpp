// The two maze games played headless on the virtual clock: the chase's held pads, coins, rewards,
// knock-down and end; the pyramid maze's intro, steps and turns, walls, map, chest, exit payout
// and time-up.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "arcade/egyptMaze/rules.h"
#include "arcade/pacMark/rules.h"
#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/app.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace {

namespace pm = arcade::pacMark;
namespace em = arcade::egyptMaze;

std::string resource(const std::string& name) {
  std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A one-player EGYPT game at the shop after `level`, with the ticket paid.
core::Gamedata egyptShop(int level) {
  core::Gamedata gd;
  gd.player1 = true;
  gd.numberOfPlayers = 1;
  gd.startingPlayers = 1;
  gd.currentlyPlaying = 1;
  gd.difficultyLevel = 2;
  gd.level = level;
  gd.inPlay = true;
  gd.firstGame = false;
  gd.GBS = true;
  gd.hint = false;
  gd.score[1] = 25000;
  gd.lives[1] = 3;
  gd.Pass[1] = 2;
  return gd;
}

class MazeGames : public ::testing::Test {
 protected:
  void SetUp() override {
    core::installDevice(h.app());
    h.stubScene("shopRound");
  }
  void TearDown() override {
    core::releaseDevice();
    core::guiTeardown();
  }
  void start(const std::string& scene, const core::Gamedata& gd) {
    h.writeTable("gamedata.json", gd.toJson());
    core::Players p;
    p.currentPlayers[1] = p.storedPlayers[1] = "ANNA";
    h.writeTable("players.json", p.toJson());
    core::loadGUI().show();
    h.enter(scene);
    t0 = h.app().now();
  }
  // Advances the clock to `ms` after entry.
  void until(double ms) { h.advance(t0 + ms - h.app().now()); }
  double t0 = 0;
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  std::string text(const std::string& name) {
    auto t = h.app().stage().findAs<eng::Text>(name);
    return t ? t->text() : "<none>";
  }
  size_t plays(const std::string& file, int channel = 0) {
    size_t n = 0;
    for (const auto& e : h.audioLog())
      if (e.op == "play" && e.file == file && (channel == 0 || e.channel == channel)) ++n;
    return n;
  }
  void touch(const std::string& name, eng::Phase phase, int id = 0) {
    auto at = h.find(name)->contentCenter();
    h.app().touch(phase, at.x, at.y, id);
    h.frame();
  }
  // Plays the scene's own moves towards a win until `done` holds or `ms` have passed.
  bool playUntil(const std::function<bool()>& done, double ms) {
    for (double t = 0; t < ms; t += 100) {
      if (done()) return true;
      auto* s = h.app().scenes().current();
      if (!s) return false;
      for (const auto& name : s->playMoves(true)) h.tap(name);
      h.advance(100);
    }
    return done();
  }
  eng::Vec2 at(const std::string& name) {
    auto o = h.find(name);
    return o ? eng::Vec2{o->x, o->y} : eng::Vec2{-1, -1};
  }
  int shownView() {
    int shown = 0;
    for (int n = 1; n <= em::kPictures; ++n)
      if (h.shown("view" + std::to_string(n))) {
        EXPECT_EQ(shown, 0) << "two views at once";
        shown = n;
      }
    return shown;
  }
  size_t count(const std::string& name) {
    size_t n = 0;
    std::function<void(const eng::DisplayObject&)> walk = [&](const eng::DisplayObject& o) {
      if (o.name == name) ++n;
      if (auto* g = dynamic_cast<const eng::Group*>(&o))
        for (const auto& c : g->children()) walk(*c);
    };
    walk(h.app().stage());
    return n;
  }
  testing_support::Harness h{{.screenWidth = 1422, .screenHeight = 800}};
  const double W = 1422, H = 800;
};

// ---------------------------------------------------------------- the maze chase

TEST_F(MazeGames, ChaseWalksWhileAPadIsHeldAndPaysEachCoinAsItLands) {
  start("pacMark", egyptShop(9));
  EXPECT_DOUBLE_EQ(h.app().physics().scale(), 60);
  EXPECT_DOUBLE_EQ(h.app().physics().gravity().y, 0);
  EXPECT_TRUE(h.shown("upButton"));
  h.advance(5100);  // the title has landed: the clock runs and the coins lie
  EXPECT_EQ(count("pacCoin"), 81u);
  EXPECT_NEAR(at("markRight").x, pm::centreX(63, W), 0.01);
  // Held left from cell 63: one cell each 250 ms, to the wall beyond cell 59.
  touch("leftButton", eng::Phase::began);
  EXPECT_TRUE(h.shown("markLeft"));
  EXPECT_FALSE(h.shown("markRight"));
  h.advance(1300);
  EXPECT_NEAR(at("markLeft").x, pm::centreX(59, W), 0.01);
  touch("leftButton", eng::Phase::ended);
  h.advance(300);
  EXPECT_EQ(text("gameMoney"), "$29,000");  // four coins, $1000 each as it lands
  // Left of 59 is a wall: a press there does nothing, then or later.
  touch("leftButton", eng::Phase::began);
  h.advance(600);
  EXPECT_NEAR(at("markLeft").x, pm::centreX(59, W), 0.01);
  touch("leftButton", eng::Phase::ended);
  // Two pads: the later accepted press wins, and lifting it stops Mark though the first finger
  // is still down. Held right from 59, Mark is on his way into 62 when up is pressed (open above 62).
  touch("rightButton", eng::Phase::began, 1);
  h.advance(600);
  touch("upButton", eng::Phase::began, 2);
  h.advance(400);
  touch("upButton", eng::Phase::ended, 2);
  h.advance(600);
  EXPECT_NEAR(at("markRight").x, pm::centreX(48, W), 0.01);
  EXPECT_NEAR(at("markRight").y, pm::centreY(48, H), 0.01);
  touch("rightButton", eng::Phase::ended, 1);
  EXPECT_EQ(saved().score[1], 25000);  // nothing saved until the end
}

TEST_F(MazeGames, AMummyKnocksMarkBackToHisStartAndHeIsSafeForFiveSeconds) {
  start("pacMark", egyptShop(9));
  // Mark stands on 63; the second mummy's round crosses it about 5.5 s after the start.
  bool hit = false;
  for (int t = 0; t < 20000 && !hit; t += 50) {
    h.advance(50);
    hit = plays("sounds/scream.ogg", 2) > 0;
  }
  ASSERT_TRUE(hit);
  EXPECT_TRUE(h.app().physics().paused());
  h.advance(1900);
  EXPECT_LT(h.find("markRight")->rotation, -80);  // fallen over
  h.advance(2300);
  EXPECT_NEAR(at("markRight").x, pm::centreX(63, W), 0.01);
  EXPECT_NEAR(h.find("markRight")->alpha, 0.7, 1e-6);
  EXPECT_NEAR(h.find("markRight")->rotation, 0, 1e-6);
  h.advance(4800);
  EXPECT_TRUE(h.app().physics().paused());  // still protected
  h.advance(300);
  EXPECT_FALSE(h.app().physics().paused());
  EXPECT_DOUBLE_EQ(h.find("markRight")->alpha, 1);
  EXPECT_EQ(text("gameMoney"), "$25,000");  // a knock-down costs nothing
}

TEST_F(MazeGames, ClearedMazesBringOutAHeartThenAPassAndTheGameEndsAtTimeUp) {
  auto gd = egyptShop(9);
  gd.Pass[1] = 5;  // a pass at 5 stays 5
  start("pacMark", gd);
  ASSERT_TRUE(playUntil([&] { return h.shown("mazeHeart"); }, 90000)) << "the maze was never cleared";
  ASSERT_TRUE(playUntil([&] { return plays("sounds/bonus.ogg", 3) > 0; }, 20000));
  h.advance(1100);
  EXPECT_EQ(count("pacCoin"), 81u);
  EXPECT_TRUE(h.shown("pacCoin"));
  EXPECT_EQ(saved().lives[1], 4);  // the life is kept at once
  // Play on to the end; the clock runs 132 s from the start, then 4 s, the end step and 2 s.
  playUntil([&] { return h.scene() == "shopRound"; }, 150000);
  ASSERT_EQ(h.scene(), "shopRound");
  auto g = saved();
  EXPECT_EQ(g.lives[1], 4);
  EXPECT_EQ(g.Pass[1], 5);
  EXPECT_GT(g.score[1], 25000 + 81000);
  EXPECT_DOUBLE_EQ(h.app().physics().scale(), 30);
  EXPECT_FALSE(core::GUI()->pacMarkBackground->isVisible);
  EXPECT_FALSE(core::GUI()->LRDirect->isVisible);
}

TEST_F(MazeGames, ChaseEndsFourSecondsAfterTimeUpAndSavesTwoSecondsLater) {
  start("pacMark", egyptShop(9));
  h.advance(5000 + 132000 + 3900);
  EXPECT_TRUE(h.shown("leftButton"));
  h.advance(200);  // the end step
  touch("leftButton", eng::Phase::began);
  h.advance(1000);
  EXPECT_NEAR(at("markRight").x, pm::centreX(63, W), 0.01);  // the pads take nothing now
  EXPECT_EQ(h.scene(), "pacMark");
  h.advance(1000);  // the finish: saved
  EXPECT_EQ(saved().score[1], 25000);
  h.advance(1100);
  EXPECT_EQ(h.scene(), "shopRound");
}

// ---------------------------------------------------------------- the pyramid maze

struct MazeOf {
  em::Maze maze;
  explicit MazeOf(int n) { maze = *em::parseMaze(resource(em::mazeFile(n))); }
};

TEST_F(MazeGames, PyramidMazePlaysTheNextMazeAfterItsThreePictureIntro) {
  auto gd = egyptShop(12);
  gd.emazeCount = 1;
  start("egyptMaze", gd);
  MazeOf m(2);
  const auto first = em::chooseView(m.maze, m.maze.start, m.maze.facing, m.maze.heart, m.maze.chest);
  EXPECT_EQ(shownView(), first.picture);
  EXPECT_EQ(text("facingLine"), m.maze.facing == 1 ? "LOOKING NORTH" : m.maze.facing == 2 ? "LOOKING EAST"
                                                                     : m.maze.facing == 3 ? "LOOKING SOUTH"
                                                                                          : "LOOKING WEST");
  EXPECT_EQ(text("exploredLine"), "Maze Explored 0 percent");
  // The start square on the map.
  auto sq = h.find("trailSquare");
  EXPECT_NEAR(sq->x, W / 2 + 67 + (em::columnOf(m.maze.start) - 4) * 31.3, 1e-6);
  EXPECT_NEAR(sq->y, H / 2 + 257 + (em::rowOf(m.maze.start) - 13) * 31.3, 1e-6);
  // Nothing takes a touch before play starts, 15 s after entry.
  h.advance(14800);
  EXPECT_FALSE(h.shown("forwardZone"));
  h.advance(300);
  ASSERT_TRUE(h.shown("forwardZone"));
  h.tap("forwardZone");
  h.advance(500);
  EXPECT_EQ(count("trailSquare"), 2u);
  EXPECT_EQ(text("exploredLine"), "Maze Explored " + std::to_string(em::exploredPercent(2, m.maze.openCount)) + " percent");
  // Time up: nothing paid, the maze count saved with the finish.
  h.advance(150000);
  EXPECT_FALSE(h.shown("rightZone"));
  h.advance(3000);
  EXPECT_EQ(saved().emazeCount, 2);
  h.advance(1100);
  EXPECT_EQ(h.scene(), "shopRound");
  EXPECT_EQ(saved().score[1], 25000);
}

TEST_F(MazeGames, PyramidMazeAfterMazeEightComesMazeOne) {
  auto gd = egyptShop(12);
  gd.emazeCount = 8;
  start("egyptMaze", gd);
  MazeOf m(1);
  EXPECT_EQ(shownView(), em::chooseView(m.maze, m.maze.start, m.maze.facing, m.maze.heart, m.maze.chest).picture);
  h.advance(15000 + 150000 + 3100);
  EXPECT_EQ(saved().emazeCount, 1);
}

// A step: the lending picture at once, a frame at 150 ms and at 300 ms, the new cell's view at
// 450 ms; touches meanwhile are not taken, so the frames stay within the 109 pictures.
TEST_F(MazeGames, PyramidMazeStepWalksTwoFramesAndTakesNoTouchMeanwhile) {
  start("egyptMaze", egyptShop(12));
  MazeOf m(2);
  h.advance(15100);
  const int before = shownView();
  const em::Walk walk = em::walkFrom(before);
  touch("forwardZone", eng::Phase::began);
  touch("forwardZone", eng::Phase::ended);
  EXPECT_EQ(shownView(), walk.first);
  EXPECT_FALSE(h.shown("forwardZone"));
  EXPECT_EQ(plays("sounds/footsteps.ogg"), 1u);
  h.advance(160);
  EXPECT_EQ(shownView(), walk.frame1);
  h.tap("rightZone");  // a turn during the step is not taken
  h.advance(160);
  EXPECT_EQ(shownView(), walk.frame2);
  h.advance(150);
  const int cell = em::neighbour(m.maze.start, m.maze.facing);
  EXPECT_EQ(shownView(), em::chooseView(m.maze, cell, m.maze.facing, m.maze.heart, m.maze.chest).picture);
  EXPECT_TRUE(h.shown("arrow" + std::to_string(m.maze.facing)));
  EXPECT_EQ(count("trailSquare"), 2u);
}

TEST_F(MazeGames, PyramidMazeWallAheadTakesNoStepAndATurnOpensTheWayAgain) {
  start("egyptMaze", egyptShop(12));
  MazeOf m(2);
  h.advance(15100);
  // Turn until a wall stands ahead.
  int f = m.maze.facing, turns = 0;
  while (m.maze.isOpen(em::neighbour(m.maze.start, f)) && turns < 4) {
    h.tap("rightZone");
    f = em::turnRight(f);
    ++turns;
  }
  ASSERT_LT(turns, 4);
  const int view = shownView();
  h.tap("forwardZone");
  h.advance(500);
  EXPECT_EQ(plays("sounds/footsteps.ogg"), 0u);
  EXPECT_EQ(count("trailSquare"), 1u);
  EXPECT_EQ(shownView(), view);
  EXPECT_FALSE(h.shown("forwardZone"));
  // Four turns to the right bring back the same picture.
  for (int k = 0; k < 4; ++k) h.tap("rightZone");
  EXPECT_EQ(shownView(), view);
  EXPECT_TRUE(h.shown("forwardZone"));
}

TEST_F(MazeGames, PyramidMazeChestThenExitPaysFiftyThousandAndHandsOverAfterTheCoins) {
  start("egyptMaze", egyptShop(12));
  h.advance(15000);
  ASSERT_TRUE(playUntil([&] { return text("treasureLine") == "Treasure Collected 1 of 1"; }, 140000));
  EXPECT_EQ(text("points"), "50");
  EXPECT_EQ(plays("sounds/bonus.ogg", 2), 1u);
  // On the exit (48 is also the last walking frame onto it): the zones go.
  ASSERT_TRUE(playUntil([&] { return shownView() == 48 && !h.shown("rightZone"); }, 140000));
  const double arrived = h.app().now();
  playUntil([&] { return h.scene() == "shopRound"; }, 20000);
  EXPECT_NEAR(h.app().now() - arrived, 13500, 200);
  EXPECT_EQ(saved().score[1], 75000);
  EXPECT_EQ(plays("sounds/coins.ogg", 4), 1u);
}

TEST_F(MazeGames, PyramidMazeExitWithoutTheChestPaysNothingAndTimeUpLosesTheChest) {
  // Without the chest: straight to the exit (a maze whose chest is off the shortest walk).
  for (int n = 1; n <= em::kMazes; ++n) {
    MazeOf m(n);
    auto path = em::pathToExit(m.maze);
    if (std::find(path.begin(), path.end(), m.maze.chest) != path.end() ||
        std::find(path.begin(), path.end(), m.maze.heart) != path.end())
      continue;
    auto gd = egyptShop(12);
    gd.emazeCount = n == 1 ? 8 : n - 1;
    start("egyptMaze", gd);
    h.advance(15100);
    // Walk the path by hand: turn to each next cell, then step.
    int cell = m.maze.start, f = m.maze.facing;
    for (size_t i = 1; i < path.size(); ++i) {
      while (em::neighbour(cell, f) != path[i]) {
        h.tap("rightZone");
        f = em::turnRight(f);
      }
      h.tap("forwardZone");
      h.advance(460);
      cell = path[i];
    }
    EXPECT_EQ(shownView(), 48);
    const double arrived = h.app().now() - 10;
    playUntil([&] { return h.scene() == "shopRound"; }, 10000);
    EXPECT_NEAR(h.app().now() - arrived, 4000, 200);
    EXPECT_EQ(saved().score[1], 25000);
    EXPECT_EQ(plays("sounds/coins.ogg"), 0u);
    return;
  }
  GTEST_SKIP() << "every maze has its chest or heart on the way to the exit";
}

TEST_F(MazeGames, PyramidMazeTimeUpAfterTheChestAndHeartPaysNothing) {
  auto gd = egyptShop(12);
  start("egyptMaze", gd);
  MazeOf m(2);
  h.advance(15000);
  ASSERT_TRUE(playUntil([&] { return text("treasureLine") == "Treasure Collected 1 of 1"; }, 140000));
  until(15000 + 150000 + 3000 + 5);
  EXPECT_EQ(h.scene(), "egyptMaze");
  h.advance(1100);
  EXPECT_EQ(h.scene(), "shopRound");
  EXPECT_EQ(saved().score[1], 25000);
  EXPECT_EQ(saved().lives[1], 3);
}

// An exit reached by a step that was under way at time-up: the exit shows, nothing is paid, and
// the one finish of the time-up hands over.
TEST_F(MazeGames, PyramidMazeExitReachedAtTimeUpFinishesOnce) {
  start("egyptMaze", egyptShop(12));
  MazeOf m(2);
  em::Maze toNext = m.maze;
  auto path = em::pathToExit(toNext);
  ASSERT_GE(path.size(), 2u);
  h.advance(15100);
  int cell = m.maze.start, f = m.maze.facing;
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    while (em::neighbour(cell, f) != path[i]) {
      h.tap("rightZone");
      f = em::turnRight(f);
    }
    h.tap("forwardZone");
    h.advance(460);
    cell = path[i];
  }
  while (em::neighbour(cell, f) != path.back()) {
    h.tap("rightZone");
    f = em::turnRight(f);
  }
  // The last step starts 200 ms before the clock runs out and arrives 250 ms after.
  until(15000 + 150000 - 200);
  h.tap("forwardZone");
  h.advance(600);
  EXPECT_EQ(shownView(), 48);
  h.advance(2500);
  EXPECT_EQ(h.scene(), "egyptMaze");
  h.advance(1200);
  EXPECT_EQ(h.scene(), "shopRound");
  h.advance(5000);
  EXPECT_EQ(h.scene(), "shopRound");
  EXPECT_EQ(saved().score[1], 25000);
  EXPECT_EQ(plays("sounds/coins.ogg"), 0u);
}

}  // namespace
