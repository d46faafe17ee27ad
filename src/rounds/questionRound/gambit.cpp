// The gambit: a pot of $1,000,000 spread over the four answers in $50,000 bets before BET; only
// the money on the right answer survives as the next pot, and a question with nothing on the
// right answer, or a clock that runs out, loses the pot, a life and the round. After the tenth
// question the pot is paid into the score.
#include "core/gui/GUI.h"
#include "core/money.h"
#include "engine/app.h"
#include "rounds/questionRound/questionRound.h"

namespace question {

namespace {

constexpr int kBeepCh = 3, kFailCh = 8;

// Codes pair up per panel: 2k - 1 is the minus sign of panel k and 2k its plus sign, so 5 and 6
// belong to panel 3. The default stands for code 8, and a code out of range would land there too.
eng::Ref<eng::Image> sign(core::GUIGroup& g, int code) {
  switch (code) {
    case 1: return g.minusButton1;
    case 2: return g.plusButton1;
    case 3: return g.minusButton2;
    case 4: return g.plusButton2;
    case 5: return g.minusButton3;
    case 6: return g.plusButton3;
    case 7: return g.minusButton4;
    default: return g.plusButton4;
  }
}

eng::Ref<eng::Image> millPlaque(core::GUIGroup& g, int k) {
  switch (k) {
    case 1: return g.millPlaque1;
    case 2: return g.millPlaque2;
    case 3: return g.millPlaque3;
    default: return g.millPlaque4;
  }
}

eng::Ref<eng::Image> greenTint(core::GUIGroup& g, int k) {
  switch (k) {
    case 1: return g.button1Green;
    case 2: return g.button2Green;
    case 3: return g.button3Green;
    default: return g.button4Green;
  }
}

}  // namespace

// Runs near the end of show(), after buildPieces(). The bet lines and zones start hidden and
// showBetting() brings them up with the first question. gambitHelp() comes last because it may set
// gambitWaiting, which show() reads next to decide whether to start that question itself.
void QuestionRound::setUpGambit() {
  auto* g = core::GUI();
  const double w = this->w();
  potPlaque = view().image("images/mPlaque.png", {.w = 584, .h = 100, .x = w / 2, .y = 160, .name = "potPlaque"});
  potLine = view().text({.text = potText(kGambitPot), .x = w / 2, .y = 160, .size = 44, .name = "potLine"});
  for (int k = 1; k <= 4; ++k) {
    auto c = panelCentre(k, w, h());
    betLines[size_t(k)] = view().text({.text = betText(0), .x = c.x - 75 + 10, .y = c.y - 58, .size = 18,
                                       .align = eng::Align::left, .color = {0, 0, 0.2f, 1}, .anchorX = 0,
                                       .visible = false, .name = "betLine" + std::to_string(k)});
    for (int side = 0; side < 2; ++side) {
      // Same numbering as sign(): panel 3 has zone 5 to the left and zone 6 to the right. A zone
      // is 200 wide and centred 130 off the panel's centre, which leaves a gap of 60 between the
      // two.
      const int code = 2 * k - 1 + side;
      const double x = c.x + (side == 0 ? -130 : 130);
      auto z = view().rect({.w = 200, .h = 100, .x = x, .y = c.y, .alpha = 0.01, .visible = false,
                            .name = "gambitZone" + std::to_string(code)});
      z->onTouch([this, code](const eng::TouchEvent& e) {
        if (e.phase == eng::Phase::ended) zoneTapped(code);
        return true;
      });
      zones[size_t(code)] = z;
    }
  }
  if (g && g->betButton) {
    g->betButton->isVisible = true;
    g->betButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) betPressed();
      return true;
    });
  }
  gambitHelp();
}

void QuestionRound::gambitHelp() {
  const int count = gambitCountOnEntry(gd().gambitCount.value_or(1));
  gd().gambitCount = count;
  if (!gambitHelpDue(count)) return;
  // Due on the first two gambit levels, and again while the second help was never read to its
  // last page: the plaque is built whenever it is due.
  gambitWaiting = true;
  auto pages = gambitHelpPages(count);
  help.show({.title = kGambitHelpTitle, .pages = {pages.first, pages.second}, .size = count == 2 ? 24.0 : 22.0},
            [this, count] {
              // With a count of 3 the move to 5 waits for this callback, so a round left before
              // the help is finished keeps the 3 stored above.
              if (count == 3) gd().gambitCount = 5;
              gambitWaiting = false;
              for (int k = 1; k <= 4; ++k) betLines[size_t(k)]->isVisible = true;
              startQuestion();
            });
}

