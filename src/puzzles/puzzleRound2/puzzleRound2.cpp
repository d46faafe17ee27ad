// `puzzleRound2`: map colouring. One of four maps is drawn on an easel; the player dips the brush
// in one of four pots and paints regions until no two bordering regions share a colour. A fully
// painted map with a clash drops that colour's banner and is wiped 2000 ms later; the reset button
// wipes it once on demand. With tutorial pointers on, fingers point at the extra-time and pass
// tokens late in the clock's run.
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound2/rules.h"

namespace puzzles {
namespace {

using colouring::kColours;

constexpr int kClickChannel = 9;
constexpr double kPaintAlpha = 0.81;

struct Pot {
  const char* name;
  eng::Color fill;
  double dx, dy;  // the pot's touch zone, from the screen centre
  const char* banner;
  double bannerWidth;
};
constexpr Pot kPots[kColours + 1] = {{},
                                     {"yellow", {1, 1, 0, 1}, -320, -100, "images/yellowTouching.png", 588},
                                     {"red", {1, 0, 0, 1}, 330, -100, "images/redTouching.png", 500},
                                     {"green", {0, 1, 0, 1}, -320, 100, "images/greenTouching.png", 526},
                                     {"blue", {0, 0, 1, 1}, 330, 100, "images/blueTouching.png", 526}};

eng::Color paint(int colour) {
  if (colour < 1 || colour > kColours) return {1, 1, 1, 0.01f};
  auto c = kPots[colour].fill;
  c.a = static_cast<float>(kPaintAlpha);
  return c;
}

class MapColouring : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A SHAPE",
            .tick = 1000,
            .par = 25,
            .moneyFactor = 10,
            .channels = 9,
            .leftSlot = LeftSlot::resetButton,
            .greenResetAtEnd = true};
  }
  void buildPuzzle() override;
  void clockStep(int k) override {
    if (k == 40) tutorial.show(rounds::Finger::time);
    if (k == 54) tutorial.show(rounds::Finger::pass);
  }
  std::vector<std::string> puzzleMoves() override;

 private:
  void selectColour(int c);
  void paintPiece(int n);
  void borderTest();
  void clear();
  void resetOff();

  const colouring::Map* map_ = nullptr;
  std::vector<eng::Ref<eng::Polygon>> pieces_;
  std::vector<int> colourOf_;
  eng::Ref<eng::Rect> bar_;
  eng::Ref<eng::Image> banners_[kColours + 1];
  int selected_ = 1;
  int lastBanner_ = 0;
  bool resetLive_ = true;
  std::vector<eng::TimerHandle> clears_;
};

void MapColouring::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  for (const char* s : {"sounds/paintpot.ogg", "sounds/paintfill.ogg"}) sfx(s);
  const int n = app().random(1, colouring::kMaps);
  map_ = &colouring::map(n);
  const int count = map_->pieceCount();
  colourOf_.assign(count + 1, 0);

  view().image("images/paintFrame.png", {.w = 1017, .h = 641, .x = cx, .y = cy});
  view().image("images/paintIndicator.png", {.w = 275, .h = 88, .x = cx, .y = cy - 270});
  // The pieces: invisible until painted, yet they take taps; placed by their corners.
  const double ox = cx - 250, oy = cy - 125;
  pieces_.assign(count + 1, {});
  for (int p = 1; p <= count; ++p) {
    const auto& q = map_->pieces[p];
    double mx = 0, my = 0;
    for (const auto& c : q) mx += c.x / 4, my += c.y / 4;
    std::vector<eng::Vec2> corners;
    for (const auto& c : q) corners.push_back({c.x - mx, c.y - my});
    pieces_[p] = view().polygon(corners, {.x = ox + mx, .y = oy + my, .fill = paint(0), .name = "piece" + std::to_string(p)});
    pieces_[p]->onTouch([this, p](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && inputOn()) paintPiece(p);
      return true;
    });
  }
  view().image("images/paint" + std::to_string(n) + ".png", {.w = 500, .h = 302, .x = cx, .y = cy + 25, .name = "paintMap"});
  for (int c = 1; c <= kColours; ++c) {
    auto zone = view().rect({.w = 120, .h = 160, .x = cx + kPots[c].dx, .y = cy + kPots[c].dy, .alpha = 0.01,
                             .name = std::string("pot") + std::to_string(c)});
    zone->onTouch([this, c](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && !decided()) selectColour(c);
      return true;
    });
  }
  bar_ = view().rect({.w = 134, .h = 18, .x = cx + 2, .y = cy - 272, .fill = paint(1), .name = "colourBar"});
  for (int c = 1; c <= kColours; ++c)
    banners_[c] = view().image(kPots[c].banner, {.w = kPots[c].bannerWidth, .h = 62, .x = cx, .y = 0, .visible = false,
                                                 .name = std::string("clashBanner") + std::to_string(c)});

  // The reset button, in the stone disc's place, acts on the first contact of a touch.
  if (auto* gui = core::GUI(); gui && gui->resetButton)
    gui->resetButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began && resetLive_ && !decided()) clear();
      return true;
    });
}

void MapColouring::selectColour(int c) {
  playAnywhere("sounds/paintpot.ogg");
  selected_ = c;
  bar_->setFillColor(paint(c));
}

void MapColouring::paintPiece(int n) {
  playAnywhere("sounds/paintfill.ogg");
  const int region = map_->region(n);
  for (int p : {region, map_->partner(region)}) {
    if (p <= 0) continue;
    colourOf_[p] = selected_;
    pieces_[p]->setFillColor(paint(selected_));
  }
  for (int p = 1; p <= map_->pieceCount(); ++p)
    if (colourOf_[p] == 0) return;
  borderTest();
}

void MapColouring::borderTest() {
  const int c = colouring::firstClash(colouring::clashCounts(*map_, colourOf_));
  if (c == 0) {
    // A wipe still due from an earlier clash must not clear the solved map.
    for (auto& t : clears_) t.cancel();
    clears_.clear();
    puzzleSolved();
    return;
  }
  auto b = banners_[c];
  b->alpha = 1;
  b->y = 0;
  b->isVisible = true;
  b->toFront();
  tweens.to(b, {.time = 2000, .y = h() / 2, .ease = eng::Ease::outBounce});
  lastBanner_ = c;
  clears_.push_back(timers.after(2000, [this] { clear(); }));
}

void MapColouring::resetOff() {
  resetLive_ = false;
  if (auto* gui = core::GUI()) {
    if (gui->resetButton) gui->resetButton->isVisible = false;
    if (gui->resetButtonGreen) gui->resetButtonGreen->isVisible = true;
  }
}

void MapColouring::clear() {
  resetOff();
  playOn("sounds/click.ogg", kClickChannel);
  if (lastBanner_ > 0) tweens.to(banners_[lastBanner_], {.time = 1000, .alpha = 0});
  for (int p = 1; p <= map_->pieceCount(); ++p) {
    colourOf_[p] = 0;
    pieces_[p]->setFillColor(paint(0));
  }
}

// Scripted play: a four-colouring of the map, each colour's pot followed by its regions.
std::vector<std::string> MapColouring::puzzleMoves() {
  const auto c = colouring::colouring(*map_);
  std::vector<std::string> taps;
  for (int k = 1; k <= kColours; ++k) {
    taps.push_back("pot" + std::to_string(k));
    for (int r = 1; r <= map_->regions; ++r)
      if (c[r] == k) taps.push_back("piece" + std::to_string(r));
  }
  return taps;
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound2", puzzles::MapColouring);
