// The word search on the virtual clock: the board round's rotation and the picker's count, what
// taps find, reject and clear, the bonus game's rules, and damaged layout files passed over.
#include <algorithm>
#include <filesystem>

#include "core/device.h"
#include "core/gui/GUI.h"
#include "puzzles/puzzleRound11/rules.h"
#include "puzzles/puzzleRound9/rules.h"
#include "second_series.h"

using namespace puzzles_test;

namespace {

class WordSearchTest : public SecondSeries {
 protected:
  // The parsed layout is dereferenced at once, so words must be the count the file really holds: 7
  // for the medium puzzle used here, 5 for the easy one.
  puzzles::wordSearch::Layout layout(const char* dir, int n, int words) {
    return *puzzles::wordSearch::parseLayout(
        resourceLines(std::string("wordsearch/") + dir + "/ws" + std::to_string(n) + ".txt"), words);
  }
  // A missing text node reads as an empty string, so a check on it fails as a plain mismatch
  // instead of dereferencing null.
  std::string text(const std::string& name) {
    auto t = h.app().stage().findAs<eng::Text>(name);
    return t ? t->text() : "";
  }
};

TEST_F(WordSearchTest, ABoardRoundPlaysTheRotationsPuzzleAndTapsFindRejectAndClear) {
  auto gd = game(2);
  gd.MwsTotal = 20;
  gd.MwsCount[1] = 20;
  gd.MwsNext[1] = 0;  // an older save: the rotation starts from the shared counter
  start("puzzleRound11", gd);
  const auto l = layout("medium", 20, 7);
  EXPECT_EQ(core::GUI()->infoText->text(), l.title);
  EXPECT_EQ(text("wsWords"), "7");
  EXPECT_EQ(text("wsFound"), "0");
  // A word's cells in reverse order find it.
  const auto& w0 = l.words[0];
  // Tapping from the last cell to the first shows that a find depends on which cells are selected,
  // not on their order.
  for (auto it = w0.rbegin(); it != w0.rend(); ++it) ASSERT_TRUE(h.tap("wsCell" + std::to_string(*it)));
  EXPECT_EQ(text("wsFound"), "1");
  EXPECT_EQ(plays("sounds/success.ogg"), 1);
  // Its cells again stay selected without a sound; one cell more rejects them.
  for (int c : w0) h.tap("wsCell" + std::to_string(c));
  EXPECT_EQ(plays("sounds/success.ogg"), 1);
  // An alpha of 0.4 marks a selected cell, and 0.01 one whose selection was cleared.
  EXPECT_NEAR(h.find("wsCell" + std::to_string(w0[0]))->alpha, 0.4, 1e-9);
  // The lowest cell number outside the first word, so adding it to the selected word can't leave
  // an exact match.
  int stray = 1;
  while (std::find(w0.begin(), w0.end(), stray) != w0.end()) ++stray;
  h.tap("wsCell" + std::to_string(stray));
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  EXPECT_NEAR(h.find("wsCell" + std::to_string(w0[0]))->alpha, 0.01, 1e-9);
  // The back button empties a selection.
  h.tap("wsCell" + std::to_string(stray));
  ASSERT_TRUE(h.tap("backButton"));
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 2);
  EXPECT_NEAR(h.find("wsCell" + std::to_string(stray))->alpha, 0.01, 1e-9);
  // The rest by the scripted player.
  h.advance(1100);
  playToSolve();
  EXPECT_TRUE(round()->solved());
  untilSceneChange(9000);
  ASSERT_EQ(h.scene(), "levelScreen");
  const auto out = saved();
  // Puzzle 20 was the last of 20, so the rotation wraps to 1 while the picker's count goes one
  // past the total, to 21.
  EXPECT_EQ(out.MwsNext[1], 1) << "the rotation starts again";
  EXPECT_EQ(out.MwsCount[1], 21) << "and the picker keeps every puzzle open";
}

