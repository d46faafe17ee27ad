/*
 * Takes a round from its decided result to the next scene: flags, banner, write-back, save and
 * hand-over, with stars to throw beside it. The free functions work on the Gamedata they are
 * given, and EndStep applies them to the scene's. nextScene sets the flags at once, then chains
 * two timers, the first for the banner and the second for stats, write-back, save and leave. leave
 * chooses the scene from the player count, so an elimination has to be entered before it runs.
 * WinStars keeps its own pictures, bodies and tweens and takes no part in that chain.
 */
#include "rounds/mechanics/end.h"

#include "core/gui/GUI.h"
#include "rounds/mechanics/round.h"

namespace rounds {
namespace {

// Returns a reference so that callers can clear the flag as well as read it; any number outside 1
// to 3 means player4.
bool& playerFlag(core::Gamedata& gd, int s) {
  switch (s) {
    case 1: return gd.player1;
    case 2: return gd.player2;
    case 3: return gd.player3;
    default: return gd.player4;
  }
}

}  // namespace

void eliminatePlayer(core::Gamedata& gd) {
  const int s = (gd.currentlyPlaying >= 1 && gd.currentlyPlaying <= 4) ? gd.currentlyPlaying : 1;
  if (gd.startingPlayers == 1) gd.GameOver = true;
  // With firstQ false, ItemDraw::item replays storeQ instead of drawing new records.
  gd.firstQ = false;
  gd.numberOfPlayers -= 1;
  if (gd.numberOfPlayers < 0) gd.numberOfPlayers = 0;
  // Cleared before the search below, which could otherwise come round to the eliminated player.
  playerFlag(gd, s) = false;
  if (gd.numberOfPlayers == 1) {
    for (int i = 1; i <= 4; ++i) {
      // Walks the seats after s and wraps: for s = 3 the order is 4, 1, 2, 3.
      const int next = (s - 1 + i) % 4 + 1;
      if (playerFlag(gd, next)) {
        gd.currentlyPlaying = next;
        // A lower number means the turn has wrapped: from 3 to 1 the level is complete, from 1 to
        // 3 the survivor has still to play it.
        gd.levelComplete = next < s;
        break;
      }
    }
  } else if (gd.numberOfPlayers >= 2) {
    gd.levelComplete = true;
  } else {
    gd.levelComplete = false;
    gd.GameOver = true;
  }
}

bool shopFollows(int d, int level) {
  if (d == 3) return level == 5 || level == 10 || level == 13;
  return level == 5 || level == 9 || level == 12;
}

void setOutcomeFlags(core::Gamedata& gd, Outcome o, bool lostDrawsNew) {
  switch (o) {
    case Outcome::won:
      gd.levelComplete = true;
      gd.addShovel = true;
      gd.firstQ = false;
      // Only ever raised here; no outcome lowers it.
      if (shopFollows(gd.difficultyLevel, gd.level)) gd.GBS = true;
      break;
    case Outcome::passed:
      gd.levelComplete = false;
      gd.addShovel = false;
      gd.firstQ = true;
      break;
    case Outcome::lost:
      gd.levelComplete = false;
      gd.addShovel = false;
      // Otherwise firstQ keeps the value it had.
      if (lostDrawsNew) gd.firstQ = true;
      break;
    case Outcome::eliminated:
      // levelComplete and firstQ stay as they are, since eliminatePlayer sets both itself.
      gd.addShovel = false;
      break;
  }
}

std::string nextSceneName(const core::Gamedata& gd) {
  // Tested first, so a bonus game returns to the menu whatever the player count; an absent value
  // counts as false.
  if (gd.firstGame.value_or(false)) return "menu";
  if (gd.numberOfPlayers > 0) return "levelScreen";
  return gd.startingPlayers == 1 ? "quickStart" : "menu";
}

// ---- EndStep ----

void EndStep::buildBanners(bool levelDown, int pyramid) {
  const double w = scene_.w(), h = scene_.h();
  auto make = [&](const std::string& path, double bw, double bh, const char* name) {
    return scene_.view().image(path, {.w = bw, .h = bh, .x = w / 2, .y = h / 2, .alpha = 0, .xScale = 4, .yScale = 4,
                                      .name = name});
  };
  int d = pyramid > 0 ? pyramid : scene_.gd().difficultyLevel;
  // The number becomes part of the picture's file name, so it is held to 1 to 3.
  if (d < 1 || d > 3) d = 1;
  // Each banner is built once; a later call can still add the levelDown one.
  if (!levelUp_) levelUp_ = make("images/levelUp.png", 600, 202, "levelUpBanner");
  if (!gameOver_) gameOver_ = make("images/gameOver" + std::to_string(d) + ".png", 600, 222, "gameOverBanner");
  if (levelDown && !levelDown_) levelDown_ = make("images/levelDown.png", 600, 114, "levelDownBanner");
}

eng::Ref<eng::Image> EndStep::banner(Banner b) const {
  switch (b) {
    case Banner::levelUp: return levelUp_;
    case Banner::gameOver: return gameOver_;
    default: return levelDown_;
  }
}

void EndStep::drop(Banner b) {
  auto pic = banner(b);
  // A banner that was not built, such as levelDown when it was not asked for, is skipped.
  if (!pic) return;
  pic->toFront();
  scene_.tweens.to(pic, {.time = 2000, .xScale = 1, .yScale = 1, .alpha = 1, .ease = eng::Ease::outBounce});
}

bool EndStep::loseLife() {
  auto& mine = scene_.slotCopy();
  // A bonus game costs no life, so the player stays in.
  if (scene_.bonusGame()) return true;
  mine.lives = livesAfterLoss(mine.lives);
  // Zero lives left still returns true; only a count below zero is a loss. With 2 left, heart 3
  // fades, and a heart above the cap is not looked up.
  if (mine.lives >= 0) {
    if (auto* gui = core::GUI(); gui && mine.lives + 1 <= core::kLivesCap)
      if (auto heart = gui->livesHeart[mine.lives + 1]) scene_.tweens.to(heart, {.time = 2000, .alpha = 0});
    return true;
  }
  return false;
}

void EndStep::gameOverSounds(int failChannel) {
  scene_.playAnywhere("sounds/gameOver.ogg");
  scene_.playOn("sounds/fail.ogg", failChannel);
}

void EndStep::eliminate() {
  eliminatePlayer(scene_.gd());
  scene_.saveGame();
}

void EndStep::addStat(int entry, double amount) {
  auto& pl = scene_.pl();
  pl.Stats[scene_.slot()][entry] += amount;
}

void EndStep::writeBack() {
  scene_.writeBack();
  // The added write-backs run after the scene's own, in list order.
  for (auto& fn : writeBacks_) fn();
}

void EndStep::leave(double delayMs) {
  scene_.goTo(nextSceneName(scene_.gd()), delayMs, 0, [this] {
    scene_.savePlayerTable();
    scene_.saveGame();
  });
}

void EndStep::nextScene(const EndPlan& plan) {
  // A second call would set the flags again and start a second chain of timers.
  if (ending_) return;
  ending_ = true;
  auto& gd = scene_.gd();
  setOutcomeFlags(gd, plan.outcome, plan.lostDrawsNew);
  std::optional<Banner> shown = plan.banner;
  // Only a win has a banner by default; other outcomes show one only if the plan names it.
  if (!shown && plan.outcome == Outcome::won) shown = Banner::levelUp;
  const bool won = plan.outcome == Outcome::won;
  // plan is captured by copy because the caller's object may be gone when the timer fires.
  scene_.timers.after(plan.bannerMs, [this, plan, shown, won] {
    if (won) {
      if (plan.levelUpChannel > 0) scene_.playOn("sounds/levelCompleted.ogg", plan.levelUpChannel);
      else scene_.playAnywhere("sounds/levelCompleted.ogg");
    }
    if (shown) drop(*shown);
    scene_.timers.after(plan.writeBackMs, [this, plan] {
      // Runs before writeBack and the save, so that they come after the stats have been added.
      if (plan.addStats) plan.addStats();
      writeBack();
      scene_.saveGame();
      leave(plan.handOverMs);
    });
  });
}

// ---- WinStars ----

void WinStars::build(StarOptions o) {
  opts_ = o;
  for (int i = 0; i < opts_.count; ++i) {
    auto star = scene_.view().image(opts_.picture, {.w = opts_.w, .h = opts_.h, .visible = false,
                                                    .name = opts_.name + std::to_string(i + 1)});
    stars_.push_back(star);
  }
  if (opts_.bodiesAtEntry) {
    for (auto& star : stars_) {
      // Gives 0.1 to 0.9, used for both density and friction.
      const double r = scene_.app().random(1, 9) / 10.0;
      bodies_.push_back(
          scene_.bodyFor(star, {.shape = eng::BodyShape::circle, .radius = opts_.radius, .density = r, .friction = r}));
    }
    hasBodies_ = true;
  }
}

void WinStars::throwFrom(double x, double y) {
  auto& app = scene_.app();
  for (size_t i = 0; i < stars_.size(); ++i) {
    auto& star = stars_[i];
    if (!star) continue;
    star->x = x;
    star->y = y;
    star->alpha = 1;
    star->isVisible = true;
    star->toFront();
    // Bodies made at entry are reused; once settle has cleared the list, the next throw makes new
    // ones here.
    if (bodies_.size() <= i) {
      const double r = app.random(1, 9) / 10.0;
      bodies_.push_back(
          scene_.bodyFor(star, {.shape = eng::BodyShape::circle, .radius = opts_.radius, .density = r, .friction = r}));
    }
    eng::Body body = bodies_[i];
    const double spin = app.random(60, 360);
    if (body) body.setAngularVelocity(spin);
    // Each star ends within 300 of the start on each axis: from x = 400, between 100 and 700.
    const double dx = app.random(-300, 300), dy = app.random(-300, 300);
    const double time = app.random(1000, 2000);
    moves_.push_back(scene_.tweens.to(star, {.time = time, .x = x + dx, .y = y + dy, .alpha = 0}));
  }
}

void WinStars::cancel() {
  for (auto& m : moves_) m.cancel();
  moves_.clear();
}

void WinStars::settle() {
  // The tweens stop first, or they would go on changing the alpha restored below.
  cancel();
  for (auto& star : stars_) {
    if (!star) continue;
    scene_.app().physics().removeBody(star);
    star->alpha = 1;
    star->isVisible = false;
  }
  bodies_.clear();
}

}  // namespace rounds
