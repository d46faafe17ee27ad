// `puzzleRound14`: four in a row against the computer, which always starts. The player solves the
// round with four yellow counters in a line, or by lasting until the computer's 21st counter and
// tapping the last open column; the computer's four costs a life.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound14/rules.h"

namespace puzzles {
namespace {

using namespace fourInARow;

constexpr int kDropChannel = 10;
constexpr double kColumnX[kColumns + 1] = {0, -290, -194, -97, 0, 97, 194, 290};
constexpr double kRowY[kRows + 1] = {0, -166, -92, -18, 56, 130, 204};

class FourInARow : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A COLUMN",
            .tick = 1300,
            .par = 30,
            .moneyFactor = 10,
            .intro = 5000,
            .passDuringIntro = true,
            .channels = 10,
            .greenResetAtEnd = true,
            .timeUpWaitMs = 2000};
  }
  void buildPuzzle() override;
  void inputChanged(bool) override { openColumns(); }
  std::vector<std::string> puzzleMoves() override;

 private:
  eng::Vec2 cell(int r, int c) { return {w() / 2 + kColumnX[c], h() / 2 + kRowY[r]}; }
  // Drops `who`'s next counter into column c; `landed` runs when its fall ends.
  void drop(int c, int who, std::function<void()> landed);
  void dropComp();
  void computerLanded();
  void tapColumn(int c);
  void playerLanded();
  // Columns take taps only on the player's turn while the input is on.
  void openColumns() {
    for (int c = 1; c <= kColumns; ++c)
      if (zones_[c]) zones_[c]->isVisible = playersTurn_ && inputOn() && !grid_.full(c);
  }

  Grid grid_;
  std::array<eng::Ref<eng::Rect>, kColumns + 1> zones_;
  std::vector<eng::Ref<eng::Image>> counters_;
  eng::Ref<eng::Image> banner_;
  int computerMoves_ = 0, playerTurn_ = 0;
  bool playersTurn_ = false;
  Move next_;
};

void FourInARow::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  sfx("sounds/tokenDrop.ogg");
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().rect({.w = 680, .h = 450, .x = cx, .y = cy + 28, .alpha = 0.7, .fill = {0.1, 0.1, 0.1, 1}});
  // The counters lie between the backing and the stand, which shows them through its holes.
  auto counters = view().group();
  for (int i = 0; i < 2 * 21; ++i)
    counters_.push_back(counters->image(i % 2 ? "images/yellowCounter.png" : "images/redCounter.png",
                                        {.w = 61, .h = 61, .visible = false}));
  view().image("images/connectBoard.png", {.w = 830, .h = 603, .x = cx, .y = cy + 28});
  for (int c = 1; c <= kColumns; ++c) {
    zones_[c] = view().rect({.w = 80, .h = 430, .x = cx + kColumnX[c], .y = cy + 19, .alpha = 0.01,
                             .visible = false, .fill = {0, 0, 0, 1}, .name = "column" + std::to_string(c)});
    zones_[c]->onTouch([this, c](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) tapColumn(c);
      return true;
    });
  }
  banner_ = view().image("images/iWin.png",
                         {.w = 400, .h = 82, .x = cx, .y = cy - 250, .alpha = 0, .xScale = 4, .yScale = 4, .name = "iWin"});
  // The title falls in, stays, rises away; the frame starts the clock when it has gone.
  auto title = view().image("images/connectText.png", {.w = 555, .h = 210, .x = cx, .y = h() - 1070});
  tweens.to(title, {.time = 1000, .y = cy, .ease = eng::Ease::outBounce});
  tweens.to(title, {.time = 1000, .delay = 4000, .y = h() - 1070}, [title] { title->isVisible = false; });
  timers.after(5000, [this] { dropComp(); });
}

