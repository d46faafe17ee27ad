/*
 * Turns parsed recipe ops into pixels with Cairo, and loads and saves pictures. renderPicture
 * makes the canvas and hands the job's ops to a Painter, whose draw picks a branch by command name
 * and comes back through run for the bodies of clip and layer. Simple shapes pass through shape,
 * which measures the path, then withEffects, which adds shadow, glow, alpha and blend, then
 * paintPath, which fills and strokes with patterns from makePaint. They share one Cairo context,
 * so a branch that changes the matrix, clip, line cap or join has to put it back before the next
 * op. Bad recipe text ends in a RecipeError that carries the op's file and line.
 */
#include "draw.h"
#include "corridor.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/replace.h"
#include "expr.h"

namespace pics {

// ---------------------------------------------------------------------------------------------
// Font

Font::Font(const std::string& path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
  FT_Face face = nullptr;
  // A destructor does not run for an object whose constructor throws, so the library has to be
  // released by hand on this path.
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(lib);
    throw std::runtime_error("cannot open the font " + path);
  }
  library_ = lib;
  ftFace_ = face;
  // Cairo's face only refers to the FreeType face and does not take it over, which is why both
  // handles are kept until the destructor.
  face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
}

// Releases in the reverse order of creation: Cairo's face refers to the FreeType face, and that
// face belongs to the library.
Font::~Font() {
  cairo_font_face_destroy(face_);
  FT_Done_Face(static_cast<FT_Face>(ftFace_));
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {

constexpr double kDeg = M_PI / 180.0;

// A rectangle by its top left corner and size. It carries no coordinate system of its own:
// gradient boxes are in the shape's local coordinates, effect areas in user space.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// Being noreturn lets callers test for the bad case and then use the value without an else branch.
[[noreturn]] void fail(const Op& op, const std::string& why) { throw RecipeError(op.file, op.line, op.command + ": " + why); }

// Text that is not a number silently counts as 0, so a caller that must reject bad input tests
// parseNumber first.
double num(const std::string& s) { return parseNumber(s).value_or(0); }

// Splits at `sep` outside brackets and trims blanks and tabs, so "f(1,2), b" split at a comma
// gives "f(1,2)" and "b". That lets a colour or paint with its own commas travel as one argument.
std::vector<std::string> splitTop(const std::string& s, char sep) {
  std::vector<std::string> out;
  int depth = 0;
  std::string cur;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == sep && depth == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last piece is added even when empty, so the result has at least one element and callers
  // may read p[0] without a size check.
  out.push_back(cur);
  for (auto& p : out) {
    size_t a = p.find_first_not_of(" \t");
    size_t b = p.find_last_not_of(" \t");
    // A piece of nothing but blanks has no first character to find and becomes the empty string.
    p = a == std::string::npos ? "" : p.substr(a, b - a + 1);
  }
  return out;
}

Color colorOf(const Op& op, const std::string& s) {
  auto c = resolveColor(s);
  if (!c) fail(op, "bad colour \"" + s + "\"");
  return *c;
}

// ---------------------------------------------------------------------------------------------
// Paints: plain colours and gradients laid over the shape's box.

struct Metal {
  // Positions run from 0 to 1. makePaint rewrites the pairs as "colour@position" text.
  std::vector<std::pair<double, std::string>> stops;  // top to bottom
  // Used by panel and button to stroke their rim; the metal() paint itself takes only the stops.
  std::string outline;
};

// The table is built on the first call and lives until the program ends, so metalOf can hand out
// references into it.
const std::map<std::string, Metal>& metals() {
  static const std::map<std::string, Metal> m = {
      {"gold", {{{0, "#FFF3B0"}, {0.22, "#F5D565"}, {0.5, "#E8B931"}, {0.78, "#B7791F"}, {1, "#8A5A12"}}, "#4A2E06"}},
      {"chrome", {{{0, "#FFFFFF"}, {0.25, "#E5E7EB"}, {0.55, "#9CA3AF"}, {0.8, "#D1D5DB"}, {1, "#6B7280"}}, "#1F2937"}},
      {"stone", {{{0, "#C4BDB6"}, {0.3, "#A8A29E"}, {0.7, "#78716C"}, {1, "#57534E"}}, "#1C1917"}},
      {"jade", {{{0, "#A7F3D0"}, {0.3, "#34D399"}, {0.7, "#059669"}, {1, "#065F46"}}, "#022C22"}},
      {"lapis", {{{0, "#93C5FD"}, {0.3, "#3B62D6"}, {0.7, "#1E40AF"}, {1, "#172554"}}, "#0B1330"}},
      {"neon", {{{0, "#FBCFE8"}, {0.3, "#F472B6"}, {0.7, "#DB2777"}, {1, "#831843"}}, "#2A0515"}},
      {"bronze", {{{0, "#F3C89B"}, {0.3, "#CD8B4E"}, {0.7, "#9A5B2A"}, {1, "#5E3414"}}, "#2B1607"}},
      {"wood", {{{0, "#C08A4E"}, {0.4, "#8B5A2B"}, {1, "#5A3516"}}, "#2A170A"}},
  };
  return m;
}

// The names in the message are typed by hand, so a metal added to the table has to be added here
// too.
const Metal& metalOf(const Op& op, const std::string& name) {
  auto it = metals().find(name);
  if (it == metals().end()) fail(op, "unknown metal '" + name + "' (gold, chrome, stone, jade, lapis, neon, bronze, wood)");
  return it->second;
}

void addStops(const Op& op, cairo_pattern_t* p, const std::vector<std::string>& stops) {
  if (stops.size() < 1) fail(op, "a gradient needs colours");
  for (size_t i = 0; i < stops.size(); ++i) {
    std::string s = stops[i];
    // Three colours get 0, 0.5 and 1. A single colour is handled apart because the division would
    // be 0 by 0.
    double pos = stops.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(stops.size() - 1);
    size_t at = s.find('@');
    if (at != std::string::npos) {
      auto n = parseNumber(s.substr(at + 1));
      if (!n) fail(op, "bad gradient stop \"" + s + "\"");
      pos = *n;
      s = s.substr(0, at);
    }
    Color c = colorOf(op, s);
    cairo_pattern_add_color_stop_rgba(p, pos, c.r, c.g, c.b, c.a);
  }
}

// Creates the pattern for a paint over `box`, in the coordinates the box is given in.
cairo_pattern_t* makePaint(const Op& op, const std::string& paint, const Box& box) {
  // A plain colour is tried first and ignores the box; only text that does not resolve as a colour
  // is read as a call.
  if (auto c = resolveColor(paint)) return cairo_pattern_create_rgba(c->r, c->g, c->b, c->a);
  size_t open = paint.find('(');
  // The search for '(' is tested first, so back() is not reached for an empty paint.
  if (open == std::string::npos || paint.back() != ')') fail(op, "\"" + paint + "\" is not a colour or gradient");
  std::string fn = paint.substr(0, open);
  // The length drops the name, both brackets and nothing else: "vgrad(#fff,#000)" has 16
  // characters with the bracket at 5, leaving 9 for "#fff,#000".
  auto a = splitTop(paint.substr(open + 1, paint.size() - open - 2), ',');
  // Tells whether the first n arguments exist and are numbers. The branches below rely on it
  // before they step past those arguments to reach the colours.
  auto numbersFirst = [&](size_t n) {
    if (a.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (!parseNumber(a[i])) return false;
    return true;
  };
  cairo_pattern_t* p = nullptr;
  std::vector<std::string> stops;
  double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  if (fn == "vgrad") {
    // The two x values are equal, so colour changes only down the box, from its top edge to its
    // bottom edge.
    p = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
    stops = a;
  } else if (fn == "hgrad") {
    p = cairo_pattern_create_linear(box.x, 0, box.x + box.w, 0);
    stops = a;
  } else if (fn == "lgrad") {
    if (!numbersFirst(1)) fail(op, "lgrad(ANGLE, colours...) needs an angle");
    // Angle 0 runs from top to bottom and 90 from left to right, since sine gives x and cosine
    // gives y.
    double ang = num(a[0]) * kDeg;
    double dx = std::sin(ang), dy = std::cos(ang);
    // The length is the box's extent along the direction, so the outermost corners meet the first
    // and last stops. A 100 by 50 box gives 100 at 90 degrees and about 106 at 45.
    double len = std::fabs(box.w * dx) + std::fabs(box.h * dy);
    p = cairo_pattern_create_linear(cx - dx * len / 2, cy - dy * len / 2, cx + dx * len / 2, cy + dy * len / 2);
    stops.assign(a.begin() + 1, a.end());
  } else if (fn == "rgrad") {
    double fx = 0.5, fy = 0.5;
    size_t skip = 0;
    // Two leading numbers place the centre as fractions of the box; without them the colours start
    // at once and the centre stays in the middle.
    if (numbersFirst(2)) {
      fx = num(a[0]);
      fy = num(a[1]);
      skip = 2;
    }
    double px = box.x + box.w * fx, py = box.y + box.h * fy;
    // With a given centre the radius reaches the farthest corner, so the last colour is not met
    // before the box ends. In a 100 by 60 box with centre 0.25, 0.25 that is hypot(75, 45), about
    // 87.
    double r = 0;
    for (double ex : {box.x, box.x + box.w})
      for (double ey : {box.y, box.y + box.h}) r = std::max(r, std::hypot(ex - px, ey - py));
    // Without a given centre the radius is half the longer side instead, so the corners lie beyond
    // the last stop and take its colour.
    if (skip == 0) r = std::max(box.w, box.h) / 2;
    p = cairo_pattern_create_radial(px, py, 0, px, py, std::max(r, 0.5));
    stops.assign(a.begin() + static_cast<long>(skip), a.end());
  } else if (fn == "linear") {
    if (!numbersFirst(4)) fail(op, "linear(X1, Y1, X2, Y2, colours...)");
    // These coordinates are absolute in the shape's own space; the box plays no part, so the
    // gradient stays put when the shape's size changes.
    p = cairo_pattern_create_linear(num(a[0]), num(a[1]), num(a[2]), num(a[3]));
    stops.assign(a.begin() + 4, a.end());
  } else if (fn == "radial") {
    if (!numbersFirst(3)) fail(op, "radial(CX, CY, R, colours...)");
    p = cairo_pattern_create_radial(num(a[0]), num(a[1]), 0, num(a[0]), num(a[1]), std::max(num(a[2]), 0.5));
    stops.assign(a.begin() + 3, a.end());
  } else if (fn == "metal") {
    if (a.empty()) fail(op, "metal(NAME[, ANGLE])");
    const Metal& m = metalOf(op, a[0]);
    // With 180 the direction is reversed and the metal's first stop lands at the bottom, which
    // panel and button use for their inner bevel.
    double ang = a.size() > 1 ? num(a[1]) * kDeg : 0;
    double dx = std::sin(ang), dy = std::cos(ang);
    double len = std::fabs(box.w * dx) + std::fabs(box.h * dy);
    p = cairo_pattern_create_linear(cx - dx * len / 2, cy - dy * len / 2, cx + dx * len / 2, cy + dy * len / 2);
    // The stops go back to text so that metals take the same route through addStops as colours
    // written in a recipe.
    for (const auto& [pos, col] : m.stops) stops.push_back(col + "@" + formatNumber(pos));
  } else {
    fail(op, "unknown paint " + fn + "()");
  }
  // A bad colour makes addStops throw while nothing else owns the pattern, so it is released here
  // before the error goes on.
  try {
    addStops(op, p, stops);
  } catch (...) {
    cairo_pattern_destroy(p);
    throw;
  }
  // The caller owns this reference and must destroy it; paintPath does so as soon as the context
  // has taken its own.
  return p;
}

// ---------------------------------------------------------------------------------------------
// Blur and effects

// Three box blurs approximate a Gaussian of the given sigma, on an 8-bit alpha plane.
void blurAlpha(unsigned char* data, int w, int h, int stride, double sigma) {
  // A sigma this small would leave the plane as it is, and an empty plane has nothing to blur.
  if (sigma < 0.3 || w <= 0 || h <= 0) return;
  int n = 3;
  // Picks two odd box widths, wl and wu, and how many passes use the narrower one. For sigma 5 the
  // ideal is about 10.05, so wl is 9 and wu 11; m comes to 1.5, rounded to 2, giving passes of 9,
  // 9 and 11. Odd widths keep the window centred on its pixel.
  double wIdeal = std::sqrt(12 * sigma * sigma / n + 1);
  int wl = static_cast<int>(std::floor(wIdeal));
  if (wl % 2 == 0) --wl;
  int wu = wl + 2;
  double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
  int m = static_cast<int>(std::lround(mIdeal));
  // Working in floats keeps the fractions from pass to pass; rounding to bytes happens once, at
  // the end.
  std::vector<float> buf(static_cast<size_t>(w) * h), tmp(buf.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) buf[static_cast<size_t>(y) * w + x] = data[static_cast<size_t>(y) * stride + x];
  // Blurs along rows or columns with a running sum, so the cost does not grow with the radius.
  // `src` and `dst` must be different buffers, because the sum still subtracts source values after
  // their place has been written.
  auto pass = [&](std::vector<float>& src, std::vector<float>& dst, int r, bool horizontal) {
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> float& {
        return horizontal ? src[static_cast<size_t>(l) * w + i] : src[static_cast<size_t>(i) * w + l];
      };
      auto out = [&](int i) -> float& {
        return horizontal ? dst[static_cast<size_t>(l) * w + i] : dst[static_cast<size_t>(i) * w + l];
      };
      double acc = 0;
      // Places outside the plane count as 0 while the divisor stays 2r + 1, so values fade at the
      // border. withEffects therefore adds a margin round the drawing before it blurs.
      for (int i = -r; i <= r; ++i) acc += (i >= 0 && i < len) ? at(i) : 0;
      double inv = 1.0 / (2 * r + 1);
      for (int i = 0; i < len; ++i) {
        out(i) = static_cast<float>(acc * inv);
        // The sum slides after the write: the value at i + r + 1 enters and the one at i - r
        // leaves. With r = 1 and i = 0, value 2 enters and -1 is skipped.
        int add = i + r + 1, rem = i - r;
        if (add < len) acc += at(add);
        if (rem >= 0) acc -= at(rem);
      }
    }
  };
  for (int i = 0; i < n; ++i) {
    int r = ((i < m ? wl : wu) - 1) / 2;
    // A box one pixel wide changes nothing. Skipping both directions together leaves the current
    // result in buf.
    if (r < 1) continue;
    // Across into tmp, then down back into buf, so a round ends in the buffer that the next round
    // and the final copy read.
    pass(buf, tmp, r, true);
    pass(tmp, buf, r, false);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      data[static_cast<size_t>(y) * stride + x] =
          static_cast<unsigned char>(std::clamp(buf[static_cast<size_t>(y) * w + x] + 0.5f, 0.0f, 255.0f));
}

// A blurred copy of a drawing's silhouette, used for both shadow and glow. The defaults are what
// "shadow=1" means; `gain` multiplies the blurred alpha, so values above 1 make the halo denser.
struct Shadow {
  double dx = 0, dy = 6, blur = 10;
  Color color{0, 0, 0, 0.35};
  double gain = 1;
};

// Absent or "0" means no shadow and "1" means the defaults. Anything else must be three numbers
// with an optional colour, or the op fails.
std::optional<Shadow> shadowOf(const Op& op) {
  auto it = op.options.find("shadow");
  if (it == op.options.end() || it->second == "0") return std::nullopt;
  Shadow s;
  if (it->second == "1") return s;
  auto p = splitTop(it->second, ',');
  if (p.size() < 3 || p.size() > 4 || !parseNumber(p[0]) || !parseNumber(p[1]) || !parseNumber(p[2]))
    fail(op, "shadow=DX,DY,BLUR[,COLOUR]");
  s.dx = num(p[0]);
  s.dy = num(p[1]);
  s.blur = num(p[2]);
  if (p.size() == 4) s.color = colorOf(op, p[3]);
  return s;
}

// A glow is a shadow without offset. Just the colour is required: leaving out the rest gives blur
// 12 and gain 2. Blur and gain go through num, so text that is not a number there counts as 0.
std::optional<Shadow> glowOf(const Op& op, const std::string& key = "glow") {
  auto it = op.options.find(key);
  if (it == op.options.end() || it->second == "0") return std::nullopt;
  auto p = splitTop(it->second, ',');
  Shadow s;
  s.dx = s.dy = 0;
  s.color = colorOf(op, p[0]);
  s.blur = p.size() > 1 ? num(p[1]) : 12;
  s.gain = p.size() > 2 ? num(p[2]) : 2;
  return s;
}

// Maps the recipe's word to Cairo's operator; "erase" becomes DEST_OUT, which removes what lies
// beneath wherever the drawing has alpha.
cairo_operator_t blendOf(const Op& op) {
  auto it = op.options.find("blend");
  if (it == op.options.end()) return CAIRO_OPERATOR_OVER;
  static const std::map<std::string, cairo_operator_t> ops = {
      {"over", CAIRO_OPERATOR_OVER},       {"add", CAIRO_OPERATOR_ADD},         {"screen", CAIRO_OPERATOR_SCREEN},
      {"multiply", CAIRO_OPERATOR_MULTIPLY}, {"overlay", CAIRO_OPERATOR_OVERLAY}, {"soft", CAIRO_OPERATOR_SOFT_LIGHT},
      {"erase", CAIRO_OPERATOR_DEST_OUT},  {"atop", CAIRO_OPERATOR_ATOP},       {"inside", CAIRO_OPERATOR_IN}};
  auto f = ops.find(it->second);
  if (f == ops.end()) fail(op, "unknown blend '" + it->second + "'");
  return f->second;
}

// Draws ops onto a context it does not own. The caller must keep the context and the font alive
// while run works, and destroys the context itself.
class Painter {
 public:
  Painter(cairo_t* cr, int w, int h, const Font& font) : cr_(cr), w_(w), h_(h), font_(font) {}

  // Ops are drawn in list order, later ones over earlier ones. The bodies of clip and layer come
  // back here with the context already clipped or transformed.
  void run(const std::vector<Op>& ops) {
    for (const auto& op : ops) draw(op);
  }

 private:
  cairo_t* cr_;
  // The canvas size in device pixels, which bounds the rectangles that effects are computed in.
  int w_, h_;
  const Font& font_;

  // Runs `body` with the op's shadow, glow, alpha and blend. `area` is the region in user space
  // that the drawing can cover; effects are computed only there.
  void withEffects(const Op& op, std::optional<Box> area, const std::function<void()>& body) {
    auto shadow = shadowOf(op);
    auto glow = glowOf(op);
    double alpha = 1;
    if (auto it = op.options.find("alpha"); it != op.options.end()) alpha = std::clamp(num(it->second), 0.0, 1.0);
    cairo_operator_t blend = blendOf(op);
    // With nothing to add, the body draws straight onto the canvas. On either path `body` runs
    // exactly once.
    if (!shadow && !glow && alpha >= 1 && blend == CAIRO_OPERATOR_OVER) {
      body();
      return;
    }
    // The body goes into a group so that effects treat it as one picture. At alpha 0.5, for
    // example, a fill does not show through the stroke that covers its edge.
    cairo_push_group(cr_);
    body();
    cairo_pattern_t* group = cairo_pop_group(cr_);
    // The device rectangle the effects must cover.
    int x0 = 0, y0 = 0, x1 = w_, y1 = h_;
    if (area) {
      // How far a halo may reach beyond the drawing, in device pixels. The default shadow, blur 10
      // and offset 6, gives 16 + 6 = 22.
      double margin = 0;
      if (shadow) margin = std::max(margin, shadow->blur * 1.6 + std::max(std::fabs(shadow->dx), std::fabs(shadow->dy)));
      if (glow) margin = std::max(margin, glow->blur * 1.6);
      // Inside a turned layer any corner may be the outermost, so all four are mapped to the
      // device before the bounds are taken.
      double xs[4] = {area->x, area->x + area->w, area->x, area->x + area->w};
      double ys[4] = {area->y, area->y, area->y + area->h, area->y + area->h};
      double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
      for (int i = 0; i < 4; ++i) {
        double dx = xs[i], dy = ys[i];
        cairo_user_to_device(cr_, &dx, &dy);
        minx = std::min(minx, dx), maxx = std::max(maxx, dx), miny = std::min(miny, dy), maxy = std::max(maxy, dy);
      }
      // Rounded outward, then cut to the canvas. An area wholly off the canvas gives a width or
      // height of 0 or less, which halo checks for.
      x0 = std::max(0, static_cast<int>(std::floor(minx - margin)));
      y0 = std::max(0, static_cast<int>(std::floor(miny - margin)));
      x1 = std::min(w_, static_cast<int>(std::ceil(maxx + margin)));
      y1 = std::min(h_, static_cast<int>(std::ceil(maxy + margin)));
    }
    // Paints one blurred silhouette of the group: the group's alpha is drawn into a mask, blurred,
    // strengthened, and used to lay down the halo's colour.
    auto halo = [&](const Shadow& s) {
      int bw = x1 - x0, bh = y1 - y0;
      if (bw <= 0 || bh <= 0) return;
      cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
      // Shifts the mask so that device point (x0, y0) falls on its first pixel; the mask needs to
      // hold just the affected rectangle.
      cairo_surface_set_device_offset(mask, -x0, -y0);
      cairo_t* m = cairo_create(mask);
      cairo_matrix_t ctm;
      // The group pattern is positioned through the matrix in force when it was popped, so the
      // mask needs the same one for the silhouette to land on the drawing.
      cairo_get_matrix(cr_, &ctm);
      cairo_set_matrix(m, &ctm);
      cairo_set_source(m, group);
      cairo_paint(m);
      cairo_destroy(m);
      // Finishes Cairo's pending drawing before the bytes are touched directly; the mark_dirty
      // below tells Cairo they have changed.
      cairo_surface_flush(mask);
      unsigned char* d = cairo_image_surface_get_data(mask);
      int stride = cairo_image_surface_get_stride(mask);
      // The recipe's blur is twice the Gaussian's sigma, so blur 10 blurs with sigma 5.
      blurAlpha(d, bw, bh, stride, s.blur / 2);
      if (s.gain != 1)
        for (int y = 0; y < bh; ++y)
          for (int x = 0; x < bw; ++x) {
            unsigned char& v = d[static_cast<size_t>(y) * stride + x];
            // Capped at 255 so the byte cannot wrap: with gain 2 an alpha of 60 becomes 120 and
            // one of 140 becomes 255.
            v = static_cast<unsigned char>(std::min(255.0, v * s.gain));
          }
      cairo_surface_mark_dirty(mask);
      cairo_save(cr_);
      // The mask is already in device pixels. It follows that a halo's offset and blur are device
      // pixels too, neither scaled nor turned by a surrounding layer.
      cairo_identity_matrix(cr_);
      // With "erase" the drawing cuts a hole, but its halo is still painted as colour.
      cairo_set_operator(cr_, blend == CAIRO_OPERATOR_DEST_OUT ? CAIRO_OPERATOR_OVER : blend);
      cairo_set_source_rgba(cr_, s.color.r, s.color.g, s.color.b, s.color.a * alpha);
      // The offset is cleared because the position on the next line already includes x0 and y0;
      // otherwise they would count twice.
      cairo_surface_set_device_offset(mask, 0, 0);
      cairo_mask_surface(cr_, mask, x0 + s.dx, y0 + s.dy);
      cairo_restore(cr_);
      cairo_surface_destroy(mask);
    };
    // The glow goes down first, the shadow over it and the drawing on top. The group is kept until
    // the end because both halos read it.
    if (glow) halo(*glow);
    if (shadow) halo(*shadow);
    cairo_save(cr_);
    cairo_set_operator(cr_, blend);
    cairo_set_source(cr_, group);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    cairo_pattern_destroy(group);
  }

  // Fills and strokes the current path. `local` maps the shape's own coordinates (in which the
  // path was built and the gradient box lies) to user space.
  void paintPath(const Op& op, const std::optional<std::string>& fill, const std::optional<std::string>& stroke,
                 double strokeWidth, const Box& box, const cairo_matrix_t* local) {
    // Makes the paint the current source. A pattern's matrix leads from user space to the pattern,
    // so the inverse of `local` goes in, and the gradient turns and stretches with the shape.
    auto set = [&](const std::string& paint) {
      cairo_pattern_t* p = makePaint(op, paint, box);
      if (local) {
        cairo_matrix_t inv = *local;
        cairo_matrix_invert(&inv);
        cairo_pattern_set_matrix(p, &inv);
      }
      cairo_set_source(cr_, p);
      cairo_pattern_destroy(p);
    };
    if (fill) {
      set(*fill);
      // The path is kept for the stroke, which is centred on the edge and so covers the outer
      // half-width of the fill.
      cairo_fill_preserve(cr_);
    }
    if (stroke && strokeWidth > 0) {
      set(*stroke);
      cairo_set_line_width(cr_, strokeWidth);
      cairo_stroke_preserve(cr_);
    }
    // Leaves no path behind; the next shape would otherwise be joined to this one.
    cairo_new_path(cr_);
  }

  // A missing option is distinct from one that is present but empty; callers use this to choose a
  // default.
  std::optional<std::string> opt(const Op& op, const std::string& key) {
    auto it = op.options.find(key);
    if (it == op.options.end()) return std::nullopt;
    return it->second;
  }
  // The default applies only when the option is missing. One that is present but not a number
  // gives 0.
  double optNum(const Op& op, const std::string& key, double def) {
    auto v = opt(op, key);
    return v ? num(*v) : def;
  }

  // Draws a shape built by `build` in local coordinates `local` (identity when null).
  void shape(const Op& op, const std::optional<std::string>& fill, const std::function<void()>& build,
             const cairo_matrix_t* local = nullptr, double defaultStroke = 2) {
    auto stroke = opt(op, "stroke");
    // Without a stroke the width defaults to 0, so it adds nothing to the area below.
    double sw = optNum(op, "width", stroke ? defaultStroke : 0);
    cairo_save(cr_);
    // The path is built and measured under the local matrix, so the extents are in the shape's own
    // coordinates. Cairo's save and restore leave the path alone, so it outlives the matrix and is
    // later stroked in user space: an ellipse made from a stretched circle still gets an even
    // outline.
    if (local) cairo_transform(cr_, local);
    build();
    double bx0, by0, bx1, by1;
    cairo_path_extents(cr_, &bx0, &by0, &bx1, &by1);
    cairo_restore(cr_);
    Box box{bx0, by0, bx1 - bx0, by1 - by0};
    // The area in user space: transform the local box corners.
    Box area = box;
    if (local) {
      // Same corner mapping as in withEffects, but to user space, because that is what withEffects
      // expects.
      double xs[4] = {bx0, bx1, bx0, bx1}, ys[4] = {by0, by0, by1, by1};
      double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
      for (int i = 0; i < 4; ++i) {
        double x = xs[i], y = ys[i];
        cairo_matrix_transform_point(local, &x, &y);
        minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
      }
      area = {minx, miny, maxx - minx, maxy - miny};
    }
    // Grows the area by the full stroke width on each side, of which a stroke centred on a
    // straight edge uses half.
    area.x -= sw;
    area.y -= sw;
    area.w += 2 * sw;
    area.h += 2 * sw;
    // The path is taken off the context and put back inside the body, so it is there on whichever
    // target the body draws to. Copied after the restore, it is already in user space.
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    withEffects(op, area, [&] {
      cairo_append_path(cr_, path);
      paintPath(op, fill, stroke, sw, box, local);
    });
    cairo_path_destroy(path);
  }

  void roundedRect(double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius that fits: a 100 by 40 box asked for 30 gets 20,
    // which makes a pill shape.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
      cairo_rectangle(cr_, x, y, w, h);
      return;
    }
    // Starts afresh so that the first arc is not joined by a line to an earlier point. The arcs
    // then run clockwise from the top right corner, and Cairo draws the straight sides between
    // them.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
  }

  // Cairo applies the step added last first: a point is moved so the centre is at the origin,
  // turned, and moved back. Positive degrees turn clockwise, as y points down.
  static cairo_matrix_t rotationAbout(double cx, double cy, double deg) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, cx, cy);
    cairo_matrix_rotate(&m, deg * kDeg);
    cairo_matrix_translate(&m, -cx, -cy);
    return m;
  }

  // Angle convention of arcs and sectors: degrees clockwise from twelve o'clock.
  static double clockAngle(double deg) { return (deg - 90) * kDeg; }

  void svgPath(const Op& op, const std::string& d);

  void textOp(const Op& op);
  void panel(const Op& op);
  void button(const Op& op);

  void draw(const Op& op) {
    const auto& a = op.args;
    const std::string& c = op.command;
    // Arguments are indexed without a bounds check, so an op must arrive with as many as its
    // command uses.
    auto n = [&](size_t i) { return num(a[i]); };
    if (c == "fill") {
      Op o = op;
      shape(o, a[0], [&] { cairo_rectangle(cr_, 0, 0, w_, h_); });
    } else if (c == "gradient") {
      // Written out as a vgrad call; a colour with commas inside brackets survives because the
      // paint is split at top level only.
      std::string paint = "vgrad(" + a[4] + "," + a[5] + ")";
      shape(op, paint, [&] { cairo_rectangle(cr_, n(0), n(1), n(2), n(3)); });
    } else if (c == "rect") {
      double x = n(0), y = n(1), w = n(2), h = n(3), r = optNum(op, "radius", 0), rot = optNum(op, "rot", 0);
      cairo_matrix_t m = rotationAbout(x + w / 2, y + h / 2, rot);
      // With no turn the local matrix is left out; with one, passing it makes the gradient turn
      // along with the rectangle.
      shape(op, a[4], [&] { roundedRect(x, y, w, h, r); }, rot != 0 ? &m : nullptr);
    } else if (c == "circle") {
      shape(op, a[3], [&] {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, n(0), n(1), std::max(0.0, n(2)), 0, 2 * M_PI);
        cairo_close_path(cr_);
      });
    } else if (c == "ellipse") {
      // The floor of 0.01 keeps the scale below from being zero, since paintPath has to invert
      // this matrix.
      double cx = n(0), cy = n(1), rx = std::max(0.01, n(2)), ry = std::max(0.01, n(3));
      cairo_matrix_t m = rotationAbout(cx, cy, optNum(op, "rot", 0));
      cairo_matrix_translate(&m, cx, cy);
      cairo_matrix_scale(&m, rx, ry);
      shape(op, a[4], [&] {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr_);
      }, &m);
    } else if (c == "ring") {
      // A ring is a circle with no fill. Its width and paint arguments are put into a copy's
      // options, replacing any "stroke" or "width" given there, so shape needs no special case.
      Op o = op;
      o.options["stroke"] = a[4];
      o.options["width"] = a[3];
      shape(o, std::nullopt, [&] {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, n(0), n(1), std::max(0.0, n(2)), 0, 2 * M_PI);
        cairo_close_path(cr_);
      });
    } else if (c == "line" || c == "arrow") {
      double x1 = n(0), y1 = n(1), x2 = n(2), y2 = n(3), lw = n(4);
      double len = std::hypot(x2 - x1, y2 - y1);
      // The default head grows with the line: width 4 gives a head 16 long.
      double head = c == "arrow" ? optNum(op, "head", lw * 3 + 4) : 0;
      // A line of no length gets a zero direction instead of a division by zero.
      double ux = len > 0 ? (x2 - x1) / len : 0, uy = len > 0 ? (y2 - y1) / len : 0;
      // An arrow's shaft stops short of the tip so its end does not poke out past the point. With
      // head 16 it ends 12.8 before the tip, 3.2 inside the triangle.
      double ex = x2 - ux * head * 0.8, ey = y2 - uy * head * 0.8;
      std::string cap = opt(op, "cap").value_or("round");
      Box area{std::min(x1, x2) - lw - head, std::min(y1, y2) - lw - head, std::fabs(x2 - x1) + 2 * (lw + head),
               std::fabs(y2 - y1) + 2 * (lw + head)};
      withEffects(op, area, [&] {
        // A level or upright line has no height or width, so the gradient box is kept at least 1
        // in both.
        Box box{std::min(x1, x2), std::min(y1, y2), std::max(1.0, std::fabs(x2 - x1)), std::max(1.0, std::fabs(y2 - y1))};
        cairo_set_line_cap(cr_, cap == "butt" ? CAIRO_LINE_CAP_BUTT : cap == "square" ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, c == "arrow" ? ex : x2, c == "arrow" ? ey : y2);
        paintPath(op, std::nullopt, a[5], lw, box, nullptr);
        if (c == "arrow") {
          // The direction turned by a right angle, and half the width of the head's base, which
          // makes the base 1.2 times the head's length.
          double px = -uy, py = ux, hw = head * 0.6;
          cairo_move_to(cr_, x2, y2);
          cairo_line_to(cr_, x2 - ux * head + px * hw, y2 - uy * head + py * hw);
          cairo_line_to(cr_, x2 - ux * head - px * hw, y2 - uy * head - py * hw);
          cairo_close_path(cr_);
          paintPath(op, a[5], std::nullopt, 0, box, nullptr);
        }
        // Without effects the body runs on the shared context with no save around it, so the cap
        // is put back by hand.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
      });
    } else if (c == "polygon") {
      // Set before shape, because the stroke inside picks up the context's current join; Cairo's
      // default, miter, returns afterwards.
      cairo_set_line_join(cr_, opt(op, "join").value_or("round") == "miter" ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
      shape(op, a[0], [&] {
        cairo_move_to(cr_, n(1), n(2));
        // Takes the points in pairs; a lone number at the end is ignored.
        for (size_t i = 3; i + 1 < a.size(); i += 2) cairo_line_to(cr_, n(i), n(i + 1));
        cairo_close_path(cr_);
      });
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    } else if (c == "star") {
      double cx = n(0), cy = n(1), r1 = n(2), r2 = n(3);
      int pts = static_cast<int>(n(4));
      if (pts < 2) fail(op, "a star needs at least 2 points");
      double rot = optNum(op, "rot", 0);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      shape(op, a[5], [&] {
        for (int i = 0; i < pts * 2; ++i) {
          // Outer and inner points alternate from twelve o'clock. Five points make ten corners 36
          // degrees apart, even ones at r1 and odd ones at r2.
          double ang = clockAngle(rot + 180.0 * i / pts);
          double r = i % 2 == 0 ? r1 : r2;
          double x = cx + r * std::cos(ang), y = cy + r * std::sin(ang);
          if (i == 0)
            cairo_move_to(cr_, x, y);
          else
            cairo_line_to(cr_, x, y);
        }
        cairo_close_path(cr_);
      });
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    } else if (c == "path") {
      // A point is scaled first, then turned, then moved. With scale 2 and x = 10, the path's
      // point (3, 0) lands at x = 16.
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, optNum(op, "x", 0), optNum(op, "y", 0));
      cairo_matrix_rotate(&m, optNum(op, "rot", 0) * kDeg);
      double s = optNum(op, "scale", 1);
      cairo_matrix_scale(&m, optNum(op, "sx", 1) * s, optNum(op, "sy", 1) * s);
      cairo_set_line_join(cr_, opt(op, "join").value_or("round") == "miter" ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      std::string fill = a[0];
      // No fill is passed on as an absent one, so paintPath skips that step and just the stroke,
      // if given, is drawn.
      shape(op, fill == "none" || fill == "transparent" ? std::nullopt : std::optional<std::string>(fill), [&] { svgPath(op, a[1]); }, &m);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    } else if (c == "arc") {
      double cx = n(0), cy = n(1), r = n(2), from = n(3), to = n(4), lw = n(5);
      std::string cap = opt(op, "cap").value_or("butt");
      Box area{cx - r - lw, cy - r - lw, 2 * (r + lw), 2 * (r + lw)};
      withEffects(op, area, [&] {
        cairo_set_line_cap(cr_, cap == "round" ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_new_sub_path(cr_);
        // An end before the start runs anticlockwise: 90 to 0 covers a quarter. cairo_arc would
        // instead raise the end by a full turn and draw the other three quarters.
        if (to >= from)
          cairo_arc(cr_, cx, cy, r, clockAngle(from), clockAngle(to));
        else
          cairo_arc_negative(cr_, cx, cy, r, clockAngle(from), clockAngle(to));
        paintPath(op, std::nullopt, a[6], lw, Box{cx - r, cy - r, 2 * r, 2 * r}, nullptr);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
      });
    } else if (c == "sector") {
      double cx = n(0), cy = n(1), r = n(2), from = n(3), to = n(4), inner = optNum(op, "inner", 0);
      shape(op, a[5], [&] {
        cairo_new_sub_path(cr_);
        // A sector runs clockwise from start to end, so 300 to 30 passes twelve o'clock and covers
        // 90 degrees.
        cairo_arc(cr_, cx, cy, r, clockAngle(from), clockAngle(to));
        // With an inner radius the outline returns along a smaller arc, joined by a straight side,
        // and leaves the middle open; otherwise it goes to the centre like a slice of pie.
        if (inner > 0)
          cairo_arc_negative(cr_, cx, cy, inner, clockAngle(to), clockAngle(from));
        else
          cairo_line_to(cr_, cx, cy);
        cairo_close_path(cr_);
      });
    } else if (c == "text") {
      textOp(op);
    } else if (c == "panel") {
      panel(op);
    } else if (c == "button") {
      button(op);
    } else if (c == "gloss") {
      double x = n(0), y = n(1), w = n(2), h = n(3), r = optNum(op, "radius", 0), s = optNum(op, "strength", 0.5);
      Op o = op;
      // White that fades downward: a strength of 0.5 gives alpha 0.5 at the top, 0.175 at seven
      // tenths and 0 at the bottom.
      std::string paint = "vgrad(" + formatColor({1, 1, 1, s}) + "@0," + formatColor({1, 1, 1, s * 0.35}) + "@0.7," +
                          formatColor({1, 1, 1, 0}) + "@1)";
      shape(o, paint, [&] { roundedRect(x, y, w, h, r); });
    } else if (c == "corridor") {
      std::string cells;
      parseCorridorCells(a[0], cells, nullptr);
      // drawCorridor writes raw pixels, so it gets a canvas-sized surface of its own. Painting
      // that as a source lets a surrounding clip or layer, and the op's effects, still apply.
      Surface view(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_));
      cairo_surface_flush(view.get());
      drawCorridor(cairo_image_surface_get_data(view.get()), w_, h_, cairo_image_surface_get_stride(view.get()), cells,
                   optNum(op, "step", 0));
      cairo_surface_mark_dirty(view.get());
      withEffects(op, std::nullopt, [&] {
        cairo_set_source_surface(cr_, view.get(), 0, 0);
        cairo_paint(cr_);
      });
    } else if (c == "speckle") {
      double x = n(0), y = n(1), w = n(2), h = n(3);
      int count = static_cast<int>(n(4));
      double s0 = 1, s1 = 3;
      if (auto sz = opt(op, "size")) {
        auto p = splitTop(*sz, ',');
        s0 = num(p[0]);
        // A single size makes every speck the same radius.
        s1 = p.size() > 1 ? num(p[1]) : s0;
      }
      // A negative seed wraps round, as it always did, without a float-to-unsigned cast.
      std::uint64_t state =
          static_cast<std::uint64_t>(static_cast<std::int64_t>(optNum(op, "seed", 1))) * 0x9E3779B97F4A7C15ull + 12345;
      // An xorshift generator giving 0 to 0.999999. It depends on nothing but the seed, so the
      // same recipe scatters the same specks on every run.
      auto rnd = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state % 1000000) / 1000000.0;
      };
      Color col = colorOf(op, a[5]);
      withEffects(op, Box{x, y, w, h}, [&] {
        for (int i = 0; i < count; ++i) {
          // The draws happen in this order: x, y, radius, strength. Changing the order or their
          // number would move the specks of every existing seed. Strength runs from 0.45 to just
          // under 1 times the colour's alpha.
          double px = x + rnd() * w, py = y + rnd() * h, r = s0 + (s1 - s0) * rnd(), k = 0.45 + 0.55 * rnd();
          cairo_set_source_rgba(cr_, col.r, col.g, col.b, col.a * k);
          cairo_new_sub_path(cr_);
          cairo_arc(cr_, px, py, r, 0, 2 * M_PI);
          cairo_fill(cr_);
        }
      });
    } else if (c == "clip") {
      // The outer save and the restore after the body confine the clip to this op's body.
      cairo_save(cr_);
      const std::string& s = a[0];
      if (s == "rect") {
        double rot = optNum(op, "rot", 0);
        double x = n(1), y = n(2), w = n(3), h = n(4);
        // The inner save covers just the building of the path; the turned outline stays when the
        // matrix goes back, so the body is drawn unturned.
        cairo_save(cr_);
        if (rot != 0) {
          cairo_matrix_t m = rotationAbout(x + w / 2, y + h / 2, rot);
          cairo_transform(cr_, &m);
        }
        roundedRect(x, y, w, h, optNum(op, "radius", 0));
        cairo_restore(cr_);
      } else if (s == "circle") {
        cairo_arc(cr_, n(1), n(2), n(3), 0, 2 * M_PI);
      } else if (s == "ellipse") {
        cairo_save(cr_);
        cairo_translate(cr_, n(1), n(2));
        cairo_scale(cr_, std::max(0.01, n(3)), std::max(0.01, n(4)));
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr_);
      } else if (s == "polygon") {
        // The first argument names the kind of clip, so the coordinates start at 1.
        cairo_move_to(cr_, n(1), n(2));
        for (size_t i = 3; i + 1 < a.size(); i += 2) cairo_line_to(cr_, n(i), n(i + 1));
        cairo_close_path(cr_);
      } else if (s == "path") {
        svgPath(op, a[1]);
      }
      // Cairo intersects this with the clip already in force, so nested clips can only narrow the
      // region. It also uses up the path.
      cairo_clip(cr_);
      run(op.body);
      cairo_restore(cr_);
    } else if (c == "layer") {
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, optNum(op, "x", 0), optNum(op, "y", 0));
      double cx = optNum(op, "cx", 0), cy = optNum(op, "cy", 0);
      // Turns and scales about (cx, cy), then shifts by x and y. With scale 2 and cx = 50, a child
      // at 50 stays there and one at 60 moves to 70.
      cairo_matrix_translate(&m, cx, cy);
      cairo_matrix_rotate(&m, optNum(op, "rot", 0) * kDeg);
      double s = optNum(op, "scale", 1);
      cairo_matrix_scale(&m, optNum(op, "sx", 1) * s, optNum(op, "sy", 1) * s);
      cairo_matrix_translate(&m, -cx, -cy);
      // The extent of the children is not known beforehand, so no area is given and effects cover
      // the whole canvas. The matrix is set inside the body, so withEffects itself works in the
      // outer one.
      withEffects(op, std::nullopt, [&] {
        cairo_save(cr_);
        cairo_transform(cr_, &m);
        run(op.body);
        cairo_restore(cr_);
      });
    } else {
      fail(op, "cannot draw this command");
    }
  }
};

