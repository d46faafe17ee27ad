/*
 * Changes the loaded game tables in place for the steps of a game's life: starting it, dealing
 * treasure, folding its statistics into the all-time ones and ranking its score. A new game finds
 * the playing slots first, then deals and resets from that list. The functions work on the tables
 * they are given, and slots, places and table rows count from 1.
 */
#include "core/saveOps.h"

#include <cmath>
#include <utility>

#include "engine/app.h"

namespace core {

// Without an app, all callers share one engine with a fixed seed, so each run of the program draws
// the same sequence.
std::mt19937& gameRandom() {
  if (eng::hasApp()) return eng::app().rng();
  static std::mt19937 withoutApp{1};
  return withoutApp;
}

std::vector<int> playingSlots(const Gamedata& gd) {
  std::vector<int> slots;
  for (int slot : everySlot)
    if (gd.playing[slot]) slots.push_back(slot);
  return slots;
}

// `parts` is a set of bits, so one call can reset money, statistics or both.
void resetSlot(Gamedata& gd, Players& pl, int slot, Reset parts) {
  if (static_cast<int>(parts) & static_cast<int>(Reset::money)) {
    gd.score[slot] = 0;
    gd.lives[slot] = 3;
    gd.Pass[slot] = 3;
    gd.clue[slot] = 2;
    gd.timeRewind[slot] = 2;
    gd.playerLevel[slot] = 1;
    gd.shopPass[slot] = 1;
    gd.shopCard[slot] = 1;
    gd.shopLife[slot] = 1;
    gd.perSecBar[slot] = 2;
    gd.perSec[slot] = 10;
  }
  if (static_cast<int>(parts) & static_cast<int>(Reset::stats)) {
    StatRow& s = pl.Stats[slot];
    // Entries 1 to 4 are percentages and start full; 5 to 12 are the counts behind them. Entries
    // 13 to 15 keep their values.
    for (int i = 1; i <= 4; ++i) s[i] = 100;
    for (int i = 5; i <= 12; ++i) s[i] = 0;
  }
}

void startNewGame(Gamedata& gd, Players& pl, const NewGame& how) {
  const auto playing = playingSlots(gd);
  // Treasure is dealt for all four slots, but map picks and chests are cleared only for those
  // playing. `difficultyLevel` must be set before this, as it chooses the deal.
  dealTreasure(pl, gd.difficultyLevel, {1, 2, 3, 4}, playing);
  for (int k : playing) resetSlot(gd, pl, k, Reset::all);
  gd.level = 1;
  gd.firstGame = how.firstGame;
  gd.inPlay = true;
  gd.firstQ = true;
  gd.levelSelect = false;
  gd.levelComplete = false;
  gd.addShovel = false;
  gd.wsPlay = 0;
  gd.shopOpen = false;
  // A completion recorded in an earlier game must not pass for one of this game.
  gd.pyramidComplete = false;
}

namespace {

// Places each kind 1..kinds three times on `places` empty places, drawing a place uniformly
// until an empty one comes up.
void deal(List<int>& treasure, int places, int kinds, std::mt19937& random) {
  if (treasure.size() < places) treasure.resize(places);
  for (int i = 1; i <= places; ++i) treasure[i] = 0;
  std::uniform_int_distribution<int> place(1, places);
  for (int kind = 1; kind <= kinds; ++kind) {
    for (int n = 0; n < 3; ++n) {
      int p;
      // Ends only while an empty place is left, so `places` must be at least three times `kinds`.
      // Both deals fill the row exactly: 5 kinds on 15 places, 6 on 18.
      do p = place(random);
      while (treasure[p] != 0);
      treasure[p] = kind;
    }
  }
}

}  // namespace

void dealTreasure(Players& pl, int pyramid, const std::vector<int>& dealt,
                  const std::vector<int>& cleared, std::mt19937& random) {
  if (pyramid == 1) {
    for (int slot : dealt) pl.hole[slot] = Row<bool, 15>(false);
    for (int slot : dealt) deal(pl.treasure[slot], 15, 5, random);
  } else if (pyramid == 2) {
    for (int slot : dealt) pl.card[slot] = Row<bool, 18>(false);
    for (int slot : dealt) deal(pl.treasure[slot], 18, 6, random);
  }
  // Runs for every pyramid, also one that deals no treasure above.
  for (int slot : cleared) {
    for (auto* pick : {&pl.mapHeartPick, &pl.mapPassPick, &pl.mapCluePick, &pl.mapTimePick,
                       &pl.mapChestPick})
      (*pick)[slot] = Row<bool, 3>(false);
    pl.chestOpened[slot] = 0;
  }
}

// Rounds up to a whole percent: 2 of 3 gives 67. `b` must not be 0; `foldStats` tests for that
// first.
double percentUp(double a, double b) { return std::ceil(a / b * 100); }

void foldStats(Players& pl, Fold form, const std::vector<int>& slots) {
  for (int slot : slots) {
    StatRow& s = pl.Stats[slot];
    StatRow& all = pl.AllTimeStats[slot];
    if (form == Fold::gameOver) {
      // With a zero count the percentage keeps its earlier value, which is 100 after a reset.
      if (s[5] != 0) s[1] = percentUp(s[6], s[5]);
      if (s[7] != 0) s[2] = percentUp(s[8], s[7]);
      if (s[9] != 0) s[3] = percentUp(s[10], s[9]);
      if (s[11] != 0) s[4] = 100 - percentUp(s[12], s[11]);
    }
    for (int i = 1; i <= 4; ++i) {
      // The old all-time figure weighs as much as this game: 80 and 67 give 73.5, which the
      // game-over form rounds up to 74.
      const double mean = (all[i] + s[i]) / 2;
      all[i] = form == Fold::gameOver ? std::ceil(mean) : mean;
    }
    for (int i = 5; i <= 12; ++i) all[i] += s[i];
    for (int i = 13; i <= 15; ++i) all[i] = s[i];
    // Must come last: it overwrites the game's own counts with the totals, so folding the same row
    // again would add those totals once more.
    if (form == Fold::gameOver) s = all;
  }
}

void mergeHighScore(Players& pl, int pyramid, Money score, int level, const std::string& name) {
  auto& scores = pyramid == 1 ? pl.easyHighScores : pyramid == 2 ? pl.mediumHighScores : pl.hardHighScores;
  auto& levels = pyramid == 1   ? pl.easyHighScoreLevels
                 : pyramid == 2 ? pl.mediumHighScoreLevels
                                : pl.hardHighScoreLevels;
  auto& names = pyramid == 1   ? pl.easyHighScoreNames
                : pyramid == 2 ? pl.mediumHighScoreNames
                               : pl.hardHighScoreNames;
  // Only a score above row 10 enters, so one that equals it is dropped. The sort below then lifts
  // the new row, moving score, level and name together.
  if (score > scores[10]) {
    scores[10] = score;
    levels[10] = level;
    names[10] = name;
  }
  // The exchange sort the tables have always used: rows of equal score may swap places.
  for (int i = 1; i <= 9; ++i) {
    for (int j = i + 1; j <= 10; ++j) {
      if (scores[i] < scores[j]) {
        std::swap(scores[i], scores[j]);
        std::swap(levels[i], levels[j]);
        std::swap(names[i], names[j]);
      }
    }
  }
}

// A slot at level 7 with entry 14 set, entry 15 zero and trophies adding up to 2 gives 7 + 15 + 2
// = 24.
int leaderboardLevel(const Gamedata& gd, const Players& pl, int slot) {
  int figure = gd.playerLevel[slot];
  if (pl.Stats[slot][14] != 0) figure += 15;
  if (pl.Stats[slot][15] != 0) figure += 18;
  for (int i = 1; i <= 11; ++i) figure += pl.trophies[slot][i];
  return figure;
}

}  // namespace core
