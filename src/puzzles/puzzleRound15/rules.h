// Code breaker: marking a guess of four colours against the hidden code.
#pragma once
#include <array>

namespace puzzles::codeBreaker {

inline constexpr int kColours = 6;  // colours 1 to 6
inline constexpr int kPegs = 4;
inline constexpr int kGuesses = 8;

using Pegs = std::array<int, kPegs>;

// `exact`: pegs of the right colour in the right place (green dots); `colour`: colour matches
// counted with repeats, exact ones included (green and red dots together), so exact <= colour.
struct Marks {
  int exact = 0;
  int colour = 0;
  int red() const { return colour - exact; }
  bool broken() const { return exact == kPegs; }
  bool operator==(const Marks&) const = default;
};

Marks mark(const Pegs& code, const Pegs& guess);

}  // namespace puzzles::codeBreaker
