// The maze chase played headless on the virtual clock: the held pads, the coins and their pay,
// the knock-down and its protection, the rewards of a cleared maze and the end.
#include "arcade/mazes_fixture.h"

using namespace mazes_test;

class MazeChase : public MazeGames {};

TEST_F(MazeChase, WalksWhileAPadIsHeldAndPaysEachCoinAsItLands) {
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

TEST_F(MazeChase, AMummyKnocksMarkBackToHisStartAndHeIsSafeForFiveSeconds) {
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

TEST_F(MazeChase, ClearedMazesBringOutAHeartThenAPassAndTheGameEndsAtTimeUp) {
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
  EXPECT_EQ(plays("sounds/bonus.ogg", 4), 1u);  // the second clearing's pass token, taken
  EXPECT_EQ(g.Pass[1], 5);
  EXPECT_GT(g.score[1], 25000 + 81000);
  EXPECT_DOUBLE_EQ(h.app().physics().scale(), 30);
  EXPECT_FALSE(core::GUI()->pacMarkBackground->isVisible);
  EXPECT_FALSE(core::GUI()->LRDirect->isVisible);
}

TEST_F(MazeChase, EndsFourSecondsAfterTimeUpAndSavesTwoSecondsLater) {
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

