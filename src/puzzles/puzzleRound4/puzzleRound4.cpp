// `puzzleRound4`: turning tiles. Sixteen picture tiles in a 4 x 4 grid start turned away from
// upright; each tap turns a tile a further quarter turn clockwise, and the puzzle is solved when
// the whole picture stands upright.
#include <string>
#include <vector>

#include "puzzles/frame.h"
#include "puzzles/puzzleRound4/rules.h"

namespace puzzles {
namespace {

using turning::kTiles;

class TurningTiles : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A DICE", .tick = 1200, .par = 20, .moneyFactor = 10, .channels = 9};
  }
  void buildPuzzle() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  void turn(int k);

  turning::Angles angles_{};
  eng::Ref<eng::Image> tiles_[kTiles + 1];
  eng::TweenHandle turns_[kTiles + 1];
};

void TurningTiles::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  const int set = app().random(1, 3);
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().image("images/diceHelp.png", {.w = 749, .h = 65, .x = cx, .y = cy + 300});
  angles_ = turning::deal(app().rng());
  for (int k = 1; k <= kTiles; ++k) {
    const auto o = turning::tileOffset(k);
    tiles_[k] = view().image("images/diceSet" + std::to_string(set) + "/dice" + std::to_string(k) + ".png",
                             {.w = 84, .h = 84, .x = cx + o.x, .y = cy + o.y, .name = "dice" + std::to_string(k)});
    turns_[k] = tweens.to(tiles_[k], {.time = 1000.0 + 50 * (k - 1), .rotation = static_cast<double>(angles_[k]),
                                      .ease = eng::Ease::outCircular});
    tiles_[k]->onTouch([this, k](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && inputOn()) turn(k);
      return true;
    });
  }
}

void TurningTiles::turn(int k) {
  angles_[k] += 90;
  // A tap during the opening turn takes over from it: the tile turns on to its new angle.
  turns_[k].cancel();
  turns_[k] = tweens.to(tiles_[k], {.time = 1000, .rotation = static_cast<double>(angles_[k]), .ease = eng::Ease::outBounce});
  playAnywhere("sounds/click.ogg");
  if (turning::solved(angles_)) puzzleSolved();
}

// Scripted play: every tile turned on to upright, the fewest taps each.
std::vector<std::string> TurningTiles::puzzleMoves() {
  std::vector<std::string> taps;
  for (int k = 1; k <= kTiles; ++k)
    for (int t = turning::tapsToUpright(angles_[k]); t > 0; --t) taps.push_back("dice" + std::to_string(k));
  return taps;
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound4", puzzles::TurningTiles);
