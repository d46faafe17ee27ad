// The anagram round on the virtual clock: a solve pays for the clock steps left and wins once; a
// time-up costs a life (not in the bonus game); a pass; a wrong word whose clearing is still due
// at time-up re-shows nothing; taps after the end do nothing; the bonus game's record and count.
#include <set>

#include <fstream>

#include "core/content.h"
#include "fixture.h"
#include "rounds/mechanics/content.h"
#include "rounds/mechanics/fit.h"

using namespace words_test;

namespace {

class Anagram : public WordRound {
 protected:
  int tileCount() {
    int n = 0;
    while (h.find("tile" + std::to_string(n + 1))) ++n;
    return n;
  }
  std::string tiles() {
    std::string s;
    for (int i = 1; i <= tileCount(); ++i) s += text("tileLetter" + std::to_string(i));
    return s;
  }
  // The solution of the shown tiles, looked up in the anagram file.
  std::string solution(const std::string& file) {
    const std::string t = tiles();
    for (int n = 2; !docLine(file, n).empty(); n += 3)
      if (docLine(file, n) == t) return docLine(file, n - 1);
    return {};
  }
  // Taps the tiles that spell `word`.
  void spell(const std::string& word) {
    std::set<int> used;
    for (char c : word)
      for (int i = 1; i <= tileCount(); ++i)
        if (!used.count(i) && text("tileLetter" + std::to_string(i)) == std::string(1, c)) {
          used.insert(i);
          h.tap("tile" + std::to_string(i));
          break;
        }
  }
};

}  // namespace

TEST_F(Anagram, SolvePaysForTheStepsLeftAndWinsOnce) {
  start("anagramRound", game(1, 2));
  spin();
  ASSERT_GT(tileCount(), 0);
  std::string word = solution("eAnagrams.txt");
  ASSERT_FALSE(word.empty());
  h.advance(10500);  // ten steps: 50 left
  spell(word);
  // Taps after the solve: the tiles and the pass area do nothing.
  for (int i = 1; i <= tileCount(); ++i) h.tap("tile" + std::to_string(i));
  h.tap("passButton");
  h.advance(400);
  h.tap("passButton");
  h.advance(9000);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  const core::Money per = 50 * 10;
  EXPECT_EQ(gd.score[1] % per, 0);
  EXPECT_TRUE(std::set<core::Money>({25, 50, 75, 100}).count(gd.score[1] / per)) << gd.score[1];
  EXPECT_TRUE(gd.levelComplete);
  EXPECT_TRUE(gd.addShovel);
  EXPECT_FALSE(gd.firstQ);
  EXPECT_EQ(gd.Pass[1], 2);
  EXPECT_EQ(gd.lives[1], 3);
  EXPECT_EQ(plays("sounds/levelCompleted.ogg"), 1);
  auto st = savedPlayers().Stats[1];
  EXPECT_EQ(st[7], 1);
  EXPECT_EQ(st[8], 1);
  EXPECT_EQ(st[9], 40);
  EXPECT_EQ(st[10], 50);
  // The drawn record is stored for the level's later players and counted in its list.
  ASSERT_GE(gd.storeQ.size(), 1);
  EXPECT_EQ(docLine("eAnagrams.txt", 3 * gd.storeQ[1] - 2), word);
  EXPECT_EQ(gd.EaCount, 2);
}

TEST_F(Anagram, TimeUpCostsALifeAndDrawsAgainNextTime) {
  start("anagramRound", game(2, 3));
  spin();
  h.advance(60500);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  h.advance(4000);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.lives[1], 2);
  EXPECT_FALSE(gd.levelComplete);
  EXPECT_FALSE(gd.addShovel);
  EXPECT_TRUE(gd.firstQ);
  EXPECT_EQ(gd.score[1], 0);
  EXPECT_EQ(savedPlayers().Stats[1][7], 1);
}

TEST_F(Anagram, LastLifeLostEndsAtTheGameOverScreen) {
  auto g = game(3, 7);
  g.lives[1] = 0;
  start("anagramRound", g);
  spin();
  h.advance(60500 + 9000);
  EXPECT_EQ(h.scene(), "quickStart");
  auto gd = saved();
  EXPECT_TRUE(gd.GameOver);
  EXPECT_EQ(gd.numberOfPlayers, 0);
  EXPECT_FALSE(gd.levelComplete);
}

TEST_F(Anagram, PassEndsUnsolvedWithoutALife) {
  start("anagramRound", game(1, 9));
  spin();
  h.advance(5000);
  ASSERT_TRUE(h.tap("passButton"));
  h.advance(100);
  EXPECT_FALSE(h.tap("passButton")) << "the pass area closes at once";
  h.advance(5000);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.Pass[1], 1);
  EXPECT_EQ(gd.lives[1], 3);
  EXPECT_FALSE(gd.levelComplete);
  EXPECT_FALSE(gd.addShovel);
  EXPECT_TRUE(gd.firstQ);
  EXPECT_FALSE(gd.GBS);
}

