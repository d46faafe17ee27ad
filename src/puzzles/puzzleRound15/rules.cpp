#include "puzzles/puzzleRound15/rules.h"

namespace puzzles::codeBreaker {

Marks mark(const Pegs& code, const Pegs& guess) {
  Marks m;
  // Each guess peg takes the first untaken code peg of its colour.
  std::array<bool, kPegs> taken{};
  for (int g : guess)
    for (int i = 0; i < kPegs; ++i)
      if (!taken[i] && code[i] == g) {
        taken[i] = true;
        ++m.colour;
        break;
      }
  for (int i = 0; i < kPegs; ++i) m.exact += code[i] == guess[i];
  return m;
}

}  // namespace puzzles::codeBreaker
