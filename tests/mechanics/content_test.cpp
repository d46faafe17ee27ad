// The content loaders over empty, short and broken files, the marks, the file choice and the
// content difficulty.
#include <gtest/gtest.h>

#include "rounds/mechanics/content.h"
#include "support/harness.h"

using namespace rounds;
using testing_support::TempDir;

namespace {

// Feeds small text files and a saved game to the content loaders and checks which records a round
// could draw. The files go into a temporary directory, and loadQuestions picks its file by the
// saved Gamedata, so the game is saved before the load. Records are numbered from 1, and c ends
// one past the last complete record, so c = 1 means there is nothing to draw. The choice tests at
// the end need no files: they fill a Gamedata in memory and ask for the file names or the usable
// catchphrases.
class Loaders : public ::testing::Test {
 protected:
  // A failed ASSERT returns from this helper only, so the test body would still go on to its load.
  void write(const std::string& name, const std::string& text) { ASSERT_TRUE(files.write(name, text)); }
  void saveGame(const core::Gamedata& gd) { ASSERT_TRUE(gd.save(files)); }
  // Declared before files, which is built from its path; members are constructed in this order and
  // destroyed in reverse.
  TempDir dir;
  eng::Files files{dir.path(), dir.path()};
};

core::Gamedata board(int started, int d, int multi, int level) {
  core::Gamedata gd;
  gd.startingPlayers = started;
  gd.difficultyLevel = d;
  gd.multiDiff = multi;
  gd.level = level;
  return gd;
}

}  // namespace

TEST_F(Loaders, EmptyAndMissingFilesGiveNothingToDraw) {
  write("easy.txt", "");
  saveGame(board(1, 1, 0, 2));
  auto q = loadQuestions(files);
  EXPECT_EQ(q.c, 1);
  EXPECT_FALSE(q.usable(1));
  EXPECT_EQ(loadTrueorFalse(files).c, 1) << "a missing file reads as empty";
  EXPECT_EQ(loadAnagrams(files).c, 1);
}

TEST_F(Loaders, ATrailingIncompleteRecordIsNeverUsed) {
  // 5 x 2 + 3 lines: two records, and three lines of a third.
  write("easy.txt",
        "Q1\nA *\nB\nC\nD\n"
        "Q2\nE\nF *\nG\nH\n"
        "Q3\nI *\nJ");
  saveGame(board(1, 1, 0, 2));
  // 13 lines at five to a record fill two, so c stops at 3 while record 3 holds only what was left
  // over.
  auto q = loadQuestions(files);
  EXPECT_EQ(q.c, 3);
  EXPECT_TRUE(q.usable(1));
  EXPECT_TRUE(q.usable(2));
  EXPECT_FALSE(q.usable(3));
  EXPECT_EQ(q.question[3], "Q3") << "the tail is stored under c";
  EXPECT_EQ(q.ans_2[2], "F *") << "answers are kept with their marks";
}

TEST_F(Loaders, OnlyATrailingMarkCountsAndRecordsWithoutOneAreSkipped) {
  write("easy.txt",
        "Which is right?\nTwo + two\nFour *\nA#B\nx=y\n"      // signs inside answers are text
        "No mark at all?\nA\nB\nC\nD\n"                        // no right answer
        "Two marks?\nA *\nB *\nC\nD\n"                         // two right answers
        "Mark not at the end?\nA* \nB\nC\nD\n"                 // "*" but not the trailing " *"
        "A consensus mark in a plain question?\nA *\nB +\nC\nD\n"
        "Fine again?\nA\nB\nC\nD *");
  saveGame(board(1, 1, 0, 2));
  auto q = loadQuestions(files);
  ASSERT_EQ(q.c, 7);
  // Index 0 is padding, so that expected[n] belongs to record n.
  const bool expected[7] = {false, true, false, false, false, false, true};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(q.usable(n), expected[n]) << "record " << n;
  EXPECT_EQ(answerMark("Four *"), '*');
  EXPECT_EQ(answerMark("Two + two"), 0);
  EXPECT_EQ(answerMark("A* "), 0);
  EXPECT_EQ(answerMark("*"), 0) << "a mark needs its blank";
  EXPECT_EQ(withoutMark("Four *"), "Four");
  EXPECT_EQ(withoutMark("Two + two"), "Two + two");
  EXPECT_EQ(withoutMark("B +"), "B");
}

TEST_F(Loaders, CarriageReturnsAreDroppedAndAnswersKeepToTheGlyphSheet) {
  // The two UTF-8 bytes of the accented letter in the first answer become a blank each, as do the
  // braces, the tilde and the tab, so an answer keeps its length in bytes.
  write("easy.txt", "Caf\xc3\xa9?\r\nna\xc3\xafve *\r\nBraces {}\r\nTilde ~\r\nTab\there\r\n");
  saveGame(board(1, 1, 0, 2));
  auto q = loadQuestions(files);
  ASSERT_EQ(q.c, 2);
  EXPECT_TRUE(q.usable(1)) << "the mark survives a carriage return";
  EXPECT_EQ(q.ans_1[1], "na  ve *");
  EXPECT_EQ(q.ans_2[1], "Braces   ");
  EXPECT_EQ(q.ans_3[1], "Tilde  ");
  EXPECT_EQ(q.ans_4[1], "Tab here");
  EXPECT_EQ(q.question[1], "Caf\xc3\xa9?") << "the question is drawn in the font, not the glyph sheet";
  // The literal is split because b is a hex digit and would otherwise be read into the escape
  // before it.
  EXPECT_EQ(glyphSafe(std::string("a\x7f" "b\x01z")), "a b z");
}

