/*
 * Turns a slot's counts into four bar widths and their mean into a pointer travel and a star
 * rating, then animates the result. The constructor does the arithmetic and builds all pieces
 * hidden; showStats() sets bars and pointers moving, and arrive() stores the rating and saves.
 * After that the trophy button and the hide button take turns, opening and closing the trophy
 * room. Both views share this code, with `onMenu_` choosing the figures and the vertical offsets.
 */
#include "core/Stats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app.h"

namespace core {
namespace {

// Full bar length: 100 % is 540 units.
constexpr double kFullBar = 540;
// The full bar divided by 100, so 56 % is 302.4 units. A change to one of the two constants needs
// the other changed too.
constexpr double kBarScale = 5.4;
// Keeps a bar visible at very low percentages where this bound is applied.
constexpr double kShortestBar = 20;
// A bar grows 10 units every 20 ms.
constexpr double kGrowStep = 10;
constexpr double kGrowMs = 20;
// Where the rating boxes begin along the pointer's travel.
constexpr double kBox2From = 176, kBox3From = 356;

const eng::Color boxGreen{0, 0.7, 0.4, 1};
const eng::Color black{0, 0, 0, 1};

// Offsets of the eight cabinet cells' counts from the screen's centre (before the cabinet's
// vertical offset); they follow the count plates of the room's artwork.
constexpr double kCountX[8] = {-232, -49, 136, 315, -230, -46, 138, 319};
constexpr double kCountY[8] = {-75, -75, -73, -71, 113, 116, 117, 118};
// Horizontal offsets of the AZTEC, EGYPT and VEGAS trophies on their pedestals.
constexpr double kLargeX[3] = {-280, 210, -44};

}  // namespace

// The divisor must not be 0; statBarWidths() tests it before each call. Rounding up acts on the
// floating-point product: 11 / 20 * 100 comes out slightly above 55, hence 56.
double roundedUpPercent(double a, double b) { return std::ceil(a / b * 100.0); }

// Besides returning widths it writes the percentages into `s`, and arrive() later saves them with
// the player. Each percentage comes from a pair of entries, divisor first: 5 and 6, 7 and 8, 9 and
// 10, 11 and 12. A divisor of 0 leaves the old percentage in place.
Row<double, 4> statBarWidths(StatRow& s, const StatRow& allTime, bool onMenu) {
  if (s[5] != 0) s[1] = roundedUpPercent(s[6], s[5]);
  if (s[7] != 0) s[2] = roundedUpPercent(s[8], s[7]);
  if (s[9] != 0) s[3] = roundedUpPercent(s[10], s[9]);
  // The fourth figure is inverted, so a smaller share gives a longer bar: 3 of 12 is 25 %, stored
  // as 75 and drawn 405 units long.
  if (s[11] != 0) s[4] = 100 - roundedUpPercent(s[12], s[11]);

  const auto within = [](double v) { return std::clamp(v, kShortestBar, kFullBar); };
  Row<double, 4> w;
  if (onMenu) {
    // The first bar has no bounds and the second only a lower one, so a saved figure above 100
    // draws them longer than the full bar.
    w[1] = allTime[1] * kBarScale;
    w[2] = std::max(allTime[2] * kBarScale, kShortestBar);
    w[3] = within(allTime[3] * kBarScale);
    w[4] = within(allTime[4] * kBarScale);
  } else {
    // With nothing to divide by, the bar is drawn full, whatever percentage the entry still holds.
    w[1] = s[5] != 0 ? s[1] * kBarScale : kFullBar;
    w[2] = s[7] != 0 ? std::max(s[2] * kBarScale, kShortestBar) : kFullBar;
    w[3] = s[9] != 0 ? within(s[3] * kBarScale) : kFullBar;
    w[4] = s[11] != 0 ? within(s[4] * kBarScale) : kFullBar;
  }
  return w;
}

int meanBarWidth(const Row<double, 4>& w) {
  // Widths of 302.4, 540, 20 and 405 add up to 1267.4, a quarter of which is 316.85, so the
  // pointer travels 317 units and ratingFor() gives 2.
  const double mean = std::ceil((w[1] + w[2] + w[3] + w[4]) / 4);
  // Bar 1 has no bounds; keep an absurd saved figure from overflowing the travel.
  return static_cast<int>(std::clamp(mean, -1.0e6, 1.0e6));
}

// The limits belong to the lower rating: 176 gives 1 and 177 gives 2, 356 gives 2 and 357 gives 3.
int ratingFor(int travel) {
  if (travel <= kBox2From) return 1;
  if (travel <= kBox3From) return 2;
  return 3;
}

Stats::Stats() {
  const eng::Files& files = eng::app().files();
  if (auto g = Gamedata::load(files)) gamedata_ = std::move(*g);
  if (auto p = Players::load(files)) {
    players_ = std::move(*p);
    // Remembered so that arrive() does not write a default table to disk when no player file could
    // be loaded.
    havePlayers_ = true;
  }
  slot_ = gamedata_.currentlyPlaying >= 1 && gamedata_.currentlyPlaying <= 4 ? gamedata_.currentlyPlaying : 1;
  onMenu_ = gamedata_.OnMenu;
  // The order matters from here on: the widths need the slot and the view, the travel needs the
  // widths, and build() reads the slot, the view and the trophies.
  widths_ = statBarWidths(players_.Stats[slot_], players_.AllTimeStats[slot_], onMenu_);
  travel_ = meanBarWidth(widths_);
  build();
}

Stats::~Stats() { cleanUP(); }

// The panel's frame ends 281 units below its centre and keeps 4 units from the screen's bottom.
double Stats::menuRaise(double h) { return std::max(0.0, 150 - (h / 2 - 285)); }

void Stats::build() {
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();
  // At h = 800 the raise is 35, so V is 115 and the panel's frame ends at 400 + 115 + 281 = 796.
  // At h = 1070 there is room enough and the raise is 0.
  const double raise = onMenu_ ? menuRaise(h) : 0;
  const double V = onMenu_ ? 150 - raise : 0;  // the menu shows its panel lower
  const double D = onMenu_ ? 156 - raise : 2;  // and its cabinet lower
  // The zero point of bars and pointers. showStats(), litBoxes() and arrive() compute the same
  // value for themselves, so all four must change together.
  const double x0 = w / 2 - 188;

  // Made on the stage, over the caller's panel artwork, so that a scene change keeps them.
  pieces = app.stage().group({.name = "statsPieces"});
  eng::Group& g = *pieces;
  topPointer = g.image("images/pointer3.png",
                       {.w = 17, .h = 34, .x = x0, .y = h / 2 - 180 + V, .visible = false, .name = "statsTopPointer"});
  bottomPointer = g.image("images/pointer3.png", {.w = 17, .h = 34, .x = x0, .y = h / 2 + 180 + V, .rotation = 180,
                                                  .visible = false, .name = "statsBottomPointer"});
  const double boxX[3] = {-102, 78, 259};
  for (int k = 1; k <= 3; ++k)
    ratingBox[k] = g.rect({.w = k == 1 ? 176.0 : 179.0, .h = 46, .x = w / 2 + boxX[k - 1], .y = h / 2 - 134 + V,
                           .alpha = 0.4, .visible = false, .fill = boxGreen, .name = "statsRatingBox" + std::to_string(k)});
  const double barY[4] = {-96, -16, 64, 142};
  // Anchored at the left end, so that a growing width extends the bar to the right from the zero
  // point.
  for (int k = 1; k <= 4; ++k)
    bar[k] = g.roundedRect({.w = kGrowStep, .h = 20, .x = x0, .y = h / 2 + barY[k - 1] + V, .anchorX = 0,
                            .visible = false, .fill = {0, 0.8f, static_cast<float>(0.1 + 0.1 * k), 1}, .radius = 4,
                            .name = "statsBar" + std::to_string(k)});

  // The room waits below the screen: its picture is 1070 tall and centred on h + 1070. The counts,
  // covers, trophies and glints are not its children and do not travel with it, so they stay
  // hidden until it has arrived.
  trophyRoom = g.group({.x = w / 2, .y = h + 1070, .name = "trophyRoom"});
  trophyRoom->image("images/trophyRoom.png", {.w = 1425, .h = 1070, .name = "trophyRoomPicture"});
  const double buttonY = onMenu_ ? h / 2 + 370 - raise : h / 2 + 220;
  trophyButton = g.image("images/trophyButton.png",
                         {.w = 527, .h = 65, .x = w / 2, .y = buttonY, .visible = false, .name = "trophyButton"});
  // Shares its place with the trophy button; openRoom() and closeRoom() see to it that one is
  // hidden before the other appears.
  hideButton = g.image("images/trophyHideButton.png",
                       {.w = 527, .h = 65, .x = w / 2, .y = buttonY, .visible = false, .name = "trophyHideButton"});

  const Row<int, 11>& won = players_.trophies[slot_];
  for (int k = 1; k <= 8; ++k)
    trophyCount[k] = g.text({.text = std::to_string(won[k]), .x = w / 2 + kCountX[k - 1], .y = h / 2 + kCountY[k - 1] + D,
                             .w = 120, .h = 40, .size = 28, .align = eng::Align::center, .color = black,
                             .visible = false, .name = "trophyCount" + std::to_string(k)});
  Row<eng::Vec2, 11> shineAt;
  // Cells run row by row, four to a row. Cell 6 has c = 1 and r = 1, which puts its centre at w /
  // 2 - 83 and h / 2 + 85 + D.
  for (int k = 1; k <= 8; ++k) {
    const int c = (k - 1) % 4, r = (k - 1) / 4;
    const double cx = w / 2 - 266 + 183 * c, cy = h / 2 - 100 + 185 * r + D;
    cellCover[k] = g.roundedRect({.w = 154, .h = 160, .x = cx, .y = cy, .alpha = 0.55, .visible = false,
                                  .fill = black, .radius = 8, .name = "cellCover" + std::to_string(k)});
    shineAt[k] = {cx - 32, cy + 20};
  }
  for (int t = 1; t <= 3; ++t) {
    const double tx = w / 2 + kLargeX[t - 1], ty = h / 2 - 270 + V;
    largeTrophy[t] = g.image("images/trophy.png", {.w = 80, .h = 132, .x = tx, .y = ty, .visible = false,
                                                   .name = "largeTrophy" + std::to_string(t + 8)});
    shineAt[t + 8] = {tx, ty};
  }
  // All 110 glint frames are made in advance and hidden, so the animation has only to switch
  // visibility.
  for (int t = 1; t <= 11; ++t)
    for (int n = 1; n <= 10; ++n)
      shine[t][n] = g.image("images/shine" + std::to_string(n) + ".png",
                            {.w = 80, .h = 133, .x = shineAt[t].x, .y = shineAt[t].y, .alpha = 0.2, .visible = false,
                             .name = "shine" + std::to_string(t) + "_" + std::to_string(n)});
}

void Stats::showStats() {
  // A repeated call, or one after cleanUP(), does nothing.
  if (started_ || !pieces) return;
  started_ = true;
  eng::App& app = eng::app();
  const double x0 = app.contentWidth() / 2 - 188;
  topPointer->isVisible = true;
  bottomPointer->isVisible = true;
  tweens_.to(bottomPointer, {.time = 2000, .x = x0 + travel_, .ease = eng::Ease::outBounce});
  // Both pointers make the same move, but only the top one reports its end, so arrive() runs once.
  tweens_.to(topPointer, {.time = 2000, .x = x0 + travel_, .ease = eng::Ease::outBounce}, [this] { arrive(); });

  for (int k = 1; k <= 4; ++k) {
    const double W = widths_[k];
    // Bounded so that an absurd saved figure cannot overflow the step count.
    const int steps = static_cast<int>(std::clamp(std::ceil(W / kGrowStep), 0.0, 1.0e5));
    // A width of 0 or less needs no growth and its bar stays hidden. A count of 0 must not reach
    // the timer, since the endless shine cycle is started with that very value.
    if (steps == 0) continue;
    timers_.every(kGrowMs, steps, [this, k, W, steps](int n) {
      if (!bar[k]) return;
      bar[k]->isVisible = true;
      // The last step sets the exact width instead of a multiple of 10: 302.4 takes 31 steps, 300
      // at the thirtieth and 302.4 at the last, after 620 ms.
      bar[k]->width = n == steps ? W : kGrowStep * n;
    });
  }

  // The frame check starts halfway through the pointers' two-second move. Because the move
  // bounces, a box can go dark again when the pointer swings back over its edge.
  timers_.after(1000, [this] {
    ratingCheck_ = eng::app().input().onFrame([this](double) {
      if (topPointer) litBoxes(topPointer->x);
    });
  });
}

void Stats::litBoxes(double pointerX) {
  const double x0 = eng::app().contentWidth() / 2 - 188;
  const double from[3] = {0, kBox2From, kBox3From};
  // The comparison is strict to match ratingFor(): a travel of exactly 176 lights one box and
  // rates 1.
  for (int k = 1; k <= 3; ++k)
    if (ratingBox[k]) ratingBox[k]->isVisible = pointerX > x0 + from[k - 1];
}

void Stats::arrive() {
  const double x = eng::app().contentWidth() / 2 - 188 + travel_;
  ratingCheck_.remove();
  // The bottom pointer has a move of its own, so it is set to the final place here rather than
  // relied on to have reached it.
  if (bottomPointer) bottomPointer->x = x;
  litBoxes(x);
  rating_ = ratingFor(travel_);
  // The menu's view rates the all-time figures; stored for the last pyramid played, that rating
  // would count towards the leaderboard level, so the menu's panel stores no rating.
  const int d = gamedata_.difficultyLevel;
  // Levels 1 to 3 map to entries 13 to 15; any other level stores nothing.
  if (!onMenu_ && d >= 1 && d <= 3) players_.Stats[slot_][d + 12] = rating_;
  // Saved in the menu view as well, where the refreshed percentages are the only change.
  if (havePlayers_) players_.save(eng::app().files());
  if (!gamedata_.pyramidComplete) armTrophyButton();
}

void Stats::armTrophyButton() {
  if (!trophyButton) return;
  trophyButton->isVisible = true;
  trophyButton->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::ended) openRoom();
    return true;
  });
}

