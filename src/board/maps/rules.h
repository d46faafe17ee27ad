// The rules of the treasure maps that need no display: the five sets and their rewards, the rows
// of found pieces, the chest prizes and the money count-up, the places of the AZTEC dig sites and
// the EGYPT cards, and the VEGAS wheel's pockets and ball spiral.
#pragma once
#include <array>
#include <optional>
#include <random>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "core/tokens.h"
#include "engine/types.h"

namespace board::maps {

using core::Money;

// What lies under a pick place. The EGYPT deal's second chest fills the chest set too; on the
// VEGAS wheel the fifth set is the dollar set.
enum Kind : int { clueKind = 1, heartKind = 2, passKind = 3, timeKind = 4, chestKind = 5, chest2Kind = 6 };
inline constexpr int kSets = 5;

// The set a kind fills: 1 to 5 (6 fills 5); 0 for a kind no map knows.
int setOf(int kind);

// The slot's money and tokens, copied at entry and written back with every reward.
using core::Purse;
using core::purseOf;
using core::writePurse;

// The token a set pays (clue, heart, pass, time); nullopt for the chest set.
std::optional<core::Token> tokenOf(int set);
// The cap of a token set's token; 0 for the chest set.
int tokenCap(int set);
// The reward of a completed token set: its count rises by one unless at its cap. Returns the
// count after the reward, so the display shows that token (at the cap: the top one).
int awardToken(Purse& p, int set);

// The pick key of a set for a slot.
core::Row<bool, 3>& pickRow(core::Players& pl, int slot, int set);
// Pieces found in a row: its true entries.
int foundCount(const core::Row<bool, 3>& row);
// Puts the next piece into the row (entry count + 1). Returns the entry filled, or 0 when the row
// is already full: a row never takes a fourth piece.
int addPiece(core::Row<bool, 3>& row);

// The chest prizes: prize 1 $10,000, 2 $25,000, 3 $50,000, one chest each. Returns the prize in
// chest 1, 2 and 3, drawn prize by prize into a random empty chest.
std::array<int, 3> chestPrizes(std::mt19937& random);
Money prizeAmount(int prize);

// How a payout counts up on the money text: $500 a step, every payout in 3000 ms.
struct CountUp {
  int steps = 0;
  double intervalMs = 0;
};
inline constexpr Money kCountStep = 500;
CountUp countUpPlan(Money amount);

// AZTEC dig site i (1..15): the mark's place and the touch zone's centre and size, as offsets from
// the screen centre.
struct DigSite {
  eng::Vec2 mark, zone;
  double zoneW = 0, zoneH = 0;
};
inline constexpr int kSites = 15;
const DigSite& digSite(int site);

// EGYPT card i (1..18), 3 rows of 6: its centre on the screen.
inline constexpr int kCards = 18;
inline constexpr double kCardW = 80, kCardH = 100;
eng::Vec2 cardCentre(int card, double w, double h);
// Widths of the six frames of a card back turning to its edge.
inline constexpr std::array<double, 6> kTurnWidths{69, 60, 45, 31, 16, 7};

// The slot k (1..3) of a set's row of found pieces, as an offset from the screen centre.
eng::Vec2 rowSlot(int set, int k);       // AZTEC and EGYPT, across the top of the map
eng::Vec2 vegasRowSlot(int set, int k);  // VEGAS, right of the wheel

// The VEGAS wheel: 15 pockets on a tray of circles round its centre.
inline constexpr int kPockets = 15;
inline constexpr double kTrayRadius = 71, kTrayCircle = 5;
inline constexpr double kPocketSpacing = 2 * 3.14159265358979323846 / kPockets;  // 24 degrees
inline constexpr double kTrayAngleAtRest = 4.8;
int pocketKind(int pocket);       // its set on the roulette wheel
Money pocketValue(int pocket);    // its prize on the cash wheel
// The tray's angle for the roulette picture turned `degrees` clockwise.
double trayAngle(double degrees);
// Centre of tray circle i for tray angle a, round the wheel centre.
eng::Vec2 trayCircle(eng::Vec2 centre, double a, int pocket);
// The circle nearest a point.
int nearestPocket(eng::Vec2 centre, double a, eng::Vec2 p);

// The ball's spiral, one step every 20 ms: the angle falls 5 degrees and the radius half a unit.
// The ball becomes a body at step 128 (radius 120); by step 226 its radius is the tray's, and a
// ball that has touched no circle by then drops into the nearest pocket.
struct Spiral {
  static constexpr double kStartRadius = 184, kRadiusStep = 0.5;
  static constexpr double kAngleStep = 3.14159265358979323846 / 36;
  static constexpr int kBodyStep = 128;
  static constexpr int kLastStep = 226;
  static constexpr double kStepMs = 20;
  static double radius(int step) { return kStartRadius - kRadiusStep * step; }
  static double angle(double start, int step) { return start - kAngleStep * step; }
};

}  // namespace board::maps
