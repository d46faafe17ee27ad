// `gamedata`: the game-state table, saved as "gamedata.json" in the documents directory.
// Field names are the saved keys (except `new_`, saved as "new"); per-slot arrays take the slot.
#pragma once
#include <optional>
#include <string>

#include "core/tables/keyed.h"
#include "core/tokens.h"

namespace core {

// The levels of each pyramid, AZTEC (1) 15, EGYPT (2) 18, VEGAS (3) 20; one past the last level
// stands for the completed pyramid.
constexpr int pyramidLevels(int d) { return d == 2 ? 18 : d == 3 ? 20 : 15; }
// The puzzle rounds the board can name: "puzzleRound1" to "puzzleRound15".
inline constexpr int kPuzzleRounds = 15;
// The marble mazes of the tilt puzzle, the layouts of the pyramid maze and the picture pairs of
// the spot-the-difference puzzle ("spot/totalSpots.txt").
inline constexpr int kMarbleMazes = 30, kPyramidMazes = 8, kSpotPairs = 30;
// Bounds for loaded amounts and counts that have no range of their own: far beyond anything a game
// reaches, and far enough inside the number types that the game's sums and steps never overflow.
inline constexpr Money kMoneyCap = 1'000'000'000'000'000;  // a score or a record
inline constexpr Money kRateCap = 1'000'000'000;           // money per clock step
inline constexpr int kCountCap = 1'000'000;                // a count or a total
// The time-money bar: 2 empty, 700 full, 701 while the rise is shown.
inline constexpr int kPerSecBarEmpty = 2, kPerSecBarRising = 701;

struct Gamedata : Table<Gamedata> {
  static constexpr const char* fileName = "gamedata.json";

  // Turn and game state.
  bool player1, player2, player3, player4;
  PerSlot<bool> playing;
  int numberOfPlayers, startingPlayers, currentlyPlaying, difficultyLevel, multiDiff, level;
  bool levelComplete, addShovel, map, shopOpen, GBS;
  int puzzleCounter;
  std::optional<int> lastPuzzle;
  bool firstQ;
  List<int> storeQ;
  std::optional<bool> firstGame;
  bool GameOver, inPlay, levelSelect, pyramidComplete, OnMenu;
  bool new_;  // saved as "new"
  bool trophy;

  // Per-slot money and tokens.
  PerSlot<Money> score;
  PerSlot<int> lives, Pass, clue, timeRewind;
  PerSlot<Money> perSec;
  PerSlot<int> perSecBar, playerLevel, shopLife, shopPass, shopCard;

  // Content drawing: asked list, fill counter and total per kind (an entry 0 is an empty slot).
  List<int> easyQuestionsAsked, mediumQuestionsAsked, hardQuestionsAsked, sensusAsked,
      trueorfalseAsked, eAnagramsAsked, mAnagramsAsked, hAnagramsAsked, CatchphraseAsked;
  int EqCount, MqCount, HqCount, sensusCount, tfCount, EaCount, MaCount, HaCount, cCount;
  int totalEasyQuestions, totalMediumQuestions, totalHardQuestions, totalSensus, tfTotal,
      totaleAnagrams, totalmAnagrams, totalhAnagrams, totalCatch;
  List<std::string> catchphraseData;
  int totalPuzzles;

  // Bonus-game progress.
  PerSlot<int> anagramCount, catchCount, spotCount, marCount, EwsCount, MwsCount, HwsCount;
  // The word search each slot's board rounds play next, apart from the picker's counters above
  // (0: not yet set; read from the picker's counter of an older save, see core/wordSearches.h).
  PerSlot<int> EwsNext, MwsNext, HwsNext;
  int EwsTotal, MwsTotal, HwsTotal;
  int emazeCount, wsPlay;
  bool marBonus, anagramBonus, catchBonus, wordBonus;

  // Side-game records and the world table's own rows.
  std::string monkeyHighName, riverHighName, bugHighName;
  int monkeyHigh, riverHigh, bugHigh;
  Money riverHighScore;
  // The holder of the river bonus game's record; older saves kept one holder for both river
  // records in `riverHighName`, which is read while this key is absent.
  std::optional<std::string> riverHighScoreName;
  List<Money> tempScores;
  List<int> tempLevels;
  List<std::string> tempNames;
  int tempCount;
  std::string country;

