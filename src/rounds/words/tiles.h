// The anagram's tiles: a row of letter tiles, the used-tile pictures under them, the answer places
// above them and the letters placed there, with the placing, the clearing and the arming that the
// round drives. The tiles take touches only while armed: the round disarms them the moment the
// item is decided, so no later tap can place, judge or pay again.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/text.h"
#include "engine/tween.h"
#include "rounds/words/anagram.h"

namespace rounds::words {

class AnagramTiles {
 public:
  // Builds the pieces in `view` for a content area w x h; `placed(i)` is called after tile i was
  // placed by a touch (the round plays the click and judges a full row).
  AnagramTiles(eng::Group& view, double w, double h, const AnagramRecord& record, std::function<void(int)> placed);

  int count() const { return static_cast<int>(record_.tiles.size()); }
  int nextPlace() const { return next_; }  // 1..n + 1
  bool full() const { return next_ > count(); }
  std::string placedLetters() const { return placed_; }
  bool right() const { return judge(placed_, record_.solution); }

  void arm() { armed_ = true; }
  void disarm() { armed_ = false; }
  bool armed() const { return armed_; }

  // Places tile i (1..n) on the next answer place, when it is unused; false otherwise.
  bool place(int i);
  // The unused tiles (1..n) to tap, in order, to finish spelling `word` from the letters placed
  // so far; empty when those letters do not begin `word` or the unused tiles cannot spell the rest.
  std::vector<int> tilesToSpell(const std::string& word) const;
  // Clears every placed letter and shows every tile again.
  void clear();
  // Fades every piece out over `ms`.
  void fadeOut(eng::Tweens& tweens, double ms);
  // Centre of answer place i, where the win burst's star i starts.
  eng::Vec2 placeCentre(int i) const;

  std::vector<eng::Ref<eng::Image>> tiles, used, places;
  std::vector<eng::Ref<eng::Text>> tileLetters, placedLetters_;

 private:
  AnagramRecord record_;
  std::function<void(int)> onPlaced_;
  std::string placed_;
  std::vector<bool> isUsed_;
  int next_ = 1;
  bool armed_ = false;
  double w_, h_;
};

}  // namespace rounds::words
