// `timeMoney`: the payout for the clock steps left, the rate bar with its rise, and the sum
// display that shows the payout as "multiplier X steps X $rate - $total".
//
// A solve at position p pays s = 61 - p steps, each step the round's multiplier m times the slot's
// `perSec` r at that moment: s x m x r in all. Every paid step also moves the clock on one face
// and adds one unit to `perSecBar` until it reaches 700; a full bar (set to 701 while it runs)
// starts the rise, after which `perSec` is 10 higher and the bar is back at 2. A rise applies to
// payouts that start after it.
#pragma once
#include <functional>
#include <string>

#include "core/money.h"
#include "core/tables/rows.h"
#include "engine/display/text.h"
#include "engine/timer.h"

namespace rounds {

class RoundScene;
class RoundClock;

inline constexpr int kBarFull = 700;
inline constexpr int kBarRising = 701;
inline constexpr int kBarEmpty = 2;
inline constexpr int kRateRise = 10;
// The width the sum line may take when there is no status line to measure (its box).
inline constexpr double kSumRoom = 290;
// The rate plaque's text: its size, and the width of the plaque's glass it is written on.
inline constexpr double kPlaqueTextSize = 36, kPlaqueRoom = 50;

// The whole payout of s steps at multiplier m and rate r.
inline core::Money payout(int steps, int multiplier, core::Money rate) {
  return static_cast<core::Money>(steps) * multiplier * rate;
}

// The money text of the scenes other than the question round: under 1,000 it reads "$0,000"
// (the question round's `core::moneyText` writes "$0,500"); from 1,000 up both agree.
std::string plainMoneyText(core::Money amount);

// The sum display's line: "2 X 45 X $10 - $900" (the total in plain digits).
std::string sumLine(int multiplier, int steps, core::Money rate);

struct MoneyOptions {
  double pace = 20;                 // ms per paid step (the anagram round: 30)
  // The money text the count rewrites (`GUI` `scGraphic`, or the word rounds' own text);
  // empty: the count writes none.
  eng::Ref<eng::Text> moneyText;
  // The form of the money text: the question round's "$0,500" form (`core::moneyText`), or
  // `plainMoneyText` in the word rounds, puzzles and games.
  std::function<std::string(core::Money)> format = core::moneyText;
  // Show the sum display with each payout (not in the consensus form, not in puzzles).
  bool sumDisplay = true;
  // Runs as the sum display starts (the word rounds fade their skill wheel back in).
  std::function<void()> onSumStart;
};

class TimeMoney {
 public:
  TimeMoney(RoundScene& scene, RoundClock& clock) : scene_(scene), clock_(clock) {}

  // Sets the round's parameters and builds the sum display's seven texts, transparent.
  void configure(MoneyOptions o);

  // The rate display of `GUI` at entry: `perSecText` "$" + perSec, the bar's width; with
  // `plaque`, the rate plaque's text "$" + (perSec + 10). The prize wheel and the box round
  // pass false and leave the plaque as they find it.
  void showRate(bool plaque = true);

  // Starts the count for the steps left on the clock (s = 61 - p); the caller has stopped the
  // clock and the countdown. `done` runs after the last paid step (at once when s is 0).
  void pay(int multiplier, std::function<void()> done = {});
  bool paying() const;
  // Steps and money of the payout that runs or ran last.
  int lastSteps() const { return steps_; }
  core::Money lastTotal() const { return total_; }

  // The rise: the plaque's flight, then perSec + 10 and the bar back at 2. Started by the count
  // when the bar fills; public for the rounds whose prize fills the bar.
  void rise();
  bool rising() const { return rising_; }

  // Makes the sum display transparent again (the question round, when the next answers appear).
  void clearSum();

 private:
  void paidStep();
  void startSum(int multiplier, int steps, core::Money rate);
  RoundScene& scene_;
  RoundClock& clock_;
  MoneyOptions opts_;
  eng::TimerHandle count_;
  int steps_ = 0, multiplier_ = 1;
  core::Money rate_ = 0, total_ = 0;
  bool rising_ = false;
  std::vector<eng::Ref<eng::Text>> sum_;
};

}  // namespace rounds
