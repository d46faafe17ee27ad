// A small round for the mechanics' scene tests and scripts, registered in the test programs as
// "mechanicsTestRound" (never in the shipped game): the clock at a tick the test chooses, the
// money, the three tokens and the end step, configured the way a word round configures them. A
// time-up costs a life; `solve` pays for the steps left and wins.
#pragma once
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "rounds/mechanics/round.h"

namespace mech_test {

// What the next entry of the test round uses.
struct TestRoundSetup {
  double tick = 200;
  int multiplier = 2;
  bool coverClock = false;
  bool stars = false;  // win stars thrown from the centre at a solve
  bool wheel = false;  // spin the skill wheel and show the help plaque once before the clock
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
  int wheelMultiplier = 0;

 private:
  void begin();
  void timeUp();
  eng::Ref<eng::Text> moneyText_;
};

}  // namespace mech_test
