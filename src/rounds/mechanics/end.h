// Elimination and the end of a round: the loss of a life, `eliminatePlayer`, the outcome flags
// the board reads (`levelComplete`, `addShovel`, `firstQ`, `GBS`), the end step `nextScene` with
// its banners, write-back, saves and hand-over, and `winStars`.
//
// The rules are plain functions on `gamedata`, so they can be checked without a scene; `EndStep`
// runs them inside a round with the pictures, sounds and delays.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "engine/display/image.h"
#include "engine/physics.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace rounds {

class RoundScene;

enum class Outcome { won, passed, lost, eliminated };

// ---- The rules. ----

// Takes the current slot out of the game and decides whose turn comes next:
// - a game started by one player: `GameOver` true;
// - `firstQ` false; `numberOfPlayers` - 1; the slot's flag `player1`..`player4` false;
// - one player left: the turn passes to that player (searching up from the slot, 4 wraps to 1);
//   `levelComplete` true when the search went past slot 4 (the survivor has played the level);
// - two or more left: `levelComplete` true, `currentlyPlaying` stays (the board moves the turn);
// - none left: `levelComplete` false, `GameOver` true, `currentlyPlaying` stays.
// Does not save.
void eliminatePlayer(core::Gamedata& gd);

// Whether the board opens a shop after this level (AZTEC and EGYPT 5, 9, 12; VEGAS 5, 10, 13).
bool shopFollows(int difficultyLevel, int level);

// The lives after one is lost: one fewer, but never below -1 (an eliminated player).
constexpr int livesAfterLoss(int lives) { return lives > 0 ? lives - 1 : -1; }

// The outcome flags for won, passed and lost (eliminated: `eliminatePlayer` sets them):
// won: `levelComplete` and `addShovel` true, `firstQ` false, `GBS` true before a shop;
// passed: both false, `firstQ` true; lost: both false, `firstQ` true when `lostDrawsNew` (the word
// and puzzle rounds; the question round keeps its own rule and passes false).
void setOutcomeFlags(core::Gamedata& gd, Outcome o, bool lostDrawsNew = true);

// Where the end step hands over: a bonus game started from the menu (`firstGame`) to "menu";
// players left to "levelScreen"; none left to "quickStart" in a game started by one player,
// otherwise "menu".
std::string nextSceneName(const core::Gamedata& gd);

// ---- Inside a round. ----

enum class Banner { levelUp, gameOver, levelDown };

// The timing of an end step, from the moment the outcome is known to the hand-over (the rounds'
// timing tables). Won: the level-up sound and banner after `bannerMs`; the write-back and
// `gamedata` save after `writeBackMs` more; then the `players` save, clean-up and hand-over after
// `handOverMs` more. Passed and lost show no banner (the level-down banner on request).
struct EndPlan {
  Outcome outcome = Outcome::won;
  double bannerMs = 1000, writeBackMs = 2800, handOverMs = 1500;
  // The banner of a won outcome (the consensus round's missed target: `levelDown`); none for
  // passed and lost unless given here.
  std::optional<Banner> banner;
  int levelUpChannel = 9;     // "sounds/levelCompleted.ogg"; 0: a free channel
  bool lostDrawsNew = true;   // see setOutcomeFlags
  // The round's statistics (added to the slot that played, also after `eliminatePlayer` passed
  // the turn on), run just before the write-back.
  std::function<void()> addStats;
};

class EndStep {
 public:
  explicit EndStep(RoundScene& scene) : scene_(scene) {}

  // Builds the banners at the screen centre, scale 4, alpha 0: "images/levelUp.png" 600 x 202,
  // "images/gameOver<d>.png" 600 x 222 for the pyramid played (`pyramid`, or `difficultyLevel`
  // when 0), and with `levelDown` "images/levelDown.png" 600 x 114. Call at entry.
  void buildBanners(bool levelDown = false, int pyramid = 0);
  // Drops a banner in: scale 1 and alpha 1 over 2000 ms, out-bounce.
  void drop(Banner b);
  eng::Ref<eng::Image> banner(Banner b) const;

  // A life lost: `lives` - 1 in the working copy (not in a bonus game). With lives left the heart
  // `livesHeart`[lives + 1] fades to alpha 0 over 2000 ms. Returns whether the slot still has
  // lives (0 or more). Sounds and the music are the round's.
  bool loseLife();
  // The sounds of lives running out: "sounds/gameOver.ogg" on a free channel and
  // "sounds/fail.ogg" on `failChannel`.
  void gameOverSounds(int failChannel);
  // `eliminatePlayer` on the round's copy, then `gamedata` saved.
  void eliminate();

  // Adds to `players` `Stats`[slot][entry] of the slot that played the round.
  void addStat(int entry, double amount);

  // Steps a drawing adds to the write-back (the counters' reset rule and store).
  void onWriteBack(std::function<void()> fn) { writeBacks_.push_back(std::move(fn)); }

  // The end step `nextScene`: outcome flags, banner, statistics, write-back and saves, clean-up
  // and hand-over, paced by the plan. Runs once; later calls do nothing.
  void nextScene(const EndPlan& plan);
  bool ending() const { return ending_; }

  // The write-back alone: the working copy and the drawings into `gamedata` (no save).
  void writeBack();
  // The final step alone: `players` then `gamedata` saved, clean-up and hand-over to
  // `nextSceneName` after `delayMs`.
  void leave(double delayMs);

 private:
  RoundScene& scene_;
  std::vector<std::function<void()>> writeBacks_;
  eng::Ref<eng::Image> levelUp_, gameOver_, levelDown_;
  bool ending_ = false;
};

// `winStars`: ten stars ("images/star.png" 140 x 140) thrown from a point when an item is solved.
struct StarOptions {
  int count = 10;
  double radius = 70;          // body radius (the question round: 35)
  bool bodiesAtEntry = false;  // the question round's bodies exist from entry; others at the throw
  // The picture thrown (the slot machine throws its winning symbol) and its size and name.
  std::string picture = "images/star.png";
  double w = 140, h = 140;
  std::string name = "winStar";
};

class WinStars {
 public:
  explicit WinStars(RoundScene& scene) : scene_(scene) {}
  // Builds the stars hidden (the scene must have started the physics world).
  void build(StarOptions o = {});
  // Each star at (x, y), shown, spun at 60..360 degrees a second, moved by a random offset of
  // -300..300 on each axis while fading out over 1000..2000 ms (each draw made per star).
  void throwFrom(double x, double y);
  // Cancels star moves still running (the question round, 2800 ms after the answer).
  void cancel();
  // Puts the stars away after a throw: moves cancelled, bodies out of the world, every star
  // opaque again and hidden, ready for the next throw (which gives them new bodies).
  void settle();
  const std::vector<eng::Ref<eng::Image>>& pictures() const { return stars_; }
  const std::vector<eng::Body>& bodies() const { return bodies_; }

 private:
  RoundScene& scene_;
  StarOptions opts_;
  std::vector<eng::Ref<eng::Image>> stars_;
  std::vector<eng::TweenHandle> moves_;
  std::vector<eng::Body> bodies_;
  bool hasBodies_ = false;
};

}  // namespace rounds
