#include "rounds/mechanics/money.h"

#include "core/gui/GUI.h"
#include "rounds/mechanics/fit.h"
#include "rounds/mechanics/round.h"

namespace rounds {

std::string plainMoneyText(core::Money amount) {
  if (amount >= 0 && amount < 1000) return "$0,000";
  return core::moneyText(amount);
}

std::string sumLine(int multiplier, int steps, core::Money rate) {
  return std::to_string(multiplier) + " X " + std::to_string(steps) + " X $" + std::to_string(rate) + " - $" +
         std::to_string(payout(steps, multiplier, rate));
}

void TimeMoney::configure(MoneyOptions o) {
  opts_ = std::move(o);
  if (!opts_.sumDisplay || !sum_.empty()) return;
  // Multiplier, steps, rate, "X", "X", "-", total: transparent until a payout shows them.
  const char* names[7] = {"sumMultiplier", "sumSteps", "sumRate", "sumTimes1", "sumTimes2", "sumMinus", "sumTotal"};
  for (const char* n : names)
    sum_.push_back(scene_.view().text({.text = " ", .size = 28, .color = core::hudGreen, .alpha = 0, .name = n}));
}

void TimeMoney::showRate(bool plaque) {
  auto* gui = core::GUI();
  if (!gui) return;
  auto& gd = scene_.gd();
  const int s = scene_.slot();
  if (gui->perSecText) {
    gui->perSecText->setText("$" + std::to_string(gd.perSec[s]));
    gui->perSecText->isVisible = true;
  }
  if (gui->perSecBar) {
    gui->perSecBar->width = gd.perSecBar[s];
    gui->perSecBar->isVisible = true;
  }
  if (plaque && gui->plaqueText)
    fitText(*gui->plaqueText, "$" + std::to_string(gd.perSec[s] + kRateRise), kPlaqueTextSize, 12, kPlaqueRoom);
}

void TimeMoney::pay(int multiplier, std::function<void()> done) {
  count_.cancel();
  multiplier_ = multiplier;
  steps_ = clock_.stepsLeft();
  rate_ = scene_.gd().perSec[scene_.slot()];
  total_ = payout(steps_, multiplier, rate_);
  if (opts_.sumDisplay) startSum(multiplier, steps_, rate_);
  if (steps_ <= 0) {
    if (done) done();
    return;
  }
  const int steps = steps_;
  count_ = scene_.timers.every(opts_.pace, steps, [this, steps, done = std::move(done)](int k) {
    paidStep();
    if (k == steps && done) done();
  });
}

bool TimeMoney::paying() const { return count_ && count_.active(); }

void TimeMoney::paidStep() {
  if (clock_.position() >= kLastPosition) return;
  auto& gd = scene_.gd();
  const int s = scene_.slot();
  auto& mine = scene_.slotCopy();
  if (opts_.moneyText) opts_.moneyText->isVisible = false;
  // Each step pays one step of the payout at the rate it started with, so the steps add up to the
  // total the sum display shows.
  mine.score += payout(1, multiplier_, rate_);
  if (opts_.moneyText) {
    opts_.moneyText->setText(opts_.format ? opts_.format(mine.score) : core::moneyText(mine.score));
    opts_.moneyText->isVisible = true;
  }
  clock_.advanceFace();
  scene_.playAnywhere("sounds/chink.ogg");
  if (gd.perSecBar[s] < kBarFull) {
    gd.perSecBar[s] += 1;
    if (auto* gui = core::GUI(); gui && gui->perSecBar) gui->perSecBar->width = gd.perSecBar[s];
    if (gd.perSecBar[s] == kBarFull) {
      gd.perSecBar[s] = kBarRising;
      rise();
    }
  }
}

void TimeMoney::rise() {
  rising_ = true;
  auto done = [this] {
    auto& gd = scene_.gd();
    const int s = scene_.slot();
    gd.perSec[s] += kRateRise;
    gd.perSecBar[s] = kBarEmpty;
    rising_ = false;
    if (auto* gui = core::GUI()) {
      if (gui->perSecBar) gui->perSecBar->width = kBarEmpty;
      if (gui->perSecText) gui->perSecText->setText("$" + std::to_string(gd.perSec[s]));
      if (gui->plaqueGroup) gui->plaqueGroup->isVisible = false;
    }
  };
  auto* gui = core::GUI();
  if (gui && gui->plaqueGroup) {
    gui->flyRatePlaque(scene_.tweens, done);
  } else {
    // No plaque to fly: the rise takes the flight's time all the same.
    scene_.timers.after(2000, done);
  }
}

void TimeMoney::startSum(int multiplier, int steps, core::Money rate) {
  if (sum_.size() < 7) return;
  auto* gui = core::GUI();
  if (gui && gui->infoText) gui->infoText->isVisible = false;
  if (opts_.onSumStart) opts_.onSumStart();
  const double w = scene_.w(), h = scene_.h();
  sum_[0]->setText(std::to_string(multiplier));
  sum_[1]->setText(std::to_string(steps));
  sum_[2]->setText("$" + std::to_string(rate));
  sum_[3]->setText("X");
  sum_[4]->setText("X");
  sum_[5]->setText("-");
  sum_[6]->setText("$" + std::to_string(payout(steps, multiplier, rate)));
  // Where they start: the bottom-left button place, the clock, the rate figure.
  const eng::Vec2 from[3] = {{93, h - 97}, {w - 94, h - 98}, {w / 2 + 286, h - 30}};
  // The line on the bottom row, left to right: multiplier X steps X rate - total, centred where
  // the status line stands and scaled down, when long, to the status line's width.
  const double row = h - 42, gap = 12;
  const double room = gui && gui->infoText ? gui->infoText->boxWidth() : kSumRoom;
  const int order[7] = {0, 3, 1, 4, 2, 5, 6};
  double widths[7], total = 0;
  for (int i = 0; i < 7; ++i) {
    widths[i] = sum_[static_cast<size_t>(i)]->textWidth();
    total += widths[i];
  }
  total += 6 * gap;
  const double k = fitScale(total, room);
  double xs[7], at = w / 2 - total * k / 2;
  for (int j : order) {
    xs[j] = at + widths[j] * k / 2;
    at += (widths[j] + gap) * k;
  }
  // The row they fly to at full size lies between the question round's two rows of answer
  // panels (centres 0.63 h and 0.8 h, 103 high), so that it reads over the gap and not on a panel.
  const double mid[3] = {w / 2 - 300, w / 2, w / 2 + 300}, midRow = h * 0.715;
  for (int i = 0; i < 3; ++i) {
    auto t = sum_[i];
    t->x = from[i].x;
    t->y = from[i].y;
    t->alpha = 0;
    t->xScale = t->yScale = 1;
    t->toFront();
    const double x = xs[i];
    scene_.tweens.to(t, {.time = 1000, .x = mid[i], .y = midRow, .xScale = 2.3, .yScale = 2.3, .alpha = 1},
                     [this, t, x, row, k] {
                       scene_.timers.after(1000, [this, t, x, row, k] {
                         if (t)
                           scene_.tweens.to(t, {.time = 1000, .x = x, .y = row, .xScale = k, .yScale = k,
                                                .ease = eng::Ease::outBounce});
                       });
                     });
  }
  for (int i = 3; i < 7; ++i) {
    auto t = sum_[i];
    t->x = xs[i];
    t->y = row;
    t->xScale = t->yScale = k;
    t->alpha = 0;
    t->toFront();
    scene_.tweens.to(t, {.time = 1000, .delay = 2000, .alpha = 1});
  }
}

void TimeMoney::clearSum() {
  for (auto& t : sum_)
    if (t) t->alpha = 0;
}

}  // namespace rounds