TEST_F(Anagram, WrongWordClearingDueAtTimeUpShowsNothingAgain) {
  start("anagramRound", game(1, 2));
  spin();
  // Late enough that the clearing falls after the time-up, early enough for twelve taps before it.
  h.advance(59000);
  // The tiles in their shown order never spell the solution.
  for (int i = 1; i <= tileCount(); ++i) h.tap("tile" + std::to_string(i));
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  h.advance(1200);  // time-up, then the wrong word's clearing would have been due
  EXPECT_FALSE(h.shown("tile1"));
  EXPECT_FALSE(h.shown("passButton"));
  for (int i = 1; i <= tileCount(); ++i) h.tap("tile" + std::to_string(i));
  h.advance(4000);
  EXPECT_EQ(h.scene(), "levelScreen");
  auto gd = saved();
  EXPECT_EQ(gd.lives[1], 2);
  EXPECT_EQ(gd.score[1], 0);
  EXPECT_FALSE(gd.levelComplete);
}

TEST_F(Anagram, WrongWordClearsAfterASecondAndCanBeTriedAgain) {
  start("anagramRound", game(1, 2));
  spin();
  std::string word = solution("eAnagrams.txt");
  for (int i = 1; i <= tileCount(); ++i) h.tap("tile" + std::to_string(i));
  EXPECT_FALSE(h.shown("passButton"));
  h.advance(1100);
  EXPECT_TRUE(h.shown("tile1"));
  EXPECT_TRUE(h.shown("passButton"));
  spell(word);
  h.advance(10000);
  EXPECT_TRUE(saved().levelComplete);
}

TEST_F(Anagram, BonusGamePlaysTheCountedRecordWithoutMoney) {
  auto g = game(2, 1);
  g = bonusGame(g);
  g.anagramCount[1] = g.totaleAnagrams + 1;  // the first medium record
  start("anagramRound", g);
  EXPECT_FALSE(h.shown("skillInner"));
  EXPECT_EQ(text("infoText"), "ANAGRAM " + std::to_string(g.anagramCount[1]) + "/" +
                                  std::to_string(g.totaleAnagrams + g.totalmAnagrams + g.totalhAnagrams));
  EXPECT_EQ(tiles(), docLine("mAnagrams.txt", 2));
  EXPECT_FALSE(h.tap("passButton"));
  spell(docLine("mAnagrams.txt", 1));
  h.advance(8000);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = saved();
  EXPECT_EQ(gd.anagramCount[1], g.totaleAnagrams + 2);
  EXPECT_EQ(gd.score[1], 0);
  EXPECT_EQ(gd.mAnagramsAsked, g.mAnagramsAsked) << "the bonus game records nothing";
}

TEST_F(Anagram, BonusTimeUpCostsNoLife) {
  start("anagramRound", bonusGame(game(1, 1)));
  h.advance(60500);
  EXPECT_EQ(core::GUI()->livesHeart[5]->alpha, 1);
  h.advance(4000);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = saved();
  EXPECT_EQ(gd.lives[1], 5);
  EXPECT_EQ(gd.anagramCount[1], 1);
}

// The clue a clue token shows goes into the status line's box (290 x 50 at size 28): every
// shipped clue, written there by the fit rule, stays inside the box at a size still read at a
// glance; the long ones are the ones that shrink.
TEST_F(WordRound, EveryShippedClueFitsTheStatusLine) {
  auto box = h.app().stage().text({.text = " ", .w = 290, .h = 50, .size = 28, .name = "statusLine"});
  int clues = 0, shrunk = 0;
  for (const char* stem : {"eAnagrams", "mAnagrams", "hAnagrams"}) {
    std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + stem + ".json");
    ASSERT_TRUE(in.good()) << stem;
    auto text = core::decodeContainer(core::Json::parse(in));
    ASSERT_TRUE(text.has_value()) << stem;
    std::vector<std::string> lines;
    std::istringstream s(*text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    auto t = rounds::readAnagrams(lines);
    for (int n = 1; n < t.c; ++n, ++clues) {
      rounds::fitText(*box, t.Clue[n], 28);
      EXPECT_FALSE(box->overflows()) << stem << " " << n << " \"" << t.Clue[n] << "\"";
      EXPECT_GE(box->size(), 16) << stem << " " << n << " \"" << t.Clue[n] << "\"";
      if (box->size() < 28) ++shrunk;
    }
  }
  EXPECT_GT(clues, 100);
  EXPECT_GT(shrunk, 0) << "no clue is long enough to need the rule";
  std::cout << shrunk << " of " << clues << " clues written smaller\n";
}