  // Settings and once-only flags.
  double vol;
  bool hint, conhelp, wheelhelp, catchhelp;
  std::optional<int> gambitCount;
  int notice;
  bool rate;
  std::optional<int> quickCount;
  bool smallScreen;

  Gamedata() { applyDefaults(); }

  // Out-of-range values a damaged or hand-edited save may hold, brought into range on load.
  void clampLoaded(keyed::Clamps& c) {
    c.range("currentlyPlaying", currentlyPlaying, 1, 4);
    c.range("difficultyLevel", difficultyLevel, 1, 3);
    c.range("multiDiff", multiDiff, 0, 3);  // 0: a game started by one player
    c.range("numberOfPlayers", numberOfPlayers, 0, 4);
    c.range("startingPlayers", startingPlayers, 1, 4);
    // After the difficulty, which picks the pyramid.
    c.range("level", level, 1, pyramidLevels(difficultyLevel) + 1);
    c.range("puzzleCounter", puzzleCounter, 1, kPuzzleRounds);
    // The board may set it one past the last puzzle it schedules.
    if (lastPuzzle) c.range("lastPuzzle", *lastPuzzle, 1, kPuzzleRounds + 1);
    // An eliminated player's lives stand at -1 until the board sees them.
    c.eachSlotRange("lives", lives, -1, kLivesCap);
    c.eachSlotRange("Pass", Pass, 0, kPassCap);
    c.eachSlotRange("clue", clue, 0, kClueCap);
    c.eachSlotRange("timeRewind", timeRewind, 0, kTimeCap);
    c.eachSlotRange("score", score, -kMoneyCap, kMoneyCap);
    c.eachSlotRange("perSec", perSec, Money(0), kRateCap);
    c.eachSlotRange("perSecBar", perSecBar, kPerSecBarEmpty, kPerSecBarRising);
    c.range("vol", vol, 0.1, 1.0);
    c.eachSlotRange("playerLevel", playerLevel, 1, pyramidLevels(3) + 1);
    // 1: the shop still offers it, 0: not.
    for (auto* row : {&shopLife, &shopPass, &shopCard}) c.eachSlotRange("shop offers", *row, 0, 1);
    for (int* total : {&totalEasyQuestions, &totalMediumQuestions, &totalHardQuestions, &totalSensus, &tfTotal,
                       &totaleAnagrams, &totalmAnagrams, &totalhAnagrams, &totalCatch, &totalPuzzles, &EwsTotal,
                       &MwsTotal, &HwsTotal})
      c.range("totals", *total, 0, kCountCap);
    // The bonus games' next items: one past the last stands for "all played" until it wraps.
    const int anagrams = totaleAnagrams + totalmAnagrams + totalhAnagrams;
    c.eachSlotRange("anagramCount", anagramCount, 1, anagrams + 1);
    c.eachSlotRange("catchCount", catchCount, 1, totalCatch + 1);
    c.eachSlotRange("spotCount", spotCount, 1, kSpotPairs + 1);
    // The word searches: the picker's open count may stand one past the last; the rotation is 0
    // (not yet set) or a puzzle. A menu game's number is checked against its own difficulty's
    // total where it is played.
    struct Ws {
      PerSlot<int>* open;
      PerSlot<int>* next;
      int total;
    };
    for (const Ws& w : {Ws{&EwsCount, &EwsNext, EwsTotal}, Ws{&MwsCount, &MwsNext, MwsTotal},
                        Ws{&HwsCount, &HwsNext, HwsTotal}}) {
      c.eachSlotRange("word-search counts", *w.open, 1, w.total + 1);
      c.eachSlotRange("word-search rotation", *w.next, 0, w.total);
    }
    c.range("wsPlay", wsPlay, 0, kCountCap);
    // The marble mazes run 1 to 30, and a slot past its last maze stands at 31 until it plays again.
    c.eachSlotRange("marCount", marCount, 1, kMarbleMazes + 1);
    c.range("emazeCount", emazeCount, 1, kPyramidMazes);
    // An asked list is never empty; its counter is the next free index (catchphrases: the last
    // entry's index), so it cannot stand past the list's end.
    struct Asked {
      const char* name;
      List<int>* list;
      int* counter;
      int past;  // how far past the last entry the counter may stand
    };
    for (const Asked& a : {Asked{"EqCount", &easyQuestionsAsked, &EqCount, 1},
                           Asked{"MqCount", &mediumQuestionsAsked, &MqCount, 1},
                           Asked{"HqCount", &hardQuestionsAsked, &HqCount, 1},
                           Asked{"sensusCount", &sensusAsked, &sensusCount, 1},
                           Asked{"tfCount", &trueorfalseAsked, &tfCount, 1},
                           Asked{"EaCount", &eAnagramsAsked, &EaCount, 1},
                           Asked{"MaCount", &mAnagramsAsked, &MaCount, 1},
                           Asked{"HaCount", &hAnagramsAsked, &HaCount, 1},
                           Asked{"cCount", &CatchphraseAsked, &cCount, 0}}) {
      if (a.list->size() == 0) {
        *a.list = List<int>{1};
        *a.counter = 1;
        c.names.emplace_back(a.name);
        continue;
      }
      c.range(a.name, *a.counter, 1, a.list->size() + a.past);
    }
    for (int* record : {&monkeyHigh, &riverHigh, &bugHigh}) c.range("side-game records", *record, 0, kCountCap);
    c.range("riverHighScore", riverHighScore, Money(0), kMoneyCap);
    c.range("tempCount", tempCount, 0, kCountCap);
    // Counted up to the last help page (5 once the help is done), and to the last notice.
    if (gambitCount) c.range("gambitCount", *gambitCount, 0, 5);
    c.range("notice", notice, 0, 4);
    if (quickCount) c.range("quickCount", *quickCount, 1, 3);
  }

