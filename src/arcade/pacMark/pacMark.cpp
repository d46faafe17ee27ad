// The maze chase: Mark walks a 14 x 9 maze on the held direction pads eating coins ($1000 each,
// paid as each coin lands), two mummies walk their rounds and knock him back to his start cell,
// the cleared maze brings out a heart and then a pass token, each laying the coins again. It ends
// only when the clock runs out, on the side-game frame.
#include <algorithm>
#include <array>
#include <deque>
#include <optional>

#include "arcade/frame.h"
#include "arcade/pacMark/rules.h"
#include "core/coinShower.h"
#include "engine/app.h"
#include "engine/log.h"

namespace arcade {

namespace pm = arcade::pacMark;

namespace {

constexpr double kStepMs = 250;     // Mark's glide from cell to cell
constexpr double kMummyStepMs = 500;
constexpr double kFrameMs = 150;    // a mummy's walking frames
constexpr double kProtectionMs = 5000;

pm::Dir dirOf(Dir d) {
  switch (d) {
    case Dir::up: return pm::Dir::up;
    case Dir::down: return pm::Dir::down;
    case Dir::left: return pm::Dir::left;
    case Dir::right: return pm::Dir::right;
  }
  return pm::Dir::none;
}

const char* padName(pm::Dir d) {
  switch (d) {
    case pm::Dir::up: return "upButton";
    case pm::Dir::down: return "downButton";
    case pm::Dir::left: return "leftButton";
    default: return "rightButton";
  }
}

}  // namespace

class MazeChase : public SideGame {
 public:
  void show() override;
  std::vector<std::string> playMoves(bool win) override;

 private:
  bool busy() const { return knocked_ || relaying_; }
  struct Mummy {
    std::vector<int> path;
    int home = 1;
    int index = 1;        // the next path entry, from 1
    double headedX = 0;   // the x of the cell it last headed for
    bool facingLeft = false;
    std::array<eng::Ref<eng::Image>, 3> left, right;
    std::vector<eng::TweenHandle> glides;
    eng::TimerHandle round, frames, restart;
  };

  void readBoard();
  void build();
  void start();
  void stop();
  void cleanUp();
  void layCoins();
  void relay();
  void frame();
  void stepMark(pm::Dir d, int to);
  void eatCoin(int cell);
  void coinLanded(int k);
  void takeHeart();
  void takePass();
  void knockDown();
  void startRound(Mummy& m);
  void mummyStep(Mummy& m);
  void sendHome(Mummy& m);
  void glideMummy(Mummy& m, eng::Vec2 to);
  std::vector<eng::Ref<eng::Image>> allMummyPictures();
  eng::Vec2 centre(int cell) { return {pm::centreX(cell, w()), pm::centreY(cell, h())}; }
  void placeMark(int cell);

