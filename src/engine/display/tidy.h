// The layout check: over the display tree as it stands, every text that is seen lies on the screen
// and inside its own box and the plaque it sits on, and every control that takes touches is
// reached by a touch at its centre. Scripts run it with `expect tidy` and at their screenshots.
//
// The rule, measured on what the renderer draws:
//   seen        a text is seen when it and every parent are visible and the product of their
//               alphas is above kTouchZoneAlpha (the near-transparent level of touch zones).
//   ink         the pixels a text's lines leave, each line rendered as the renderer renders it
//               (same font, size, line skip, alignment and canvas), covered more than an eighth.
//   screen      the ink lies inside the content area (0..width, 0..height), after any clipping
//               group (a scroll view) has cut it. A text wholly off the screen is parked (a page
//               waiting to slide in): not seen, so held to nothing; ink cut by the edge is a finding.
//   box         a text with a wrap width: the ink lies within that width; with a fixed height: the
//               ink lies within that height (a one-line text with a width is held to it too).
//   cover       how much a piece hides what lies under it at a point: a picture's pixel alpha
//               there (a sprite's: its frame's), a rectangle's or circle's fill alpha inside it,
//               times the piece's own alpha and its parents'. A piece covers a point at more
//               than a half; it hides the point at more than three quarters (the grey covers
//               of empty name plates and dimmed cards, at 0.6, leave their words readable).
//   plaque      the plaque of a text is what it is seen on: the front-most picture, sprite,
//               rectangle or circle drawn before it that covers the middle of its ink. The ink
//               lies inside that piece's box. A text in a clipping group has no plaque.
//   hidden      no piece drawn after a text hides its ink (looked at in eleven points: nine
//               along the ink's middle line, two up and down its middle).
//   control     every object with a touch listener that takes touches (it and every parent
//               visible, alpha above zero or transparent-hittable, not squashed flat) is
//               hit-tested at its centre (a group: the centre of its largest piece that takes
//               touches) as the input system does it; the front-most listener there must be the
//               control or a piece of it ("covered" names the one that is not; "unreached": the
//               touch misses the control). A centre off the screen is a finding when the control
//               is cut by the edge (wholly off, it is parked); a centre clipped away by a scroll
//               view is not (the row is scrolled out of sight).
// All comparisons allow one unit.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Group;
class Fonts;

inline constexpr double kTouchZoneAlpha = 0.02;

struct TidyFinding {
  std::string kind;    // "screen", "box", "plaque", "hidden", "covered", "unreached"
  std::string object;  // the object's label: its name, a text's "words", a picture's path, or its kind
  std::string path;    // the named groups above it, outermost first, joined by '/'
  std::string by;      // the piece that takes the touch (covered), the plaque, or the piece on top (hidden)
  std::string where;   // positions, in content units
  std::string describe() const;
};

// One finding the game's design intends, with its reason. Patterns may hold '*' (any run of
// characters); the object pattern is matched against the label or against path/label.
struct TidyExcuse {
  std::string scene, kind, object, by, reason;
  int line = 0;
};

// Parses the excuse list: one excuse a line, `SCENE KIND OBJECT [by BY] : REASON`, a word or a
// "quoted label" each; a line starting with `#` is a comment. Returns false (with the line in `error`) on a line
// that is malformed or gives no reason.
bool parseTidyExcuses(const std::string& text, std::vector<TidyExcuse>& out, std::string& error);
bool tidyExcused(const TidyFinding& f, const std::string& scene, const std::vector<TidyExcuse>& excuses);

// The alpha channels of pictures, read once each through `resolve` (a picture's name to its file).
class PictureAlpha {
 public:
  explicit PictureAlpha(std::function<std::string(const std::string&)> resolve) : resolve_(std::move(resolve)) {}
  // The alpha (0..1) at pixel x, y of the picture: 1 for a picture that cannot be read, 0 outside it.
  double at(const std::string& path, int x, int y);
  // The alpha at a point given as fractions (0..1) of the picture's width and height.
  double atFraction(const std::string& path, double u, double v);
  int width(const std::string& path) { return map(path).w; }

 private:
  struct Map {
    int w = 0, h = 0;
    std::vector<unsigned char> a;
  };
  const Map& map(const std::string& path);
  std::function<std::string(const std::string&)> resolve_;
  std::map<std::string, Map> maps_;
};

// The findings over the tree under `stage` on a screen of `width` by `height` content units.
std::vector<TidyFinding> tidyFindings(const Group& stage, double width, double height, Fonts& fonts,
                                      PictureAlpha& pictures);

}  // namespace eng
