// The word-search counters of each slot, kept in two parts: the picker's count of open puzzles
// (`EwsCount`, `MwsCount`, `HwsCount`: raised by board visits and by solving the highest open
// puzzle, never wrapped) and the board rounds' rotation (`EwsNext`, `MwsNext`, `HwsNext`: walks
// 1 to the total and starts again). Sharing one counter let a wrap lock the picker again and a
// bonus solve past the total stop the board offering the puzzle; an older save without the
// rotation keys starts its rotation from the shared counter.
#pragma once
#include "core/tables/gamedata.h"

namespace core {

int wsTotal(const Gamedata& gd, int difficulty);
PerSlot<int>& wsOpen(Gamedata& gd, int difficulty);
PerSlot<int>& wsRotation(Gamedata& gd, int difficulty);

// The puzzle the slot's next board round plays: 1 to the total (1 when there is none).
int wsBoardPuzzle(const Gamedata& gd, int difficulty, int slot);

// A board round's visit of a puzzle: the rotation moves on past it, and the picker opens the next.
void wsBoardVisit(Gamedata& gd, int difficulty, int slot, int puzzle);

// A bonus game solved: the next puzzle opens in the picker when this was the highest open one.
void wsBonusSolved(Gamedata& gd, int difficulty, int slot, int puzzle);

}  // namespace core
