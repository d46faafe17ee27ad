/*
 * Picks the counters of a difficulty and moves them on after board rounds and bonus solves,
 * clamping difficulty and slot into range instead of rejecting them.
 */
#include "core/wordSearches.h"

#include <algorithm>

namespace core {

namespace {
int level(int difficulty) { return std::clamp(difficulty, 1, 3); }
template <class G>
auto& openOf(G& gd, int difficulty) {
  const int d = level(difficulty);
  return d == 1 ? gd.EwsCount : d == 2 ? gd.MwsCount : gd.HwsCount;
}
template <class G>
auto& rotationOf(G& gd, int difficulty) {
  const int d = level(difficulty);
  return d == 1 ? gd.EwsNext : d == 2 ? gd.MwsNext : gd.HwsNext;
}
}  // namespace

int wsTotal(const Gamedata& gd, int difficulty) {
  const int d = level(difficulty);
  return d == 1 ? gd.EwsTotal : d == 2 ? gd.MwsTotal : gd.HwsTotal;
}

PerSlot<int>& wsOpen(Gamedata& gd, int difficulty) { return openOf(gd, difficulty); }
PerSlot<int>& wsRotation(Gamedata& gd, int difficulty) { return rotationOf(gd, difficulty); }

int wsBoardPuzzle(const Gamedata& gd, int difficulty, int slot) {
  const int s = std::clamp(slot, 1, 4);
  // A rotation of 0 falls back to the open count, which can be total + 1: 21 with a total of 20
  // gives puzzle 1.
  const int next = rotationOf(gd, difficulty)[s] > 0 ? rotationOf(gd, difficulty)[s] : openOf(gd, difficulty)[s];
  const int total = wsTotal(gd, difficulty);
  return next >= 1 && next <= total ? next : 1;
}

void wsBoardVisit(Gamedata& gd, int difficulty, int slot, int puzzle) {
  const int s = std::clamp(slot, 1, 4);
  const int total = wsTotal(gd, difficulty);
  // The inner max keeps the clamp's bounds in order when the total is 0.
  const int n = std::clamp(puzzle, 1, std::max(total, 1));
  wsRotation(gd, difficulty)[s] = n + 1 > total ? 1 : n + 1;
  auto& open = wsOpen(gd, difficulty)[s];
  // Puzzle 20 of 20 sends the rotation to 1 but open to 21; replaying puzzle 3 then leaves open at
  // 21.
  open = std::max(open, std::min(n + 1, total + 1));
}

void wsBonusSolved(Gamedata& gd, int difficulty, int slot, int puzzle) {
  auto& open = wsOpen(gd, difficulty)[std::clamp(slot, 1, 4)];
  // Solving a lower puzzle again changes nothing, and open stops at total + 1.
  if (puzzle == open && open <= wsTotal(gd, difficulty)) ++open;
}

}  // namespace core
