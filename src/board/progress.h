// What the island's pick, the pyramid results and the game-over screen change in the save
// tables, apart from their screens: the pick's new-pyramid values and treasure deal, the progress
// a completed pyramid grants and the tokens it carries over, and the quick restart.
#pragma once
#include <optional>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"

namespace board {

// The island's pick of pyramid p (1 AZTEC, 2 EGYPT, 3 VEGAS) for the current slot: level 1, the
// slot's money and tokens (AZTEC: a new game's; EGYPT and VEGAS: the carried tokens), the deal
// for all four slots and the slot's statistics reset.
void pickPyramid(core::Gamedata& gd, core::Players& pl, int p);

// The results screen's entry: the puzzle series, the next pyramid, the bonus games.
void grantProgress(core::Gamedata& gd, core::Players& pl, int d);

// The results screen's Play: shovels, carried tokens, unlock, the island's celebration flag, the
// money, and after EGYPT a fresh EGYPT deal for the slot.
void resultsPlay(core::Gamedata& gd, core::Players& pl, int d);

// The game-over screen's visit counter for this visit.
int nextQuickCount(std::optional<int> previous, bool rate, bool online);

// The quick restart of the same pyramid: the deal, every playing slot reset, shovels zeroed and
// the new-game values of `gamedata`.
void quickRestart(core::Gamedata& gd, core::Players& pl);

}  // namespace board
