// The consensus game: the player stops a cycling target figure, and every answer then takes an
// amount off the target by how many members of the public gave it. A target brought to 0 wins
// the level and pays the stopped figure; questions running out first cost a life and the level.
#include "core/gui/GUI.h"
#include "core/money.h"
#include "engine/app.h"
#include "rounds/questionRound/questionRound.h"

namespace question {

namespace {
constexpr int kBeepCh = 3, kCoinsCh = 10;
constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};

void status(const std::string& text) {
  if (auto* g = core::GUI(); g && g->infoText) {
    g->infoText->setText(text);
    g->infoText->isVisible = true;
  }
}
}  // namespace

void QuestionRound::setUpConsensus() {
  auto* g = core::GUI();
  const double w = this->w(), h = this->h();
  target = winAmount = kStartTarget;
  status(targetText(target));
  sensusPlaque =
      view().image("images/sensusPlaque.png", {.w = 476, .h = 100, .x = w / 2, .y = 160, .name = "sensusPlaque"});
  for (int i = 1; i <= 9; ++i)
    sensText[size_t(i)] = view().image("images/sensText" + std::to_string(i) + ".png",
                                       {.w = sensTextWidth(i), .h = 44, .x = w / 2, .y = h / 2, .xScale = 0.2,
                                        .yScale = 0.2, .visible = false, .name = "sensText" + std::to_string(i)});
  shower.prepare(view(), {w / 2, 0.9 * h});
  if (g && g->stopButton) {
    g->stopButton->isVisible = true;
    g->stopButton->toFront();
    g->stopButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) stopPressed();
      return true;
    });
  }
  const auto range = targetRange(pyramid);
  cycle = timers.every(700, 0, [this, range](int) {
    target = winAmount = app().random(range.first, range.second) * 1000;
    status(targetText(target));
    playAnywhere("sounds/click.ogg", 0.15);
  });
  if (pyramid == 2 && gd().sensusCount == 1) consensusHelp();
}

void QuestionRound::consensusHelp() {
  const double w = this->w(), h = this->h();
  conPlaque = view().image("images/helpPlaque.jpg", {.w = 440, .h = 421, .x = w / 2, .y = -400, .name = "helpPlaque"});
  conTitle = view().text({.text = kConsensusHelpTitle, .x = w / 2, .y = h / 2 - 170, .w = 400, .size = 22,
                          .color = plaqueBlue, .visible = false, .name = "helpTitle"});
  conBody = view().text({.text = kConsensusHelpText, .x = w / 2, .y = h / 2 + 20, .w = 390, .h = 330, .size = 24,
                         .color = plaqueBlue, .visible = false, .name = "helpText"});
  conDrop = tweens.to(conPlaque, {.time = 1000, .y = h / 2, .ease = eng::Ease::outBounce}, [this] {
    if (stopped) return;
    conTitle->isVisible = conBody->isVisible = true;
  });
}

void QuestionRound::stopPressed() {
  if (stopped) return;
  stopped = true;
  cycle.cancel();
  auto* g = core::GUI();
  if (g && g->stopButton) g->stopButton->clearTouchListeners();
  if (conPlaque) {
    conTitle->isVisible = conBody->isVisible = false;
    conDrop.cancel();  // a stop during the drop-in takes the plaque away as well
    tweens.to(conPlaque, {.time = 500, .y = -400});
  }
  if (g && g->stopButton && g->stopButtonLit) {
    g->stopButton->isVisible = false;
    g->stopButtonLit->isVisible = true;
    g->stopButtonLit->toFront();
    timers.after(1000, [] {
      if (auto* gg = core::GUI(); gg && gg->stopButtonLit) gg->stopButtonLit->isVisible = false;
    });
  }
  startQuestion();
}

void QuestionRound::consensusAnswer(int k) {
  auto* g = core::GUI();
  if (g) {
    auto t = k == 1 ? g->button1Green : k == 2 ? g->button2Green : k == 3 ? g->button3Green : g->button4Green;
    if (t) {
      t->alpha = 0.7;
      t->isVisible = true;
      t->toFront();
    }
  }
  setAreas(false);
  tokens.close(rounds::TokenKind::pass);
  playAnywhere("sounds/click.ogg", k == 1 ? 0.6 : 1);
  playAnywhere("sounds/bonus.ogg", 0.8);
  clock.stop();
  lastWasTimeUp = false;
  const int rank = marks.rankOf(k);
  if (rank == 1) {
    rightAnswer(k);
    countTarget(rankSteps(1));
  } else {
    nextTimer = timers.after(3000, [this] { nextStep(); });
  }
  if (rank >= 1) rankLabels(rank);
}