void Stats::openRoom() {
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();
  // Hidden and disarmed before the move starts, so a second tap cannot start another one.
  trophyButton->isVisible = false;
  trophyButton->clearTouchListeners();
  roomMove_ = tweens_.to(trophyRoom, {.time = 2000, .x = w / 2, .y = onMenu_ ? h / 2 - menuRaise(h) : h / 2 - 156,
                                      .ease = eng::Ease::outBounce},
                         [this] {
                           const Row<int, 11>& won = players_.trophies[slot_];
                           hideButton->isVisible = true;
                           hideButton->onTouch([this](const eng::TouchEvent& e) {
                             if (e.phase == eng::Phase::ended) closeRoom();
                             return true;
                           });
                           for (int k = 1; k <= 8; ++k) {
                             trophyCount[k]->isVisible = true;
                             // A cover darkens a cell whose trophy has not been won. shineStep()
                             // reads the cover's visibility back, so it also decides which cells
                             // glint.
                             cellCover[k]->isVisible = won[k] == 0;
                           }
                           for (int t = 1; t <= 3; ++t) largeTrophy[t]->isVisible = won[t + 8] > 0;
                           shineFrame_ = 0;
                           // The frame number runs from 1 to 10 and round again: a counter of 9
                           // gives 10, and a counter of 10 gives 1. A full cycle takes 1.4
                           // seconds.
                           shineCycle_ = timers_.every(140, 0, [this](int) { shineStep(shineFrame_ % 10 + 1); });
                         });
}