// Switches the betting flag together with the zones, signs, plaques and lines. The flag is what
// zoneTapped() and betPressed() test. startQuestion() turns it on before the answers appear, and
// nextStep() and gambitLost() turn it off.
void QuestionRound::showBetting(bool on) {
  auto* g = core::GUI();
  betting = on;
  for (int code = 1; code <= 8; ++code) {
    if (zones[size_t(code)]) zones[size_t(code)]->isVisible = on;
    if (g)
      if (auto s = sign(*g, code)) s->isVisible = on;
  }
  for (int k = 1; k <= 4; ++k) {
    if (g)
      if (auto p = millPlaque(*g, k)) p->isVisible = on;
    betLines[size_t(k)]->isVisible = on;
  }
  if (on) rewriteBets();
}

void QuestionRound::rewriteBets() {
  for (int k = 1; k <= 4; ++k) betLines[size_t(k)]->setText(betText(gambit.bets[size_t(k)]));
  potLine->setText(potText(gambit.pot));
}

void QuestionRound::zoneTapped(int code) {
  if (!betting || decided) return;
  if (gambit.tap(code)) {
    playAnywhere("sounds/click.ogg");
    // Turns the zone code back into its panel: (5 + 1) / 2 and (6 + 1) / 2 both give 3 in whole
    // numbers. When tap() returns false there is no click and the bet line stays as it was.
    const int k = (code + 1) / 2;
    betLines[size_t(k)]->setText(betText(gambit.bets[size_t(k)]));
  }
  potLine->setText(potText(gambit.pot));
}

// Decides the question. With nothing to settle on the right answer it hands over to gambitLost();
// otherwise the bets are settled step by step and settleRight() joins the ordinary right-answer
// path after 2000 ms.
void QuestionRound::betPressed() {
  if (!betting || decided || end.ending() || !gambit.canBet()) return;
  auto* g = core::GUI();
  // Set before anything is stopped, so that a second press, a zone tap or a timeUp() arriving now
  // returns at its own test of decided.
  decided = true;
  tokens.decide();
  clock.stop();
  tokens.closeAll();
  if (g && g->betButton && g->betButtonLit) {
    g->betButton->isVisible = false;
    g->betButtonLit->isVisible = true;
  }
  playAnywhere("sounds/click.ogg", 0.5);
  for (int code = 1; code <= 8; ++code) {
    zones[size_t(code)]->isVisible = false;
    if (g)
      if (auto s = sign(*g, code)) s->isVisible = false;
  }
  betting = false;
  if (g)
    if (auto t = greenTint(*g, answer)) {
      t->alpha = 0.7;
      t->toFront();
      timers.every(100, 21, [t](int i) {
        if (t) t->isVisible = i % 2 == 1;
      });
    }
  const int right = answer;
  const int steps = gambit.settleSteps(right);
  if (steps == 0) {
    gambitLost();
    return;
  }
  auto line = betLines[size_t(right)];
  auto plaque = g ? millPlaque(*g, right) : eng::Ref<eng::Image>();
  tweens.to(line, {.time = 500, .xScale = 1.2, .yScale = 1.2});
  if (plaque) tweens.to(plaque, {.time = 500, .xScale = 1.2, .yScale = 1.2});
  timers.every(100, steps, [this](int) {
    gambit.settleStep();
    rewriteBets();
    playAnywhere("sounds/click.ogg", 0.5);
  });
  timers.after(2000, [this, right, line, plaque] {
    line->xScale = line->yScale = 1;
    if (plaque) plaque->xScale = plaque->yScale = 1;
    gambit.clearBets();
    rewriteBets();
    for (int k = 1; k <= 4; ++k) betLines[size_t(k)]->isVisible = false;
    if (auto* gg = core::GUI(); gg && gg->betButton && gg->betButtonLit) {
      gg->betButtonLit->isVisible = false;
      gg->betButton->isVisible = true;
    }
    settleRight();
    (void)right;
  });
}