void QuestionRound::rankLabels(int rank) {
  auto label = sensText[size_t(rankLabelPicture(rank))];
  auto value = sensText[size_t(valueLabelPicture(rank))];
  const double w = this->w(), h = this->h();
  label->isVisible = true;
  label->toFront();
  tweens.to(label, {.time = 1000, .xScale = 1, .yScale = 1, .ease = eng::Ease::outBounce}, [=, this] {
    tweens.to(label, {.time = 500, .xScale = 0.2, .yScale = 0.2});
    value->isVisible = true;
    value->toFront();
    tweens.to(value, {.time = 500, .xScale = 1.4, .yScale = 1.4}, [=, this] {
      label->isVisible = false;
      label->x = w / 2;
      label->y = h / 2;
      if (rank > 1) countTarget(rankSteps(rank));
      tweens.to(value, {.time = 500, .y = h - 50, .xScale = 0.2, .yScale = 0.2}, [=] {
        value->isVisible = false;
        value->x = w / 2;
        value->y = h / 2;
      });
    });
  });
}

void QuestionRound::countTarget(int steps) {
  timers.every(150, steps, [this](int) {
    if (target <= 0) return;
    target = targetStep(target);
    status(targetText(target));
    playAnywhere("sounds/click.ogg");
  });
}

void QuestionRound::consensusPrize() {
  status(kTargetReached);
  timers.after(2000, [this] { status(consensusWinText(winAmount)); });
  tokens.cleanUp();
  for (auto& a : areas)
    if (a) a->clearTouchListeners();
  // The target ended the round early: the level's later players replay the questions not yet
  // asked as well, so they are drawn and stored now.
  fillInRest();
  gd().firstQ = false;
  app().audio().fadeOut(core::kMusicChannel, 2000);
  hidePanels();
  playOn("sounds/coins.ogg", kCoinsCh);
  const int steps = winAmount / 1000;
  if (steps > 0)
    timers.every(70, steps, [this](int) {
      mine.score += 1000;
      playAnywhere("sounds/chink.ogg");
      setMoney();
    });
  shower.launch({.from = {w() / 2, 0.9 * h()}, .interval = 150, .flightTime = 1000, .offset = 0});
  completeLevel(3000);
}

// The panel a scripted player answers: the top answer to win; to lose, the least popular one,
// whose $1,000 a round cannot add up to even the lowest target.
int QuestionRound::consensusPlayPanel(bool win) const {
  if (win) return marks.rankPanel[1] ? marks.rankPanel[1] : answer;
  for (int r = 4; r >= 2; --r)
    if (marks.rankPanel[size_t(r)]) return marks.rankPanel[size_t(r)];
  return answer == 1 ? 2 : 1;
}

void QuestionRound::consensusMissed() {
  tokens.cleanUp();
  for (auto& a : areas)
    if (a) a->clearTouchListeners();
  gd().firstQ = false;
  app().audio().fadeOut(core::kMusicChannel, 2000);
  // A clock that ran out on the last question has already cost its life; the missed target
  // costs none on top of it.
  const bool lifeAlreadyLost = lastWasTimeUp;
  timers.after(1000, [this, lifeAlreadyLost] {
    hidePanels();
    end.drop(rounds::Banner::levelDown);
    playOn("sounds/negativebeep.ogg", kBeepCh);
    bool alive = true;
    if (!lifeAlreadyLost) {
      alive = end.loseLife();
      saveLives();
    }
    if (!alive) {
      playAnywhere("sounds/gameOver.ogg");
      app().audio().fadeOut(core::kMusicChannel, 3000);
      gameOverStep(4000);
      return;
    }
    timers.after(4000, [this] {
      end.nextScene({.outcome = rounds::Outcome::lost,
                     .bannerMs = 0,
                     .writeBackMs = 0,
                     .handOverMs = 0,
                     .lostDrawsNew = false,
                     .addStats = [this] { addRoundStats(); }});
    });
  });
}

}  // namespace question