// ---------------------------------------------------------------------------------------------
// SVG-style path data: M L H V C S Q T A Z, absolute and relative.

void Painter::svgPath(const Op& op, const std::string& d) {
  // Appends the path data to the context's current path under whatever matrix the caller has set.
  // The helpers share this read position, and a mistake in the text throws through fail.
  size_t i = 0;
  auto skipSep = [&] {
    while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
  };
  // A second dot or a sign ends the number, so "1.5.5" reads as 1.5 and .5, and "10-5" as 10 and
  // -5, as compact path data needs.
  auto readNum = [&]() -> double {
    skipSep();
    size_t start = i;
    if (i < d.size() && (d[i] == '-' || d[i] == '+')) ++i;
    bool dot = false;
    while (i < d.size() && (std::isdigit(static_cast<unsigned char>(d[i])) || (d[i] == '.' && !dot))) {
      if (d[i] == '.') dot = true;
      ++i;
    }
    if (i < d.size() && (d[i] == 'e' || d[i] == 'E')) {
      ++i;
      if (i < d.size() && (d[i] == '-' || d[i] == '+')) ++i;
      while (i < d.size() && std::isdigit(static_cast<unsigned char>(d[i]))) ++i;
    }
    if (start == i) fail(op, "path: a number expected at \"" + d.substr(start, 12) + "\"");
    return std::strtod(d.c_str() + start, nullptr);
  };
  auto nextIsNum = [&] {
    skipSep();
    return i < d.size() && (std::isdigit(static_cast<unsigned char>(d[i])) || d[i] == '-' || d[i] == '+' || d[i] == '.');
  };
  double cx = 0, cy = 0, sx = 0, sy = 0, lcx = 0, lcy = 0;  // current, subpath start, last control
  // The upper-case letter of the command before this one. S and T look at it to decide whether the
  // last control point may be mirrored.
  char prev = 0;
  // Stays set between rounds, so further numbers without a letter repeat the command; 0 means a
  // letter is required.
  char cmd = 0;
  while (true) {
    skipSep();
    if (i >= d.size()) break;
    if (std::isalpha(static_cast<unsigned char>(d[i]))) {
      cmd = d[i++];
    } else if (cmd == 0) {
      fail(op, "path must start with a command letter");
    }
    bool rel = std::islower(static_cast<unsigned char>(cmd));
    char C = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    // Taken once, before the command moves the current point, so the control points and the end of
    // a relative curve all count from where it started.
    double ox = rel ? cx : 0, oy = rel ? cy : 0;
    switch (C) {
      case 'M': {
        double x = readNum() + ox, y = readNum() + oy;
        cairo_move_to(cr_, x, y);
        cx = sx = x;
        cy = sy = y;
        // Further pairs after a move are lines, as in SVG: "M 0 0 10 0" moves to the origin and
        // draws to (10, 0).
        cmd = rel ? 'l' : 'L';
        break;
      }
      case 'L': {
        double x = readNum() + ox, y = readNum() + oy;
        cairo_line_to(cr_, x, y);
        cx = x, cy = y;
        break;
      }
      case 'H': {
        double x = readNum() + ox;
        cairo_line_to(cr_, x, cy);
        cx = x;
        break;
      }
      case 'V': {
        double y = readNum() + oy;
        cairo_line_to(cr_, cx, y);
        cy = y;
        break;
      }
      case 'C': {
        double x1 = readNum() + ox, y1 = readNum() + oy, x2 = readNum() + ox, y2 = readNum() + oy, x = readNum() + ox, y = readNum() + oy;
        cairo_curve_to(cr_, x1, y1, x2, y2, x, y);
        lcx = x2, lcy = y2, cx = x, cy = y;
        break;
      }
      case 'S': {
        double x1 = cx, y1 = cy;
        // Mirrors the last control point through the current point for a smooth join: with the
        // current point (10, 0), (8, 5) becomes (12, -5). After any other command the control
        // point is the current point itself.
        if (prev == 'C' || prev == 'S') x1 = 2 * cx - lcx, y1 = 2 * cy - lcy;
        double x2 = readNum() + ox, y2 = readNum() + oy, x = readNum() + ox, y = readNum() + oy;
        cairo_curve_to(cr_, x1, y1, x2, y2, x, y);
        lcx = x2, lcy = y2, cx = x, cy = y;
        break;
      }
      case 'Q':
      case 'T': {
        double qx, qy;
        if (C == 'Q') {
          qx = readNum() + ox, qy = readNum() + oy;
        } else {
          qx = (prev == 'Q' || prev == 'T') ? 2 * cx - lcx : cx;
          qy = (prev == 'Q' || prev == 'T') ? 2 * cy - lcy : cy;
        }
        double x = readNum() + ox, y = readNum() + oy;
        // Cairo has cubic curves only, so both control points go two thirds of the way to the
        // quadratic one: from 0 to 6 with control 3 they are 2 and 4.
        cairo_curve_to(cr_, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), x, y);
        // Keeps the quadratic control point, not the cubic ones, because that is what a following
        // T mirrors.
        lcx = qx, lcy = qy, cx = x, cy = y;
        break;
      }
      case 'A': {
        double rx = std::fabs(readNum()), ry = std::fabs(readNum()), phi = readNum() * kDeg;
        int large = static_cast<int>(readNum()), sweep = static_cast<int>(readNum());
        double x = readNum() + ox, y = readNum() + oy;
        // SVG draws an arc with a zero radius as a straight line, which also avoids dividing by
        // the radius below.
        if (rx == 0 || ry == 0) {
          cairo_line_to(cr_, x, y);
        } else {
          // Endpoint to centre conversion (SVG implementation notes F.6.5).
          double cp = std::cos(phi), sp = std::sin(phi);
          // Half the way between the endpoints, turned into the ellipse's own axes; the centre is
          // worked out there and turned back at ccx and ccy.
          double dx = (cx - x) / 2, dy = (cy - y) / 2;
          double x1p = cp * dx + sp * dy, y1p = -sp * dx + cp * dy;
          double lam = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
          // Radii too small to span the endpoints grow together until they just do. Endpoints 20
          // apart with both radii 5 give lam = 4, so the radii double to 10.
          if (lam > 1) rx *= std::sqrt(lam), ry *= std::sqrt(lam);
          double num2 = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
          double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
          // Two centres fit in general, and the flags choose between them through the sign. The
          // max stops a tiny negative from rounding reaching the square root, as can happen when
          // the radii were just enlarged.
          double co = std::sqrt(std::max(0.0, num2 / den)) * (large == sweep ? -1 : 1);
          double cxp = co * rx * y1p / ry, cyp = -co * ry * x1p / rx;
          double ccx = cp * cxp - sp * cyp + (cx + x) / 2, ccy = sp * cxp + cp * cyp + (cy + y) / 2;
          // The signed angle from one vector to the other, between minus and plus half a turn.
          auto ang = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
          };
          double t1 = ang(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
          double dt = ang((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
          // The raw difference may point the wrong way for the sweep flag, and a full turn
          // corrects it: 90 degrees without sweep becomes -270.
          if (!sweep && dt > 0) dt -= 2 * M_PI;
          if (sweep && dt < 0) dt += 2 * M_PI;
          // The arc is drawn as part of a unit circle under the ellipse's matrix; its points stay
          // in the path when the matrix is restored.
          cairo_save(cr_);
          cairo_translate(cr_, ccx, ccy);
          cairo_rotate(cr_, phi);
          cairo_scale(cr_, rx, ry);
          if (dt > 0)
            cairo_arc(cr_, 0, 0, 1, t1, t1 + dt);
          else
            cairo_arc_negative(cr_, 0, 0, 1, t1, t1 + dt);
          cairo_restore(cr_);
        }
        cx = x, cy = y;
        break;
      }
      case 'Z':
        cairo_close_path(cr_);
        // Closing returns the current point to the start of the subpath, from which a following
        // relative command counts.
        cx = sx, cy = sy;
        break;
      default:
        fail(op, std::string("path: unknown command '") + cmd + "'");
    }
    prev = C;
    if (C == 'Z') {
      // Z takes no numbers, so it must not repeat. A number here fails with its own message, not
      // the one about the first letter at the top of the loop.
      cmd = 0;
      skipSep();
      if (i < d.size() && !std::isalpha(static_cast<unsigned char>(d[i]))) fail(op, "path: numbers after Z");
      continue;
    }
    if (!nextIsNum()) continue;  // the next letter follows
  }
}

// ---------------------------------------------------------------------------------------------
// Text in the game's font

void Painter::textOp(const Op& op) {
  // Lays the lines out as glyphs, shrinks them to maxw if asked, places them round (x, y), turns
  // them into an outline, and paints that outline like a shape.
  const auto& a = op.args;
  double x = num(a[0]), y = num(a[1]), size = num(a[2]);
  std::string paint = a[3];
  std::string text = a[4];
  std::string align = opt(op, "align").value_or("center");
  if (align != "center" && align != "left" && align != "right") fail(op, "align must be center, left or right");
  double rot = optNum(op, "rot", 0);
  double spacing = optNum(op, "spacing", 0);
  double maxw = optNum(op, "maxw", 0);
  // fitw=W: the text is scaled across (never up or down) so that its ink spans W, centred on x;
  // ink narrower than W widens at most `stretch` times, wider ink is condensed to W.
  double fitw = optNum(op, "fitw", 0);
  double stretch = optNum(op, "stretch", 1);
  if (fitw < 0 || stretch < 1) fail(op, "fitw must be 0 or more and stretch 1 or more");
  auto stroke = opt(op, "stroke");
  double sw = optNum(op, "width", stroke ? 2 : 0);
  if (size <= 0) fail(op, "text size must be above 0");

  // Lines are separated by "\n" written in the text.
  std::vector<std::string> lines;
  // The separator is two characters, a backslash and an n, hence the step of 2. At least one line
  // is stored even for empty text, which the width search and the line count below rely on.
  for (size_t p = 0;;) {
    size_t q = text.find("\\n", p);
    lines.push_back(text.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 2;
  }

  cairo_save(cr_);
  cairo_set_font_face(cr_, font_.face());
  // Measures the lines at a size: glyphs starting from the origin, advance widths, and the height
  // of a capital. It replaces earlier results, so it can run again after the size changes.
  auto layout = [&](double sz, std::vector<std::vector<cairo_glyph_t>>& glyphs, std::vector<double>& widths, double& capH) {
    cairo_set_font_size(cr_, sz);
    // Borrowed from the context, so it is not destroyed here.
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr_);
    glyphs.clear();
    widths.clear();
    for (const auto& line : lines) {
      cairo_glyph_t* gl = nullptr;
      int ng = 0;
      if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, line.c_str(), static_cast<int>(line.size()), &gl, &ng, nullptr, nullptr,
                                           nullptr) != CAIRO_STATUS_SUCCESS)
        fail(op, "text is not valid UTF-8");
      // Cairo allocated the glyph array, so it is copied and given back at once.
      std::vector<cairo_glyph_t> v(gl, gl + ng);
      cairo_glyph_free(gl);
      // Glyph k moves by k gaps, while the width below counts one gap fewer than there are glyphs,
      // leaving none after the last.
      for (size_t k = 0; k < v.size(); ++k) v[k].x += spacing * static_cast<double>(k);
      cairo_text_extents_t ext;
      cairo_scaled_font_glyph_extents(sf, v.data(), static_cast<int>(v.size()), &ext);
      widths.push_back(ext.x_advance + spacing * (v.empty() ? 0 : static_cast<double>(v.size() - 1)));
      glyphs.push_back(std::move(v));
    }
    cairo_text_extents_t hExt;
    cairo_scaled_font_text_extents(sf, "H", &hExt);
    // The bearing is negative above the baseline. Centring by a capital's height, not by the
    // actual ink, keeps the baseline the same whether or not a line has descenders.
    capH = -hExt.y_bearing;
  };
  std::vector<std::vector<cairo_glyph_t>> glyphs;
  std::vector<double> widths;
  double capH = 0;
  layout(size, glyphs, widths, capH);
  // The widest line sets one factor for the whole text. Without extra spacing, size 40 and width
  // 400 against a limit of 300 give size 30.
  if (maxw > 0) {
    double widest = *std::max_element(widths.begin(), widths.end());
    if (widest > maxw) {
      size *= maxw / widest;
      layout(size, glyphs, widths, capH);
    }
  }
  double lineGap = size * 1.12;
  // From the top of the first line's capitals to the last baseline.
  double total = capH + lineGap * static_cast<double>(lines.size() - 1);
  cairo_matrix_t m = rotationAbout(x, y, rot);
  cairo_transform(cr_, &m);
  // With fitw the lines are placed by their ink, not their advance, and scaled across about x.
  std::vector<double> inkLeft(lines.size(), 0);
  if (fitw > 0) {
    double inkW = 0;
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr_);
    for (size_t li = 0; li < lines.size(); ++li) {
      cairo_text_extents_t ext;
      cairo_scaled_font_glyph_extents(sf, glyphs[li].data(), static_cast<int>(glyphs[li].size()), &ext);
      // The distance from the line's origin to its first ink, taken off again when the line is
      // placed.
      inkLeft[li] = ext.x_bearing;
      widths[li] = ext.width;
      inkW = std::max(inkW, ext.width);
    }
    if (inkW > 0) {
      // For W = 300, ink 400 wide is condensed by 0.75; ink 200 wide would need 1.5 but stops at
      // `stretch`, say 1.2. Since stretch is at least 1, ink that is too wide is condensed all the
      // way.
      double sx = std::min(stretch, fitw / inkW);
      cairo_translate(cr_, x, y);
      cairo_scale(cr_, sx, 1);
      cairo_translate(cr_, -x, -y);
    }
  }
  for (size_t li = 0; li < lines.size(); ++li) {
    double lx = align == "center" ? x - widths[li] / 2 : align == "right" ? x - widths[li] : x;
    lx -= inkLeft[li];
    // With two lines, size 100 and capitals 70 high, the total is 182, so the baselines fall at y
    // - 21 and y + 91 and the block is centred on y.
    double ly = y - total / 2 + capH + lineGap * static_cast<double>(li);
    for (auto& g : glyphs[li]) g.x += lx, g.y += ly;
    cairo_glyph_path(cr_, glyphs[li].data(), static_cast<int>(glyphs[li].size()));
  }
  // Drops the turn and the fit but keeps the outline they shaped.
  cairo_restore(cr_);
  // The path is now in device space; paint it through the common shape route.
  double x0, y0, x1, y1;
  cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
  cairo_path_t* path = cairo_copy_path(cr_);
  cairo_new_path(cr_);
  // The box is upright round the finished outline, so a gradient does not turn with rotated text.
  // The minimum of 1 gives empty text a usable box.
  Box box{x0, y0, std::max(1.0, x1 - x0), std::max(1.0, y1 - y0)};
  Box area{x0 - sw * 2, y0 - sw * 2, box.w + sw * 4, box.h + sw * 4};
  withEffects(op, area, [&] {
    if (stroke && sw > 0) {
      // The outline lies behind the letters, so they keep their full weight.
      cairo_append_path(cr_, path);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      // Twice the width is stroked because the letters painted next cover the inner half, leaving
      // `sw` showing outside.
      paintPath(op, std::nullopt, stroke, sw * 2, box, nullptr);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    }
    // Put back a second time because paintPath clears the path after the stroke.
    cairo_append_path(cr_, path);
    paintPath(op, paint, std::nullopt, 0, box, nullptr);
  });
  cairo_path_destroy(path);
}

