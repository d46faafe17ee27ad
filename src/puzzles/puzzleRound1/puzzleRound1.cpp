// `puzzleRound1`: the letter-tile slider. Eight letter tiles lie on a cross-shaped track; the player
// touches a tile, then one of the arrows its place allows, and the tile slides as far as it can.
// The puzzle is solved when the track's row spells PALVIRON from left to right.
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound1/rules.h"

namespace puzzles {
namespace {

using slider::Dir;

// Tile k carries letter k - 1, which also names its picture: tile 1 loads "images/pTile.png" and
// tile 8 "images/nTile.png".
constexpr const char* kLetters = "palviron";
constexpr int kClickChannel = 9, kHoldChannel = 10;

// A touch area for one direction; `x` and `y` are offsets from the screen centre. `name` is also
// what scripted play returns as the thing to tap.
struct ArrowArea {
  Dir dir;
  const char* name;
  double x, y, w, h;
};
// The four areas surround the point (320, 120), where `buildPuzzle` centres the directions
// picture: up and down lie 70 away from it, left and right 90.
constexpr ArrowArea kArrows[4] = {{Dir::up, "arrowUp", 320, 50, 70, 100},
                                  {Dir::down, "arrowDown", 320, 190, 70, 100},
                                  {Dir::left, "arrowLeft", 230, 120, 90, 70},
                                  {Dir::right, "arrowRight", 410, 120, 90, 70}};

// `places_` is the truth about the board and the pictures follow it. A touch selects a tile, the
// arrows open for the moves it has, and an arrow's release moves it and ends the selection.
class LetterTiles : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    // At 2500 ms a step the 60 steps last 150 seconds. The 10 channels cover the two this puzzle
    // uses, 9 and 10.
    return {.info = "TAP A TILE", .tick = 2500, .par = 30, .moneyFactor = 100, .channels = 10};
  }
  void buildPuzzle() override;
  void solvedOutcome() override {
    // Runs with the outcome, 3000 ms after the solve, so the finished word stays in view until
    // then.
    for (int k = 1; k <= slider::kTiles; ++k)
      if (tiles_[k]) tiles_[k]->isVisible = false;
  }
  std::vector<std::string> puzzleMoves() override;

 private:
  void select(int k);
  void move(Dir d);
  void showArrows();
  void hideArrows();
  eng::Vec2 at(int place) const {
    const auto o = slider::placeOffset(place);
    return {cx_ + o.x, cy_ + o.y};
  }

  double cx_ = 0, cy_ = 0;
  slider::Places places_{};
  // Tiles count from 1, so entry 0 stays empty and `selected_` can use 0 for no tile.
  eng::Ref<eng::Image> tiles_[slider::kTiles + 1];
  eng::Ref<eng::Image> glow_;
  eng::Ref<eng::Rect> arrows_[4];
  int selected_ = 0;
  eng::TweenHandle slide_;
};

void LetterTiles::buildPuzzle() {
  // The centre must be set before the first call of `at`, which adds it to each place's offset.
  cx_ = w() / 2;
  cy_ = h() / 2;
  sfx("sounds/hold.ogg");
  places_ = slider::deal(app().rng());
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx_, .y = cy_});
  view().image("images/tileSlider.png", {.w = 514, .h = 431, .x = cx_, .y = cy_});
  view().image("images/tileText.png", {.w = 306, .h = 208, .x = cx_ - 100, .y = cy_ + 74});
  for (int k = 1; k <= slider::kTiles; ++k) {
    const auto p = at(places_[k]);
    tiles_[k] = view().image(std::string("images/") + kLetters[k - 1] + "Tile.png",
                             {.w = 59, .h = 55, .x = p.x, .y = p.y, .name = "tile" + std::to_string(k)});
    tiles_[k]->onTouch([this, k](const eng::TouchEvent& e) {
      if (!inputOn()) return true;
      if (e.phase == eng::Phase::began) {
        select(k);
      } else if (e.phase == eng::Phase::ended) {
        // A touch released on another tile than it began on selects that one.
        if (selected_ != k) select(k);
        // The glow takes the tile's place from `places_`, not from the picture, so it lands where
        // a tile still sliding will come to rest.
        const auto p = at(places_[k]);
        glow_->x = p.x;
        glow_->y = p.y;
        glow_->isVisible = true;
        playOn("sounds/hold.ogg", kHoldChannel, 0.5);
      }
      return true;
    });
  }
  view().image("images/tileDirections.png", {.w = 383, .h = 372, .x = cx_ + 320, .y = cy_ + 120});
  glow_ = view().image("images/tileGlow.png", {.w = 63, .h = 59, .visible = false, .name = "tileGlow"});
  for (int i = 0; i < 4; ++i) {
    const auto& a = kArrows[i];
    // Almost transparent: the rectangle serves as a touch area over the directions picture.
    arrows_[i] = view().rect({.w = a.w, .h = a.h, .x = cx_ + a.x, .y = cy_ + a.y, .alpha = 0.02, .visible = false,
                              .fill = {0, 0, 0, 1}, .name = a.name});
    const Dir d = a.dir;
    arrows_[i]->onTouch([this, d](const eng::TouchEvent& e) {
      if (!inputOn()) return true;
      glow_->isVisible = false;
      if (e.phase == eng::Phase::ended) move(d);
      return true;
    });
  }
}

void LetterTiles::select(int k) {
  selected_ = k;
  glow_->isVisible = false;
  showArrows();
}

void LetterTiles::showArrows() {
  for (int i = 0; i < 4; ++i)
    arrows_[i]->isVisible = selected_ > 0 && slider::canMove(places_, selected_, kArrows[i].dir);
}

void LetterTiles::hideArrows() {
  for (auto& a : arrows_) a->isVisible = false;
}

void LetterTiles::move(Dir d) {
  const int k = selected_;
  if (k == 0 || !slider::canMove(places_, k, d)) return;
  hideArrows();
  selected_ = 0;
  // The new place is recorded before the slide starts, so a tile picked during the 250 ms is
  // judged against the final board. It also lets the solve count at once, without waiting for the
  // picture to arrive.
  places_[k] = slider::target(places_, k, d);
  const auto p = at(places_[k]);
  slide_ = tweens.to(tiles_[k], {.time = 250, .x = p.x, .y = p.y}, [this] { playOn("sounds/click.ogg", kClickChannel); });
  if (slider::solved(places_)) puzzleSolved();
}

// Scripted play: one tile and one arrow at a time, once the last slide has ended.
std::vector<std::string> LetterTiles::puzzleMoves() {
  if (slide_ && slide_.active()) return {};
  // The plan is worked out afresh from the present board on each call and only its first move is
  // used, so moves made in between do not upset it.
  const auto moves = slider::nextMoves(places_);
  if (moves.empty()) return {};
  const auto& m = moves.front();
  for (const auto& a : kArrows)
    if (a.dir == m.dir) return {"tile" + std::to_string(m.tile), a.name};
  return {};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound1", puzzles::LetterTiles);
