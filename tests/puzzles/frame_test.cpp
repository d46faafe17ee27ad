// The puzzle-round frame on the virtual clock, through a bare puzzle whose solve the test calls:
// every way a round ends, as one table of cases, each checked for what it leaves in the save
// tables, where it hands over and how long after the deciding moment, and the clock face it
// leaves for the next scene.
#include <functional>
#include <sstream>
#include <vector>

#include "engine/app.h"
#include "fixture.h"
#include "puzzles/rules.h"

using namespace puzzles_test;

namespace {

// The least a puzzle can be: a one-second clock, par 20, ten times the rate per step left.
class BarePuzzle : public puzzles::PuzzleRound {
 protected:
  // With the rate of 10 that game() sets, each step left pays 10 * 10 = 100. The steps left are 61
  // less the dial's position: 60 at position 1, one at position 60.
  puzzles::PuzzleOptions puzzleOptions() override { return {.info = "TEST", .tick = 1000, .par = 20, .moneyFactor = 10}; }
  void buildPuzzle() override {}
};

// What one case must leave behind. In score, perSecBar and stepsLeft a -1 means "not checked", for
// the case whose position at the solve is not fixed. In lives a -1 is a real value: the player is
// out.
struct Expected {
  std::string next;
  double leaveMs;  // from the deciding moment to the change of scene
  core::Money score;
  int lives, pass, timeRewind;
  bool levelComplete, addShovel, firstQ, GameOver, GBS;
  int numberOfPlayers, currentlyPlaying, puzzleCounter;
  core::Money perSec;
  int perSecBar;
  double played, solved, par, stepsLeft, tokensUsed;  // `Stats` entries 7, 8, 9, 10 and 12
};

// One row of the table. The four numbers go to game(), prepare then changes that save before the
// scene starts, and it may be empty.
struct Case {
  const char* name;
  int d, level, players, slot;
  std::function<void(core::Gamedata&)> prepare;
  // Space-separated steps: "solveAt P", "timeUp", "pass", "rewind", "wait MS", "suspend",
  // "resume", "dim", "at P" (the clock stands at P), "solve", "still" (the clock stands and no
  // token area shows), "ownLoss", "penalty" (six extra clock steps, 200 ms apart). The deciding
  // step is the last of "solveAt", "solve", "timeUp", "pass" and "ownLoss".
  const char* steps;
  Expected want;
};

// The bar starts at 2 and gains one for each step paid, so sixty steps leave 62 and one step
// leaves 3. When it fills from 690 it ends at 2 and the rate becomes 20, but the payout stays at
// 60 * 10 * 10 = 6000. Lives of 0 still allow play; the next loss makes them -1 and puts the
// player out. The counter stays 1 after a solve and becomes 2 after every other ending.
const Case kCases[] = {
    {"solve at the full dial pays sixty steps", 1, 4, 1, 1, {}, "solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 2, true, true, false, false, false, 1, 1, 1, 10, 62, 1, 1, 20, 60, 0}},
    {"solve at position 60 pays one step", 1, 4, 1, 1, {}, "solveAt 60",
     {"levelScreen", 7000, 100, 3, 2, 2, true, true, false, false, false, 1, 1, 1, 10, 3, 1, 1, 20, 1, 0}},
    {"the rate bar fills mid-payout; the rise counts from the next round", 1, 4, 1, 1,
     [](core::Gamedata& gd) { gd.perSecBar[1] = 690; }, "solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 2, true, true, false, false, false, 1, 1, 1, 20, 2, 1, 1, 20, 60, 0}},
    {"time up with a life left", 1, 4, 1, 1, {}, "timeUp",
     {"levelScreen", 4000, 0, 2, 2, 2, false, false, true, false, false, 1, 1, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"time up takes a sole player's last life", 1, 4, 1, 1, [](core::Gamedata& gd) { gd.lives[1] = 0; }, "timeUp",
     {"quickStart", 7000, 0, -1, 2, 2, false, false, false, true, false, 0, 1, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"two players, slot 1 out: slot 2 still has the level to play", 1, 4, 2, 1,
     [](core::Gamedata& gd) { gd.lives[1] = 0; }, "timeUp",
     {"levelScreen", 7000, 0, -1, 2, 2, false, false, false, false, false, 1, 2, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"two players, slot 2 out: the turn has gone round", 1, 4, 2, 2, [](core::Gamedata& gd) { gd.lives[2] = 0; },
     "timeUp", {"levelScreen", 7000, 0, -1, 2, 2, true, false, false, false, false, 1, 1, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"three players, slot 2 out: the board moves the turn on", 1, 4, 3, 2,
     [](core::Gamedata& gd) { gd.lives[2] = 0; }, "timeUp",
     {"levelScreen", 7000, 0, -1, 2, 2, true, false, false, false, false, 2, 2, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"the last of several players out ends at the menu", 1, 4, 2, 2,
     [](core::Gamedata& gd) {
       // Slot 1 is already out. The starting number stays at 2 while one player is left, which
       // sets this ending apart from a sole player's: it goes to the menu and not to quickStart.
       gd.player1 = false;
       gd.numberOfPlayers = 1;
       gd.lives[2] = 0;
     },
     "timeUp", {"menu", 7000, 0, -1, 2, 2, false, false, false, true, false, 0, 2, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"a pass", 1, 4, 1, 1, {}, "wait 5000 pass",
     {"levelScreen", 3000, 0, 3, 1, 2, false, false, true, false, false, 1, 1, 2, 10, 2, 1, 0, 0, 0, 1}},
    {"two rewinds in one round, then a solve at the full dial", 1, 4, 1, 1, {},
     "wait 10000 rewind wait 5100 at 1 wait 20000 rewind wait 5100 at 1 solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 0, true, true, false, false, false, 1, 1, 1, 10, 62, 1, 1, 20, 60, 0}},
    {"a solve during a rewind stops the run-back and restarts nothing", 1, 4, 1, 1, {},
     "wait 20000 rewind wait 1000 solve wait 5000 still at 61",
     {"levelScreen", 7000, -1, 3, 2, 1, true, true, false, false, false, 1, 1, 1, 10, -1, 1, 1, 20, -1, 0}},
    {"a solve on AZTEC level 12 earns the shop", 1, 12, 1, 1, {}, "solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 2, true, true, false, false, true, 1, 1, 1, 10, 62, 1, 1, 20, 60, 0}},
    {"a solve on VEGAS level 10 earns the shop", 3, 10, 1, 1, {}, "solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 2, true, true, false, false, true, 1, 1, 1, 10, 62, 1, 1, 20, 60, 0}},
    {"a solve on EGYPT level 12 does not", 2, 12, 1, 1, {}, "solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 2, true, true, false, false, false, 1, 1, 1, 10, 62, 1, 1, 20, 60, 0}},
    {"a solve on AZTEC level 10 does not", 1, 10, 1, 1, {}, "solveAt 1",
     {"levelScreen", 7000, 6000, 3, 2, 2, true, true, false, false, false, 1, 1, 1, 10, 62, 1, 1, 20, 60, 0}},
    {"the puzzle's own loss costs a life with time left", 1, 4, 1, 1, {}, "wait 5000 ownLoss",
     {"levelScreen", 3000, 0, 2, 2, 2, false, false, true, false, false, 1, 1, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"penalty steps run the clock out; time up is taken once", 1, 4, 1, 1, {},
     "wait 50500 at 51 penalty penalty penalty timeUp",
     {"levelScreen", 4000, 0, 2, 2, 2, false, false, true, false, false, 1, 1, 2, 10, 2, 1, 0, 0, 0, 0}},
    {"suspended, the dial stands still until the dim screen is touched", 1, 4, 1, 1, {},
     "wait 5500 suspend wait 3000 resume wait 10000 at 6 dim wait 2000 at 8 timeUp",
     {"levelScreen", 4000, 0, 2, 2, 2, false, false, true, false, false, 1, 1, 2, 10, 2, 1, 0, 0, 0, 0}},
};

// GoogleTest finds this by the type's namespace and prints the name for a failing case; without it
// the message would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FrameOutcomes : public PuzzleTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FrameOutcomes, LeaveTheBoardWhatItNeeds) {
  const Case& c = GetParam();
  auto gd = game(c.d, c.level, c.players, c.slot);
  if (c.prepare) c.prepare(gd);
  start("barePuzzle", gd);
  EXPECT_EQ(faceShown(), 1);
  // Negative until a deciding step sets it to 0; from then on each wait adds to it. In "solve wait
  // 5000 still" it reaches 5000, and the remaining 2000 ms are measured after the steps.
  double sinceDecision = -1;
  auto advance = [&](double ms) {
    h.advance(ms);
    if (sinceDecision >= 0) sinceDecision += ms;
  };
  std::istringstream steps(c.steps);
  // Words are taken one by one, and a step with an operand reads it from the same stream, so the
  // operand must directly follow its word.
  for (std::string step; steps >> step;) {
    if (step == "wait") {
      double ms;
      steps >> ms;
      advance(ms);
    } else if (step == "at") {
      int p;
      steps >> p;
      ASSERT_EQ(position(), p) << "before the next step";
    } else if (step == "solveAt") {
      int p;
      steps >> p;
      while (position() < p) advance(10);
      // The dial moves once a second and the loop looks every 10 ms, so it stops on the exact
      // position. A dial already beyond it fails here instead of solving at another value.
      ASSERT_EQ(position(), p);
      round()->puzzleSolved();
      sinceDecision = 0;
    } else if (step == "solve") {
      round()->puzzleSolved();
      sinceDecision = 0;
    } else if (step == "timeUp") {
      // At most 10000 turns of 10 ms, 100 seconds of virtual time, so a clock that never reaches
      // 61 ends in a failed check and not in an endless loop.
      for (int i = 0; i < 10000 && position() < 61; ++i) advance(10);
      sinceDecision = 0;
    } else if (step == "pass") {
      ASSERT_TRUE(h.tap("passButton"));
      sinceDecision = 0;
    } else if (step == "rewind") {
      ASSERT_TRUE(h.tap("timeButton"));
    } else if (step == "suspend") {
      h.app().suspend();
      h.frame();
    } else if (step == "resume") {
      h.app().resume();
      h.frame();
    } else if (step == "ownLoss") {
      round()->ownLoss();
      sinceDecision = 0;
    } else if (step == "penalty") {
      // Three of these from position 51 ask for eighteen steps where ten are left, so the run goes
      // on past the end of the dial and would show a time up taken twice.
      round()->clockSteps(6, 200);
    } else if (step == "still") {
      EXPECT_FALSE(round()->clock.running());
      EXPECT_FALSE(h.shown("passButton"));
      EXPECT_FALSE(h.shown("timeButton"));
    } else if (step == "dim") {
      ASSERT_TRUE(h.tap("dimScreen"));
    }
  }
  // A case without a deciding step has no moment to measure from.
  ASSERT_GE(sinceDecision, 0);
  // The limit is above the longest expected delay of 7000 ms. If the scene never changes, the wait
  // ends there and the next check reports it.
  const double left = sinceDecision + untilSceneChange(10000);
  EXPECT_EQ(h.scene(), c.want.next);
  // The deciding moment and the scene change are each seen in steps of 10 ms, so the sum can be
  // off by a few steps.
  EXPECT_NEAR(left, c.want.leaveMs, 40);
  EXPECT_EQ(faceShown(), 1) << "the next scene finds the full dial";
  EXPECT_LE(plays("sounds/negativebeep.ogg"), 1) << "time up is taken at most once";

  const auto out = saved();
  const int s = c.slot;
  const Expected& e = c.want;
  if (e.score >= 0) {
    EXPECT_EQ(out.score[s], e.score);
  }
  EXPECT_EQ(out.lives[s], e.lives);
  EXPECT_EQ(out.Pass[s], e.pass);
  EXPECT_EQ(out.timeRewind[s], e.timeRewind);
  // No case spends a clue, so the two from game() must come back whatever the ending.
  EXPECT_EQ(out.clue[s], 2);
  EXPECT_EQ(out.levelComplete, e.levelComplete);
  EXPECT_EQ(out.addShovel, e.addShovel);
  EXPECT_EQ(out.firstQ, e.firstQ);
  EXPECT_EQ(out.GameOver, e.GameOver);
  EXPECT_EQ(out.GBS, e.GBS);
  EXPECT_EQ(out.numberOfPlayers, e.numberOfPlayers);
  EXPECT_EQ(out.currentlyPlaying, e.currentlyPlaying);
  EXPECT_EQ(out.puzzleCounter, e.puzzleCounter);
  EXPECT_EQ(out.perSec[s], e.perSec);
  if (e.perSecBar >= 0) {
    EXPECT_EQ(out.perSecBar[s], e.perSecBar);
  }
  // game() gives every slot the same score and lives, also those without a player, so a write to
  // the wrong slot shows here.
  for (int other : core::everySlot)
    if (other != s) {
      EXPECT_EQ(out.score[other], 0) << "slot " << other;
      EXPECT_EQ(out.lives[other], 3) << "slot " << other;
    }
  const auto st = savedPlayers().Stats[s];
  if (e.solved > 0) {
    // Entry 10 holds the steps left at the solve; times the rate and the money factor it must
    // equal the score, as in 60 * 10 * 10 = 6000. This also covers the case whose score is not
    // given in the table.
    EXPECT_EQ(out.score[s], st[10] * 10 * 10) << "every step left at the solve is paid";
  }
  EXPECT_EQ(st[7], e.played);
  EXPECT_EQ(st[8], e.solved);
  EXPECT_EQ(st[9], e.par);
  if (e.stepsLeft >= 0) {
    EXPECT_EQ(st[10], e.stepsLeft);
  }
  EXPECT_EQ(st[12], e.tokensUsed);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameOutcomes, ::testing::ValuesIn(kCases), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, so "a pass" becomes "a_pass". Two
  // case names must still differ after this replacement. The cast is needed because std::isalnum
  // is undefined for negative values.
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

}  // namespace

ENG_REGISTER_SCENE("barePuzzle", BarePuzzle);
