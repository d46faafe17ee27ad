// The arcade games' pure rules: where things stand and what a move or a contact leads to, as
// plain functions of the game's numbers, so that they can be checked without a scene.
#pragma once
#include <array>
#include <functional>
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

// A random whole number from lo to hi, both included (the game's generator; tests give their own).
using Draw = std::function<int(int lo, int hi)>;

// ---- Bug catch ----

// The chameleon's colours and the bugs' kinds: a bug of value v matches colour v; the heart bug
// matches only gold.
enum class Bug { red = 1, green = 2, blue = 3, gold = 4, heart = 5 };
inline constexpr int kGold = 4;
bool bugMatches(Bug b, int colour);

// The heading that faces `to` from `from`: the pictures face up at 0, clockwise in degrees.
double headingTo(eng::Vec2 from, eng::Vec2 to);

struct Leg {
  eng::Vec2 from, to;
};
// Where a bug starts on entry, or comes back after it was eaten (`comeback`: the gold bug then
// starts near the top left corner), with its first target.
Leg bugStart(Bug b, double w, double h, const Draw& draw, bool comeback = false);
// The target after a leg ends: draw r from 1 to 4; 1 changes x only, 2 y only, 3 and 4 both. A
// changed coordinate always lies in the other half of the screen from the bug.
eng::Vec2 nextTarget(eng::Vec2 bug, double w, double h, const Draw& draw);

// The tongue's tip at its three steps out towards `target` from `root`: each step a quarter of
// the target's offset, in x always, in y only downwards and only while the tip is above it.
std::array<eng::Vec2, 3> tongueTips(eng::Vec2 root, eng::Vec2 start, eng::Vec2 target);

// ---- The river ----

inline constexpr int kNearBank = 1, kFarBank = 6;
inline constexpr double kLogReach = 162, kTurtleReach = 80;

// The y of row 1..6: the near bank at h - 200, lanes 1 to 4 at their heights, the far bank at 200.
double rowY(int row, const std::array<double, 4>& lanes, double h);
// The prize place 1..3 on the far bank for the frog's x (between two crocodiles), or 0.
int placeAt(double x, double w);
// Whether the frog at `frogX` boards a log or turtle centred at `centreX`.
inline bool boards(double frogX, double centreX, double reach) {
  return frogX - centreX <= reach && centreX - frogX <= reach;
}
// Whether a side step from `offset` off the ride's centre drops the frog in: beyond `leftLimit`
// to the left before a left step, beyond `rightLimit` to the right before a right step.
inline bool stepFalls(double offset, bool left, double leftLimit, double rightLimit) {
  return left ? offset < -leftLimit : offset > rightLimit;
}

// The river bonus game's far bank at each stage: its coins (places 1..3) and the heart's place
// (0: none).
struct FarBank {
  std::array<bool, 4> coin{};  // [1..3]
  int heart = 0;
};
FarBank stageBank(int stage);
// The base time of the lanes once `stage` is cleared: 2000 less after stages 1 and 2, 1000 less
// after the others, never below 5000.
double nextBaseTime(int stage, double t);

}  // namespace arcade
