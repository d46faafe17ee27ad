#include "arcade/rules.h"

namespace arcade {

eng::Vec2 handBox(eng::Vec2 m, Facing f) { return {f == Facing::right ? m.x + 90 : m.x - 90, m.y - 46}; }

eng::Vec2 headBox(eng::Vec2 m, Facing f) { return {f == Facing::right ? m.x - 10 : m.x + 10, m.y - 70}; }

std::optional<double> runStep(double x, Run run, double width) {
  if (run == Run::left && x > kMonkeyMargin) return x - kMonkeyStep;
  if (run == Run::right && x < width - kMonkeyMargin) return x + kMonkeyStep;
  return std::nullopt;
}

double bobOf(int counter) { return counter <= 8 ? -1 : 1; }

int nextBob(int counter) { return counter >= 16 ? 1 : counter + 1; }

}  // namespace arcade
