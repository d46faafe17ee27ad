/*
 * Checks a stage for layout faults: texts that leave the screen, their box or their plaque or lie
 * under something, and controls that a touch at their centre would miss. tidyFindings first has
 * collect walk the tree in drawing order, gathering texts, covering pieces and controls, and then
 * tests each text and control against that list. Most comparisons are made in content coordinates,
 * and PictureAlpha supplies picture transparency so that clear areas hide nothing. Separately,
 * parseTidyExcuses reads the list of accepted findings, and tidyExcused matches a finding against
 * it.
 */
#include "engine/display/tidy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include <SDL.h>
#include <SDL_image.h>

#include "engine/fonts.h"
#include "engine/input.h"

namespace eng {
namespace {

constexpr double kSlack = 1;  // units every comparison allows

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // Boxes that don't overlap give a reversed result, which empty() reports: x 0..10 cut with x
  // 20..30 becomes x 20..10.
  Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
  bool within(const Box& o) const {
    return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack && y1 <= o.y1 + kSlack;
  }
};

// The content-space bounding box of a local box under m.
Box mapped(const Affine& m, const Box& b) {
  // All four corners are needed because a turned box can have its extremes at any of them.
  Vec2 c[4] = {m.apply({b.x0, b.y0}), m.apply({b.x1, b.y0}), m.apply({b.x0, b.y1}), m.apply({b.x1, b.y1})};
  Box r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) {
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
  }
  return r;
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", v);
  return b;
}

std::string span(const Box& b) {
  return "x " + num(b.x0) + ".." + num(b.x1) + " y " + num(b.y0) + ".." + num(b.y1);
}

// Picks the name a finding shows, from the most telling to the least: the given name, the quoted
// text, the picture path, then the kind. Line breaks become spaces so that the label fits on one
// excuse line, and a text over 48 characters is cut to 45 plus three dots.
std::string label(const DisplayObject& o) {
  if (!o.name.empty()) return o.name;
  if (auto* t = dynamic_cast<const Text*>(&o)) {
    std::string s = t->text();
    for (auto& ch : s)
      if (ch == '\n') ch = ' ';
    if (s.size() > 48) s = s.substr(0, 45) + "...";
    return "\"" + s + "\"";
  }
  if (auto* i = dynamic_cast<const Image*>(&o)) return i->path();
  if (auto* s = dynamic_cast<const Sprite*>(&o)) return s->sheet().path;
  return o.kind();
}

std::string pathOf(const DisplayObject& o) {
  std::vector<std::string> names;
  // The walk goes upwards, so the names are gathered innermost first and joined in reverse. The
  // object itself is left out, and unnamed groups leave no gap.
  for (const Group* p = o.parent(); p && p->parent(); p = p->parent())  // the stage goes unnamed
    if (!p->name.empty()) names.push_back(p->name);
  std::string s;
  for (auto it = names.rbegin(); it != names.rend(); ++it) s += (s.empty() ? "" : "/") + *it;
  return s;
}

double alphaOf(const DisplayObject& o) {
  double a = 1;
  for (const DisplayObject* p = &o; p; p = p->parent()) a *= p->alpha;
  return a;
}

// An object too faint to pass the touch-zone threshold doesn't count as seen, even though it may
// still take touches.
bool seen(const DisplayObject& o) { return o.shown() && alphaOf(o) > kTouchZoneAlpha; }

bool takesTouch(const DisplayObject& o) {
  // One hidden, removed or fully clear ancestor is enough to refuse the touch, unless the clear
  // one is marked hitTestTransparent.
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (!p->isVisible || p->removed() || (p->alpha <= 0 && !p->hitTestTransparent)) return false;
  Affine m = o.contentTransform();
  // A zero determinant means the object is squashed to a line or a point and has no area to touch.
  return m.a * m.d - m.b * m.c != 0;
}

// The part of the screen the object's drawing is not clipped from (the boxes of clipping groups
// above it, cut together); false when no group above clips.
bool clipOf(const DisplayObject& o, Box& clip) {
  // The search starts at the parent, so a group's own clipping doesn't count against itself. The
  // caller's box is left unwritten when the result is false.
  bool any = false;
  for (const Group* g = o.parent(); g; g = g->parent()) {
    if (!g->clipsChildren()) continue;
    Box b = mapped(g->contentTransform(), {0, 0, g->width, g->height});
    clip = any ? clip.cut(b) : b;
    any = true;
  }
  return any;
}

