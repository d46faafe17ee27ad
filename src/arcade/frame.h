// The side-game frame: what every arcade game the shops sell a ticket for shares, written once.
//
// A game derives from `arcade::SideGame` and calls `enterSideGame` from its `show()` with its
// values; the frame then runs, in this order:
//
//   entry      the physics world, the tables, the volume and channels, the title on `infoText`,
//              the money bag and points text, the game's own pieces (`build`), the record ticker,
//              the name plates, the money text, the rate, the tokens, the treasure icon, the
//              shovel count, the locks over the clue and extra-time tokens, the music, the dim
//              screen and the suspend hooks;
//   intro      the title picture(s) drop in; when the last has landed the game starts: the clock
//              runs, the title rises away, the clock face shows and `onStart` runs;
//   time-up    `onTimeUp`, then the music fades and the end step follows after the game's wait;
//   end step   the ended flag, `onStop`, and the coin payout of the points ($1000 a point);
//   finish     `beforeFinish`, the record, the write-back of the slot's money and tokens, the
//              save, and 1000 ms later the clean-up and the return to "shopRound".
//
// A game sets only what is its own:
//
//   enterSideGame({.title = "MONKEY RUN", .titles = {{"images/monkeyText.png", 496, 94}},
//                  .music = "sounds/ambience2.ogg", .channels = 12, .tick = 1300,
//                  .record = &core::Gamedata::monkeyHigh, .holder = &core::Gamedata::monkeyHighName,
//                  .coinsChannel = 9, .coverClockUntilFirstStep = true,
//                  .build = [this] { buildMonkey(); }, .onStart = [this] { startDrops(); },
//                  .onStop = [this] { stopCatch(); }, .cleanUp = [this] { hideMonkey(); }});
//
// Games that depart from a step (the maze chase pays no points, the pyramid maze has three title
// pictures and pays only at its exit) switch the step off in the options and call the frame's
// steps themselves: `endStep()`, `payOut(n)` and `finish()` are there for that.
//
// The frame also saves what a game has already won as soon as it is won, so that the app being
// closed mid-game never loses it: a life or pass (`keepWinnings`) and, at the end step, the whole
// outcome with the payout and the record. Every save writes the whole table in a consistent
// state: the slot's money before the payout, or after all of it.
//
// The direction pads (`DirectionPads`) of the river games and the maze chase are at the end.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/types.h"
#include "rounds/mechanics/round.h"

namespace arcade {

inline constexpr int kCountdownChannel = 5;
inline constexpr core::Money kMoneyPerPoint = 1000;
inline constexpr double kCoinPace = 150;  // ms between payout coins, and between $1000 steps

// A title picture at the centre of the screen.
struct TitlePicture {
  std::string path;
  double w = 0, h = 0;
};

// A record key and its holder key in `gamedata`.
struct RecordKeys {
  int core::Gamedata::*record = nullptr;
  std::string core::Gamedata::*holder = nullptr;
  explicit operator bool() const { return record && holder; }
};

struct SideGameOptions {
  // Shown on `infoText` at entry, and as the ticker's fourth line.
  std::string title;
  // The intro's pictures: one drops in over `dropMs` from entry; several drop in turn (below).
  std::vector<TitlePicture> titles;
  // The backdrop piece of `GUI` shown for the game.
  core::GUIGroup::Image core::GUIGroup::*backdrop = &core::GUIGroup::backDrop;
  std::string music;   // on channel 1, looped
  int channels = 12;   // audio channels reserved
  double tick = 1300;  // ms per clock step; the game lasts 60 ticks
  // The game's record, shown by the ticker and kept at the finish; none: `infoText` keeps the title.
  RecordKeys record;
  // The money bag with the points text over it (the maze chase keeps no points).
  bool points = true;
  eng::Color pointsColor{0, 0.25f, 0.25f, 1};
  int coinsChannel = 4;  // "sounds/coins.ogg" of the payout
  // Time-up: the music fades over `timeUpFadeMs` and the end step follows `timeUpWaitMs` later.
  // False: the frame only calls `onTimeUp`; the game ends itself.
  bool timeUpEnds = true;
  double timeUpFadeMs = 3000, timeUpWaitMs = 1000;
  // The payout: the finish `payoutMsPerPoint` x n after the end step, but no sooner than
  // `payoutLeastMs`; without points `noPointsFinishMs` after it.
  double payoutMsPerPoint = 300, payoutLeastMs = 3000, noPointsFinishMs = 2000;
  // The intro: the first picture starts dropping `introDelayMs` after entry, each further one
  // `titleGapMs` after the one before (the one before fading out over 1000 ms). The game starts
  // when the last has landed, or `startAfterLastMs` after the last began to drop when that is
  // given.
  double introDelayMs = 0, dropMs = 5000, titleGapMs = 4000;
  std::optional<double> startAfterLastMs;
  // `stoneWheel2` covers the clock face until the clock's first step (monkey run, pyramid maze);
  // otherwise it hides when the game starts.
  bool coverClockUntilFirstStep = false;
  // The physics world's scale (units per metre) and gravity while the game runs.
  double physicsScale = 30;
  std::optional<eng::Vec2> gravity;