// ---------------------------------------------------------------------------------------------
// Composite pieces of the game's look

// A plaque: soft shadow, metal rim with a dark outline, a glass face with a top highlight.
void Painter::panel(const Op& op) {
  const auto& a = op.args;
  double x = num(a[0]), y = num(a[1]), w = num(a[2]), h = num(a[3]);
  // Corner and rim follow the shorter side: a 200 by 100 plaque gets radius 18 and rim 7, and the
  // rim does not default below 4.
  double r = optNum(op, "radius", std::min(w, h) * 0.18);
  const Metal& metal = metalOf(op, opt(op, "metal").value_or("gold"));
  std::string face = opt(op, "face").value_or("vgrad(#FFFFFF,#E8EEF6@0.5,#C9D6E6)");
  double rim = optNum(op, "rim", std::max(4.0, std::min(w, h) * 0.07));
  double outline = optNum(op, "outline", 3);
  double gloss = optNum(op, "gloss", 0.55);
  std::string metalPaint = "metal(" + opt(op, "metal").value_or("gold") + ")";
  std::string metalBack = "metal(" + opt(op, "metal").value_or("gold") + ",180)";
  // A stroke is centred on its path, so moving the path in by half the outline keeps the outline
  // inside the given rectangle.
  double o = outline / 2;
  // The parts are painted with paintPath, which reads no effect options, so the op's shadow, glow
  // and alpha apply once to the whole plaque. The order matters: each part covers the middle of
  // the one before.
  withEffects(op, Box{x, y, w, h}, [&] {
    // Rim.
    roundedRect(x + o, y + o, w - 2 * o, h - 2 * o, r);
    paintPath(op, metalPaint, metal.outline, outline, Box{x, y, w, h}, nullptr);
    // Bevel: the inner edge of the rim catches light from below.
    double bx = x + rim * 0.55, by = y + rim * 0.55, bw = w - rim * 1.1, bh = h - rim * 1.1;
    // The radius shrinks by the same amount as the rectangle, so the corner curves keep a common
    // centre and the band has even width.
    roundedRect(bx, by, bw, bh, std::max(0.0, r - rim * 0.55));
    paintPath(op, metalBack, std::nullopt, 0, Box{bx, by, bw, bh}, nullptr);
    // Face.
    double fx = x + rim, fy = y + rim, fw = w - 2 * rim, fh = h - 2 * rim, fr = std::max(0.0, r - rim);
    roundedRect(fx, fy, fw, fh, fr);
    paintPath(op, face, std::string("#00000059"), 1.5, Box{fx, fy, fw, fh}, nullptr);
    if (gloss > 0) {
      // The highlight's ellipse is wider than the face, so it is cut to the glass; the restore
      // lifts that clip.
      cairo_save(cr_);
      roundedRect(fx, fy, fw, fh, fr);
      cairo_clip(cr_);
      // A broad highlight over the upper part of the glass, with a soft lower edge.
      cairo_new_sub_path(cr_);
      cairo_save(cr_);
      // The centre lies above the face and the vertical radius is one face height, so the lower
      // edge dips 0.45 of the way down. The gradient box below ends at 0.46, so the white has
      // almost faded out there.
      cairo_translate(cr_, fx + fw / 2, fy - fh * 0.55);
      cairo_scale(cr_, fw * 0.75, fh);
      cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr_);
      std::string g = "vgrad(" + formatColor({1, 1, 1, gloss * 0.85}) + "@0," + formatColor({1, 1, 1, gloss * 0.25}) + "@0.85," +
                      formatColor({1, 1, 1, 0}) + "@1)";
      paintPath(op, g, std::nullopt, 0, Box{fx, fy, fw, fh * 0.46}, nullptr);
      cairo_restore(cr_);
    }
  });
}