// The local box a text's ink covers, laid out exactly as the renderer draws it: a canvas as wide
// as the box or the widest line, lines placed by their alignment, one line skip apart.
bool inkBox(const Text& t, Fonts& fonts, Box& out) {
  // Must round the size as Text::layout does, or the ink would be measured in a different font
  // size from the lines.
  int px = std::max(1, int(std::lround(t.size())));
  int skip = fonts.lineSkip(t.font(), px);
  int canvasW = std::max(1, int(std::ceil(t.width)));
  for (const auto& line : t.lines())
    if (!line.empty()) canvasW = std::max(canvasW, fonts.width(t.font(), px, line));
  // When a line is wider than the text's own width, the canvas grows and the extra is shared out
  // by alignment. A width of 100 with a 120 wide centred line gives extra 20, so the canvas starts
  // 10 left of the text.
  double extra = canvasW - t.width;
  double shift = t.align() == Align::center ? extra / 2 : t.align() == Align::right ? extra : 0;
  double left = t.left() - std::max(0.0, shift);
  bool any = false;
  for (size_t i = 0; i < t.lines().size(); ++i) {
    const auto& line = t.lines()[i];
    if (line.empty()) continue;
    const Fonts::Ink& ink = fonts.ink(t.font(), px, line);
    if (!ink.any) continue;
    int x = t.align() == Align::center ? (canvasW - ink.width) / 2 : t.align() == Align::right ? canvasW - ink.width : 0;
    // Uses the line's index, so blank lines add no ink but still push later lines down.
    double top = t.top() + double(skip) * double(i);
    Box b{left + x + ink.x0, top + ink.y0, left + x + ink.x1, top + ink.y1};
    if (!any) out = b;
    else out = {std::min(out.x0, b.x0), std::min(out.y0, b.y0), std::max(out.x1, b.x1), std::max(out.y1, b.y1)};
    any = true;
  }
  return any;
}

// A piece that may hide what lies under it, with what the check needs of it worked out once.
struct Piece {
  const DisplayObject* o = nullptr;
  Affine toLocal;        // content to the piece's own coordinates
  double alpha = 1;      // its alpha times its parents' and its fill's
  bool clipped = false;  // drawn only inside `clip`
  Box clip;
};

bool pieceKind(const DisplayObject& o) {
  // A rounded rectangle counts too, since it derives from Rect. Lines, polygons and other texts
  // are not treated as covering anything.
  return dynamic_cast<const Image*>(&o) || dynamic_cast<const Sprite*>(&o) || dynamic_cast<const Rect*>(&o) ||
         dynamic_cast<const Circle*>(&o);
}

// How much the piece hides what lies under it at content point q (0..1).
double coverAt(const Piece& pc, Vec2 q, PictureAlpha& pictures) {
  if (pc.clipped && !(q.x >= pc.clip.x0 && q.x <= pc.clip.x1 && q.y >= pc.clip.y0 && q.y <= pc.clip.y1)) return 0;
  const DisplayObject& o = *pc.o;
  Vec2 p = pc.toLocal.apply(q);
  // Position within the piece as fractions of its size. A zero size gives no usable fraction, and
  // the size test on the next line then returns 0.
  double u = (p.x - o.left()) / o.width, v = (p.y - o.top()) / o.height;
  if (!(o.width > 0 && o.height > 0) || u < 0 || u > 1 || v < 0 || v > 1) return 0;
  if (dynamic_cast<const Circle*>(&o)) {
    // In fractions the circle has radius 0.5, hence the 0.25 on the next line.
    double dx = u - 0.5, dy = v - 0.5;
    return dx * dx + dy * dy <= 0.25 ? pc.alpha : 0;
  }
  if (auto* img = dynamic_cast<const Image*>(&o)) return pc.alpha * pictures.atFraction(img->path(), u, v);
  if (auto* sp = dynamic_cast<const Sprite*>(&o)) {
    const SheetSpec& sh = sp->sheet();
    // Without a frame size there is no way to find the pixel, so the whole sprite counts as solid.
    if (sh.frameWidth <= 0 || sh.frameHeight <= 0) return pc.alpha;
    // Sheet frames count from 1. On a sheet 256 wide with 64 by 64 frames there are 4 columns, so
    // frame 6 becomes 5 and starts at pixel (64, 64).
    int f = sp->sheetFrame() - 1;
    // Frames run left to right, then top to bottom; the sheet's width is read from the picture.
    int cols = std::max(1, pictures.width(sh.path) / sh.frameWidth);
    int fx = (f % cols) * sh.frameWidth, fy = (f / cols) * sh.frameHeight;
    // Scaling by the frame size less one keeps u or v of 1 on the frame's last pixel instead of in
    // its neighbour.
    return pc.alpha * pictures.at(sh.path, fx + int(u * (sh.frameWidth - 1)), fy + int(v * (sh.frameHeight - 1)));
  }
  return pc.alpha;  // a rectangle
}

