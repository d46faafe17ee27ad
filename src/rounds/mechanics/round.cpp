/*
 * Sets up a timed round around a working copy of one slot's values and clears up after it.
 * `enterRound` loads the tables, fixes the slot and copies its five values into `mine`; the round
 * then changes `mine`, and `writeBack` returns it to `gamedata` without saving. Sounds go through
 * one cache per scene, and the clean-up registered at entry resets the mechanisms and hides the
 * shared lock pictures.
 */
#include "rounds/mechanics/round.h"

#include "core/gui/GUI.h"

namespace rounds {

RoundScene::RoundScene() = default;
RoundScene::~RoundScene() = default;

core::Players& RoundScene::pl() { return players ? *players : emptyPlayers_; }

eng::Sound RoundScene::sfx(const std::string& path) {
  if (auto it = sfx_.find(path); it != sfx_.end()) return it->second;
  auto s = loadSound(path);
  // An empty result is kept too, so a failed load is not retried.
  sfx_[path] = s;
  return s;
}

int RoundScene::playOn(const std::string& path, int channel, double volumeFactor, bool stopFirst) {
  auto s = sfx(path);
  if (!s) return 0;
  // Reached only with a loaded sound, so a failed load leaves the channel playing.
  if (stopFirst) app().audio().stop(channel);
  return play(s, channel, vol * volumeFactor);
}

int RoundScene::playAnywhere(const std::string& path, double volumeFactor) {
  auto s = sfx(path);
  if (!s) return 0;
  return playFree(s, vol * volumeFactor);
}

eng::Body RoundScene::bodyFor(const eng::Ref<eng::DisplayObject>& obj, const eng::BodyProps& p) {
  return addBody(obj, p);
}

void RoundScene::enterRound(const RoundOptions& o) {
  if (o.physics) startPhysics();
  enter(o.withPlayers, o.channels);
  if (o.clearLevelComplete) gamedata.levelComplete = false;
  bonus_ = gamedata.firstGame.value_or(false);
  slot_ = gamedata.currentlyPlaying;
  // Must precede the copies below, which index the slot tables: 0 or 5 becomes 1.
  if (slot_ < 1 || slot_ > 4) slot_ = 1;
  mine.score = gamedata.score[slot_];
  mine.lives = gamedata.lives[slot_];
  mine.Pass = gamedata.Pass[slot_];
  mine.clue = gamedata.clue[slot_];
  mine.timeRewind = gamedata.timeRewind[slot_];
  if (bonus_ && o.loadGuiInBonus && !core::GUI()) core::loadGUI().show();
  // The round's own pictures (alarm clock, banners, flights) lie in front of the shared display.
  if (auto* gui = core::GUI()) gui->toBack();
  tutorial.configure();
  // The mechanisms' clean-up, run by remVar before the scene's own releases.
  atCleanUp([this] {
    clock.cleanUp();
    tokens.cleanUp();
    wheel.cleanUp();
    help.cleanUp();
    stars.cancel();
    tutorial.release();
    if (auto* gui = core::GUI()) {
      if (gui->cluesLocked) gui->cluesLocked->isVisible = false;
      if (gui->timeLocked) gui->timeLocked->isVisible = false;
    }
  });
}

void RoundScene::installRoundHooks(std::function<std::vector<eng::TimerHandle>()> moreHeld, bool clockToo) {
  if (!clockToo && !moreHeld) {
    installHooks(core::Hooks::audio);
    return;
  }
  // The list is built when the hook asks for it, so it holds the handles of that moment.
  installHooks(core::Hooks::audioAndTimers, [this, moreHeld = std::move(moreHeld), clockToo] {
    std::vector<eng::TimerHandle> held;
    if (clockToo && clock.timer() && clock.timer().active()) held.push_back(clock.timer());
    if (moreHeld)
      for (auto& t : moreHeld()) held.push_back(t);
    return held;
  });
}

// Uses the slot taken at entry, since `eliminatePlayer` may already have moved `currentlyPlaying`
// to the survivor.
void RoundScene::writeBack() {
  gamedata.score[slot_] = mine.score;
  gamedata.lives[slot_] = mine.lives;
  gamedata.Pass[slot_] = mine.Pass;
  gamedata.clue[slot_] = mine.clue;
  gamedata.timeRewind[slot_] = mine.timeRewind;
}

}  // namespace rounds
