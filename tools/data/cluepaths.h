// Clue-token flight paths: smooth curves through a few hand-placed waypoints, written as the
// evenly spaced point lists the rounds fly the big clue token along.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace paldata {

struct Point {
  double x, y;
};

struct PathSpec {
  std::string file;  // output name, e.g. "questionCluePath1.json"
  double spacing = 30;
  std::vector<Point> through;
  int line = 0;  // source line of the "path" command
};

// Thrown for a bad source line.
struct SourceError : std::runtime_error {
  SourceError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
  int line;
};

// Source format, one command a line ("#" starts a comment):
//   spacing D           distance between written points for the paths that follow
//   path FILE           starts a path
//   through X Y         a waypoint of the current path (at least two per path)
std::vector<PathSpec> parsePaths(std::string_view text);

// A centripetal Catmull-Rom curve through the waypoints, resampled every `spacing` units of
// arc length; the first and last waypoints are the first and last points.
std::vector<Point> smoothPath(const std::vector<Point>& through, double spacing);

// [{"x": .., "y": ..}, ...], coordinates rounded to whole units.
nlohmann::json pathJson(const std::vector<Point>& points);

}  // namespace paldata
