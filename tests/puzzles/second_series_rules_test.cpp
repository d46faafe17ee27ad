// The pure rules of the spot-the-difference, shape-path, word-search and peg rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "puzzles/puzzleRound10/rules.h"
#include "puzzles/puzzleRound11/rules.h"
#include "puzzles/puzzleRound12/rules.h"
#include "puzzles/puzzleRound9/rules.h"

namespace {

// ----- spot the difference ------------------------------------------------------------------

TEST(SpotRules, RingFilesAndCountFilesAreReadOnlyWhenWhole) {
  using namespace puzzles::spot;
  const std::vector<std::string> ten = {"40", "-100", "60", "0", "80", "20", "100", "40", "120", "-60"};
  auto r = parseRings(ten);
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)[0].x, 40);
  EXPECT_EQ((*r)[0].y, -100);
  EXPECT_EQ((*r)[4].y, -60);
  auto longer = ten;
  longer.push_back("junk");  // lines after the tenth are not used
  EXPECT_TRUE(parseRings(longer));
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  } bad[] = {{"empty", {}},
             {"nine lines", {ten.begin(), ten.end() - 1}},
             {"a word", {"40", "-100", "x", "0", "80", "20", "100", "40", "120", "-60"}},
             {"a blank", {"40", "-100", "", "0", "80", "20", "100", "40", "120", "-60"}},
             {"trailing text", {"40px", "-100", "60", "0", "80", "20", "100", "40", "120", "-60"}}};
  for (const auto& c : bad) EXPECT_FALSE(parseRings(c.lines)) << c.what;

  EXPECT_EQ(parseTotal({"12"}), 12);
  EXPECT_EQ(parseTotal({"3", "30", ""}), 30);  // the last line holding a number
  for (const auto& lines : std::vector<std::vector<std::string>>{{}, {""}, {"many"}, {"0"}, {"-4"}, {"2.5"}})
    EXPECT_FALSE(parseTotal(lines));
}

TEST(SpotRules, PairsWalkRoundTheCountAndMissesCostSixStepsBelowFiftyTwo) {
  using namespace puzzles::spot;
  EXPECT_EQ(nextPair(1, 30), 2);
  EXPECT_EQ(nextPair(29, 30), 30);
  EXPECT_EQ(nextPair(30, 30), 1);
  EXPECT_EQ(nextPair(31, 30), 1);
  // A miss pushes the clock six steps on below position 52, and from 52 on only beeps.
  for (auto [p, steps] : std::vector<std::pair<int, int>>{{1, 6}, {51, 6}, {52, 0}, {60, 0}})
    EXPECT_EQ(missPenalty(p), steps) << p;
}

// ----- shape path ---------------------------------------------------------------------------

using namespace puzzles::shapePath;

TEST(ShapePathRules, CellsAreNumberedDownEachColumnAndStepsGoToNeighboursOnly) {
  EXPECT_EQ(cellAt(0, 3), 1);
  EXPECT_EQ(cellAt(1, 2), 2);
  EXPECT_EQ(cellAt(2, 3), 7);    // C1 row 3
  EXPECT_EQ(cellAt(9, 3), 42);   // C8 row 3
  EXPECT_EQ(cellAt(10, 3), 46);  // D3
  EXPECT_EQ(cellAt(11, 3), 48);
  EXPECT_EQ(cellAt(1, 1), 0);    // B has no top row
  EXPECT_EQ(board(1)[42].y, 1);  // the C6 to C8 columns stand one unit lower
  EXPECT_EQ(board(1)[7].y, 0);
  EXPECT_EQ(board(1)[48].x, 285);

  struct Case {
    int from, to;
    bool ok;
  } cases[] = {
      {1, 2, true},    {1, 3, true},   {1, 4, true},    {1, 7, false},   // start: any cell of B
      {3, 1, false},   {2, 1, false},                                    // never back to the start
      {3, 7, true},    {2, 6, true},   {2, 3, true},    {3, 2, true},    // across and up or down
      {2, 7, false},                                                     // a diagonal
      {7, 17, false},                                                    // two columns away
      {9, 10, false},                                                    // bottom of C1 to top of C2
      {46, 48, true},  {45, 48, false}, {47, 48, false},                 // the end only from D3
      {43, 47, true},  {40, 45, false},                                  // C8 row 1 has no D neighbour
      {7, 7, false},   {0, 2, false},  {48, 49, false},
  };
  for (const auto& c : cases) EXPECT_EQ(leadsTo(c.from, c.to), c.ok) << c.from << " -> " << c.to;
}

