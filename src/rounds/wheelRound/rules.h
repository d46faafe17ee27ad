// The prize wheel's rules, apart from its display: which segment a stop angle lands on, the
// charge the strength meter gives the spin, and what each prize does to the slot's purse.
#pragma once
#include <functional>
#include <string>

#include "core/tables/rows.h"
#include "core/tokens.h"

namespace rounds::wheel {

// A whole number from lo to hi inclusive (the app's random generator in the scene).
using Random = std::function<int(int lo, int hi)>;

enum class Prize { life, pass, clue, time, money, jackpot };

inline constexpr int kSegments = 8;
inline constexpr int kSegmentDegrees = 45;
inline constexpr int kMaxCharge = 360;
inline constexpr int kChargeStep = 5;  // degrees per frame while the button is held

// The segment (1 to 8) under the pointer for a stop angle in whole degrees; the angle counts
// modulo 360 with 0 taken as 360, so any whole number works.
int segmentOf(int stopAngle);
Prize prizeOf(int segment);
const char* prizeName(Prize p);

// One frame of the meter while the button is held: 5 more degrees, up to 360.
int chargeAfterFrame(int charge);

// The charge the spin uses: a meter left at 0 or 5 gives a random 10 to 350 degrees, one at 355
// or 360 a random 10 to 360; anything from 10 to 350 is used as it stands.
int effectiveCharge(int charge, const Random& random);

// The values of the current slot that a prize can change.
using core::Purse;

// How a prize is paid and how the round ends after it.
struct PrizeRule {
  int cap = 0;                // tokens: the most the slot can hold; 0 for money
  core::Money step = 0;       // money: added per count step
  int steps = 0;              // money: count steps (one every 30 ms)
  double musicFadeMs = 0;
  double endStepMs = 0;       // after the stop
  bool trophy = false;        // the jackpot's trophy
};
const PrizeRule& ruleOf(Prize p);

// What a prize did: the count it changed before and after, and whether anything was added (a
// token at its cap adds nothing).
struct Award {
  Prize prize = Prize::money;
  int before = 0, after = 0;  // token counts; unused for money
  core::Money paid = 0;       // money: the whole amount
  bool added = false;
};
// Applies the prize to the purse at once: the token count (held at its cap) or the whole amount.
// The scene counts the money in on screen from the old score.
Award award(Prize p, Purse& purse);

// The token count a prize of this kind changes, or null for money.
int* tokenCount(Prize p, Purse& purse);

}  // namespace rounds::wheel
