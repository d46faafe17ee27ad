// The skill wheel, which sets a word round's money multiplier, and the help plaque that explains
// a round kind the first time a player meets it.
//
// The wheel turns `GUI` `skillOuter` by +8 degrees and `skillInner` by -8 degrees every 30 ms,
// one turn in 45 steps, with a click every third step; the first touch on `skillInner` stops it
// and the sector index of the outer ring gives 25, 50, 75 or 100.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/timer.h"

namespace rounds {

class RoundScene;

inline constexpr int kSkillSectors = 45;

// The multiplier of sector index k (1..45; k stands for the outer angle 8 (k - 1) degrees).
int skillMultiplier(int k);

struct SkillWheelOptions {
  int bonusChannel = 12;   // "sounds/bonus.ogg" at the stop (the catchphrase round: 15)
  // Runs once the multiplier picture has grown, with the multiplier: the round's continuation
  // (its controls, then its help-once step).
  std::function<void(int multiplier)> onStop;
  // Runs at the first touch, before anything else (the tutorial finger at the wheel is removed).
  std::function<void()> onTouch;
};

class SkillWheel {
 public:
  explicit SkillWheel(RoundScene& scene) : scene_(scene) {}

  // Builds the multiplier pictures ("images/25X.png" .. "images/100X.png", scale 0.1, hidden) and
  // the banner "images/skillText.png", shows the rings at alpha 1, starts the 30 ms step and
  // listens on `skillInner`. Board rounds only.
  void start(SkillWheelOptions o);
  // The stop, as the first touch on `skillInner` runs it (public for tests).
  void stop();
  bool spinning() const { return spinning_; }
  int index() const { return index_; }
  double outerAngle() const { return outer_; }
  double innerAngle() const { return inner_; }
  int multiplier() const { return multiplier_; }  // 0 until the stop

  // The rings back to alpha 1 over 500 ms, standing still (as the sum display starts).
  void fadeBack();
  // The clean-up: step cancelled, listener removed, rings hidden.
  void cleanUp();

 private:
  void step();
  RoundScene& scene_;
  SkillWheelOptions opts_;
  bool spinning_ = false, started_ = false;
  int index_ = 1, multiplier_ = 0;
  double outer_ = 0, inner_ = 360;
  eng::TimerHandle timer_;
  eng::Ref<eng::Image> banner_;
  std::vector<eng::Ref<eng::Image>> pictures_;  // 25X, 50X, 75X, 100X
};

// The help plaque: "images/helpPlaque.jpg" 440 x 421 at the centre with a title ("Helsinki" 22,
// `plaqueBlue`), the help text and the close control "images/closeButton.png"; a text of several
// pages shows the next control "images/nextButton.png" 200 x 74 until its last page.
struct HelpText {
  std::string title;
  std::vector<std::string> pages;  // one entry: a single page
  double size = 22;                // the help text's size (22 to 26 by round)
};

class HelpPlaque {
 public:
  explicit HelpPlaque(RoundScene& scene) : scene_(scene) {}

  // Drops the plaque in from y = -400 over 1000 ms (out-bounce), then shows the title, text and
  // control. The first touch on the close control hides them, sends the plaque up over 500 ms and
  // runs `closed` at once.
  void show(const HelpText& text, std::function<void()> closed);
  // Help once: with `flag` already true runs `continuation` at once; otherwise sets `flag` true
  // (in the round's `gamedata` copy, saved with it at the end) and shows the plaque.
  void once(bool& flag, const HelpText& text, std::function<void()> continuation);
  // Closes the plaque as its control does (for rounds whose own control closes it, and tests).
  void close();
  bool showing() const { return showing_; }
  // The plaque has landed and its control takes a touch.
  bool open() const { return open_; }
  // The page shown (1 up) while the plaque is open.
  int page() const { return page_; }

  void cleanUp();

 private:
  void build();
  void showPage();
  RoundScene& scene_;
  HelpText text_;
  std::function<void()> closed_;
  bool showing_ = false, open_ = false;
  int page_ = 0;
  eng::Ref<eng::Image> plaque_, close_, next_;
  eng::Ref<eng::Text> title_, body_;
};

}  // namespace rounds
