// The main menu: its entry (the game-over fold, the merge into the local tables, the counters),
// the contestants page and the name keyboard, Play, the world table, the bonus games and the
// picker, the statistics view, the volume, and the back key on every page.
#include <gtest/gtest.h>

#include "core/saveOps.h"
#include "engine/display/text.h"
#include "fixture.h"

using fetest::FrontEnd;

namespace {

// Adds the installed device to the fresh save of FrontEnd. Tests change the saved tables first,
// then enter the menu, drive it by taps and time, and read the tables back from the files.
class Menu : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    core::installDevice(h.app());
  }
  // The reverse of SetUp: the device goes first, then the base class clears the panels, dialogs
  // and hooks that a test left behind.
  void TearDown() override {
    core::releaseDevice();
    FrontEnd::TearDown();
  }
  void enterMenu() {
    h.enter("menu");
    h.advance(600);
  }
  // The slot is toggled, so a second call for the same slot deselects it. The 600 ms let the panel
  // finish its slide.
  void select(int slot) {
    ASSERT_TRUE(h.tap("nameZone" + std::to_string(slot))) << slot;
    h.advance(600);
  }
  std::string text(const std::string& name) {
    auto t = h.app().stage().findAs<eng::Text>(name);
    return t ? t->text() : "<none>";
  }
  bool lit(const std::string& button) { return h.shown(button + "Lit"); }
  // The play panel is down when its zone is inside the screen.
  bool panelDown() {
    // The panel is parked above the screen, so the centre of its zone has a negative y until it
    // comes down.
    auto z = h.find("playZone");
    return z && z->contentCenter().y > 0;
  }
};

}  // namespace