TEST(ShapePathRules, EveryBoardHasAPathOfFourteenToSeventeenStepsAndTheBoardDrawFollowsThePyramid) {
  for (int k = 1; k <= 6; ++k) {
    const int steps = static_cast<int>(shortestPath(board(k), startCell).size());
    EXPECT_GE(steps, 14) << "board " << k;
    EXPECT_LE(steps, 17) << "board " << k;
  }
  std::mt19937 rng(3);
  std::set<int> low, high;
  for (int i = 0; i < 200; ++i) low.insert(drawBoard(1, rng)), high.insert(drawBoard(3, rng));
  EXPECT_EQ(low, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(high, (std::set<int>{5, 6}));
}

TEST(ShapePathRules, TheWalkForgivesThreeWrongStepsAndLosesOnTheFourth) {
  Walk w(board(1));
  // Board 1's start is 3/6: B3 (4/6) matches by form; B2 (2/5) and B4 (4/4) do not.
  EXPECT_EQ(w.tap(7), Walk::Step::ignored);  // not next to the start: costs nothing
  EXPECT_EQ(w.tap(2), Walk::Step::wrong);
  EXPECT_EQ(w.hearts(), 2);
  EXPECT_EQ(w.tap(2), Walk::Step::ignored);  // the wrong cell stays closed until another is tapped
  EXPECT_EQ(w.tap(3), Walk::Step::correct);
  EXPECT_EQ(w.current(), 3);
  EXPECT_EQ(w.tap(1), Walk::Step::ignored);  // the start cannot be entered again
  // From B3 (4/6), B4 (4/4) matches by colour.
  EXPECT_EQ(w.tap(4), Walk::Step::correct);
  EXPECT_EQ(w.tap(3), Walk::Step::correct);  // walking back is judged like any step
  EXPECT_EQ(w.tap(2), Walk::Step::wrong);
  EXPECT_EQ(w.tap(7), Walk::Step::wrong);    // C1 row 3 is 2/4 against 4/6
  EXPECT_EQ(w.hearts(), 0);
  EXPECT_EQ(w.current(), 3);
  EXPECT_EQ(w.tap(2), Walk::Step::lost);     // the fourth wrong step
  EXPECT_EQ(w.tap(4), Walk::Step::ignored);  // and nothing after it
}

TEST(ShapePathRules, ACorrectStepOntoTheEndSolves) {
  const Board& b = board(1);
  const auto path = shortestPath(b, startCell);
  ASSERT_FALSE(path.empty());
  Walk w(b);
  for (size_t i = 0; i + 1 < path.size(); ++i) EXPECT_EQ(w.tap(path[i]), Walk::Step::correct);
  EXPECT_EQ(path[path.size() - 2], 46);
  EXPECT_EQ(w.tap(endCell), Walk::Step::solved);
  EXPECT_EQ(w.tap(46), Walk::Step::ignored);
}

// ----- word search --------------------------------------------------------------------------

TEST(WordSearchRules, LayoutsAreReadByTheDifficultysWordCountAndRefusedWhenShort) {
  using namespace puzzles::wordSearch;
  const std::vector<std::string> good = {"0102030910111213", "3555", "TITLE", "ignored"};
  // Three words on a puzzle of three: lengths 3, 5 (and the rest of the digits ignored).
  auto l = parseLayout({"010203091011", "33", "PETS"}, 2);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->words, (std::vector<std::vector<int>>{{1, 2, 3}, {9, 10, 11}}));
  EXPECT_EQ(l->title, "PETS");
  auto t = parseLayout({"01020304", "22999", "A TITLE\r"}, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->title, "A TITLE");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int words;
  } bad[] = {
      {"no title line", {"010203", "3"}, 1},
      {"cells too short", {"01020", "3", "T"}, 1},
      {"lengths too short", {"010203040506", "3", "T"}, 2},
      {"cell 00", {"000203", "3", "T"}, 1},
      {"cell 65", {"016503", "3", "T"}, 1},
      {"a letter in the cells", {"01a203", "3", "T"}, 1},
      {"a length of one", {"01", "1", "T"}, 1},
      {"a length that is not a digit", {"010203", "x", "T"}, 1},
      {"a cell twice in a word", {"010201", "3", "T"}, 1},
  };
  for (const auto& c : bad) EXPECT_FALSE(parseLayout(c.lines, c.words)) << c.what;
  EXPECT_EQ(wordsFor(1), 5);
  EXPECT_EQ(wordsFor(2), 7);
  EXPECT_EQ(wordsFor(3), 10);
}

