// What the tests of the spot-the-difference, shape-path, word-search and peg rounds share: the
// screen centre, the shipped layout files, and the scripted player run to the round's decision.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "engine/app.h"
#include "fixture.h"

namespace puzzles_test {

class SecondSeries : public PuzzleTest {
 protected:
  double cx() { return h.app().contentWidth() / 2; }
  double cy() { return h.app().contentHeight() / 2; }
  static std::vector<std::string> resourceLines(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + file);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // Plays the round's own moves until it is decided or `limit` moves are made.
  void playToSolve(int limit = 400) {
    int moves = 0;
    while (round() && !round()->decided() && moves < limit) {
      auto taps = round()->playMoves(true);
      for (const auto& t : taps) ASSERT_TRUE(h.tap(t)) << t;
      h.advance(taps.empty() ? 50 : 20);
      moves += !taps.empty();
    }
  }
};

}  // namespace puzzles_test
