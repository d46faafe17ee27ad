// `puzzleRound12`: peg solitaire on a triangle of ten holes. A stone jumps over a neighbour into
// an empty hole and the jumped stone goes; one stone left solves the round. A board with more
// stones and no jump returns to its start, as the reset button does.
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound12/rules.h"

namespace puzzles {
namespace {

using namespace pegs;

class PegSolitaire : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A STONE", .tick = 1500, .par = 30, .moneyFactor = 10, .channels = 9,
            .leftSlot = LeftSlot::resetButton, .greenResetAtEnd = true};
  }
  void buildPuzzle() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  enum class State { idle, lifting, waiting, moving, stuck };
  eng::Vec2 at(int hole) { return {w() / 2 + holes()[hole].x, h() / 2 + holes()[hole].y}; }
  void touched(int hole);
  void lift(int hole);
  void putDown(int target);
  void evaluate();
  void showStuck();
  void toStart();
  void openStones();
  void closeAll();
  void resetTapped();

  Board board_{};
  int start_ = 2;
  State state_ = State::idle;
  int selected_ = 0;
  std::vector<Jump> legal_;
  bool open_[holeCount + 1] = {};
  bool resetPending_ = false;
  int generation_ = 0;  // moves under way when the board was reset lead nowhere
  eng::Ref<eng::Image> stone_[holeCount + 1];
  eng::Ref<eng::Image> noText_;
  eng::TweenHandle motion_;
};

void PegSolitaire::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  sfx("sounds/negativebeep.ogg");
  sfx("sounds/stoneDown.ogg");
  sfx("sounds/click.ogg");
  start_ = drawStart(app().rng());
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().image("images/stoneBoard.png", {.w = 640, .h = 433, .x = cx, .y = cy + 40});
  view().image("images/puzzle10Text.png", {.w = 640, .h = 86, .x = cx, .y = cy - 180});
  for (int hole = 1; hole <= holeCount; ++hole) {
    const auto p = at(hole);
    stone_[hole] = view().image("images/stone.png", {.w = 74, .h = 60, .x = p.x, .y = p.y,
                                                     .name = "pegStone" + std::to_string(hole)});
  }
  // The touch zones lie above every stone, nearly transparent.
  for (int hole = 1; hole <= holeCount; ++hole) {
    const auto p = at(hole);
    auto zone = view().rect({.w = 60, .h = 60, .x = p.x, .y = p.y, .alpha = 0.01, .fill = {0, 0, 0, 1},
                             .name = "pegHole" + std::to_string(hole)});
    zone->onTouch([this, hole](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && inputOn() && open_[hole]) touched(hole);
      return true;
    });
  }
  noText_ = view().image("images/noText.png", {.w = 378, .h = 58, .x = cx, .y = cy, .visible = false, .name = "noText"});
  toStart();

  // The reset works from entry until the round is decided, also while the clock runs back.
  if (auto* gui = core::GUI(); gui && gui->resetButton) {
    gui->resetButton->toFront();
    gui->resetButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && !decided() && !resetPending_) resetTapped();
      return true;
    });
  }
}

void PegSolitaire::closeAll() {
  for (bool& o : open_) o = false;
}

void PegSolitaire::openStones() {
  for (int hole = 1; hole <= holeCount; ++hole) open_[hole] = board_[hole];
}

// The start position: every hole but the start's empty one holds a stone at its place.
void PegSolitaire::toStart() {
  ++generation_;
  motion_.cancel();
  board_ = startBoard(start_);
  state_ = State::idle;
  selected_ = 0;
  legal_.clear();
  for (int hole = 1; hole <= holeCount; ++hole) {
    const auto p = at(hole);
    stone_[hole]->x = p.x;
    stone_[hole]->y = p.y;
    stone_[hole]->xScale = stone_[hole]->yScale = 1;
    stone_[hole]->isVisible = board_[hole];
  }
  openStones();
}

void PegSolitaire::touched(int hole) {
  if (state_ == State::idle) lift(hole);
  else if (state_ == State::waiting) putDown(hole);
}