TEST(WordSearchRules, TheSelectionTestFindsRejectsOrWaits) {
  using namespace puzzles::wordSearch;
  // Word 0: cells 1 2 3; word 1: 3 11 19 (shares cell 3); word 2: 40 41.
  Search s({{1, 2, 3}, {3, 11, 19}, {40, 41}});
  // Any order finds a word, and a cell already selected changes nothing.
  EXPECT_TRUE(s.tap(3).added);
  EXPECT_FALSE(s.tap(3).added);
  EXPECT_TRUE(s.tap(1).found.empty());
  auto t = s.tap(2);
  EXPECT_EQ(t.found, std::vector<int>{0});
  EXPECT_TRUE(s.selection().empty());
  // A selection with no whole word grows however wrong it is ...
  for (int c : {50, 51, 52, 19}) EXPECT_FALSE(s.tap(c).rejected);
  EXPECT_EQ(s.selection().size(), 4u);
  // ... until a tap completes a word while it holds more: rejected.
  s.tap(11);
  EXPECT_TRUE(s.tap(3).rejected);
  EXPECT_TRUE(s.selection().empty());
  // A found word's cells stay selected without a find; one more cell rejects them.
  s.tap(1), s.tap(2);
  auto again = s.tap(3);
  EXPECT_TRUE(again.found.empty());
  EXPECT_FALSE(again.rejected);
  EXPECT_EQ(s.selection().size(), 3u);
  EXPECT_TRUE(s.tap(60).rejected);
  EXPECT_TRUE(s.selection().empty());
  // The back button's clear.
  s.tap(50);
  EXPECT_TRUE(s.clear());
  EXPECT_FALSE(s.clear());
  // The shared cell serves the second word too.
  s.tap(19), s.tap(3);
  EXPECT_EQ(s.tap(11).found, std::vector<int>{1});
  EXPECT_FALSE(s.solved());
  s.tap(41);
  EXPECT_EQ(s.tap(40).found, std::vector<int>{2});
  EXPECT_TRUE(s.solved());
  EXPECT_EQ(s.found(), (std::vector<int>{0, 1, 2}));
}

TEST(WordSearchRules, ARejectionIsTheTapThatCompletesAWordAmongMoreCells) {
  using namespace puzzles::wordSearch;
  Search s({{1, 2}, {10, 11, 12}});
  s.tap(10);
  s.tap(1);
  auto t = s.tap(2);  // completes word 0, but the selection holds cell 10 too
  EXPECT_TRUE(t.rejected);
  EXPECT_TRUE(t.found.empty());
  EXPECT_TRUE(s.found().empty());
}

TEST(WordSearchRules, BoardRoundsWalkRoundTheTotalAndBonusNumbersAreClampedOnEveryDifficulty) {
  using namespace puzzles::wordSearch;
  struct Case {
    int k, total, puzzle, after;
  } board[] = {{1, 20, 1, 2}, {19, 20, 19, 20}, {20, 20, 20, 1}, {21, 20, 1, 2}, {0, 20, 1, 2}, {1, 1, 1, 1}};
  for (const auto& c : board) {
    EXPECT_EQ(boardPuzzle(c.k, c.total), c.puzzle) << c.k;
    EXPECT_EQ(rotationAfter(c.k, c.total), c.after) << c.k;
  }
  for (auto [play, total, n] : std::vector<std::tuple<int, int, int>>{{5, 20, 5}, {20, 20, 20}, {21, 20, 1}, {25, 24, 1}, {0, 20, 1}, {-3, 20, 1}})
    EXPECT_EQ(bonusPuzzle(play, total), n) << play;
}

// ----- peg solitaire ------------------------------------------------------------------------

TEST(PegRules, JumpsRunAlongTheNineLinesAndEveryHoleButTheCentreStartsTwo) {
  using namespace puzzles::pegs;
  std::map<int, int> from;
  for (const Jump& j : jumps()) {
    ++from[j.from];
    // Both directions of every line.
    EXPECT_TRUE(std::any_of(jumps().begin(), jumps().end(), [&](const Jump& k) {
      return k.from == j.to && k.over == j.over && k.to == j.from;
    }));
  }
  for (int h = 1; h <= holeCount; ++h) EXPECT_EQ(from[h], h == 6 ? 0 : 2) << h;

  // With hole 2 empty the first legal jumps are 4 over 3 and 9 over 6.
  const puzzles::pegs::Board b = startBoard(2);
  std::set<std::pair<int, int>> legal;
  for (int h = 1; h <= holeCount; ++h)
    for (const Jump& j : jumpsFrom(b, h)) legal.insert({j.from, j.over});
  EXPECT_EQ(legal, (std::set<std::pair<int, int>>{{4, 3}, {9, 6}}));
  EXPECT_TRUE(jumpsFrom(b, 6).empty());
  EXPECT_TRUE(jumpsFrom(b, 2).empty());  // an empty hole has no stone to move
  const puzzles::pegs::Board after = apply(b, {4, 3, 2});
  EXPECT_FALSE(after[4]);
  EXPECT_FALSE(after[3]);
  EXPECT_TRUE(after[2]);
  EXPECT_EQ(stones(after), 8);
}

