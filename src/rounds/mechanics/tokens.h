// The round tokens: pass, clue and extra time, spent by a tap on their touch areas of `GUI`
// (`passButton`, `clueButton`, `timeButton`), with the locks `cluesLocked` and `timeLocked`, the
// extra-time run-back and picture, the clue token's flight along a `cluePath`, and the tutorial
// pointers tied to them.
//
// An area is open while it is visible with the round's handler attached. The handlers are
// attached at configure time for each kind the slot holds (none in a bonus game); opening and
// closing then only change visibility, and an area never opens for a kind the slot no longer
// holds. Spending lowers the round's working copy (`RoundSlot`) and counts in `Stats`[slot][12].
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/files.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "engine/types.h"

namespace rounds {

class RoundScene;
class RoundClock;

// ---- Tutorial pointers (the `hint` module, loaded only while `gamedata` `hint` is true). ----

enum class Finger { pass, clue, clue2, time, button };

class Tutorial {
 public:
  explicit Tutorial(RoundScene& scene) : scene_(scene) {}
  // Loads `hint` when the round's `gamedata` has `hint` true. Call once at entry.
  void configure();
  bool on() const { return on_; }
  // Shows a finger; when one already shows it is removed and the new one shows 500 ms later.
  // Does nothing while hints are off.
  void show(Finger f);
  // Removes a shown finger (and a pending one). Any token spent, a solve, an answer and time-up
  // call it.
  void remove();
  bool showing() const;
  // The clean-up: removes the finger and releases the module. Returns whether it was loaded.
  bool release();
  // Whether the module was loaded at entry, also after the clean-up released it (the catchphrase
  // round then ends the tutorial for good).
  bool loadedAtEntry() const { return atEntry_; }

 private:
  RoundScene& scene_;
  bool on_ = false, atEntry_ = false;
  eng::TimerHandle pending_;
};

// ---- Clue paths and the clue flight. ----

// A `cluePath` file of the documents directory: a JSON array of {"x", "y"} points in content
// units. nullopt when the file is missing, is not such an array, or holds fewer than 3 points.
std::optional<std::vector<eng::Vec2>> loadCluePath(const eng::Files& files, const std::string& name);

// The rotation that turns the big clue token from a towards b: (atan2 + 90) mod 360, in degrees.
double flightRotation(eng::Vec2 a, eng::Vec2 b);

class ClueFlight {
 public:
  explicit ClueFlight(RoundScene& scene) : scene_(scene) {}
  // Flies "images/clueTokenL.png" along the path with a trail of "images/stars.png"; `ended`
  // runs when the flight has ended by itself or been stopped. A path of fewer than 3 points ends
  // at once.
  void start(const std::vector<eng::Vec2>& path, std::function<void()> ended);
  // Cuts the flight short (an answer completed): timer and transitions cancelled, pictures
  // removed, then `ended` runs. Does nothing when no flight runs.
  void stop();
  bool running() const { return running_; }

 private:
  void finish();
  RoundScene& scene_;
  bool running_ = false;
  std::vector<eng::Ref<eng::Image>> tokens_, stars_;
  eng::TimerHandle timer_;
  std::vector<eng::TweenHandle> moves_;
  std::function<void()> ended_;
};

// ---- The tokens. ----

enum class TokenKind { pass, clue, time };

struct TokenOptions {
  // Which kinds the round arms (attaches handlers to) when the slot holds one. A bonus game arms
  // none and shows both locks whatever is set here.
  bool armPass = true, armClue = true, armTime = true;

  // Sounds: "sounds/pass.ogg" for a pass and a clue, "sounds/rewind.ogg" for extra time.
  int passChannel = 3;
  double passVolume = 1;           // fraction of `vol` (the question round: 0.5)
  bool passStopsChannelFirst = false;
  int clueChannel = 3;
  double clueVolume = 1;
  int rewindChannel = 10;
  // The countdown sound on a pass: stopped at once, or faded out over this many ms (anagram 3000).
  double passCountdownFadeMs = 0;

