// The board's bookkeeping on plain tables: the turn step over eliminated slots, a lost round
// replayed, the level rise after the last active slot, the shop turns and the restock, the round
// tables and the puzzle rotation's skips and wrap.
#include <gtest/gtest.h>

#include "board/rules.h"
#include "engine/log.h"

#include <limits>

using core::Gamedata;

namespace {

Gamedata game(int d, int level, std::initializer_list<int> slots, int current) {
  Gamedata gd;
  gd.difficultyLevel = d;
  gd.level = level;
  gd.player1 = gd.player2 = gd.player3 = gd.player4 = false;
  for (int k : slots) {
    (k == 1 ? gd.player1 : k == 2 ? gd.player2 : k == 3 ? gd.player3 : gd.player4) = true;
    gd.playing[k] = true;
  }
  gd.startingPlayers = int(slots.size());
  gd.currentlyPlaying = current;
  gd.firstGame = false;
  return gd;
}

// A round played by the current slot: won or lost, then the board's entry.
board::EntryOutcome back(Gamedata& gd, bool won) {
  gd.levelComplete = won;
  return board::boardEntry(gd, true);
}

}  // namespace

TEST(BoardTurns, TheTurnSkipsEliminatedSlotsAndTheLevelRisesAfterTheLastActiveSlot) {
  // Slots 2 and 4 play; slot 3 was eliminated.
  Gamedata gd = game(1, 3, {2, 4}, 2);
  auto o = back(gd, true);
  EXPECT_EQ(gd.currentlyPlaying, 4);
  EXPECT_EQ(gd.level, 3) << "the level waits for slot 4";
  EXPECT_FALSE(o.wrapped);
  EXPECT_EQ(gd.playerLevel[2], 4);
  gd.firstQ = false;
  o = back(gd, true);
  EXPECT_TRUE(o.wrapped);
  EXPECT_EQ(gd.currentlyPlaying, 2);
  EXPECT_EQ(gd.level, 4);
  EXPECT_TRUE(gd.firstQ);
  EXPECT_FALSE(gd.levelComplete);

  // Slot 4 eliminated while it played the last turn of the level: the turn wraps to slot 1.
  Gamedata three = game(1, 6, {1, 2, 4}, 4);
  three.player4 = false;
  back(three, true);
  EXPECT_EQ(three.currentlyPlaying, 1);
  EXPECT_EQ(three.level, 7);
  // Slot 2 eliminated in the middle: skipped from then on.
  Gamedata mid = game(1, 6, {1, 2, 3}, 2);
  mid.player2 = false;
  back(mid, true);
  EXPECT_EQ(mid.currentlyPlaying, 3);
  EXPECT_EQ(mid.level, 6);
}

TEST(BoardTurns, ALoserWithLivesLeftReplaysAtOnceAndATreasureMapMovesNothing) {
  for (int players : {1, 3}) {
    Gamedata gd = players == 1 ? game(1, 4, {1}, 1) : game(1, 4, {1, 2, 3}, 2);
    const int who = gd.currentlyPlaying;
    gd.firstQ = false;
    auto o = back(gd, false);
    EXPECT_FALSE(o.turnStep);
    EXPECT_EQ(gd.currentlyPlaying, who);
    EXPECT_EQ(gd.level, 4);
    EXPECT_FALSE(gd.firstQ) << "the round's firstQ stands";

    gd.map = true;
    gd.levelComplete = false;
    board::boardEntry(gd, true);
    EXPECT_EQ(gd.currentlyPlaying, who);
    EXPECT_EQ(gd.level, 4);
  }
  // A one-player game: every win raises the level.
  Gamedata one = game(2, 1, {3}, 3);
  for (int i = 0; i < 3; ++i) back(one, true);
  EXPECT_EQ(one.level, 4);
  EXPECT_EQ(one.currentlyPlaying, 3);
}

