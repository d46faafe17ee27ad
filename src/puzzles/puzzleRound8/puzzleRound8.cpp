// `puzzleRound8`: the tilt marble maze. A marble lies on a walled board with blocks and holes; the
// tilt of the device is the gravity of the physics world, and the marble must roll from the start
// to the finish. A hole sends it back to the start while the clock runs on. Each slot works through
// thirty mazes in three bands with its own `marCount`; the menu's marble bonus game plays the same
// scene through all thirty.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "engine/display/shapes.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/sensors.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound8/rules.h"
#include "puzzles/rules.h"

namespace puzzles {
namespace {

namespace mz = marble;

constexpr double kUnitsPerMetre = 60;
constexpr double kPull = 20;    // metres per second squared at full tilt
constexpr double kIntro = 8000;
const char* const kHoleTag = "holeCentre";

class MarbleMaze : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override;
  void buildPuzzle() override;
  void inputChanged(bool on) override;
  void clockStarted() override;
  void roundLost() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  double cx() { return w() / 2; }
  double cy() { return h() / 2; }
  eng::Body staticBox(const eng::Ref<eng::DisplayObject>& obj, double bw, double bh, double friction, double bounce,
                      const std::string& tag = {}, double number = 0);
  void intro();
  // The world runs while nothing holds it: a fall, an extra-time rewind, a suspend, the solve.
  void holdWorld();
  void releaseWorld();
  void contact(const eng::Collision& c);
  void fall(double tag);
  void steer();

