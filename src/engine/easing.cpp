/*
 * Computes eased progress with closed formulas and looks a curve up by its name. Progress is
 * clamped first, so each curve starts at 0 and ends at 1, though the back curves leave that range
 * in between. The name table stands apart from the enum: a new curve needs an enumerator, a case
 * and a row.
 */
#include "engine/easing.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Four parabolas of equal steepness that meet at their joints: at t = 1/2.75 the first gives 1,
// and the second, shifted to -0.5/2.75, gives 0.25 + 0.75 = 1.
double outBounce(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

constexpr double backS = 1.70158;

}  // namespace

double ease(Ease curve, double t) {
  // Below 0, outCircular would take the root of a negative number.
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case Ease::linear: return t;
    case Ease::outBounce: return outBounce(t);
    case Ease::inBounce: return 1 - outBounce(1 - t);
    case Ease::outCubic: { double u = t - 1; return u * u * u + 1; }
    case Ease::inCubic: return t * t * t;
    case Ease::inOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
    case Ease::outBack: { double u = t - 1; return u * u * ((backS + 1) * u + backS) + 1; }
    case Ease::inOutBack: {
      double s = backS * 1.525, u = t * 2;
      // The halves meet at 0.5: u = 1 goes to the second, becomes -1 and gives 0.5 * (-1 + 2).
      if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::outCircular: { double u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::outQuintic: { double u = t - 1; return u * u * u * u * u + 1; }
    case Ease::inOutQuad: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

std::optional<Ease> easeByName(std::string_view n) {
  struct Entry { std::string_view name; Ease e; };
  static constexpr Entry table[] = {
      {"linear", Ease::linear},         {"outBounce", Ease::outBounce},
      {"inBounce", Ease::inBounce},     {"outCubic", Ease::outCubic},
      {"inCubic", Ease::inCubic},       {"inOutCubic", Ease::inOutCubic},
      {"outBack", Ease::outBack},       {"inOutBack", Ease::inOutBack},
      {"outCircular", Ease::outCircular}, {"outQuintic", Ease::outQuintic},
      {"inOutQuad", Ease::inOutQuad},
  };
  for (const auto& e : table)
    if (e.name == n) return e.e;
  return std::nullopt;
}

}  // namespace eng
