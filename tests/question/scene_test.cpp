// The question round on the virtual clock: money for the steps left, lives lost to wrong answers
// and time-ups, the game over of a one-player game, the replay of the level's questions by a
// later player, the faults mended in the consensus game, the ladders and the gambit's help, and
// the round's scripted play of every form.
#include <gtest/gtest.h>

#include <set>

#include "core/gui/GUI.h"
#include "core/jackpot.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/headless/script.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

// Content whose right answer is always "YES": the other answers carry no capital Y.
std::string questionFile(int records) {
  std::string s;
  for (int n = 1; n <= records; ++n) {
    if (n > 1) s += "\n";
    s += "Question number " + std::to_string(n) + "?\nYES *\nno a\nno b\nno c";
  }
  return s;
}

class QuestionScene : public ::testing::Test {
 protected:
  void TearDown() override {
    core::jackpot::unload();
    core::guiTeardown();
  }

  // A fresh save, then a one-player game at pyramid d, level l, with the given patch on top.
  void prepare(int d, int l, eng::Json patch = eng::Json::object()) {
    h.freshSave();
    auto gd = *h.table("gamedata.json");
    eng::Json base = {{"difficultyLevel", d}, {"level", l},       {"multiDiff", 0},        {"startingPlayers", 1},
                      {"numberOfPlayers", 1}, {"player1", true},  {"player2", false},      {"player3", false},
                      {"player4", false},     {"currentlyPlaying", 1}, {"firstQ", true},   {"firstGame", false},
                      {"lives", {3, 3, 3, 3}}, {"Pass", {0, 0, 0, 0}}, {"clue", {0, 0, 0, 0}},
                      {"timeRewind", {0, 0, 0, 0}}, {"score", {0, 0, 0, 0}}, {"perSec", {10, 10, 10, 10}},
                      {"perSecBar", {2, 2, 2, 2}}, {"hint", false},
                      {"totalEasyQuestions", 30}, {"totalMediumQuestions", 30}, {"totalHardQuestions", 30},
                      {"totalSensus", 30}, {"tfTotal", 30}, {"trueorfalseAsked", {1}}, {"tfCount", 1}, {"easyQuestionsAsked", {1}}, {"EqCount", 1},
                      {"mediumQuestionsAsked", {1}}, {"MqCount", 1}, {"hardQuestionsAsked", {1}}, {"HqCount", 1},
                      {"sensusAsked", {1}}, {"sensusCount", 1}, {"storeQ", eng::Json::array()}};
    gd.merge_patch(base);
    gd.merge_patch(patch);
    h.writeTable("gamedata.json", gd);
    for (const char* f : {"easy.txt", "medium.txt", "hard.txt", "sensus.txt"}) h.writeDoc(f, questionFile(30));
    std::string tf;
    for (int n = 1; n <= 30; ++n) tf += (n > 1 ? "\n" : "") + std::string("Statement ") + std::to_string(n) + ".\nt";
    h.writeDoc("TrueorFalse.txt", tf);
  }
  void start() {
    h.enter("questionRound");
    t0 = h.app().now();
  }
  // Runs to `ms` after the scene was entered.
  void at(double ms) {
    double d = t0 + ms - h.app().now();
    if (d > 0) h.advance(d);
  }

  eng::Scene& scene() { return *h.app().scenes().current(); }
  // The panel whose glyphs spell the right answer (0 while no answers show).
  int rightPanel() {
    for (int k = 1; k <= 4; ++k)
      for (auto& c : scene().view().children())
        if (c->name == "glyph" + std::to_string(k) && c->isVisible)
          if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s->sheetFrame() == 'Y' - 31) return k;
    return 0;
  }
  int wrongPanel() {
    int r = rightPanel();
    return r == 1 ? 2 : 1;
  }
  void tapPanel(int k) { ASSERT_TRUE(h.tap("answerArea" + std::to_string(k))) << "panel " << k; }
  std::string text(const std::string& name) {
    auto r = h.find(name);
    auto* t = dynamic_cast<eng::Text*>(r.get());
    return t ? t->text() : std::string();
  }
  eng::Json saved(const std::string& key) { return (*h.table("gamedata.json"))[key]; }
  std::string money() { return core::GUI() ? core::GUI()->scGraphic->text() : ""; }
  // Plays the scene's own moves as a script's `play` line does; the message says what went wrong.
  std::string play(const std::string& how) {
    auto r = eng::runScript(h.app(), "play " + how + "\n", {});
    return r.ok ? std::string() : r.message;
  }

  Harness h;
  double t0 = 0;
};

}  // namespace

