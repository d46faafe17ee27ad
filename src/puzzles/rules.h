// Rules every puzzle round shares, as plain functions.
#pragma once

namespace puzzles {

// The pyramid a puzzle round plays: a multiplayer game's `multiDiff` when it is not 0, else
// `difficultyLevel`; anything outside 1..3 counts as AZTEC.
int roundPyramid(int multiDiff, int difficultyLevel);

// Whether a solved puzzle at this level is followed by a shop turn, so the board must know the
// slot earned it (`GBS`): AZTEC level 12 and VEGAS level 10, the two puzzle levels before a shop.
bool shopAfterPuzzleLevel(int pyramid, int level);

}  // namespace puzzles
