// `puzzleRound3`: memory pairs. Twenty cards lie face down, ten faces on two cards each. The
// player turns two at a time: a pair stays face up, two different faces show for a moment and
// turn back. The puzzle is solved when all ten pairs are face up.
#include <string>
#include <vector>

#include "puzzles/frame.h"
#include "puzzles/puzzleRound3/rules.h"

namespace puzzles {
namespace {

using pairs::kCells;

constexpr int kPairChannel = 9;
constexpr double kFrameWidths[8] = {0, 84, 77, 59, 46, 27, 14, 7};

class MemoryPairs : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "FIND THE PAIRS", .tick = 1500, .par = 20, .moneyFactor = 10, .channels = 9};
  }
  void buildPuzzle() override;
  void roundLost() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  enum class Card { down, turning, up, matched };
  void turnUp(int n);
  void settle();
  void turnDown(int set, int n, std::function<void()> done);
  void showFrame(int set, int k, bool shown);

  pairs::Deal deal_{};
  Card state_[kCells + 1] = {};
  eng::Ref<eng::Image> faces_[kCells + 1], backs_[kCells + 1];
  eng::Ref<eng::Image> frames_[2][8];
  int first_ = 0, second_ = 0, found_ = 0;
  bool taking_ = true;
  int seen_[kCells + 1] = {};  // the faces the scripted player has seen, 0 for none
  std::vector<eng::TimerHandle> flips_;
};

void MemoryPairs::buildPuzzle() {
  const int d = pyramid();
  sfx("sounds/flipcard.ogg");
  deal_ = pairs::deal(app().rng());
  for (int n = 1; n <= kCells; ++n) {
    const auto p = pairs::cellPlace(n);
    const double x = p.x * w(), y = p.y * h();
    faces_[n] = view().image("images/card" + std::to_string(pairs::facePicture(deal_[n], d)) + ".png",
                             {.w = 84, .h = 113, .x = x, .y = y, .visible = false, .name = "cardFace" + std::to_string(n)});
    backs_[n] = view().image("images/cardBack" + std::to_string(d) + "1.png",
                             {.w = 84, .h = 114, .x = x, .y = y, .name = "card" + std::to_string(n)});
    backs_[n]->onTouch([this, n](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && inputOn() && taking_ && state_[n] == Card::down) turnUp(n);
      return true;
    });
  }
  for (int set = 0; set < 2; ++set)
    for (int k = 1; k <= 7; ++k)
      frames_[set][k] = view().image("images/cardBack" + std::to_string(d) + std::to_string(k) + ".png",
                                     {.w = kFrameWidths[k], .h = 114, .visible = false});
}

void MemoryPairs::showFrame(int set, int k, bool shown) {
  if (k >= 1 && k <= 7) frames_[set][k]->isVisible = shown;
}

void MemoryPairs::turnUp(int n) {
  playAnywhere("sounds/flipcard.ogg");
  taking_ = false;
  state_[n] = Card::turning;
  const int set = first_ == 0 ? 0 : 1;
  if (set == 0) first_ = n;
  else second_ = n;
  for (int k = 1; k <= 7; ++k) {
    frames_[set][k]->x = backs_[n]->x;
    frames_[set][k]->y = backs_[n]->y;
  }
  flips_.push_back(timers.every(50, 8, [this, set, n](int step) {
    if (step == 1) {
      showFrame(set, 1, true);
      backs_[n]->isVisible = false;
    } else if (step <= 7) {
      showFrame(set, step - 1, false);
      showFrame(set, step, true);
    } else {
      showFrame(set, 7, false);
      faces_[n]->isVisible = true;
      state_[n] = Card::up;
      seen_[n] = deal_[n];
      if (set == 0) taking_ = true;
      else settle();
    }
  }));
}

void MemoryPairs::settle() {
  const int a = first_, b = second_;
  first_ = second_ = 0;
  if (deal_[a] == deal_[b]) {
    playOn("sounds/success.ogg", kPairChannel);
    state_[a] = state_[b] = Card::matched;
    taking_ = true;
    if (++found_ == pairs::kFaces) puzzleSolved();
    return;
  }
  flips_.push_back(timers.after(700, [this, a, b] {
    turnDown(0, a, [this, b] { turnDown(1, b, [this] { taking_ = true; }); });
  }));
}

void MemoryPairs::turnDown(int set, int n, std::function<void()> done) {
  playAnywhere("sounds/flipcard.ogg");
  state_[n] = Card::turning;
  for (int k = 1; k <= 7; ++k) {
    frames_[set][k]->x = faces_[n]->x;
    frames_[set][k]->y = faces_[n]->y;
  }
  flips_.push_back(timers.every(50, 7, [this, set, n, done = std::move(done)](int step) {
    if (step == 1) {
      showFrame(set, 7, true);
    } else if (step == 2) {
      faces_[n]->isVisible = false;
      showFrame(set, 7, false);
      showFrame(set, 6, true);
    } else if (step <= 6) {
      showFrame(set, 8 - step + 1, false);
      showFrame(set, 8 - step, true);
    } else {
      showFrame(set, 2, false);
      backs_[n]->isVisible = true;
      state_[n] = Card::down;
      done();
    }
  }));
}

// The lost round hides the face-down cards. A mismatch still turning back then stops where it
// is, its two cards counted face down, so no back shows again after the cards have gone.
void MemoryPairs::roundLost() {
  for (auto& t : flips_) t.cancel();
  flips_.clear();
  for (int set = 0; set < 2; ++set)
    for (int k = 1; k <= 7; ++k) frames_[set][k]->isVisible = false;
  for (int n = 1; n <= kCells; ++n) {
    if (state_[n] == Card::matched) continue;
    const bool turningBack = state_[n] == Card::turning || (state_[n] == Card::up && first_ != n && second_ != n);
    if (state_[n] == Card::down || turningBack) {
      backs_[n]->isVisible = false;
      faces_[n]->isVisible = false;
    }
  }
}

// Scripted play with a perfect memory: a pair already seen is turned at once; otherwise a card
// not yet seen, and then its partner if that has been seen.
std::vector<std::string> MemoryPairs::puzzleMoves() {
  if (!taking_) return {};
  auto down = [this](int n) { return state_[n] == Card::down; };
  auto tap = [](int n) { return std::vector<std::string>{"card" + std::to_string(n)}; };
  if (first_ != 0) {
    for (int n = 1; n <= kCells; ++n)
      if (n != first_ && down(n) && seen_[n] == deal_[first_]) return tap(n);
    for (int n = 1; n <= kCells; ++n)
      if (n != first_ && down(n) && seen_[n] == 0) return tap(n);
    return {};
  }
  for (int n = 1; n <= kCells; ++n)
    for (int m = n + 1; m <= kCells; ++m)
      if (down(n) && down(m) && seen_[n] != 0 && seen_[n] == seen_[m]) return tap(n);
  for (int n = 1; n <= kCells; ++n)
    if (down(n) && seen_[n] == 0) return tap(n);
  return {};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound3", puzzles::MemoryPairs);
