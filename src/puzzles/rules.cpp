/*
 * Stateless choices from pyramid and level numbers; an out-of-range pyramid becomes 1 instead of
 * an error.
 */
#include "puzzles/rules.h"

namespace puzzles {

int roundPyramid(int multiDiff, int difficultyLevel) {
  const int d = multiDiff != 0 ? multiDiff : difficultyLevel;
  return d >= 1 && d <= 3 ? d : 1;
}

bool shopAfterPuzzleLevel(int pyramid, int level) {
  return (pyramid == 1 && level == 12) || (pyramid == 3 && level == 10);
}

}  // namespace puzzles
