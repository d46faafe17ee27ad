// Easing curves of the tweened transitions: progress 0..1 in, eased progress out.
#pragma once
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  linear,
  outBounce,
  inBounce,
  outCubic,
  inCubic,
  inOutCubic,
  outBack,
  inOutBack,
  outCircular,
  outQuintic,
  inOutQuad,
};

// The curve used when a transition names none.
inline constexpr Ease defaultEase = Ease::linear;

double ease(Ease curve, double t);
std::optional<Ease> easeByName(std::string_view name);

}  // namespace eng
