// `riverRound2`: the river game of the menu's bonus page. The frog crosses the river of the river
// run against lives instead of the clock: turtles that dive share the lanes with the logs, the
// far bank's prizes change stage by stage and every stage makes the river faster, and each coin
// carried home is paid at once into the game's own money at $1000 a point. The best money ever
// reached is the game's record. Nothing of the player's pyramid game is read or changed.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frame.h"
#include "arcade/river.h"
#include "arcade/rules.h"
#include "core/coinShower.h"
#include "core/gui/status.h"
#include "rounds/mechanics/money.h"

namespace arcade {
namespace {

// Indexed by the place on the far bank, 1 to 3, so entry 0 only fills the gap. The coin of place 3
// is worth 25 points, which payOut turns into 25 money steps.
constexpr int kValue[4] = {0, 20, 10, 25};
constexpr int kStartLives = 3;

// One banked coin's payout: the $1000 steps still to pay and whether its record check has run.
struct Payout {
  // Counts down with each money step. The end of the game pays the remainder in one sum and sets
  // this to 0, so a tick that comes later adds nothing.
  int left = 0;
  bool checked = false;
};

// The river owns the frog, the rides and the prizes; this class moves the lanes, keeps lives,
// points and money, and decides when a stage is cleared. The river calls back into it through the
// options set in build.
class RiverRound2 : public rounds::RoundScene {
 public:
  void show() override;
  // Scripted play: towards a win the river run's crossing; towards a loss the frog hops into the
  // water wherever no log is in reach, until its lives are gone.
  std::vector<std::string> playMoves(bool win) override;

  // What tests read.
  int stage() const { return stage_; }
  double baseTime() const { return baseTime_; }
  int lives() const { return lives_; }

 private:
  core::GUIGroup& gui() { return *core::GUI(); }
  void build();
  void startPlay();
  void logPass(int lane, bool first);
  void turtlePass(int lane);
  void dive(int lane);
  // Stays true while the sinking frames play, because `under` is set only on the tick after the
  // last of them. Before the lane's first turtle pass `present` is false, so nothing can be
  // boarded there.
  bool turtleAfloat(int lane) const { return turtles_[lane].present && !turtles_[lane].under; }
  std::array<eng::Ref<eng::Image>, 9> turtleFrames(int lane);
  void bank(Carry what, int place);
  void payOut(int p);
  void recordCheck();
  void restock();
  bool loseLife();
  void gameOver();
  void ticker(int k);
  void redrawMoney() { moneyText_->setText(rounds::plainMoneyText(money_)); }