void PegSolitaire::lift(int hole) {
  closeAll();
  state_ = State::lifting;
  selected_ = hole;
  for (int k = 1; k <= holeCount; ++k) stone_[k]->xScale = stone_[k]->yScale = 1;
  stone_[hole]->toFront();
  const int gen = generation_;
  motion_ = tweens.to(stone_[hole], {.time = 250, .xScale = 1.5, .yScale = 1.5, .ease = eng::Ease::outBounce},
                      [this, hole, gen] {
                        if (gen != generation_) return;
                        legal_ = jumpsFrom(board_, hole);
                        if (legal_.empty()) {
                          playAnywhere("sounds/negativebeep.ogg");
                          tweens.to(stone_[hole], {.time = 250, .xScale = 1, .yScale = 1, .ease = eng::Ease::outBounce});
                          state_ = State::idle;
                          selected_ = 0;
                          openStones();
                          return;
                        }
                        state_ = State::waiting;
                        for (const Jump& j : legal_) open_[j.to] = true;
                        open_[hole] = true;
                      });
}

void PegSolitaire::putDown(int target) {
  closeAll();
  state_ = State::moving;
  const int from = selected_;
  const auto p = at(target);
  const int gen = generation_;
  motion_ = tweens.to(stone_[from], {.time = 250, .x = p.x, .y = p.y, .ease = eng::Ease::linear}, [this, from, target, gen] {
    if (gen != generation_) return;
    playAnywhere("sounds/stoneDown.ogg", 0.5);
    if (target != from) {
      for (const Jump& j : legal_)
        if (j.to == target) board_ = apply(board_, j);
      // The stone now stands in the target hole; the stones of the old and jumped holes go.
      for (int k = 1; k <= holeCount; ++k) stone_[k]->isVisible = board_[k];
      const auto home = at(from);
      stone_[from]->x = home.x;
      stone_[from]->y = home.y;
      stone_[from]->xScale = stone_[from]->yScale = 1;
      stone_[target]->xScale = stone_[target]->yScale = 1.5;
      stone_[target]->toFront();
    }
    tweens.to(stone_[target], {.time = 500, .xScale = 1, .yScale = 1, .ease = eng::Ease::outBounce});
    selected_ = 0;
    legal_.clear();
    evaluate();
  });
}

void PegSolitaire::evaluate() {
  if (pegs::solved(board_)) {
    for (auto& s : stone_)
      if (s) s->isVisible = false;
    state_ = State::idle;
    puzzleSolved();
    return;
  }
  if (pegs::stuck(board_)) {
    showStuck();
    return;
  }
  state_ = State::idle;
  for (int k = 1; k <= holeCount; ++k) {
    const auto p = at(k);
    stone_[k]->x = p.x;
    stone_[k]->y = p.y;
  }
  openStones();
}

// No jump left: the sign drops in, and as it fades the board returns to its start.
void PegSolitaire::showStuck() {
  state_ = State::stuck;
  closeAll();
  noText_->isVisible = true;
  noText_->alpha = 1;
  noText_->toFront();
  tweens.from(noText_, {.time = 2000, .y = 0, .alpha = 0, .ease = eng::Ease::outBounce}, [this] {
    tweens.to(noText_, {.time = 1000, .alpha = 0});
    if (!decided()) toStart();
  });
}

void PegSolitaire::resetTapped() {
  auto* gui = core::GUI();
  resetPending_ = true;
  if (gui && gui->resetButton) gui->resetButton->isVisible = false;
  if (gui && gui->resetButtonGreen) gui->resetButtonGreen->isVisible = true;
  playAnywhere("sounds/click.ogg");
  timers.after(1000, [this] {
    resetPending_ = false;
    // A round decided meanwhile keeps the lit button the frame shows at its end.
    if (decided()) return;
    if (auto* g = core::GUI()) {
      if (g->resetButton) g->resetButton->isVisible = true;
      if (g->resetButtonGreen) g->resetButtonGreen->isVisible = false;
    }
    toStart();
  });
}

// Scripted play: a stone and then its target, one touch at a time; a board that can no longer be
// solved is reset first.
std::vector<std::string> PegSolitaire::puzzleMoves() {
  if (resetPending_) return {};
  if (state_ == State::waiting) {
    const auto plan = solution(board_);
    for (const Jump& j : plan.empty() ? std::vector<Jump>{} : std::vector<Jump>{plan.front()})
      if (j.from == selected_) return {"pegHole" + std::to_string(j.to)};
    return {"pegHole" + std::to_string(selected_)};  // put the stone back where it was
  }
  if (state_ != State::idle) return {};
  const auto plan = solution(board_);
  if (plan.empty()) return {"resetButton"};
  return {"pegHole" + std::to_string(plan.front().from)};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound12", puzzles::PegSolitaire);