  // The key list: saved name, field, first-build value, and the block that adds it to older saves.
  template <class T, class K>
  static void eachKey(T& t, K&& k) {
    k("player1", t.player1, false);
    k("player2", t.player2, false);
    k("player3", t.player3, false);
    k("player4", t.player4, false);
    k("playing", t.playing, false);
    k("numberOfPlayers", t.numberOfPlayers, 0);
    k("startingPlayers", t.startingPlayers, 1);
    k("currentlyPlaying", t.currentlyPlaying, 1);
    k("difficultyLevel", t.difficultyLevel, 1);
    k("multiDiff", t.multiDiff, 1);
    k("level", t.level, 1);
    k("levelComplete", t.levelComplete, false);
    k("addShovel", t.addShovel, false);
    k("map", t.map, false);
    k("shopOpen", t.shopOpen, false);
    k("GBS", t.GBS, false);
    k("puzzleCounter", t.puzzleCounter, 1);
    k("lastPuzzle", t.lastPuzzle, std::nullopt);
    k("firstQ", t.firstQ, true);
    k("storeQ", t.storeQ, List<int>{});
    k("firstGame", t.firstGame, std::nullopt);
    k("GameOver", t.GameOver, false);
    k("inPlay", t.inPlay, false, Block::inPlay);
    k("levelSelect", t.levelSelect, false);
    k("pyramidComplete", t.pyramidComplete, false);
    k("OnMenu", t.OnMenu, true);
    k("new", t.new_, true);
    k("trophy", t.trophy, false);

    k("score", t.score, 0);
    k("lives", t.lives, 3);
    k("Pass", t.Pass, 2);
    k("clue", t.clue, 1);
    k("timeRewind", t.timeRewind, 1);
    k("perSec", t.perSec, 10);
    k("perSecBar", t.perSecBar, 2);
    k("playerLevel", t.playerLevel, 1);
    k("shopLife", t.shopLife, 1);
    k("shopPass", t.shopPass, 1);
    k("shopCard", t.shopCard, 1);

    const List<int> placeholder{1};
    k("easyQuestionsAsked", t.easyQuestionsAsked, placeholder);
    k("EqCount", t.EqCount, 1);
    k("totalEasyQuestions", t.totalEasyQuestions, 0);
    k("mediumQuestionsAsked", t.mediumQuestionsAsked, placeholder);
    k("MqCount", t.MqCount, 1);
    k("totalMediumQuestions", t.totalMediumQuestions, 0);
    k("hardQuestionsAsked", t.hardQuestionsAsked, placeholder);
    k("HqCount", t.HqCount, 1);
    k("totalHardQuestions", t.totalHardQuestions, 0);
    k("sensusAsked", t.sensusAsked, placeholder, Block::sensus);
    k("sensusCount", t.sensusCount, 1, Block::sensus);
    k("totalSensus", t.totalSensus, 0);
    k("trueorfalseAsked", t.trueorfalseAsked, placeholder);
    k("tfCount", t.tfCount, 1);
    k("tfTotal", t.tfTotal, 0);
    k("eAnagramsAsked", t.eAnagramsAsked, placeholder);
    k("EaCount", t.EaCount, 1);
    k("totaleAnagrams", t.totaleAnagrams, 0);
    k("mAnagramsAsked", t.mAnagramsAsked, placeholder);
    k("MaCount", t.MaCount, 1);
    k("totalmAnagrams", t.totalmAnagrams, 0);
    k("hAnagramsAsked", t.hAnagramsAsked, placeholder);
    k("HaCount", t.HaCount, 1);
    k("totalhAnagrams", t.totalhAnagrams, 0);
    k("CatchphraseAsked", t.CatchphraseAsked, placeholder);
    k("cCount", t.cCount, 1);
    k("totalCatch", t.totalCatch, 0);
    k("catchphraseData", t.catchphraseData, List<std::string>{});
    k("totalPuzzles", t.totalPuzzles, 0);

    k("anagramCount", t.anagramCount, 1);
    k("catchCount", t.catchCount, 1);
    k("spotCount", t.spotCount, 1);
    k("marCount", t.marCount, 1);
    k("EwsCount", t.EwsCount, 1);
    k("MwsCount", t.MwsCount, 1);
    k("HwsCount", t.HwsCount, 1);
    k("EwsNext", t.EwsNext, 0);
    k("MwsNext", t.MwsNext, 0);
    k("HwsNext", t.HwsNext, 0);
    k("EwsTotal", t.EwsTotal, 0);
    k("MwsTotal", t.MwsTotal, 0);
    k("HwsTotal", t.HwsTotal, 0);
    k("emazeCount", t.emazeCount, 1);
    k("wsPlay", t.wsPlay, 0);
    k("marBonus", t.marBonus, false);
    k("anagramBonus", t.anagramBonus, false);
    k("catchBonus", t.catchBonus, false);
    k("wordBonus", t.wordBonus, false);

    k("monkeyHighName", t.monkeyHighName, "COMPUTER", Block::sideRecords);
    k("monkeyHigh", t.monkeyHigh, 10, Block::sideRecords);
    k("riverHighName", t.riverHighName, "COMPUTER", Block::sideRecords);
    k("riverHigh", t.riverHigh, 10, Block::sideRecords);
    k("bugHighName", t.bugHighName, "COMPUTER", Block::sideRecords);
    k("bugHigh", t.bugHigh, 10, Block::sideRecords);
    k("riverHighScore", t.riverHighScore, 10000);
    k("riverHighScoreName", t.riverHighScoreName, std::nullopt);
    k("tempScores", t.tempScores, List<Money>{});
    k("tempLevels", t.tempLevels, List<int>{});
    k("tempNames", t.tempNames, List<std::string>{});
    k("tempCount", t.tempCount, 0);
    k("country", t.country, "");

    k("vol", t.vol, 0.5);
    k("hint", t.hint, true);
    k("conhelp", t.conhelp, false, Block::help);
    k("wheelhelp", t.wheelhelp, false, Block::help);
    k("catchhelp", t.catchhelp, false, Block::help);
    k("gambitCount", t.gambitCount, std::nullopt);
    k("notice", t.notice, 0, Block::notice);
    k("rate", t.rate, false);
    k("quickCount", t.quickCount, std::nullopt);
    k("smallScreen", t.smallScreen, false);
  }
};

}  // namespace core
