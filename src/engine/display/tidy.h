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
//               group (a scroll view) has cut it. Ink wholly off the screen is parked (a page
//               waiting to slide in) and is no finding; ink cut by the screen's edge is.
//   box         a text with a wrap width: the ink lies within that width; with a fixed height: the
//               ink lies within that height (a one-line text with a width is held to it too).
//   plaque      the plaque of a text is what it is seen on: the front-most seen picture, sprite
//               or (rounded) rectangle drawn before it whose box holds the middle of its ink.
//               The ink lies inside that box. A text in a clipping group has no plaque.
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
#include <string>
#include <vector>

namespace eng {

class Group;
class Fonts;

inline constexpr double kTouchZoneAlpha = 0.02;

struct TidyFinding {
  std::string kind;    // "screen", "box", "plaque", "covered", "unreached"
  std::string object;  // the object's label: its name, a text's "words", a picture's path, or its kind
  std::string path;    // the named groups above it, outermost first, joined by '/'
  std::string by;      // covered: the label of the piece that takes the touch; plaque: the plaque's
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

// The findings over the tree under `stage` on a screen of `width` by `height` content units.
std::vector<TidyFinding> tidyFindings(const Group& stage, double width, double height, Fonts& fonts);

}  // namespace eng