TEST_F(Loaders, ConsensusRecordsMarkOnlyTheMostGivenAnswer) {
  write("sensus.txt",
        "Name a fruit\nApple *\nBanana\nCherry\nDate\n"
        "Name a colour\nRed\nBlue *\nGreen\nPink\n"
        "Name a pet\nDog *\nCat +\nFish\nBird\n");
  // One player on EGYPT at level 10 is given sensus.txt, so the records above are judged by the
  // consensus rule.
  saveGame(board(1, 2, 0, 10));
  auto q = loadQuestions(files);
  EXPECT_TRUE(q.consensus);
  ASSERT_EQ(q.c, 4);
  EXPECT_TRUE(q.usable(1));
  EXPECT_FALSE(q.usable(2)) << "the mark belongs on the first answer";
  EXPECT_FALSE(q.usable(3)) << "the other answers carry none in the file";
}

TEST_F(Loaders, TrueOrFalseReadsTheFirstCharacter) {
  // Nine lines make four pairs; Tail has no answer line, which leaves record 5 incomplete.
  write("TrueorFalse.txt", "Sky is blue\ntrue\nFire is cold\nfalse\nMaybe\nyes\nOdd\n\nTail");
  auto t = loadTrueorFalse(files);
  ASSERT_EQ(t.c, 5);
  EXPECT_EQ(t.ans_1[1], "t");
  EXPECT_EQ(t.ans_1[2], "f");
  EXPECT_TRUE(t.usable(1));
  EXPECT_TRUE(t.usable(2));
  EXPECT_FALSE(t.usable(3)) << "neither t nor f";
  EXPECT_FALSE(t.usable(4)) << "an empty answer";
  EXPECT_FALSE(t.usable(5));
}

TEST_F(Loaders, AnagramsNeedTilesAsLongAsTheSolution) {
  // Record 2 has 6 characters against 8, counting the blank. In record 3 both lines are empty:
  // equal lengths of 0 do not make it usable.
  write("mAnagrams.txt", "PYRAMID\nDIRAMPY\nA tomb\nSPHINX\nXNIHPS S\nA riddler\n\n\nNothing");
  saveGame(board(3, 1, 2, 3));  // a game of several players on the AZTEC board, chosen EGYPT
  auto a = loadAnagrams(files);
  ASSERT_EQ(a.c, 4);
  EXPECT_EQ(a.anagram[1], "PYRAMID");
  EXPECT_EQ(a.AnagramAnswer[1], "DIRAMPY");
  EXPECT_EQ(a.Clue[1], "A tomb");
  EXPECT_TRUE(a.usable(1));
  EXPECT_FALSE(a.usable(2));
  EXPECT_FALSE(a.usable(3));
}

TEST(ContentChoice, DifficultyAndFiles) {
  struct Case {
    const char* what;
    int started, d, multi, level;
    bool bonus;
    const char* questions;
    const char* anagrams;
  };
  const Case cases[] = {
      {"one player, AZTEC", 1, 1, 0, 1, false, "easy.txt", "eAnagrams.txt"},
      {"one player, EGYPT level 1 is consensus", 1, 2, 0, 1, false, "sensus.txt", "mAnagrams.txt"},
      {"one player, EGYPT level 10 is consensus", 1, 2, 0, 10, false, "sensus.txt", "mAnagrams.txt"},
      {"one player, VEGAS level 6 and 17", 1, 3, 0, 17, false, "sensus.txt", "hAnagrams.txt"},
      {"one player, VEGAS level 1", 1, 3, 0, 1, false, "hard.txt", "hAnagrams.txt"},
      {"several on AZTEC, chosen EGYPT: not consensus", 2, 1, 2, 10, false, "medium.txt", "mAnagrams.txt"},
      {"several on EGYPT: consensus", 2, 2, 2, 1, false, "sensus.txt", "mAnagrams.txt"},
      {"bonus after a multiplayer game uses difficultyLevel", 3, 2, 1, 3, true, "medium.txt", "mAnagrams.txt"},
      {"a broken multiDiff reads easy", 2, 1, 0, 2, false, "easy.txt", "eAnagrams.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    core::Gamedata gd = board(c.started, c.d, c.multi, c.level);
    // firstGame marks the bonus game. Its row has multiDiff 1 and difficultyLevel 2, so the file
    // names show which of the two fields was read.
    if (c.bonus) gd.firstGame = true;
    EXPECT_EQ(questionFile(gd), c.questions);
    EXPECT_EQ(anagramFile(gd), c.anagrams);
  }
}

TEST(ContentChoice, CatchphrasesMustBeThereAndNotBlank) {
  core::Gamedata gd;
  // The list counts from 1. A trailing blank does no harm, while an entry of nothing but blanks is
  // refused.
  gd.catchphraseData = core::List<std::string>{"ONE ", "  ", "THREE "};
  EXPECT_TRUE(catchphraseUsable(gd, 1));
  EXPECT_FALSE(catchphraseUsable(gd, 2));
  EXPECT_TRUE(catchphraseUsable(gd, 3));
  EXPECT_FALSE(catchphraseUsable(gd, 4)) << "a total longer than the list";
  EXPECT_FALSE(catchphraseUsable(gd, 0));
}
