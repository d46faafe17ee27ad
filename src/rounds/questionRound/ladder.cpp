// The cash ladder and the fast ladder: an eleven-rung money ladder at the left edge, one rung up
// for a right answer and one down for a wrong one, and a prize by the rung reached after the
// tenth question, paid with a coin shower; the top rung adds the jackpot and a trophy.
#include "core/gui/GUI.h"
#include "core/jackpot.h"
#include "core/money.h"
#include "engine/app.h"
#include "rounds/questionRound/questionRound.h"

namespace question {

namespace {
constexpr int kCoinsCh = 10, kApplauseCh = 14, kJackpotCh = 15;
}

eng::Ref<eng::Image> QuestionRound::strip() {
  auto* g = core::GUI();
  if (!g) return {};
  return setup.form == Form::cashLadder ? g->cashSlider : g->cashSlider2;
}

void QuestionRound::setUpLadder() {
  auto* g = core::GUI();
  rung = 1;
  if (g) {
    if (g->cashbackground) g->cashbackground->isVisible = true;
    if (auto s = strip()) {
      s->x = kLadderX;
      s->y = rungY(1, h());
      s->isVisible = true;
    }
    if (g->cashWheel) g->cashWheel->isVisible = true;
  }
  shower.prepare(view(), {w() / 2 - 550, 0.84 * h()});
}

void QuestionRound::moveStrip() {
  if (auto s = strip()) tweens.to(s, {.time = 2000, .x = kLadderX, .y = rungY(rung, h()), .ease = eng::Ease::inOutBack});
}

void QuestionRound::ladderEnd() {
  hidePanels();
  if (rung > 1) {
    playOn("sounds/coins.ogg", kCoinsCh);
    const Money step = ladderStepAmount(rung);
    timers.every(70, kLadderPaySteps, [this, step](int) {
      mine.score += step;
      playAnywhere("sounds/chink.ogg");
      setMoney();
    });
    shower.launch({.from = {w() / 2 - 550, 0.84 * h()}, .interval = 150, .flightTime = 1000, .offset = w() / 2});
  }
  if (rung == kRungs) jackpotPrize();
  completeLevel(3000);
}

void QuestionRound::jackpotPrize() {
  auto& j = core::jackpot::load();
  jackpotLoaded = true;
  if (j.jackpotText) {
    j.jackpotText->x = 90;
    j.jackpotText->y = h() - 97;
  }
  j.showJackpot();
  play(sfx("sounds/jackpot.ogg"), kJackpotCh, 1.0);
  play(sfx("sounds/applause.ogg"), kApplauseCh, 1.0);
  // The trophy goes into the tables' copies only; the end step saves it together with the prize
  // money, so that a round cut short leaves neither without the other.
  gd().trophy = true;
  pl().trophies[slot()][setup.form == Form::cashLadder ? 1 : 2] += 1;
}

}  // namespace question
