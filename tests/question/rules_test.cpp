// The question round's pure rules: forms, shuffle and marks, the dial, the 50:50 pair, the glyph
// layout, the ladders, the gambit's pot and bets, and the consensus ranks.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>

#include "rounds/questionRound/rules.h"

using namespace question;

namespace {

// A draw that replays a fixed list of numbers.
struct Scripted {
  std::deque<int> values;
  int operator()(int lo, int hi) {
    // The list must hold at least as many numbers as the code under test draws, since front() on
    // an empty deque is undefined. The range checks also test the caller: they fail if it asks for
    // bounds that exclude the scripted number.
    int v = values.front();
    values.pop_front();
    EXPECT_GE(v, lo);
    EXPECT_LE(v, hi);
    return v;
  }
};

Draw seeded(unsigned seed) {
  // The generator sits behind a shared pointer so that copies of the returned draw advance one
  // common stream. With an engine held by value, each copy would repeat the same numbers.
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*rng); };
}

}  // namespace

TEST(QuestionForms, EveryLevelOfEveryPyramid) {
  // Keyed by pyramid and level. A level left out is expected to be plain with N = 10 and its
  // pyramid's usual step, so an exception has to be listed even when its form is plain: pyramid 2
  // level 13 has N = 5.
  const std::map<std::pair<int, int>, FormSpec> listed = {
      {{1, 1}, {Form::plain, 10, 200}},      {{1, 13}, {Form::plain, 10, 200}},
      {{1, 6}, {Form::cashLadder, 10, 200}}, {{1, 7}, {Form::trueOrFalse, 2, 200}},
      {{1, 14}, {Form::trueOrFalse, 2, 200}}, {{1, 10}, {Form::fastLadder, 10, 60}},
      {{2, 1}, {Form::consensus, 5, 260}},   {{2, 10}, {Form::consensus, 5, 260}},
      {{2, 4}, {Form::cashLadder, 10, 160}}, {{2, 6}, {Form::gambit, 10, 600}},
      {{2, 16}, {Form::gambit, 10, 600}},    {{2, 9}, {Form::trueOrFalse, 5, 160}},
      {{2, 12}, {Form::fastLadder, 10, 50}}, {{2, 13}, {Form::plain, 5, 160}},
      {{3, 1}, {Form::gambit, 10, 600}},     {{3, 8}, {Form::gambit, 10, 600}},
      {{3, 5}, {Form::plain, 10, 140}},      {{3, 14}, {Form::plain, 10, 140}},
      {{3, 18}, {Form::plain, 10, 140}},     {{3, 6}, {Form::consensus, 10, 220}},
      {{3, 17}, {Form::consensus, 10, 220}}, {{3, 11}, {Form::trueOrFalse, 10, 140}},
      {{3, 19}, {Form::trueOrFalse, 10, 140}}, {{3, 13}, {Form::cashLadder, 10, 140}},
  };
  // Pyramids count from 1, so entry 0 of both arrays is only a filler.
  const double pyramidStep[] = {0, 200, 160, 140};
  const int levels[] = {0, 15, 18, 20};
  for (int d = 1; d <= 3; ++d)
    for (int l = 1; l <= levels[d]; ++l) {
      SCOPED_TRACE("pyramid " + std::to_string(d) + " level " + std::to_string(l));
      auto f = formFor(d, l);
      auto it = listed.find({d, l});
      FormSpec want = it != listed.end() ? it->second : FormSpec{Form::plain, 10, pyramidStep[d]};
      EXPECT_EQ(f.form, want.form) << formName(f.form);
      EXPECT_EQ(f.N, want.N);
      EXPECT_EQ(f.T, want.T);
    }
}

