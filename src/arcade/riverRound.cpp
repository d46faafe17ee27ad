// `riverRound`: RIVER RUN. The player steers the frog with the direction pads from the near bank
// across four lanes, riding the drifting logs, to the far bank, where four crocodiles guard
// three prizes; the frog carries one prize at a time back to the near bank. A coin adds its value
// in points, the heart a life. A fall or a bite costs only the prize carried and a few seconds.
// The points are paid at $1000 each when the clock has run out.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arcade/frame.h"
#include "arcade/river.h"
#include "arcade/rules.h"

namespace arcade {
namespace {

constexpr int kValue[4] = {0, 20, 10, 25};

// A lane's log: the travel of one pass, its time, and where it starts each pass.
struct Lane {
  double travel, ms;
  bool fromLeft;
};
constexpr Lane kLanes[5] = {{0, 0, true}, {1900, 14000, true}, {-1900, 10000, false}, {1900, 13000, true},
                            {-1900, 8000, false}};

class RiverRound : public SideGame {
 public:
  void show() override;
  // Scripted play: towards a win the frog crosses on the logs, takes a prize between the
  // crocodiles and carries it home; towards a loss it stays on the bank until the clock runs out.
  std::vector<std::string> playMoves(bool win) override;

 private:
  void build();
  void start();
  void pass(int lane);
  void bank(Carry what, int place);
  void restock();
  double laneStart(int lane) { return kLanes[lane].fromLeft ? -325 : w() + 325; }

  River river_{*this};
};

void RiverRound::show() {
  enterSideGame({.title = "RIVER RUN",
                 .titles = {{"images/riverText.png", 600, 81}},
                 .backdrop = &core::GUIGroup::riverBackdrop,
                 .music = "sounds/frogger.ogg",
                 .channels = 11,
                 .tick = 2400,
                 .record = {&core::Gamedata::riverHigh, &core::Gamedata::riverHighName},
                 .coinsChannel = 4,
                 .timeUpFadeMs = 4000,
                 .timeUpWaitMs = 4000,
                 .gravity = eng::Vec2{0, 0},
                 .build = [this] { build(); },
                 .onStart = [this] { start(); },
                 .onTimeUp = [this] { river_.disarmForGood(); },
                 .onStop =
                     [this] {
                       river_.stopPlay();
                       app().physics().setGravity(0, 10);
                     },
                 .cleanUp =
                     [this] {
                       river_.hide();
                       if (auto* g = core::GUI()) g->infoText->isVisible = false;
                     }});
}

void RiverRound::build() {
  for (const char* s : {"sounds/hold.ogg", "sounds/frog.ogg", "sounds/coinFlip.ogg", "sounds/bonus.ogg",
                        "sounds/splash.ogg", "sounds/crunch.ogg"})
    sfx(s);
  river_.build({.onBank = [this](Carry what, int place) { bank(what, place); },
                .restock = [this] { restock(); },
                .heartBackAfterFall = true});
}

void RiverRound::start() {
  for (int lane = 1; lane <= 4; ++lane) pass(lane);
  river_.startPlay();
}

void RiverRound::pass(int lane) {
  auto& g = gui();
  auto log = lane == 1 ? g.log1 : lane == 2 ? g.log2 : lane == 3 ? g.log3 : g.log4;
  tweens.to(log, {.time = kLanes[lane].ms, .x = log->x + kLanes[lane].travel, .ease = eng::Ease::linear},
            [this, lane, log] {
              log->x = laneStart(lane);
              if (!ended()) pass(lane);
            });
}

void RiverRound::bank(Carry what, int place) {
  if (what == Carry::coin) {
    auto coin = river_.coins[place].coin;
    playOn("sounds/coinFlip.ogg", 11);
    addPoints(kValue[place], /*show=*/false);
    tweens.to(coin, {.time = 1000, .x = 140, .y = h() - 93, .xScale = 1, .yScale = 1}, [this, coin] {
      showPoints();
      coin->isVisible = false;
      restock();
    });
    return;
  }
  playOn("sounds/bonus.ogg", 2);
  if (mine.lives < 5) ++mine.lives;
  keepWinnings();
  auto token = gui().livesHeart[std::clamp(mine.lives, 0, 5)];
  auto heart = river_.heart;
  const eng::Vec2 from{heart->x, heart->y};
  if (token) {
    const auto to = token->parent() ? token->parent()->localToContent({token->x, token->y}) : eng::Vec2{token->x, token->y};
    tweens.to(heart, {.time = 2000, .x = to.x, .y = to.y, .alpha = 0}, [heart] { heart->isVisible = false; });
  }
  flyTokenIn(token, from, 2000);
}

void RiverRound::restock() {
  for (int k = 1; k <= 3; ++k)
    if (!river_.coinGone(k)) return;
  // The coin of place 2 does not come back: from the first restock on the heart stands there.
  river_.restockCoin(1);
  river_.restockCoin(3);
  river_.restockHeart(2);
}

std::vector<std::string> RiverRound::playMoves(bool win) {
  if (!win || dimmed() || ended()) return {};
  return river_.crossingMove();
}

}  // namespace
}  // namespace arcade

ENG_REGISTER_SCENE("riverRound", arcade::RiverRound);
