// Copy the sequence: four pads light in an order the player repeats, in three stages of growing
// length taken from one drawn sequence of twelve pads.
#pragma once
#include <array>
#include <random>
#include <vector>

namespace puzzles::simon {

inline constexpr int kPads = 4;
inline constexpr int kSequence = 12;
inline constexpr int kStages = 3;
inline constexpr double kTurnFade = 500;  // a light's fade once the player's turn has begun

using Sequence = std::array<int, kSequence>;

// 3 on AZTEC, 4 on EGYPT and VEGAS.
int baseLength(int pyramid);
// Pads a stage plays and asks for: base x stage.
int stageLength(int base, int stage);
// Playback pace of stage 1..3: the interval between lights and a light's fade.
double interval(int stage);
double fade(int stage);

// Twelve pads, each 1 to 4 with equal chance.
Sequence draw(std::mt19937& rng);

enum class Verdict { pending, right, wrong };

// The player's turn: taps are recorded until the stage's length is in, and only then judged.
class Turn {
 public:
  Turn() = default;
  Turn(const Sequence& seq, int length) : seq_(seq), length_(length) {}
  // Records pad p; the verdict is pending until the last pad of the stage is in. Taps after that
  // are not recorded and change nothing.
  Verdict record(int pad);
  bool done() const { return static_cast<int>(taps_.size()) >= length_; }
  int position() const { return static_cast<int>(taps_.size()) + 1; }

 private:
  Sequence seq_{};
  int length_ = 0;
  std::vector<int> taps_;
};

}  // namespace puzzles::simon
