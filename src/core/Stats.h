// `Stats`: the statistics panel of one player slot and its trophy room.
//
// The caller owns the panel artwork ("images/statsMenu.png"); this module draws over it the four
// percentage bars, the pointers that travel to their mean and light one to three rating boxes,
// and the trophy room with its cabinet. The rating is stored per pyramid in the slot's `Stats`
// entries 13 to 15 and `players` is saved when the pointer arrives. The module shows no words.
#pragma once
#include <memory>

#include "core/module.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/events.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace core {

// a ÷ b × 100 rounded up, the division done first in double precision (11 of 20 gives 56).
double roundedUpPercent(double a, double b);

// Step 1 of the panel: refreshes the slot's percentages (entries 1 to 4 of `current`) whose
// divisors are not 0, and returns the four bar widths: from `current`, or on the menu from the
// all-time percentages.
Row<double, 4> statBarWidths(StatRow& current, const StatRow& allTime, bool onMenu);
// The pointer's travel: the mean of the four widths, rounded up.
int meanBarWidth(const Row<double, 4>& widths);
// The star rating 1 to 3 that a pointer travel gives.
int ratingFor(int travel);

class Stats : public Module<Stats> {
  friend class Module<Stats>;

 public:
  // How far the menu's panel and trophy room stand above their usual places on a screen of
  // content height h: on a wide screen the panel lowered by 150 would leave the screen's bottom,
  // so it rises, with every piece of the module, just enough to stay whole.
  static double menuRaise(double h);

  ~Stats();
  Stats(const Stats&) = delete;
  Stats& operator=(const Stats&) = delete;

  // Starts the bars, the pointers and the rating check; the caller calls it when its panel
  // artwork has arrived.
  void showStats();
  // Stops everything the module started, disarms its buttons and removes its pieces.
  void cleanUP();

  eng::Ref<eng::Group> pieces;  // every piece below, at the top of the display
  eng::Ref<eng::Image> topPointer, bottomPointer;
  Row<eng::Ref<eng::Rect>, 3> ratingBox;
  Row<eng::Ref<eng::RoundedRect>, 4> bar;
  eng::Ref<eng::Group> trophyRoom;
  eng::Ref<eng::Image> trophyButton, hideButton;
  Row<eng::Ref<eng::Text>, 8> trophyCount;
  Row<eng::Ref<eng::RoundedRect>, 8> cellCover;
  Row<eng::Ref<eng::Image>, 3> largeTrophy;  // the AZTEC, EGYPT and VEGAS trophies (9 to 11)
  Row<Row<eng::Ref<eng::Image>, 10>, 11> shine;  // per trophy 1 to 11, frames 1 to 10

  int slot() const { return slot_; }
  const Row<double, 4>& barWidths() const { return widths_; }
  int travel() const { return travel_; }
  // 0 until the pointer has arrived.
  int rating() const { return rating_; }
  bool onMenu() const { return onMenu_; }

 private:
  Stats();
  void build();
  void litBoxes(double pointerX);
  void arrive();
  void openRoom();
  void closeRoom();
  void armTrophyButton();
  void shineStep(int n);
  void stopShine();

  Gamedata gamedata_;
  Players players_;
  bool havePlayers_ = false;
  int slot_ = 1;
  bool onMenu_ = false;
  Row<double, 4> widths_;
  int travel_ = 0;
  int rating_ = 0;
  bool started_ = false;

  eng::Timers timers_;
  eng::Tweens tweens_;
  eng::TimerHandle shineCycle_;
  eng::TweenHandle roomMove_;
  eng::Subscription ratingCheck_;
  int shineFrame_ = 0;
};

}  // namespace core