TEST(QuestionAnswers, ShuffleExchangesEachDrawnAnswerWithTheNextInTheRing) {
  Four a{"A", "B", "C", "D"};
  Scripted s{{1, 4, 2, 2}};
  shuffleAnswers(a, std::ref(s));
  // 1<->2: B A C D; 4<->1: D A C B; 2<->3: D C A B; 2<->3: D A C B
  EXPECT_EQ(a, (Four{"D", "A", "C", "B"}));
}

TEST(QuestionAnswers, ShuffleKeepsTheFourAnswersAndReachesEveryPanel) {
  auto draw = seeded(7);
  std::set<int> panelsOfRight;
  for (int i = 0; i < 200; ++i) {
    Four a{"right *", "b", "c", "d"};
    shuffleAnswers(a, draw);
    // Compared before readMarks, while the mark is still attached. A multiset ignores the order
    // but would show an answer that was lost or doubled.
    std::multiset<std::string> got(a.begin(), a.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"right *", "b", "c", "d"}));
    // readMarks changes the array in place: it cuts the mark off and returns the panel that held
    // it, counted from 1. Hence the index m.answer - 1 and the bare "right" below.
    auto m = readMarks(a, 1);
    panelsOfRight.insert(m.answer);
    EXPECT_EQ(a[size_t(m.answer - 1)], "right");
  }
  EXPECT_EQ(panelsOfRight, (std::set<int>{1, 2, 3, 4}));
}

TEST(QuestionAnswers, MarksGiveTheRightAnswerAndTheRanksAndAreCut) {
  Four a{"Paris", "Rome", "London *", "Madrid"};
  // The second argument is the previous answer, used only when no mark is found. Here the mark at
  // index 2 overrides it and gives panel 3.
  auto m = readMarks(a, 1);
  EXPECT_EQ(m.answer, 3);
  EXPECT_EQ(a, (Four{"Paris", "Rome", "London", "Madrid"}));

  Four unmarked{"a", "b", "c", "d"};
  EXPECT_EQ(readMarks(unmarked, 4).answer, 4);  // no mark keeps the previous answer

  Four c{"Dog *", "Cat", "Fish", "Bird"};
  // Marks go on by position, so the answers must still be in content order, from rank 1 to rank 4;
  // marking after a shuffle would rank the panels instead.
  appendConsensusMarks(c);
  EXPECT_EQ(c, (Four{"Dog *", "Cat +", "Fish #", "Bird ="}));
  // Stands in for a shuffle. "Dog *" moves to panel 4 and "Bird =" to panel 1, so the ranks below
  // show that a rank travels with its mark and not with its panel.
  std::swap(c[0], c[3]);
  auto r = readMarks(c, 1);
  EXPECT_EQ(r.answer, 4);
  EXPECT_EQ(r.rankOf(4), 1);
  EXPECT_EQ(r.rankOf(2), 2);
  EXPECT_EQ(r.rankOf(3), 3);
  EXPECT_EQ(r.rankOf(1), 4);
  EXPECT_EQ(c, (Four{"Bird", "Cat", "Fish", "Dog"}));
}

TEST(QuestionAnswers, TrueOrFalseReadsOnlyTheFirstCharacter) {
  // In the first three checks the fallback is the opposite of the expected answer, so returning it
  // unread would fail. For "x" and the empty string the result equals the fallback.
  EXPECT_EQ(trueOrFalseAnswer("t", 2), 1);
  EXPECT_EQ(trueOrFalseAnswer("true", 2), 1);
  EXPECT_EQ(trueOrFalseAnswer("false", 1), 2);
  EXPECT_EQ(trueOrFalseAnswer("x", 2), 2);
  EXPECT_EQ(trueOrFalseAnswer("", 1), 1);
}

