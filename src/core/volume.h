// The master volume as the volume controls step it: 0.01 a frame while held, within 0.1 to 1.
// Held in whole hundredths, so a hundred steps up and down land exactly where they started.
#pragma once
#include <algorithm>
#include <cmath>

namespace core {

class Volume {
 public:
  static constexpr int kMin = 10, kMax = 100;
  explicit Volume(double vol) : hundredths_(std::clamp(int(std::lround(vol * 100)), kMin, kMax)) {}
  // One frame of a held control: +1 louder, -1 quieter. Returns the new volume.
  double step(int direction) {
    hundredths_ = std::clamp(hundredths_ + (direction > 0 ? 1 : -1), kMin, kMax);
    return value();
  }
  double value() const { return hundredths_ / 100.0; }
  int hundredths() const { return hundredths_; }

 private:
  int hundredths_;
};

}  // namespace core
