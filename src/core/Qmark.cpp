/*
 * Stages one spoken visit by the host: the constructor reads the saved files, picks a speech and
 * builds the pieces, and showMark() starts a chain in which each stage schedules the next. He
 * walks on, greets, waits, then advances one line per tap until the last line starts the timer for
 * his walk-off. The tap position `nextLine_` and the flags `listening_` and `leaving_` decide what
 * a tap does at any moment. The callbacks capture `this`, so cleanUP(), which the destructor also
 * runs, has to cancel them before the object goes.
 */
#include "core/Qmark.h"

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/app.h"

namespace core {
namespace {

const eng::Color speechBlue{0, 0, 0.7, 1};
const char* const kListenLine = "TAP ME AFTER READING EACH THING I SAY";

// An absent flag is neither true nor false: both helpers return false for it, so the two are not
// opposites.
bool isTrue(const std::optional<bool>& e) { return e && *e; }
bool isFalse(const std::optional<bool>& e) { return e && !*e; }

}  // namespace

// The tests run in order and a later match overwrites an earlier one. With entries 4 and 5 true
// and entry 6 false, only the third test matches and the result is 3.
int Qmark::chooseSpeech(const Flags& jLock) {
  int chosen = 0;
  if (isFalse(jLock[4])) chosen = 1;
  if (isTrue(jLock[4]) && isFalse(jLock[5])) chosen = 2;
  if (isTrue(jLock[5]) && isFalse(jLock[6])) chosen = 3;
  // This asks whether entry 6 is absent, not whether it is false. An absent entry 6 gives speech 4
  // whatever the other entries hold, while a stored false leaves the earlier choice alone.
  if (!jLock[6]) chosen = 4;
  // No test matches a save in which the welcome, the board and the EGYPT speeches are all
  // recorded (entries 4, 5 and 6 true) without entry 6 having been cleared: the one speech not
  // yet given is the last, so he gives that rather than an empty bubble.
  if (chosen == 0) chosen = 4;
  return chosen;
}

// The name is built into the strings here, so a speech keeps the name it was made with. A number
// other than 1, 2 or 3 yields the EGYPT speech, numbered 4.
Qmark::Speech Qmark::speech(int number, const std::string& name) {
  switch (number) {
    case 1:
      return {1, "HI " + name + " I'M A QUESTION MARK, MY FRIENDS CALL ME MARK",
              {" TO PLAY THE GAME YOU NEED TO TAP A PYRAMID...",
               " RIGHT NOW ONLY ONE PYRAMID IS UNLOCKED, THE EASY ONE",
               " WHEN YOU HAVE BEATEN A PYRAMID THE NEXT ONE WILL BE UNLOCKED",
               " BEATING A PYRAMID ALSO UNLOCKS SIDE GAMES TO PLAY IN THE MENU SCREEN",
               " HAVING THE SOUND TURNED ON IN THIS GAME IS ESSENTIAL BECAUSE...",
               " ALL THE GAMES ARE AGAINST THE CLOCK, WHEN TIME IS RUNNING OUT YOU GET A WARNING SOUND",
               " WITH THE SOUND OFF YOU WON'T BE AWARE THAT YOU'RE RUNNING OUT OF TIME!",
               " IF YOU CAN'T PLAY SOUND WHERE YOU ARE THEN USE EARPHONES, IT'S IMPORTANT",
               " OK, THAT'S ALL FOR NOW " + name + ", TAP ME, THEN TAP THE EASY PYRAMID TO PLAY",
               " BYE BYE!"}};
    case 2:
      return {2, "HELLO AGAIN " + name + " THERE'S A FEW MORE THINGS YOU NEED TO KNOW",
              {" I WILL SAY THIS ONLY ONCE, IT'S NOT MUCH SO READ EVERYTHING I'M ABOUT TO TELL YOU",
               " THE FINGER POINTING TO YOUR NAME IS JUST TELLING YOU WHO'S TURN IT IS",
               " IF YOU ARE PLAYING AGAINST FRIENDS YOU CAN TAP ON THEIR NAMES TO SEE THEIR SCORES",
               " THE YELLOW BUTTON WITH A COG INSIDE IT IS THE GAME OPTIONS WIDGET",
               " YOU CAN ADJUST THE MUSIC VOLUME, QUIT THE GAME, QUICKLY RESTART THE PYRAMID..",
               " AND FIND HELP ON HOW TO PLAY THE GAMES LIKE CONUNDRUM AND CATCHPHRASE IN THERE.",
               " THE GAMES ARE PLAYED IN ORDER, YOU HAVE TO BEAT ONE TO MOVE ONTO THE NEXT",
               " TO PLAY THE NEXT GAME TAP ANYWHERE ON THE PYRAMID, IT DOESN'T MATTER WHERE YOU TAP",
               " THAT'S ALL YOU NEED TO KNOW FOR NOW " + name,
               " IF YOU EVER NEED ANY MORE HELP TAP THE GAME OPTIONS WIDGET!",
               " TAP THE PYRAMID TO PLAY, GOOD LUCK!"}};
    case 3:
      return {3, "WELL DONE " + name + " YOU JUST BEAT THE FIRST PYRAMID!",
              {" THE EGYPT PYRAMID IS NOW UNLOCKED",
               " YOU HAVE ALSO UNLOCKED THE RIVER RUN SIDE GAME TO PLAY IN THE MENU SCREEN",
               " THE LIVES, PASS, CLUE AND EXTRA TIME TOKENS YOU HAVE NOW ARE SAVED",
               " EVERY TIME YOU PLAY THE EGYPT PYRAMID YOU WILL START WITH THE TOKENS YOU HAVE NOW",
               " IF YOU DON'T HAVE MANY TOKENS REPLAY THE EASY PYRAMID TO GET MORE",
               " THE MORE TOKENS YOU START A PYRAMID WITH THE EASIER IT IS TO BEAT",
               " THE EGYPT PYRAMID IS A LOT HARDER THAN THE AZTEC ONE!!",
               " GOOD LUCK " + name + " SEE YOU SOON! BYE BYE.."}};
    default:
      return {4, "CONGRATULATIONS " + name + " YOU BEAT THE EGYPT PYRAMID!",
              {" THE DIFFICULT VEGAS PYRAMID IS NOW UNLOCKED",
               " YOU HAVE ALSO UNLOCKED THE MARBLE MAZE AND WORD SEARCH GAMES IN THE MENU SCREEN!",
               " THE LIVES, PASS, CLUE AND EXTRA TIME TOKENS YOU HAVE NOW ARE SAVED",
               " EVERY TIME YOU PLAY THE VEGAS PYRAMID YOU WILL START WITH THE TOKENS YOU HAVE NOW",
               " IF YOU DON'T HAVE MANY TOKENS REPLAY THE EGYPT PYRAMID TO GET MORE",
               " THE MORE TOKENS YOU START VEGAS WITH THE EASIER IT IS TO BEAT",
               " THE VEGAS PYRAMID IS A LOT HARDER THAN THE EGYPT ONE!!",
               " GOOD LUCK " + name + " I'LL SEE YOU IN VEGAS SLOTS, BYE BYE.."}};
  }
}

Qmark::Qmark() {
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();

  // The saved files, not any caller's copy: callers save what he must see before loading him.
  const Players players = Players::load(app.files()).value_or(Players());
  const Gamedata gamedata = Gamedata::load(app.files()).value_or(Gamedata());
  // The slot indexes rows that start at 1, so a saved value outside 1 to 4 falls back to slot 1
  // instead of reaching past the row.
  const int slot = (gamedata.currentlyPlaying >= 1 && gamedata.currentlyPlaying <= 4) ? gamedata.currentlyPlaying : 1;
  speech_ = speech(chooseSpeech(players.jLock[slot]), players.currentPlayers[slot]);

  // Made on the stage, above the scene's view, so that a scene change leaves him standing.
  group = app.stage().group({.name = "QmarkGroup"});
  // He starts beyond the right edge, ready for showMark() to bring him in. The bubble and its text
  // get no position yet, because arrive() derives both from where he stops.
  markLeft = group->image("images/mark1.png", {.w = 285, .h = 460, .x = w + 285, .y = h - 300, .name = "markLeft"});
  bubble = group->image("images/speachBubble1.png", {.w = 515, .h = 375, .visible = false, .name = "speachBubble"});
  speechText = group->text({.text = "", .w = 380, .h = 300, .size = 28, .align = eng::Align::center,
                            .color = speechBlue, .visible = false, .name = "markSpeech"});
}

Qmark::~Qmark() { cleanUP(); }

void Qmark::showMark() {
  if (!markLeft) return;
  const double w = eng::app().contentWidth();
  // arrive() hangs on the end of this move, since it reads his final x to place the bubble.
  tweens_.to(markLeft, {.time = 1000, .x = w - 200, .ease = eng::Ease::linear}, [this] { arrive(); });
}

void Qmark::arrive() {
  // With a content width of 1000 he stops at x = 800, which puts the bubble and its text at 515.
  // The text sits 46 units below the bubble's y.
  bubble->x = markLeft->x - 285;
  bubble->y = markLeft->y - 220;
  speechText->x = bubble->x;
  speechText->y = bubble->y + 46;
  speechText->setText(speech_.greeting);
  bubble->isVisible = true;
  speechText->isVisible = true;
  // The greeting stays up for three seconds. Taps do nothing in that time, as the touch listener
  // is added in listen().
  timers_.after(3000, [this] { listen(); });
}

void Qmark::listen() {
  // The disc takes a fixed place relative to him, which holds because he stands still from here
  // until walkOff().
  blinkDisc = group->circle({.x = markLeft->x + 20, .y = markLeft->y - 176, .visible = false,
                             .fill = {0, 0, 0, 1}, .radius = 31, .name = "markBlink"});
  blinkTimer_ = timers_.every(1000, 0, [this](int) {
    // The timer ticks once a second, but a tick blinks only when the draw comes out as 1, so the
    // blinks fall at irregular intervals. The disc is then shown for 100 ms.
    if (eng::app().random(1, 5) != 1 || !blinkDisc) return;
    blinkDisc->isVisible = true;
    timers_.after(100, [this] {
      if (blinkDisc) blinkDisc->isVisible = false;
    });
  });
  speechText->setText(kListenLine);
  listening_ = true;
  markLeft->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::ended) tapped();
    return true;
  });
}