// A round button: metal ring, dark base, bright domed face; `lit` brightens it and adds a glow.
void Painter::button(const Op& op) {
  const auto& a = op.args;
  double cx = num(a[0]), cy = num(a[1]), R = num(a[2]);
  Color face = colorOf(op, a[3]);
  // Any value other than "0" counts as lit.
  bool lit = opt(op, "lit").value_or("0") != "0";
  std::string metalName = opt(op, "metal").value_or("gold");
  const Metal& metal = metalOf(op, metalName);
  double rim = optNum(op, "rim", R * 0.13);
  double outline = optNum(op, "outline", 3);
  auto hex = [](Color c) { return formatColor(c); };
  // Moves a colour towards white for positive t and towards black for negative, leaving alpha
  // alone: 0.5 becomes 0.7 with t = 0.4 and 0.34 with t = -0.32.
  auto shade = [&](Color c, double t) {
    double target = t > 0 ? 1.0 : 0.0;
    t = std::fabs(t);
    return Color{c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
  };
  // Done before anything is derived from the face, so the base, the dome and the default glow
  // brighten with it.
  if (lit) face = shade(face, 0.28);
  // The copy takes a default glow for a lit button. A "glow" already on the op wins, and "glow=0"
  // therefore turns it off.
  Op eff = op;
  if (lit && !eff.options.count("glow")) {
    std::string gc = opt(op, "glowcolor").value_or(hex(shade(face, 0.45)));
    // Blur is a fifth of the radius but at least 6: radius 60 gives 12.
    eff.options["glow"] = gc + "," + formatNumber(std::max(6.0, R * 0.2)) + ",2.2";
  }
  withEffects(eff, Box{cx - R, cy - R, 2 * R, 2 * R}, [&] {
    // A full circle about the button's centre, optionally shifted down by dy.
    auto disc = [&](double r, double dy = 0) {
      cairo_new_sub_path(cr_);
      cairo_arc(cr_, cx, cy + dy, r, 0, 2 * M_PI);
      cairo_close_path(cr_);
    };
    Box outer{cx - R, cy - R, 2 * R, 2 * R};
    disc(R - outline / 2);
    paintPath(op, "metal(" + metalName + ")", metal.outline, outline, outer, nullptr);
    double rb = R - rim;
    disc(rb);
    paintPath(op, "metal(" + metalName + ",180)", std::nullopt, 0, outer, nullptr);
    double rf = rb - std::max(2.0, R * 0.04);
    // Dark base under the face, seen as a lip at the bottom.
    disc(rf);
    paintPath(op, hex(shade(face, -0.55)), std::nullopt, 0, outer, nullptr);
    double rd = rf - std::max(1.5, R * 0.03);
    // The dome is raised to bare the base beneath it. With radius 100 and the default rim, the
    // base has radius 83 and the dome 80, lifted by 5: the dome ends 75 below the centre and the
    // base 83, so a lip 8 high shows at the bottom.
    double lift = -std::max(1.5, R * 0.05);
    disc(rd, lift);
    Box fb{cx - rd, cy + lift - rd, 2 * rd, 2 * rd};
    // The bright spot sits above and left of the middle, as if lit from there, and the colour
    // darkens towards the far edge.
    std::string domed = "rgrad(0.38,0.28," + hex(shade(face, lit ? 0.55 : 0.4)) + "@0," + hex(face) + "@0.55," +
                        hex(shade(face, -0.32)) + "@1)";
    paintPath(op, domed, std::string("#00000040"), 1.2, fb, nullptr);
    // Highlight over the upper half of the dome.
    cairo_save(cr_);
    cairo_new_sub_path(cr_);
    cairo_translate(cr_, cx, cy + lift - rd * 0.48);
    cairo_scale(cr_, rd * 0.72, rd * 0.42);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    std::string g = "vgrad(" + formatColor({1, 1, 1, lit ? 0.7 : 0.55}) + "@0," + formatColor({1, 1, 1, 0.04}) + "@1)";
    // This box is exactly the highlight's ellipse: centre 0.48 and half-height 0.42 of the dome's
    // radius give a top at 0.9 and a height of 0.84.
    paintPath(op, g, std::nullopt, 0, Box{cx - rd * 0.72, cy + lift - rd * 0.9, rd * 1.44, rd * 0.84}, nullptr);
  });
}

}  // namespace

