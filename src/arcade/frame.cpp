/*
 * Carries a side game from entry to the shop round that follows. enterSideGame() sets up the
 * display, builds the game through its callbacks and runs the intro; startGame() then starts the
 * clock. A paid ending goes through endStep(), which saves the winnings before payOut() shows them
 * coin by coin, and then finish(), which leaves for the shop. The flags ended_ and finished_ let
 * several paths ask for the same ending. DirectionPads is a separate helper that turns touches on
 * four areas into moves or holds.
 */
#include "arcade/frame.h"

#include <algorithm>

#include "core/coinShower.h"
#include "core/gui/status.h"
#include "core/money.h"
#include "rounds/mechanics/money.h"

namespace arcade {

TickerLine tickerLine(int firing) { return TickerLine((firing - 1) % 4 + 1); }

double finishDelay(const SideGameOptions& o, int points) {
  if (points <= 0) return o.noPointsFinishMs;
  // At 250 ms a point and a least of 3000, 50 points wait 12500 ms and 10 points 3000.
  return std::max(o.payoutMsPerPoint * points, o.payoutLeastMs);
}

void SideGame::enterSideGame(SideGameOptions o) {
  opts_ = std::move(o);
  // Steps 1 and 2: the physics world (the payout coins are bodies), the tables, volume, channels.
  enterRound({.channels = opts_.channels, .physics = true, .clearLevelComplete = false});
  // The shop leaves the shared display loaded; a game started on its own builds it.
  if (!core::GUI()) core::loadGUI().show();
  if (opts_.physicsScale != eng::Physics::kDefaultScale) app().physics().setScale(opts_.physicsScale);
  if (opts_.gravity) app().physics().setGravity(opts_.gravity->x, opts_.gravity->y);
  for (const char* s : {"sounds/countdown.ogg", "sounds/coins.ogg"}) sfx(s);
  auto music = loadStream(opts_.music);

  auto& g = gui();
  if (auto& backdrop = g.*opts_.backdrop) backdrop->isVisible = true;
  if (g.stoneWheel2) g.stoneWheel2->isVisible = true;

  // Step 3: the title on the status line.
  g.infoText->setText(opts_.title);
  g.infoText->isVisible = true;

  // Step 4: the money bag and points, the game's own pieces, the record.
  if (opts_.points) {
    moneyBag = view().image("images/moneyBag.png", {.w = 171, .h = 132, .x = 110, .y = h() - 98, .name = "moneyBag"});
    pointsText = view().text({.text = "0", .x = 156, .y = h() - 84, .w = 60, .h = 50, .size = 40,
                              .color = opts_.pointsColor, .name = "points"});
  }
  // Runs once the points text would exist, but before the titles are made and the clock is
  // configured, so a game's build cannot count on those.
  if (opts_.build) opts_.build();
  if (opts_.record) {
    // Kept unchanged for the whole game; recordBeaten() compares with it, while shownRecord_ is
    // just what the ticker displays.
    entryRecord_ = gamedata.*opts_.record.record;
    shownRecord_ = entryRecord_;
    shownHolder_ = gamedata.*opts_.record.holder;
    timers.every(1000, 0, [this](int) { tick(); });
  }

  // Step 5: the name plates and the money text.
  auto plates = core::namePlate(view(), pl());
  plates.setCovers(gamedata);
  moneyText = view().text({.text = rounds::plainMoneyText(mine.score), .x = w() / 2 + 22, .y = 78, .w = 360,
                           .h = 100, .size = 52, .color = core::hudGreen, .name = "gameMoney"});

  // Step 6: the rate plaque, the left disc, the rate bar and the slot's tokens; the token pieces
  // beyond the slot's counts stay as the shop left them.
  g.plaqueText->setText("$" + std::to_string(gamedata.perSec[slot()] + 10));
  if (g.stoneWheel) g.stoneWheel->isVisible = true;
  core::StatusSteps steps;
  steps.rate = false;
  steps.reset = {false, false, false, false};
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);
  g.perSecBar->width = gamedata.perSecBar[slot()];
  g.perSecBar->isVisible = true;

  // Step 7: the intro.
  intro();