TEST(QuestionDial, SixRightThenAMissAndTheTurnsAlternate) {
  int m = 1;
  std::vector<int> paid;
  for (int i = 0; i < 6; ++i) {
    // The multiplier is noted before it is raised: an answer is paid at the value standing when it
    // is given. The fifth and sixth answers both pay 5, the cap.
    paid.push_back(m);
    m = multiplierAfterRight(m);
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(multiplierAfterMiss(), 1);
  // DialTurns remembers the direction of its last turn, so one object has to serve successive
  // turns; a new one starts again at 360.
  DialTurns t;
  EXPECT_EQ(t.next(), 360);
  EXPECT_EQ(t.next(), -360);
  EXPECT_EQ(t.next(), 360);
}

TEST(QuestionClue, PairNeverHoldsTheRightAnswerAndEveryOtherPairComes) {
  auto draw = seeded(3);
  for (int answer = 1; answer <= 4; ++answer) {
    std::map<int, int> seen;
    for (int i = 0; i < 600; ++i) {
      // k numbers the six pairs of the four panels, from 1 for (1, 2) to 6 for (3, 4). Three of
      // them leave out a given answer: for answer 1 these are (2, 3), (2, 4) and (3, 4).
      int k = drawCluePair(answer, draw);
      auto [a, b] = cluePair(k);
      ASSERT_NE(a, answer);
      ASSERT_NE(b, answer);
      ++seen[k];
    }
    EXPECT_EQ(seen.size(), 3u) << "answer " << answer;
    for (auto [k, n] : seen) EXPECT_GT(n, 120) << "pair " << k;  // about 200 each
  }
  EXPECT_EQ(cluePair(1), (std::pair{1, 2}));
  EXPECT_EQ(cluePair(6), (std::pair{3, 4}));
  EXPECT_EQ(cluePathFile(4), "questionCluePath4.json");
}

// Glyph layout: (first x, y) of each line and the pitch, read off the placed glyphs.
namespace {
struct Line {
  double y;
  double firstX, lastX;
  int glyphs;
};
// Rebuilds the lines from a flat glyph list. It relies on the glyphs coming line by line, since a
// change of y opens a new entry; a return to an earlier y would count as another line.
std::vector<Line> lines(const std::vector<Glyph>& gs) {
  std::vector<Line> out;
  for (auto& g : gs) {
    // Opens with a count of 0 because the two statements below also run for this first glyph.
    if (out.empty() || out.back().y != g.y) out.push_back({g.y, g.x, g.x, 0});
    out.back().lastX = g.x;
    ++out.back().glyphs;
  }
  return out;
}
}  // namespace

TEST(QuestionGlyphs, OneAndTwoLinesAtEveryPitch) {
  // At pitch 30 a line of n characters starts at -(n - 1) x 15, blanks included: "Hello" runs from
  // -60 to 60. "ABCDEF GHIJKL" has 13 characters, so it starts at -180, yet only 12 glyphs since
  // the blank places none.
  struct Case {
    std::string text;
    std::vector<Line> want;
  } cases[] = {
      {"Hello", {{0, -60, 60, 5}}},
      {"ABCDEF GHIJKL", {{0, -180, 180, 12}}},                   // 13 positions: one line
      {"ABCDEFG HIJKLM", {{-20, -90, 90, 7}, {20, -75, 75, 6}}},  // 14: breaks after word 1
      {"ABCDEF GHIJKL MN OPQRSTU", {{-20, -180, 180, 12}, {20, -135, 135, 9}}},
      {"ABCDEFGHIJKLMNOP", {{0, -205, -205 + 15 * 26, 16}}},  // one long word at pitch 26
      // A first word of 14+ letters: everything on the lower line at pitch 24.
      {"ABCDEFGHIJKLMN OP", {{20, -240 + 40, -200 + 16 * 24, 16}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = lines(layoutAnswer(c.text));
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].y, c.want[i].y);
      EXPECT_DOUBLE_EQ(got[i].firstX, c.want[i].firstX);
      EXPECT_DOUBLE_EQ(got[i].lastX, c.want[i].lastX);
      EXPECT_EQ(got[i].glyphs, c.want[i].glyphs);
    }
  }
}

