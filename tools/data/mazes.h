// The marble mazes' source: each maze drawn as a grid of characters over the board, which the
// build turns into the layout file the game reads and a picture recipe for its blocks.
//
//   maze K
//   ...22 characters a row, 15 rows...
//   end
//
// One cell is 30 x 30 units; the grid covers the field from (-330, -225) to (330, 225) around the
// board's centre. `#` is block, `.` open floor, `o` hole, `S` start, `F` finish. The cells of one
// letter that touch make one piece, placed at their middle: a 2 x 2 square of `o` is one hole in
// the middle of a passage two cells wide.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace paldata {

inline constexpr int kMazeCols = 22;
inline constexpr int kMazeRows = 15;
inline constexpr double kMazeCell = 30;

struct MazeError : std::runtime_error {
  int line;
  MazeError(int l, const std::string& m) : std::runtime_error(m), line(l) {}
};

struct MazeRect {
  double w, h, x, y;  // size and centre
};
struct MazeSpot {
  double x, y;
};

struct MazeSource {
  int number = 0;
  int line = 0;  // where it starts in the source
  std::vector<std::string> rows;
  std::vector<MazeRect> blocks;
  std::vector<MazeSpot> holes;
  MazeSpot start{}, finish{};
};

// Reads every maze of the source and works out its pieces; a fault throws with its line.
std::vector<MazeSource> parseMazes(const std::string& text);
// The layout file: counts, block widths, heights, x, y, hole x, y, start, finish; a number a line.
std::string layoutText(const MazeSource& m);
// "easy", "medium" or "hard" by maze number.
std::string mazeBand(int number);

}  // namespace paldata
