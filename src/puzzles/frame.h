// The puzzle-round frame: everything the puzzle scenes (`puzzleRound1` to `puzzleRound15`) share.
// A puzzle lays its own view and input into the frame; the frame loads the player's state, shows
// the heads-up display from `GUI`, runs the round clock, offers the pass and extra-time tokens
// (clue tokens shown locked), pays for the time left at a solve, takes a life when the clock runs
// out, eliminates a player whose lives run out, records the outcome for the board and hands over.
//
// A puzzle derives from `PuzzleRound`, gives its values in `puzzleOptions()`, builds its view in
// `buildPuzzle()`, checks `inputOn()` in its touch handlers and calls `puzzleSolved()` once:
//
//   class LetterTiles : public puzzles::PuzzleRound {
//     puzzles::PuzzleOptions puzzleOptions() override {
//       return {.info = "TAP A TILE", .tick = 2500, .par = 30, .moneyFactor = 100, .channels = 10};
//     }
//     void buildPuzzle() override { ...tiles whose handlers start with `if (!inputOn()) return true;`... }
//     std::vector<std::string> puzzleMoves() override { ...the taps towards the solve... }
//   };
//   ENG_REGISTER_SCENE("puzzleRound1", LetterTiles);
//
// Timings, from the deciding moment to the change of scene: a solve 7000 ms (payout 20 ms a step,
// the outcome 3000 ms after the solve, the hand-over 4000 ms after that); a pass 3000 ms; time up
// with a life left 4000 ms; time up that takes the last life 7000 ms (the game-over banner after
// 2000 ms, the lost round 3000 ms later, the outcome 1000 ms after the elimination).
//
// Sounds: music "sounds/ambience2.ogg" on channel 1; the frame's own sounds on channels 2 to 8
// (level completed 2, countdown 3, time-up beep 4, last-life fail 5, rewind 6, pass 7, success 8),
// the payout chink and the game-over jingle on free channels. A puzzle's own sounds go on channels
// from 9 up (`channels` reserves them) or on a free channel, through `playOn` / `playAnywhere`.
//
// A bonus game started from the menu (`firstGame` true: the marble maze, the word search) shows
// and offers no token, no shovel count and no treasure icon, costs no life at time up, and hands
// over to "menu"; a solve pays as on the board.
#pragma once
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/timer.h"
#include "rounds/mechanics/round.h"

namespace puzzles {

// What stands in the bottom-left button place while the puzzle runs.
enum class LeftSlot {
  stoneWheel,   // the stone disc (most puzzles)
  resetButton,  // `GUI` `resetButton`, shown at set-up; the puzzle listens on it itself
  own,          // nothing of the frame: the puzzle shows a button of its own there
};

// A puzzle's values for the frame (fixed per scene; `puzzleOptions()` may read the tables, so a
// tick or a title can follow the pyramid or a saved count).
struct PuzzleOptions {
  std::string info;          // written into `GUI` `infoText`
  double tick = 1000;        // ms per clock step: the clock runs 60 steps
  int par = 20;              // added to `Stats` entry 9 at a solve
  int moneyFactor = 10;      // each clock step left at a solve pays this times `perSec`
  double intro = 0;          // ms from entry to the first clock start (0: the clock starts at set-up)
  // With an intro the frame starts the clock when `intro` has passed; a puzzle whose intro ends
  // on an event of its own sets this false and calls `startClock()` itself.
  bool frameEndsIntro = true;
  // The pass area shows from entry even while an intro runs (otherwise when the clock starts).
  bool passDuringIntro = false;
  int channels = 9;          // the lowest audio channels the scene reserves (the frame uses 1 to 8)
  LeftSlot leftSlot = LeftSlot::stoneWheel;
  // At a pass and in the lost round `resetButton` hides and `resetButtonGreen` shows; the
  // clean-up hides both.
  bool greenResetAtEnd = false;
  // From time up (with a life left) to the lost round.
  double timeUpWaitMs = 1000;
};

class PuzzleRound : public rounds::RoundScene {
 public:
  void show() final;
  // Scripted play: nothing while the dim screen shows, the round is decided or the input is off;
  // `play lose` waits for the clock; `play win` asks the puzzle (`puzzleMoves`).
  std::vector<std::string> playMoves(bool win) override;