constexpr double kSeenOn = 0.5;  // a text is seen on a piece that covers more than this
// The gap between the two limits matters: a piece with a cover of 0.6 can be a text's plaque but
// doesn't hide a text beneath it.
constexpr double kHides = 0.75;  // a piece that covers more than this hides what is under it

// Where a scripted tap on the control lands: its centre, or for a group the centre of its largest
// piece that takes touches.
bool centreOf(const DisplayObject& o, Vec2& at) {
  auto* g = dynamic_cast<const Group*>(&o);
  if (!g) {
    at = o.contentCenter();
    return true;
  }
  // Starts below zero so that even a piece without area is accepted; the result is false only if
  // no piece inside takes touches.
  double best = -1;
  std::vector<const Group*> stack{g};
  while (!stack.empty()) {
    const Group* cur = stack.back();
    stack.pop_back();
    for (const auto& k : cur->children()) {
      // A refused group is dropped with everything in it, as its children would be refused for the
      // same ancestor.
      if (!takesTouch(*k)) continue;
      if (auto* kg = dynamic_cast<const Group*>(k.get())) {
        stack.push_back(kg);
        continue;
      }
      Affine m = k->contentTransform();
      // The determinant turns the local area into on-screen area, so a small piece scaled up can
      // beat a larger one.
      double area = std::abs(m.a * m.d - m.b * m.c) * k->width * k->height;
      if (area > best) {
        best = area;
        at = k->contentCenter();
      }
    }
  }
  return best >= 0;
}

