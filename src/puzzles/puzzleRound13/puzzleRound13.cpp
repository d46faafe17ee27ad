// `puzzleRound13`: six tokens. The player drags six tokens onto a 6 x 6 board and solves the round
// by standing them on six cells of which no two share a row, a column or a diagonal.
#include <array>
#include <string>
#include <vector>

#include "puzzles/frame.h"
#include "puzzles/puzzleRound13/rules.h"

namespace puzzles {
namespace {

using namespace sixTokens;

class SixTokens : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "SLIDE A TOKEN", .tick = 1500, .par = 30, .moneyFactor = 10, .channels = 8};
  }
  void buildPuzzle() override;
  void solvedOutcome() override {
    for (auto& t : tokens_)
      if (t) t->isVisible = false;
  }
  void inputChanged(bool on) override {
    // A drag held when the input goes off is let go where it lies and goes home.
    if (!on && held_) release(held_, false);
  }
  std::vector<std::string> puzzleMoves() override;

 private:
  eng::Vec2 content(Point p) { return {w() / 2 + p.x, h() / 2 + p.y}; }
  void release(int k, bool judge);
  bool moving() const {
    for (const auto& m : moves_)
      if (m.active()) return true;
    return false;
  }

  std::array<eng::Ref<eng::Image>, kTokens + 1> tokens_;
  std::array<int, kTokens> cells_{};  // recorded cell of tokens 1..6 (index k - 1)
  std::array<eng::TweenHandle, kTokens + 1> moves_;
  int held_ = 0;
  double offX_ = 0, offY_ = 0;
};

void SixTokens::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().image("images/chessBoard.png", {.w = 349, .h = 346, .x = cx, .y = cy + 30});
  view().image("images/chessText.png", {.w = 594, .h = 60, .x = cx, .y = cy - 183});
  for (int k = 1; k <= kTokens; ++k) {
    const auto p = content(home(k));
    auto t = view().image("images/chessToken.png",
                          {.w = 55, .h = 55, .x = p.x, .y = p.y, .name = "token" + std::to_string(k)});
    tokens_[k] = t;
    t->onTouch([this, k](const eng::TouchEvent& e) {
      auto& tok = tokens_[k];
      if (e.phase == eng::Phase::began) {
        if (!inputOn() || held_ || moves_[k].active()) return true;
        held_ = k;
        app().input().setFocus(tok, e.id);
        offX_ = e.x - tok->x;
        offY_ = e.y - tok->y;
        tok->toFront();
        return true;
      }
      if (held_ != k) return true;
      if (e.phase == eng::Phase::moved) {
        tok->x = e.x - offX_;
        tok->y = e.y - offY_;
        return true;
      }
      app().input().setFocus({}, e.id);
      release(k, true);
      return true;
    });
  }
}

// A released token snaps to the highest-numbered cell it overlaps (and the solve test runs when
// it is there), or goes home and leaves the board.
void SixTokens::release(int k, bool judge) {
  held_ = 0;
  auto& tok = tokens_[k];
  const int cell = judge ? snapCell({tok->x - w() / 2, tok->y - h() / 2}) : 0;
  cells_[k - 1] = cell;
  if (cell == 0) {
    const auto p = content(home(k));
    moves_[k] = tweens.to(tok, {.time = 500, .x = p.x, .y = p.y, .ease = eng::Ease::linear});
    return;
  }
  const auto p = content(cellCentre(cell));
  moves_[k] = tweens.to(tok, {.time = 250, .x = p.x, .y = p.y, .ease = eng::Ease::linear}, [this] {
    if (sixTokens::solved(cells_)) puzzleSolved();
  });
}

// Scripted play: the tokens in turn onto the first accepted placement, one drag at a time.
std::vector<std::string> SixTokens::puzzleMoves() {
  static constexpr int kTarget[kTokens] = {2, 10, 18, 19, 27, 35};
  if (held_ || moving()) return {};
  for (int k = 1; k <= kTokens; ++k) {
    if (cells_[k - 1] == kTarget[k - 1]) continue;
    const auto p = content(cellCentre(kTarget[k - 1]));
    return {"drag token" + std::to_string(k) + " " + std::to_string(p.x) + " " + std::to_string(p.y)};
  }
  return {};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound13", puzzles::SixTokens);
