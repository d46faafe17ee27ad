// `puzzleRound6`: the sliding picture. A picture cut into a 4 x 4 grid with one tile left out is
// shuffled by a fixed script of ten moves as the round starts; the player slides tiles next to
// the gap until every tile is home.
#include <array>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound6/rules.h"

namespace puzzles {
namespace {

using picture::Board;

constexpr int kTapChannel = 9;
constexpr double kSlideMs = 250;

class SlidingPicture : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A TILE", .tick = 2000, .par = 20, .moneyFactor = 10, .channels = 9};
  }
  void buildPuzzle() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  double cellX(int c) { return w() / 2 + picture::cellX(c); }
  double cellY(int c) { return h() / 2 + picture::cellY(c); }
  bool slide(int c, bool tap);

  int k_ = 1, script_ = 1;
  Board board_;
  std::array<eng::Ref<eng::Image>, picture::kCells + 1> tiles_;
};

void SlidingPicture::buildPuzzle() {
  k_ = app().random(1, 4);
  script_ = app().random(1, picture::kScripts);
  board_ = picture::home(k_);
  const double cx = w() / 2, cy = h() / 2;
  const std::string dir = "images/slider" + std::to_string(k_) + "/";
  view().image("images/SliderFrame.png", {.w = 600, .h = 600, .x = cx, .y = cy, .name = "sliderFrame"});
  view().image(dir + "SliderPic" + std::to_string(k_) + ".png", {.w = 250, .h = 250, .x = cx - 450, .y = cy, .name = "sliderModel"});
  const int hidden = picture::hiddenCell(k_);
  for (int i = 1; i <= picture::kCells; ++i)
    tiles_[i] = view().image(dir + "Piece" + std::to_string(i) + ".png",
                             {.w = picture::kPitch, .h = picture::kPitch, .x = cellX(i), .y = cellY(i),
                              .visible = i != hidden, .name = "tile" + std::to_string(i)});
  for (int c = 1; c <= picture::kCells; ++c) {
    auto area = view().rect({.w = picture::kPitch, .h = picture::kPitch, .x = cellX(c), .y = cellY(c), .alpha = 0.01,
                             .name = "cell" + std::to_string(c)});
    area->onTouch([this, c](const eng::TouchEvent& e) {
      if (inputOn() && e.phase == eng::Phase::ended && slide(c, true) && board_.solved()) puzzleSolved();
      return true;
    });
  }
  // The shuffle: ten steps 100 ms apart; steps that name no neighbour of the gap slide nothing.
  const auto steps = picture::script(k_, script_);
  timers.every(100, picture::kScriptSteps, [this, steps](int j) { slide(steps[j - 1], false); });
}

// One slide, for the shuffle or a tap: the position changes at once, the tile glides after.
bool SlidingPicture::slide(int c, bool tap) {
  const int to = board_.slide(c);
  if (to == 0) return false;
  tweens.to(tiles_[board_.pieceAt[to]], {.time = kSlideMs, .x = cellX(to), .y = cellY(to)});
  if (tap) playOn("sounds/click.ogg", kTapChannel);
  else playAnywhere("sounds/click.ogg");
  return true;
}

std::vector<std::string> SlidingPicture::puzzleMoves() {
  std::vector<std::string> taps;
  for (int c : picture::solution(board_, k_)) taps.push_back("cell" + std::to_string(c));
  return taps;
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound6", puzzles::SlidingPicture);
