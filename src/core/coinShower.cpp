/*
 * Makes a fixed set of coin sprites once, then throws them one by one on a repeating timer, each
 * with a random spin and a timed move. A launch is ignored while the coins are missing, used up or
 * already being launched. launched_ is both the count and the index of the next coin, and only
 * prepare and reset set it back to 0. After a stop, the next launch therefore goes on from the
 * next coin.
 */
#include "core/coinShower.h"

#include "engine/app.h"

namespace core {

eng::SheetSpec goldCoinSheet() {
  return {.path = "images/goldcoin.png", .frameWidth = 70, .frameHeight = 70, .numFrames = 12};
}

std::vector<eng::SpriteSequence> coinSequences() {
  std::vector<eng::SpriteSequence> seqs;
  for (int k = 1; k <= 12; ++k)
    seqs.push_back({.name = "coin" + std::to_string(k), .start = 1, .count = k, .time = 500, .loopCount = 0});
  return seqs;
}

eng::Ref<eng::Sprite> makeCoin(eng::Group& parent, eng::Vec2 at, const std::string& name) {
  auto coin = parent.sprite(goldCoinSheet(), coinSequences(),
                            {.w = 70, .h = 70, .x = at.x, .y = at.y, .visible = false, .name = name});
  coin->setSequence("coin12");
  return coin;
}

void coinShower::prepare(eng::Group& parent, eng::Vec2 launchPoint, bool bodies) {
  stop();
  home_ = launchPoint;
  launched_ = 0;
  for (int i = 0; i < kCoins; ++i) {
    coins_[i] = makeCoin(parent, launchPoint, "showerCoin");
    bodies_[i] = bodies ? eng::app().physics().addBody(coins_[i], {.shape = eng::BodyShape::circle})
                        : eng::Body{};
  }
}

void coinShower::launch(const Launch& l) {
  if (!prepared() || launched_ >= kCoins || launching_.active()) return;
  // After a stop at 7 coins, 13 are left and the timer ticks 13 times. The callback copies l
  // because the caller's Launch may be gone by then.
  const int left = kCoins - launched_;
  launching_ = timers_.every(l.interval, left, [this, l](int) { launchOne(l); });
}

void coinShower::launchOne(const Launch& l) {
  if (launched_ >= kCoins) return;
  const int i = launched_++;
  auto& coin = coins_[i];
  if (!coin) return;
  eng::App& app = eng::app();
  coin->x = l.from.x;
  coin->y = l.from.y;
  coin->rotation = 0;
  // One draw sets both the spin and the end of the move: from.x 500, offset 0 and r -360 end at x
  // 140.
  const int r = app.random(-360, 360);
  spins_[i] = r;
  if (!bodies_[i]) bodies_[i] = app.physics().addBody(coin, {.shape = eng::BodyShape::circle});
  if (eng::Body& body = bodies_[i]) {
    // A body made at set-up may have fallen while hidden: the coin starts from rest.
    body.setLinearVelocity(0, 0);
    body.setAngularVelocity(r);
  }
  coin->isVisible = true;
  coin->setSequence("coin12");
  coin->play();
  moves_.to(coin, {.time = l.flightTime, .x = l.from.x + l.offset + r, .y = 0.15 * app.contentHeight() + 84});
}

void coinShower::reset() { reset(home_); }

void coinShower::reset(eng::Vec2 launchPoint) {
  // The moves end first, or a running one would carry a coin off again after it is put back.
  stop();
  removeBodies();
  home_ = launchPoint;
  for (auto& coin : coins_) {
    if (!coin) continue;
    coin->pause();
    coin->isVisible = false;
    coin->x = launchPoint.x;
    coin->y = launchPoint.y;
    coin->rotation = 0;
  }
  launched_ = 0;
}

void coinShower::stop() {
  launching_.cancel();
  timers_.cancelAll();
  moves_.cancelAll();
}

void coinShower::removeBodies() {
  for (auto& body : bodies_) {
    if (body) body.remove();
    body = {};
  }
}

void coinShower::pause() {
  timers_.pauseAll();
  moves_.pauseAll();
}

void coinShower::resume() {
  timers_.resumeAll();
  moves_.resumeAll();
}

}  // namespace core