TEST(BoardTurns, FirstGameInAMultiplayerGameDoesNotMoveTheTurnAndLivesBelowZeroAreClamped) {
  Gamedata gd = game(1, 1, {1, 2}, 1);
  gd.firstGame = true;
  gd.levelComplete = true;
  gd.lives[2] = -1;
  board::boardEntry(gd, true);
  EXPECT_EQ(gd.currentlyPlaying, 1);
  EXPECT_EQ(gd.level, 1);
  EXPECT_TRUE(gd.firstQ);
  EXPECT_EQ(gd.lives[2], 0);
}

TEST(BoardTurns, ALevelPastTheRoundTableIsBroughtToItsEndBeforeTheTurnStep) {
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  for (int d : {1, 2, 3})
    for (int level : {std::numeric_limits<int>::max(), board::completionLevel(d) + 1, 0, -5}) {
      SCOPED_TRACE("pyramid " + std::to_string(d) + ", level " + std::to_string(level));
      Gamedata gd = game(d, 1, {1}, 1);
      gd.level = level;
      gd.levelComplete = true;
      board::boardEntry(gd, true);
      EXPECT_GE(gd.level, 1);
      EXPECT_LE(gd.level, board::completionLevel(d) + 1);
      EXPECT_GE(gd.playerLevel[1], 1);
      EXPECT_LE(gd.playerLevel[1], board::completionLevel(d) + 1);
    }
  eng::setLogSink(nullptr);
}

TEST(BoardShop, ShopTurnsFollowTheShopLevelsOfEachPyramidAndTheShopsReturnRaisesTheLevel) {
  const struct {
    int d;
    std::vector<int> shops;
  } pyramids[] = {{1, {5, 9, 12}}, {2, {5, 9, 12}}, {3, {5, 10, 13}}};
  for (const auto& p : pyramids) {
    Gamedata gd = game(p.d, 1, {1}, 1);
    std::vector<int> shopsSeen;
    for (int guard = 0; guard < 40 && gd.level <= board::levelsOf(p.d); ++guard) {
      const int level = gd.level;
      auto o = back(gd, true);
      if (o.shopTurn) {
        shopsSeen.push_back(level);
        EXPECT_EQ(gd.level, level) << "the level waits for the shop";
        EXPECT_TRUE(gd.shopOpen);
        // A treasure map in between: still the shop.
        gd.map = true;
        gd.GBS = true;
        EXPECT_TRUE(board::boardEntry(gd, true).shopTurn);
        gd.map = false;
        gd.GBS = false;
        // Back from the shop's door.
        gd.shopCard[1] = 0;
        auto r = back(gd, true);
        EXPECT_FALSE(r.shopTurn);
        EXPECT_EQ(gd.level, level + 1);
        EXPECT_FALSE(gd.shopOpen);
      }
    }
    EXPECT_EQ(shopsSeen, p.shops) << "pyramid " << p.d;
    EXPECT_EQ(gd.level, board::completionLevel(p.d));
  }
}

TEST(BoardShop, ThreePlayersEachGetTheShopTurnAtEgyptNineAndTheLevelRisesAfterTheThird) {
  Gamedata gd = game(2, 9, {1, 2, 4}, 1);
  for (int k : {1, 2, 4}) gd.shopCard[k] = 1;
  back(gd, true);  // slot 1 wins
  back(gd, true);  // slot 2 wins
  auto o = back(gd, true);  // slot 4 wins: the turn wraps, the shop opens
  EXPECT_TRUE(o.shopTurn);
  EXPECT_EQ(gd.currentlyPlaying, 1);
  for (int k : {1, 2, 4}) {
    EXPECT_EQ(gd.currentlyPlaying, k);
    EXPECT_EQ(gd.level, 9);
    gd.shopCard[k] = 0;
    o = back(gd, true);
  }
  EXPECT_FALSE(o.shopTurn);
  EXPECT_EQ(gd.level, 10);
  EXPECT_FALSE(gd.shopOpen);
}

