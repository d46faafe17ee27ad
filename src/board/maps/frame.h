// The frame the three treasure maps share: entry, the rows of found pieces, the life of a pick
// (reveal, flight to its row, landing), the token reward of a set of three, the chest choice with
// its cash prizes, the coin shower and the money count-up, the cost of a pick in shovels, the exit
// sign and the hand-back to the board. Each map configures it with its settings and supplies its
// pick places and its fifth set.
//
// What a pick wins is saved with the piece: the reveal writes the piece, the spent shovel and any
// token it earns into both tables at once, and a chest's or the cash wheel's money is saved the
// moment it is won, so an app closed part-way through a visit loses nothing it has shown.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/coinShower.h"
#include "board/maps/rules.h"
#include "core/gui/GUI.h"
#include "core/gui/pieces.h"
#include "core/gui/status.h"
#include "core/sceneframe.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace board::maps {

struct MapSettings {
  std::string picture;
  double pictureW = 998, pictureH = 800;
  std::string music, prompt, setSound;
  double growMs = 500;        // the big picture grows to the centre
  double flyMs = 500;         // and flies to its row
  double tokenFlyMs = 1000;   // a reward token flies in
  double rewardNextMs = 1000; // the next pick after a set reward starts
  double fadeMs = 1000;       // the music fades when leaving
  double leaveMs = 1000;      // the hand-back after the leaving step
  double shovelX = 430, shovelFromBottom = 52, shovelSize = 40;
  eng::Color shovelColor{0, 0, 0.2f, 1};
  bool vegas = false;         // VEGAS pieces, rows and refilling sets
};

// The scene-local pieces of a set: its row slots and its big picture.
struct SetPieces {
  std::array<eng::Ref<eng::Image>, 3> slot;
  eng::Ref<eng::Image> big;
};

class MapFrame : public core::GameScene {
 public:
  explicit MapFrame(MapSettings settings);
  ~MapFrame() override;
  void show() override;

 protected:
  // --- What each map supplies ---
  // Entry step 3: the pick places.
  virtual void buildPlaces() = 0;
  // Pick places armed (every unpicked one takes touches) or closed (none does).
  virtual void armPlaces(bool on) = 0;
  // The third piece of the fifth set has landed (AZTEC, EGYPT: the chest choice).
  virtual void fifthSet() { chestChoice(); }
  // Runs at the end of every `nextPick`, leaving or not.
  virtual void afterNextPick() {}
  // Runs once entry has shown everything (before the places are armed).
  virtual void afterEntry() {}
  // A chest has been chosen.
  virtual void chestChosen() {}
  // The token of a completed set has landed.
  virtual void tokenLanded(int set) { (void)set; }
  // The leaving step has begun.
  virtual void leavingStarted() {}

  // --- The shared steps ---
  // `pickCycle` step 1: no place takes touches, the exit sign gives way to the wait sign.
  void closeInput();
  // `pickCycle` from step 2: the piece of `kind` is found at `from` (the caller has marked its
  // place picked). Its row takes it, the shovel is spent and a completed token set is paid, all
  // saved; the big picture grows to the centre (turning unless `turn` is false), flies to its
  // row slot turning a full turn and lands, and the pick goes on to `nextPick`, `setReward` or
  // the fifth set.
  void reveal(int kind, eng::Vec2 from, bool turn = true);
  void setReward(int set);
  void chestChoice();
  void cashCountUp(Money amount);
  void nextPick();
  // The exit sign's touch.
  void exitTouched();
  // The set's row display: slots 1..count shown, the rest hidden.
  void showRow(int set, int count);
  // Blinks a row every 200 ms `changes` times, or until stopped (0), then leaves it shown.
  void blinkRow(int set, int changes);
  void stopBlink(int set);
  // The big pictures back at full size at the centre, hidden.
  void resetBigPictures();
  // The chests, their labels and the banner hidden at full opacity.
  void resetChests();

  // The coin shower: prepared once at entry, launched per payout, reset for the next one.
  void launchCoins(eng::Vec2 from, double intervalMs);
  void resetCoins();
  // Where the coins wait: AZTEC and EGYPT under the chests, VEGAS at the wheel's centre.
  virtual eng::Vec2 coinHome() const { return {w / 2, h - 490}; }

  bool exitArmed() const { return exitArmed_; }
  bool leaving() const { return leaving_; }
  int shovels() const { return players ? players->Shovels[slot] : 0; }

  MapSettings settings;
  double w = 0, h = 0;
  int slot = 1;
  Purse purse;              // the slot's money and tokens, as saved
  Money shownScore = 0;     // the money text while it counts up
  std::array<int, kSets + 1> found{};  // pieces shown in each row (entry 0 unused)
  std::array<SetPieces, kSets + 1> sets;
  std::array<int, 3> prizes{};  // prize of chest 1..3
  int chosenChest = 0;
  core::GUIGroup* gui = nullptr;
  eng::Ref<eng::Text> shovelText;
  eng::Ref<eng::Image> picture;
  core::NamePlates plates;
  eng::Sound music, setSound, coinsSound, clickSound;
  std::array<eng::Ref<eng::Image>, 3> chestClosed, chestOpen, chestLabel;
  eng::Ref<eng::Image> chestBanner;
  core::coinShower coins;
  eng::Vec2 coinStart;  // where the coins wait between showers

 private:
  void land(int set, int k);
  void startLeaving();
  void writeBack();
  void chooseChest(int chest);
  void buildRows();
  void buildChests();
  bool exitArmed_ = false;
  bool chestsArmed_ = false;
  bool leaving_ = false;
  bool leavingStarted_ = false;
  std::array<int, kSets + 1> rewardToken_{};
  std::array<eng::TimerHandle, kSets + 1> blink_;
  eng::TimerHandle countUp_;
};

}  // namespace board::maps
