// The word rounds' own rules: tile places, the judge, the bonus record, the phrase split, the
// keyboard letters, the clue cells, the bonus phrase wrap and the checks that refuse records the
// screen cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "rounds/words/anagram.h"
#include "rounds/words/phrase.h"

using namespace rounds::words;

TEST(AnagramRules, TileRowIsCentredLeftOfMiddleAndTwelveFit) {
  const double w = 1422;
  for (int n = 1; n <= 12; ++n) {
    double mid = (tileX(1, n, w) + tileX(n, n, w)) / 2;
    EXPECT_DOUBLE_EQ(mid, w / 2 - 25) << n;
    EXPECT_DOUBLE_EQ(tileX(2, n, w) - tileX(1, n, w), 110);
  }
  EXPECT_DOUBLE_EQ(tileX(1, 7, w), (w - 770) / 2 - 80 + 110);
  EXPECT_GE(tileX(1, 12, w) - 50, 0);
  EXPECT_LE(tileX(12, 12, w) + 50, w);
  EXPECT_LT(tileX(1, 13, w) - 50, 0);
  EXPECT_DOUBLE_EQ(tileRowY(800), 504);
  EXPECT_DOUBLE_EQ(answerRowY(800), 344);
}

TEST(AnagramRules, JudgeComparesEveryPlace) {
  EXPECT_TRUE(judge("POTATO", "POTATO"));
  EXPECT_FALSE(judge("POTATP", "POTATO"));
  EXPECT_FALSE(judge("OPTATO", "POTATO"));
  EXPECT_FALSE(judge("", ""));
}

TEST(AnagramRules, PlayableRecordsOnly) {
  struct Case {
    AnagramRecord r;
    bool playable;
  } cases[] = {
      {{"POTATO", "OTAPTO", "Mashed"}, true},
      {{"ABCDEFGHIJKL", "LKJIHGFEDCBA", ""}, true},     // twelve tiles fit
      {{"ABCDEFGHIJKLM", "MLKJIHGFEDCBA", ""}, false},  // thirteen run off the screen
      {{"POT", "OTAPTO", ""}, false},                   // solution shorter than the tiles
      {{"POTATOES", "OTAPTO", ""}, false},              // longer: never judged whole
      {{"", "", "clue"}, false},                        // no tile at all
  };
  for (const auto& c : cases) EXPECT_EQ(anagramPlayable(c.r), c.playable) << c.r.solution;
}

TEST(AnagramRules, BonusCountFallsIntoItsBand) {
  // 10 easy, 5 medium records.
  struct Case {
    int count, d, record;
  } cases[] = {{1, 1, 1}, {10, 1, 10}, {11, 2, 1}, {15, 2, 5}, {16, 3, 1}, {20, 3, 5}};
  for (const auto& c : cases) {
    auto b = bonusAnagram(c.count, 10, 5);
    EXPECT_EQ(b.difficulty, c.d) << c.count;
    EXPECT_EQ(b.record, c.record) << c.count;
  }
}

TEST(PhraseRules, SplitsAtEveryBlank) {
  auto p = splitPhrase("SITTING DUCK ");
  ASSERT_EQ(p.words.size(), 2u);
  EXPECT_EQ(p.words[0], "SITTING");
  EXPECT_EQ(p.words[1], "DUCK");
  EXPECT_EQ(p.solution, "SITTINGDUCK");
  EXPECT_EQ(p.tail, "");
  // Without its closing blank the last word is left over; without any blank there is no word.
  EXPECT_EQ(splitPhrase("SITTING DUCK").words.size(), 1u);
  EXPECT_EQ(splitPhrase("SITTING DUCK").tail, "DUCK");
  EXPECT_TRUE(splitPhrase("DUCK").words.empty());
}

TEST(PhraseRules, KeyboardHoldsThePhraseLettersAndFillersInOrder) {
  std::mt19937 rng(7);
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto p = splitPhrase("SITTING DUCK ");
  EXPECT_EQ(distinctLetters(p.pool), "CDGIKNSTU");
  for (int round = 0; round < 50; ++round) {
    auto keys = keyboardLetters(p, draw);
    std::string s(keys.begin(), keys.end());
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 10u);
    for (char c : std::string("CDGIKNSTU")) EXPECT_NE(s.find(c), std::string::npos);
    for (char c : s) EXPECT_TRUE(c >= 'A' && c <= 'Z');
  }
  // Ten distinct characters get no filler; one gets nine; an apostrophe sorts first.
  auto ten = keyboardLetters(splitPhrase("ABCDE FGHIJ "), draw);
  EXPECT_EQ(std::string(ten.begin(), ten.end()), "ABCDEFGHIJ");
  auto one = keyboardLetters(splitPhrase("AAA "), draw);
  EXPECT_EQ(std::count(one.begin(), one.end(), 'A'), 1);
  auto apos = keyboardLetters(splitPhrase("DON'T "), draw);
  EXPECT_EQ(apos[0], '\'');
}

TEST(PhraseRules, ClueLettersAreTheOddCellsAcrossWords) {
  auto p = splitPhrase("SITTING DUCK ");
  std::string shown;
  for (int i : clueCells(static_cast<int>(p.solution.size()))) shown += p.solution[static_cast<std::size_t>(i - 1)];
  EXPECT_EQ(shown, "STIGUK");
  EXPECT_TRUE(clueCells(0).empty());
  EXPECT_EQ(clueCells(2), std::vector<int>{1});
}

TEST(PhraseRules, BonusPhraseWrapsAfterTheLast) {
  EXPECT_EQ(nextCatchCount(1, 100), 2);
  EXPECT_EQ(nextCatchCount(99, 100), 100);
  EXPECT_EQ(nextCatchCount(100, 100), 1);
}

TEST(PhraseRules, GridPlaces) {
  EXPECT_DOUBLE_EQ(cellX(1, 1422), 568.8);
  EXPECT_DOUBLE_EQ(cellX(10, 1422), 568.8 + 774);
  EXPECT_DOUBLE_EQ(rowY(1, 2, 800), (800 - 192) / 2.0 - 20);
  EXPECT_DOUBLE_EQ(rowY(2, 2, 800) - rowY(1, 2, 800), 90);
  EXPECT_DOUBLE_EQ(keyX(1), 196);
  EXPECT_DOUBLE_EQ(keyX(10), 196 + 116 * 9);
  EXPECT_DOUBLE_EQ(keyY(800), 600);
}

TEST(PhraseRules, PlayablePhrasesOnly) {
  struct Case {
    const char* text;
    bool playable;
  } cases[] = {
      {"SITTING DUCK ", true},
      {"ABCDEFGHIJ ", true},          // ten letters fill the row
      {"ABCDEFGHIJA ", false},        // eleven run past the right edge
      {"SITTING DUCK", false},        // the last word has no closing blank
      {"DUCK", false},                // no blank: no word at all
      {"", false},
      {"ABCDEF GHIJK ", false},       // eleven distinct letters for ten keys
      {"A B C D E ", true},           // five rows fit above the keys on a 16:9 screen
      {"A B C D E F ", false},        // six do not
  };
  for (const auto& c : cases) EXPECT_EQ(phrasePlayable(c.text, 1422, 800), c.playable) << '"' << c.text << '"';
}
