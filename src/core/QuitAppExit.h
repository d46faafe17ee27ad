// `QuitAppExit`: the dialog that asks "PROGRESS HAS BEEN SAVED. QUIT THE APP?".
//
// The dialog only shows the question and records the answer: a touched zone turns invisible for
// good. Its opener (the back key, the menu's quit button) watches the zones frame by frame and
// then releases the dialog or quits.
#pragma once
#include <functional>
#include <memory>

#include "core/module.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/events.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace core {

class QuitAppExit : public Module<QuitAppExit> {
  friend class Module<QuitAppExit>;

 public:
  eng::Ref<eng::Group> exitGroup;
  eng::Ref<eng::RoundedRect> yesButton, noButton;

  // Arms the two zones and the backdrop, which then swallows every touch that lands on it.
  void activateButtons();
  // Moves the dialog up off the screen while it fades, then removes it.
  void hideExit();
  // Drops the references to the pieces.
  void remVar();

 private:
  QuitAppExit();
  void answer(const eng::Ref<eng::RoundedRect>& zone);
  void disarm();

  eng::Ref<eng::Rect> backdrop_;
  eng::TweenHandle entry_;
};

// The protocol every opener of the dialog follows. The first press loads the dialog and arms
// it; 500 ms later a per-frame check starts watching the zones. No releases the dialog 500 ms
// after it was seen, yes quits 500 ms after it was seen, and a press while the dialog is open
// or closing quits at once.
class QuitOpener {
 public:
  enum class State { closed, waiting, checking, closing, quitting };

  // `quit` ends the app; it runs after the opener has released the dialog. `beforeQuit` removes
  // the opener's own listener first.
  QuitOpener(std::function<void()> beforeQuit, std::function<void()> quit);
  ~QuitOpener();
  QuitOpener(const QuitOpener&) = delete;
  QuitOpener& operator=(const QuitOpener&) = delete;

  // A press of the opener's control: opens the dialog, or quits when it is already open.
  void press();
  void quit();
  State state() const { return state_; }

 private:
  void check();

  std::function<void()> beforeQuit_, quit_;
  eng::TimerHandle pending_;
  eng::Subscription frameCheck_;
  State state_ = State::closed;
};

}  // namespace core
