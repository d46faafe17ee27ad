// The river both river games play on: the river set of `GUI` (banks, lanes, logs, turtles,
// frog, splashes), the six rows, the frog's hops and side steps on the direction pads, riding
// logs and turtles, the four crocodiles with their mouths, the prizes on the far bank with their
// labels, the fall into the river and the bite.
//
// A game owns one `River` and supplies what is its own through the options: how the lanes drift
// (the river run's fixed passes, the bonus game's passes with their turtles and random gaps), what
// banking a prize does, what a fall or a bite costs, and its restock of the far bank.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arcade/frame.h"
#include "arcade/rules.h"
#include "core/gui/GUI.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/physics.h"
#include "rounds/mechanics/round.h"

namespace arcade {

// What the frog carries.
enum class Carry { none, coin, heart };

struct RiverOptions {
  // A carried prize reached the near bank: `Carry::coin` with the place 1..3, or the heart.
  std::function<void(Carry, int place)> onBank;
  // The frog fell in or was bitten (`bitten`), at the moment it leaves play. Returns whether the
  // frog comes back (the bonus game's last life keeps it away).
  std::function<bool(bool bitten)> onLoss;
  // The game's restock check: after a banked prize, at the end of each splash and at each bite.
  std::function<void()> restock;
  // A heart carried into the river: the river run puts it back on the far bank, the bonus game
  // loses it.
  bool heartBackAfterFall = true;
};

class River {
 public:
  explicit River(rounds::RoundScene& scene) : pads(scene), scene_(scene) {}

  // Shows the river set and builds the game's pieces: the crocodiles with their mouths, the prizes
  // and labels, the small eaten frog, the frog's body and the pads. Logs, turtles and frog stand at
  // their start places; the frog is not yet in play.
  void build(RiverOptions o);
  // The frog comes into play with the frame follower running and the pads armed.
  void startPlay();
  // Play stops for good (the end step, the game over): follower, mouths, the frog's body and any
  // ride; the pads disarmed.
  void stopPlay();
  // From now on the pads stay disarmed (the river run's time-up, the game over).
  void disarmForGood();
  // The river set and pads hidden again (the clean-up).
  void hide();

  // ---- The far bank. ----
  struct Prize {
    eng::Ref<eng::Sprite> coin;
    eng::Ref<eng::Text> label;
    bool standing = true;  // on the far bank, to be taken
  };
  std::array<Prize, 4> coins;  // places 1..3 (0 unused)
  eng::Ref<eng::Image> heart;
  int heartPlace = 0;          // 0: the heart is not on the far bank
  Carry carried = Carry::none;
  int carriedPlace = 0;
  // Puts coin k back at its place at full size, shown with its label.
  void restockCoin(int k);
  // Puts the heart at place k (1..3), at full size and opacity.
  void restockHeart(int k);
  // The coin of place k or the heart taken off the bank (gone until a restock).
  bool coinGone(int k) const { return !coins[k].standing && !(carried == Carry::coin && carriedPlace == k); }
  bool heartGone() const { return heartPlace == 0 && carried != Carry::heart; }

  // ---- The frog and its ride. ----
  int row = 1;
  bool inPlay = false;
  // A ride: the lane (1..4) and whether on its turtle rather than its log.
  std::optional<int> rideLane;
  bool rideTurtle = false;
  double offset = 0;
  double frogX() const;
  double frogY() const;
  core::GUIGroup& gui() { return *core::GUI(); }

  // Whether the lane has a turtle that can be boarded: afloat, or still sinking (the bonus game;
  // frame 1 of the turtle is its place).
  std::function<bool(int lane)> turtleAfloat;
  // Ends a turtle ride whose turtle has gone under.
  void turtleDived(int lane);

  DirectionPads pads;

  // Scripted play of both river games: the next pad towards a prize and home with it, or nothing
  // while waiting for a ride.
  std::vector<std::string> crossingMove();
  // Whether a log or boardable turtle of `lane` lies within reach of the frog, less `margin`.
  bool rideInReach(int lane, double margin);

 private:
  eng::Ref<eng::Image> log(int lane);
  eng::Ref<eng::Image> turtle(int lane);
  std::array<eng::Ref<eng::Image>, 3> frogs();
  bool allows(Dir d) const;
  void move(Dir d);
  void hop(bool up);
  void sideStep(bool left);
  void jumpPictures(double every);
  void board();
  void arrive();
  void take();
  void follow();
  void fall();
  void bite(int croc);
  void bring(bool back);
  void backToStart();
  void mouths(bool on);
  void frogBody(bool on);
  void moveDone();

  rounds::RoundScene& scene_;
  RiverOptions opts_;
  std::array<std::array<eng::Ref<eng::Image>, 7>, 5> crocs_;  // [k][1..6] croc1..croc6
  std::array<eng::Ref<eng::Rect>, 5> mouths_;
  eng::Ref<eng::Image> eaten_;
  bool mouthsOn_ = false, following_ = false, forGood_ = false, stopped_ = false, biting_ = false;
  bool bringing_ = false;  // a prize on its way to the frog
  // A side step while riding moves the offset over 400 ms.
  double stepFrom_ = 0, stepTo_ = 0, stepStart_ = -1;
  eng::TweenHandle sideMove_;
  std::array<eng::TweenHandle, 3> fading_;
  eng::Subscription follower_, contact_;
};

}  // namespace arcade