TEST(BoardShop, TheStockIsRestockedOnEveryEntryAtSevenTwelveAndFifteen) {
  for (int level = 1; level <= 20; ++level) {
    Gamedata gd = game(3, level, {1, 2}, 1);
    for (int k : core::everySlot) gd.shopCard[k] = gd.shopLife[k] = gd.shopPass[k] = 0;
    board::boardEntry(gd, true);
    const bool restock = level == 7 || level == 12 || level == 15;
    for (int k : core::everySlot) {
      EXPECT_EQ(gd.shopCard[k], restock ? 1 : 0) << level;
      EXPECT_EQ(gd.shopLife[k], restock ? 1 : 0) << level;
      EXPECT_EQ(gd.shopPass[k], restock ? 1 : 0) << level;
    }
  }
}

TEST(BoardRoundTable, EachPyramidNamesItsRoundsAndJingles) {
  const struct {
    int d;
    const char* scenes;  // one letter a level: q a c w b P
    const char* jingles[20];
  } tables[] = {
      {1, "qawPcqqwaqcPqqb",
       {"general", "conundrum", "wheel", "puzzle", "catchphrase", "cashBuilder", "trueFalse", "wheel", "conundrum",
        "furiousFast", "catchphrase", "puzzle", "general", "trueFalse", "openBoxVoice"}},
      {2, "qPaqcqwPqqaqqPwqcb",
       {"consensus", "puzzle", "conundrum", "cashBuilder", "catchphrase", "gambit", "wheel", "puzzle", "trueFalse",
        "consensus", "conundrum", "furiousFast", "general", "puzzle", "wheel", "gambit", "catchphrase",
        "openBoxVoice"}},
      {3, "qPcwqqaqcPqPqqwaqqqb",
       {"gambit", "puzzle", "catchphrase", "wheel", "general", "consensus", "conundrum", "gambit", "catchphrase",
        "puzzle", "trueFalse", "puzzle", "cashBuilder", "general", "wheel", "conundrum", "consensus", "general",
        "trueFalse", "openBoxVoice"}},
  };
  auto sceneOf = [](char c) -> std::string {
    switch (c) {
      case 'q': return "questionRound";
      case 'a': return "anagramRound";
      case 'c': return "catchphraseRound";
      case 'w': return "wheelRound";
      case 'b': return "boxRound";
      default: return "puzzleRound4";
    }
  };
  for (const auto& t : tables) {
    auto table = board::roundTable(t.d, 4);
    ASSERT_EQ(int(table.size()), board::levelsOf(t.d));
    for (int i = 0; i < int(table.size()); ++i) {
      EXPECT_EQ(table[i].scene, sceneOf(t.scenes[i])) << t.d << " level " << i + 1;
      EXPECT_EQ(table[i].jingle, t.jingles[i]) << t.d << " level " << i + 1;
      const bool full = t.d > 1 && (table[i].jingle == "consensus" || table[i].jingle == "gambit" ||
                                    (t.d == 2 && (table[i].jingle == "cashBuilder" || table[i].jingle == "wheel")));
      EXPECT_DOUBLE_EQ(table[i].volume, full ? 1 : 0.9) << t.d << " level " << i + 1;
    }
  }
  EXPECT_EQ(board::jingleNames().size(), 13u);
  EXPECT_EQ(board::jingleFile("openBoxVoice"), "sounds/openBoxVoice.ogg");
}

TEST(BoardPuzzles, BumpLevelsMoveTheSeriesOnAndItWrapsAtThePyramidsLimit) {
  // AZTEC never reaches puzzle 8: 7 + 1 wraps to 1.
  Gamedata gd = game(1, 5, {1}, 1);
  gd.puzzleCounter = 7;
  board::puzzleRotation(gd, true);
  EXPECT_EQ(gd.puzzleCounter, 1);
  // Every entry at a bump level moves it once more; other levels leave it.
  gd.puzzleCounter = 1;
  board::puzzleRotation(gd, true);
  board::puzzleRotation(gd, true);
  EXPECT_EQ(gd.puzzleCounter, 3);
  gd.level = 6;
  board::puzzleRotation(gd, true);
  EXPECT_EQ(gd.puzzleCounter, 3);
  // A one-player game comes to level 5 with puzzle 1, has its shop turn and goes on to level 6:
  // two entries at level 5, so level 12 plays puzzle 3.
  Gamedata one = game(1, 4, {1}, 1);
  one.puzzleCounter = 1;
  back(one, true);          // back from level 4: level 5
  EXPECT_EQ(one.level, 5);
  back(one, true);          // back from level 5's round: shop turn at 5
  one.shopCard[1] = 0;
  back(one, true);          // back from the shop: level 6
  EXPECT_EQ(one.level, 6);
  EXPECT_EQ(one.puzzleCounter, 3);
  EXPECT_EQ(board::roundTable(1, one.puzzleCounter)[11].scene, "puzzleRound3");
}

