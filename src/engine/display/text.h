// Text in a named font, optionally wrapped inside a box.
#pragma once
#include <string>
#include <vector>

#include "engine/display/object.h"

namespace eng {

enum class Align { left, center, right };

struct TextProps {
  std::string text;
  double x = 0, y = 0;
  double w = 0, h = 0;  // the box: w > 0 wraps lines at that width; h > 0 fixes the height
  std::string font = "Helsinki";
  double size = 24;
  Align align = Align::center;
  Color color{1, 1, 1, 1};
  double alpha = 1;
  double anchorX = 0.5, anchorY = 0.5;
  bool visible = true;
  std::string name;
};

class Text : public DisplayObject {
 public:
  static std::shared_ptr<Text> make() { return std::shared_ptr<Text>(new Text); }
  void setup(const TextProps& p);

  const std::string& text() const { return text_; }
  void setText(std::string t);
  double size() const { return size_; }
  void setSize(double s);
  const std::string& font() const { return font_; }
  Align align() const { return align_; }
  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }
  // The wrapped lines as laid out, and the widest one's width (content units).
  const std::vector<std::string>& lines() const { return lines_; }
  double textWidth() const { return textW_; }
  double lineHeight() const { return lineH_; }
  // True when the laid-out text is taller than a fixed box or wider than its wrap width.
  bool overflows() const;
  // Bumped whenever the laid-out look changes, so the renderer knows to redraw its texture.
  unsigned version() const { return version_; }

  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "text"; }

 private:
  Text() = default;
  void layout();
  std::string text_, font_ = "Helsinki";
  double size_ = 24, boxW_ = 0, boxH_ = 0;
  Align align_ = Align::center;
  std::vector<std::string> lines_;
  double textW_ = 0, lineH_ = 0;
  unsigned version_ = 0;
};

}  // namespace eng
