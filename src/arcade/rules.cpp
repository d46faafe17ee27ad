/*
 * Computes positions, turns and stage tables for the arcade games from its arguments alone,
 * keeping no state. Chance comes in through the `draw` callback, so the caller controls it. The
 * river games use the row, place and stage functions at the end.
 */
#include "arcade/rules.h"

#include <algorithm>
#include <cmath>

namespace arcade {

eng::Vec2 handBox(eng::Vec2 m, Facing f) { return {f == Facing::right ? m.x + 90 : m.x - 90, m.y - 46}; }

eng::Vec2 headBox(eng::Vec2 m, Facing f) { return {f == Facing::right ? m.x - 10 : m.x + 10, m.y - 70}; }

// The margin is tested before the step, so the result can lie up to one step beyond it.
std::optional<double> runStep(double x, Run run, double width) {
  if (run == Run::left && x > kMonkeyMargin) return x - kMonkeyStep;
  if (run == Run::right && x < width - kMonkeyMargin) return x + kMonkeyStep;
  return std::nullopt;
}

// Eight steps of -1 and eight of +1 cancel out over a cycle of 16.
double bobOf(int counter) { return counter <= 8 ? -1 : 1; }

int nextBob(int counter) { return counter >= 16 ? 1 : counter + 1; }

bool bugMatches(Bug b, int colour) { return b == Bug::heart ? colour == kGold : int(b) == colour; }

// Degrees clockwise from straight up: a target to the right gives 90, one to the left 270. fmod
// keeps the sign, so up-left comes out as -45 and becomes 315.
double headingTo(eng::Vec2 from, eng::Vec2 to) {
  const double deg = std::atan2(to.y - from.y, to.x - from.x) * 180 / M_PI + 90;
  const double m = std::fmod(deg, 360);
  return m < 0 ? m + 360 : m;
}

Leg bugStart(Bug b, double w, double h, const Draw& draw, bool comeback) {
  const int W = int(w), H = int(h);
  auto anyY = [&] { return double(draw(230, H - 210)); };
  auto anyX = [&] { return double(draw(120, W - 120)); };
  switch (b) {
    case Bug::red: {
      const double y0 = anyY();
      return {{120, y0}, {w - 120, anyY()}};
    }
    case Bug::green: {
      const double y0 = anyY();
      return {{w - 120, y0}, {120, anyY()}};
    }
    case Bug::blue: {
      const double x0 = anyX();
      return {{x0, h - 210}, {anyX(), 210}};
    }
    case Bug::gold:
    case Bug::heart:
    default: {
      const double x0 = comeback && b == Bug::gold ? double(draw(120, 200)) : anyX();
      return {{x0, 210}, {anyX(), h - 210}};
    }
  }
}

eng::Vec2 nextTarget(eng::Vec2 bug, double w, double h, const Draw& draw) {
  // 1 changes only x, 2 only y, 3 and 4 both; a changed axis crosses to the other half.
  const int r = draw(1, 4);
  eng::Vec2 t = bug;
  if (r != 2) t.x = bug.x > w / 2 ? draw(120, int(0.4 * w)) : draw(int(0.6 * w), int(w) - 210);
  if (r != 1) t.y = bug.y > h / 2 ? draw(230, int(0.4 * h)) : draw(int(0.6 * h), int(h) - 230);
  return t;
}

std::array<eng::Vec2, 3> tongueTips(eng::Vec2 root, eng::Vec2 start, eng::Vec2 target) {
  const double dx = (target.x - root.x) / 4, dy = (target.y - root.y) / 4;
  std::array<eng::Vec2, 3> tips{};
  eng::Vec2 tip = start;
  for (auto& t : tips) {
    tip.x += dx;
    // A target above the root leaves the height unchanged.
    if (dy > 0 && tip.y < target.y) tip.y += dy;
    t = tip;
  }
  return tips;
}

double rowY(int row, const std::array<double, 4>& lanes, double h) {
  if (row <= kNearBank) return h - 200;
  if (row >= kFarBank) return 200;
  return lanes[row - 2];
}

// Borders belong to no place: with w = 1600, 700 is place 2 but 620 gives 0.
int placeAt(double x, double w) {
  for (int k = 1; k <= 3; ++k)
    if (0.2 * w + 300 * (k - 1) < x && x < 0.2 * w + 300 * k) return k;
  return 0;
}

FarBank stageBank(int stage) {
  switch (stage) {
    case 2: return {{false, true, false, true}, 2};
    case 4: return {{false, false, true, true}, 1};
    case 5: return {{false, true, true, false}, 3};
    default: return {{false, true, true, true}, 0};
  }
}

// From 15000 the stages give 13000, 11000, 10000, and so on down to 5000.
double nextBaseTime(int stage, double t) {
  const double step = stage <= 2 ? 2000 : 1000;
  return std::max(5000.0, t - step);
}

}  // namespace arcade
