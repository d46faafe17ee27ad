// `puzzleRound7`: copy the sequence. Four pads light one after another, each with its own tone,
// and the player repeats the order. Three stages of growing length come from one drawn sequence;
// a wrong copy starts again at the first stage, and copying the third solves the round.
#include <array>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound7/rules.h"
#include "puzzles/rules.h"

namespace puzzles {
namespace {

using simon::Verdict;

constexpr double kFirstStage = 3000;  // from entry
constexpr double kBetweenStages = 3000;
constexpr double kLightFor = 100;     // a light stays full this long before it fades

class CopyTheSequence : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "COPY ME!", .tick = 2000, .par = 20, .moneyFactor = 10, .channels = 13};
  }
  void buildPuzzle() override;
  void inputChanged(bool on) override;
  std::vector<std::string> puzzleMoves() override;

 private:
  enum class Banner { copyMe, myTurn, yourTurn, good, tryAgain };
  void dropBanner(Banner b);
  void beginStage(int s);
  void beginTurn();
  void light(int k);
  void tap(int k);
  void judge(Verdict v);

  simon::Sequence seq_{};
  int base_ = 3, stage_ = 1;
  double fade_ = 800;
  simon::Turn turn_;
  bool inTurn_ = false;   // the player's turn: taps are recorded
  bool armed_ = false;    // the pads take taps
  bool rewound_ = false;  // an extra-time rewind disarmed them
  std::array<eng::Ref<eng::Image>, simon::kPads + 1> lights_;
  std::array<eng::TweenHandle, simon::kPads + 1> fades_;
  std::array<eng::Ref<eng::Image>, 5> banners_;
  eng::TimerHandle playback_;
};

struct BannerPicture {
  const char* name;
  double w, h, dropMs;
};
constexpr BannerPicture kBanners[5] = {{"copyMe", 237, 57, 2500},
                                       {"myTurn", 204, 57, 700},
                                       {"yourTurn", 260, 56, 1000},
                                       {"good", 151, 57, 1000},
                                       {"tryAgain", 237, 57, 1000}};

void CopyTheSequence::buildPuzzle() {
  for (int k = 1; k <= simon::kPads; ++k) sfx("sounds/simon" + std::to_string(k) + ".ogg");
  seq_ = simon::draw(app().rng());
  base_ = simon::baseLength(pyramid());
  const double cx = w() / 2, cy = h() / 2;
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy, .name = "simonFrame"});
  view().image("images/simonDark.png", {.w = 390, .h = 393, .x = cx, .y = cy, .name = "simonDark"});
  for (int k = 1; k <= simon::kPads; ++k)
    lights_[k] = view().image("images/simon" + std::to_string(k) + ".png",
                              {.w = 390, .h = 393, .x = cx, .y = cy, .visible = false, .name = "simonLight" + std::to_string(k)});
  for (int k = 1; k <= simon::kPads; ++k) {
    const double dx = (k == 2 || k == 3) ? 80 : -80, dy = (k == 3 || k == 4) ? 80 : -80;
    auto area = view().rect({.w = 150, .h = 150, .x = cx + dx, .y = cy + dy, .alpha = 0.01, .name = "pad" + std::to_string(k)});
    area->onTouch([this, k](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && armed_ && !decided()) tap(k);
      return true;
    });
  }
  for (int i = 0; i < 5; ++i)
    banners_[i] = view().image(std::string("images/") + kBanners[i].name + ".png",
                               {.w = kBanners[i].w, .h = kBanners[i].h, .x = cx, .y = 0, .alpha = 0, .name = kBanners[i].name});
  dropBanner(Banner::copyMe);
  timers.after(kFirstStage, [this] { beginStage(1); });
}

void CopyTheSequence::dropBanner(Banner b) {
  const auto& look = kBanners[static_cast<int>(b)];
  auto img = banners_[static_cast<int>(b)];
  img->y = 0;
  img->alpha = 0;
  img->toFront();
  tweens.to(img, {.time = look.dropMs, .y = h() / 2, .alpha = 1, .ease = eng::Ease::outBounce},
            [this, img] { tweens.to(img, {.time = 500, .alpha = 0}); });
}

void CopyTheSequence::beginStage(int s) {
  if (decided()) return;
  stage_ = s;
  fade_ = simon::fade(s);
  inTurn_ = false;
  const int length = simon::stageLength(base_, s);
  dropBanner(Banner::myTurn);
  playback_ = timers.every(simon::interval(s), length, [this, length](int j) {
    if (decided()) return;
    if (j == length) beginTurn();  // the turn begins with the last light, before its fade
    light(seq_[j - 1]);
  });
}

void CopyTheSequence::beginTurn() {
  turn_ = simon::Turn(seq_, simon::stageLength(base_, stage_));
  inTurn_ = true;
  armed_ = true;
  fade_ = simon::kTurnFade;
  dropBanner(Banner::yourTurn);
}

// A pad lights at full, sounds its tone, and fades after a moment at the fade time then in force.
void CopyTheSequence::light(int k) {
  for (int i = 1; i <= simon::kPads; ++i) {
    fades_[i].cancel();
    lights_[i]->isVisible = false;
  }
  lights_[k]->alpha = 1;
  lights_[k]->isVisible = true;
  playAnywhere("sounds/simon" + std::to_string(k) + ".ogg");
  timers.after(kLightFor, [this] {
    if (decided()) return;
    for (int i = 1; i <= simon::kPads; ++i)
      if (lights_[i]->isVisible) fades_[i] = tweens.to(lights_[i], {.time = fade_, .alpha = 0});
  });
}

void CopyTheSequence::tap(int k) {
  light(k);
  if (!inTurn_) return;  // during a playback or a banner: lit and heard, never counted
  const Verdict v = turn_.record(k);
  if (turn_.done()) {
    inTurn_ = false;
    judge(v);
  }
}

void CopyTheSequence::judge(Verdict v) {
  if (v == Verdict::right && stage_ == simon::kStages) {
    puzzleSolved();
    return;
  }
  const bool right = v == Verdict::right;
  dropBanner(right ? Banner::good : Banner::tryAgain);
  const int next = right ? stage_ + 1 : 1;
  timers.after(kBetweenStages, [this, next] { beginStage(next); });
}

// The pads go out of play with the input (a rewind, or the round decided, which also stops a
// playback); after a rewind they come back even before the first turn.
void CopyTheSequence::inputChanged(bool on) {
  if (!on) {
    armed_ = false;
    if (decided()) playback_.cancel();
    else rewound_ = true;
    return;
  }
  if (rewound_) armed_ = true;
}

std::vector<std::string> CopyTheSequence::puzzleMoves() {
  if (!inTurn_ || !armed_) return {};
  std::vector<std::string> taps;
  for (int i = turn_.position(); i <= simon::stageLength(base_, stage_); ++i) taps.push_back("pad" + std::to_string(seq_[i - 1]));
  return taps;
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound7", puzzles::CopyTheSequence);
