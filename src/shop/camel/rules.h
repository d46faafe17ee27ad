// The camel race's rules, apart from its display: the wheel's 30 steps and the value each shows,
// what a value moves and pays, and who wins the race.
#pragma once
#include "core/tables/rows.h"

namespace shop::camel {

// The wheel: one step every 30 ms, 12 degrees a step, 30 steps a turn. Step j shows when the
// outer ring stands at 12 j degrees; step 30 (0 degrees) is where it stands before its first step.
inline constexpr int kWheelSteps = 30;
inline constexpr double kStepDegrees = 12;
inline constexpr double kStepMs = 30;

// The value (25, 50, 75 or 100) of step 1..30.
int valueOf(int step);
// The step after `step` (30 wraps to 1).
int nextStep(int step);
// The ring's angle at a step (0 to 348; step 30 is 0) and the centre's, turning the other way.
double outerAngle(int step);
double innerAngle(int step);
// Every third step clicks: steps 2, 5, 8 ... 29.
bool clicks(int step);
// Which badge (1X .. 4X, 1 to 4) shows a value.
int badgeOf(int value);

// The race: the computer's camel starts 50 units ahead; a dead heat is a loss.
inline constexpr double kComputerLead = 50;
inline bool playerWins(double playerX, double computerX) { return playerX > computerX; }

// The bonus wheel's prizes: 25 a life, 50 $50,000, 75 a pass, 100 $100,000 and the jackpot.
struct BonusPrize {
  bool life = false, pass = false, jackpot = false;
  core::Money perStep = 0;  // money: added 50 times, one every 100 ms
  int steps = 0;
  core::Money cash() const { return perStep * steps; }
};
BonusPrize bonusOf(int value);

}  // namespace shop::camel
