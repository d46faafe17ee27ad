// Scripted play of the word rounds (`play win` / `play lose`): a board round from the skill wheel
// and the help plaque to the end, the bonus game from its entry, and a win that first has to take
// back a wrong letter; each ends with the outcome the saved tables should show.
#include <string>

#include "engine/headless/script.h"
#include "fixture.h"

using namespace words_test;

namespace {

struct PlayCase {
  const char* scene;
  bool bonus, win;
  bool wrongFirst;  // a wrong first letter is placed before `play win` goes on
  const char* next;
};

class WordPlay : public WordRound, public ::testing::WithParamInterface<PlayCase> {
 protected:
  void run(const std::string& script) {
    auto r = eng::runScript(h.app(), script, shots.path());
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
  }
  // A shown tile or key whose letter is not the first of the solution.
  std::string wrongFirstLetter(bool anagram) {
    if (anagram) {
      std::string tiles;
      for (int i = 1; h.find("tile" + std::to_string(i)); ++i) tiles += text("tileLetter" + std::to_string(i));
      std::string word;
      for (int n = 2; !docLine("eAnagrams.txt", n).empty() && word.empty(); n += 3)
        if (docLine("eAnagrams.txt", n) == tiles) word = docLine("eAnagrams.txt", n - 1);
      for (int i = 1; i <= static_cast<int>(tiles.size()); ++i)
        if (!word.empty() && tiles[static_cast<std::size_t>(i - 1)] != word[0]) return "tile" + std::to_string(i);
      return {};
    }
    const std::string first = text("clueLetter1");
    for (int k = 1; k <= 10; ++k)
      if (text("keyLetter" + std::to_string(k)) != first) return "keyLetter" + std::to_string(k);
    return {};
  }
  testing_support::TempDir shots;
};

const PlayCase kCases[] = {
    {"anagramRound", false, true, false, "levelScreen"},
    {"anagramRound", false, true, true, "levelScreen"},
    {"anagramRound", false, false, false, "levelScreen"},
    {"anagramRound", true, true, false, "menu"},
    {"anagramRound", true, false, false, "menu"},
    {"catchphraseRound", false, true, false, "levelScreen"},
    {"catchphraseRound", false, true, true, "levelScreen"},
    {"catchphraseRound", false, false, false, "levelScreen"},
    {"catchphraseRound", true, true, false, "menu"},
    {"catchphraseRound", true, false, false, "menu"},
};

std::string caseName(const ::testing::TestParamInfo<PlayCase>& i) {
  const PlayCase& c = i.param;
  return std::string(c.scene[0] == 'a' ? "Anagram" : "Catchphrase") + (c.bonus ? "Bonus" : "Board") +
         (c.win ? "Win" : "Lose") + (c.wrongFirst ? "AfterAWrongLetter" : "");
}

}  // namespace

TEST_P(WordPlay, PlaysTheRoundToItsOutcome) {
  const PlayCase& c = GetParam();
  const bool anagram = std::string(c.scene) == "anagramRound";
  // AZTEC levels 2 and 5, with the help plaques not yet seen on the board.
  auto g = game(1, anagram ? 2 : 5);
  g.conhelp = g.catchhelp = false;
  if (c.bonus) g = bonusGame(g);
  start(c.scene, g);
  if (c.wrongFirst) {
    run("play win 2\n");  // the wheel, then the help plaque's close control
    const std::string wrong = wrongFirstLetter(anagram);
    ASSERT_FALSE(wrong.empty());
    ASSERT_TRUE(h.tap(wrong));
  }
  run(c.win ? "play win\n" : "play lose\n");
  EXPECT_EQ(h.scene(), c.next);

  const auto gd = saved();
  const int lives = c.bonus ? 5 : 3;
  EXPECT_EQ(gd.lives[1], c.win || c.bonus ? lives : lives - 1);
  if (c.bonus) {
    const int count = anagram ? gd.anagramCount[1] : gd.catchCount[1];
    EXPECT_EQ(count, c.win ? 2 : 1) << "a solve moves the bonus game on to the next item";
    EXPECT_EQ(gd.score[1], 0);
  } else {
    EXPECT_EQ(gd.levelComplete, c.win);
    EXPECT_EQ(gd.addShovel, c.win);
    EXPECT_EQ(gd.score[1] > 0, c.win);
    EXPECT_TRUE(anagram ? gd.conhelp : gd.catchhelp) << "the help plaque was shown and closed";
  }
  EXPECT_EQ(savedPlayers().Stats[1][8], c.win ? 1 : 0);
  if (c.wrongFirst) {
    EXPECT_EQ(plays("sounds/negativebeep.ogg"), 0) << "the wrong letter is taken back, never judged";
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, WordPlay, ::testing::ValuesIn(kCases), caseName);
