// The pyramid maze played headless on the virtual clock: the maze of the turn, the intro, steps
// with their walking frames, walls and turns, the map and panel, the chest, the exit's payout and
// time-up.
#include "arcade/mazes_fixture.h"

using namespace mazes_test;

class PyramidMaze : public MazeGames {};

struct MazeOf {
  em::Maze maze;
  explicit MazeOf(int n) { maze = *em::parseMaze(resource(em::mazeFile(n))); }
};

TEST_F(PyramidMaze, PlaysTheNextMazeAfterItsThreePictureIntro) {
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

TEST_F(PyramidMaze, AfterMazeEightComesMazeOne) {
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
TEST_F(PyramidMaze, StepWalksTwoFramesAndTakesNoTouchMeanwhile) {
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

TEST_F(PyramidMaze, WallAheadTakesNoStepAndATurnOpensTheWayAgain) {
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

TEST_F(PyramidMaze, ChestThenExitPaysFiftyThousandAndHandsOverAfterTheCoins) {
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

TEST_F(PyramidMaze, ExitWithoutTheChestPaysNothing) {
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
    int f = m.maze.facing;
    walk(path, 0, path.size() - 1, f);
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

TEST_F(PyramidMaze, TimeUpAfterTheChestPaysNothing) {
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
TEST_F(PyramidMaze, ExitReachedAtTimeUpFinishesOnce) {
  start("egyptMaze", egyptShop(12));
  MazeOf m(2);
  em::Maze toNext = m.maze;
  auto path = em::pathToExit(toNext);
  ASSERT_GE(path.size(), 2u);
  h.advance(15100);
  int f = m.maze.facing;
  walk(path, 0, path.size() - 2, f);
  const int cell = path[path.size() - 2];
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

