// The rules of the round mechanics that need no scene: the countdown step of each tick length,
// the payout, the skill wheel's sectors, elimination, the outcome flags and the hand-over target.
#include <gtest/gtest.h>

#include "rounds/mechanics/clock.h"
#include "rounds/mechanics/end.h"
#include "rounds/mechanics/money.h"
#include "rounds/mechanics/skillwheel.h"

using namespace rounds;

// Each expected step is 60 less the number of whole ticks that fit in 4500 ms: at 200 ms 22 fit
// (4400 ms), giving 38. At 75 ms exactly 60 fit, giving 0, and shorter ticks go negative (50 ms:
// 60 - 90 = -30).
TEST(RoundClockRules, CountdownStepOfEveryTickInUse) {
  struct Case {
    double tick;
    int step;
  };
  // The rounds' tick lengths and their countdown steps; 75 ms and less have none.
  const Case cases[] = {{1000, 56}, {200, 38}, {160, 32}, {140, 28}, {260, 43}, {220, 40},
                        {600, 53},  {500, 51}, {76, 1},   {75, 0},   {60, -15}, {50, -30}};
  for (const auto& c : cases) {
    EXPECT_EQ(countdownStep(c.tick), c.step) << "tick " << c.tick;
    // A step below 1 means no countdown, so it has no distance to check. The limit itself is
    // allowed, because 500 ms reaches it exactly: (60 - 51) * 500 = 4500.
    if (c.step >= 1) {
      EXPECT_LE((60 - c.step) * c.tick, 4500) << "at most 4.5 s before time-up, tick " << c.tick;
    }
  }
}

TEST(TimeMoneyRules, PayoutIsStepsTimesMultiplierTimesRate) {
  EXPECT_EQ(payout(45, 2, 10), 900);
  EXPECT_EQ(payout(30, 75, 20), 45000);
  EXPECT_EQ(payout(60, 100, 500), 3000000);
  EXPECT_EQ(payout(0, 5, 10), 0);
  // The multiplier comes first here, whereas payout takes the steps first: payout(45, 2, 10) is
  // the same sum.
  EXPECT_EQ(sumLine(2, 45, 10), "2 X 45 X $10 - $900");
  // The two formatters differ below a thousand: 500 becomes "$0,000" here and "$0,500" from
  // core::moneyText, so one can't replace the other.
  EXPECT_EQ(plainMoneyText(500), "$0,000");
  EXPECT_EQ(plainMoneyText(45000), "$45,000");
  EXPECT_EQ(core::moneyText(500), "$0,500") << "the question round's form";
}

TEST(SkillWheelRules, SectorTable) {
  int counts[101] = {};
  // Sectors count from 1, and the multiplier itself is the index into counts, so it has to stay
  // within 0 to 100. The four expected counts add up to 45, one for each 8 degrees of a full turn.
  for (int k = 1; k <= kSkillSectors; ++k) ++counts[skillMultiplier(k)];
  EXPECT_EQ(counts[25], 11);
  EXPECT_EQ(counts[50], 11);
  EXPECT_EQ(counts[75], 12);
  EXPECT_EQ(counts[100], 11);
  // Outer angle 8 (k - 1): 352 degrees is k 45, 24 is k 4, 16 is k 3.
  EXPECT_EQ(skillMultiplier(45), 25);
  // Sectors 3 and 4, like 20 and 21, are neighbours with different multipliers, so a table shifted
  // by one sector either way fails here.
  EXPECT_EQ(skillMultiplier(4), 100);
  EXPECT_EQ(skillMultiplier(3), 25);
  EXPECT_EQ(skillMultiplier(21), 25);
  EXPECT_EQ(skillMultiplier(20), 50);
}

namespace {

// A game state: which slots are in, whose turn, how many started.
core::Gamedata game(std::initializer_list<int> in, int current, int started) {
  core::Gamedata gd;
  // Every seat is emptied first, so the result depends on the list alone and not on what a new
  // Gamedata holds.
  gd.player1 = gd.player2 = gd.player3 = gd.player4 = false;
  for (int s : in) {
    if (s == 1) gd.player1 = true;
    if (s == 2) gd.player2 = true;
    if (s == 3) gd.player3 = true;
    if (s == 4) gd.player4 = true;
  }
  // The count is the list's length, so a slot must not be listed twice: {1, 1} would count two
  // players on one seat.
  gd.numberOfPlayers = static_cast<int>(in.size());
  gd.currentlyPlaying = current;
  gd.startingPlayers = started;
  gd.levelComplete = false;
  // Starts true so that the later EXPECT_FALSE proves eliminatePlayer clears it.
  gd.firstQ = true;
  gd.GameOver = false;
  gd.firstGame.reset();
  return gd;
}

bool in(const core::Gamedata& gd, int s) {
  // Any number other than 1, 2 or 3 reads slot 4.
  return s == 1 ? gd.player1 : s == 2 ? gd.player2 : s == 3 ? gd.player3 : gd.player4;
}

}  // namespace

