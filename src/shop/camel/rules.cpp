/*
 * Pure functions without state: a step gives the ring angles, the click and the value, and the
 * value's badge in turn selects the bonus prize.
 */
#include "shop/camel/rules.h"

namespace shop::camel {

// A step outside 1..30 counts as step 30, so it gives 25. The 25 segment spans the wrap: steps 29,
// 30 and 1.
int valueOf(int step) {
  if (step < 1 || step > kWheelSteps) step = kWheelSteps;
  if (step == 1) return 25;
  if (step <= 5) return 100;
  if (step <= 9) return 75;
  if (step <= 13) return 50;
  if (step <= 16) return 25;
  if (step <= 20) return 100;
  if (step <= 24) return 75;
  if (step <= 28) return 50;
  return 25;
}

int nextStep(int step) { return step >= kWheelSteps ? 1 : step + 1; }

double outerAngle(int step) { return step >= kWheelSteps ? 0 : kStepDegrees * step; }
double innerAngle(int step) { return 360 - outerAngle(step); }

bool clicks(int step) { return step % 3 == 2; }

int badgeOf(int value) { return value <= 25 ? 1 : value <= 50 ? 2 : value <= 75 ? 3 : 4; }

BonusPrize bonusOf(int value) {
  switch (badgeOf(value)) {
    case 1: return {.life = true};
    case 2: return {.perStep = 1000, .steps = 50};
    case 3: return {.pass = true};
    default: return {.jackpot = true, .perStep = 2000, .steps = 50};
  }
}

}  // namespace shop::camel