bool within(const DisplayObject* o, const DisplayObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// What one walk of the tree gathers. It holds plain pointers into the tree, so the tree must stay
// unchanged while this is in use.
struct Seen {
  std::vector<const Text*> texts;
  std::vector<size_t> piecesBefore;  // for each text: how many pieces are drawn before it
  std::vector<Piece> pieces;         // seen pieces, in drawing order
  std::vector<const DisplayObject*> controls;
};

// Walks the tree in drawing order.
void collect(const DisplayObject& o, Seen& all) {
  // An invisible or removed object takes its whole subtree out of the check.
  if (!o.isVisible || o.removed()) return;
  // Being a control doesn't end the visit: the same object may also be stored below as a text or a
  // piece.
  if (o.listensForTouch() && takesTouch(o)) all.controls.push_back(&o);
  if (auto* t = dynamic_cast<const Text*>(&o)) {
    if (!t->text().empty() && seen(*t)) {
      all.texts.push_back(t);
      // Pieces from this index on are drawn over the text; those before it lie underneath.
      all.piecesBefore.push_back(all.pieces.size());
    }
  } else if (pieceKind(o) && seen(o)) {
    Affine m = o.contentTransform();
    // The inverse needed for the piece exists only when the determinant is not zero.
    if (m.a * m.d - m.b * m.c != 0) {
      Piece pc{&o, m.inverse(), alphaOf(o) * o.fill.a};
      pc.clipped = clipOf(o, pc.clip);
      if (pc.alpha > kTouchZoneAlpha) all.pieces.push_back(pc);
    }
  }
  if (auto* g = dynamic_cast<const Group*>(&o))
    for (const auto& k : g->children()) collect(*k, all);
}

// Matches a whole string, where * stands for any run of characters, even none or one with slashes.
// On a mismatch it goes back to the latest * and lets it take one character more: with "a*c" and
// "abcc" the first c is matched, then given up, and the last one completes the match.
bool glob(const std::string& pat, const std::string& s) {
  size_t p = 0, i = 0, star = std::string::npos, mark = 0;
  while (i < s.size()) {
    if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = i;
    } else if (p < pat.size() && pat[p] == s[i]) {
      ++p;
      ++i;
    } else if (star != std::string::npos) {
      p = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

// The next word of an excuse line, or a "quoted label" kept with its quotes.
bool word(std::istream& in, std::string& w) {
  in >> std::ws;
  if (in.peek() != '"') return bool(in >> w);
  std::string rest;
  in.get();
  if (!std::getline(in, rest, '"')) return false;
  // The quotes are put back because label() writes them around a text, and the two are compared as
  // strings.
  w = "\"" + rest + "\"";
  return true;
}

}  // namespace

std::string TidyFinding::describe() const {
  std::string where0 = path.empty() ? object : path + "/" + object;
  if (kind == "screen") return where0 + " leaves the screen: " + where;
  if (kind == "box") return where0 + " runs out of its box: " + where;
  if (kind == "plaque") return where0 + " runs off its plaque " + by + ": " + where;
  if (kind == "hidden") return where0 + " is hidden under " + by + ": " + where;
  if (kind == "covered") return where0 + " is covered by " + by + ": " + where;
  return where0 + " is not reached by a touch at its centre: " + where;
}

// Reads one excuse per line, as in: menu* plaque "Play" by panel : the reason. Blank lines and
// lines starting with # are skipped. It stops at the first bad line with its number in error;
// excuses read before that line are already in out.
bool parseTidyExcuses(const std::string& text, std::vector<TidyExcuse>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto first = line.find_first_not_of(" \t"); first == std::string::npos || line[first] == '#') continue;
    // The first separator splits the line, so a later one stays part of the reason.
    auto colon = line.find(" : ");
    std::string head = line.substr(0, colon);
    std::istringstream words(head);
    TidyExcuse e;
    e.line = n;
    if (!word(words, e.scene) || !word(words, e.kind) || !word(words, e.object)) {
      error = "line " + std::to_string(n) + ": needs a scene, a kind of finding and an object";
      return false;
    }
    std::string by;
    if (word(words, by)) {
      // The by part is optional, but nothing else may stand in its place.
      if (by != "by" || !word(words, e.by)) {
        error = "line " + std::to_string(n) + ": after the object only \"by PIECE\" may follow";
        return false;
      }
    }
    static const char* kinds[] = {"screen", "box", "plaque", "hidden", "covered", "unreached"};
    if (std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return e.kind == k; })) {
      error = "line " + std::to_string(n) + ": no finding is called " + e.kind;
      return false;
    }
    if (colon != std::string::npos) e.reason = line.substr(colon + 3);
    // If the reason is all spaces the search finds nothing and the erase clears the string, so the
    // test below refuses it.
    e.reason.erase(0, e.reason.find_first_not_of(' '));
    if (e.reason.empty()) {
      error = "line " + std::to_string(n) + ": an excuse needs its reason after \" : \"";
      return false;
    }
    out.push_back(e);
  }
  return true;
}

bool tidyExcused(const TidyFinding& f, const std::string& scene, const std::vector<TidyExcuse>& excuses) {
  std::string full = f.path.empty() ? f.object : f.path + "/" + f.object;
  return std::any_of(excuses.begin(), excuses.end(), [&](const TidyExcuse& e) {
    // The object pattern may fit either the bare label or the full path. An excuse without a by
    // part accepts any covering piece.
    return glob(e.scene, scene) && e.kind == f.kind && (glob(e.object, f.object) || glob(e.object, full)) &&
           (e.by.empty() || glob(e.by, f.by));
  });
}

const PictureAlpha::Map& PictureAlpha::map(const std::string& path) {
  // A picture that couldn't be loaded is kept as an empty map, so it isn't tried again for each
  // probe.
  if (auto it = maps_.find(path); it != maps_.end()) return it->second;
  Map m;
  std::string file = resolve_ ? resolve_(path) : std::string();
  if (SDL_Surface* raw = file.empty() ? nullptr : IMG_Load(file.c_str())) {
    if (SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
      m.w = s->w;
      m.h = s->h;
      m.a.resize(size_t(m.w) * size_t(m.h));
      SDL_LockSurface(s);
      for (int r = 0; r < m.h; ++r) {
        // Rows are stepped by pitch, which can be larger than four bytes times the width.
        const auto* row = static_cast<const unsigned char*>(s->pixels) + r * s->pitch;
        // In this pixel format the bytes run red, green, blue, alpha, so alpha is the fourth.
        for (int c = 0; c < m.w; ++c) m.a[size_t(r) * size_t(m.w) + size_t(c)] = row[4 * c + 3];
      }
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
    }
    SDL_FreeSurface(raw);
  }
  return maps_.emplace(path, std::move(m)).first->second;
}

