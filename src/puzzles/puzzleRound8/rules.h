// The tilt marble maze: maze numbers and bands, the layout file, and a search over a layout's free
// space that proves a marble can roll from the start to the finish (and finds the way to steer).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace puzzles::marble {

inline constexpr int kMazes = 30;
inline constexpr int kBandSize = 10;
inline constexpr int kMaxHoles = 49;       // hole tags 1..49; 50 is the finish
inline constexpr int kFinishTag = 50;
inline constexpr double kFieldHalfW = 331;  // the walls' inner faces, from the board's centre
inline constexpr double kFieldHalfH = 225;
inline constexpr double kMarbleRadius = 20;
inline constexpr double kHoleReach = 22;    // the marble's radius plus the hole centre's
inline constexpr double kFinishSide = 42;

// "easy" for mazes 1..10, "medium" 11..20, "hard" 21..30.
std::string band(int maze);
// "marble/<band>/maze<k>".
std::string folder(int maze);

// The maze a visit plays: `marCount` kept in its band (board games by pyramid d; the bonus game
// runs through all thirty).
int mazeFor(int marCount, int pyramid, bool bonus);

struct Point {
  double x = 0, y = 0;
};
struct Block {
  double w = 0, h = 0, x = 0, y = 0;  // size, and the centre's offset
};
struct Layout {
  std::vector<Block> blocks;
  std::vector<Point> holes;
  Point start, finish;
};

// Reads a layout file: one number per line, N blocks, H holes, the blocks' widths, heights, x and
// y, the holes' x and y, then start and finish. A file that is short, holds a line that is no
// number, a count that is no whole number, more than 49 holes, or a block without size is refused
// with the reason.
struct Parsed {
  std::optional<Layout> layout;
  std::string error;
};
Parsed parseLayout(const std::string& text);
// The same layout written back in the file's form.
std::string formatLayout(const Layout& l);

// Where the marble's centre may be: a grid over the field with each point's margin, the room left
// beyond the marble's radius to the nearest wall or block and beyond the reach of the nearest hole.
struct FreeSpace {
  double step = 2;
  int cols = 0, rows = 0;
  std::vector<double> margin;  // row by row from the top left corner of the field
  Point at(int i) const;
  int index(Point p) const;    // the nearest grid point, -1 outside the field
  double marginAt(Point p) const;
};
FreeSpace freeSpace(const Layout& l, double step = 2);
// The margin of one point, computed exactly.
double margin(const Layout& l, Point p);
// Whether the marble in place p touches the finish square.
bool atFinish(const Layout& l, Point p);

// The search from the start to the finish over points with at least `minMargin` of room.
struct Solution {
  bool solvable = false;
  double length = 0;      // the shortest way, in units
  double bottleneck = 0;  // the most room that a way through can keep everywhere
  std::vector<Point> path;  // a way that keeps to the middle of the passages, start to finish
};
Solution solve(const Layout& l, double minMargin = 1.5);

// A maze's difficulty: longer ways, tighter gaps and more holes make it harder.
double difficulty(const Layout& l, const Solution& s);

// The maze a visit plays and its layout: from maze `first` on through its band, the first whose
// layout file reads and whose block pictures are all present (`read` gives a resource file's text,
// `exists` whether one is there). Each maze passed over is reported to `skipped` with the reason.
// When none of the band will do, `first` with the plain board.
struct Chosen {
  int number = 1;
  Layout layout;
};
Chosen chooseMaze(int first, const std::function<std::optional<std::string>(const std::string&)>& read,
                  const std::function<bool(const std::string&)>& exists,
                  const std::function<void(int maze, const std::string& why)>& skipped);

// A plain board to play when no layout of a band can be read: the start at the left, the finish
// at the right.
Layout fallbackLayout();

}  // namespace puzzles::marble
