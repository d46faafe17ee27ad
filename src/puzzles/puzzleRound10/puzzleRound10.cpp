// `puzzleRound10`: the shape path. A board of 48 shapes runs from a start cell on the left to an
// end cell on the right; each step goes to a neighbouring cell of the same colour or the same
// shape. Three wrong steps cost a heart each; the fourth loses the round and a life.
#include <string>
#include <vector>

#include "core/sceneframe.h"
#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound10/rules.h"

namespace puzzles {
namespace {

using namespace shapePath;

constexpr int kBeepChannel = 9;
constexpr double kLit = 0.4, kOff = 0.01;

class ShapePath : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A SHAPE", .tick = 1000, .par = 35, .moneyFactor = 10, .intro = 8000,
            .frameEndsIntro = false};
  }
  void buildPuzzle() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  void intro();
  void dropIn(const eng::Ref<eng::Image>& sign);
  void tapped(int cell);
  void wrongStep(int cell);

  const Board* board_ = nullptr;
  Walk walk_{shapePath::board(1)};
  bool boardTakes_ = false;  // off during the intro and for a second after a wrong step
  int closedCell_ = 0;       // the last wrong cell, faded out until another cell is tapped
  eng::TweenHandle closing_;
  eng::Ref<eng::Rect> cell_[cellCount + 1];
  eng::Ref<eng::Image> heart_[4];
  eng::Ref<eng::Image> loseSign_;
};

void ShapePath::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  sfx("sounds/success.ogg");
  sfx("sounds/negativebeep.ogg");
  const int k = drawBoard(pyramid(), app().rng());
  board_ = &shapePath::board(k);
  walk_ = Walk(*board_);
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().image("images/shapesBoard" + std::to_string(k) + ".png", {.w = 803, .h = 432, .x = cx, .y = cy,
                                                                    .name = "shapesBoard" + std::to_string(k)});
  view().image("images/shapesText.png", {.w = 660, .h = 57, .x = cx, .y = cy - 180});
  for (int i = 1; i <= 3; ++i)
    heart_[i] = view().image("images/MapHeart.png", {.w = 51, .h = 53, .x = cx - 200 + 100 * i, .y = cy + 180,
                                                      .name = "pathHeart" + std::to_string(i)});
  // Nearly transparent squares over the board's cells: they take the taps while the picture
  // shows through, and light up where the player stands.
  for (int c = 1; c <= cellCount; ++c) {
    const Cell& at = (*board_)[c];
    cell_[c] = view().rect({.w = 47, .h = 47, .x = cx + at.x, .y = cy + at.y, .alpha = kOff, .fill = {1, 1, 0, 1},
                            .name = "pathCell" + std::to_string(c)});
    cell_[c]->onTouch([this, c](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && inputOn() && boardTakes_) tapped(c);
      return true;
    });
  }
  loseSign_ = view().image("images/loseText.png", {.w = 250, .h = 57, .x = cx, .y = cy, .visible = false,
                                                   .name = "loseText"});
  intro();
}

// A sign drops in from the top edge of the screen to its place.
void ShapePath::dropIn(const eng::Ref<eng::Image>& sign) {
  tweens.from(sign, {.time = 1000, .y = 0, .alpha = 0, .ease = eng::Ease::outBounce});
}

// Where the path starts and ends, then the go sign; the clock starts as it has grown.
void ShapePath::intro() {
  const double cx = w() / 2, cy = h() / 2;
  auto path = view().image("images/pathText.png", {.w = 327, .h = 57, .x = cx, .y = cy - 60, .name = "pathText"});
  dropIn(path);
  auto from = view().image("images/fromText.png", {.w = 269, .h = 59, .x = cx - 225, .y = cy + 60, .visible = false});
  auto leftFinger = view().image("images/fingerleft.png", {.w = 100, .h = 100, .x = cx - 246, .y = cy, .visible = false});
  auto to = view().image("images/toText.png", {.w = 210, .h = 59, .x = cx + 222, .y = cy + 60, .visible = false});
  auto rightFinger = view().image("images/fingerright.png", {.w = 100, .h = 100, .x = cx + 250, .y = cy, .visible = false});
  auto go = view().image("images/goText.png", {.w = 376, .h = 229, .x = cx, .y = cy, .visible = false, .name = "goText"});
  timers.after(1500, [this, from, leftFinger] {
    cell_[startCell]->alpha = kLit;
    from->isVisible = true;
    dropIn(from);
    leftFinger->isVisible = true;
  });
  timers.after(4500, [this, from, leftFinger, to, rightFinger] {
    tweens.to(from, {.time = 500, .alpha = 0});
    leftFinger->isVisible = false;
    to->isVisible = true;
    dropIn(to);
    rightFinger->isVisible = true;
  });
  timers.after(6500, [this, to, rightFinger] {
    tweens.to(to, {.time = 500, .alpha = 0});
    tweens.to(rightFinger, {.time = 500, .alpha = 0});
  });
  timers.after(7000, [this, path, go] {
    path->isVisible = false;
    go->isVisible = true;
    go->xScale = go->yScale = 0.1;
    go->alpha = 0;
    tweens.to(go, {.time = 1000, .xScale = 1, .yScale = 1, .alpha = 1, .ease = eng::Ease::outBounce}, [this, go] {
      // The start step: the clock, the pass, and the board from the start cell.
      startClock();
      boardTakes_ = true;
      tweens.to(go, {.time = 500, .alpha = 0});
    });
  });
}

void ShapePath::tapped(int cell) {
  const int from = walk_.current();
  const auto step = walk_.tap(cell);
  if (step == Walk::Step::ignored) return;
  boardTakes_ = false;
  if (closedCell_ && closedCell_ != cell) {
    closing_.cancel();
    cell_[closedCell_]->alpha = kOff;  // it takes taps again
    closedCell_ = 0;
  }
  cell_[from]->alpha = kOff;
  cell_[cell]->alpha = kLit;
  switch (step) {
    case Walk::Step::solved:
      puzzleSolved();
      return;
    case Walk::Step::correct:
      playAnywhere("sounds/success.ogg");
      boardTakes_ = true;
      return;
    default:
      wrongStep(cell);
  }
}

void ShapePath::wrongStep(int cell) {
  playOn("sounds/negativebeep.ogg", kBeepChannel);
  closedCell_ = cell;
  closing_ = tweens.to(cell_[cell], {.time = 1000, .alpha = 0});
  tweens.to(cell_[walk_.current()], {.time = 1000, .alpha = kLit});
  if (walk_.hearts() >= 0) {
    // A heart goes, the rightmost left: it blinks five times and stays hidden.
    auto heart = heart_[walk_.hearts() + 1];
    timers.every(200, 5, [heart](int k) { heart->isVisible = k % 2 == 0; });
    timers.after(1000, [this] { boardTakes_ = !decided(); });
    return;
  }
  // The fourth wrong step: the round is lost, without the game-over banner.
  loseSign_->isVisible = true;
  dropIn(loseSign_);
  app().audio().fadeOut(core::kMusicChannel, 2000);
  ownLoss(0);
}

// Scripted play: the next cell of a shortest path from where the player stands.
std::vector<std::string> ShapePath::puzzleMoves() {
  if (!boardTakes_) return {};
  const auto path = shortestPath(*board_, walk_.current());
  if (path.empty()) return {};
  return {"pathCell" + std::to_string(path.front())};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound10", puzzles::ShapePath);