void Stats::shineStep(int n) {
  // The frame shown by the step before, or 0 on the first step, when there is nothing to hide.
  // With the counter at 10 this is frame 10, while `n` is 1.
  const int previous = shineFrame_ == 0 ? 0 : (shineFrame_ - 1) % 10 + 1;
  ++shineFrame_;
  for (int t = 1; t <= 11; ++t) {
    const bool glints = t <= 8 ? !cellCover[t]->isVisible : largeTrophy[t - 8]->isVisible;
    if (!glints) continue;
    if (previous) shine[t][previous]->isVisible = false;
    shine[t][n]->isVisible = true;
  }
}

void Stats::stopShine() {
  shineCycle_.cancel();
  shineFrame_ = 0;
  for (auto& frames : shine)
    for (auto& f : frames)
      if (f) f->isVisible = false;
}

void Stats::closeRoom() {
  eng::App& app = eng::app();
  hideButton->isVisible = false;
  hideButton->clearTouchListeners();
  roomMove_.cancel();
  // These pieces would stay behind on the panel while the room slides away, so they are hidden
  // before it moves.
  for (int k = 1; k <= 8; ++k) {
    trophyCount[k]->isVisible = false;
    cellCover[k]->isVisible = false;
  }
  for (auto& t : largeTrophy) t->isVisible = false;
  // The cycle has to stop along with the covers, because shineStep() takes a hidden cover for a
  // won trophy and would make all eight cells glint.
  stopShine();
  // The trophy button comes back when the room is fully down, which keeps a new opening from
  // overlapping this move.
  roomMove_ = tweens_.to(trophyRoom, {.time = 500, .y = app.contentHeight() + 1070}, [this] { armTrophyButton(); });
}

// Runs from the destructor as well as on request, so the pieces are tested before use. Timers,
// moves and the frame check are stopped first, as their callbacks use this object and its pieces.
void Stats::cleanUP() {
  timers_.cancelAll();
  tweens_.cancelAll();
  shineCycle_.cancel();
  roomMove_.cancel();
  ratingCheck_.remove();
  if (trophyButton) trophyButton->clearTouchListeners();
  if (hideButton) hideButton->clearTouchListeners();
  if (pieces) pieces->removeSelf();
  pieces.reset();
}

}  // namespace core