  mz::Chosen maze_;
  eng::Ref<eng::Image> marble_, holdFlat_, tilt_;
  eng::Body marbleBody_;
  std::vector<eng::Vec2> holes_;  // content positions, by tag
  eng::Vec2 start_{}, finish_{};
  int holds_ = 0;
  bool contactsOn_ = true, tiltOn_ = true, locked_ = false, rewindHeld_ = false, suspendHeld_ = false;
  bool clockGoing_ = false;
  // Scripted play: the way through, and how far along it the marble is.
  std::optional<mz::Solution> way_;
  size_t along_ = 0;
  eng::TimerHandle pilot_;
};

PuzzleOptions MarbleMaze::puzzleOptions() {
  const bool bonus = bonusGame();
  int& count = gd().marCount[slot()];
  const auto& files = app().files();
  maze_ = mz::chooseMaze(
      mz::mazeFor(count, roundPyramid(gd().multiDiff, gd().difficultyLevel), bonus),
      [&files](const std::string& name) { return files.read(eng::Dir::resource, name); },
      [&files](const std::string& name) { return files.exists(eng::Dir::resource, name); },
      [](int k, const std::string& why) { eng::logWarn(mz::folder(k) + " skipped: " + why); });
  count = maze_.number + 1;
  return {.info = "MAZE NUMBER " + std::to_string(maze_.number),
          .tick = 1000,
          .par = 10,
          .moneyFactor = 10,
          .intro = bonus ? 0.0 : kIntro,
          .channels = 9};
}

eng::Body MarbleMaze::staticBox(const eng::Ref<eng::DisplayObject>& obj, double bw, double bh, double friction,
                                double bounce, const std::string& tag, double number) {
  return bodyFor(obj, {.type = eng::BodyType::staticBody, .width = bw, .height = bh, .friction = friction,
                       .bounce = bounce, .tag = tag, .number = number});
}

void MarbleMaze::buildPuzzle() {
  auto& physics = app().physics();
  physics.setScale(kUnitsPerMetre);
  physics.setGravity(-kPull, 0);
  atCleanUp([this] {
    app().physics().setScale(eng::Physics::kDefaultScale);
    if (auto b = end.banner(rounds::Banner::gameOver)) b->isVisible = false;
  });
  const auto& l = maze_.layout;
  const double x0 = cx(), y0 = cy();
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = x0, .y = y0, .name = "mazeFrame"});
  view().image("marble/mazeBackdrop.png", {.w = 658, .h = 450, .x = x0, .y = y0, .name = "mazeBoard"});
  struct Wall {
    double ww, wh, dx, dy;
  };
  for (const Wall& wl : {Wall{658, 30, 0, -240}, Wall{658, 30, 0, 240}, Wall{30, 450, -346, 0}, Wall{30, 450, 346, 0}}) {
    auto r = view().rect({.w = wl.ww, .h = wl.wh, .x = x0 + wl.dx, .y = y0 + wl.dy, .visible = false});
    staticBox(r, wl.ww, wl.wh, 0.5, 0.3);
  }
  const std::string dir = mz::folder(maze_.number) + "/";
  for (size_t i = 0; i < l.blocks.size(); ++i) {
    const auto& b = l.blocks[i];
    auto img = view().image(dir + "block" + std::to_string(i + 1) + ".png",
                            {.w = b.w, .h = b.h, .x = x0 + b.x, .y = y0 + b.y, .name = "mazeBlock" + std::to_string(i + 1)});
    bodyFor(img, {.type = eng::BodyType::staticBody, .width = b.w, .height = b.h, .density = 1, .friction = 0.1, .bounce = 0.1});
  }
  holes_.assign(1, {});
  for (size_t j = 0; j < l.holes.size(); ++j) {
    const eng::Vec2 at{x0 + l.holes[j].x, y0 + l.holes[j].y};
    holes_.push_back(at);
    view().image("marble/hole.png", {.w = 42, .h = 42, .x = at.x, .y = at.y, .name = "hole" + std::to_string(j + 1)});
  }
  for (size_t j = 1; j < holes_.size(); ++j) {
    auto centre = view().circle({.x = holes_[j].x, .y = holes_[j].y, .visible = false, .radius = 2});
    bodyFor(centre, {.type = eng::BodyType::staticBody, .shape = eng::BodyShape::circle, .radius = 2, .friction = 0.3,
                     .bounce = 0, .tag = kHoleTag, .number = static_cast<double>(j)});
  }
  start_ = {x0 + l.start.x, y0 + l.start.y};
  finish_ = {x0 + l.finish.x, y0 + l.finish.y};
  view().image("marble/startHole.png", {.w = 42, .h = 42, .x = start_.x, .y = start_.y, .name = "mazeStart"});
  auto fin = view().image("marble/startHole.png", {.w = 42, .h = 42, .x = finish_.x, .y = finish_.y, .name = "mazeFinish"});
  staticBox(fin, mz::kFinishSide, mz::kFinishSide, 0.3, 0, kHoleTag, mz::kFinishTag);
  marble_ = view().image("marble/marble.png", {.w = 39, .h = 39, .x = start_.x, .y = start_.y, .name = "marble"});
  marbleBody_ = bodyFor(marble_, {.shape = eng::BodyShape::circle, .radius = mz::kMarbleRadius, .density = 1.2,
                                  .friction = 0, .bounce = 0.05, .fixedRotation = true, .sleepingAllowed = false});
  listeners.add(marbleBody_.onCollision([this](const eng::Collision& c) { contact(c); }));

  // The tilt steers from entry, through the introduction, until the round is decided.
  listeners.add(app().sensors().onAccelerometer([this](const eng::AccelEvent& e) {
    if (tiltOn_) app().physics().setGravity(-kPull * e.yGravity, -kPull * e.xGravity);
  }));
  // A suspend holds the world and the tilt as well as the clock, until the dim screen is touched.
  onHold([this](bool held) {
    if (held == suspendHeld_) return;
    suspendHeld_ = held;
    if (held) holdWorld();
    else releaseWorld();
  });
  if (!bonusGame()) intro();
}

// Two plaques drop in while the marble already rolls; the clock starts at the end (the frame).
void MarbleMaze::intro() {
  holdFlat_ = view().image("images/holdFlat.png", {.w = 530, .h = 58, .x = cx(), .y = 0, .alpha = 0, .name = "holdFlat"});
  tilt_ = view().image("images/tiltText.png", {.w = 496, .h = 132, .x = cx(), .y = 0, .alpha = 0, .name = "tiltText"});
  tweens.to(holdFlat_, {.time = 3000, .delay = 1000, .y = cy(), .alpha = 1, .ease = eng::Ease::outBounce}, [this] {
    tweens.to(holdFlat_, {.time = 1000, .alpha = 0});
    tweens.to(tilt_, {.time = 4000, .y = cy(), .alpha = 1, .ease = eng::Ease::outBounce});
  });
}

void MarbleMaze::clockStarted() {
  clockGoing_ = true;
  if (tilt_) tweens.to(tilt_, {.time = 2000, .alpha = 0});
}

// Time up brings the same maze again on the slot's next visit; a pass moves on.
void MarbleMaze::roundLost() { gd().marCount[slot()] -= 1; }

