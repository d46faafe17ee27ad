// The arcade games' pure rules: where things stand and what a move or a contact leads to, as
// plain functions of the game's numbers, so that they can be checked without a scene.
#pragma once
#include <optional>

#include "engine/types.h"

namespace arcade {

// ---- Monkey run ----

inline constexpr double kMonkeyStep = 8;      // units a frame while running
inline constexpr double kMonkeyMargin = 250;  // the run stops this far from either edge

enum class Facing { left, right };
enum class Run { none, left, right };

// The catch boxes of a monkey at (x, y): the hand in front of it, the head a little behind.
eng::Vec2 handBox(eng::Vec2 monkey, Facing f);
eng::Vec2 headBox(eng::Vec2 monkey, Facing f);

// One frame of running: the x the monkey moves to, or nothing when it stands (no direction, or
// at the run limit on that side).
std::optional<double> runStep(double x, Run run, double width);

// The bob of a frame that moved the monkey, for the counter 1..16: 1 to 8 one unit up (-1),
// 9 to 16 one unit down (+1).
double bobOf(int counter);
int nextBob(int counter);

// A stun runs in steps of four, counted together for all stuns under way: freeze, plain,
// stunned again, back to normal.
enum class StunStep { freeze = 1, plain = 2, stunnedAgain = 3, recover = 4 };
inline StunStep stunStepOf(int counter) { return StunStep((counter - 1) % 4 + 1); }

}  // namespace arcade