double PictureAlpha::at(const std::string& path, int x, int y) {
  const Map& m = map(path);
  // An unreadable picture counts as solid, while a point outside a readable one counts as clear.
  if (m.a.empty()) return 1;
  if (x < 0 || y < 0 || x >= m.w || y >= m.h) return 0;
  return m.a[size_t(y) * size_t(m.w) + size_t(x)] / 255.0;
}

double PictureAlpha::atFraction(const std::string& path, double u, double v) {
  const Map& m = map(path);
  if (m.a.empty()) return 1;
  // A fraction of exactly 1 would land one past the edge: on a picture 64 wide it gives 64, held
  // here to 63.
  return at(path, std::min(m.w - 1, int(u * m.w)), std::min(m.h - 1, int(v * m.h)));
}

std::vector<TidyFinding> tidyFindings(const Group& stage, double width, double height, Fonts& fonts,
                                      PictureAlpha& pictures) {
  std::vector<TidyFinding> found;
  Seen all;
  for (const auto& k : stage.children()) collect(*k, all);
  const Box screen{0, 0, width, height};

  for (size_t ti = 0; ti < all.texts.size(); ++ti) {
    const Text* t = all.texts[ti];
    const size_t before = all.piecesBefore[ti];
    Box ink;
    // A text without ink, such as one of blank lines, has nothing to check.
    if (!inkBox(*t, fonts, ink)) continue;
    const Affine m = t->contentTransform();
    auto add = [&](const char* kind, std::string by, std::string where) {
      found.push_back({kind, label(*t), pathOf(*t), std::move(by), std::move(where)});
    };
    Box seenInk = mapped(m, ink);
    Box clip;
    bool clipped = clipOf(*t, clip);
    // From here on seenInk is only what the clipping groups let through, so ink they cut off can't
    // count as leaving the screen.
    if (clipped) seenInk = seenInk.cut(clip);
    // Wholly off the screen (or clipped away) is parked, a page waiting to slide in: not seen.
    if (seenInk.empty() || seenInk.cut(screen).empty()) continue;
    if (!seenInk.within(screen))
      add("screen", "", "ink " + span(seenInk) + " on a screen of " + num(width) + " x " + num(height));
    if (t->boxWidth() > 0 || t->boxHeight() > 0) {
      Box box{t->left(), t->top(), t->left() + t->width, t->top() + t->height};
      Box limit = box;
      // A side without a fixed size gets limits far beyond any layout, so only the fixed sides are
      // tested.
      if (t->boxWidth() <= 0) limit.x0 = -1e9, limit.x1 = 1e9;
      if (t->boxHeight() <= 0) limit.y0 = -1e9, limit.y1 = 1e9;
      // Compared in the text's own coordinates, so turning or scaling the text doesn't change the
      // result.
      if (!ink.within(limit))
        add("box", "", "ink " + span(mapped(m, ink)) + ", box " + span(mapped(m, box)) + " (" +
                           std::to_string(t->lines().size()) + (t->lines().size() == 1 ? " line)" : " lines)"));
    }
    // Hidden: a piece drawn after the text covers a point of its ink.
    const Vec2 middle{(seenInk.x0 + seenInk.x1) / 2, (seenInk.y0 + seenInk.y1) / 2};
    std::vector<Vec2> probes;
    // Nine points at the middles of nine equal strips: ink from 0 to 90 is probed at 5, 15 and so
    // on up to 85. Two more points above and below the middle make 11.
    for (int k = 0; k < 9; ++k) probes.push_back({seenInk.x0 + (seenInk.x1 - seenInk.x0) * (k + 0.5) / 9, middle.y});
    probes.push_back({middle.x, seenInk.y0 + (seenInk.y1 - seenInk.y0) * 0.25});
    probes.push_back({middle.x, seenInk.y0 + (seenInk.y1 - seenInk.y0) * 0.75});
    const Piece* over = nullptr;
    int coveredProbes = 0;
    // Runs from the topmost piece down to the first one drawn after the text, so the piece
    // reported is the topmost that hides a probe. The count covers that piece alone.
    for (size_t i = all.pieces.size(); i-- > before;) {
      int n = 0;
      for (const Vec2& q : probes)
        if (coverAt(all.pieces[i], q, pictures) > kHides) ++n;
      if (n > 0 && !over) over = &all.pieces[i];
      if (over == &all.pieces[i]) coveredProbes = n;
    }
    if (over)
      add("hidden", label(*over->o), "ink " + span(seenInk) + ", " + std::to_string(coveredProbes) + " of " +
                                         std::to_string(probes.size()) + " points under " + span(mapped(over->o->contentTransform(), {over->o->left(), over->o->top(), over->o->left() + over->o->width, over->o->top() + over->o->height})));
    // The plaque test uses the whole ink, including what a clip would cut off, so clipped texts
    // skip it.
    if (clipped) continue;
    const Piece* plaque = nullptr;
    // Looks downwards from the text for the nearest piece that shows enough at the ink's middle;
    // fainter ones are passed over.
    for (size_t i = before; i-- > 0;)
      if (coverAt(all.pieces[i], middle, pictures) > kSeenOn) {
        plaque = &all.pieces[i];
        break;
      }
    if (plaque) {
      const DisplayObject* p = plaque->o;
      Affine pm = p->contentTransform();
      // Takes the ink through content space into the plaque's own coordinates, so a turned plaque
      // is compared along its own edges.
      Box onPlaque = mapped(plaque->toLocal * m, ink);
      Box box{p->left(), p->top(), p->left() + p->width, p->top() + p->height};
      if (!onPlaque.within(box))
        add("plaque", label(*p), "ink " + span(mapped(m, ink)) + ", plaque " + span(mapped(pm, box)));
    }
  }

  for (const DisplayObject* c : all.controls) {
    Vec2 at;
    if (!centreOf(*c, at)) continue;
    auto add = [&](const char* kind, std::string by, std::string where) {
      found.push_back({kind, label(*c), pathOf(*c), std::move(by), std::move(where)});
    };
    std::string point = "centre " + num(at.x) + ", " + num(at.y);
    Box clip;
    // A control whose centre is clipped away is left alone, as when its list is scrolled.
    if (clipOf(*c, clip) && !(at.x >= clip.x0 && at.x <= clip.x1 && at.y >= clip.y0 && at.y <= clip.y1)) continue;
    if (at.x < -kSlack || at.y < -kSlack || at.x > width + kSlack || at.y > height + kSlack) {
      // Wholly off the screen is parked; cut by the edge with its centre outside, it is a finding.
      Box b;
      // A group is measured by bounds() and other controls by their own box; a group that reports
      // no bounds is skipped.
      if (auto* g = dynamic_cast<const Group*>(c)) {
        if (!g->bounds(b.x0, b.y0, b.x1, b.y1)) continue;
      } else {
        b = mapped(c->contentTransform(), {c->left(), c->top(), c->left() + c->width, c->top() + c->height});
      }
      if (!b.cut(screen).empty()) add("screen", "", point + ", box " + span(b) + " on a screen of " + num(width) + " x " + num(height));
      continue;
    }
    std::vector<std::shared_ptr<DisplayObject>> hits;
    hitObjects(stage, at, hits);
    // Being anywhere in the hit list counts as reached; the front entry is taken as the one the
    // touch goes to first.
    const bool reached = std::any_of(hits.begin(), hits.end(), [&](auto& h) { return h.get() == c; });
    std::string goesTo;
    if (!hits.empty()) {
      std::string p = pathOf(*hits.front());
      goesTo = " (the touch goes to " + (p.empty() ? "" : p + "/") + label(*hits.front()) + ")";
    }
    // A control missing from the list is unreached. One that is listed counts as covered when the
    // front entry is neither the control nor something inside it, so a button's own label on top
    // is no finding.
    if (!reached) add("unreached", hits.empty() ? "" : label(*hits.front()), point + goesTo);
    else if (!within(hits.front().get(), *c)) add("covered", label(*hits.front()), point + goesTo);
  }
  return found;
}

}  // namespace eng