  // ---- What a puzzle reads. ----

  // The round's pyramid: `multiDiff` when it is not 0, else `difficultyLevel` (1 to 3). The
  // treasure icon and the shovel count follow `difficultyLevel` itself.
  int pyramid() const { return pyramid_; }
  // The puzzle takes moves: the clock runs (not during an intro or an extra-time rewind) and the
  // round is not decided.
  bool inputOn() const { return inputOn_; }
  // The round is decided (solved, passed, time up or lost its own way): no move counts any more.
  bool decided() const { return solved_ || ended_ || timeUp_; }
  bool solved() const { return solved_; }
  // An extra-time token is turning the clock back.
  bool rewinding() const { return rewinding_; }
  const PuzzleOptions& puzzleValues() const { return opts_; }

  // ---- Frame steps a puzzle calls. ----

  // The solve, called once by the puzzle: statistics, stars, the payout, then the outcome. Does
  // nothing once the round is decided.
  void puzzleSolved();
  // Starts (or restarts) the round clock at the full dial; arms the input and shows the pass and
  // time areas. Puzzles whose intro ends on an event of their own call it; does nothing once the
  // round is decided.
  void startClock();
  // The puzzle's own loss (a fourth wrong step, the computer's four in a row): one life taken, the
  // clock stopped, and the lost round `delayMs` later (elimination when the lives ran out).
  void ownLoss(double delayMs = 0);
  // An end that runs as time up does (the code breaker's eighth wrong guess).
  void endAsTimeUp();
  // The round settles before its end (the code breaker's last guess, while its cover slides back):
  // the puzzle's input and the tokens take nothing more and the clock can no longer end the round,
  // though it runs on until the puzzle calls `puzzleSolved` or `endAsTimeUp`.
  void settle();
  bool settling() const { return settling_; }
  // `n` extra clock steps, one every `everyMs` (a wrong tap's penalty): ordinary steps on the same
  // position, with the countdown and time up; dropped when the clock stops.
  void clockSteps(int n, double everyMs);

 protected:
  // ---- What a puzzle supplies. ----

  // Its values; called once at entry, after the tables are loaded.
  virtual PuzzleOptions puzzleOptions() = 0;
  // Builds its view into `view()`, below the frame's own pieces. Called once at entry.
  virtual void buildPuzzle() = 0;
  // The input was armed (true) or disarmed (false): at the clock's start and restarts, at a rewind
  // and when the round is decided. Handlers test `inputOn()`; this hook is for what shows.
  virtual void inputChanged(bool on) { (void)on; }
  // Step k (1..60) of the round clock, after its face has moved.
  virtual void clockStep(int k) { (void)k; }
  // The first clock start (the end of an intro).
  virtual void clockStarted() {}
  // Turning points: time up (input already off), the pass, the lost round (hide what the puzzle
  // leaves behind), and the solved outcome (hide the puzzle's pieces).
  virtual void timeIsUp() {}
  virtual void passed() {}
  virtual void roundLost() {}
  virtual void solvedOutcome() {}
  // The taps towards a solve, as a player would make them (see `playMoves`).
  virtual std::vector<std::string> puzzleMoves() { return {}; }

 private:
  void setInput(bool on);
  void lockControls();
  void onTimeUp();
  void gameOverBanner();
  void lostRound();
  void roundOutcome(bool solved);
  void handOverNow();
  void dropPenalties();
  void greenReset();

  PuzzleOptions opts_;
  int pyramid_ = 1;
  bool inputOn_ = false, solved_ = false, ended_ = false, timeUp_ = false, bannerShown_ = false;
  bool rewinding_ = false, clockStartedOnce_ = false, outcome_ = false, settling_ = false;
  eng::Ref<eng::Text> moneyText_;
  std::vector<eng::TimerHandle> penalties_;
};

}  // namespace puzzles
