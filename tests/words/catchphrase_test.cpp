// The catchphrase round on the virtual clock: a solve pays for the steps left; a wrong phrase
// whose keys are due back at time-up brings nothing back and cannot be solved after it; a pass;
// the back button; the bonus game's wrap and its free time-up; the end of the tutorial pointers.
#include <set>

#include "fixture.h"

using namespace words_test;

namespace {

// Plays the round only through its named stage pieces: the answer is read from the clue texts and
// typed by tapping whichever key carries each letter, so the tests work for any drawn phrase.
class Catchphrase : public WordRound {
 protected:
  // Joins the clue letters from 1 up to the first missing number. Before the grid is built there
  // are none and the result is empty, so call it after spin() on the board.
  std::string solution() {
    std::string s;
    for (int i = 1; h.find("clueLetter" + std::to_string(i)); ++i) s += text("clueLetter" + std::to_string(i));
    return s;
  }
  // Finds the key by its text, because the letters on the ten keys change with the phrase. The
  // result of the tap is ignored, so a test may also type at hidden keys; only a letter that no
  // key carries is a failure.
  void type(char c) {
    for (int k = 1; k <= 10; ++k)
      if (text("keyLetter" + std::to_string(k)) == std::string(1, c)) {
        h.tap("keyLetter" + std::to_string(k));
        return;
      }
    ADD_FAILURE() << "no key " << c;
  }
  void type(const std::string& s) {
    for (char c : s) type(c);
  }
};

}  // namespace

TEST_F(Catchphrase, SolvePaysForTheStepsLeft) {
  start("catchphraseRound", game(1, 5));
  spin();
  EXPECT_TRUE(h.shown("catchPicture"));
  std::string word = solution();
  ASSERT_FALSE(word.empty());
  h.advance(30500);  // 30 left when typing starts
  type(word);
  EXPECT_EQ(plays("sounds/success.ogg"), 2);  // the check, then the solve
  h.tap("passButton");
  h.advance(4000 + 2800 + 1000 + 500);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  auto st = savedPlayers().Stats[1];
  const int left = static_cast<int>(st[10]);  // the steps left at the solve
  EXPECT_TRUE(left == 30 || left == 29) << left;
  // The fixture pays 10 per step, so 30 steps left make 300 and the four wheel values give 7500,
  // 15000, 22500 or 30000. The division rounds down: 7600 would still pass as 25, which is why the
  // remainder is checked too.
  const core::Money per = left * 10;
  EXPECT_TRUE(std::set<core::Money>({25, 50, 75, 100}).count(gd.score[1] / per)) << gd.score[1];
  EXPECT_EQ(gd.score[1] % per, 0);
  EXPECT_TRUE(gd.levelComplete);
  EXPECT_TRUE(gd.addShovel);
  EXPECT_TRUE(gd.GBS) << "a shop follows AZTEC level 5";
  EXPECT_EQ(gd.Pass[1], 2);
  EXPECT_EQ(st[8], 1);
  EXPECT_EQ(st[9], 30);
  ASSERT_GE(gd.storeQ.size(), 1);
  EXPECT_NE(gd.storeQ[1], 1) << "phrase 1 is never drawn on the board";
  EXPECT_EQ(gd.CatchphraseAsked[gd.cCount], gd.storeQ[1]);
}

TEST_F(Catchphrase, WrongPhraseDueBackAtTimeUpCannotBeSolvedAfterIt) {
  start("catchphraseRound", game(1, 11));
  spin();
  std::string word = solution();
  // One step before the end: the wrong phrase is judged at about 59 s, time runs out at 60 s, and
  // the keys' return would fall at about 60.5 s.
  h.advance(59000);
  // A wrong phrase: the right one with its first letter swapped for another key's.
  char other = text("keyLetter1")[0] == word[0] ? text("keyLetter2")[0] : text("keyLetter1")[0];
  type(other);
  type(word.substr(1));
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  h.advance(1600);  // time-up, then the keys would have come back
  EXPECT_FALSE(h.shown("keyLetter1"));
  for (int k = 1; k <= 10; ++k) h.tap("keyLetter" + std::to_string(k));
  // The key texts can still be read while the keys are hidden, so this tries the full solution
  // after the time-up.
  type(word);
  EXPECT_EQ(plays("sounds/success.ogg"), 0);
  h.advance(3500);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.lives[1], 2);
  EXPECT_FALSE(gd.levelComplete);
  EXPECT_TRUE(gd.firstQ);
}

