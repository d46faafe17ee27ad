// The gold coin every money-throwing scene shows, and the coin shower: twenty coins launched one
// after another from one point, each spinning up towards the money text at the top of the screen
// and then falling away under the physics world's gravity.
//
// A scene prepares the shower once at its set-up (the coins are made then and reused; a launch
// creates no display object), launches it with its own launch point and pace, and resets it when
// it wants a second shower in the same visit. The coins live in the group the scene gives, so they
// go with the scene's view; the shower's timer and moves go with the shower.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/physics.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace core {

// The sheet "images/goldcoin.png": 12 frames of 70 x 70, in reading order.
eng::SheetSpec goldCoinSheet();
// The sequences coin1 to coin12: coin<k> plays frames 1 to k in 500 ms and loops without end.
std::vector<eng::SpriteSequence> coinSequences();
// One coin at its natural size: hidden, on sequence coin12, not yet playing.
eng::Ref<eng::Sprite> makeCoin(eng::Group& parent, eng::Vec2 at, const std::string& name = "coin");

class coinShower {
 public:
  static constexpr int kCoins = 20;

  struct Launch {
    eng::Vec2 from;           // launch point
    double interval = 150;    // ms between coins
    double flightTime = 1500; // ms of each coin's move up
    double offset = 0;        // horizontal offset of the move's end
  };

  coinShower() = default;
  coinShower(const coinShower&) = delete;
  coinShower& operator=(const coinShower&) = delete;
  ~coinShower() { stop(); }

  // Makes the 20 coins, hidden, at the launch point, in `parent` (named "showerCoin"). With
  // `bodies` each coin also gets its dynamic body now (the physics world must be running);
  // otherwise it gets it at its launch.
  void prepare(eng::Group& parent, eng::Vec2 launchPoint, bool bodies = false);
  bool prepared() const { return coins_[0].valid(); }

  // One coin every interval, 20 in all. A shower launches at most 20 coins: once they are out,
  // a further launch does nothing until `reset`.
  void launch(const Launch& l);
  // Takes the coins out of the physics world, puts them back hidden at the launch point and sets
  // the count to 0, so that a second shower can follow.
  void reset();
  void reset(eng::Vec2 launchPoint);
  // Stops the launching timer and the moves; the coins stay where they are.
  void stop();
  // Takes the launched coins' bodies out of the world (for a scene that is leaving).
  void removeBodies();
  void pause();
  void resume();

  int launched() const { return launched_; }
  bool running() const { return launching_.active(); }
  const std::array<eng::Ref<eng::Sprite>, kCoins>& coins() const { return coins_; }
  // The spin drawn for each launched coin, degrees per second (entries 0 to launched - 1).
  const std::array<int, kCoins>& spins() const { return spins_; }

 private:
  void launchOne(const Launch& l);

  std::array<eng::Ref<eng::Sprite>, kCoins> coins_;
  std::array<eng::Body, kCoins> bodies_;
  std::array<int, kCoins> spins_{};
  eng::Vec2 home_;
  int launched_ = 0;
  eng::TimerHandle launching_;
  eng::Timers timers_;
  eng::Tweens moves_;
};

}  // namespace core