  River river_{*this};
  eng::Ref<eng::Text> pointsText_, moneyText_;
  eng::Ref<eng::Image> title_, banner_;
  core::Money money_ = 0, record_ = 0;
  std::string holder_;
  int points_ = 0, lives_ = kStartLives, stage_ = 1;
  double baseTime_ = 15000;
  bool over_ = false;
  struct Turtle {
    bool present = false, under = false;
    double dive = 0;
    eng::TimerHandle tests, diving;
    std::vector<eng::TweenHandle> moves;
  };
  std::array<eng::TweenHandle, 5> logMoves_;
  std::array<Turtle, 5> turtles_;
  std::vector<std::shared_ptr<Payout>> payouts_;
  eng::Ref<eng::Group> thrown_;
};

void RiverRound2::show() {
  enterRound({.channels = 11, .withPlayers = true, .physics = true, .clearLevelComplete = false});
  if (!core::GUI()) core::loadGUI().show();
  // No pull while the frog crosses; gameOver sets gravity back to 10.
  app().physics().setGravity(0, 0);
  auto music = loadStream("sounds/frogger.ogg");
  auto& g = gui();
  g.toBack();
  g.riverBackdrop->isVisible = true;
  if (g.stoneWheel) g.stoneWheel->isVisible = true;
  if (g.stoneWheel2) g.stoneWheel2->isVisible = true;
  for (auto& c : g.clocks)
    if (c) c->isVisible = false;
  record_ = gamedata.riverHighScore;
  // Until this game has a record holder of its own, the river run's holder is shown.
  holder_ = gamedata.riverHighScoreName.value_or(gamedata.riverHighName);
  g.infoText->setText("HIGH SCORE");
  g.infoText->isVisible = true;
  timers.every(2000, 0, [this](int k) { ticker(k); });

  const double w = this->w(), h = this->h();
  view().image("images/moneyBag.png", {.w = 171, .h = 132, .x = 110, .y = h - 98, .name = "moneyBag"});
  pointsText_ = view().text({.text = "0", .x = 156, .y = h - 84, .w = 60, .h = 50, .size = 40,
                             .color = {0, 0.25f, 0.25f, 1}, .name = "points"});
  build();
  auto plates = core::namePlate(view(), pl());
  plates.setCovers(gamedata);
  moneyText_ = view().text({.text = rounds::plainMoneyText(0), .x = w / 2 + 22, .y = 78, .w = 360, .h = 100,
                            .size = 52, .color = core::hudGreen, .name = "gameMoney"});
  // The game's own three lives on the display.
  for (int i = 1; i <= 5; ++i)
    if (g.livesHeart[i]) {
      // The display outlives the scene and loseLife fades these tokens to 0, so opacity has to be
      // reset along with visibility.
      g.livesHeart[i]->alpha = 1;
      g.livesHeart[i]->isVisible = i <= kStartLives;
    }
  thrown_ = view().group({.name = "thrownCoins"});
  title_ = view().image("images/riverText.png", {.w = 600, .h = 81, .x = w / 2, .y = 0, .alpha = 0, .name = "titlePicture"});
  // Logs, turtles and pads wait for the title to land, 5 seconds after the scene opens.
  tweens.to(title_, {.time = 5000, .y = h / 2, .alpha = 1, .ease = eng::Ease::outBounce}, [this] { startPlay(); });
  banner_ = view().image("images/gameOver1.png", {.w = 600, .h = 222, .x = w / 2, .y = -144, .alpha = 0, .name = "gameOverBanner"});
  playMusic(music, vol);
  atCleanUp([this] {
    river_.hide();
    for (int lane = 1; lane <= 4; ++lane) {
      turtles_[lane].tests.cancel();
      turtles_[lane].diving.cancel();
    }
    if (auto* gp = core::GUI()) {
      gp->infoText->isVisible = false;
      if (gp->stoneWheel) gp->stoneWheel->isVisible = false;
    }
  });
}

void RiverRound2::build() {
  for (const char* s : {"sounds/hold.ogg", "sounds/frog.ogg", "sounds/coinFlip.ogg", "sounds/bonus.ogg",
                        "sounds/splash.ogg", "sounds/crunch.ogg"})
    sfx(s);
  river_.turtleAfloat = [this](int lane) { return turtleAfloat(lane); };
  river_.build({.onBank = [this](Carry what, int place) { bank(what, place); },
                .onLoss = [this](bool) { return loseLife(); },
                .restock = [this] { restock(); },
                .heartBackAfterFall = false});
  for (int lane = 1; lane <= 4; ++lane)
    for (auto& f : turtleFrames(lane))
      if (f) {
        // The first pass of a lane brings a log alone, so the turtles wait hidden off the left
        // edge until the second. The null test above is needed in any case, as slot 0 of the array
        // is empty.
        f->x = -825;
        f->isVisible = false;
      }
}

// Puts frame i at index i and leaves index 0 empty, so callers loop from 1 or test for null. The
// entries refer to the shared pictures, so moving one moves what is on screen.
std::array<eng::Ref<eng::Image>, 9> RiverRound2::turtleFrames(int lane) {
  auto& g = gui();
  auto& set = lane == 1 ? g.turtle1 : lane == 2 ? g.turtle2 : lane == 3 ? g.turtle3 : g.turtle4;
  std::array<eng::Ref<eng::Image>, 9> frames;
  for (int i = 1; i <= 8; ++i) frames[i] = set[i];
  return frames;
}

void RiverRound2::startPlay() {
  tweens.to(title_, {.time = 2000, .y = 0, .alpha = 0, .ease = eng::Ease::outCubic});
  river_.startPlay();
  // Each lane draws its own delay, which keeps the four from starting in step.
  for (int lane = 1; lane <= 4; ++lane) timers.after(app().random(1, 6000), [this, lane] { logPass(lane, true); });
}

// Each finished pass starts the next one, until `over_` breaks the chain. The first pass sets off
// from wherever the log stands and brings no turtle.
void RiverRound2::logPass(int lane, bool first) {
  if (over_) return;
  auto& g = gui();
  auto log = lane == 1 ? g.log1 : lane == 2 ? g.log2 : lane == 3 ? g.log3 : g.log4;
  if (!first) {
    const int r = app().random(1, 600);
    // Odd lanes run rightward and even lanes leftward. The random distance makes the gap before
    // the log appears, and since the time of a pass is fixed, a longer gap also means a faster
    // log: in lane 1, r = 600 gives 2500 units to cover instead of about 1900.
    log->x = lane % 2 ? -300.0 - r : w() + 1425 + r;
    turtlePass(lane);
  }
  // Read once per pass, so a new stage speeds up a lane only from its next pass. At 15000 the four
  // lanes take 16, 15, 18 and 14 seconds; at the floor of 5000 they take 6, 5, 8 and 4.
  const double T = baseTime_;
  const double ms = lane == 1 ? T + 1000 : lane == 2 ? T : lane == 3 ? T + 3000 : T - 1000;
  logMoves_[lane] = tweens.to(log, {.time = ms, .x = lane % 2 ? 1600.0 : -200.0, .ease = eng::Ease::linear},
                              [this, lane] { logPass(lane, false); });
}

// Sends the lane's turtle across with a fresh diving point. Timers and moves of the previous pass
// are cancelled first, as a leftover dive would change the frames and sink the new turtle.
void RiverRound2::turtlePass(int lane) {
  auto& t = turtles_[lane];
  t.tests.cancel();
  t.diving.cancel();
  t.present = true;
  t.under = false;
  const bool rightward = lane % 2 == 1;
  t.dive = rightward ? app().random(600, 1200) : app().random(300, 1000);
  const double T = baseTime_;
  auto frames = turtleFrames(lane);
  for (auto& m : t.moves) m.cancel();
  t.moves.clear();
  // All eight frames travel together and only one is visible, so the dive can switch pictures
  // without placing them.
  for (int i = 1; i <= 8; ++i) {
    auto& f = frames[i];
    if (!f) continue;
    f->x = rightward ? 0 : 1600;
    f->isVisible = i == 1;
    t.moves.push_back(tweens.to(f, {.time = T - 1000, .x = rightward ? 1600.0 : -200.0, .ease = eng::Ease::linear}));
  }
  // Looks at the position twice a second, so the dive starts a little past the drawn point. With T
  // = 15000 a rightward turtle covers 1600 in 14 seconds; for a point of 900 the check at 8
  // seconds is the first to pass, at about 914.
  t.tests = timers.every(500, std::max(1, int(T / 500)), [this, lane, rightward](int) {
    auto& tt = turtles_[lane];
    const double x = turtleFrames(lane)[1]->x;
    if (rightward ? x > tt.dive : x < tt.dive) {
      tt.tests.cancel();
      dive(lane);
    }
  });
}

// Ticks 1 to 8 show one sinking frame each and tick 9 hides the last, 1.8 seconds in all. A frog
// can still ride or board during the first eight.
void RiverRound2::dive(int lane) {
  turtles_[lane].diving = timers.every(200, 9, [this, lane](int k) {
    auto frames = turtleFrames(lane);
    if (k <= 8) {
      for (int i = 1; i <= 8; ++i)
        if (frames[i]) frames[i]->isVisible = i == k;
      return;
    }
    if (frames[8]) frames[8]->isVisible = false;
    // Set before the river is told, so that turtleAfloat already answers no when the ride is
    // ended.
    turtles_[lane].under = true;
    river_.turtleDived(lane);
  });
}

void RiverRound2::bank(Carry what, int place) {
  if (what == Carry::coin) {
    auto coin = river_.coins[place].coin;
    playOn("sounds/coinFlip.ogg", 11);
    // Added at once, but the display changes only when the coin reaches the bag a second later.
    points_ += kValue[place];
    tweens.to(coin, {.time = 1000, .x = 140, .y = h() - 93, .xScale = 1, .yScale = 1}, [this, coin, place] {
      pointsText_->setText(std::to_string(points_));
      coin->isVisible = false;
      payOut(kValue[place]);
      timers.after(1500, [this] { restock(); });
    });
    return;
  }
  playOn("sounds/bonus.ogg", 2);
  // At five lives the count stays, and the heart still flies to the fifth token.
  if (lives_ < 5) ++lives_;
  auto token = gui().livesHeart[std::clamp(lives_, 0, 5)];
  auto heart = river_.heart;
  if (!token) return;
  const auto to = token->parent() ? token->parent()->localToContent({token->x, token->y}) : eng::Vec2{token->x, token->y};
  tweens.to(heart, {.time = 1000, .x = to.x, .y = to.y, .alpha = 0});
  // The token may sit in a group with its own coordinates, so the heart's position is converted
  // before the token is placed there. The two then fly home together, one fading out as the other
  // fades in.
  const auto from = token->parent() ? token->parent()->contentToLocal({heart->x, heart->y}) : eng::Vec2{heart->x, heart->y};
  const double homeX = token->x, homeY = token->y;
  token->x = from.x;
  token->y = from.y;
  token->alpha = 0;
  token->isVisible = true;
  tweens.to(token, {.time = 1000, .x = homeX, .y = homeY, .alpha = 1}, [this, heart] {
    heart->isVisible = false;
    timers.after(1500, [this] { restock(); });
  });
}

// Runs two countdowns of p steps, 150 ms apart: points fall as coins are thrown, and money rises a
// second later, when the first coin lands. For 20 points the money is complete after 4 seconds and
// the record check follows at 6. The check comes after the last step for each of the coin values
// 10, 20 and 25.
void RiverRound2::payOut(int p) {
  auto pay = std::make_shared<Payout>(Payout{.left = p});
  payouts_.push_back(pay);
  timers.every(150, p, [this](int) {
    const int a = app().random(-360, 360);
    auto coin = core::makeCoin(*thrown_, {w() / 2 - 550, 0.84 * h()}, "thrownCoin");
    coin->isVisible = true;
    coin->play();
    tweens.to(coin, {.time = 1000, .x = w() - 550 + a, .y = 0.15 * h() + 84}, [coin] { coin->removeSelf(); });
    points_ = std::max(0, points_ - 1);
    pointsText_->setText(std::to_string(points_));
  });
  timers.after(1000, [this, pay, p] {
    timers.every(150, p, [this, pay](int) {
      if (pay->left <= 0) return;
      --pay->left;
      money_ += kMoneyPerPoint;
      redrawMoney();
    });
  });
  timers.after(300.0 * p, [this, pay] {
    if (pay->checked) return;
    pay->checked = true;
    recordCheck();
  });
}

void RiverRound2::recordCheck() {
  // A tie keeps the old holder. As `record_` rises with the money, calling this again with the
  // same sum changes nothing.
  if (money_ <= record_) return;
  record_ = money_;
  holder_ = pl().currentPlayers[slot()];
  gamedata.riverHighScore = record_;
  // The bonus game's record keeps a holder of its own; the river run's stays with its record.
  gamedata.riverHighScoreName = holder_;
}

// Moves on only when every prize of the current stage is gone; a carried one still counts as
// there. Repeated calls are harmless, since the new stage's coins are standing by then.
void RiverRound2::restock() {
  if (over_) return;
  const FarBank now = stageBank(stage_);
  for (int k = 1; k <= 3; ++k)
    if (now.coin[k] && !river_.coinGone(k)) return;
  if (now.heart && !river_.heartGone()) return;
  const FarBank next = stageBank(stage_ + 1);
  for (int k = 1; k <= 3; ++k) {
    if (next.coin[k]) river_.restockCoin(k);
    else {
      river_.coins[k].coin->isVisible = false;
      river_.coins[k].label->isVisible = false;
      // Marks a place the next stage leaves empty as taken.
      river_.coins[k].standing = false;
    }
  }
  if (next.heart) river_.restockHeart(next.heart);
  // Must come before the increment, because the step depends on the stage just cleared.
  baseTime_ = nextBaseTime(stage_, baseTime_);
  ++stage_;
}

// The count may fall to 0 and the frog still returns; only -1 ends the game. Three lives thus
// allow four losses if no heart is banked. The token to fade is the one just lost: going from 3 to
// 2 fades token 3.
bool RiverRound2::loseLife() {
  --lives_;
  if (lives_ >= 0) {
    if (auto lost = gui().livesHeart[std::clamp(lives_ + 1, 0, 5)]) tweens.to(lost, {.time = 2000, .alpha = 0});
    return true;
  }
  gameOver();
  return false;
}

void RiverRound2::gameOver() {
  if (over_) return;
  // Set first, so delayed lane starts and restocks that fire later return at once.
  over_ = true;
  river_.disarmForGood();
  tweens.to(banner_, {.time = 3000, .y = h() / 2, .alpha = 1, .ease = eng::Ease::outBounce});
  // The river stands still: no more passes, tests or dives.
  river_.stopPlay();
  app().physics().setGravity(0, 10);
  for (int lane = 1; lane <= 4; ++lane) {
    turtles_[lane].tests.cancel();
    logMoves_[lane].cancel();
    for (auto& m : turtles_[lane].moves) m.cancel();
  }
  app().audio().fadeOut(core::kMusicChannel, 4000);
  // Payouts keep running during this wait. The final record check has to follow the settling and
  // precede the save, or the last steps would be missing from the stored record.
  timers.after(5000, [this] {
    // Whatever is still being paid out counts before the save, and so does its record check.
    for (auto& pay : payouts_) {
      money_ += kMoneyPerPoint * pay->left;
      pay->left = 0;
      pay->checked = true;
    }
    redrawMoney();
    recordCheck();
    saveGamedata();
    goTo("menu", 1000);
  });
}

void RiverRound2::ticker(int k) {
  auto& info = gui().infoText;
  switch (k % 3) {
    case 1: info->setText(rounds::plainMoneyText(record_)); break;
    case 2: info->setText(holder_); break;
    default: info->setText("HIGH SCORE"); break;
  }
}

std::vector<std::string> RiverRound2::playMoves(bool win) {
  if (over_ || !river_.inPlay || !river_.pads.armed()) return {};
  if (win) return river_.crossingMove();
  // Into the water: a hop onto a lane where nothing is in reach.
  if (river_.row == kNearBank && !river_.rideInReach(1, -40)) return {"upButton"};
  return {};
}

}  // namespace
}  // namespace arcade

ENG_REGISTER_SCENE("riverRound2", arcade::RiverRound2);
