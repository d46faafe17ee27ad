/*
 * Turns the waypoint source into evenly spaced points for JSON. parsePaths checks the text line by
 * line and stops at the first error with its line number; smoothPath samples the curve densely,
 * measures its length and walks along it in equal steps; pathJson rounds the result. smoothPath
 * divides by the spacing, which parsePaths keeps at 1 or more, so other callers must pass a
 * positive one too.
 */
#include "cluepaths.h"

#include <cmath>
#include <sstream>

namespace paldata {

std::vector<PathSpec> parsePaths(std::string_view text) {
  std::vector<PathSpec> paths;
  double spacing = 30;
  std::istringstream in{std::string(text)};
  int number = 0;
  auto fail = [&](const std::string& why) {
    throw SourceError(number, why);
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string cmd;
    if (!(words >> cmd)) continue;
    std::string rest;
    if (cmd == "spacing") {
      if (!(words >> spacing) || spacing < 1) fail("spacing needs a distance of at least 1");
    } else if (cmd == "path") {
      PathSpec p;
      if (!(words >> p.file)) fail("path needs a file name");
      // The size test comes before the substr, whose start would wrap below zero for a name under
      // five characters; six leaves at least one character before ".json".
      if (p.file.find('/') != std::string::npos || p.file.size() < 6 ||
          p.file.substr(p.file.size() - 5) != ".json")
        fail("path file must be a plain name ending in .json");
      for (const auto& q : paths)
        if (q.file == p.file) fail("path " + p.file + " is given twice");
      // The spacing is copied now, so a later spacing command leaves this path as it is.
      p.spacing = spacing;
      p.line = number;
      paths.push_back(std::move(p));
    } else if (cmd == "through") {
      Point pt{};
      if (!(words >> pt.x >> pt.y)) fail("through needs X and Y");
      if (paths.empty()) fail("through before any path");
      paths.back().through.push_back(pt);
    } else {
      fail("unknown command \"" + cmd + "\"");
    }
    if (words >> rest) fail("unexpected \"" + rest + "\"");
  }
  for (const auto& p : paths)
    if (p.through.size() < 2)
      throw SourceError(p.line, "path " + p.file + " needs at least two waypoints");
  return paths;
}

namespace {

double dist(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Point at parameter t in [0, 1] of the centripetal Catmull-Rom segment p1..p2.
Point catmullRom(Point p0, Point p1, Point p2, Point p3, double t) {
  // Knots lie the square root of the distance apart, which is what makes the curve centripetal.
  // The floor of 1e-6 keeps two equal waypoints from giving equal knots and a division by zero in
  // lerp.
  auto knot = [](double ti, Point a, Point b) { return ti + std::sqrt(std::max(dist(a, b), 1e-6)); };
  const double t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
  const double u = t1 + (t2 - t1) * t;
  auto lerp = [](Point a, Point b, double ta, double tb, double x) {
    const double w = (x - ta) / (tb - ta);
    return Point{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
  };
  const Point a1 = lerp(p0, p1, t0, t1, u), a2 = lerp(p1, p2, t1, t2, u), a3 = lerp(p2, p3, t2, t3, u);
  const Point b1 = lerp(a1, a2, t0, t2, u), b2 = lerp(a2, a3, t1, t3, u);
  return lerp(b1, b2, t1, t2, u);
}

}  // namespace

std::vector<Point> smoothPath(const std::vector<Point>& through, double spacing) {
  if (through.size() < 2) return through;
  // Mirror the end waypoints so the curve leaves the first and reaches the last one smoothly.
  std::vector<Point> ctl;
  const Point f = through[0], f1 = through[1];
  const Point l = through.back(), l1 = through[through.size() - 2];
  ctl.push_back({2 * f.x - f1.x, 2 * f.y - f1.y});
  ctl.insert(ctl.end(), through.begin(), through.end());
  ctl.push_back({2 * l.x - l1.x, 2 * l.y - l1.y});

  // Dense samples with their arc length.
  constexpr int perSegment = 400;
  std::vector<Point> dense{through[0]};
  std::vector<double> along{0};
  // n waypoints give n + 2 control points and n - 1 segments. i starts at 1 because t = 0 is the
  // end of the segment before.
  for (std::size_t s = 0; s + 3 < ctl.size(); ++s)
    for (int i = 1; i <= perSegment; ++i) {
      const Point p = catmullRom(ctl[s], ctl[s + 1], ctl[s + 2], ctl[s + 3], double(i) / perSegment);
      along.push_back(along.back() + dist(dense.back(), p));
      dense.push_back(p);
    }

  // Resample evenly; the end point closes the list in place of a last point too near it.
  const double total = along.back();
  // The step is bent to fit a whole number of times: length 100 at spacing 30 gives 3 steps of
  // 33.3, so 4 points. At least 2 steps means at least 3 points, however short the path.
  const int steps = std::max(2, static_cast<int>(std::lround(total / spacing)));
  const double step = total / steps;
  std::vector<Point> out{through[0]};
  // j is never set back, as the targets only grow; starting at 1 keeps j - 1 valid.
  std::size_t j = 1;
  for (int k = 1; k < steps; ++k) {
    const double target = step * k;
    while (j + 1 < along.size() && along[j] < target) ++j;
    const double span = along[j] - along[j - 1];
    const double w = span > 0 ? (target - along[j - 1]) / span : 0;
    out.push_back({dense[j - 1].x + (dense[j].x - dense[j - 1].x) * w,
                   dense[j - 1].y + (dense[j].y - dense[j - 1].y) * w});
  }
  out.push_back(through.back());
  return out;
}

nlohmann::json pathJson(const std::vector<Point>& points) {
  auto list = nlohmann::json::array();
  for (const auto& p : points) list.push_back({{"x", std::lround(p.x)}, {"y", std::lround(p.y)}});
  return list;
}

}  // namespace paldata
