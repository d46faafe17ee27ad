// Memory pairs and turning tiles on the virtual clock: a mismatch shows both faces and turns
// them back, taking no tap for 1400 ms; the last pair sounds twice; a mismatch still turning back
// when the round is lost shows no back again; the tiles' taps, the solve at the sixteenth upright
// tile, and no solve after a pass.
#include "engine/app.h"
#include "engine/display/image.h"
#include "fixture.h"

using namespace puzzles_test;

namespace {

class Pairs : public PuzzleTest {
 protected:
  // The cell of the same face as cell n (read from the face pictures' names).
  std::string face(int n) {
    auto img = h.app().stage().findAs<eng::Image>("cardFace" + std::to_string(n));
    return img ? img->path() : std::string();
  }
  int partnerOf(int n) {
    for (int m = 1; m <= 20; ++m)
      if (m != n && face(m) == face(n)) return m;
    return 0;
  }
  int otherThan(int n) {
    for (int m = 1; m <= 20; ++m)
      if (m != n && face(m) != face(n)) return m;
    return 0;
  }
};

TEST_F(Pairs, AMismatchShowsBothFacesThenTurnsThemBack) {
  start("puzzleRound3", game());
  const int b = otherThan(1);
  const int third = b == 2 ? 3 : 2;
  ASSERT_TRUE(h.tap("card1"));
  h.advance(420);
  EXPECT_TRUE(h.shown("cardFace1"));
  ASSERT_TRUE(h.tap("card" + std::to_string(b)));
  h.advance(420);
  EXPECT_TRUE(h.shown("cardFace" + std::to_string(b)));
  // No tap is taken until both have turned back, 1400 ms after the second face came up.
  h.tap("card" + std::to_string(third));
  h.advance(1300);
  EXPECT_FALSE(h.shown("cardFace" + std::to_string(third)));
  EXPECT_EQ(plays("sounds/flipcard.ogg"), 4);
  h.advance(150);
  EXPECT_TRUE(h.shown("card1"));
  EXPECT_TRUE(h.shown("card" + std::to_string(b)));
  ASSERT_TRUE(h.tap("card" + std::to_string(third)));
  EXPECT_EQ(plays("sounds/flipcard.ogg"), 5);
}

TEST_F(Pairs, TheScriptedPlayerFindsAllPairsAndTheLastSoundsTwice) {
  start("puzzleRound3", game());
  for (int i = 0; i < 2000 && !round()->solved(); ++i) {
    for (const auto& t : round()->playMoves(true)) ASSERT_TRUE(h.tap(t));
    h.advance(50);
  }
  ASSERT_TRUE(round()->solved());
  EXPECT_EQ(plays("sounds/success.ogg"), 11) << "ten pairs on channel 9, the solve on channel 8";
  h.advance(3100);
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(h.shown("cardFace" + std::to_string(n))) << "face up under the banner";
  h.advance(4100);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(savedPlayers().Stats[1][9], 20);
}

TEST_F(Pairs, AMismatchTurningBackWhenTheRoundIsLostShowsNoBackAgain) {
  auto gd = game();
  gd.timeRewind[1] = 0;
  start("puzzleRound3", gd);
  h.advance(89000);
  const int b = otherThan(1);
  ASSERT_TRUE(h.tap("card1"));
  h.advance(420);
  ASSERT_TRUE(h.tap("card" + std::to_string(b)));
  h.advance(1000);  // time up meanwhile; the lost round follows 1000 ms after it
  h.advance(1200);
  for (int n = 1; n <= 20; ++n) {
    EXPECT_FALSE(h.shown("card" + std::to_string(n))) << "back of card " << n;
    EXPECT_FALSE(h.shown("cardFace" + std::to_string(n))) << "face of card " << n;
  }
  h.advance(1500);
  EXPECT_FALSE(h.shown("card1"));
  EXPECT_FALSE(h.shown("card" + std::to_string(b)));
}

class Turning : public PuzzleTest {
 protected:
  double angle(int k) { return h.find("dice" + std::to_string(k))->rotation; }
};

TEST_F(Turning, EachTapIsAQuarterTurnAndTheSixteenthUprightSolves) {
  start("puzzleRound4", game());
  h.advance(1800);
  const double start1 = angle(1);
  EXPECT_TRUE(start1 == 90 || start1 == 180 || start1 == 270);
  ASSERT_TRUE(h.tap("dice1"));
  h.advance(1100);
  EXPECT_DOUBLE_EQ(angle(1), start1 + 90);
  EXPECT_EQ(plays("sounds/click.ogg"), 1);
  auto taps = round()->playMoves(true);
  ASSERT_FALSE(taps.empty());
  for (size_t i = 0; i + 1 < taps.size(); ++i) ASSERT_TRUE(h.tap(taps[i]));
  EXPECT_FALSE(round()->solved());
  ASSERT_TRUE(h.tap(taps.back()));
  EXPECT_TRUE(round()->solved()) << "at the tap, before the turn is drawn";
  h.advance(7100);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_GT(saved().score[1], 0);
}

TEST_F(Turning, AfterAPassNoTapSolves) {
  start("puzzleRound4", game());
  auto taps = round()->playMoves(true);
  ASSERT_TRUE(h.tap("passButton"));
  for (const auto& t : taps) h.tap(t);
  EXPECT_FALSE(round()->solved());
  h.advance(3100);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().puzzleCounter, 2);
}

}  // namespace
