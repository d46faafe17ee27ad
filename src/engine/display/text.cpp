/*
 * Keeps a text's wrapped lines, its measured size and a version number in step with its string,
 * font size and box. setup, setText and setSize store their values first and then call layout,
 * which rebuilds all of that from them. draw only passes the object on with its faded colour, so
 * it relies on an earlier layout.
 */
#include "engine/display/text.h"

#include <algorithm>
#include <cmath>

#include "engine/app.h"
#include "engine/render.h"

namespace eng {

void Text::setup(const TextProps& p) {
  text_ = p.text;
  x = p.x;
  y = p.y;
  boxW_ = p.w;
  boxH_ = p.h;
  font_ = p.font;
  size_ = p.size;
  align_ = p.align;
  fill = p.color;
  alpha = p.alpha;
  anchorX = p.anchorX;
  anchorY = p.anchorY;
  isVisible = p.visible;
  name = p.name;
  layout();
}

void Text::setText(std::string t) {
  // An unchanged string leaves the version alone.
  if (t == text_) return;
  text_ = std::move(t);
  layout();
}

void Text::setSize(double s) {
  if (s == size_) return;
  size_ = s;
  layout();
}

bool Text::overflows() const {
  if (boxW_ > 0 && textW_ > boxW_ + 0.5) return true;
  if (boxH_ > 0 && lines_.size() * lineH_ > boxH_ + 0.5) return true;
  return false;
}

// Greedy word wrap: words move to the next line when the line would pass the box width;
// a word wider than the box stands alone on its line. "\n" always breaks.
void Text::layout() {
  Fonts& fonts = app().fonts();
  // Fonts are asked for in whole pixels, never below 1.
  int px = std::max(1, int(std::lround(size_)));
  if (!fonts.get(font_, px)) app().resourcePath(font_ + ".otf", "font");
  lines_.clear();
  size_t start = 0;
  std::vector<std::string> paragraphs;
  while (true) {
    size_t nl = text_.find('\n', start);
    // Empty pieces are kept, so "a\n" makes two lines and an empty text still makes one.
    paragraphs.push_back(text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (const auto& para : paragraphs) {
    if (boxW_ <= 0) {
      lines_.push_back(para);
      continue;
    }
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
      std::string trial = line.empty() ? word : line + " " + word;
      // The first word on a line is taken without measuring, which is what lets an overlong word
      // stand alone.
      if (!line.empty() && fonts.width(font_, px, trial) > boxW_) {
        lines_.push_back(line);
        line = word;
      } else {
        line = trial;
      }
      if (sp == std::string::npos) break;
      i = sp + 1;
    }
    lines_.push_back(line);
  }
  textW_ = 0;
  for (auto& l : lines_) textW_ = std::max(textW_, double(fonts.width(font_, px, l)));
  lineH_ = fonts.lineSkip(font_, px);
  // A fixed box side sets the object's size even when the text is larger; overflows() compares the
  // two.
  width = boxW_ > 0 ? boxW_ : textW_;
  height = boxH_ > 0 ? boxH_ : lineH_ * double(lines_.size());
  ++version_;
}

void Text::draw(Renderer& r, const Affine& m, float alpha) {
  Color c = fill;
  c.a *= alpha;
  r.text(*this, m, c);
}

}  // namespace eng
