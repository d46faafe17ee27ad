// The voices: one note of an instrument rendered to mono samples, and the effects of the mix.
#pragma once

#include <cstdint>
#include <vector>

#include "sounds/recipe.h"

namespace sounds {

// Seeded noise, so that every render of a recipe is the same.
class Noise {
public:
  explicit Noise(uint64_t seed) : s_(seed ? seed : 0x853C49E6748FEA9Bull) {}
  double next() {  // uniform in [-1, 1)
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<double>(s_ >> 11) / 4503599627370496.0 - 1.0;
  }

private:
  uint64_t s_;
};

// A two-pole filter (the audio cookbook's biquads).
class Biquad {
public:
  void set(FilterType type, double freq, double q, double rate = kRate);
  double run(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// The samples of one note, from its onset; their count is the note's whole sounding length.
std::vector<float> renderNote(const Instrument& ins, const Event& e);

// How long a note sounds in all, its release or ring included.
double noteLength(const Instrument& ins, const Event& e);

// Echo on a stereo (or mono) interleaved buffer, in place; the buffer holds room for the tail.
void applyEcho(std::vector<float>& buf, int channels, const Echo& echo);

// A small room on the mix.
void applyReverb(std::vector<float>& buf, int channels, const Reverb& reverb);

}  // namespace sounds
