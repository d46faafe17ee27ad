/*
 * Moves a slot's tokens, money and unlock flags between the running game and the saved player
 * tables as pyramids are completed and picked. The two ends meet in the player tables: resultsPlay
 * stores what the slot holds after pyramid 1 or 2, and pickPyramid hands it back when the next one
 * is picked. The results scene saves both tables after its calls here.
 */
#include "board/progress.h"

#include <algorithm>

#include "core/saveOps.h"

namespace board {

void pickPyramid(core::Gamedata& gd, core::Players& pl, int p) {
  const int slot = std::clamp(gd.currentlyPlaying, 1, 4);
  gd.difficultyLevel = p;
  gd.level = 1;
  gd.levelComplete = false;
  gd.levelSelect = false;
  gd.pyramidComplete = false;  // no completion of this pyramid is recorded yet
  if (p == 1) {
    core::resetSlot(gd, pl, slot, core::Reset::money);
  } else {
    gd.score[slot] = 0;
    gd.lives[slot] = p == 2 ? pl.L2lives[slot] : pl.L3lives[slot];
    gd.Pass[slot] = p == 2 ? pl.L2pass[slot] : pl.L3pass[slot];
    gd.clue[slot] = p == 2 ? pl.L2clue[slot] : pl.L3clue[slot];
    gd.timeRewind[slot] = p == 2 ? pl.L2timeRewind[slot] : pl.L3timeRewind[slot];
  }
  const std::vector<int> all{1, 2, 3, 4};
  core::dealTreasure(pl, p, all, all);
  core::resetSlot(gd, pl, slot, core::Reset::stats);
}

void grantProgress(core::Gamedata& gd, core::Players& pl, int d) {
  const int slot = std::clamp(gd.currentlyPlaying, 1, 4);
  if (d == 1) {
    gd.puzzleCounter = 7;
    // An empty jLock entry leaves the unlock flag alone; a stored value, false included, sets it.
    if (pl.jLock[slot][1].has_value()) pl.L2Unlocked[slot] = true;
    pl.bonus[slot][1] = true;
  } else if (d == 2) {
    gd.puzzleCounter = 11;
    if (pl.jLock[slot][2].has_value()) pl.L3Unlocked[slot] = true;
    pl.bonus[slot][2] = pl.bonus[slot][3] = true;
  } else {
    pl.bonus[slot][4] = pl.bonus[slot][5] = true;
  }
}

void resultsPlay(core::Gamedata& gd, core::Players& pl, int d) {
  const int slot = std::clamp(gd.currentlyPlaying, 1, 4);
  pl.Shovels[slot] = 0;
  gd.addShovel = false;
  if (d == 1) {
    pl.L2lives[slot] = gd.lives[slot];
    pl.L2pass[slot] = gd.Pass[slot];
    pl.L2clue[slot] = gd.clue[slot];
    pl.L2timeRewind[slot] = gd.timeRewind[slot];
    pl.L2Unlocked[slot] = true;
    gd.playerLevel[slot] = 1;
  } else if (d == 2) {
    // Lives and passes have a floor of 3 here: 1 becomes 3, 5 stays 5. The clue and timeRewind
    // tokens carry over as they are.
    pl.L3lives[slot] = gd.lives[slot] > 2 ? gd.lives[slot] : 3;
    pl.L3pass[slot] = gd.Pass[slot] > 2 ? gd.Pass[slot] : 3;
    pl.L3clue[slot] = gd.clue[slot];
    pl.L3timeRewind[slot] = gd.timeRewind[slot];
    pl.L3Unlocked[slot] = true;
    gd.playerLevel[slot] = 1;
  }
  // The range check guards the index. Only a stored false turns true: an empty entry does not
  // equal false and stays empty.
  if (d >= 1 && d <= 3 && pl.jLock[slot][d] == false) pl.jLock[slot][d] = true;
  gd.score[slot] = 0;
  if (d == 2) core::dealTreasure(pl, 2, {slot}, {slot});
  gd.pyramidComplete = false;
}

int nextQuickCount(std::optional<int> previous, bool rate, bool online) {
  // Counts 1, 2, 3 and round again: no previous visit gives 1, a previous 3 gives 4, which wraps
  // to 1.
  int n = previous ? *previous + 1 : 1;
  if (n > 3) n = 1;
  if (rate || !online) n = 1;
  return n;
}

void quickRestart(core::Gamedata& gd, core::Players& pl) {
  core::startNewGame(gd, pl, {.firstGame = false});
  for (int k : core::everySlot) pl.Shovels[k] = 0;
  gd.multiDiff = 0;
  gd.numberOfPlayers = 1;
  gd.OnMenu = false;
}

}  // namespace board
