// `jackpot`: the celebration of a jackpot trophy. A banner grows and bounces into the upper
// middle of the screen and fades, while five bursts of spinning, fading stars fly through the
// physics world; 5000 ms after it starts the celebration removes itself.
//
// Callers run the physics world before they load the module (every star is a body from the
// load), place `jackpotText`, call `showJackpot`, play the jackpot sound themselves, record the
// trophy, and release the module when they leave. A celebration released while it runs plays on
// to its end and then removes itself; one released before it started goes at once.
#pragma once
#include <array>
#include <memory>

#include "engine/display/image.h"
#include "engine/physics.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace core {

class jackpot : public std::enable_shared_from_this<jackpot> {
 public:
  static constexpr int kStars = 100, kSets = 5, kPerSet = 20;
  static constexpr double kRunMs = 5000;

  // The loaded celebration, built (stars and bodies included) on the first load after an unload.
  static jackpot& load();
  // Clears the module from the loaded-module cache, so that the next load builds afresh.
  static void unload();
  static bool loaded();

  ~jackpot();
  jackpot(const jackpot&) = delete;
  jackpot& operator=(const jackpot&) = delete;

  // Starts the celebration. Called once per load.
  void showJackpot();
  // Ends a running celebration at once, stars, bodies and banner with it: for a scene that stops
  // its physics world before the celebration is over.
  void settle();

  // True from `showJackpot` until the celebration has removed itself.
  bool running() const { return started_ && !ended_; }
  bool ended() const { return ended_; }
  // Each star's density (and friction), k / 10 with k drawn from 1 to 9 at the load.
  const std::array<double, kStars>& densities() const { return density_; }

  eng::Ref<eng::Group> group;
  // The banner; the caller places it before `showJackpot`.
  eng::Ref<eng::Image> jackpotText;
  // Stars 1 to 100 (entries 0 to 99), five sets of 20 in burst order.
  std::array<eng::Ref<eng::Image>, kStars> stars;

 private:
  jackpot();
  void burst();
  void end();
  void cleanUP();

  std::array<eng::Body, kStars> bodies_;
  std::array<double, kStars> density_{};
  // The moves of the latest burst's stars, 1 to 20; each burst overwrites the one before.
  std::array<eng::TweenHandle, kPerSet + 1> starMoves_;
  int nextBurst_ = 1;
  bool started_ = false, ended_ = false;
  eng::Timers timers_;
  eng::Tweens bannerMoves_, starTweens_;
};

}  // namespace core
