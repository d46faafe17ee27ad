#include "core/jackpot.h"

#include "engine/app.h"

namespace core {
namespace {

std::shared_ptr<jackpot>& cache() {
  static std::shared_ptr<jackpot> module;
  return module;
}

constexpr double kStarSize = 140, kStarRadius = 35;

}  // namespace

jackpot& jackpot::load() {
  if (!cache()) {
    cache() = std::shared_ptr<jackpot>(new jackpot());
    // Like every module, it goes with the app that built it (a restart builds its own).
    eng::app().atTeardown(&cache(), [] { unload(); });
  }
  return *cache();
}

void jackpot::unload() { cache().reset(); }

bool jackpot::loaded() { return cache() != nullptr; }

jackpot::jackpot() {
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();
  // Made on the stage, above the scene's view, so that a scene change does not cut it short.
  group = app.stage().group({.name = "jackpotGroup"});
  jackpotText = group->image("images/jackpot.png", {.w = 601, .h = 134, .x = w / 2, .y = 0.34 * h, .xScale = 0.1,
                                                    .yScale = 0.1, .visible = false, .name = "jackpotText"});
  // Every star and its body is made now, so that a burst only moves, shows and tweens.
  for (int i = 0; i < kStars; ++i) {
    stars[i] = group->image("images/star.png", {.w = kStarSize, .h = kStarSize, .x = w / 2, .y = 0.1 * h,
                                                .visible = false, .name = "jackpotStar"});
    const double k = app.random(1, 9) / 10.0;
    density_[i] = k;
    bodies_[i] = app.physics().addBody(stars[i], {.shape = eng::BodyShape::circle, .radius = kStarRadius,
                                                  .density = k, .friction = k});
  }
  // The word stays readable: the stars burst behind it.
  jackpotText->toFront();
}

jackpot::~jackpot() { cleanUP(); }

void jackpot::showJackpot() {
  if (started_ || ended_) return;
  started_ = true;
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();

  jackpotText->isVisible = true;
  bannerMoves_.to(jackpotText, {.time = 3000, .x = w / 2, .y = h / 4, .xScale = 1, .yScale = 1,
                                .ease = eng::Ease::outBounce},
                  [this] { bannerMoves_.to(jackpotText, {.time = 1000, .alpha = 0}); });
  timers_.every(500, kSets, [this](int) { burst(); });
  // Released by its caller or not, the celebration plays to its end: the end's timer holds it.
  // That timer belongs to the clock alone, so an app that closes early takes the module with it.
  eng::app().scheduler().add(kRunMs, 1, [keep = shared_from_this()](int) { keep->end(); });
}

void jackpot::burst() {
  if (nextBurst_ > kSets) return;
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();
  const eng::Vec2 starts[4] = {{0.33 * w, 0.1 * h}, {0.44 * w, 0.2 * h}, {0.55 * w, 0.1 * h}, {0.66 * w, 0.2 * h}};
  const int first = (nextBurst_ - 1) * kPerSet;
  ++nextBurst_;

  eng::Vec2 centre{};
  for (int i = 0; i < kPerSet; ++i) {
    const eng::Vec2 p = starts[app.random(1, 4) - 1];
    stars[first + i]->x = p.x;
    stars[first + i]->y = p.y;
    centre = p;  // the 20th star's start is the burst's centre
  }
  for (int i = 0; i < kPerSet; ++i) {
    auto& star = stars[first + i];
    const double dx = app.random(-300, 300), dy = app.random(-300, 300);
    const double spin = app.random(60, 360), time = app.random(1000, 2000);
    star->isVisible = true;
    star->alpha = 1;
    starMoves_[i + 1] = starTweens_.to(star, {.time = time, .x = centre.x + dx, .y = centre.y + dy, .alpha = 0,
                                              .ease = eng::Ease::linear});
    if (eng::Body& body = bodies_[first + i]) {
      // The fall it took while hidden is left behind: the star flies where its move takes it.
      body.setLinearVelocity(0, 0);
      body.setAngularVelocity(spin);
    }
  }
}

void jackpot::settle() {
  if (running()) end();
}

void jackpot::end() {
  if (ended_) return;
  // The bodies first; a world that its scene has stopped meanwhile holds none of them any more.
  for (auto& body : bodies_)
    if (body) body.remove();
  for (auto& move : starMoves_) move.cancel();
  ended_ = true;
  cleanUP();
}

void jackpot::cleanUP() {
  timers_.cancelAll();
  bannerMoves_.cancelAll();
  starTweens_.cancelAll();
  for (auto& move : starMoves_) move.cancel();
  for (auto& body : bodies_)
    if (body) body.remove();
  for (auto& star : stars)
    if (star) star->removeSelf();
  if (jackpotText) jackpotText->removeSelf();
  if (group) group->removeSelf();
}

}  // namespace core