TEST_F(QuestionScene, RightAnswerPaysTheRateTimesTheMultiplierForEveryStepLeft) {
  prepare(1, 13);  // AZTEC plain, step 200 ms
  start();
  at(3100);  // the clock has started and not stepped yet: 60 steps left
  tapPanel(rightPanel());
  at(5000);
  EXPECT_EQ(money(), "$0,600");  // 60 x $10 x 1
  // The next question starts 3000 + 1050 ms after the answer, its clock 3000 ms later; ten steps
  // on (position 11), the dial stands at 2.
  at(3100 + 4050 + 3000 + 10 * 200 + 100);
  tapPanel(rightPanel());
  at(3100 + 4050 + 3000 + 2100 + 2950);
  EXPECT_EQ(money(), "$1,600");  // + 50 x $10 x 2
  bool sumShown = false;
  for (auto& c : scene().view().children())
    if (auto* t = dynamic_cast<eng::Text*>(c.get()); t && t->text() == "$1000" && t->alpha > 0.5) sumShown = true;
  EXPECT_TRUE(sumShown);
}

TEST_F(QuestionScene, WrongAnswerAndTimeUpEachCostOneLifeSavedAtOnceAndTheRoundGoesOn) {
  prepare(1, 13);
  start();
  at(3100);
  tapPanel(wrongPanel());
  h.frame();
  EXPECT_EQ(saved("lives")[0], 2);
  at(3100 + 2000 + 1050 + 100);
  EXPECT_EQ(text("questionCounter"), "2/10");
  // Let the second question's clock run out: 3000 ms to its start, 60 steps of 200 ms.
  at(3100 + 3050 + 3000 + 12000 + 200);
  EXPECT_EQ(saved("lives")[0], 1);
  at(3100 + 3050 + 15200 + 2000 + 1050 + 100);
  EXPECT_EQ(text("questionCounter"), "3/10");
  EXPECT_EQ(h.scene(), "questionRound");
}

TEST_F(QuestionScene, TheLastLifeOfAOnePlayerGameEndsAtTheGameOverScreen) {
  prepare(1, 13, {{"lives", {0, 3, 3, 3}}});
  start();
  at(3100);
  tapPanel(wrongPanel());
  at(3100 + 2000 + 3000 + 500);
  EXPECT_EQ(h.scene(), "quickStart");
  EXPECT_EQ(saved("GameOver"), true);
  EXPECT_EQ(saved("numberOfPlayers"), 0);
  EXPECT_EQ(saved("levelComplete"), false);
  EXPECT_EQ(saved("firstQ"), false);
  // The rest of the level's questions were drawn for the players who would follow.
  EXPECT_EQ(saved("storeQ").size(), 10u);
}

TEST_F(QuestionScene, ALaterPlayerOfTheLevelReplaysTheQuestionsTheFirstPlayerSaw) {
  prepare(1, 13, {{"startingPlayers", 2}, {"numberOfPlayers", 2}, {"player2", true}, {"lives", {0, 3, 3, 3}}});
  start();
  at(200);
  const std::string first = text("questionText");
  at(3100);
  tapPanel(wrongPanel());  // slot 1 is eliminated at its first question
  at(3100 + 5500);
  ASSERT_EQ(h.scene(), "levelScreen");
  // The survivor has not played the level yet: the board keeps it for slot 2.
  EXPECT_EQ(saved("currentlyPlaying"), 2);
  EXPECT_EQ(saved("level"), 13);
  auto stored = saved("storeQ");
  ASSERT_EQ(stored.size(), 10u);
  std::set<int> distinct;
  for (auto& n : stored) distinct.insert(n.get<int>());
  EXPECT_EQ(distinct.size(), 10u);

  start();  // slot 2 plays the same level
  at(200);
  EXPECT_EQ(text("questionText"), first);
  EXPECT_EQ(first, "Question number " + std::to_string(stored[0].get<int>()) + "?");
  at(3100);
  tapPanel(rightPanel());
  at(3100 + 4050 + 100);
  EXPECT_EQ(text("questionText"), "Question number " + std::to_string(stored[1].get<int>()) + "?");
}

TEST_F(QuestionScene, ConsensusTargetReachedEarlyStillStoresEveryQuestionOfTheLevel) {
  prepare(3, 6);  // VEGAS consensus: ten questions, step 220 ms
  start();
  ASSERT_TRUE(h.tap("stopButton"));  // within the first 700 ms: the target stays $50,000
  double t = 0;
  for (int q = 1; q <= 5; ++q) {
    at(t + 3100);
    tapPanel(rightPanel());  // rank 1: $10,000 off
    t += 3100 + 3000 + 1050;
  }
  at(t + 3000 + 4000 + 1000);
  ASSERT_EQ(h.scene(), "levelScreen");
  // Won: the board has moved on to the next level and given the shovel.
  EXPECT_EQ(saved("level"), 7);
  EXPECT_EQ((*h.table("players.json"))["P1Shovels"], 1);
  auto stored = saved("storeQ");
  ASSERT_EQ(stored.size(), 10u);
  for (auto& n : stored) {
    EXPECT_GE(n.get<int>(), 1);
    EXPECT_LE(n.get<int>(), 30);
  }
  EXPECT_EQ(saved("sensusCount"), 11);  // ten recorded, the next free index
  auto score = saved("score")[0].get<long long>();
  EXPECT_GE(score, 50000);  // the prize on top of the time money
}

