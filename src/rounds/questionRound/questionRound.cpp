// The question round's frame: entry, the cycle of one question (text, answers, clock, decision,
// feedback, next step), the plain form's multiplier dial, the true-or-false form, the 50:50 clue,
// lives, money and the end of the round. The ladders, the gambit and the consensus game hook in
// at the points named in questionRound.h.
#include "rounds/questionRound/questionRound.h"

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "core/money.h"
#include "engine/app.h"

namespace question {

namespace {

// Channels the round keeps for its own sounds (1 is the music).
constexpr int kCountdownCh = 2, kBeepCh = 3, kPassCh = 5, kSuccessCh = 6, kWhooshCh = 7, kFailCh = 8,
              kLevelUpCh = 11, kClueCh = 12, kRewindCh = 13;

constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};

const char* const kSounds[] = {
    "sounds/rewind.ogg",  "sounds/countdown.ogg", "sounds/fast.ogg",           "sounds/pass.ogg",
    "sounds/chink.ogg",   "sounds/negativebeep.ogg", "sounds/fail.ogg",        "sounds/coins.ogg",
    "sounds/furious.ogg", "sounds/success.ogg",   "sounds/whoosh.ogg",         "sounds/levelCompleted.ogg",
    "sounds/applause.ogg", "sounds/jackpot.ogg",  "sounds/gameOver.ogg",       "sounds/bonus.ogg",
    "sounds/click.ogg"};

eng::Ref<eng::Image> answerPanel(core::GUIGroup& g, int k) {
  switch (k) {
    case 1: return g.button1;
    case 2: return g.button2;
    case 3: return g.button3;
    case 4: return g.button4;
    default: return g.button5;
  }
}

// The question panel has no tint, and a k of 5 would fall through to panel 4's, so callers stay
// within 1 to 4.
eng::Ref<eng::Image> tint(core::GUIGroup& g, int k, bool green) {
  switch (k) {
    case 1: return green ? g.button1Green : g.button1Red;
    case 2: return green ? g.button2Green : g.button2Red;
    case 3: return green ? g.button3Green : g.button3Red;
    default: return green ? g.button4Green : g.button4Red;
  }
}

void setShown(const eng::Ref<eng::DisplayObject>& o, bool shown) {
  if (o) o->isVisible = shown;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry.

void QuestionRound::show() {
  // The form follows from pyramid and level and steers what comes after it: which content is
  // loaded, which pieces and tokens are used and who starts the first question. The GUI group may
  // already exist from before the round, and loadGUI() is called only when there is none.
  enterRound({.channels = 15, .withPlayers = true, .physics = true});
  auto& g = core::GUI() ? *core::GUI() : core::loadGUI();
  g.show();
  setShown(g.backDrop, true);
  g.showFullClock();
  pyramid = gd().difficultyLevel;
  level = gd().level;
  setup = formFor(pyramid, level);
  for (const char* s : kSounds) sfx(s);
  auto music = loadStream(setup.form == Form::fastLadder ? "sounds/fast.ogg" : "sounds/ambience.ogg");
  if (!gd().gambitCount) gd().gambitCount = 1;

  // Content and drawing.
  if (setup.form == Form::trueOrFalse) {
    statements = rounds::loadTrueorFalse(app().files());
    // The lambda keeps a plain pointer into the statements member, so that member must stay loaded
    // and in place for as long as draw is used. With c at 101 the highest number handed to the
    // drawing is 100, which is also the last one prepareStatement() accepts.
    auto usable = [t = &*statements](int n) { return t->usable(n); };
    draw = std::make_unique<rounds::ItemDraw>(gd(), rounds::AskedKind::trueorfalse, statements->c - 1, usable);
  } else {
    questions = rounds::loadQuestions(app().files(), gd());
    auto usable = [t = &*questions](int n) { return t->usable(n); };
    auto kind = setup.form == Form::consensus ? rounds::AskedKind::sensus
                                             : rounds::questionKind(rounds::contentDifficulty(gd()));
    draw = std::make_unique<rounds::ItemDraw>(gd(), kind, questions->c - 1, usable);
  }
  // The counters are stored at the end of every round, won or lost: first the true-or-false
  // kind, then the round's own.
  end.onWriteBack([this] {
    auto& d = gd();
    // In the true-or-false form draw is itself of that kind, so its counter is left to
    // draw->store() and this step is skipped.
    if (setup.form != Form::trueOrFalse) d.tfCount = rounds::storeCounter(d.trueorfalseAsked, d.tfCount, d.tfTotal, 11);
    draw->store();
  });

  if (isLadder(setup.form)) setUpLadder();
  // Creates counter, questionText and the tap areas. counter is written a few lines below and
  // questionText in the first question, both without a null test, so this call cannot move down.
  buildPieces();
  configureMechanics();

  // Panels and the status line.
  for (int k = 1; k <= 5; ++k) setShown(answerPanel(g, k), fourAnswers(setup.form) || k == 1 || k == 2 || k == 5);
  if (g.infoText) {
    g.infoText->setText("LEVEL " + std::to_string(level));
    g.infoText->isVisible = true;
    g.infoText->alpha = 1;
  }
  if (hasDial(setup.form)) showDial(1);
  core::showTokens(gd(), slot());
  setMoney();
  counter->setText("1/" + std::to_string(setup.N));

  stars.build({.count = 10, .radius = 35, .bodiesAtEntry = true});
  playMusic(music, vol);
  setShown(g.stoneWheel, false);
  setShown(g.stoneWheel2, false);
  g.toBack();
  installRoundHooks([this] { return heldOnSuspend(); });

  // The panels, tints, dial, strips and buttons belong to the GUI group and not to this round's
  // view, so they are hidden and put back by hand; otherwise they would still be showing after the
  // round.
  atCleanUp([this] {
    auto* gp = core::GUI();
    if (!gp) return;
    auto& gg = *gp;
    for (int i = 1; i <= 5; ++i) setShown(gg.multiply[i], false);
    for (int k = 1; k <= 5; ++k) setShown(answerPanel(gg, k), false);
    for (int k = 1; k <= 4; ++k) {
      setShown(tint(gg, k, true), false);
      setShown(tint(gg, k, false), false);
    }
    for (auto* s : {&gg.cashSlider, &gg.cashSlider2}) {
      if (!*s) continue;
      (*s)->x = kLadderX;
      (*s)->y = rungY(1, app().contentHeight());
      (*s)->isVisible = false;
    }
    setShown(gg.cashbackground, false);
    setShown(gg.cashWheel, false);
    // The bet and stop buttons hold listeners that capture this round. Clearing them keeps a later
    // touch from calling into an object that is gone.
    for (auto* p : {&gg.betButton, &gg.betButtonLit, &gg.stopButton, &gg.stopButtonLit}) {
      if (!*p) continue;
      (*p)->clearTouchListeners();
      (*p)->isVisible = false;
    }
    for (auto* p : {&gg.minusButton1, &gg.minusButton2, &gg.minusButton3, &gg.minusButton4, &gg.plusButton1,
                    &gg.plusButton2, &gg.plusButton3, &gg.plusButton4, &gg.millPlaque1, &gg.millPlaque2,
                    &gg.millPlaque3, &gg.millPlaque4})
      setShown(*p, false);
    shower.stop();
    if (jackpotLoaded) core::jackpot::unload();
  });

  if (setup.form == Form::gambit) setUpGambit();
  // There are three ways into the first question: the consensus game waits for stopPressed(), a
  // gambit with help due waits for the plaque's callback, and the rest start here.
  if (setup.form == Form::consensus) setUpConsensus();
  else if (!gambitWaiting) startQuestion();
}

void QuestionRound::buildPieces() {
  const double w = this->w(), h = this->h();
  auto qc = panelCentre(5, w, h);
  auto box = questionTextBox(w, h);
  questionText = view().text({.text = "", .x = box.x, .y = box.y, .w = box.w, .size = kQuestionTextSize,
                              .color = plaqueBlue, .visible = false, .name = "questionText"});
  counter = view().text({.text = "", .x = qc.x - kQuestionPanelW / 2 + 40, .y = qc.y - kQuestionPanelH / 2 + 36,
                         .size = 28, .align = eng::Align::left, .color = plaqueBlue, .anchorX = 0, .visible = false,
                         .name = "questionCounter"});
  if (setup.form == Form::trueOrFalse) {
    auto c1 = panelCentre(1, w, h), c2 = panelCentre(2, w, h);
    trueLabel = view().text({.text = "TRUE", .x = c1.x, .y = c1.y, .size = 52, .visible = false, .name = "trueLabel"});
    falseLabel =
        view().text({.text = "FALSE", .x = c2.x, .y = c2.y, .size = 52, .visible = false, .name = "falseLabel"});
  }
  for (int k = 1; k <= 4; ++k) {
    auto c = panelCentre(k, w, h);
    areas[size_t(k)] = view().rect({.w = kPanelW, .h = kPanelH, .x = c.x, .y = c.y, .alpha = 0.01, .visible = false,
                                    .name = "answerArea" + std::to_string(k)});
  }
  const int used = fourAnswers(setup.form) ? 4 : 2;
  // Four areas are built whatever the form, but only those in use get a listener: two in the
  // true-or-false form, four in the others. The gambit gets none, as its question is decided by
  // BET.
  if (setup.form != Form::gambit)
    for (int k = 1; k <= used; ++k)
      areas[size_t(k)]->onTouch([this, k](const eng::TouchEvent& e) {
        if (e.phase == eng::Phase::ended) answerTapped(k);
        return true;
      });
  end.buildBanners(setup.form == Form::consensus);
  if (players) {
    core::namePlate(view(), pl()).setCovers(gd());
    core::shovelCount(view(), gd(), pl());
  }
}

void QuestionRound::configureMechanics() {
  auto* g = core::GUI();
  auto qc = panelCentre(5, w(), h());
  // The clock runs for 61 firings, setup.T apart. clockStep() closes input by firing number, so
  // its 40 and 58 have to be read against this count.
  clock.configure({.tick = setup.T,
                   .firings = 61,
                   .countdownChannel = kCountdownCh,
                   .alarmAt = eng::Vec2{qc.x - kQuestionPanelW / 2 + 70, qc.y + 20},
                   .countdown = setup.form != Form::fastLadder,
                   .onStep = [this](int k) { clockStep(k); },
                   .onTimeUp = [this] { timeUp(); }});
  money.configure({.pace = 20,
                   .moneyText = g ? g->scGraphic : eng::Ref<eng::Text>(),
                   .format = core::moneyText,
                   .sumDisplay = setup.form != Form::consensus});
  money.showRate(true);
  tokens.configure({.passChannel = kPassCh,
                    .passVolume = 0.5,
                    .passStopsChannelFirst = true,
                    .clueChannel = kClueCh,
                    .clueVolume = 0.5,
                    .rewindChannel = kRewindCh,
                    .passCountsStepsLeft = true,
                    .timeTurnBackMs = 1000,
                    .timeFadeMs = 1000,
                    .passOpenDuringExtraTime = true,
                    .clueUsable = clueUsable(setup.form),
                    .timeUsable = setup.form != Form::fastLadder,
                    .cluePath =
                        [this](int) {
                          // The pair is drawn when the clue's picture is asked for and then kept,
                          // so that onClue tints the same two panels the picture was chosen for.
                          cluePairK = drawCluePair(answer, [this](int lo, int hi) { return app().random(lo, hi); });
                          return cluePathFile(cluePairK);
                        },
                    .onPass = [this] { passed(); },
                    .onClue =
                        [this] {
                          // The 50:50: the two panels of the pair fade in their wrong-answer tints.
                          auto* gp = core::GUI();
                          if (!gp || cluePairK == 0) return;
                          auto [a, b] = cluePair(cluePairK);
                          auto ta = tint(*gp, a, false), tb = tint(*gp, b, false);
                          for (auto [t, ms] : {std::pair{ta, 4000.0}, std::pair{tb, 5000.0}}) {
                            if (!t) continue;
                            t->alpha = 0;
                            t->isVisible = true;
                            t->toFront();
                            tweens.to(t, {.time = ms, .alpha = 0.5});
                          }
                        },
                    .onExtraTime =
                        [this] {
                          // Answers are closed while extra time is being added, and onRestart
                          // opens them again. decided is left alone, since the same question goes
                          // on.
                          setAreas(false);
                          stopFurious();
                        },
                    .onRestart = [this] { setAreas(true); },
                    .inPlay = [this] { return !decided; }});
}

// Lists the pending steps of the question cycle. Only timers stored in these three members are
// included; one started by a bare timers.after(), such as the dial's, is left out, so a new step
// that has to be held needs its handle kept in one of them.
std::vector<eng::TimerHandle> QuestionRound::heldOnSuspend() {
  std::vector<eng::TimerHandle> held;
  for (auto& t : {nextTimer, inputTimer, clockTimer})
    if (t && t.active()) held.push_back(t);
  return held;
}

// ---------------------------------------------------------------------------------------------
// Scripted play.

std::vector<std::string> QuestionRound::playMoves(bool win) {
  // Names what a scripted player should touch next in the round's present state. An empty list
  // means there is nothing to touch at this moment, for instance because the answer area is still
  // hidden.
  if (end.ending() || dimmed()) return {};
  if (help.showing()) {
    // Next, then close, once the plaque has landed and shows its button.
    for (const char* b : {"helpNext", "helpClose"})
      if (view().find(b, /*shownOnly=*/true)) return {b};
    return {};
  }
  if (setup.form == Form::consensus && !stopped) {
    auto* g = core::GUI();
    if (g && g->stopButton && g->stopButton->shown()) return {g->stopButton->name};
    return {};
  }
  if (setup.form == Form::gambit) return gambitMoves(win);
  if (decided) return {};
  int k = 0;
  if (setup.form == Form::consensus) k = consensusPlayPanel(win);
  else k = win ? answer : (answer == 1 ? 2 : 1);
  if (k < 1 || k > 4 || !areas[size_t(k)] || !areas[size_t(k)]->shown()) return {};
  return {areas[size_t(k)]->name};
}

// ---------------------------------------------------------------------------------------------
// One question.

void QuestionRound::startQuestion() {
  // Reached from show(), the gambit help, stopPressed() or nextStep(). decided goes back to false
  // first, as the tokens' inPlay and the timers below test it.
  auto* g = core::GUI();
  decided = false;
  tokens.newItem();
  cluePairK = 0;
  // qAsked is still this question's own number here. The prepare functions below raise it, so from
  // then on it names the next question and qAsked - 1 have been asked.
  counter->setText(std::to_string(qAsked) + "/" + std::to_string(setup.N));
  counter->isVisible = true;
  clock.setPosition(1);
  if (setup.form == Form::gambit) showBetting(true);

  if (setup.form == Form::trueOrFalse) {
    prepareStatement();
    questionText->isVisible = true;
    trueLabel->isVisible = falseLabel->isVisible = true;
    tokens.open(rounds::TokenKind::pass);
    tokens.open(rounds::TokenKind::time);
    money.clearSum();
    if (g && g->infoText) g->infoText->isVisible = true;
    // The pass is opened at once but answering only after 1000 ms. A pass within that second sets
    // decided, and the test then keeps the areas and the clock off.
    clockTimer = timers.after(1000, [this] {
      if (decided) return;
      setAreas(true);
      startClock();
    });
    return;
  }
  prepareFourAnswers();
  questionText->isVisible = true;
  // Answers open 300 ms ahead of the clock. Both handles are kept so that heldOnSuspend() can list
  // them, and gambitMoves() waits for this one to run out.
  inputTimer = timers.after(2700, [this] {
    if (!decided) openInput();
  });
  clockTimer = timers.after(3000, [this] { startClock(); });
  if (setup.form == Form::fastLadder)
    timers.after(3000, [this] {
      if (!decided) furiousChannel = playAnywhere("sounds/furious.ogg");
    });
}

void QuestionRound::prepareFourAnswers() {
  // A number outside 1 to c - 1 gives an empty question and four empty answers instead of an index
  // out of range.
  int n = draw->item(qAsked, app().rng());
  ++qAsked;
  shown = {"", "", "", ""};
  std::string q;
  if (n >= 1 && n < questions->c) {
    q = questions->question[n];
    for (int i = 1; i <= 4; ++i) shown[size_t(i - 1)] = questions->answer(n, i);
  }
  // The marks are added before the shuffle so that they travel with their answers. After it,
  // readMarks() is what tells which panel holds the right one, so answer is not settled until
  // then.
  if (setup.form == Form::consensus) appendConsensusMarks(shown);
  shuffleAnswers(shown, [this](int lo, int hi) { return app().random(lo, hi); });
  marks = readMarks(shown, answer);
  answer = marks.answer;
  questionText->setText(q);
}

void QuestionRound::prepareStatement() {
  int n = draw->item(qAsked, app().rng());
  ++qAsked;
  std::string q;
  if (n >= 1 && n < statements->c) {
    q = statements->question[n];
    answer = trueOrFalseAnswer(statements->ans_1[n], answer);
  }
  questionText->setText(q);
}

void QuestionRound::openInput() {
  auto* g = core::GUI();
  money.clearSum();
  if (g && g->infoText) g->infoText->isVisible = true;
  setAreas(true);
  if (clueUsable(setup.form)) tokens.open(rounds::TokenKind::clue);
  tokens.open(rounds::TokenKind::time);
  layoutGlyphs();
  tokens.open(rounds::TokenKind::pass);
}

void QuestionRound::startClock() {
  // A question decided before its clock was due never starts it.
  if (decided || end.ending()) return;
  clock.start();
  stopFurious();
  tokens.openAtClockStart(false, clueUsable(setup.form), true);
}

// k counts the clock's firings. From 58 of 61 the areas and the pass are closed, and the question
// runs out to timeUp(). In the gambit setAreas() does not touch the betting zones, so bets and BET
// stay open to the end.
void QuestionRound::clockStep(int k) {
  if (k == 8 && setup.form == Form::fastLadder) furiousChannel = playAnywhere("sounds/furious.ogg");
  if (k == 40) {
    tokens.close(rounds::TokenKind::clue);
    tokens.lock(rounds::TokenKind::clue, true);
  }
  if (k == 58) {
    setAreas(false);
    tokens.close(rounds::TokenKind::pass);
  }
  if (k == clock.countdownAt() && pyramid == 1 && level == 1 && mine.Pass > 0)
    tutorial.show(rounds::Finger::pass);
}

void QuestionRound::timeUp() {
  if (decided) return;
  decided = true;
  tokens.decide();
  if (setup.form == Form::gambit) gambitLost();
  else wrongAnswer(0);
}

// Setting decided at the first tap makes a second tap or a late timeUp() return at once. The
// consensus game branches off before right and wrong are compared, because there the answers are
// ranked.
void QuestionRound::answerTapped(int k) {
  if (decided || end.ending()) return;
  decided = true;
  tokens.decide();
  tokens.stopFlight();
  tutorial.remove();
  tokens.close(rounds::TokenKind::time);
  tokens.close(rounds::TokenKind::clue);
  clock.cancelRunBack();
  app().audio().stop(kCountdownCh);
  stopFurious();
  auto* g = core::GUI();
  if (setup.form == Form::consensus) {
    consensusAnswer(k);
    return;
  }
  const bool right = k == answer;
  if (g)
    if (auto t = tint(*g, k, right)) {
      t->alpha = right ? 0.7 : 0.5;
      t->isVisible = true;
      t->toFront();
    }
  if (right) rightAnswer(k);
  else wrongAnswer(k);
}

// Shared by answerTapped(), the consensus game's top answer and the gambit's settleRight(). It
// ends by scheduling nextStep(), so a caller must not schedule one too.
void QuestionRound::rightAnswer(int k) {
  lastWasTimeUp = false;
  end.addStat(6, 1);
  end.addStat(10, clock.stepsLeft());
  clock.stop();
  setAreas(false);
  tokens.close(rounds::TokenKind::pass);
  playOn("sounds/success.ogg", kSuccessCh);
  if (hasDial(setup.form)) turnDial(true);
  if (isLadder(setup.form)) {
    rung = ladderAfterRight(rung);
    moveStrip();
  }
  auto c = panelCentre(k, w(), h());
  stars.throwFrom(c.x, c.y);
  timers.after(2800, [this] { stars.cancel(); });
  // Pays at the multiplier from before this answer: with a dial picture, turnDial() raises it only
  // when its 2000 ms turn ends. A right answer with the dial at 1 is paid at 1.
  money.pay(multiplier);
  nextTimer = timers.after(3000, [this] { nextStep(); });
}

// k is the tapped panel, or 0 when the clock ran out; a time-out adds nothing to stat 10. It is
// also remembered in lastWasTimeUp, so that consensusMissed() does not take a second life for a
// last question that timed out.
void QuestionRound::wrongAnswer(int k) {
  if (k > 0) end.addStat(10, clock.stepsLeft());
  lastWasTimeUp = k == 0;
  tokens.closeAll();
  clock.stop();
  setAreas(false);
  playOn("sounds/negativebeep.ogg", kBeepCh);
  bool lifeLost = true;
  // On a ladder ladderAfterMiss() settles two things separately: whether the rung moves and
  // whether a life goes. The other forms that come here lose a life for each miss.
  if (isLadder(setup.form)) {
    auto m = ladderAfterMiss(setup.form, rung);
    lifeLost = m.lifeLost;
    if (m.rung != rung) {
      rung = m.rung;
      moveStrip();
    }
  }
  if (hasDial(setup.form)) turnDial(false);
  bool alive = true;
  if (lifeLost) {
    alive = end.loseLife();
    saveLives();
  }
  if (!alive) {
    afterLifeLost(k);
    return;
  }
  nextTimer = timers.after(2000, [this] { nextStep(); });
}

// Lives have run out: input goes, the later players' questions are drawn, and the game-over
// step follows.
void QuestionRound::afterLifeLost(int) {
  tokens.cleanUp();
  setAreas(false);
  for (auto& a : areas)
    if (a) a->clearTouchListeners();
  end.gameOverSounds(kFailCh);
  fillInRest();
  app().audio().fadeOut(core::kMusicChannel, 3000);
  gameOverStep(2000);
}

// Completes the level's stored questions when this play is the one drawing them. Lost on question
// 4 of 10, qAsked is 5 and questions 5 to 10 are drawn; after the last one qAsked is 11 and there
// is nothing to add. It must be called before firstQ is changed.
void QuestionRound::fillInRest() {
  if (gd().firstQ && qAsked <= setup.N) draw->fillIn(qAsked, setup.N, app().rng());
}

void QuestionRound::gameOverStep(double delay) {
  timers.after(delay, [this] {
    hidePanels();
    hideQuestion();
    removeGlyphs();
    end.drop(rounds::Banner::gameOver);
    timers.after(3000, [this] { endEliminated(); });
  });
}

void QuestionRound::endEliminated() {
  end.eliminate();
  end.nextScene({.outcome = rounds::Outcome::eliminated,
                 .bannerMs = 0,
                 .writeBackMs = 0,
                 .handOverMs = 0,
                 .lostDrawsNew = false,
                 .addStats = [this] { addRoundStats(); }});
}

// mine is the round's working copy, so the lives go into the game's table before the save. The
// score is not copied here.
void QuestionRound::saveLives() {
  gd().lives[slot()] = mine.lives;
  saveGame();
}

// A pass costs no life, but the multiplier falls back as after a miss, and the question still
// counts towards N because qAsked has already moved on.
void QuestionRound::passed() {
  decided = true;
  lastWasTimeUp = false;
  stopFurious();
  setAreas(false);
  if (hasDial(setup.form)) turnDial(false);
  if (setup.form == Form::gambit) {
    gambit.passBack();
    rewriteBets();
  }
  nextTimer = timers.after(3000, [this] { nextStep(); });
}

void QuestionRound::nextStep() {
  auto* g = core::GUI();
  if (setup.form == Form::gambit) showBetting(false);
  clock.stopAlarm();
  if (g)
    for (int k = 1; k <= 4; ++k) {
      setShown(tint(*g, k, true), false);
      setShown(tint(*g, k, false), false);
    }
  setAreas(false);
  hideQuestion();
  removeGlyphs();
  counter->isVisible = false;
  clock.setPosition(1);

  // Tested before the question count, so a target brought to 0 by the last question wins instead
  // of counting as missed.
  if (setup.form == Form::consensus && target == 0) {
    consensusPrize();
    return;
  }
  // qAsked is one ahead of the question just finished: with N at 10 it reaches 11 after the tenth.
  if (qAsked == setup.N + 1) {
    if (setup.form == Form::consensus) consensusMissed();
    else endOfRound();
    return;
  }
  panelsSlide();
  counter->setText(std::to_string(qAsked) + "/" + std::to_string(setup.N));
  // The panels take 500 ms to slide out and up to 500 ms to come back, so 1050 ms leave them at
  // rest before the next question's text appears.
  nextTimer = timers.after(1050, [this] { startQuestion(); });
}

void QuestionRound::panelsSlide() {
  auto* g = core::GUI();
  app().audio().stop(kCountdownCh);
  app().audio().stop(kWhooshCh);
  playOn("sounds/whoosh.ogg", kWhooshCh);
  if (!g) return;
  for (int k = 1; k <= 5; ++k) {
    if (!fourAnswers(setup.form) && (k == 3 || k == 4)) continue;
    auto p = answerPanel(*g, k);
    if (!p) continue;
    const double home = panelCentre(k, w(), h()).x;
    p->x = home;
    const double back = k == 5 ? 300 : 500;
    tweens.to(p, {.time = 500, .x = 1.5 * w()},
              [this, p, home, back] { tweens.to(p, {.time = back, .x = home}); });
  }
}

void QuestionRound::endOfRound() {
  tokens.cleanUp();
  for (auto& a : areas)
    if (a) a->clearTouchListeners();
  gd().firstQ = false;
  app().audio().fadeOut(core::kMusicChannel, 2000);
  if (isLadder(setup.form)) ladderEnd();
  else if (setup.form == Form::gambit) gambitEnd();
  else completeLevel(1000);
}

// The delay both hides the panels and holds back the banner. The form's money count may still be
// running meanwhile: gambitEnd() needs about 2000 ms and passes 1000.
void QuestionRound::completeLevel(double delay) {
  timers.after(delay, [this] { hidePanels(); });
  end.nextScene({.outcome = rounds::Outcome::won,
                 .bannerMs = delay,
                 .writeBackMs = 4000,
                 .handOverMs = 0,
                 .levelUpChannel = kLevelUpCh,
                 .lostDrawsNew = false,
                 .addStats = [this] { addRoundStats(); }});
}

void QuestionRound::addRoundStats() {
  // The consensus game counts all its questions even when its target ended it early.
  const int asked = setup.form == Form::consensus ? setup.N : qAsked - 1;
  end.addStat(9, 40.0 * asked);
  end.addStat(5, asked);
}

void QuestionRound::hidePanels() {
  auto* g = core::GUI();
  if (!g) return;
  for (int k = 1; k <= 5; ++k) setShown(answerPanel(*g, k), false);
  for (int k = 1; k <= 4; ++k) {
    setShown(tint(*g, k, true), false);
    setShown(tint(*g, k, false), false);
  }
}

void QuestionRound::hideQuestion() {
  questionText->isVisible = false;
  counter->isVisible = false;
  setShown(trueLabel, false);
  setShown(falseLabel, false);
}

// Decides which areas can take taps: panels 3 and 4 stay off in the true-or-false form, and in the
// gambit all four stay off even when on is true.
void QuestionRound::setAreas(bool on) {
  const int used = fourAnswers(setup.form) ? 4 : 2;
  for (int k = 1; k <= 4; ++k)
    if (areas[size_t(k)]) areas[size_t(k)]->isVisible = on && k <= used && setup.form != Form::gambit;
}

// ---------------------------------------------------------------------------------------------
// Multiplier dial.

void QuestionRound::showDial(int m) {
  auto* g = core::GUI();
  if (!g) return;
  for (int i = 1; i <= 5; ++i) setShown(g->multiply[i], i == m);
  if (auto p = g->multiply[m]) {
    p->rotation = 0;
    p->toFront();
  }
}

// With a picture to turn, the multiplier rises when the 2000 ms turn ends, while a miss resets it
// at once; in both cases the new picture appears after 3000 ms. The local target is an angle and
// hides the consensus game's member of the same name.
void QuestionRound::turnDial(bool right) {
  auto* g = core::GUI();
  auto pic = g ? g->multiply[multiplier] : eng::Ref<eng::Image>();
  const double target = dialTurns.next();
  if (right) {
    if (pic)
      tweens.to(pic, {.time = 2000, .rotation = target, .ease = eng::Ease::inOutCubic},
                [this] { multiplier = multiplierAfterRight(multiplier); });
    else
      multiplier = multiplierAfterRight(multiplier);
    timers.after(3000, [this] { showDial(multiplier); });
  } else {
    if (pic) tweens.to(pic, {.time = 3000, .rotation = target, .ease = eng::Ease::inOutCubic});
    multiplier = multiplierAfterMiss();
    timers.after(3000, [this] { showDial(multiplier); });
  }
}

// A value of 0 stands for no furious sound. Resetting it keeps a later call from stopping a
// channel that another sound has since been given.
void QuestionRound::stopFurious() {
  if (furiousChannel > 0) app().audio().stop(furiousChannel);
  furiousChannel = 0;
}

// ---------------------------------------------------------------------------------------------
// Answer glyphs and money.

void QuestionRound::layoutGlyphs() {
  // Old glyphs go first, so a second call does not stack two sets. The x and y from layoutAnswer()
  // are offsets from the panel's centre.
  removeGlyphs();
  const eng::SheetSpec sheet{.path = "images/asciigrid.png", .frameWidth = 30, .frameHeight = 30,
                             .numFrames = kGlyphFrames};
  const std::vector<eng::SpriteSequence> seqs{{.name = "glyphs", .start = 1, .count = kGlyphFrames}};
  for (int k = 1; k <= 4; ++k) {
    auto c = panelCentre(k, w(), h());
    for (auto& g : layoutAnswer(shown[size_t(k - 1)])) {
      auto s = view().sprite(sheet, seqs, {.x = c.x + g.x, .y = c.y + g.y, .name = "glyph" + std::to_string(k)});
      s->setSequence("glyphs");
      s->setFrame(g.frame);
      glyphs[size_t(k)].push_back(s);
    }
  }
}

void QuestionRound::removeGlyphs() {
  for (auto& list : glyphs) {
    for (auto& s : list)
      if (s) s->removeSelf();
    list.clear();
  }
}

void QuestionRound::setMoney() {
  if (auto* g = core::GUI(); g && g->scGraphic) {
    g->scGraphic->setText(core::moneyText(mine.score));
    g->scGraphic->isVisible = true;
  }
}

}  // namespace question

ENG_REGISTER_SCENE("questionRound", question::QuestionRound);