  pm::Board board_;
  std::vector<int> coinAt_;  // per cell: the coin's index into coins_, -1 none
  std::vector<eng::Ref<eng::Sprite>> coins_;
  int cell_ = pm::kStartCell;
  std::optional<pm::Dir> held_;
  bool stepReady_ = true, knocked_ = false, relaying_ = false, rewardsOn_ = true, playing_ = false;
  int eaten_ = 0;
  eng::Ref<eng::Image> markL_, markR_, heart_, pass_;
  bool heartShown_ = false, heartTaken_ = false, passShown_ = false, passTaken_ = false;
  std::vector<eng::TweenHandle> markGlides_;
  std::array<Mummy, 2> mummies_;
  eng::Subscription perFrame_;
  DirectionPads pads_{*this};
  eng::Ref<eng::Image> lifeIcon_;
};

void MazeChase::show() {
  enterSideGame({.title = "PAC MARK",
                 .titles = {{"images/mummyText.png", 600, 81}},
                 .backdrop = &core::GUIGroup::pacMarkBackground,
                 .music = "sounds/mazetune.ogg",
                 .channels = 5,
                 .tick = 2200,
                 .points = false,
                 .timeUpFadeMs = 4000,
                 .timeUpWaitMs = 4000,
                 .noPointsFinishMs = 2000,
                 .physicsScale = 60,
                 .gravity = eng::Vec2{0, 0},
                 .build = [this] { build(); },
                 .onStart = [this] { start(); },
                 .onStop = [this] { stop(); },
                 .cleanUp = [this] { cleanUp(); }});
  // Only the clock's first face shows behind the disc until the start.
  if (auto* g = core::GUI(); g && g->clocks[1]) g->clocks[1]->isVisible = true;
}

// The layout: a refused file (logged once) leaves only Mark's start cell open, so the game runs
// its clock with nothing to eat rather than reading out of range.
void MazeChase::readBoard() {
  std::string why = "missing";
  auto text = app().files().read(eng::Dir::resource, "pacMaze.txt");
  std::optional<pm::Board> b = text ? pm::parseBoard(*text, &why) : std::nullopt;
  if (!b) {
    eng::logError("pacMaze.txt refused: " + why);
    b.emplace();
    b->open[pm::kStartCell] = true;
  }
  board_ = *b;
}

void MazeChase::build() {
  for (const char* s : {"sounds/coinFlip.ogg", "sounds/bonus.ogg", "sounds/scream.ogg"}) sfx(s);
  readBoard();
  for (int k = 0; k < 2; ++k) {
    Mummy& m = mummies_[k];
    m.home = k == 0 ? pm::kHome1 : pm::kHome2;
    const std::string file = k == 0 ? "pacPath1.txt" : "pacPath2.txt";
    std::string why = "missing";
    auto text = app().files().read(eng::Dir::resource, file);
    auto path = text ? pm::parsePath(*text, &why) : std::nullopt;
    if (path) m.path = *path;
    else eng::logError(file + " refused: " + why);
  }

  // The coins, made once and reused by every laying.
  coinAt_.assign(pm::kCells + 1, -1);
  auto coinLayer = view().group({.name = "pacCoins"});
  for (int i = 0; i < pm::kCoins; ++i) {
    auto c = core::makeCoin(*coinLayer, centre(pm::kStartCell), "pacCoin");
    c->xScale = c->yScale = 0.5;
    coins_.push_back(c);
  }
  heart_ = view().image("images/heart.png", {.w = 46, .h = 47, .x = centre(pm::kRewardCell).x,
                                             .y = centre(pm::kRewardCell).y, .visible = false, .name = "mazeHeart"});
  pass_ = view().image("images/passToken.png", {.w = 46, .h = 46, .x = centre(pm::kRewardCell).x,
                                                .y = centre(pm::kRewardCell).y, .visible = false, .name = "mazePass"});

  // The mummies: three frames each way, all at home, the right-facing ones stacked and shown.
  for (auto& m : mummies_) {
    auto at = centre(m.home);
    for (int f = 0; f < 3; ++f) {
      m.left[f] = view().image("images/mummyL" + std::to_string(f + 1) + ".png",
                               {.w = 44, .h = 70, .x = at.x, .y = at.y, .visible = false, .name = "mummy"});
      m.right[f] = view().image("images/mummyR" + std::to_string(f + 1) + ".png",
                                {.w = 44, .h = 70, .x = at.x, .y = at.y, .name = "mummy"});
    }
    m.headedX = at.x;
    bodyFor(m.left[0], {.type = eng::BodyType::dynamicBody, .fixedRotation = true, .isSensor = true, .tag = "mummy"});
  }

  // Mark, facing right; the left-facing picture carries his body, shown or not.
  auto at = centre(pm::kStartCell);
  markL_ = view().image("images/pacMarkL.png", {.w = 38, .h = 69, .x = at.x, .y = at.y, .visible = false, .name = "markLeft"});
  markR_ = view().image("images/pacMarkR.png", {.w = 38, .h = 69, .x = at.x, .y = at.y, .name = "markRight"});
  if (auto body = bodyFor(markL_, {.type = eng::BodyType::dynamicBody, .fixedRotation = true, .tag = "mark"}))
    listeners.add(body.onCollision([this](const eng::Collision& c) {
      if (c.phase == eng::ContactPhase::began && c.otherTag == "mummy" && !knocked_) knockDown();
    }));

  pads_.build({.upDownAlpha = 1,
               .held = true,
               .allows = [this](Dir d) { return !busy() && board_.stepTo(cell_, dirOf(d)) != 0; },
               .onHold =
                   [this](std::optional<Dir> d) {
                     held_ = d ? std::optional(dirOf(*d)) : std::nullopt;
                     if (d == Dir::left || d == Dir::right) {
                       markL_->isVisible = *d == Dir::left;
                       markR_->isVisible = *d == Dir::right;
                     }
                   }});
  pads_.arm();
}

void MazeChase::start() {
  playing_ = true;
  for (auto& m : mummies_) startRound(m);
  layCoins();
  stepReady_ = true;
  perFrame_ = listeners.add(app().input().onFrame([this](double) { frame(); }));
}

void MazeChase::stop() {
  rewardsOn_ = false;
  playing_ = false;
  pads_.disarm();
  held_.reset();
  perFrame_.remove();
}

void MazeChase::cleanUp() {
  pads_.hide();
  if (auto* g = core::GUI()) {
    if (g->infoText) g->infoText->isVisible = false;
    if (g->pacMarkBackground) g->pacMarkBackground->isVisible = false;
  }
  if (lifeIcon_) lifeIcon_->alpha = 1;
}

void MazeChase::layCoins() {
  coinAt_.assign(pm::kCells + 1, -1);
  auto order = pm::layingOrder(board_);
  for (size_t k = 0; k < coins_.size(); ++k) {
    auto& c = coins_[k];
    if (k >= order.size()) {
      c->isVisible = false;
      continue;
    }
    auto at = centre(order[k]);
    c->x = at.x;
    c->y = at.y;
    c->xScale = c->yScale = 0.5;
    c->isVisible = true;
    c->play();
    coinAt_[order[k]] = int(k);
  }
  relaying_ = false;
}

// The coins laid anew after a reward: the layout read again, the count from 0, Mark held for a
// second while they appear.
void MazeChase::relay() {
  readBoard();
  eaten_ = 0;
  relaying_ = true;
  held_.reset();
  timers.after(1000, [this] { layCoins(); });
}

void MazeChase::frame() {
  for (auto& m : mummies_)
    if (!m.path.empty() && m.index > int(m.path.size())) sendHome(m);
  if (busy() || !stepReady_ || !held_) return;
  if (int to = board_.stepTo(cell_, *held_)) stepMark(*held_, to);
}

void MazeChase::stepMark(pm::Dir d, int to) {
  stepReady_ = false;
  cell_ = to;
  auto at = centre(to);
  markGlides_.clear();
  markGlides_.push_back(tweens.to(markL_, {.time = kStepMs, .x = at.x, .y = at.y, .ease = eng::Ease::linear}));
  markGlides_.push_back(tweens.to(markR_, {.time = kStepMs, .x = at.x, .y = at.y, .ease = eng::Ease::linear},
                                  [this] { stepReady_ = true; }));
  eatCoin(to);
  if (pm::takesReward(to, d) && rewardsOn_) {
    if (heartShown_ && !heartTaken_) takeHeart();
    else if (passShown_ && !passTaken_) takePass();
  }
}

void MazeChase::eatCoin(int cell) {
  const int k = coinAt_[cell];
  if (k < 0) return;
  coinAt_[cell] = -1;
  auto coin = coins_[k];
  playAnywhere("sounds/coinFlip.ogg");
  tweens.to(coin, {.time = 200, .x = w() / 2, .y = 0.15 * h(), .xScale = 1, .yScale = 1},
            [this, k] { coinLanded(k); });
}

void MazeChase::coinLanded(int k) {
  mine.score += kMoneyPerPoint;
  redrawMoney();
  coins_[k]->isVisible = false;
  if (++eaten_ != pm::kCoins) return;
  if (!heartShown_ && !heartTaken_) {
    heartShown_ = true;
    heart_->isVisible = true;
  } else if (!passShown_ && !passTaken_) {
    passShown_ = true;
    pass_->isVisible = true;
  }
}

void MazeChase::takeHeart() {
  heartTaken_ = true;
  playOn("sounds/bonus.ogg", 3);
  if (mine.lives < 5) ++mine.lives;
  keepWinnings();
  auto& g = gui();
  lifeIcon_ = g.livesHeart[std::clamp(mine.lives, 0, 5)];
  if (lifeIcon_) {
    auto to = lifeIcon_->contentCenter();
    tweens.to(heart_, {.time = 500, .x = to.x, .y = to.y, .alpha = 0}, [this] { heart_->isVisible = false; });
    lifeIcon_->alpha = 0;
    lifeIcon_->isVisible = true;
    tweens.to(lifeIcon_, {.time = 750, .alpha = 1});
  }
  relay();
}

void MazeChase::takePass() {
  passTaken_ = true;
  playOn("sounds/bonus.ogg", 4);
  if (mine.Pass < 5) ++mine.Pass;
  keepWinnings();
  tweens.to(pass_, {.time = 500, .alpha = 0}, [this] { pass_->isVisible = false; });
  flyTokenIn(gui().passToken[std::clamp(mine.Pass, 0, 5)], centre(pm::kRewardCell), 750);
  relay();
}

void MazeChase::placeMark(int cell) {
  auto at = centre(cell);
  for (auto& p : {markL_, markR_}) {
    p->x = at.x;
    p->y = at.y;
  }
}

// A mummy's touch: Mark falls over, is carried back to his start cell and stands there for five
// seconds that no mummy can knock him down in.
void MazeChase::knockDown() {
  knocked_ = true;
  held_.reset();
  app().physics().pause();
  for (auto& t : markGlides_) t.cancel();
  markGlides_.clear();
  const double factor = vol > 0 ? std::min(1.0, 2 * vol) / vol : 1;
  playOn("sounds/scream.ogg", 2, factor);
  const bool left = markL_->isVisible;
  auto shown = left ? markL_ : markR_;
  tweens.to(shown, {.time = 2000, .rotation = left ? 90.0 : -90.0}, [this, shown] {
    for (auto& p : allMummyPictures()) p->rotation = 0;
    auto home = centre(pm::kStartCell);
    tweens.to(shown, {.time = 2000, .x = home.x, .y = home.y, .rotation = 0.0}, [this] {
      cell_ = pm::kStartCell;
      placeMark(cell_);
      markL_->rotation = markR_->rotation = 0;
      markL_->alpha = markR_->alpha = 0.7;
      knocked_ = false;
      stepReady_ = true;
      timers.after(kProtectionMs, [this] {
        app().physics().resume();
        markL_->alpha = markR_->alpha = 1;
      });
    });
  });
}

std::vector<eng::Ref<eng::Image>> MazeChase::allMummyPictures() {
  std::vector<eng::Ref<eng::Image>> all;
  for (auto& m : mummies_) {
    all.insert(all.end(), m.left.begin(), m.left.end());
    all.insert(all.end(), m.right.begin(), m.right.end());
  }
  return all;
}

void MazeChase::glideMummy(Mummy& m, eng::Vec2 to) {
  for (auto& g : m.glides) g.cancel();
  m.glides.clear();
  for (auto* set : {&m.left, &m.right})
    for (auto& p : *set) m.glides.push_back(tweens.to(p, {.time = kMummyStepMs, .x = to.x, .y = to.y, .ease = eng::Ease::linear}));
}

void MazeChase::startRound(Mummy& m) {
  if (m.path.empty()) return;
  for (auto& g : m.glides) g.cancel();
  m.glides.clear();
  m.index = 1;
  m.round.cancel();
  m.round = timers.every(kMummyStepMs, int(m.path.size()), [this, &m](int) { mummyStep(m); });
}

void MazeChase::mummyStep(Mummy& m) {
  if (m.index < 1 || m.index > int(m.path.size())) return;
  const int next = m.path[m.index - 1];
  const auto at = centre(next);
  m.facingLeft = at.x < m.headedX;
  for (auto& p : m.left) p->isVisible = false;
  for (auto& p : m.right) p->isVisible = false;
  auto& set = m.facingLeft ? m.left : m.right;
  set[0]->isVisible = true;
  if (!m.facingLeft)
    for (auto& p : allMummyPictures()) p->rotation = 0;
  // Three frame changes 150 ms apart: 1 to 2, 2 to 3, 3 to 1.
  m.frames.cancel();
  m.frames = timers.every(kFrameMs, 3, [&m, &set](int k) {
    for (auto& p : set) p->isVisible = false;
    set[k % 3]->isVisible = true;
  });
  glideMummy(m, at);
  m.headedX = at.x;
  ++m.index;
}

// Past the end of its path: home in 500 ms, and the next round 500 ms later.
void MazeChase::sendHome(Mummy& m) {
  m.index = 1;
  m.round.cancel();
  glideMummy(m, centre(m.home));
  m.headedX = centre(m.home).x;
  m.restart.cancel();
  m.restart = timers.after(kMummyStepMs, [this, &m] {
    if (playing_) startRound(m);
  });
}

// Scripted play towards a win: the shortest walk to the nearest coin (or to the heart or pass
// token, entered from the left or from above), one pad tap a cell.
std::vector<std::string> MazeChase::playMoves(bool win) {
  if (!win || !playing_ || ended() || dimmed() || busy() || !stepReady_) return {};
  std::array<int, pm::kCells + 1> from{};
  std::array<pm::Dir, pm::kCells + 1> how{};
  std::deque<int> queue{cell_};
  from[cell_] = cell_;
  const bool reward = (heartShown_ && !heartTaken_) || (passShown_ && !passTaken_);
  int target = 0;
  while (!queue.empty() && !target) {
    int c = queue.front();
    queue.pop_front();
    for (auto d : {pm::Dir::up, pm::Dir::down, pm::Dir::left, pm::Dir::right}) {
      int n = board_.stepTo(c, d);
      if (!n) continue;
      // The reward cell counts only when entered the right way, however it was first reached.
      auto onChain = [&](int at) {
        for (; at != cell_; at = from[at])
          if (at == n) return true;
        return false;
      };
      if (reward && pm::takesReward(n, d) && n != cell_ && !onChain(c)) {
        from[n] = c;
        how[n] = d;
        target = n;
        break;
      }
      if (from[n]) continue;
      from[n] = c;
      how[n] = d;
      if (coinAt_[n] >= 0) {
        target = n;
        break;
      }
      queue.push_back(n);
    }
  }
  if (!target) return {};
  while (from[target] != cell_) target = from[target];
  return {padName(how[target])};
}

}  // namespace arcade

ENG_REGISTER_SCENE("pacMark", arcade::MazeChase);