TEST(QuestionGlyphs, SecondLineOfFifteenOrMoreAtPitch24AndSixWordsUncentred) {
  // Words of 5, 5 and 16: the rest (16) runs at pitch 24 from -(16 - 1) x 15 + 40.
  auto l = lines(layoutAnswer("ABCDE FGHIJ KLMNOPQRSTUVWXYZ"));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_DOUBLE_EQ(l[0].y, -20);
  EXPECT_DOUBLE_EQ(l[0].firstX, -(11 - 1) * 15.0);
  EXPECT_DOUBLE_EQ(l[1].y, 20);
  // The text has 28 characters, and the first two words with their blanks use 12, leaving 16. So
  // 28 - 13 is the rest less one, and the line starts at -225 + 40 = -185 and ends at 175.
  EXPECT_DOUBLE_EQ(l[1].firstX, -(28 - 13) * 15.0 + 40);
  EXPECT_DOUBLE_EQ(l[1].lastX - l[1].firstX, 15 * 24.0);

  // Six words: the first line starts where one line would, on the centre line; the break 40 below.
  std::string six = "AB CD EF GH IJ KLMNOPQ";
  auto s = lines(layoutAnswer(six));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_DOUBLE_EQ(s[0].y, 0);
  // The start counts all 22 characters of the text, not just those on the first line: -21 x 15 =
  // -315.
  EXPECT_DOUBLE_EQ(s[0].firstX, -(double(six.size()) - 1) * 15);
  EXPECT_DOUBLE_EQ(s[1].y, 40);
}

TEST(QuestionGlyphs, FramesBlanksAndStrangeCharacters) {
  // A frame is the character code less 31: blank is 32 - 31 = 1 and 'z' is 122 - 31 = 91. Codes
  // without a frame of their own, such as '~' and 200, show the question mark.
  EXPECT_EQ(glyphFrame(' '), 1);
  EXPECT_EQ(glyphFrame('z'), 91);
  EXPECT_EQ(glyphFrame('A'), 'A' - 31);
  EXPECT_EQ(glyphFrame('~'), '?' - 31);
  EXPECT_EQ(glyphFrame(200), '?' - 31);
  EXPECT_TRUE(layoutAnswer("").empty());
  // Two blanks in a row: an empty word, two empty cells between the words.
  auto g = layoutAnswer("AB  CD");
  ASSERT_EQ(g.size(), 4u);
  // pos counts from 1 and includes the blanks: A and B are 1 and 2, the blanks 3 and 4, C is 5. B
  // to C is therefore three cells of 30.
  EXPECT_EQ(g[2].pos, 5);
  EXPECT_DOUBLE_EQ(g[2].x - g[1].x, 3 * 30.0);
  for (auto& x : g) EXPECT_NE(x.frame, 1);
}

TEST(QuestionLayoutCheck, FlagsAnswersThatRunPastTheirPanel) {
  auto q = layoutQuestion("Which is right?", Four{"Yes", "ABCDEFGHIJKLMNOPQR", "No", "Caf\xe9"}, 1422, 800);
  EXPECT_EQ(q.font, "Helsinki");
  EXPECT_GT(q.textBox.w, 0);
  EXPECT_FALSE(q.answers[0].overrunsPanel);
  EXPECT_TRUE(q.answers[1].overrunsPanel);
  EXPECT_TRUE(q.answers[3].unknownChars);
  auto c3 = panelCentre(3, 1422, 800);
  // layoutQuestion gives screen positions: the panel's centre is added to the offsets of
  // layoutAnswer. "No" has two characters, so its first glyph lies 15 left of the centre.
  EXPECT_DOUBLE_EQ(q.answers[2].glyphs[0].x, c3.x - 15);
  EXPECT_DOUBLE_EQ(q.answers[2].glyphs[0].y, c3.y);
}