// The rest of an answer for the right answer, then the right-answer step.
void QuestionRound::settleRight() {
  // BET does not pass through answerTapped(), so the closing work done there is repeated here
  // before rightAnswer(). Channel 2 is the countdown's.
  tokens.stopFlight();
  tutorial.remove();
  clock.cancelRunBack();
  app().audio().stop(2);
  rightAnswer(answer);
}

// Entered from betPressed() and timeUp(), both of which have set decided. The life is taken and
// saved at once, ahead of the 5 seconds of feedback, and nextStep() is not scheduled, so no
// further question follows.
void QuestionRound::gambitLost() {
  auto* g = core::GUI();
  tokens.closeAll();
  clock.stop();
  playOn("sounds/negativebeep.ogg", kBeepCh);
  const bool alive = end.loseLife();
  saveLives();
  potLine->setText(kPotLess);
  potLine->x -= 50;
  // The round ends here, whatever the lives left.
  tokens.cleanUp();
  betting = false;
  for (int code = 1; code <= 8; ++code) zones[size_t(code)]->isVisible = false;
  if (g && g->betButton) g->betButton->clearTouchListeners();
  playOn("sounds/fail.ogg", kFailCh);
  if (!alive) playAnywhere("sounds/gameOver.ogg");
  // Has to come before the timers below set firstQ to true, because fillInRest() reads the flag to
  // tell whether this play still draws the level's questions.
  fillInRest();
  app().audio().fadeOut(core::kMusicChannel, 3000);
  timers.after(2000, [this, alive] {
    if (!alive) end.drop(rounds::Banner::gameOver);
    timers.after(3000, [this, alive] {
      // The level's next play draws new questions; an elimination sets it false again.
      gd().firstQ = true;
      showBetting(false);
      hidePanels();
      hideQuestion();
      removeGlyphs();
      potPlaque->isVisible = potLine->isVisible = false;
      if (!alive) {
        endEliminated();
        return;
      }
      end.nextScene({.outcome = rounds::Outcome::lost,
                     .bannerMs = 0,
                     .writeBackMs = 0,
                     .handOverMs = 0,
                     .lostDrawsNew = true,
                     .addStats = [this] { addRoundStats(); }});
    });
  });
}

// One move is one question's whole bet: every bet off the other answers, the whole pot on the
// chosen one (the right answer to win, another to lose), then BET. Offered once the answers show.
std::vector<std::string> QuestionRound::gambitMoves(bool win) {
  if (!betting || decided || gambitWaiting || (inputTimer && inputTimer.active())) return {};
  auto* g = core::GUI();
  if (!g || !g->betButton || !g->betButton->shown()) return {};
  const int chosen = win ? answer : (answer == 1 ? 2 : 1);
  auto zone = [](int code) { return "gambitZone" + std::to_string(code); };
  std::vector<std::string> taps;
  // Bets come off the other answers first, which frees their money for the plus taps that follow.
  // A bet of three kGambitStep units gives three taps on that panel's minus zone.
  for (int k = 1; k <= 4; ++k)
    if (k != chosen)
      for (int b = gambit.bets[size_t(k)]; b > 0; b -= kGambitStep) taps.push_back(zone(2 * k - 1));
  for (int p = gambit.total() - gambit.bets[size_t(chosen)]; p > 0; p -= kGambitStep) taps.push_back(zone(2 * chosen));
  taps.push_back(g->betButton->name);
  return taps;
}

// The pot counts in thousands of dollars: 10 off the pot is $10,000 on the score. A pot of 200
// gives 20 steps, one per 100 ms, so the count lasts about 2000 ms whatever the pot. A pot under
// 10 gives 0 steps, and the test keeps that out of the division.
void QuestionRound::gambitEnd() {
  const int steps = gambit.pot / 10;
  if (steps > 0)
    timers.every(2000.0 / steps, steps, [this](int) {
      gambit.pot -= 10;
      potLine->setText(gambitWinText(gambit.pot));
      mine.score += 10000;
      playAnywhere("sounds/click.ogg", 0.5);
      playAnywhere("sounds/chink.ogg");
      setMoney();
      if (gambit.pot <= 0) potLine->isVisible = potPlaque->isVisible = false;
    });
  completeLevel(1000);
}

}  // namespace question