// Draws a job's ops onto a new, fully transparent canvas and returns it, flushed so that its
// pixels can be read directly. Recipe errors pass through to the caller.
Surface renderPicture(const PictureJob& job, const Font& font) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height));
  // Cairo reports failure through the surface's status, not a null pointer, so it is checked
  // before a context is made.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw RecipeError(job.file, job.line, "cannot make a canvas that size");
  cairo_t* cr = cairo_create(surface.get());
  cairo_font_options_t* fo = cairo_font_options_create();
  // Grey antialiasing avoids the coloured fringes of subpixel text. Without hinting, letter shapes
  // and advances scale evenly with size, which the shrinking in textOp counts on.
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  try {
    Painter(cr, job.width, job.height, font).run(job.ops);
  } catch (...) {
    // The context is a bare pointer and must be destroyed on the error path as well; the surface
    // looks after itself.
    cairo_destroy(cr);
    throw;
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

// Saves as JPEG when the path ends in lower-case ".jpg" and as PNG otherwise. Failure is thrown
// with the path and reason.
void writePicture(cairo_surface_t* surface, const std::string& path) {
  bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  // Writes to the temporary name it is given. The format was settled from the real path
  // beforehand, so the temporary name needs no particular ending.
  auto write = [&](const std::filesystem::path& temp) {
    if (jpg) {
      int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
      // Cairo's premultiplied ARGB laid over black is the same pixels without their alpha.
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), w, h, 32,
                                                           cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_XRGB8888);
      if (!s) throw std::runtime_error("cannot wrap the canvas for " + path);
      int rc = IMG_SaveJPG(s, temp.c_str(), 92);
      // Freed before the result is looked at, so the throw does not leak it. The wrapper borrowed
      // Cairo's pixels, which stay with `surface`.
      SDL_FreeSurface(s);
      if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
      return true;
    }
    return cairo_surface_write_to_png(surface, temp.c_str()) == CAIRO_STATUS_SUCCESS;
  };
  // An empty reply means success; otherwise it holds the reason.
  const std::string why = eng::replaceFile(path, write, {.durable = false});
  if (!why.empty()) throw std::runtime_error("cannot write " + path + ": " + why);
}

// Loads a picture as an ARGB32 surface, or returns null when it cannot be opened or decoded. PNG
// goes through Cairo and keeps its alpha; other names go through SDL_image and come out opaque.
Surface readPicture(const std::string& path) {
  bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
  if (png) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
  }
  SDL_Surface* img = IMG_Load(path.c_str());
  if (!img) return nullptr;
  // Brings any source format to 32-bit ARGB, the channel order of Cairo's ARGB32, so rows can be
  // copied as they are.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(img);
  if (!conv) return nullptr;
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, conv->w, conv->h));
  cairo_surface_flush(s.get());
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  int ds = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < conv->h; ++y) {
    // The two libraries may pad rows differently, so each row starts from its own pitch or stride
    // and just the pixels, 4 bytes each, are copied.
    auto* src = static_cast<unsigned char*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
    std::memcpy(dst + static_cast<size_t>(y) * ds, src, static_cast<size_t>(conv->w) * 4);
    // An opaque picture: make sure alpha is full.
    for (int x = 0; x < conv->w; ++x) dst[static_cast<size_t>(y) * ds + x * 4 + 3] = 255;
  }
  SDL_FreeSurface(conv);
  // The pixels were written behind Cairo's back, so it has to be told before the surface is used.
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace pics