  // Step 8: the rate figure, the treasure icon, the shovels.
  g.perSecText->setText("$" + std::to_string(gamedata.perSec[slot()]));
  g.perSecText->isVisible = true;
  core::shovelCount(view(), gamedata, pl());

  // Step 9: no token can be spent here; the music; the dim screen and hooks.
  if (g.cluesLocked) g.cluesLocked->isVisible = true;
  if (g.timeLocked) g.timeLocked->isVisible = true;
  playMusic(music, vol);
  g.toBack();
  installRoundHooks(opts_.heldTimers);

  clock.configure({.tick = opts_.tick,
                   .countdownChannel = kCountdownChannel,
                   .coverUntilFirstStep = opts_.coverClockUntilFirstStep,
                   .onStep =
                       [this](int k) {
                         if (opts_.onStep) opts_.onStep(k);
                       },
                   .onTimeUp = [this] { timeUp(); }});
  // The clock face stays covered until the game starts.
  if (g.stoneWheel2) g.stoneWheel2->isVisible = true;

  // The tokens belong to the shared display, which can outlast this game, so a flight cut short
  // must leave them at home and opaque. core::GUI() is asked again because the display may be gone
  // by then.
  atCleanUp([this] {
    for (auto& home : homes_)
      if (home.token) {
        home.token->x = home.x;
        home.token->y = home.y;
        home.token->alpha = 1;
      }
    if (opts_.cleanUp) opts_.cleanUp();
    if (auto* gp = core::GUI()) {
      if (gp->stoneWheel) gp->stoneWheel->isVisible = false;
      if (gp->stoneWheel2) gp->stoneWheel2->isVisible = false;
    }
  });
}

void SideGame::intro() {
  const double top = 0, cx = w() / 2, cy = h() / 2;
  for (const auto& t : opts_.titles)
    titlePictures.push_back(view().image(t.path, {.w = t.w, .h = t.h, .x = cx, .y = top, .alpha = 0,
                                                 .name = "titlePicture"}));
  const int n = int(titlePictures.size());
  for (int i = 0; i < n; ++i) {
    const double at = opts_.introDelayMs + i * opts_.titleGapMs;
    timers.after(at, [this, i, cy] {
      tweens.to(titlePictures[i], {.time = opts_.dropMs, .y = cy, .alpha = 1, .ease = eng::Ease::outBounce});
      if (i > 0) tweens.to(titlePictures[i - 1], {.time = 1000, .alpha = 0});
    });
  }
  // Without titles max() keeps the gap term at 0, and the start comes after introDelayMs plus the
  // wait. The wait is dropMs, the length of the last drop, unless the game sets its own.
  const double last = opts_.introDelayMs + std::max(0, n - 1) * opts_.titleGapMs;
  timers.after(last + opts_.startAfterLastMs.value_or(opts_.dropMs), [this] { startGame(); });
}

void SideGame::startGame() {
  started_ = true;
  clock.start();
  if (!titlePictures.empty())
    tweens.to(titlePictures.back(), {.time = 2000, .y = 0, .alpha = 0, .ease = eng::Ease::outCubic});
  if (!opts_.coverClockUntilFirstStep && gui().stoneWheel2) gui().stoneWheel2->isVisible = false;
  if (opts_.onStart) opts_.onStart();
}

// The game's hook runs first. With timeUpEnds off nothing more happens here, and the hook has to
// bring about finish() itself.
void SideGame::timeUp() {
  if (opts_.onTimeUp) opts_.onTimeUp();
  if (!opts_.timeUpEnds) return;
  app().audio().fadeOut(core::kMusicChannel, opts_.timeUpFadeMs);
  timers.after(opts_.timeUpWaitMs, [this] { endStep(); });
}

// Equalling the record does not beat it.
bool SideGame::recordBeaten() const { return opts_.record && points_ > entryRecord_; }