TEST(PegRules, TheStartNeverLeavesACornerOrTheCentreEmpty) {
  using namespace puzzles::pegs;
  std::mt19937 rng(9);
  std::map<int, int> seen;
  for (int i = 0; i < 600; ++i) ++seen[drawStart(rng)];
  EXPECT_EQ(seen.size(), 6u);
  for (int h : {2, 3, 5, 7, 8, 9}) EXPECT_GT(seen[h], 60) << h;
}

TEST(PegRules, EveryStartCanBeSolvedAndAStuckBoardIsSeen) {
  using namespace puzzles::pegs;
  for (int s : {2, 3, 5, 7, 8, 9}) {
    // Played out jump by jump, each legal where it is made, down to one stone.
    puzzles::pegs::Board b = startBoard(s);
    const auto jumpsToPlay = solution(b);
    EXPECT_EQ(jumpsToPlay.size(), 8u) << s;
    for (const Jump& j : jumpsToPlay) {
      const auto legal = jumpsFrom(b, j.from);
      ASSERT_TRUE(std::any_of(legal.begin(), legal.end(), [&](const Jump& k) { return k.to == j.to; })) << s;
      b = apply(b, j);
    }
    EXPECT_TRUE(solved(b)) << s;
  }
  puzzles::pegs::Board lonely{};
  lonely[1] = lonely[4] = true;
  EXPECT_TRUE(solution(lonely).empty());
  struct Case {
    std::vector<int> stones;
    bool stuck, solved;
  } cases[] = {
      {{1, 4}, true, false},     // two corners, nothing between them
      {{1, 2}, false, false},    // 1 over 2 into 3
      {{6}, false, true},        // one stone in any hole solves
      {{1, 4, 10}, true, false},
      {{2, 6, 9}, true, false},  // a full line and nowhere to land
  };
  for (const auto& c : cases) {
    puzzles::pegs::Board b{};
    for (int h : c.stones) b[h] = true;
    EXPECT_EQ(stuck(b), c.stuck);
    EXPECT_EQ(solved(b), c.solved);
  }
}

}  // namespace

// ----- the word-search counters of a slot -------------------------------------------------

#include "core/wordSearches.h"

namespace {

TEST(WordSearchCounters, BoardVisitsWrapWithoutLockingThePickerAndBonusSolvesLeaveTheBoardAlone) {
  core::Gamedata gd;
  gd.EwsTotal = 20;
  // An older save: no rotation yet, the shared counter at the last puzzle.
  gd.EwsCount[2] = 20;
  gd.EwsNext[2] = 0;
  EXPECT_EQ(core::wsBoardPuzzle(gd, 1, 2), 20);
  core::wsBoardVisit(gd, 1, 2, core::wsBoardPuzzle(gd, 1, 2));
  EXPECT_EQ(gd.EwsNext[2], 1);   // the rotation starts again
  EXPECT_EQ(gd.EwsCount[2], 21); // and every puzzle stays open in the picker
  core::wsBoardVisit(gd, 1, 2, core::wsBoardPuzzle(gd, 1, 2));
  EXPECT_EQ(gd.EwsNext[2], 2);
  EXPECT_EQ(gd.EwsCount[2], 21);

  // Bonus solves: only the highest open puzzle opens the next, never past the last.
  gd.MwsTotal = 20;
  gd.MwsCount[1] = 5;
  gd.MwsNext[1] = 9;
  core::wsBonusSolved(gd, 2, 1, 3);
  EXPECT_EQ(gd.MwsCount[1], 5);
  core::wsBonusSolved(gd, 2, 1, 5);
  EXPECT_EQ(gd.MwsCount[1], 6);
  EXPECT_EQ(gd.MwsNext[1], 9);  // the board's rotation is not touched
  gd.MwsCount[1] = 20;
  core::wsBonusSolved(gd, 2, 1, 20);
  core::wsBonusSolved(gd, 2, 1, 21);
  EXPECT_EQ(gd.MwsCount[1], 21);
  // A counter past the total (the old shared counter after the last bonus solve) plays puzzle 1.
  gd.MwsNext[1] = 0;
  EXPECT_EQ(core::wsBoardPuzzle(gd, 2, 1), 1);
  // The hard puzzles have their own counters.
  gd.HwsTotal = 24;
  gd.HwsNext[1] = 24;
  EXPECT_EQ(core::wsBoardPuzzle(gd, 3, 1), 24);
  core::wsBoardVisit(gd, 3, 1, core::wsBoardPuzzle(gd, 3, 1));
  EXPECT_EQ(gd.HwsNext[1], 1);
  EXPECT_EQ(gd.EwsNext[1], 0);
}

}  // namespace
