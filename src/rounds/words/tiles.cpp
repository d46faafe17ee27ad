/*
 * Lays out the tiles and answer places once, then moves letters between them only by changing text
 * and visibility. A touch on an armed tile goes through place(), and the callback follows only
 * when that succeeds. placed_, next_ and isUsed_ describe one state, so place() and clear() change
 * them together: next_ stays one more than the number of placed letters.
 */
#include "rounds/words/tiles.h"

namespace rounds::words {

namespace {
constexpr eng::Color letterGreen{0.7f, 0.9f, 0.7f, 1};
}

AnagramTiles::AnagramTiles(eng::Group& view, double w, double h, const AnagramRecord& record,
                           std::function<void(int)> placed)
    : record_(record), onPlaced_(std::move(placed)), w_(w), h_(h) {
  int n = count();
  isUsed_.assign(static_cast<std::size_t>(n), false);
  for (int i = 1; i <= n; ++i) {
    std::string k = std::to_string(i);
    double x = tileX(i, n, w);
    std::string letter(1, record_.tiles[static_cast<std::size_t>(i - 1)]);
    places.push_back(view.image("images/Abutton.png",
                                {.w = kTileSize, .h = kTileSize, .x = x, .y = answerRowY(h), .name = "place" + k}));
    placedLetters_.push_back(view.text({.text = "", .x = x, .y = answerRowY(h) + 15, .size = 66, .color = letterGreen,
                                        .visible = false, .name = "placedLetter" + k}));
    used.push_back(view.image("images/Bbutton.png", {.w = kTileSize, .h = kTileSize, .x = x, .y = tileRowY(h),
                                                     .visible = false, .name = "usedTile" + k}));
    tiles.push_back(
        view.image("images/Abutton.png", {.w = kTileSize, .h = kTileSize, .x = x, .y = tileRowY(h), .name = "tile" + k}));
    tileLetters.push_back(
        view.text({.text = letter, .x = x, .y = tileRowY(h) + 15, .size = 66, .color = letterGreen, .name = "tileLetter" + k}));
    // The order of the tests matters: an unarmed tap never reaches place(), and the callback hears
    // only of a tile that was really placed. The handler holds this, so the object must not move
    // while its tiles can be touched.
    tiles.back()->onTouch([this, i](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::ended) return true;
      if (armed_ && place(i) && onPlaced_) onPlaced_(i);
      return true;
    });
  }
}

bool AnagramTiles::place(int i) {
  // The range test comes first because isUsed_ is indexed with i - 1.
  if (i < 1 || i > count() || full() || isUsed_[static_cast<std::size_t>(i - 1)]) return false;
  auto idx = static_cast<std::size_t>(i - 1);
  // Tile and place are counted apart: with next_ at 1, tile 3 writes its letter into slot 0.
  auto slot = static_cast<std::size_t>(next_ - 1);
  char c = record_.tiles[idx];
  placedLetters_[slot]->setText(std::string(1, c));
  placedLetters_[slot]->isVisible = true;
  tiles[idx]->isVisible = false;
  tileLetters[idx]->isVisible = false;
  used[idx]->isVisible = true;
  isUsed_[idx] = true;
  placed_ += c;
  ++next_;
  return true;
}

std::vector<int> AnagramTiles::tilesToSpell(const std::string& word) const {
  if (word.size() < placed_.size() || word.compare(0, placed_.size(), placed_) != 0) return {};
  // The search marks tiles in a copy and takes the lowest free one for a repeated letter. With
  // tiles "noon" and tile 4 placed, the word "noon" gives 2, 3, 1. A word already spelled in full
  // gives an empty list too.
  std::vector<bool> taken = isUsed_;
  std::vector<int> taps;
  for (std::size_t c = placed_.size(); c < word.size(); ++c) {
    int found = 0;
    for (int i = 1; i <= count() && !found; ++i)
      if (!taken[static_cast<std::size_t>(i - 1)] && record_.tiles[static_cast<std::size_t>(i - 1)] == word[c]) found = i;
    if (!found) return {};
    taken[static_cast<std::size_t>(found - 1)] = true;
    taps.push_back(found);
  }
  return taps;
}

void AnagramTiles::clear() {
  for (int i = 1; i <= count(); ++i) {
    auto idx = static_cast<std::size_t>(i - 1);
    placedLetters_[idx]->isVisible = false;
    placedLetters_[idx]->setText("");
    tiles[idx]->isVisible = true;
    tileLetters[idx]->isVisible = true;
    used[idx]->isVisible = false;
    isUsed_[idx] = false;
  }
  placed_.clear();
  next_ = 1;
}

void AnagramTiles::fadeOut(eng::Tweens& tweens, double ms) {
  // Images and texts need a loop each because their types differ.
  for (auto* set : {&tiles, &used, &places})
    for (auto& p : *set) tweens.to(p, {.time = ms, .alpha = 0});
  for (auto* set : {&tileLetters, &placedLetters_})
    for (auto& p : *set) tweens.to(p, {.time = ms, .alpha = 0});
}

eng::Vec2 AnagramTiles::placeCentre(int i) const { return {tileX(i, count(), w_), answerRowY(h_)}; }

}  // namespace rounds::words