TEST(BoardPuzzles, SkipsForWordSearchesTheTiltMazeAndSmallScreens) {
  const struct {
    int d, level, counter;
    bool tilt, small;
    int wsUsed;  // 1: the pyramid has no word search to offer
    int expect;
  } cases[] = {
      {2, 4, 11, true, false, 1, 1},    // no word search: 12 passes the limit 11
      {3, 4, 11, true, false, 1, 12},
      {3, 4, 11, true, false, 0, 11},
      {2, 4, 8, true, false, 0, 8},     // the maze with a sensor
      {2, 4, 8, false, false, 0, 9},    // none without one
      {1, 4, 2, true, true, 0, 3},      // small screens
      {3, 4, 9, true, true, 0, 11},
      {3, 4, 10, true, true, 0, 11},
      {3, 4, 13, true, true, 0, 14},
      {3, 4, 2, true, true, 0, 3},
      {2, 4, 5, true, true, 0, 5},
      {3, 4, 9, true, true, 1, 11},     // no second look at the word searches
      {3, 4, 16, true, false, 0, 1},    // VEGAS wraps above its total (15)
  };
  for (const auto& c : cases) {
    Gamedata gd = game(c.d, c.level, {1}, 1);
    gd.totalPuzzles = 15;
    gd.puzzleCounter = c.counter;
    gd.smallScreen = c.small;
    gd.MwsTotal = gd.HwsTotal = c.wsUsed ? 0 : 5;
    board::puzzleRotation(gd, c.tilt);
    EXPECT_EQ(gd.puzzleCounter, c.expect) << c.d << " " << c.counter;
  }
  // The picker's count standing past the total (the last puzzle solved in the bonus game), in a
  // save with or without the board's own rotation, no longer keeps the word search off the board.
  for (int rotation : {0, 5}) {
    Gamedata gd = game(3, 4, {1}, 1);
    gd.totalPuzzles = 15;
    gd.puzzleCounter = 11;
    gd.HwsTotal = 5;
    gd.HwsCount[1] = 6;
    gd.HwsNext[1] = rotation;
    board::puzzleRotation(gd, true);
    EXPECT_EQ(gd.puzzleCounter, 11) << rotation;
  }
  // The maze's layouts per pyramid.
  Gamedata egypt = game(2, 4, {1}, 1);
  egypt.puzzleCounter = 8;
  board::puzzleRotation(egypt, true);
  EXPECT_EQ(egypt.marCount[1], 11);
  Gamedata vegas = game(3, 4, {1}, 1);
  vegas.puzzleCounter = 8;
  vegas.marCount[1] = 25;
  board::puzzleRotation(vegas, true);
  EXPECT_EQ(vegas.marCount[1], 25);
}

TEST(BoardPuzzles, TheFirstEgyptVisitAfterAztecStartsTheEgyptSeriesOnce) {
  const struct {
    bool tilt, small;
    int expect;
  } cases[] = {{true, false, 8}, {false, false, 9}, {false, true, 11}};
  for (auto c : cases) {
    Gamedata gd = game(2, 1, {1}, 1);
    gd.puzzleCounter = 7;
    gd.lastPuzzle = 7;
    gd.smallScreen = c.small;
    gd.MwsTotal = 24;
    board::puzzleRotation(gd, c.tilt);
    EXPECT_EQ(gd.puzzleCounter, c.expect);
    EXPECT_EQ(gd.lastPuzzle, 12);
    board::puzzleRotation(gd, c.tilt);
    EXPECT_EQ(gd.puzzleCounter, c.expect) << "no second jump";
  }
}