TEST(QuestionLadder, RungsPrizesAndLifeLoss) {
  EXPECT_DOUBLE_EQ(rungY(1, 800), 800 - 547);
  EXPECT_DOUBLE_EQ(rungY(11, 800), 800 + 339);
  const Money prizes[] = {0, 500, 1000, 2000, 5000, 10000, 15000, 25000, 50000, 75000, 100000};
  for (int r = 1; r <= 11; ++r) {
    EXPECT_EQ(ladderPrize(r), prizes[r - 1]);
    // The prize is paid in kLadderPaySteps equal parts. Each prize must divide evenly, or the
    // parts would add up to less than the rung promises.
    EXPECT_EQ(ladderStepAmount(r) * kLadderPaySteps, prizes[r - 1]);
  }
  EXPECT_EQ(ladderAfterRight(10), 11);
  EXPECT_EQ(ladderAfterRight(11), 11);
  struct Case {
    Form f;
    int rung;
    int after;
    bool life;
  } cases[] = {
      {Form::cashLadder, 1, 1, true}, {Form::cashLadder, 5, 4, true}, {Form::fastLadder, 3, 2, false},
      {Form::fastLadder, 2, 1, true}, {Form::fastLadder, 1, 1, true}, {Form::fastLadder, 11, 10, false},
  };
  // A miss drops one rung but not below 1. The cash ladder takes a life even from rung 5; the fast
  // ladder does so only when the player ends on rung 1, so 3 to 2 is free and 2 to 1 is not.
  for (auto c : cases) {
    auto m = ladderAfterMiss(c.f, c.rung);
    EXPECT_EQ(m.rung, c.after) << formName(c.f) << " rung " << c.rung;
    EXPECT_EQ(m.lifeLost, c.life) << formName(c.f) << " rung " << c.rung;
  }
}

TEST(QuestionGambit, TapsKeepThePotPlusBetsConstant) {
  auto draw = seeded(11);
  Gambit g;
  for (int i = 0; i < 2000; ++i) {
    // Even taps add a step to a bet and odd ones take it back, two numbers to a panel: 2 is plus
    // on panel 1, 6 is plus on panel 3. Many random taps are refused, and those too must leave the
    // total unchanged.
    g.tap(draw(1, 8));
    ASSERT_EQ(g.total(), kGambitPot);
    ASSERT_GE(g.pot, 0);
    for (int k = 1; k <= 4; ++k) {
      ASSERT_GE(g.bets[size_t(k)], 0);
      ASSERT_LE(g.bets[size_t(k)], kGambitPot);
      ASSERT_EQ(g.bets[size_t(k)] % kGambitStep, 0);
    }
  }
  Gambit empty;
  EXPECT_FALSE(empty.tap(1));  // minus with no bet
  // A step is 50, so twenty taps move the whole pot of 1000 onto panel 1.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(empty.tap(2));
  EXPECT_FALSE(empty.tap(4));  // plus with the pot at 0
  EXPECT_TRUE(empty.canBet());
  EXPECT_FALSE(empty.tap(9));
}

TEST(QuestionGambit, SettlementKeepsOnlyTheRightBetAndAPassGivesAllBack) {
  Gambit g;
  for (int i = 0; i < 10; ++i) {
    g.tap(2);
    g.tap(6);
  }  // 500 on panel 1, 500 on panel 3
  // An untouched pot cannot be played: canBet needs money on a panel.
  EXPECT_FALSE(Gambit{}.canBet());
  ASSERT_TRUE(g.canBet());
  Gambit counted = g;
  // Ten steps of 50 return the 500 on panel 3 to the pot, while the 500 on panel 1 is cleared in
  // the same steps. settle does the same in one call. Both work on copies, so g keeps its bets for
  // the last check.
  const int steps = counted.settleSteps(3);
  EXPECT_EQ(steps, 10);
  for (int i = 0; i < steps; ++i) counted.settleStep();
  EXPECT_EQ(counted.pot, 500);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(counted.bets[size_t(k)], 0);
  Gambit whole = g;
  whole.settle(3);
  EXPECT_EQ(whole.pot, 500);
  EXPECT_EQ(g.settleSteps(2), 0);  // nothing on the right answer: lost

  Gambit p;
  // A pot below the full amount shows that a pass returns the bets and does not reset the pot:
  // five taps move 250 to panel 2, and 500 + 250 gives 750 again.
  p.pot = 750;
  for (int i = 0; i < 5; ++i) p.tap(4);
  p.passBack();
  EXPECT_EQ(p.pot, 750);
  EXPECT_EQ(p.bets, (std::array<int, 5>{}));
}

