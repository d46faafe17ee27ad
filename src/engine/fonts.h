// Fonts by name from the resource directory ("Helsinki" opens "Helsinki.otf" or "Helsinki.ttf").
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Fonts {
 public:
  explicit Fonts(std::filesystem::path resourceDir);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font at a pixel size, or nullptr (logged once) when it cannot be opened.
  TTF_Font* get(const std::string& name, int px);
  // Width in pixels of a line of text at that size; 0 when the font is missing.
  int width(const std::string& name, int px, const std::string& text);
  int lineSkip(const std::string& name, int px);

  // Where a line's glyphs leave ink, as the text renderer draws it: the line is rendered alone
  // (its picture is `width` pixels wide, the line's top at 0) and the pixels covered more than
  // an eighth make the box x0..x1, y0..y1 (ends exclusive). `any` is false for a line that
  // draws nothing (empty, blanks, or the font missing).
  struct Ink {
    bool any = false;
    int width = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  const Ink& ink(const std::string& name, int px, const std::string& text);

 private:
  std::filesystem::path resDir_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::map<std::string, bool> missing_;
  std::map<std::tuple<std::string, int, std::string>, Ink> inks_;
};

}  // namespace eng
