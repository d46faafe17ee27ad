// The frame of every timed round: the scene class the question, word, prize and box rounds, the
// puzzle rounds, the shop's games and the arcade games derive from. It loads the save tables on
// entry, keeps the current slot's money and tokens in a working copy (`mine`) that the end step
// writes back, and owns one of each round mechanism, so that a scene only configures them:
//
//   class AnagramRound : public rounds::RoundScene {
//     void show() override {
//       enterRound({.channels = 12});
//       clock.configure({.tick = 1000, .countdownChannel = 4, .alarmAt = {{w() / 2, h() / 4}},
//                        .coverUntilFirstStep = true, .onStep = [this](int k) { step(k); },
//                        .onTimeUp = [this] { timeUp(); }});
//       money.configure({.pace = 30, .moneyText = ownMoneyText});
//       tokens.configure({.passChannel = 3, .clueChannel = 3, .rewindChannel = 10, ...});
//       ...
//     }
//   };
//
// Each mechanism is idle until configured and builds its pictures only then; a scene that has no
// use for one (the box round and the clock) leaves it alone. Everything they start runs on the
// scene's own timers and transitions, so the scene's clean-up (`remVar`) stops all of it.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/sceneframe.h"
#include "core/tokens.h"
#include "rounds/mechanics/clock.h"
#include "rounds/mechanics/end.h"
#include "rounds/mechanics/money.h"
#include "rounds/mechanics/skillwheel.h"
#include "rounds/mechanics/tokens.h"

namespace rounds {

// What the entry of a round does before the scene's own set-up.
struct RoundOptions {
  int channels = 12;          // audio channels reserved (1 is the music)
  bool withPlayers = true;    // load `players` too (statistics, names, shovels)
  bool physics = false;       // start the physics world (win stars, the jackpot, falling pieces)
  bool loadGuiInBonus = true; // a bonus game started from the menu loads `GUI` itself
  // Entry sets `levelComplete` false in the copy; the shop's games leave the board's outcome
  // flags as the shop saved them and pass false.
  bool clearLevelComplete = true;
};

// The current slot's money and tokens as the round works on them. Spending and losing lower
// these; the end step writes them back into `gamedata` (`RoundScene::writeBack`).
using RoundSlot = core::Purse;

class RoundScene : public core::GameScene {
 public:
  RoundScene();
  ~RoundScene() override;

  // ---- What the mechanisms use of the scene (public so that they can reach it). ----

  core::Gamedata& gd() { return gamedata; }
  // `players`, loaded at entry when asked for (an empty table otherwise, so callers need no test).
  core::Players& pl();
  int slot() const { return slot_; }
  RoundSlot& slotCopy() { return mine; }
  // A bonus game started from the menu: `firstGame` true at entry. It pays no money, costs no
  // life, offers no usable token and returns to "menu".
  bool bonusGame() const { return bonus_; }
  double w() { return app().contentWidth(); }
  double h() { return app().contentHeight(); }

  // A sound of the resource directory, loaded once per scene visit and released by the clean-up.
  eng::Sound sfx(const std::string& path);
  // Plays `path` on `channel` at `vol` x `volumeFactor`; with `stopFirst` whatever plays there is
  // stopped before. Returns the channel used (0 when nothing played).
  int playOn(const std::string& path, int channel, double volumeFactor = 1, bool stopFirst = false);
  // Plays `path` on the first free channel at `vol` x `volumeFactor`.
  int playAnywhere(const std::string& path, double volumeFactor = 1);
  // A physics body for one of the scene's pictures; removed by the clean-up.
  eng::Body bodyFor(const eng::Ref<eng::DisplayObject>& obj, const eng::BodyProps& p);
  // Steps of the clean-up that a mechanism adds (hide its pieces, release its modules).
  void atCleanUp(std::function<void()> fn) { onRelease(std::move(fn)); }
  void saveGame() { saveGamedata(); }
  void savePlayerTable() { savePlayers(); }
  // The hand-over of the frame (music fade, delay, clean-up, scene change).
  void goTo(const std::string& next, double delayMs, double fadeMs = 0, std::function<void()> beforeLeave = {}) {
    handOver(next, delayMs, fadeMs, std::move(beforeLeave));
  }

  // ---- The mechanisms, idle until the scene configures them. ----
  RoundClock clock{*this};
  TimeMoney money{*this, clock};
  Tutorial tutorial{*this};
  Tokens tokens{*this, clock, tutorial};
  EndStep end{*this};
  WinStars stars{*this};
  SkillWheel wheel{*this};
  HelpPlaque help{*this};

 protected:
  // Entry: loads `gamedata` (and `players`), sets the volume, reserves the channels, starts the
  // physics world when asked, sets `levelComplete` false in the copy, takes the slot
  // (`currentlyPlaying`) and its values into `mine`, and loads `GUI` in a bonus game started from
  // the menu, and puts `GUI` behind the scene's view (a scene that loads `GUI` itself afterwards
  // calls `toBack` on it). It also registers the mechanisms' clean-up, so `remVar` leaves the shared display
  // as the next scene expects it (clock at "60", locks hidden, pointer removed).
  void enterRound(const RoundOptions& o = {});

  // The suspend hooks of a timed round: the sound, the clock timer and the given further timers
  // (the question round's pending move) are held until the dim screen is touched. The prize
  // wheel passes `clockToo` false: its clock runs on under the dim screen.
  void installRoundHooks(std::function<std::vector<eng::TimerHandle>()> moreHeld = {}, bool clockToo = true);

  // Writes `mine` into the slot's `score`, `lives`, `Pass`, `clue` and `timeRewind` of the
  // `gamedata` copy (`EndStep::writeBack` also runs the drawings' steps).
  void writeBack();

  RoundSlot mine;

 private:
  friend class EndStep;
  int slot_ = 1;
  bool bonus_ = false;
  core::Players emptyPlayers_;
  std::map<std::string, eng::Sound> sfx_;
};

}  // namespace rounds