TEST_F(WordSearchTest, TheBonusGamePlaysThePickersPuzzleCostsNoLifeAndReturnsToTheMenu) {
  auto gd = game(1);
  // Zero players together with firstGame is the setup both bonus tests use; their rounds end in
  // the menu, not on the levelScreen.
  gd.numberOfPlayers = 0;
  gd.firstGame = true;
  gd.EwsTotal = 20;
  gd.wsPlay = 25;  // past the easy total: puzzle 1
  // With no lives in reserve, a life charged at time up would show as an elimination.
  gd.lives[1] = 0;
  gd.EwsCount[1] = 3;
  start("puzzleRound11", gd);
  EXPECT_EQ(core::GUI()->infoText->text(), layout("easy", 1, 5).title);
  EXPECT_FALSE(h.shown("passButton"));
  // Sixty clock steps of 3000 ms and a 500 ms margin, so the round runs out of time unsolved.
  h.advance(3000 * 60 + 500);
  EXPECT_EQ(plays("sounds/gameOver.ogg"), 0);
  untilSceneChange(8000);
  ASSERT_EQ(h.scene(), "menu");
  const auto out = saved();
  EXPECT_EQ(out.lives[1], 0);
  EXPECT_EQ(out.EwsCount[1], 3);
  EXPECT_EQ(out.EwsNext[1], 0) << "a bonus game leaves the board's rotation alone";
}

TEST_F(WordSearchTest, SolvingTheHighestOpenBonusPuzzleOpensTheNext) {
  // HwsCount starts at 3 in both passes: solving puzzle 3 raises it to 4, while solving the
  // already passed puzzle 2 leaves it at 3.
  for (int play : {3, 2}) {
    auto gd = game(1);
    gd.numberOfPlayers = 0;
    gd.firstGame = true;
    gd.difficultyLevel = 3;
    gd.HwsTotal = 24;
    gd.wsPlay = play;
    gd.HwsCount[1] = 3;
    start("puzzleRound11", gd);
    // Both passes share one harness and its sound counts add up, so the second pass must subtract
    // what the first one played.
    const int before = plays("sounds/success.ogg");
    playToSolve();
    ASSERT_TRUE(round()->solved());
    EXPECT_EQ(plays("sounds/success.ogg") - before, 11) << "ten words, then the solve";
    untilSceneChange(9000);
    ASSERT_EQ(h.scene(), "menu");
    EXPECT_EQ(saved().HwsCount[1], play == 3 ? 4 : 3) << play;
    h.enter("levelScreen");
  }
}


namespace fs = std::filesystem;

// The game's resources seen through links, with the third ring file cut short and the second easy
// word search gone.
fs::path damagedResources(const fs::path& dir) {
  const fs::path real = PALVIRON_RES_DIR;
  // Other top-level entries are linked whole. These two folders are rebuilt as real directories
  // with a link per file, so that single files can be left out or replaced.
  for (const auto& top : fs::directory_iterator(real)) {
    const auto name = top.path().filename();
    if (name != "spot" && name != "wordsearch") {
      fs::create_symlink(top.path(), dir / name);
      continue;
    }
    for (const auto& e : fs::recursive_directory_iterator(top.path())) {
      // Relative to the resource root, so it keeps the leading spot or wordsearch folder that the
      // comparisons below rely on.
      const auto rel = fs::relative(e.path(), real);
      if (e.is_directory()) fs::create_directories(dir / rel);
      else if (rel != "spot/puzzle3.txt" && rel != "wordsearch/easy/ws2.txt" && rel != "wordsearch/easy/ws2.png")
        fs::create_directories((dir / rel).parent_path()), fs::create_symlink(e.path(), dir / rel);
    }
  }
  // The link to this file must have been skipped above, or the stream would write through it into
  // the real resource. Five numbers can't give an x and a y for each of five rings.
  std::ofstream(dir / "spot" / "puzzle3.txt") << "40\n-100\n60\n0\n80\n";
  return dir;
}

class DamagedLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* s : {"levelScreen", "menu", "quickStart"}) damaged.stubScene(s);
    core::installDevice(damaged.app());
    damaged.freshSave();
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the device is released while
    // the harness's app still exists.
    core::releaseDevice();
    core::guiTeardown();
  }
  // One player on pyramid d, level 4.
  core::Gamedata game(int d) {
    // Reads the table back from the harness, so the fresh save made in SetUp has to come first.
    auto gd = core::Gamedata::fromJson(*damaged.table("gamedata.json"));
    gd.player1 = true;
    gd.numberOfPlayers = gd.startingPlayers = gd.currentlyPlaying = 1;
    gd.difficultyLevel = d;
    gd.multiDiff = 0;
    gd.level = 4;
    gd.firstGame = false;
    gd.hint = false;
    return gd;
  }

  // Must stay declared before the harness: members are built in order, and the harness's
  // initializer fills this directory. Destruction runs in reverse, so the harness goes first.
  testing_support::TempDir dir_;
  testing_support::Harness damaged{{.resourceDir = damagedResources(dir_.path()), .strictResources = false}};
  // Plays the round to its hand-over, which saves the tables.
  void finish() {
    const std::string now = damaged.scene();
    // Stops at the scene change, or after 3000 passes of 50 ms, which is 150 seconds of virtual
    // time.
    for (int i = 0; i < 3000 && damaged.scene() == now; ++i) {
      // Looked up again on each pass, since a tap or the clock may change the scene. If the cast
      // gives null there are no moves, and only time advances.
      auto* r = dynamic_cast<puzzles::PuzzleRound*>(damaged.app().scenes().current());
      for (const auto& t : r ? r->playMoves(true) : std::vector<std::string>{}) damaged.tap(t);
      damaged.advance(50);
    }
    ASSERT_EQ(damaged.scene(), "levelScreen");
  }
};

TEST_F(DamagedLayouts, AShortRingFileOrAMissingWordSearchIsPassedOverForTheNext) {
  auto& hh = damaged;
  core::installDevice(hh.app());
  hh.freshSave();
  auto gd = game(2);
  gd.spotCount[1] = 3;
  // The round starts from the saved table, so the edited counter must be on file before the scene
  // is entered.
  gd.save(hh.app().files());
  hh.enter("puzzleRound9");
  ASSERT_EQ(hh.scene(), "puzzleRound9");
  std::vector<std::string> four;
  {
    std::ifstream in(std::string(PALVIRON_RES_DIR) + "/spot/puzzle4.txt");
    for (std::string l; std::getline(in, l);) four.push_back(l);
  }
  const auto rings = *puzzles::spot::parseRings(four);
  EXPECT_DOUBLE_EQ(hh.find("spotRing1")->x, hh.app().contentWidth() / 2 + rings[0].x) << "pair 4 is played";
  finish();
  // The count started at 3, pair 4 was played in its place, and the saved value is one past the
  // pair played, not one past the start.
  EXPECT_EQ(core::Gamedata::fromJson(*hh.table("gamedata.json")).spotCount[1], 5);

  auto ws = game(1);
  ws.EwsTotal = 20;
  ws.EwsNext[1] = 2;
  ws.save(hh.app().files());
  hh.enter("puzzleRound11");
  std::vector<std::string> three;
  {
    std::ifstream in(std::string(PALVIRON_RES_DIR) + "/wordsearch/easy/ws3.txt");
    for (std::string l; std::getline(in, l);) three.push_back(l);
  }
  EXPECT_EQ(core::GUI()->infoText->text(), three[2]) << "puzzle 3 is played";
  finish();
  // Likewise 2 was due, 3 was played, and 4 comes next.
  EXPECT_EQ(core::Gamedata::fromJson(*hh.table("gamedata.json")).EwsNext[1], 4);
  core::releaseDevice();
}

}  // namespace
