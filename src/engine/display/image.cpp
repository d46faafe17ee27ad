/*
 * Draws pictures and plays frame animations out of sheets. `setup` must run before a sprite's
 * frames are used, since frame look-ups index the sequence list it fills. `play` only requests a
 * start; `tick` fixes the start time and derives the frame from the clock, and `draw` cuts that
 * frame from the sheet.
 */
#include "engine/display/image.h"

#include <algorithm>
#include <cmath>

#include "engine/app.h"
#include "engine/render.h"

namespace eng {

void Image::draw(Renderer& r, const Affine& m, float alpha) {
  Color c = fill;
  c.a *= alpha;
  r.picture(path_, {}, m, left(), top(), width, height, c);
}

void Sprite::setup(SheetSpec sheet, std::vector<SpriteSequence> seqs) {
  sheet_ = std::move(sheet);
  seqs_ = std::move(seqs);
  if (seqs_.empty()) seqs_.push_back({"default", 1, std::max(1, sheet_.numFrames), 1000, 0, {}});
  seq_ = 0;
  frame_ = 1;
  width = sheet_.frameWidth;
  height = sheet_.frameHeight;
}

int Sprite::frameCount() const {
  const auto& s = seqs_[seq_];
  return s.frames.empty() ? std::max(1, s.count) : int(s.frames.size());
}

int Sprite::sheetFrame() const {
  const auto& s = seqs_[seq_];
  // Frame 3 of a sequence starting at 5 is sheet frame 7; with the list {2, 4, 6} it is 6.
  int f = std::clamp(frame_, 1, frameCount());
  return s.frames.empty() ? s.start + f - 1 : s.frames[f - 1];
}

void Sprite::setSequence(const std::string& n) {
  for (size_t i = 0; i < seqs_.size(); ++i)
    if (seqs_[i].name == n) {
      seq_ = i;
      frame_ = 1;
      playing_ = false;
      return;
    }
}

void Sprite::play() {
  if (playing_) return;
  playing_ = true;
  startedAt_ = -1;  // anchored at the next tick
  startFrame_ = frame_;
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int f) {
  frame_ = std::clamp(f, 1, frameCount());
  if (playing_) {
    startedAt_ = -1;
    startFrame_ = frame_;
  }
}

void Sprite::tick(double now) {
  if (!playing_) return;
  if (startedAt_ < 0) startedAt_ = now;
  const auto& s = seqs_[seq_];
  int n = frameCount();
  double perFrame = std::max(1.0, s.time / n);
  // With 4 frames in 1000 ms, started at frame 3, 600 ms give 2 + 2 = 4 steps: frame 1 again when
  // endless, or the end, on frame 4, when `loopCount` is 1.
  long steps = long((now - startedAt_) / perFrame) + (startFrame_ - 1);
  if (s.loopCount > 0 && steps >= long(n) * s.loopCount) {
    frame_ = n;
    playing_ = false;
    if (onEnded) {
      // A copy runs, so the callback may replace or clear `onEnded` while it executes.
      auto fn = onEnded;
      fn();
    }
    return;
  }
  frame_ = int(steps % n) + 1;
}

void Sprite::draw(Renderer& r, const Affine& m, float alpha) {
  int f = sheetFrame() - 1;
  int perRow = 1;
  if (auto [w, h] = app().pictureSize(sheet_.path); sheet_.frameWidth > 0 && w > 0)
    perRow = std::max(1, w / sheet_.frameWidth);
  // Sheet frame 6 (f = 5) with 4 per row lies in column 1, row 1, counted from 0.
  SrcRect src{(f % perRow) * sheet_.frameWidth, (f / perRow) * sheet_.frameHeight, sheet_.frameWidth,
              sheet_.frameHeight};
  Color c = fill;
  c.a *= alpha;
  r.picture(sheet_.path, src, m, left(), top(), width, height, c);
}

}  // namespace eng