void SideGame::tick() {
  ++tickerFirings_;
  auto& info = gui().infoText;
  switch (tickerLine(tickerFirings_)) {
    case TickerLine::highScore: info->setText("HIGH SCORE"); break;
    case TickerLine::holder: info->setText(shownHolder_); break;
    case TickerLine::record:
      if (recordBeaten()) shownRecord_ = points_;
      info->setText(std::to_string(shownRecord_));
      break;
    case TickerLine::title:
      info->setText(opts_.title);
      // The player's name takes the holder's line from the next round of the ticker.
      if (recordBeaten()) shownHolder_ = pl().currentPlayers[slot()];
      break;
  }
}

void SideGame::addPoints(int n, bool show) {
  points_ += n;
  if (show) showPoints();
}

void SideGame::showPoints() {
  if (pointsText) pointsText->setText(std::to_string(points_));
}

void SideGame::redrawMoney() {
  if (moneyText) moneyText->setText(rounds::plainMoneyText(mine.score));
}

void SideGame::flyTokenIn(const eng::Ref<eng::Image>& token, eng::Vec2 from, double ms) {
  if (!token) return;
  // The home position is stored on the first flight alone; a second flight that starts while the
  // first still runs would otherwise take a point on the way for home.
  auto home = std::find_if(homes_.begin(), homes_.end(), [&](const Home& h) { return h.token == token; });
  if (home == homes_.end()) home = homes_.insert(homes_.end(), Home{token, token->x, token->y});
  const auto at = token->parent() ? token->parent()->contentToLocal(from) : from;
  token->x = at.x;
  token->y = at.y;
  token->alpha = 0;
  token->isVisible = true;
  tweens.to(token, {.time = ms, .x = home->x, .y = home->y, .alpha = 1});
}

void SideGame::keepWinnings() {
  gamedata.lives[slot()] = mine.lives;
  gamedata.Pass[slot()] = mine.Pass;
  saveGame();
}

void SideGame::settle(int n) {
  const core::Money before = mine.score;
  // The score is raised just long enough for writeBack(), then put back, so the payout can count
  // it up on screen. After n coins mine.score is again the amount written here.
  mine.score += kMoneyPerPoint * n;
  writeBack();
  mine.score = before;
  if (recordBeaten()) {
    gamedata.*opts_.record.record = points_;
    gamedata.*opts_.record.holder = pl().currentPlayers[slot()];
  }
  saveGame();
}

// ended_ stops a second call from paying the points twice. n is taken after onStop, so points the
// hook adds still count.
void SideGame::endStep() {
  if (ended_) return;
  ended_ = true;
  if (opts_.onStop) opts_.onStop();
  const int n = points_;
  // What the game has won is fixed now: saved before the payout is shown.
  settle(n);
  if (n > 0) payOut(n);
  else timers.after(opts_.noPointsFinishMs, [this] { finish(); });
}

void SideGame::payOut(int n) {
  playOn("sounds/coins.ogg", opts_.coinsChannel);
  coins_ = view().group({.name = "payoutCoins"});
  std::vector<eng::Ref<eng::Sprite>> coins;
  for (int i = 0; i < n; ++i) coins.push_back(core::makeCoin(*coins_, {w() / 2 - 550, 0.84 * h()}, "payoutCoin"));
  int shown = n;
  // k runs from 1 to n, so coin k - 1 flies and the text counts down: with 50 points the first
  // coin leaves 49 and the last 0.
  timers.every(kCoinPace, n, [this, coins, shown](int k) mutable {
    auto& coin = coins[k - 1];
    if (coin) {
      const int a = app().random(-360, 360);
      coin->x = w() / 2 - 550;
      coin->y = 0.84 * h();
      coin->isVisible = true;
      if (auto body = bodyFor(coin, {.shape = eng::BodyShape::circle})) body.setAngularVelocity(a);
      coin->play();
      tweens.to(coin, {.time = 1000, .x = w() - 550 + a, .y = 0.15 * h() + 84});
    }
    if (pointsText) pointsText->setText(std::to_string(shown - k));
  });
  timers.every(kCoinPace, n, [this](int) {
    mine.score += kMoneyPerPoint;
    redrawMoney();
  });
  // finish() calls writeBack() with the score as it then stands, so the delay has to outlast n
  // steps of kCoinPace; a shorter one would leave less than settle() had written.
  timers.after(finishDelay(opts_, n), [this] { finish(); });
}

