/*
 * Sets each stage's length and pace, draws the sequence, and judges the player's taps against the
 * start of it.
 */
#include "puzzles/puzzleRound7/rules.h"

#include <algorithm>

namespace puzzles::simon {

int baseLength(int pyramid) { return pyramid <= 1 ? 3 : 4; }

int stageLength(int base, int stage) { return base * std::clamp(stage, 1, kStages); }

double interval(int stage) {
  static constexpr std::array<double, kStages> ms{1000, 700, 500};
  return ms[std::clamp(stage, 1, kStages) - 1];
}

double fade(int stage) {
  static constexpr std::array<double, kStages> ms{800, 500, 300};
  return ms[std::clamp(stage, 1, kStages) - 1];
}

Sequence draw(std::mt19937& rng) {
  std::uniform_int_distribution<int> pad(1, kPads);
  Sequence s{};
  for (auto& p : s) p = pad(rng);
  return s;
}

Verdict Turn::record(int pad) {
  // Checked before storing, so taps_ cannot outgrow length_ and the comparison below stays within
  // that many pads of seq_. A default turn has length 0 and answers pending.
  if (done()) return Verdict::pending;
  taps_.push_back(pad);
  if (!done()) return Verdict::pending;
  return std::equal(taps_.begin(), taps_.end(), seq_.begin()) ? Verdict::right : Verdict::wrong;
}

}  // namespace puzzles::simon
