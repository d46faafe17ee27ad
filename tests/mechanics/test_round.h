// A small round for the mechanics' scene tests, registered as "mechanicsTestRound": the clock at
// a tick the test chooses, the money, the three tokens and the end step, configured the way a word
// round configures them. A time-up costs a life; `solve` pays for the steps left and wins.
#pragma once
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "rounds/mechanics/round.h"
#include "support/harness.h"

namespace mech_test {

// What the next entry of the test round uses.
struct TestRoundSetup {
  double tick = 200;
  int multiplier = 2;
  bool coverClock = false;
};
TestRoundSetup& setup();

class TestRound : public rounds::RoundScene {
 public:
  void show() override;
  // A solve now: clock stopped, payout for the steps left, then the won outcome.
  void solve();

  std::vector<int> steps;  // the steps the clock fired, in order
  int timeUps = 0, passes = 0, clues = 0, extraTimes = 0, restarts = 0;
  std::string outcome;

 private:
  void timeUp();
  eng::Ref<eng::Text> moneyText_;
};

// A saved game for the test round: one player in slot 1 (or the given slots), on AZTEC.
core::Gamedata testGame();
// Saves `gd` (and a fresh `players`), copies the clue paths into the documents and loads `GUI`.
void prepare(testing_support::Harness& h, const core::Gamedata& gd);

}  // namespace mech_test