// The saved tables are set up as a finished game of slot 2 leaves them. Entering the menu must
// then clear the game, merge the score, fold the statistics and open the medium table.
TEST_F(Menu, EntryAfterAGameFoldsMergesAndOpensTheTableOfThatGame) {
  editGamedata([](core::Gamedata& g) {
    g.GameOver = true;
    g.playing[2] = true;
    g.inPlay = true;
    g.difficultyLevel = 2;
    g.multiDiff = 0;
    g.score[2] = 90000000;  // enters the medium table
    g.playerLevel[2] = 7;
    // Each counter becomes the length of its list but never less than 1: one entry gives 1, four
    // give 4, and the empty list also gives 1.
    g.easyQuestionsAsked = core::List<int>{1};
    g.mediumQuestionsAsked = core::List<int>{1, 5, 9, 0};
    g.hardQuestionsAsked = core::List<int>{};
  });
  editPlayers([](core::Players& p) {
    p.currentPlayers[2] = "ZED";
    // These two trophies raise only the level shown in the own row, 7 + 2 = 9, while the stored
    // table keeps 7.
    p.trophies[2][3] = 2;
    p.Stats[2][5] = 20;  // questions asked in the game
    p.Stats[2][6] = 10;
  });
  enterMenu();
  auto g = gd();
  EXPECT_FALSE(g.GameOver);
  EXPECT_FALSE(g.playing[2]);
  EXPECT_FALSE(g.inPlay);
  EXPECT_EQ(g.EqCount, 1) << "only the placeholder";
  EXPECT_EQ(g.MqCount, 4);
  EXPECT_EQ(g.HqCount, 1) << "an empty list";
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.score[k], 0);
  auto p = pl();
  EXPECT_EQ(p.mediumHighScores[1], 90000000);
  EXPECT_EQ(p.mediumHighScoreNames[1], "ZED");
  EXPECT_EQ(p.mediumHighScoreLevels[1], 7) << "the table keeps the plain level";
  EXPECT_GT(p.AllTimeStats[2][5], 0) << "the game's statistics were folded";
  EXPECT_EQ(g.tempCount, 1);
  EXPECT_EQ(g.tempLevels[1], 9) << "the own row shows the leaderboard level (7 + 2 trophies)";
  EXPECT_EQ(text("row2_1_level"), "9");
  EXPECT_EQ(h.find("row2_1_name")->fill, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(text("row2_1_money"), "$90,000,000");
  // The scores page opens by itself after the entry, so it needs more time than enterMenu() gives.
  h.advance(1000);
  EXPECT_TRUE(lit("scoresButton"));
  EXPECT_TRUE(lit("mediumButton"));
  EXPECT_NEAR(h.find("scoreTable2")->x, 0, 0.5);

  // The next entry has nothing to merge: the row is gold again and no page opens.
  h.enter("menu");
  // The same waiting time as on the first entry, so a page that opened by itself would be seen by
  // now.
  h.advance(1600);
  EXPECT_FALSE(lit("scoresButton"));
  EXPECT_EQ(text("row2_1_level"), "7");
  EXPECT_NE(h.find("row2_1_name")->fill, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(gd().tempCount, 0);
}

TEST_F(Menu, ScoresThatOnlyTieTheLastEntryStayOut) {
  auto p = pl();
  const core::Money last = p.easyHighScores[10];
  editGamedata([&](core::Gamedata& g) {
    g.difficultyLevel = 1;
    g.multiDiff = 0;
    // Two slots hold exactly the tenth score. A score has to be higher than the last entry to get
    // in, so the table must stay unchanged and no page may open.
    g.score[1] = g.score[3] = last;
  });
  enterMenu();
  EXPECT_EQ(pl().easyHighScores, p.easyHighScores);
  h.advance(1000);
  EXPECT_FALSE(lit("scoresButton"));
}

TEST_F(Menu, SelectionMovesThePanelAndLightsTheButtonsItOffers) {
  enterMenu();
  EXPECT_FALSE(panelDown());
  EXPECT_FALSE(lit("statsMenuButton"));
  // With a single slot selected, the statistics and the bonus games are offered and the difficulty
  // arrows are not.
  select(3);
  EXPECT_TRUE(panelDown());
  EXPECT_TRUE(lit("statsMenuButton"));
  EXPECT_TRUE(lit("bonusButton"));
  EXPECT_FALSE(h.shown("diffLeft"));
  EXPECT_FALSE(gd().player3) << "a selection saves players; the flags reach gamedata with its next save";
  // A second slot turns this round: statistics and bonus belong to one player, the difficulty to a
  // game of several.
  select(1);
  EXPECT_FALSE(lit("statsMenuButton"));
  EXPECT_FALSE(lit("bonusButton"));
  EXPECT_TRUE(lit("diffButton"));
  EXPECT_TRUE(h.shown("diffLeft"));
  EXPECT_EQ(pl().currentPlayers[1], pl().storedPlayers[1]);
  select(1);
  select(3);
  EXPECT_FALSE(panelDown()) << "no one selected: the panel withdraws";
  // One click for each of the four selections: 3, 1, 1 and 3.
  EXPECT_EQ(h.countAudio("play", "sounds/click.ogg"), 4u);
}

TEST_F(Menu, PlayIsNeverTakenWithNoOneSelectedEvenWhileThePanelSlides) {
  enterMenu();
  ASSERT_TRUE(h.tap("nameZone2"));
  // Shorter than the slide, so the second tap comes while the panel is still moving. Play must go
  // by the selection and not by where the panel is.
  h.advance(200);
  ASSERT_TRUE(h.tap("nameZone2"));  // deselected while the panel is still coming down
  h.advance(100);
  h.tap("playZone");
  // Longer than the two seconds or so that Play takes to leave the menu, so a start taken by
  // mistake would show.
  h.advance(3000);
  EXPECT_EQ(h.scene(), "menu");
  EXPECT_FALSE(gd().inPlay);
  h.advance(1000);
  EXPECT_FALSE(panelDown());
}

// Follows one rename through the key limit, the length limit, the backspace and OK, then checks
// which of the slot's records are wiped and which are kept.
TEST_F(Menu, TheKeyboardTakesThirteenKeysAndFifteenCharactersAndRenamesTheSlot) {
  editPlayers([](core::Players& p) {
    p.L2Unlocked[2] = p.L3Unlocked[2] = true;
    p.jLock[2][1] = p.jLock[2][4] = true;
    p.bonus[2][1] = true;
    p.trophies[2][5] = 3;
    p.Shovels[2] = 4;
    p.GameComplete[2] = true;
    p.AllTimeStats[2][5] = 77;
  });
  enterMenu();
  ASSERT_TRUE(h.tap("editZone2"));
  h.advance(600);
  EXPECT_NEAR(h.find("keyboard")->y, 0, 0.5);
  ASSERT_TRUE(h.tap("backSpaceButton"));  // nothing typed: nothing happens
  EXPECT_EQ(h.countAudio("play", "sounds/click.ogg"), 1u) << "only the edit tap";
  for (int i = 0; i < 14; ++i) h.tap("key_Q");
  // The edit tap and 13 accepted keys make 14 clicks; the refused key makes no sound.
  EXPECT_EQ(h.countAudio("play", "sounds/click.ogg"), 14u) << "the 14th key is refused";
  h.tap("spaceButton");
  h.tap("spaceButton");
  h.tap("spaceButton");
  // 13 letters leave room for two blanks, so the third is refused and the count rises from 14 to
  // 16.
  EXPECT_EQ(h.countAudio("play", "sounds/click.ogg"), 16u) << "blanks up to 15 characters";
  // 15 characters less 13 leave "QQ", and the three keys that follow make "QQA7.".
  for (int i = 0; i < 13; ++i) h.tap("backSpaceButton");
  h.tap("key_A");
  h.tap("key_7");
  h.tap("key_.");
  ASSERT_TRUE(h.tap("okButton"));
  h.advance(600);
  auto p = pl();
  EXPECT_EQ(p.storedPlayers[2], "QQA7.");
  // A new name starts the slot's progress again: unlocked pyramids, the first jLock entry,
  // all-time figures and the completed mark are reset, while bonus games, trophies and shovels
  // stay.
  EXPECT_FALSE(p.L2Unlocked[2]);
  EXPECT_FALSE(p.L3Unlocked[2]);
  EXPECT_EQ(p.jLock[2][1], false);
  EXPECT_EQ(p.jLock[2][4], true) << "the later celebrations are kept";
  EXPECT_EQ(p.AllTimeStats[2], core::freshStats);
  EXPECT_FALSE(p.GameComplete[2]);
  EXPECT_TRUE(p.bonus[2][1]);
  EXPECT_EQ(p.trophies[2][5], 3);
  EXPECT_EQ(p.Shovels[2], 4);
  EXPECT_EQ(text("name2"), "QQA7.");
  EXPECT_NEAR(h.find("keyboard")->y, 1070, 0.5);

  // OK with nothing typed keeps the slot as it was.
  editPlayers([](core::Players& q) { q.L2Unlocked[3] = true; });
  h.enter("menu");
  h.advance(600);
  h.tap("editZone3");
  h.advance(600);
  h.tap("okButton");
  h.advance(600);
  // The flag would be cleared by a rename, so finding it still set shows that an empty OK does not
  // touch the slot.
  EXPECT_TRUE(pl().L2Unlocked[3]);
  EXPECT_EQ(pl().storedPlayers[3], p.storedPlayers[3]);
}

TEST_F(Menu, AFirstStartOpensTheKeyboardForSlotOneAndClearsNew) {
  // The fixture clears this flag for the other tests, so a first start has to ask for it.
  editGamedata([](core::Gamedata& g) { g.new_ = true; });
  enterMenu();
  EXPECT_NEAR(h.find("keyboard")->y, 0, 0.5);
  EXPECT_FALSE(h.shown("cursor")) << "the cursor waits for the first key";
  EXPECT_TRUE(gd().new_) << "the change reaches the file with the next save";
  h.tap("key_B");
  EXPECT_TRUE(h.shown("cursor"));
  h.tap("okButton");
  h.advance(600);
  EXPECT_EQ(pl().storedPlayers[1], "B");
  select(1);
  h.tap("playZone");
  // Play saves gamedata at once, and with it the flag that was cleared in memory when the keyboard
  // opened.
  EXPECT_FALSE(gd().new_);
}

TEST_F(Menu, PlayWithOnePlayerWritesANewGameAndGoesToTheIsland) {
  // Leftovers of an earlier game. Play has to overwrite each of them: multiDiff and wsPlay go to
  // 0, lives[3] to 3 and the shovels to 0.
  editGamedata([](core::Gamedata& g) {
    g.multiDiff = 2;
    g.wsPlay = 5;
    g.lives[3] = 1;
  });
  editPlayers([](core::Players& p) { p.Shovels[3] = 6; });
  enterMenu();
  select(3);
  ASSERT_TRUE(h.tap("volPlus"));  // a tap: one frame of the hold
  ASSERT_TRUE(h.tap("playZone"));
  EXPECT_TRUE(h.shown("playGameLit"));
  auto g = gd();
  EXPECT_TRUE(g.playing[3]);
  EXPECT_EQ(g.currentlyPlaying, 3);
  EXPECT_EQ(g.multiDiff, 0);
  EXPECT_EQ(g.difficultyLevel, 1);
  EXPECT_EQ(g.numberOfPlayers, 1);
  EXPECT_EQ(g.startingPlayers, 1);
  EXPECT_EQ(g.lives[3], 3);
  EXPECT_EQ(g.wsPlay, 0);
  EXPECT_TRUE(g.inPlay);
  EXPECT_EQ(g.firstGame, true);
  EXPECT_FALSE(g.OnMenu);
  EXPECT_NEAR(g.vol, 0.5 + 0.01 * 1, 0.011) << "the menu's volume is written by Play";
  auto p = pl();
  EXPECT_EQ(p.Shovels[3], 0);
  EXPECT_EQ(p.currentPlayers, p.storedPlayers);
  // Slot 1 is not playing, yet its treasure is dealt as well.
  EXPECT_EQ(p.treasure[1].size(), 15) << "every slot is dealt again";
  // The tap saves the tables at once, but the scene changes only about 2000 ms later, hence the
  // checks at 1900 and 2100.
  h.advance(1900);
  EXPECT_EQ(h.scene(), "menu");
  h.advance(200);
  EXPECT_EQ(h.scene(), "Island");
}

TEST_F(Menu, PlayWithSeveralPlaysTheChosenPyramidOnlyWhenSomeSlotOpenedIt) {
  struct Case {
    int multiDiff;
    bool egyptForSlot4;
    int pyramid;
  };
  // Slot 4 never plays here, but its unlocked second pyramid counts for the group. With multiDiff
  // 3 the second pyramid is no help: the third is not open, so the game falls back to the first.
  for (const Case& c : {Case{2, false, 1}, Case{2, true, 2}, Case{3, true, 1}}) {
    SCOPED_TRACE(c.multiDiff * 10 + c.egyptForSlot4);
    editGamedata([&](core::Gamedata& g) { g.multiDiff = c.multiDiff; });
    editPlayers([&](core::Players& p) { p.L2Unlocked[4] = c.egyptForSlot4; });
    enterMenu();
    // Selected in the order 2, 1, so that the first one selected and the lowest slot differ.
    select(2);
    select(1);
    ASSERT_TRUE(h.tap("playZone"));
    auto g = gd();
    EXPECT_EQ(g.difficultyLevel, c.pyramid);
    EXPECT_EQ(g.multiDiff, c.multiDiff) << "a multiplayer game keeps its content difficulty";
    EXPECT_EQ(g.currentlyPlaying, 1) << "the lowest selected slot starts";
    EXPECT_EQ(g.numberOfPlayers, 2);
    EXPECT_TRUE(g.playing[1] && g.playing[2]);
    h.advance(2100);
    EXPECT_EQ(h.scene(), "levelScreen");
  }
}

TEST_F(Menu, TheDifficultyArrowsWrapAround) {
  editGamedata([](core::Gamedata& g) { g.multiDiff = 0; });
  enterMenu();
  EXPECT_TRUE(h.shown("diffEasy")) << "0 becomes easy";
  select(1);
  select(4);
  h.tap("diffLeft");
  EXPECT_TRUE(h.shown("diffHard"));
  EXPECT_FALSE(h.shown("diffEasy"));
  h.tap("diffRight");
  EXPECT_TRUE(h.shown("diffEasy"));
  // Three steps right from easy pass medium and hard and wrap round to easy.
  h.tap("diffRight");
  h.tap("diffRight");
  h.tap("diffRight");
  EXPECT_TRUE(h.shown("diffEasy")) << "right from hard is easy";
  EXPECT_EQ(h.app().stage().findAs<eng::Text>("diffEasy")->fill, (eng::Color{1, 1, 0.6f, 1}));
}

TEST_F(Menu, TheWorldTableLoadsWhenTheProbeConnectsAndCloses) {
  net().setOnline(true);
  h.writeDoc(core::kScoresFile, "{}");
  // The transport answers a request that matches "json" with a table of one entry.
  net().answer("json", R"({"dreamlo":{"leaderboard":{"entry":[{"name":"ANN","score":"500","seconds":"3","text":"GB"}]}}})");
  enterMenu();
  EXPECT_TRUE(h.shown("loadingWorld"));
  ASSERT_TRUE(h.tap("scoresZone"));
  h.advance(600);
  // The probe and the download are still under way, so the tap must do nothing although the scores
  // page is open.
  h.tap("worldZone");
  EXPECT_FALSE(h.shown("menuScreen2")) << "not armed before the table is in";
  h.advance(9000);
  EXPECT_FALSE(h.shown("loadingWorld"));
  ASSERT_TRUE(h.tap("worldZone"));
  h.advance(600);
  EXPECT_TRUE(h.shown("menuScreen2"));
  EXPECT_FALSE(h.shown("menuScreen"));
  EXPECT_TRUE(h.shown("backTable"));
  EXPECT_TRUE(h.shown("worldButtonLit"));
  // One press does two things: it closes the world table and opens the quit dialog, and both are
  // checked.
  h.key("back");
  h.advance(600);
  EXPECT_TRUE(h.shown("menuScreen")) << "the back key closes the world table";
  EXPECT_FALSE(h.shown("backTable"));
  EXPECT_TRUE(h.shown("exitQuestion")) << "and opens the quit dialog on the same press";
}

TEST_F(Menu, OfflineTheWorldButtonGivesWayToTheNoConnectionSign) {
  enterMenu();
  h.tap("scoresZone");
  h.advance(600);
  EXPECT_TRUE(h.shown("noWifi"));
  EXPECT_DOUBLE_EQ(alphaOf("noWifi"), 0.5);
  EXPECT_FALSE(h.shown("worldZone"));
  EXPECT_FALSE(h.shown("worldButton"));
  h.tap("helpZone");
  // Another page fades the sign to nothing. On the way back it is at half strength at once, so the
  // last check needs no waiting.
  h.advance(600);
  EXPECT_DOUBLE_EQ(alphaOf("noWifi"), 0);
  h.tap("scoresZone");
  EXPECT_DOUBLE_EQ(alphaOf("noWifi"), 0.5);
}

TEST_F(Menu, ATableNotReadyInTimeShowsTheNoConnectionSign) {
  net().setOnline(true);
  // The probe connects but the table request is never answered, so it is the time limit, not a
  // failure, that must bring up the sign.
  net().silent("json");
  enterMenu();
  h.advance(9500);
  EXPECT_FALSE(h.shown("loadingWorld"));
  h.tap("scoresZone");
  h.advance(600);
  EXPECT_TRUE(h.shown("noWifi"));
  EXPECT_FALSE(h.shown("worldZone"));
}

TEST_F(Menu, TheBonusPageOffersWhatTheSlotEarnedAndTheMazeNeedsATiltSensor) {
  h.app().sensors().setPresent(false, false);
  editPlayers([](core::Players& p) {
    p.bonus[2] = core::Row<bool, 5>(false);
    // Slot 2 has earned the maze and the anagrams. The maze still shows its padlock because the
    // device has no tilt sensor.
    p.bonus[2][2] = true;
    p.bonus[2][4] = true;
  });
  editGamedata([](core::Gamedata& g) {
    // One past the sum of the three anagram totals. Starting the bonus has to wrap this to 1.
    g.anagramCount[2] = g.totaleAnagrams + g.totalmAnagrams + g.totalhAnagrams + 1;
  });
  enterMenu();
  // No slot is selected, so this tap must not open the page; the same tap works after select(2).
  h.tap("bonusZone");
  h.advance(600);
  EXPECT_FALSE(h.shown("bonusPadlock1"));  // the page is not open: nothing selected
  select(2);
  ASSERT_TRUE(h.tap("bonusZone"));
  h.advance(600);
  EXPECT_TRUE(h.shown("bonusPadlock1"));
  EXPECT_TRUE(h.shown("bonusPadlock2")) << "no tilt sensor: the maze stays locked";
  EXPECT_FALSE(h.shown("bonusSlot2"));
  EXPECT_FALSE(h.shown("bonusPadlock4"));
  ASSERT_TRUE(h.tap("bonusSlot4"));
  h.advance(1100);
  EXPECT_EQ(h.scene(), "anagramRound");
  auto g = gd();
  EXPECT_TRUE(g.anagramBonus);
  EXPECT_EQ(g.firstGame, true);
  EXPECT_EQ(g.difficultyLevel, 1);
  EXPECT_EQ(g.anagramCount[2], 1) << "past the last anagram: the easy ones again";
  EXPECT_EQ(g.currentlyPlaying, 2);

  // The return opens the bonus page again and leaves the world table alone.
  h.enter("menu");
  // The anagram mark left in gamedata tells the menu where the player came from, so it opens the
  // bonus page and skips loading the world table.
  h.advance(600);
  EXPECT_NEAR(h.find("bonusPage")->y, 0, 0.5);
  EXPECT_FALSE(h.shown("loadingWorld"));
  EXPECT_FALSE(core::world::loaded());
}

// The menu picks the page to return to from marks that the bonus games leave in gamedata. Each
// start must clear the mark of the game before it, or the menu would open the wrong page.
TEST_F(Menu, EachBonusGameComesBackToItsOwnPageThoughAnotherCameBeforeIt) {
  editPlayers([](core::Players& p) { p.bonus[1] = core::Row<bool, 5>(true); });
  enterMenu();
  select(1);
  auto pageOpen = [this](const char* page) { return std::abs(h.find(page)->y) < 0.5; };
  // The marble maze, back to the bonus page.
  ASSERT_TRUE(h.tap("bonusZone"));
  h.advance(600);
  ASSERT_TRUE(h.tap("bonusSlot2"));
  // until() returns its limit when the scene never came, so a smaller time means that it was
  // reached.
  ASSERT_LT(until("puzzleRound8", 3000), 3000);
  h.enter("menu");
  h.advance(600);
  EXPECT_TRUE(pageOpen("bonusPage"));
  // Then a word search from the picker: back to the picker, though the maze's mark came first.
  ASSERT_TRUE(h.tap("bonusSlot3"));
  h.advance(600);
  ASSERT_TRUE(h.tap("wsTile1"));
  ASSERT_LT(until("puzzleRound11", 1000), 1000);
  EXPECT_FALSE(gd().marBonus);
  h.enter("menu");
  h.advance(600);
  EXPECT_TRUE(pageOpen("picker"));
  EXPECT_FALSE(pageOpen("bonusPage"));
  // Then the river game, from the bonus page: back to the contestants page.
  ASSERT_TRUE(h.tap("bonusZone"));
  h.advance(600);
  ASSERT_TRUE(h.tap("bonusSlot1"));
  ASSERT_LT(until("riverRound2", 3000), 3000);
  const auto g = gd();
  // The river game leaves no mark at all, so the menu opens on the contestants page as after a
  // normal start.
  EXPECT_FALSE(g.marBonus || g.anagramBonus || g.catchBonus || g.wordBonus);
  EXPECT_EQ(g.wsPlay, 0);
  h.enter("menu");
  h.advance(600);
  EXPECT_FALSE(pageOpen("bonusPage"));
  EXPECT_FALSE(pageOpen("picker"));
  EXPECT_NEAR(h.find("contestantsPage")->x, 0, 0.5);
}

TEST_F(Menu, ThePickerShowsThePageOfTheSlotsCountersAndStartsTheWordSearch) {
  struct Case {
    // Counters of the easy, medium and hard word searches. With the totals set below, numbers 1 to
    // 20 are easy, 21 to 40 medium and 41 to 64 hard, and a page shows eight of them.
    int E, M, H;
    int first;
    std::vector<int> open;  // tiles 1..8
  };
  // In {21, 3, 1} all easy ones are open and medium goes up to 3, number 23, so the page from 17
  // opens its first seven tiles. In {5, 13, 9} hard 9 is number 49, which starts the last page but
  // one, though the other counters lie on earlier pages.
  const std::vector<Case> cases{
      {12, 1, 1, 9, {1, 2, 3, 4}},
      {21, 3, 1, 17, {1, 2, 3, 4, 5, 6, 7}},
      {17, 3, 1, 17, {1}},
      {21, 21, 3, 41, {1, 2, 3}},
      {1, 1, 17, 57, {1}},
      {5, 13, 9, 49, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    editPlayers([](core::Players& p) { p.bonus[1][3] = true; });
    editGamedata([&](core::Gamedata& g) {
      g.EwsTotal = 20;
      g.MwsTotal = 20;
      g.HwsTotal = 24;
      g.EwsCount[1] = c.E;
      g.MwsCount[1] = c.M;
      g.HwsCount[1] = c.H;
    });
    enterMenu();
    select(1);
    h.tap("bonusZone");
    h.advance(600);
    ASSERT_TRUE(h.tap("bonusSlot3"));
    h.advance(600);
    EXPECT_TRUE(h.find("wsTitle" + std::to_string(c.first), true));
    // The number before must be missing, which shows that the page starts exactly at `first`.
    EXPECT_FALSE(h.find("wsTitle" + std::to_string(c.first - 1), true));
    for (int t = 1; t <= 8; ++t) {
      const bool open = std::find(c.open.begin(), c.open.end(), t) != c.open.end();
      EXPECT_EQ(!h.shown("wsPadlock" + std::to_string(t)), open) << "tile " << t;
    }
    ASSERT_TRUE(h.tap("wsTile" + std::to_string(c.open.back())));
    h.frame();
    h.frame();
    EXPECT_EQ(h.scene(), "puzzleRound11");
    auto g = gd();
    // The last open tile as a running number: page 17 with tile 7 gives 23, which is medium and
    // number 3 within its set.
    const int n = c.first + c.open.back() - 1;
    EXPECT_EQ(g.difficultyLevel, n <= 20 ? 1 : n <= 40 ? 2 : 3);
    EXPECT_EQ(g.wsPlay, n <= 20 ? n : n <= 40 ? n - 20 : n - 40);
    EXPECT_TRUE(g.wordBonus);
  }
}

TEST_F(Menu, ThePickerFollowsTheCountedTotalsOfTheWordSearches) {
  editPlayers([](core::Players& p) { p.bonus[1][3] = true; });
  editGamedata([](core::Gamedata& g) {
    // With three easy ones, the medium set begins at tile 4. The counter of 9 is past the total,
    // so every easy tile is open, and the medium counter of 2 opens tiles 4 and 5.
    g.EwsTotal = 3;  // three easy word searches only
    g.MwsTotal = 20;
    g.HwsTotal = 24;
    g.EwsCount[1] = 9;
    g.MwsCount[1] = 2;
  });
  enterMenu();
  select(1);
  h.tap("bonusZone");
  h.advance(600);
  h.tap("bonusSlot3");
  h.advance(600);
  EXPECT_TRUE(h.find("wsTitle1", true)) << "the easy ones fill only part of the first page";
  for (int t = 1; t <= 3; ++t) EXPECT_FALSE(h.shown("wsPadlock" + std::to_string(t))) << t;
  for (int t = 4; t <= 5; ++t) EXPECT_FALSE(h.shown("wsPadlock" + std::to_string(t))) << "medium 1 and 2";
  EXPECT_TRUE(h.shown("wsPadlock6"));
  h.tap("wsTile4");
  h.frame();
  h.frame();
  EXPECT_EQ(gd().difficultyLevel, 2);
  EXPECT_EQ(gd().wsPlay, 1);
}

TEST_F(Menu, TheStatisticsViewShowsAllTimeFiguresAndStoresNoRating) {
  editPlayers([](core::Players& p) {
    p.AllTimeStats[1][1] = 80;
    p.AllTimeStats[1][5] = 40;
  });
  // The last pyramid, for which the view must leave entries 13 to 15 of the statistics at 0
  // although it works out a rating.
  editGamedata([](core::Gamedata& g) { g.difficultyLevel = 3; });
  enterMenu();
  select(1);
  ASSERT_TRUE(h.tap("statsZone"));
  h.advance(600);
  EXPECT_FALSE(panelDown()) << "the panel withdraws";
  EXPECT_EQ(pl().Stats[1][5], 40) << "the all-time figures are copied in before the panel reads them";
  // Only 700 ms have passed since the tap on statistics, so the help page must not move yet.
  h.tap("helpZone");
  h.advance(100);
  EXPECT_NE(h.find("helpPage")->y, 0) << "the page buttons are dead for 3500 ms";
  // Past the 3500 ms block, and time enough for the panel to work out its rating.
  h.advance(6000);
  ASSERT_TRUE(core::Stats::loaded());
  EXPECT_GT(core::Stats::load().rating(), 0);
  auto p = pl();
  EXPECT_EQ(p.Stats[1][13], 0);
  EXPECT_EQ(p.Stats[1][14], 0);
  EXPECT_EQ(p.Stats[1][15], 0) << "no rating is stored for the last pyramid";
  // With no rating stored, the visit adds nothing to the leaderboard level.
  EXPECT_EQ(core::leaderboardLevel(gd(), p, 1), gd().playerLevel[1]);
  h.tap("helpZone");
  h.advance(600);
  EXPECT_FALSE(core::Stats::loaded()) << "another page closes the panel";
}

TEST_F(Menu, VolumeIsHeldWithinItsLimitsInWholeHundredths) {
  enterMenu();
  // Counts the lit marks, one for each tenth of the volume: 0.5 lights 5, 1.0 lights 10 and 0.1
  // lights 1.
  auto pips = [&] {
    int n = 0;
    for (int i = 1; i <= 13; ++i) n += h.shown("volPip" + std::to_string(i)) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(pips(), 5);
  auto plus = h.find("volPlus")->contentCenter();
  auto minus = h.find("volMinus")->contentCenter();
  // Pressed without a release, so the hold goes on: each frame adds one hundredth, and 45 frames
  // bring 0.5 to about 0.95.
  h.app().touch(eng::Phase::began, plus.x, plus.y);
  h.advance(45 * eng::kFrameMs);
  EXPECT_LT(h.app().audio().volume(), 1.0);
  h.advance(10 * eng::kFrameMs);
  EXPECT_DOUBLE_EQ(h.app().audio().volume(), 1.0) << "the top is reached in about 50 frames and held";
  // The release lies 200 units beside the zone and must still end the hold, or the volume would go
  // on rising.
  h.app().touch(eng::Phase::ended, plus.x + 200, plus.y);  // released off the zone
  h.frame();
  EXPECT_EQ(pips(), 10);
  h.app().touch(eng::Phase::began, minus.x, minus.y);
  // From 1.0 to 0.1 takes 90 frames; the rest show that it stops at the lower limit.
  h.advance(200 * eng::kFrameMs);
  h.app().touch(eng::Phase::ended, minus.x, minus.y);
  h.frame();
  EXPECT_DOUBLE_EQ(h.app().audio().volume(), 0.1);
  EXPECT_EQ(pips(), 1);
  // Half of the 0.5 at entry, so moving the volume does not touch the music channel.
  EXPECT_DOUBLE_EQ(h.app().audio().volume(1), 0.25) << "the music keeps its entry volume";
  h.enter("menu");
  EXPECT_DOUBLE_EQ(gd().vol, 0.5) << "only Play writes the volume";
}

TEST_F(Menu, TheBackKeyOpensTheQuitDialogOnEveryPage) {
  editPlayers([](core::Players& p) { p.bonus[1][1] = true; });
  // The empty name stands for the contestants page, which needs no tap to open.
  const std::vector<std::string> openers{"", "scoresZone", "helpZone", "aboutZone", "bonusZone", "statsZone",
                                         "editZone2"};
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener);
    enterMenu();
    // The wait is made for every opener, though only the about button needs it; the selection
    // after it is needed by the bonus and statistics buttons.
    h.advance(7500);  // the about button is armed
    select(1);
    if (!opener.empty()) {
      ASSERT_TRUE(h.tap(opener));
    }
    h.advance(600);
    h.key("back");
    h.advance(1100);  // the dialog has dropped into place
    EXPECT_TRUE(h.shown("exitQuestion"));
    ASSERT_TRUE(h.tap("noButton"));
    h.advance(1200);
    EXPECT_FALSE(h.shown("exitQuestion"));
    EXPECT_EQ(h.scene(), "menu");
  }
}

TEST_F(Menu, TheQuitButtonOpensTheDialogAndABackKeyWhileItIsUpQuits) {
  enterMenu();
  ASSERT_TRUE(h.tap("quitButton"));
  h.advance(1100);
  EXPECT_TRUE(h.shown("exitQuestion"));
  h.tap("noButton");
  h.advance(1200);
  EXPECT_FALSE(h.shown("exitQuestion"));
  ASSERT_TRUE(h.tap("quitButton"));
  // The dialog is still dropping here, and a back key must already count as the answer. With no
  // dialog up, the same key would open one.
  h.advance(100);
  EXPECT_TRUE(h.shown("exitQuestion")) << "a later tap opens it again";
  h.key("back");
  h.frame();
  h.frame();
  EXPECT_TRUE(h.app().exitRequested());
}

TEST_F(Menu, HelpTopicsAndAboutLinks) {
  enterMenu();
  // Tapped too early on purpose: the page must stay parked at x -1500, and the same tap works once
  // 7500 ms have passed.
  h.tap("aboutZone");
  h.advance(600);
  EXPECT_NEAR(h.find("aboutPage")->x, -1500, 0.5) << "the about button waits 7500 ms";
  h.tap("helpZone");
  h.advance(600);
  EXPECT_NEAR(h.find("helpPage")->y, 0, 0.5);
  ASSERT_TRUE(h.tap("topicZone2"));
  h.advance(600);
  EXPECT_TRUE(h.shown("topicText2"));
  EXPECT_TRUE(h.shown("topicPlaque5"));
  // The text is laid out in a fixed area, so a longer topic has to fail here and not run out of
  // its box.
  EXPECT_FALSE(h.app().stage().findAs<eng::Text>("topicText2")->overflows());
  ASSERT_TRUE(h.tap("backZone"));
  h.advance(600);
  EXPECT_FALSE(h.shown("topicText2"));
  EXPECT_FALSE(h.shown("topicPlaque5"));
  h.advance(7000);
  ASSERT_TRUE(h.tap("aboutZone"));
  h.advance(600);
  EXPECT_NEAR(h.find("aboutPage")->x, 0, 0.5);
  EXPECT_NEAR(h.find("helpPage")->y, 1070, 0.5);
  h.tap("websiteButton");
  h.tap("emailButton");
  // The headless app only records links, so both addresses can be read back in the order of the
  // taps.
  const auto& urls = h.app().system().openedUrls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[1].rfind("mailto:", 0), 0u);
}
