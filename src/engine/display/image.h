// Pictures and sprite sheets from the resource directory.
#pragma once
#include <string>
#include <vector>

#include "engine/display/object.h"

namespace eng {

class Image : public DisplayObject {
 public:
  static std::shared_ptr<Image> make() { return std::shared_ptr<Image>(new Image); }
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "image"; }

 private:
  Image() = default;
  std::string path_;
};

// A sheet of equal frames, laid out left to right, then top to bottom.
struct SheetSpec {
  std::string path;
  int frameWidth = 0, frameHeight = 0;
  int numFrames = 1;
};

struct SpriteSequence {
  std::string name;
  int start = 1;           // first frame (1-based), when `frames` is empty
  int count = 1;           // frames in the sequence
  double time = 1000;      // ms for one pass through the sequence
  int loopCount = 0;       // passes; 0 = endless
  std::vector<int> frames; // explicit frame list (1-based), instead of start/count
};

class Sprite : public DisplayObject {
 public:
  static std::shared_ptr<Sprite> make() { return std::shared_ptr<Sprite>(new Sprite); }
  void setup(SheetSpec sheet, std::vector<SpriteSequence> seqs);

  void setSequence(const std::string& name);  // stops on the sequence's first frame
  void play();
  void pause();
  void setFrame(int frame);  // 1-based within the current sequence
  int frame() const { return frame_; }               // within the sequence, 1-based
  int sheetFrame() const;                            // in the sheet, 1-based
  bool isPlaying() const { return playing_; }
  const std::string& sequence() const { return seqs_.empty() ? empty_ : seqs_[seq_].name; }
  const SheetSpec& sheet() const { return sheet_; }
  // Called when a finite sequence has played all its loops.
  std::function<void()> onEnded;

  // Advances the animation to clock time `now` (ms). Driven by the app each frame.
  void tick(double now);

  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "sprite"; }

 private:
  Sprite() = default;
  int frameCount() const;
  SheetSpec sheet_;
  std::vector<SpriteSequence> seqs_;
  size_t seq_ = 0;
  int frame_ = 1;
  bool playing_ = false;
  double startedAt_ = -1;  // clock time of frame 1 of the current play
  int startFrame_ = 1;
  std::string empty_;
};

}  // namespace eng
