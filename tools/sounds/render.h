// Rendering a compiled recipe to samples, and reading and writing Ogg Vorbis files.
#pragma once

#include <string>
#include <vector>

#include "sounds/recipe.h"

namespace sounds {

struct Audio {
  int rate = kRate;
  int channels = 1;
  std::vector<float> samples;  // interleaved
  double gain = 1;             // what normalisation multiplied the mix by

  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return static_cast<double>(frames()) / rate; }
};

// The whole sound, normalised to the score's peak. A loop is rendered as it sounds when repeated:
// what rings on past its end is heard over its start, so its last bar leads into its first.
// Throws std::runtime_error when the score renders silence.
Audio render(const Score& score);

// The largest magnitude of any sample.
double peakOf(const Audio& a);

// Writes Ogg Vorbis (variable bit rate, quality 0..1).
void writeOgg(const Audio& a, const std::string& path, float quality);

// Reads a whole Ogg Vorbis file.
Audio readOgg(const std::string& path);

// The loudest a decoded sample may be: -1 dBFS.
constexpr double kCeiling = 0.8912509;

// Encodes `audio` to `path` and reads it back; when the codec's ripple lifts a decoded sample above
// the ceiling, the sound is lowered a little and encoded again. Returns what a player will decode.
Audio encodeChecked(Audio audio, const std::string& path, float quality);

}  // namespace sounds