TEST(QuestionGambit, Texts) {
  // Amounts are in thousands, so 950 reads $950,000 and 1000 needs a second comma. At zero the two
  // texts differ: the pot shows one leading digit, the bet three.
  EXPECT_EQ(potText(1000), "POT $1,000,000");
  EXPECT_EQ(potText(950), "POT $950,000");
  EXPECT_EQ(potText(0), "POT $0,000");
  EXPECT_EQ(betText(0), "BET $000,000");
  EXPECT_EQ(betText(1000), "BET $1,000,000");
  EXPECT_EQ(betText(350), "BET $350,000");
  EXPECT_EQ(gambitWinText(990), "WIN $990,000");
}

TEST(QuestionGambit, HelpIsBuiltWheneverItIsDue) {
  // absent -> 1 on any question round; a gambit level raises it to 2, then 3; 3 stays until the
  // second page was reached (5).
  EXPECT_EQ(gambitCountOnEntry(1), 2);
  EXPECT_EQ(gambitCountOnEntry(2), 3);
  EXPECT_EQ(gambitCountOnEntry(3), 3);
  EXPECT_EQ(gambitCountOnEntry(5), 5);
  EXPECT_TRUE(gambitHelpDue(2));
  EXPECT_TRUE(gambitHelpDue(3));  // shown again after an unfinished second help: it has pages
  EXPECT_FALSE(gambitHelpDue(5));
  EXPECT_NE(gambitHelpPages(3).first, gambitHelpPages(2).first);
  EXPECT_FALSE(gambitHelpPages(3).second.empty());
}

TEST(QuestionConsensus, RanksLabelsAndTargetCount) {
  const int takes[] = {10000, 7000, 5000, 1000};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(rankTakes(r), takes[r - 1]);
    EXPECT_EQ(rankSteps(r) * 1000, takes[r - 1]);
    // The rank labels use pictures 2 to 5 and the value labels 6 to 9, so the two sets do not
    // overlap.
    EXPECT_EQ(rankLabelPicture(r), r + 1);
    EXPECT_EQ(valueLabelPicture(r), r + 5);
  }
  // A rank-1 answer with $4,000 left: 0 after four steps, and it stays there.
  int t = 4000;
  // Rank 1 takes ten steps of 1000; the last six find the target at 0 and must not push it below.
  for (int i = 0; i < rankSteps(1); ++i) t = targetStep(t);
  EXPECT_EQ(t, 0);
  // EGYPT $45,000: four rank-1 answers and one rank-3 answer reach 0 exactly.
  t = 45000;
  // Four times ten steps and once five make 45 steps of 1000.
  for (int r : {1, 1, 1, 1, 3})
    for (int i = 0; i < rankSteps(r); ++i) t = targetStep(t);
  EXPECT_EQ(t, 0);
  // The range is in thousands, while targetStep and targetText work in whole dollars: 45 here is
  // the $45,000 above.
  EXPECT_EQ(targetRange(2), (std::pair{25, 45}));
  EXPECT_EQ(targetRange(3), (std::pair{50, 90}));
  EXPECT_EQ(targetText(50000), "TARGET 50000");
  EXPECT_EQ(consensusWinText(45000), "WIN $45000");
  EXPECT_DOUBLE_EQ(sensTextWidth(1), 490);
  EXPECT_DOUBLE_EQ(sensTextWidth(9), 112);
}