// `nextLine_` counts from 1 and names the line the next tap will show. In a speech of ten lines
// the tenth tap shows index 9, raises the count to 11 and starts the two-second timer for
// walkOff(). The count passes the end once, so that timer is started once. An eleventh tap within
// those two seconds empties the bubble, and further ones change nothing.
void Qmark::tapped() {
  if (!listening_ || leaving_) return;
  const int count = static_cast<int>(speech_.lines.size());
  if (nextLine_ <= count) {
    speechText->setText(speech_.lines[static_cast<size_t>(nextLine_ - 1)]);
    if (++nextLine_ > count) timers_.after(2000, [this] { walkOff(); });
  } else if (!bubbleEmptied_) {
    // Read to the end: the bubble goes at once, though he leaves only on time.
    speechText->setText("");
    bubble->isVisible = false;
    bubbleEmptied_ = true;
  }
}

void Qmark::walkOff() {
  // Set before the move starts, so that taps on him while he walks are ignored and wantsTap()
  // turns false.
  leaving_ = true;
  speechText->isVisible = false;
  bubble->isVisible = false;
  blinkTimer_.cancel();
  // The disc does not move with him and would hang in the air if he left during a blink.
  if (blinkDisc) blinkDisc->isVisible = false;
  tweens_.to(markLeft, {.time = 1500, .x = -400, .ease = eng::Ease::linear}, [this] {
    // Hiding the picture is the signal hasLeft() reports, so callers see the speech as over only
    // when the 1500 ms walk has finished.
    if (markLeft) markLeft->isVisible = false;
  });
}

bool Qmark::hasLeft() const { return !markLeft || !markLeft->isVisible; }

// Timers and moves are cancelled before the group is removed, because callbacks such as arrive()
// use the pieces without testing them. The test on the group covers the second call, when the
// destructor follows an explicit clean-up.
void Qmark::cleanUP() {
  blinkTimer_.cancel();
  timers_.cancelAll();
  tweens_.cancelAll();
  if (group) group->removeSelf();
  listening_ = false;
}

}  // namespace core
