// The catchphrase's answer grid and keyboard: one row of cells per word, ten letter keys, typing
// into the next empty cell, taking the last letter back, the check once every cell is filled, and
// the faint clue letters. It knows nothing of the clock, tokens or money: the round builds it,
// switches its keys off and on, hides it, and hears when the phrase is solved.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "rounds/words/phrase.h"

namespace rounds::words {

class AnswerGrid {
 public:
  // The grid's sounds; the round plays each on its channel.
  enum class Sound { key, right, wrong, keysBack };

  struct Hooks {
    std::function<void(Sound)> play;
    std::function<int(int, int)> random;    // a whole number lo..hi inclusive
    std::function<void()> lastCellFilled;   // before the check (the round stops a clue flight)
    std::function<void()> solved;           // raised once, when a check finds every cell right
  };

  // Builds the grid for `text` in `view` (w x h content) on the round's timers and transitions.
  AnswerGrid(eng::Group& view, double w, double h, const std::string& text, eng::Timers& timers,
             eng::Tweens& tweens, Hooks hooks);

  const Phrase& phrase() const { return phrase_; }
  const std::array<char, kKeys>& letters() const { return letters_; }
  int cells() const { return static_cast<int>(phrase_.solution.size()); }
  int typingPosition() const { return pos_; }
  std::string typed() const;  // the typed letters so far, in cell order
  bool solved() const { return solved_; }

  // The keys take a press now: on, not stopped or solved, their letters shown (not checking).
  bool takingKeys() const;
  // What finishes the phrase from what is typed: the back-button presses that leave only the
  // typed letters that begin the solution, then the keys (1..10) of the rest in order. No keys
  // when the keyboard lacks a letter of the solution.
  struct Spelling {
    int takeBacks = 0;
    std::vector<int> keys;
  };
  Spelling spelling() const;

  // Key k (1..10) pressed; does nothing while the keys are off, stopped or without letters.
  void press(int k);
  // The back button: takes the last typed letter back, when there is one.
  void takeBack();
  void keysOff() { keysOn_ = false; }
  void keysOn() { keysOn_ = true; }
  void showClueLetters();
  void hideClueLetters();
  void hideKeys();
  void hideAll();
  // The round has decided the item (time-up, pass, solve): the keys and the back button take no
  // more input, and a pending return of the keys after a wrong phrase is cancelled.
  void stop();

  // Pieces, for the round's hiding and for tests.
  std::vector<eng::Ref<eng::Image>> cellPictures;
  std::vector<eng::Ref<eng::Text>> typedLetters, clueLetters;
  std::array<eng::Ref<eng::Image>, kKeys> keys;
  std::array<eng::Ref<eng::Text>, kKeys> keyLetters;
  std::array<eng::Ref<eng::RoundedRect>, kKeys> flashes;

 private:
  void flash(int k);
  void check();

  Phrase phrase_;
  std::array<char, kKeys> letters_{};
  eng::Timers& timers_;
  eng::Tweens& tweens_;
  Hooks hooks_;
  int pos_ = 1;
  bool keysOn_ = true, stopped_ = false, solved_ = false, flashBusy_ = false, cluesShown_ = false;
  eng::TimerHandle flashTimer_, wrongTimer_;
};

}  // namespace rounds::words