  // The question round adds the steps left at a pass to `Stats`[slot][10].
  bool passCountsStepsLeft = false;
  // Extra time spent counts in `Stats`[slot][12] (not in the puzzle rounds).
  bool timeCountsInStats = true;

  // Extra time: the picture's turn back and its fade (word rounds 2000 ms each; question round
  // 1000 ms each), after the 1000 ms flight to the centre.
  double timeTurnBackMs = 2000, timeFadeMs = 2000;
  // The pass area stays open during the extra-time animation (anagram, question round); the
  // catchphrase round closes it, and opens it again when the clock restarts.
  bool passOpenDuringExtraTime = true;

  // Clue tokens usable in this round (the true-or-false form and the fast ladder keep
  // `cluesLocked` shown over the tokens held); likewise extra time (the fast ladder).
  bool clueUsable = true, timeUsable = true;

  // The clue's path file for this spend, asked with the count held before spending
  // ("anagramCluePath" + held + ".json"); empty: no flight.
  std::function<std::string(int held)> cluePath;

  // The round's own parts of each spend:
  // a pass: put the item's input away and run what follows (the end step, the next question);
  std::function<void()> onPass;
  // a clue: the round's own help (the clue text, the 50:50, the faint letters);
  std::function<void()> onClue;
  // extra time starts: the item's input stops taking touches;
  std::function<void()> onExtraTime;
  // the clock has restarted after extra time: the item's input takes touches again.
  std::function<void()> onRestart;
  // Whether the item is still being played (a clue flight that ends then reopens extra time);
  // unset: the clock runs and no pass has ended the item.
  std::function<bool()> inPlay;
  // The finger that follows a clue spent while a finger showed, 500 ms later (anagram: clue2).
  std::optional<Finger> fingerAfterClue;
};

class Tokens {
 public:
  Tokens(RoundScene& scene, RoundClock& clock, Tutorial& tutorial);

  // Sets the parameters, attaches the handlers of the kinds armed and held, and builds the
  // extra-time picture ("images/timeXL.png" on the last extra-time icon, scale 0.2, hidden).
  // In a bonus game shows both locks and arms nothing. Call at entry, after `showTokens`.
  void configure(TokenOptions o);
  const TokenOptions& options() const { return opts_; }

  // Areas. `open` does nothing when the kind is not armed, not usable or not held; opening the
  // clue area hides `cluesLocked`.
  void open(TokenKind k);
  void close(TokenKind k);
  bool isOpen(TokenKind k) const;
  void closeAll();
  // What a clock start opens: the given kinds (each only if held and usable). Also starts a new
  // item (`newItem`).
  void openAtClockStart(bool pass, bool clue, bool time);
  // A new item is in play (the question round's next question): a pass no longer stands.
  void newItem();
  // Shows or hides a lock (shown only when the slot holds a token of that kind).
  void lock(TokenKind k, bool shown);

  // The spends, as the areas' handlers run them (public for tests and scripted rounds). Each
  // needs its area open and checks its own condition (a pass held; the clock past position 1; a
  // clue held).
  void spendPass();
  void spendTime();
  void spendClue();

  // The item has been decided by the round (an answer given, a bet placed): an extra-time
  // animation still running then restarts nothing when it ends, and no spend is taken until the
  // next item.
  void decide() { decided_ = true; }
  bool decided() const { return decided_; }

  // The item has been decided while a flight runs (an answer completed): the flight stops at once.
  void stopFlight();
  bool flightRunning() const { return flight_.running(); }
  bool extraTimeRunning() const { return timeAnim_; }
  // A pass was taken while the extra-time animation ran: its end restarts nothing.
  bool passedDuringExtraTime() const { return passedInAnim_; }

  // The clean-up: handlers removed, areas and the picture hidden, flight removed.
  void cleanUp();

 private:
  void flightEnded();
  void restartAfterTime();
  RoundScene& scene_;
  RoundClock& clock_;
  Tutorial& tutorial_;
  TokenOptions opts_;
  ClueFlight flight_;
  bool armed_[3] = {false, false, false};
  bool timeAnim_ = false, passedInAnim_ = false, decided_ = false;
  eng::Ref<eng::Image> timeXL_;
};

}  // namespace rounds
