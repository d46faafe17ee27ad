// `puzzleRound15`: the code breaker. A code of four pegs in six colours is drawn under a cover;
// the player has eight guesses, each marked with green dots (right colour, right place) and red
// dots (right colour, wrong place). Four green dots break the code.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound15/rules.h"

namespace puzzles {
namespace {

using namespace codeBreaker;

constexpr const char* kPegPictures[kColours + 1] = {"",
                                                    "images/wPeg.png",
                                                    "images/pPeg.png",
                                                    "images/yPeg.png",
                                                    "images/gPeg.png",
                                                    "images/rPeg.png",
                                                    "images/bPeg.png"};
// The four feedback dots of each guess, as offsets from the content centre.
constexpr double kDots[kGuesses][4][2] = {
    {{-200, 116}, {-185, 116}, {-200, 132}, {-185, 132}}, {{-143, 116}, {-128, 116}, {-143, 132}, {-128, 132}},
    {{-87, 116}, {-71, 116}, {-87, 132}, {-72, 132}},     {{-30, 116}, {-15, 116}, {-30, 132}, {-15, 132}},
    {{26, 116}, {41, 116}, {26, 132}, {41, 132}},         {{81, 116}, {97, 116}, {81, 132}, {97, 132}},
    {{138, 116}, {153, 116}, {138, 132}, {154, 132}},     {{194, 116}, {209, 116}, {195, 132}, {209, 132}},
};
constexpr double kCoverOpenX = 350, kCoverClosedX = 270;

class CodeBreaker : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A COLOUR",
            .tick = 2500,
            .par = 30,
            .moneyFactor = 100,
            .intro = 5000,
            .passDuringIntro = true,
            .channels = 10};
  }
  void buildPuzzle() override;
  void solvedOutcome() override { hideButtons(); }
  std::vector<std::string> puzzleMoves() override;

 private:
  // Hole n (1..36): columns of four, the ninth holding the code.
  eng::Vec2 hole(int n) {
    const int c = (n - 1) / 4 + 1, r = n - 4 * (c - 1);
    const double x = c <= kGuesses ? -191 + 56 * (c - 1) : 265;
    return {w() / 2 + x, h() / 2 - 81 + 51 * (r - 1)};
  }
  void showPeg(int n, int colour);
  void tapColour(int colour);
  void markGuess();
  void slideCoverBack(std::function<void()> then);
  void hideButtons() {
    for (auto& b : buttons_)
      if (b) b->isVisible = false;
  }

  Pegs code_{1, 1, 1, 1};
  bool codeDrawn_ = false;
  std::array<eng::Ref<eng::Image>, 37> pegs_;
  std::array<eng::Ref<eng::Rect>, kColours + 1> buttons_;
  eng::Ref<eng::Image> cover_;
  int nextHole_ = 1;
  Pegs guess_{};
  int guessPegs_ = 0, guessesMade_ = 0;
  // Scripted play: the colours still possible at each place, narrowed by each guess's marks.
  std::vector<Pegs> candidates_;
};

void CodeBreaker::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().image("images/mastermind.png", {.w = 700, .h = 416, .x = cx, .y = cy + 50});
  view().image("images/masterText.png", {.w = 579, .h = 92, .x = cx, .y = cy - 206});
  sfx("sounds/hold.ogg");
  sfx("sounds/calculating.ogg");
  for (int i = 1; i <= kColours; ++i) {
    buttons_[i] = view().rect({.w = 44, .h = 44, .x = cx - 267, .y = cy - 79 + 51 * (i - 1), .alpha = 0.01,
                               .fill = {0, 0, 0, 1}, .name = "colour" + std::to_string(i)});
    buttons_[i]->onTouch([this, i](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) tapColour(i);
      return true;
    });
  }
  // The code flickers through ten draws while the cover closes over it; the last draw stands.
  for (int n = 33; n <= 36; ++n) showPeg(n, app().random(1, kColours));
  cover_ = view().image("images/mCover.png", {.w = 70, .h = 216, .x = cx + kCoverOpenX, .y = cy - 10, .name = "cover"});
  tweens.to(cover_, {.time = 4000, .x = cx + kCoverClosedX, .ease = eng::Ease::linear});
  timers.every(400, 10, [this](int k) {
    for (int p = 0; p < kPegs; ++p) {
      code_[p] = app().random(1, kColours);
      showPeg(33 + p, code_[p]);
    }
    if (k == 10) codeDrawn_ = true;
  });
  timers.after(1000, [this] { playAnywhere("sounds/calculating.ogg"); });
  // Every code is possible to the scripted player at the start.
  for (int a = 1; a <= kColours; ++a)
    for (int b = 1; b <= kColours; ++b)
      for (int c = 1; c <= kColours; ++c)
        for (int d = 1; d <= kColours; ++d) candidates_.push_back({a, b, c, d});
}

void CodeBreaker::showPeg(int n, int colour) {
  if (pegs_[n]) pegs_[n]->removeSelf();
  const auto p = hole(n);
  pegs_[n] = view().image(kPegPictures[colour], {.w = 42, .h = 42, .x = p.x, .y = p.y});
  // The code's pegs lie under the cover.
  if (n >= 33 && cover_) cover_->toFront();
}

void CodeBreaker::tapColour(int colour) {
  // No peg before the code is drawn, outside the running clock, or once the round settles.
  if (!codeDrawn_ || !inputOn() || nextHole_ > 32) return;
  showPeg(nextHole_, colour);
  playAnywhere("sounds/hold.ogg");
  guess_[guessPegs_++] = colour;
  ++nextHole_;
  if (guessPegs_ == kPegs) markGuess();
}

void CodeBreaker::markGuess() {
  const Marks m = mark(code_, guess_);
  const int g = guessesMade_++;
  for (int d = 0; d < m.colour; ++d) {
    const bool green = d < m.exact;
    view().circle({.x = w() / 2 + kDots[g][d][0], .y = h() / 2 + kDots[g][d][1], .fill = green ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1},
                   .radius = 4, .name = std::string(green ? "green" : "red") + "Dot" + std::to_string(g + 1)});
  }
  // What the scripted player learns from the marks.
  std::vector<Pegs> left;
  for (const auto& c : candidates_)
    if (mark(c, guess_) == m) left.push_back(c);
  candidates_ = std::move(left);
  guessPegs_ = 0;
  if (m.broken()) {
    settle();
    slideCoverBack([this] { puzzleSolved(); });
  } else if (guessesMade_ == kGuesses) {
    hideButtons();
    settle();
    slideCoverBack([this] { endAsTimeUp(); });
  }
}

void CodeBreaker::slideCoverBack(std::function<void()> then) {
  cover_->toFront();
  tweens.to(cover_, {.time = 2000, .x = w() / 2 + kCoverOpenX, .ease = eng::Ease::linear}, std::move(then));
}

// Scripted play: a guess consistent with every mark so far (the first candidate left), which
// breaks any code within the eight guesses.
std::vector<std::string> CodeBreaker::puzzleMoves() {
  if (!codeDrawn_ || candidates_.empty() || guessPegs_ != 0) return {};
  const Pegs& next = guessesMade_ == 0 ? Pegs{1, 1, 2, 2} : candidates_.front();
  std::vector<std::string> taps;
  for (int c : next) taps.push_back("colour" + std::to_string(c));
  return taps;
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound15", puzzles::CodeBreaker);