  // The game's own parts, each optional:
  std::function<void()> build;         // its pieces, made at entry behind the name plates
  std::function<void()> onStart;       // the intro has ended and the clock runs
  std::function<void(int k)> onStep;   // clock step k (1..60)
  std::function<void()> onTimeUp;      // the clock has run out
  std::function<void()> onStop;        // the end step: input off, the game's motion stopped
  std::function<void()> beforeFinish;  // the finish begins (before the record and the save)
  std::function<void()> cleanUp;       // hides the game's own `GUI` pieces
  // Timers held with the clock while the dim screen shows (the monkey run's coin drops).
  std::function<std::vector<eng::TimerHandle>()> heldTimers;
};

// The ticker's line at phase 1..4 (a whole number from the ticker's count): "HIGH SCORE", the
// holder, the record, the title.
enum class TickerLine { highScore = 1, holder = 2, record = 3, title = 4 };
TickerLine tickerLine(int firing);
// When the finish runs after the end step, for n points.
double finishDelay(const SideGameOptions& o, int points);

class SideGame : public rounds::RoundScene {
 public:
  // The game's state as the frame keeps it (tests read it; games change points through addPoints).
  int points() const { return points_; }
  bool ended() const { return ended_; }
  bool started() const { return started_; }
  const SideGameOptions& options() const { return opts_; }

 protected:
  // Entry, in one pass (see the top of this file). Call once from `show()`.
  void enterSideGame(SideGameOptions o);

  core::GUIGroup& gui() { return *core::GUI(); }

  // Points won; the points text follows unless `show` is false (then `showPoints` shows them).
  void addPoints(int n, bool show = true);
  void showPoints();
  // Saves a life or pass won at once: the slot's lives and passes as they stand now, the rest of
  // the table as it was (the money is paid only at the end).
  void keepWinnings();
  // The working money into the money text.
  void redrawMoney();
  // A token of `GUI` (a won life or pass) shown and flown in from `from` to its own place while
  // fading in. The clean-up puts every flown token back at its place, so that a flight cut short
  // never leaves a piece of the shared display astray.
  void flyTokenIn(const eng::Ref<eng::Image>& token, eng::Vec2 from, double ms);

  // The end step: ended flag, `onStop`, and the payout of the points (or the finish 2000 ms later
  // without points). Runs once.
  void endStep();
  // The coin payout of n points, with the finish when it is over (`finishDelay`).
  void payOut(int n);
  // The finish: `beforeFinish`, the record, the coins removed, the write-back and save, and the
  // return to "shopRound" 1000 ms later. Runs once.
  void finish();

  // The points text over the money bag (empty in a game without points) and the money text.
  eng::Ref<eng::Text> pointsText, moneyText;
  eng::Ref<eng::Image> moneyBag;
  std::vector<eng::Ref<eng::Image>> titlePictures;

 private:
  void intro();
  void startGame();
  void timeUp();
  void tick();
  // The outcome (money after the payout, record) written into the table and saved.
  void settle(int n);
  bool recordBeaten() const;

  SideGameOptions opts_;
  int points_ = 0;
  int entryRecord_ = 0;
  std::string shownHolder_;
  int shownRecord_ = 0;
  int tickerFirings_ = 0;
  bool started_ = false, ended_ = false, finished_ = false;
  eng::Ref<eng::Group> coins_;
  struct Home {
    eng::Ref<eng::Image> token;
    double x, y;
  };
  std::vector<Home> homes_;
};

// ---- The direction pads: `UDDirect` and `LRDirect` of `GUI` with four touch areas over them. ----

enum class Dir { up, down, left, right };
// The frog's (and the figure's) turn for a direction: up 0, right 90, down 180, left 270.
double headingOf(Dir d);

struct PadOptions {
  double upDownAlpha = 0.7;  // `UDDirect`: the river games 0.7, the maze chase 1
  // Held pads (the maze chase): "began" takes the touch focus and, when `allows` says yes, holds
  // the direction; "ended" or "cancelled" releases it. Otherwise (the river games) a press in its
  // "began" phase is one move: the pads disarm, "sounds/hold.ogg" plays on channel 6 at half the
  // master volume, and `onMove` runs; the game arms the pads again when the move is over.
  bool held = false;
  std::function<bool(Dir)> allows;                  // the move is possible now (bounds, open cell)
  std::function<void(Dir)> onMove;                  // one press, one move (river games)
  std::function<void(std::optional<Dir>)> onHold;   // the held direction changed (maze chase)
};

class DirectionPads {
 public:
  explicit DirectionPads(rounds::RoundScene& scene) : scene_(scene) {}
  // Shows both pad pictures and makes the areas `upButton`, `downButton`, `leftButton` and
  // `rightButton` in the scene's view. The areas start disarmed.
  void build(PadOptions o);
  void arm() { armed_ = true; }
  // Disarming also drops a held direction.
  void disarm();
  bool armed() const { return armed_; }
  std::optional<Dir> held() const { return held_; }
  eng::Ref<eng::Rect> area(Dir d) const { return areas_[int(d)]; }
  // Hides both pad pictures (the clean-up).
  void hide();

 private:
  bool touch(Dir d, const eng::TouchEvent& e);
  rounds::RoundScene& scene_;
  PadOptions opts_;
  eng::Ref<eng::Rect> areas_[4];
  bool armed_ = false;
  std::optional<Dir> held_;
};

}  // namespace arcade
