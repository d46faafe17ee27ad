// Fonts by name from the resource directory ("Helsinki" opens "Helsinki.otf" or "Helsinki.ttf").
#pragma once
#include <filesystem>
#include <map>
#include <string>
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

 private:
  std::filesystem::path resDir_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::map<std::string, bool> missing_;
};

}  // namespace eng