// With one player left the turn moves to the survivor, and the level counts as complete only if
// the survivor's slot comes before the one that went out. With more left, currentlyPlaying keeps
// naming the eliminated slot and the level is complete. With none left, the number of starters
// picks the target: one goes to quickStart, three go to menu.
TEST(Elimination, TurnRulesForOneTwoAndNoPlayersLeft) {
  struct Case {
    const char* what;
    core::Gamedata gd;
    int left, next;
    bool levelComplete, gameOver;
    const char* target;
  };
  Case cases[] = {
      {"one-player game, last life", game({1}, 1, 1), 0, 1, false, true, "quickStart"},
      {"multiplayer, none left", game({3}, 3, 3), 0, 3, false, true, "menu"},
      {"slots 1 and 2, slot 1 out: slot 2 plays this level", game({1, 2}, 1, 2), 1, 2, false, false, "levelScreen"},
      {"slots 1 and 2, slot 2 out: slot 1 has played it", game({1, 2}, 2, 2), 1, 1, true, false, "levelScreen"},
      {"slots 2 and 4, slot 4 out: the search wraps to 2", game({2, 4}, 4, 4), 1, 2, true, false, "levelScreen"},
      {"three players, the middle out: the board moves on", game({1, 2, 3}, 2, 3), 2, 2, true, false, "levelScreen"},
      {"four players, slot 4 out", game({1, 2, 3, 4}, 4, 4), 3, 4, true, false, "levelScreen"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Read before the call, because eliminatePlayer can move currentlyPlaying to the survivor and
    // the seat check would then look at the wrong slot.
    const int was = c.gd.currentlyPlaying;
    eliminatePlayer(c.gd);
    EXPECT_EQ(c.gd.numberOfPlayers, c.left);
    EXPECT_FALSE(in(c.gd, was)) << "the eliminated slot's name plate is covered";
    EXPECT_EQ(c.gd.currentlyPlaying, c.next);
    EXPECT_EQ(c.gd.levelComplete, c.levelComplete);
    EXPECT_EQ(c.gd.GameOver, c.gameOver);
    EXPECT_FALSE(c.gd.firstQ);
    EXPECT_EQ(nextSceneName(c.gd), c.target);
  }
}

TEST(Elimination, AOnePlayerGameIsOverEvenBeforeItsCountReachesZero) {
  // A game started by one player whose count disagrees still ends.
  auto gd = game({1, 2}, 1, 1);
  // The same seats with two starters don't end the game in the table above, so startingPlayers
  // being 1 is what decides here.
  eliminatePlayer(gd);
  EXPECT_TRUE(gd.GameOver);
}

TEST(Outcome, FlagsAndHandOverForWonPassedAndLostGames) {
  struct Case {
    const char* what;
    Outcome outcome;
    int started, left;
    bool bonus;
    bool levelComplete, addShovel, firstQ;
    const char* target;
  };
  const Case cases[] = {
      {"won, one player", Outcome::won, 1, 1, false, true, true, false, "levelScreen"},
      {"passed, one player", Outcome::passed, 1, 1, false, false, false, true, "levelScreen"},
      {"lost, one player", Outcome::lost, 1, 1, false, false, false, true, "levelScreen"},
      {"won, multiplayer", Outcome::won, 3, 3, false, true, true, false, "levelScreen"},
      {"passed, multiplayer", Outcome::passed, 3, 2, false, false, false, true, "levelScreen"},
      {"lost, multiplayer", Outcome::lost, 2, 2, false, false, false, true, "levelScreen"},
      {"won, bonus game", Outcome::won, 1, 0, true, true, true, false, "menu"},
      {"passed, bonus game", Outcome::passed, 2, 0, true, false, false, true, "menu"},
      {"lost, bonus game", Outcome::lost, 1, 0, true, false, false, true, "menu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    core::Gamedata gd;
    gd.startingPlayers = c.started;
    gd.numberOfPlayers = c.left;
    // A true value sends every outcome to the menu, however many players started; the rows with
    // false all go on to levelScreen.
    gd.firstGame = c.bonus;
    // Both flags start as the opposite of what is expected, so a row passes only if
    // setOutcomeFlags writes them.
    gd.firstQ = !c.firstQ;
    gd.levelComplete = !c.levelComplete;
    gd.difficultyLevel = 1;
    gd.level = 2;
    setOutcomeFlags(gd, c.outcome);
    EXPECT_EQ(gd.levelComplete, c.levelComplete);
    EXPECT_EQ(gd.addShovel, c.addShovel);
    EXPECT_EQ(gd.firstQ, c.firstQ);
    EXPECT_FALSE(gd.GBS) << "no shop follows level 2";
    EXPECT_EQ(nextSceneName(gd), c.target);
  }
}

TEST(Outcome, AWinBeforeAShopSetsGbsAndTheQuestionRoundKeepsItsOwnFirstQ) {
  for (int d = 1; d <= 3; ++d)
    for (int level = 1; level <= 20; ++level) {
      core::Gamedata gd;
      gd.difficultyLevel = d;
      gd.level = level;
      gd.GBS = false;
      setOutcomeFlags(gd, Outcome::won);
      // Pyramids 1 and 2 share their shop levels, while pyramid 3 has its last two one level
      // later: a win on level 9 sets GBS in pyramid 1 but not in pyramid 3.
      const bool shop = d == 3 ? (level == 5 || level == 10 || level == 13) : (level == 5 || level == 9 || level == 12);
      EXPECT_EQ(gd.GBS, shop) << "pyramid " << d << " level " << level;
    }
  core::Gamedata gd;
  gd.firstQ = false;
  // Without the third argument a loss sets firstQ to true; passing false leaves it as the caller
  // had it.
  setOutcomeFlags(gd, Outcome::lost, /*lostDrawsNew=*/false);
  EXPECT_FALSE(gd.firstQ);
}
