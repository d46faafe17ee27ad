/*
 * Runs a scene's life from loading its tables to letting go of what it took. Sounds, bodies and
 * release callbacks are recorded as the scene acquires them, and `remVar` works through those
 * records once, whether a hand-over, `hide` or the destructor reaches it first. A suspend goes
 * through `pause`, `resume` and `touchDim` in turn: the system's resume only arms the dim screen,
 * and the touch restarts play.
 */
#include "core/sceneframe.h"

#include "core/device.h"
#include "engine/log.h"

namespace core {

GameScene::~GameScene() {
  // A scene destroyed without its hand-over (the app quitting) still lets go of its hooks.
  remVar();
}

void GameScene::enter(bool withPlayers, int channels) {
  auto& files = app().files();
  if (auto g = Gamedata::load(files)) gamedata = std::move(*g);
  else eng::logWarn(sceneName() + ": no readable gamedata.json; using first-build values");
  if (withPlayers) {
    // On a failed load `players` stays empty, so `savePlayers` later writes nothing over the file.
    if (auto p = Players::load(files)) players = std::move(*p);
    else eng::logWarn(sceneName() + ": no readable players.json");
  }
  vol = gamedata.vol;
  app().audio().setVolume(vol);
  if (channels > 0) app().audio().reserveChannels(channels);
}

void GameScene::saveGamedata() { gamedata.save(app().files()); }

void GameScene::savePlayers() {
  if (players) players->save(app().files());
}

eng::Sound GameScene::loadSound(const std::string& path) {
  auto s = app().audio().loadSound(path);
  // Only a sound that loaded is recorded, so `remVar` has no empty handle to dispose.
  if (s) sounds_.push_back(s);
  return s;
}

eng::Sound GameScene::loadStream(const std::string& path) {
  auto s = app().audio().loadStream(path);
  if (s) sounds_.push_back(s);
  return s;
}

void GameScene::playMusic(const eng::Sound& music, double volume, bool loop) {
  app().audio().setVolume(volume, kMusicChannel);
  app().audio().play(music, {.channel = kMusicChannel, .loops = loop ? -1 : 0});
}

int GameScene::play(const eng::Sound& s, int channel, double volume, std::function<void()> done) {
  app().audio().setVolume(volume, channel);
  return app().audio().play(s, {.channel = channel, .onComplete = std::move(done)});
}

int GameScene::playFree(const eng::Sound& s, double volume) {
  int c = app().audio().findFreeChannel();
  // With no channel free the sound is dropped and 0 returned.
  if (c == 0) return 0;
  return play(s, c, volume);
}

void GameScene::startPhysics() {
  app().physics().start();
  startedPhysics_ = true;
}

eng::Body GameScene::addBody(const eng::Ref<eng::DisplayObject>& obj, const eng::BodyProps& p) {
  bodies_.push_back(obj);
  return app().physics().addBody(obj, p);
}

void GameScene::installHooks(Hooks form, std::function<std::vector<eng::TimerHandle>()> gameTimers) {
  hooks_ = form;
  gameTimers_ = std::move(gameTimers);
  // Without hooks no dim screen is made, which is why `dim_` is tested before use elsewhere.
  if (form == Hooks::none) return;
  double w = app().contentWidth(), h = app().contentHeight();
  dim_ = view().image("images/dimScreen.jpg", {.w = 1425, .h = 1070, .x = w / 2, .y = h / 2, .visible = false,
                                               .name = "dimScreen"});
  dim_->onTouch([this](const eng::TouchEvent& e) {
    if (!dimListening_) return true;  // the dim screen swallows touches while it shows
    if (e.phase == eng::Phase::ended) touchDim();
    return true;
  });
  // These callbacks hold `this`, so `remVar` must clear them before the scene is gone.
  pauseGame = [this] { pause(); };
  resumeGame = [this] { resume(); };
}

bool GameScene::dimmed() const { return dim_ && dim_->isVisible; }

void GameScene::pause() {
  app().audio().pause();
  if (hooks_ == Hooks::audioAndTimers && gameTimers_) {
    held_ = gameTimers_();
    for (auto& t : held_) t.pause();
  }
  if (dim_) {
    dim_->toFront();
    dim_->isVisible = true;
  }
  // A second suspend before the touch holds nothing more.
  if (!holding_)
    for (auto& fn : holdFns_) fn(true);
  // Suspend, suspend, resume, touch thus gives the hold callbacks one true and one false.
  holding_ = true;
  dimListening_ = false;
}

void GameScene::resume() {
  // The timers stay still until the dim screen is touched.
  for (auto& t : held_) t.pause();
  dimListening_ = true;
}

void GameScene::touchDim() {
  dimListening_ = false;
  if (dim_) dim_->isVisible = false;
  app().audio().resume();
  for (auto& t : held_) t.resume();
  held_.clear();
  if (holding_) {
    holding_ = false;
    for (auto& fn : holdFns_) fn(false);
  }
}

void GameScene::handOver(const std::string& next, double delayMs, double fadeMs, std::function<void()> beforeLeave) {
  if (handingOver_) return;
  handingOver_ = true;
  // Fade and delay start together: with a fade of 1500 and a delay of 1000, `remVar` stops the
  // music 500 ms before the fade ends.
  if (fadeMs > 0) app().audio().fadeOut(kMusicChannel, fadeMs);
  // The timer is the scene's own, so a `remVar` before it fires cancels both `beforeLeave` and the
  // scene change.
  timers.after(delayMs, [this, next, beforeLeave = std::move(beforeLeave)] {
    if (beforeLeave) beforeLeave();
    remVar();
    app().gotoScene(next);
  });
}

void GameScene::remVar() {
  // Keeps a late destructor from clearing hooks the next scene has installed since.
  if (released_) return;
  released_ = true;
  pauseGame = nullptr;
  resumeGame = nullptr;
  listeners.removeAll();
  timers.cancelAll();
  tweens.cancelAll();
  // The destructor may run when the app no longer exists; its services are then left alone.
  if (eng::hasApp()) {
    auto& audio = app().audio();
    audio.stop();
    for (auto& s : sounds_) audio.dispose(s);
  }
  sounds_.clear();
  held_.clear();
  holdFns_.clear();
  if (eng::hasApp()) {
    for (auto& obj : bodies_) app().physics().removeBody(obj);
    if (startedPhysics_) app().physics().stop();
  }
  bodies_.clear();
  // Moved out first, so a callback that calls `onRelease` cannot change the list being walked.
  auto releases = std::move(releases_);
  releases_.clear();
  for (auto& fn : releases) fn();
}

}  // namespace core
