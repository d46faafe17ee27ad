// `hint`: the tutorial pointer, a bobbing finger at the control a new player should try next.
//
// The module shows one finger at a time, above everything on screen (the scene and `GUI`), and
// the finger stays there across a scene change until `cleanUP` removes it. When to show which
// finger is the caller's decision; a caller that wants another finger while one shows calls
// `cleanUP` first. Loading builds the module's group; each show operation builds its finger.
#pragma once
#include <memory>
#include <string>

#include "core/module.h"
#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace core {

class hint : public Module<hint> {
  friend class Module<hint>;

 public:
  ~hint();
  hint(const hint&) = delete;
  hint& operator=(const hint&) = delete;

  // The finger now on screen, or none (an empty reference). Callers test it before they show
  // another finger or call `cleanUP`.
  eng::Ref<eng::Image> finger;
  // The module's layer on the stage, above the scene's view.
  eng::Ref<eng::Group> group;

  // Each shows its finger, starts its bobbing and returns it. Called only while no finger shows.
  eng::Ref<eng::Image> pass();    // at the pass tokens, bobbing to the right
  eng::Ref<eng::Image> clue();    // at the clue tokens
  eng::Ref<eng::Image> clue2();   // at the bottom centre, where a used clue takes effect
  eng::Ref<eng::Image> time();    // at the extra-time tokens
  eng::Ref<eng::Image> button();  // at the left button slot, turned and bobbing diagonally
  eng::Ref<eng::Image> map();     // at the board's treasure-map icon

  // Stops the bobbing and removes the finger; does nothing when no finger shows.
  void cleanUP();

 private:
  hint();

  struct Pointer {
    const char* picture;
    double x, y, rotation;
    double dx, dy;  // the outward move; the return move goes the same way back
    double period;  // ms between bobs
  };
  eng::Ref<eng::Image> show(const Pointer& p);
  void bob(double dx, double dy);

  eng::Timers timers_;
  eng::Tweens tweens_;
  eng::TimerHandle bobTimer_;
  eng::TweenHandle outward_, back_;
};

}  // namespace core
