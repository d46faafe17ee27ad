// The save-table operations that several scenes share. Each acts on the caller's loaded copies
// of `gamedata` and `players` and saves nothing; the caller saves afterwards.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"

namespace core {

// The game's one random generator, seeded from the clock at start-up.
std::mt19937& gameRandom();

// The slots whose `playing` entry is set, in slot order.
std::vector<int> playingSlots(const Gamedata& gd);

// Which values of a new game `resetSlot` gives: the money and token arrays of `gamedata`, the
// slot's current statistics in `players`, or both.
enum class Reset { money = 1, stats = 2, all = 3 };

// The new-game values of a slot: score 0, 3 lives, 3 passes, 2 clues, 2 extra-time tokens,
// level 1, shop stock 1, rate 10 with bar 2; `Stats` entries 1-4 at 100 and 5-12 at 0 (the star
// ratings 13-15 and `AllTimeStats` stay). Shovels are the caller's.
void resetSlot(Gamedata& gd, Players& pl, int slot, Reset parts = Reset::all);

// What every new game writes before its first level, whoever starts it (the menu's Play, the
// game-over screen's quick restart): each playing slot's new-game values (`resetSlot`), the deal
// of the game's pyramid for all four slots with the playing slots' finds cleared, and the turn
// state of a first level, with no completion recorded yet. The caller sets who plays and the
// pyramid before, and its own keys.
struct NewGame {
  bool firstGame = false;  // started from the menu, which tore `GUI` down
};
void startNewGame(Gamedata& gd, Players& pl, const NewGame& how);

// Deals the treasure map of a pyramid (1 AZTEC: kinds 1-5 on 15 sites, 2 EGYPT: kinds 1-6 on 18
// cards, three of each; 3 VEGAS: no deal) for the dealt slots, then clears the found pieces and
// chest count of the cleared slots.
void dealTreasure(Players& pl, int pyramid, const std::vector<int>& dealt,
                  const std::vector<int>& cleared, std::mt19937& random = gameRandom());

// How `foldStats` folds: the menu's at game over (percentages refreshed and rounded, the result
// copied back into `Stats`) or the island's after a pyramid (plain average, `Stats` unchanged).
enum class Fold { gameOver, island };
void foldStats(Players& pl, Fold form, const std::vector<int>& slots);

// Merges one result into the local top-10 table of a pyramid (1 easy, 2 medium, 3 hard).
void mergeHighScore(Players& pl, int pyramid, Money score, int level, const std::string& name);

// The level figure the world leaderboard stores for a slot: its level, 15 more with an EGYPT
// rating, 18 more with a VEGAS rating, plus all its trophies.
int leaderboardLevel(const Gamedata& gd, const Players& pl, int slot);

// A percentage as the statistics hold it: a / b x 100, divided first, in double, rounded up.
double percentUp(double a, double b);

}  // namespace core