TEST_F(QuestionScene, TimeUpOnTheLastConsensusQuestionCostsOneLifeNotTwo) {
  prepare(2, 1);  // EGYPT consensus: five questions, step 260 ms
  start();
  ASSERT_TRUE(h.tap("stopButton"));  // during the help plaque's drop-in: it goes away as well
  at(1500);
  auto plaque = h.find("helpPlaque");
  ASSERT_TRUE(plaque);
  EXPECT_LT(plaque->y, 0);
  EXPECT_FALSE(h.shown("helpText"));
  double t = 0;
  for (int q = 1; q <= 4; ++q) {
    at(t + 3100);
    tapPanel(wrongPanel());  // ranks 2 to 4 take at most $7,000 each
    t += 3100 + 3000 + 1050;
  }
  // The fifth question's clock runs out: 3000 ms to the start, 60 steps of 260 ms.
  at(t + 3000 + 15600 + 300);
  EXPECT_EQ(saved("lives")[0], 2);
  at(t + 3000 + 15600 + 2000 + 1000 + 4000 + 1000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved("lives")[0], 2);
  // Lost: the same level again, no shovel.
  EXPECT_EQ(saved("level"), 1);
  EXPECT_EQ((*h.table("players.json"))["P1Shovels"], 0);
}

TEST_F(QuestionScene, CashLadderTopRungPaysTheJackpotAndSavesTheTrophyWithThePrize) {
  prepare(1, 6);  // AZTEC cash ladder
  start();
  double t = 0;
  for (int q = 1; q <= 10; ++q) {
    at(t + 3100);
    tapPanel(rightPanel());
    t += 3100 + 3000 + 1050;
  }
  // The tenth answer's next step is the end of the round; the jackpot comes with it.
  at(t - 1050 + 500);
  EXPECT_TRUE(core::jackpot::loaded());
  EXPECT_EQ((*h.table("players.json"))["trophies"][0][0], 0);  // nothing saved yet
  EXPECT_EQ(saved("trophy"), false);
  at(t - 1050 + 3000 + 4000 + 1000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ((*h.table("players.json"))["trophies"][0][0], 1);
  // Ten right answers at 60 steps of $10 and the $100,000 of the top rung.
  EXPECT_EQ(saved("score")[0].get<long long>(), 10 * 600 + 100000);
}

TEST_F(QuestionScene, GambitHelpLeftUnreadOnTheSecondLevelShowsAgainWithItsPages) {
  prepare(2, 6, {{"gambitCount", 3}});
  start();
  at(1500);
  ASSERT_TRUE(h.shown("helpPlaque"));
  ASSERT_TRUE(h.tap("helpNext"));
  h.frame();
  ASSERT_TRUE(h.tap("helpClose"));
  at(1800);
  EXPECT_EQ(text("questionCounter"), "1/10");
  EXPECT_TRUE(h.shown("gambitZone2"));
}

TEST_F(QuestionScene, GambitAllOnTheRightAnswerKeepsThePotAndAWrongBetEndsTheRound) {
  prepare(2, 6, {{"gambitCount", 5}});
  start();
  at(2800);
  int right = rightPanel();
  ASSERT_GT(right, 0);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(h.tap("gambitZone" + std::to_string(2 * right)));
  EXPECT_EQ(text("potLine"), "POT $0,000");
  ASSERT_TRUE(h.tap("betButton"));
  const double bet = h.app().now() - t0;
  at(bet + 2100);
  EXPECT_EQ(text("potLine"), "POT $1,000,000");
  // The right-answer step follows 2000 ms after BET, the next question 3000 + 1050 ms later.
  at(bet + 2000 + 3000 + 1050 + 2800);
  const int wrong = rightPanel() == 1 ? 2 : 1;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(h.tap("gambitZone" + std::to_string(2 * wrong)));
  ASSERT_TRUE(h.tap("betButton"));
  h.frame();
  EXPECT_EQ(text("potLine"), "YOU ARE POT LESS");
  EXPECT_EQ(saved("lives")[0], 2);
  at(h.app().now() - t0 + 5500);
  ASSERT_EQ(h.scene(), "levelScreen");
  // Lost with lives left: the same level again, with new questions.
  EXPECT_EQ(saved("level"), 6);
  EXPECT_EQ(saved("firstQ"), true);
}

TEST_F(QuestionScene, FiftyFiftyTintsTwoWrongAnswersThatStayOpen) {
  prepare(1, 13, {{"clue", {1, 0, 0, 0}}});
  start();
  at(3100);
  const int right = rightPanel();
  ASSERT_TRUE(h.tap("clueButton"));
  at(3100 + 5100);
  auto* g = core::GUI();
  const eng::Ref<eng::Image> reds[] = {{}, g->button1Red, g->button2Red, g->button3Red, g->button4Red};
  int tinted = 0;
  for (int k = 1; k <= 4; ++k)
    if (reds[k]->isVisible && reds[k]->alpha > 0.4) {
      ++tinted;
      EXPECT_NE(k, right);
    }
  EXPECT_EQ(tinted, 2);
  EXPECT_EQ(saved("clue")[0], 1);  // spent in the round's copy; written back at the end
  EXPECT_TRUE(h.shown("answerArea" + std::to_string(right == 1 ? 2 : 1)));
}

TEST_F(QuestionScene, TrueOrFalseAsksTwoStatementsAndCompletesTheLevel) {
  prepare(1, 7);  // AZTEC true or false: two statements, the left panel is true
  start();
  at(200);
  EXPECT_TRUE(h.shown("trueLabel"));
  EXPECT_FALSE(h.shown("answerArea3"));
  at(1100);
  tapPanel(1);
  at(1100 + 3000 + 1050 + 1100);
  EXPECT_EQ(text("questionCounter"), "2/2");
  tapPanel(1);
  at(1100 + 4050 + 1100 + 3000 + 1000 + 4000 + 1000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved("level"), 8);
  EXPECT_EQ((*h.table("players.json"))["P1Shovels"], 1);
}

TEST_F(QuestionScene, ScriptedMovesWaitForTheInputAndEachMoveAnswersOneQuestion) {
  prepare(1, 13);  // AZTEC plain
  start();
  // Offered at entry, a move would be a tap the round ignores; each move must be a real answer.
  ASSERT_EQ(play("lose 1"), "");
  h.frame();
  EXPECT_EQ(saved("lives")[0], 2);
  ASSERT_EQ(play("lose 1"), "");  // waits through the feedback and the next question's start
  h.frame();
  EXPECT_EQ(saved("lives")[0], 1);
  EXPECT_EQ(text("questionCounter"), "2/10");
  ASSERT_EQ(play("win"), "");
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved("level"), 14);
  EXPECT_EQ(saved("lives")[0], 1);
  EXPECT_EQ((*h.table("players.json"))["P1Shovels"], 1);
}