TEST_F(Catchphrase, WrongPhraseClearsAfterOneAndAHalfSeconds) {
  start("catchphraseRound", game(2, 5));
  spin();
  std::string word = solution();
  // As long as the solution, so the last tap fills the answer and has it judged. A solution made
  // of that one letter repeated would match, hence the swap below.
  std::string wrong(word.size(), text("keyLetter1")[0]);
  if (wrong == word) wrong[0] = text("keyLetter2")[0];
  type(wrong);
  EXPECT_FALSE(h.shown("keyLetter1"));
  h.advance(1600);
  EXPECT_TRUE(h.shown("keyLetter1"));
  EXPECT_FALSE(h.shown("typed1"));
  type(word);
  EXPECT_EQ(plays("sounds/success.ogg"), 2);
}

TEST_F(Catchphrase, BackButtonTakesTheLastLetterBack) {
  start("catchphraseRound", game(3, 3));
  spin();
  std::string word = solution();
  ASSERT_GE(word.size(), 4u);
  type(word.substr(0, 4));
  // Four letters less three leaves one, so the first place stays shown and the second is empty.
  for (int i = 0; i < 3; ++i) h.tap("backButton");
  EXPECT_TRUE(h.shown("typed1"));
  EXPECT_FALSE(h.shown("typed2"));
  h.tap("backButton");
  // One tap more than there are letters: an empty answer must stay empty, or the full word typed
  // next would not line up and solve.
  h.tap("backButton");
  EXPECT_FALSE(h.shown("typed1"));
  type(word);
  EXPECT_EQ(plays("sounds/success.ogg"), 2);
}

TEST_F(Catchphrase, PassEndsUnsolvedAndHidesTheGrid) {
  start("catchphraseRound", game(1, 5));
  spin();
  ASSERT_TRUE(h.tap("passButton"));
  // Checked without advancing the clock, so the pass must hide the grid at once.
  EXPECT_FALSE(h.shown("catchPicture"));
  EXPECT_FALSE(h.shown("key1"));
  h.advance(3500);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.Pass[1], 1);
  EXPECT_EQ(gd.lives[1], 3);
  EXPECT_FALSE(gd.levelComplete);
  EXPECT_FALSE(gd.addShovel);
  EXPECT_TRUE(gd.firstQ);
}

TEST_F(Catchphrase, FirstRoundWithPointersOnEndsThem) {
  auto g = game(1, 5);
  // Undoes the fixture's settings, which mark the plaque as already seen.
  g.hint = true;
  g.catchhelp = false;
  start("catchphraseRound", g);
  spin();
  EXPECT_TRUE(h.shown("helpPlaque"));
  EXPECT_FALSE(h.shown("key1")) << "the grid is built when the plaque is closed";
  h.advance(1100);
  ASSERT_TRUE(h.tap("helpClose"));
  h.advance(100);
  EXPECT_TRUE(h.shown("key1"));
  ASSERT_TRUE(h.tap("passButton"));
  h.advance(3500);
  auto gd = saved();
  EXPECT_FALSE(gd.hint);
  EXPECT_TRUE(gd.catchhelp);
}

TEST_F(Catchphrase, BonusGameWrapsAfterTheLastPhrase) {
  auto g = bonusGame(game(1, 1));
  // Starts on the last phrase, so the solve has to bring the count back to 1 rather than one past
  // the end.
  g.catchCount[1] = g.totalCatch;
  start("catchphraseRound", g);
  EXPECT_FALSE(h.shown("skillInner"));
  EXPECT_EQ(text("infoText"), "CATCHPHRASE " + std::to_string(g.totalCatch));
  std::string phrase = g.catchphraseData[g.totalCatch];
  std::string word;
  // Blanks get no cell: "SITTING DUCK " is typed as SITTINGDUCK.
  for (char c : phrase)
    if (c != ' ') word += c;
  EXPECT_EQ(solution(), word);
  EXPECT_FALSE(h.tap("passButton"));
  type(word);
  h.advance(2000 + 2800 + 1000 + 500);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = saved();
  EXPECT_EQ(gd.catchCount[1], 1);
  EXPECT_EQ(gd.score[1], 0);
  EXPECT_EQ(gd.CatchphraseAsked, g.CatchphraseAsked);
}

TEST_F(Catchphrase, BonusTimeUpCostsNoLife) {
  start("catchphraseRound", bonusGame(game(1, 1)));
  // No spin() here: the bonus game has no skill wheel, and its clock runs from the scene's entry.
  h.advance(60500);
  EXPECT_EQ(core::GUI()->livesHeart[5]->alpha, 1);
  h.advance(3500);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = saved();
  EXPECT_EQ(gd.lives[1], 5);
  // Unlike a solve, a time-up leaves the count alone, so the same phrase comes up next time.
  EXPECT_EQ(gd.catchCount[1], 1);
}
