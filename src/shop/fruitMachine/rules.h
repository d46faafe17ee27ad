// The slot machine's rules, apart from its display: the reel strip, the draws of a spin, what a
// line pays, the features a losing spin may bring, and the stops that make a winning spin.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "core/tables/rows.h"

namespace shop::fruit {

// A whole number from lo to hi inclusive (the app's random generator in the scene).
using Random = std::function<int(int lo, int hi)>;

enum class Symbol { pass = 1, heart = 2, cherries = 3, star = 4, icon = 5 };

// The strip: 24 stops, stop 24 the same picture and symbol as stop 1, so 23 distinct places.
inline constexpr int kStops = 24;
using Stops = std::array<int, 3>;  // reels 1, 2, 3 (entries 0, 1, 2)

Symbol symbolAt(int stop);
// Where the reel's picture is centred, below the screen's middle, to show `stop` on the line.
double offsetOf(int stop);

// The stops drawn for a reel: at entry 2 to 22, for a spin 3 to 23.
inline constexpr int kEntryLow = 2, kEntryHigh = 22, kSpinLow = 3, kSpinHigh = 23;

// One stop down (the reels only ever run downwards). A nudge from stop 2 lands on 24 (the same
// picture as 1); a skill-stop step from stop 1 lands on 23, its picture first set at stop 24.
int nudgeFrom(int stop);
int skillStepFrom(int stop);

// The reel whose rest ends a spin and brings the line's evaluation: the last of those that spin.
// `spinning` has at least one entry true.
int evaluatingReel(const std::array<bool, 3>& spinning);

// ---- The pay table: only three of a kind pays. ----
struct Prize {
  Symbol symbol = Symbol::cherries;
  core::Money cash = 0;  // whole amount, paid in `steps` steps of $500
  int steps = 0;
  bool jackpot = false;  // the icon: the celebration and a trophy
  bool life = false, pass = false;
};
inline constexpr core::Money kPayStep = 500;
std::optional<Symbol> threeOfAKind(const Stops& stops);
Prize prizeOf(Symbol s);
inline bool paysCash(Symbol s) { return prizeOf(s).cash > 0; }

// ---- Spins and their cost. ----
inline constexpr core::Money kSpinCost = 1000;   // taken in 10 steps of $100
inline constexpr int kCostSteps = 10;
inline constexpr int kFreeSpins = 20;
// Whether START may take a spin: a paid spin needs its whole price in hand, a free one nothing.
bool canSpin(bool paidSpins, core::Money money);
// The end of a paid game: after an evaluation the money is under one spin's price and the line
// won no cash. Free spins (a game started by several players) never end this way, however few
// players are left, since their spins cost nothing.
bool outOfMoney(bool paidSpins, core::Money money, bool wonCash);

// ---- Features after a spin that won nothing. ----
enum class Feature { none, nudges, stopAWin, skillStop, holds };
struct FeatureDraw {
  Feature feature = Feature::none;
  int nudges = 0;            // 1..6 with Feature::nudges
  int holdTurns = 0;         // 1..3 with Feature::holds
  bool winningSpin = false;  // three hold turns make a winning spin due
};
struct FeatureState {
  Stops stops{};
  core::Money money = 0;
  bool paidSpins = true;        // the spins cost money (a game started by one player)
  bool holdOfferOpen = false;   // up to and including the evaluation of its last hold turn
  bool afterStopAWin = false;   // the first evaluation without a win after a stop a win
};
// The draw, in order: D (1..12) for nudges (3) or a stop a win (4) when the money covers a spin;
// the skill-stop line; a pair and H (1..4), then T (1..4) for the hold turns.
FeatureDraw drawFeature(const FeatureState& s, const Random& random);
// The line two stops beyond the rest is three of a kind (every stop 22 or less).
bool skillStopLine(const Stops& stops);
// At least two of the three line symbols agree.
bool hasPair(const Stops& stops);

// ---- The stops that make a line. ----
// The stop a winning spin gives the changed reel to show `s`.
int winningSpinStop(Symbol s);
// The winning spin's change: the first reel not held (1, 2, 3) gets the stop of the symbol of
// reel 2 (when the changed reel is reel 1) or of reel 1. `stops` holds the new draws of the
// spinning reels. Returns the reel (1..3) and its stop; none when every reel is held.
std::optional<std::pair<int, int>> winningSpinChange(const std::array<bool, 3>& held, const Stops& stops);
// Stop a win: the stops of the two other reels (in reel order) that show the chosen reel's symbol.
std::pair<int, int> stopAWinStops(int chosenReel, Symbol s);

// The message line's words for n nudges left ("1 NUDGE", "2 NUDGES", ...).
const char* nudgeText(int n);

}  // namespace shop::fruit
