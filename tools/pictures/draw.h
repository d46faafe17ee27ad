// Drawing expanded pictures with Cairo, and writing them as PNG or JPEG.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "recipe.h"

namespace pics {

// The game's one font, opened from its file. One per thread: FreeType faces are not shared.
class Font {
 public:
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  cairo_font_face_t* face() const { return face_; }

 private:
  void* library_ = nullptr;  // FT_Library
  void* ftFace_ = nullptr;   // FT_Face
  cairo_font_face_t* face_ = nullptr;
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Draws one picture onto a fresh transparent ARGB canvas. Throws RecipeError for faults that only
// show while drawing (a path text that does not parse, for one).
Surface renderPicture(const PictureJob& job, const Font& font);

// Writes the canvas as PNG or JPEG (chosen by the file name), through a temporary file so that a
// half-written picture never stands under the real name. Throws std::runtime_error.
void writePicture(cairo_surface_t* surface, const std::string& path);

// Reads a PNG or JPEG picture into an ARGB canvas; nullptr when it cannot be read.
Surface readPicture(const std::string& path);

}  // namespace pics