void FourInARow::drop(int c, int who, std::function<void()> landed) {
  const int r = grid_.drop(c, who);
  if (r == 0) return;
  const int used = 2 * (who == kComputer ? computerMoves_ - 1 : playerTurn_ - 1) + (who == kComputer ? 0 : 1);
  auto counter = counters_[std::min<size_t>(used, counters_.size() - 1)];
  const auto top = cell(1, c), end = cell(r, c);
  counter->x = top.x;
  counter->y = top.y;
  counter->isVisible = true;
  playOn("sounds/tokenDrop.ogg", kDropChannel);
  tweens.to(counter, {.time = 700, .y = end.y, .ease = eng::Ease::outBounce}, std::move(landed));
}

void FourInARow::dropComp() {
  ++computerMoves_;
  if (computerMoves_ == 1) next_ = {4, false};
  drop(next_.column, kComputer, [this] { computerLanded(); });
}

void FourInARow::computerLanded() {
  // A counter still falling when the round ended lands and does nothing more.
  if (decided()) return;
  if (next_.winning) {
    const bool lifeLeft = bonusGame() || slotCopy().lives - 1 >= 0;
    endAsTimeUp();
    if (lifeLeft)
      tweens.to(banner_, {.time = 2000, .xScale = 1, .yScale = 1, .alpha = 1, .ease = eng::Ease::outBounce});
    return;
  }
  ++playerTurn_;
  playersTurn_ = true;
  openColumns();
}

void FourInARow::tapColumn(int c) {
  if (!playersTurn_ || !inputOn() || decided() || grid_.full(c)) return;
  playersTurn_ = false;
  openColumns();
  // After the computer's 21st counter one cell is left: taking it is the solve.
  if (computerMoves_ >= 21) {
    puzzleSolved();
    return;
  }
  drop(c, kPlayer, [this] { playerLanded(); });
}

void FourInARow::playerLanded() {
  if (decided()) return;
  if (fourTest(grid_)) {
    puzzleSolved();
    return;
  }
  next_ = computerColumn(grid_, computerMoves_ + 1, [this](int lo, int hi) { return app().random(lo, hi); });
  timers.after(500, [this] {
    if (!decided()) dropComp();
  });
}

// Scripted play looks ahead with the computer's own rules on a copy of the app's generator, so
// its replies are the ones the round will make: it takes a line of moves that wins (a four, or
// the last cell after the computer's 21st counter) where one is near, and otherwise a move whose
// reply does not win and leaves a move that survives the next.
namespace {

constexpr int kOrder[kColumns] = {4, 3, 5, 2, 6, 1, 7};

// After the player's counter in column c of `g`: 1 when a line of at most `depth` more moves wins,
// -1 when the computer's reply wins, 0 otherwise. `k` is the number of the computer's next counter.
int lookAhead(Grid g, std::mt19937 rng, int k, int c, int depth) {
  g.drop(c, kPlayer);
  if (fourTest(g)) return 1;
  const Move m = computerColumn(g, k, [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); });
  if (m.winning) return -1;
  g.drop(m.column, kComputer);
  if (k >= 21) return 1;
  if (depth <= 1) return 0;
  bool survives = false;
  for (int next : kOrder) {
    if (g.full(next)) continue;
    const int r = lookAhead(g, rng, k + 1, next, depth - 1);
    if (r == 1) return 1;
    survives = survives || r == 0;
  }
  return survives ? 0 : -1;
}

}  // namespace

std::vector<std::string> FourInARow::puzzleMoves() {
  if (!playersTurn_) return {};
  auto tap = [](int c) { return std::vector<std::string>{"column" + std::to_string(c)}; };
  for (int c : kOrder)
    if (!grid_.full(c) && computerMoves_ >= 21) return tap(c);
  int safe = 0, any = 0;
  for (int depth = 1; depth <= 4; ++depth)
    for (int c : kOrder) {
      if (grid_.full(c)) continue;
      if (!any) any = c;
      const int r = lookAhead(grid_, app().rng(), computerMoves_ + 1, c, depth);
      if (r == 1) return tap(c);
      if (depth == 2 && r == 0 && !safe) safe = c;
    }
  return any ? tap(safe ? safe : any) : std::vector<std::string>{};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound14", puzzles::FourInARow);