void MarbleMaze::holdWorld() {
  if (holds_++ == 0) app().physics().pause();
  tiltOn_ = !suspendHeld_ && !locked_;
}

void MarbleMaze::releaseWorld() {
  if (holds_ > 0 && --holds_ == 0) app().physics().resume();
  tiltOn_ = !suspendHeld_ && !locked_;
}

// An extra-time rewind holds the marble where it is (the tilt still sets the gravity) until the
// clock starts again. The round decided: the tilt and the contacts stop, and the marble rolls on
// under the last pull with nothing it touches counting.
void MarbleMaze::inputChanged(bool on) {
  if (!on && decided()) {
    locked_ = true;
    tiltOn_ = false;
    contactsOn_ = false;
    pilot_.cancel();
    if (rewindHeld_) {
      rewindHeld_ = false;
      if (!solved()) releaseWorld();
    }
    return;
  }
  if (!on && !rewindHeld_) {
    rewindHeld_ = true;
    holdWorld();
  } else if (on && rewindHeld_) {
    rewindHeld_ = false;
    releaseWorld();
  }
}

void MarbleMaze::contact(const eng::Collision& c) {
  if (c.phase != eng::ContactPhase::began || !contactsOn_ || c.otherTag != kHoleTag) return;
  fall(c.otherNumber);
}

void MarbleMaze::fall(double tag) {
  contactsOn_ = false;
  holdWorld();
  const bool home = tag == mz::kFinishTag;
  const int j = static_cast<int>(tag);
  const eng::Vec2 at = home ? finish_ : holes_.at(static_cast<size_t>(j));
  tweens.to(marble_, {.time = 500, .x = at.x, .y = at.y}, [this, home] {
    tweens.to(marble_, {.time = 500, .xScale = 0.4, .yScale = 0.4, .alpha = 0}, [this, home] {
      if (home) {
        // The world stays held to the end: the stars fly out and fade without spinning. A finish
        // reached before the clock has started starts it first, so the solve has a dial to pay.
        if (locked_) return;
        if (!clockGoing_) startClock();
        puzzleSolved();
        return;
      }
      if (locked_) {
        releaseWorld();  // decided during the fall: it ends on screen, the marble stays gone
        return;
      }
      marble_->x = start_.x;
      marble_->y = start_.y;
      tweens.to(marble_, {.time = 1000, .xScale = 1, .yScale = 1, .alpha = 1}, [this] {
        releaseWorld();
        if (!locked_) contactsOn_ = true;
        along_ = 0;
      });
    });
  });
}

// Scripted play towards a win: the tilt that steers the marble along the way the search found,
// set every frame.
std::vector<std::string> MarbleMaze::puzzleMoves() {
  if (pilot_ && pilot_.active()) return {};
  if (!way_) way_ = mz::solve(maze_.layout);
  if (!way_->solvable) return {};
  along_ = 0;
  pilot_ = timers.every(1000.0 / 30, 0, [this](int) { steer(); });
  return {};
}

void MarbleMaze::steer() {
  if (locked_ || !way_ || way_->path.empty()) return;
  const auto& path = way_->path;
  const double mx = marble_->x - cx(), my = marble_->y - cy();
  // The nearest point of the way a little ahead of where the marble was last.
  size_t best = along_;
  double bestD = 1e18;
  for (size_t i = along_ > 30 ? along_ - 30 : 0; i < std::min(path.size(), along_ + 120); ++i) {
    const double d = std::hypot(path[i].x - mx, path[i].y - my);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  along_ = best;
  const auto& aim = path[std::min(path.size() - 1, best + 10)];
  double dx = aim.x - mx, dy = aim.y - my;
  const double len = std::max(std::hypot(dx, dy), 1e-6);
  const double speed = std::min(150.0, 40 + bestD * 2 + len * 3);
  const eng::Vec2 v = marbleBody_ ? marbleBody_.linearVelocity() : eng::Vec2{};
  // A pull towards the wanted velocity, in metres per second squared.
  double ax = (dx / len * speed - v.x) * 6 / kUnitsPerMetre, ay = (dy / len * speed - v.y) * 6 / kUnitsPerMetre;
  const double mag = std::hypot(ax, ay);
  if (mag > kPull) {
    ax *= kPull / mag;
    ay *= kPull / mag;
  }
  // The pull (gx, gy) comes from the reading as (-20 y, -20 x).
  app().sensors().setTilt(-ay / kPull, -ax / kPull);
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound8", puzzles::MarbleMaze);
