/*
 * Draws two kinds of overview picture with Cairo: a labelled grid of pictures, and a mock screen
 * composed from a layout text. Both load their inputs with readPicture, paint them through a
 * scaled context onto one ARGB surface, and save it with writePicture as the last step, so a throw
 * before that writes no output. The sheet marks an unreadable picture and goes on, while the mock
 * screen stops at one.
 */
#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "build.h"
#include "draw.h"

namespace pics {

void makeContactSheet(const std::string& out, const std::vector<std::string>& pictures, const std::string& fontPath,
                      const ContactOptions& options) {
  if (pictures.empty()) throw std::runtime_error("no pictures for the contact sheet");
  Font font(fontPath);
  const int cols = std::max(1, options.columns);
  const int cell = std::max(40, options.cell);
  const int label = 34, pad = 14, titleH = options.title.empty() ? 0 : 50;
  // Rounds up: 7 pictures in 6 columns take (7 + 5) / 6 = 2 rows. With 220-pixel cells and no
  // title the sheet is then 1418 x 550.
  const int rows = static_cast<int>((pictures.size() + cols - 1) / cols);
  const int W = cols * (cell + pad) + pad, H = titleH + rows * (cell + label + pad) + pad;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H));
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
  cairo_paint(cr);
  cairo_set_font_face(cr, font.face());
  if (titleH) {
    cairo_set_font_size(cr, 28);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, pad, 36);
    cairo_show_text(cr, options.title.c_str());
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    double x = pad + c * (cell + pad), y = titleH + pad + r * (cell + label + pad);
    // A checkerboard shows where a picture is transparent.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, cell, cell);
    // The 12-pixel tiles overrun a cell that is no multiple of 12: at 220 the last one starts at
    // 216 and would reach 228.
    cairo_clip(cr);
    for (int cy = 0; cy < cell; cy += 12)
      for (int cx = 0; cx < cell; cx += 12) {
        bool dark = ((cx + cy) / 12) % 2 == 0;
        cairo_set_source_rgb(cr, dark ? 0.42 : 0.52, dark ? 0.43 : 0.53, dark ? 0.46 : 0.56);
        cairo_rectangle(cr, x + cx, y + cy, 12, 12);
        cairo_fill(cr);
      }
    Surface pic = readPicture(pictures[i]);
    std::string name = std::filesystem::path(pictures[i]).filename().string();
    if (pic) {
      int pw = cairo_image_surface_get_width(pic.get()), ph = cairo_image_surface_get_height(pic.get());
      double s = std::min(1.0 * cell / pw, 1.0 * cell / ph);
      // Enlarging beyond double uses whole factors to keep pixels even: a 48 x 48 picture in a 220
      // cell goes from 4.58 to 4 and fills 192 pixels, with 14 left on each side.
      if (s > 2) s = std::floor(s);
      cairo_translate(cr, x + (cell - pw * s) / 2, y + (cell - ph * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, pic.get(), 0, 0);
      // The filter belongs to the source pattern, so it has to be set after each new source.
      cairo_pattern_set_filter(cairo_get_source(cr), s >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      name += "  " + std::to_string(pw) + "x" + std::to_string(ph);
    } else {
      name += "  (unreadable)";
    }
    // Drops the clip and scale, since the label lies below the cell.
    cairo_restore(cr);
    cairo_set_font_size(cr, 13);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, name.c_str(), &ext);
    // A name too wide at size 13 shrinks in proportion: 440 pixels in a 220 cell gives 6.5.
    double fs = ext.width > cell ? 13.0 * cell / ext.width : 13.0;
    cairo_set_font_size(cr, fs);
    cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
    cairo_move_to(cr, x, y + cell + 20);
    cairo_show_text(cr, name.c_str());
  }
  cairo_destroy(cr);
  writePicture(sheet.get(), out);
}

void makeMockScreen(const std::string& out, const std::string& layout, const std::string& root) {
  std::ifstream in(layout);
  if (!in) throw std::runtime_error("cannot read " + layout);
  std::string line;
  Surface screen;
  cairo_t* cr = nullptr;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string first;
    if (!(ls >> first) || first[0] == '#') continue;
    if (first == "size") {
      int w = 0, h = 0;
      ls >> w >> h;
      if (cr) throw std::runtime_error(layout + ": size twice");
      screen.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
      cr = cairo_create(screen.get());
      cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
      cairo_paint(cr);
      continue;
    }
    if (!cr) throw std::runtime_error(layout + ": the first line must be size W H");
    double cx, cy, w, h, rot = 0;
    if (!(ls >> cx >> cy >> w >> h)) throw std::runtime_error(layout + ": bad line: " + line);
    // The rotation is optional; when it cannot be read, `rot` is 0.
    ls >> rot;
    Surface pic = readPicture((std::filesystem::path(root) / first).string());
    if (!pic) throw std::runtime_error("cannot read " + first);
    int pw = cairo_image_surface_get_width(pic.get()), ph = cairo_image_surface_get_height(pic.get());
    cairo_save(cr);
    // Cairo applies these to the picture in reverse: centre it on the origin, scale, rotate, then
    // move to (cx, cy). Scaling before turning keeps a stretched picture from skewing. A 100 x 50
    // picture shown at 200 x 100 is drawn from (-50, -25) at scale 2, and a positive angle turns
    // it clockwise.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot * M_PI / 180);
    cairo_scale(cr, w / pw, h / ph);
    cairo_set_source_surface(cr, pic.get(), -pw / 2.0, -ph / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Reached when the layout held only blank lines and comments.
  if (!cr) throw std::runtime_error(layout + ": empty layout");
  cairo_destroy(cr);
  writePicture(screen.get(), out);
}

}  // namespace pics