// Every form played to its hand-over by its own moves, through the help plaques and the consensus
// target chooser: a win completes the level, a loss costs what the form's rules make it cost.
struct PlayCase {
  const char* what;
  int d, l;
  bool win;
  const char* scene;
  int level, lives, shovels;
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.what; }

class QuestionPlay : public QuestionScene, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(QuestionPlay, ReachesTheFormsOutcome) {
  const auto& c = GetParam();
  prepare(c.d, c.l, {{"gambitCount", 1}});
  start();
  ASSERT_EQ(play(c.win ? "win" : "lose"), "");
  ASSERT_EQ(h.scene(), c.scene);
  EXPECT_EQ(saved("level"), c.level);
  EXPECT_EQ(saved("lives")[0], c.lives);
  EXPECT_EQ((*h.table("players.json"))["P1Shovels"], c.shovels);
  if (c.scene == std::string("quickStart")) {
    EXPECT_EQ(saved("GameOver"), true);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, QuestionPlay,
    ::testing::Values(PlayCase{"plainWon", 1, 13, true, "levelScreen", 14, 3, 1},
                      PlayCase{"plainLostToTheGameOver", 1, 13, false, "quickStart", 13, -1, 0},
                      PlayCase{"trueOrFalseWon", 1, 7, true, "levelScreen", 8, 3, 1},
                      PlayCase{"fastLadderWon", 1, 10, true, "levelScreen", 11, 3, 1},
                      PlayCase{"gambitWonAfterBothHelpPages", 2, 6, true, "levelScreen", 7, 3, 1},
                      PlayCase{"gambitLostAtItsFirstBet", 2, 6, false, "levelScreen", 6, 2, 0},
                      PlayCase{"consensusWonAfterTheStop", 2, 1, true, "levelScreen", 2, 3, 1},
                      PlayCase{"consensusLostTargetMissed", 2, 1, false, "levelScreen", 1, 2, 0}),
    [](const ::testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.what); });