// Reached after a payout, after the no-points wait, or directly from a game, as at the maze's
// time-up; the flag lets the first of them through.
void SideGame::finish() {
  if (finished_) return;
  finished_ = true;
  if (opts_.beforeFinish) opts_.beforeFinish();
  // Needed for a game that comes here without endStep(), where settle() has not saved the record.
  if (recordBeaten()) {
    gamedata.*opts_.record.record = points_;
    gamedata.*opts_.record.holder = pl().currentPlayers[slot()];
  }
  if (coins_) {
    // Bodies go first, while the group still lists its coins.
    for (auto& c : coins_->children()) app().physics().removeBody(c);
    coins_->removeSelf();
  }
  writeBack();
  saveGame();
  goTo("shopRound", 1000);
}

// ---- Direction pads ----

double headingOf(Dir d) {
  switch (d) {
    case Dir::up: return 0;
    case Dir::right: return 90;
    case Dir::down: return 180;
    case Dir::left: return 270;
  }
  return 0;
}

void DirectionPads::build(PadOptions o) {
  opts_ = std::move(o);
  auto* g = core::GUI();
  if (g && g->UDDirect) {
    g->UDDirect->alpha = opts_.upDownAlpha;
    g->UDDirect->isVisible = true;
  }
  if (g && g->LRDirect) g->LRDirect->isVisible = true;
  const double w = scene_.w(), h = scene_.h();
  struct Area {
    Dir d;
    const char* name;
    double x, y, aw, ah;
  };
  const Area areas[] = {{Dir::up, "upButton", 150, h / 2 - 150, 300, 260},
                        {Dir::down, "downButton", 150, h / 2 + 150, 300, 260},
                        {Dir::left, "leftButton", w - 470, h - 150, 260, 240},
                        {Dir::right, "rightButton", w - 200, h - 150, 260, 240}};
  for (const auto& a : areas) {
    auto r = scene_.view().rect({.w = a.aw, .h = a.ah, .x = a.x, .y = a.y, .alpha = 0.01, .name = a.name});
    r->onTouch([this, d = a.d](const eng::TouchEvent& e) { return touch(d, e); });
    areas_[int(a.d)] = r;
  }
}

// A hold in progress is reported as ended, so a game does not keep moving in a direction whose
// pads no longer respond.
void DirectionPads::disarm() {
  armed_ = false;
  if (held_) {
    held_.reset();
    if (opts_.onHold) opts_.onHold(std::nullopt);
  }
}

// Two modes: with held set, onHold reports the press and the release; otherwise a touch gives one
// move and disarms the pads.
bool DirectionPads::touch(Dir d, const eng::TouchEvent& e) {
  if (opts_.held) {
    if (e.phase == eng::Phase::began) {
      // Focus brings the end of this touch here even when the finger has slid off the area, so the
      // hold gets released.
      scene_.app().input().setFocus(areas_[int(d)], e.id);
      if (armed_ && (!opts_.allows || opts_.allows(d))) {
        held_ = d;
        if (opts_.onHold) opts_.onHold(d);
      }
    } else if (e.phase == eng::Phase::ended || e.phase == eng::Phase::cancelled) {
      scene_.app().input().setFocus({}, e.id);
      // Lifting a finger from another pad leaves the current hold alone.
      if (held_ == d) {
        held_.reset();
        if (opts_.onHold) opts_.onHold(std::nullopt);
      }
    }
    return true;
  }
  if (e.phase != eng::Phase::began || !armed_) return true;
  // A refused direction leaves the pads armed for another try.
  if (opts_.allows && !opts_.allows(d)) return true;
  // Cleared before onMove, so that arming again from inside the callback lasts.
  armed_ = false;
  scene_.playOn("sounds/hold.ogg", 6, 0.5);
  if (opts_.onMove) opts_.onMove(d);
  return true;
}

void DirectionPads::hide() {
  if (auto* g = core::GUI()) {
    if (g->UDDirect) g->UDDirect->isVisible = false;
    if (g->LRDirect) g->LRDirect->isVisible = false;
  }
  disarm();
}

}  // namespace arcade
