// `puzzleRound9`: spot the difference. Two pictures stand side by side; the right one differs
// from the left in five places, which the player finds by tapping them on the right picture.
// A tap on the right picture that misses every difference pushes the clock on.
#include <string>
#include <vector>

#include "engine/log.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound9/rules.h"

namespace puzzles {
namespace {

using spot::Rings;

class SpotTheDifference : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP RIGHT PICTURE", .tick = 1500, .par = 30, .moneyFactor = 10, .channels = 9,
            .greenResetAtEnd = true};
  }
  void buildPuzzle() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  int choosePair();
  void find(int k);
  void miss();

  Rings rings_{};
  bool haveRings_ = false;
  bool found_[5] = {};
  int foundCount_ = 0;
  bool pictureTakes_ = true;
  eng::Ref<eng::Image> ring_[5];
};

// The pair this visit plays: the slot's next one, or, where its ring file is missing or short,
// the first after it whose file is whole. The slot moves on past the pair played.
int SpotTheDifference::choosePair() {
  auto& files = app().files();
  auto totalLines = files.readLines(eng::Dir::resource, "spot/totalSpots.txt");
  auto total = totalLines ? spot::parseTotal(*totalLines) : std::nullopt;
  if (!total) eng::logError("resource \"spot/totalSpots.txt\" holds no count of pairs; playing pair 1");
  const int count = total.value_or(1);
  int& next = gd().spotCount[slot()];
  const int first = next >= 1 && next <= count ? next : 1;
  int n = first;
  for (int tries = 0; tries < count; ++tries, n = spot::nextPair(n, count)) {
    const std::string file = "spot/puzzle" + std::to_string(n) + ".txt";
    auto lines = files.readLines(eng::Dir::resource, file);
    if (auto r = lines ? spot::parseRings(*lines) : std::nullopt) {
      rings_ = *r;
      haveRings_ = true;
      break;
    }
    eng::logError("resource \"" + file + "\" is missing or holds fewer than ten numbers; pair skipped");
  }
  if (!haveRings_) n = first;
  next = spot::nextPair(n, count);
  return n;
}

void SpotTheDifference::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  sfx("sounds/success.ogg");
  sfx("sounds/negativebeep.ogg");
  const int n = choosePair();
  view().image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = cx, .y = cy});
  view().image("spot/orig" + std::to_string(n) + ".png", {.w = 277, .h = 406, .x = cx - 160, .y = cy, .name = "leftPicture"});
  auto right = view().image("spot/diff" + std::to_string(n) + ".png",
                            {.w = 277, .h = 406, .x = cx + 160, .y = cy, .name = "rightPicture"});
  right->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::began && inputOn() && pictureTakes_) miss();
    return true;
  });
  // The rings lie over the right picture, nearly transparent until found, so that they take the
  // taps inside their boxes first (a hidden object takes none).
  for (int k = 0; k < 5 && haveRings_; ++k) {
    ring_[k] = view().image("spot/ring.png", {.w = spot::ringW, .h = spot::ringH, .x = cx + rings_[k].x,
                                              .y = cy + rings_[k].y, .alpha = 0.01,
                                              .name = "spotRing" + std::to_string(k + 1)});
    ring_[k]->onTouch([this, k](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began && inputOn() && !found_[k]) find(k);
      return true;
    });
  }
  view().image("images/spotText.png", {.w = 622, .h = 70, .x = cx, .y = cy - 246});
}

void SpotTheDifference::find(int k) {
  found_[k] = true;
  ring_[k]->alpha = 1;
  ++foundCount_;
  playAnywhere("sounds/success.ogg");
  // Each find rests the picture for a second of its own; a second find meanwhile does not
  // lengthen the first one's rest.
  pictureTakes_ = false;
  timers.after(1000, [this] { pictureTakes_ = true; });
  if (foundCount_ == 5) puzzleSolved();
}

void SpotTheDifference::miss() {
  playAnywhere("sounds/negativebeep.ogg");
  if (const int steps = spot::missPenalty(clock.position()); steps > 0) clockSteps(steps, 200);
}

// Scripted play: the next ring not yet found.
std::vector<std::string> SpotTheDifference::puzzleMoves() {
  for (int k = 0; k < 5 && haveRings_; ++k)
    if (!found_[k]) return {"spotRing" + std::to_string(k + 1)};
  return {};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound9", puzzles::SpotTheDifference);
