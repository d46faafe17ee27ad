// The pyramid maze's rules, apart from its display: the 16 x 16 grid, facings and turns, the maze
// files, the explored share, which maze comes next, and which corridor picture a cell and facing
// show (with the heart and chest drawn over it) and which frames a step walks through.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace arcade::egyptMaze {

inline constexpr int kSide = 16;
inline constexpr int kCells = kSide * kSide;
inline constexpr int kPictures = 109;
inline constexpr int kMazes = 8;

enum Facing { north = 1, east = 2, south = 3, west = 4 };

inline int rowOf(int cell) { return (cell - 1) / kSide + 1; }
inline int columnOf(int cell) { return (cell - 1) % kSide + 1; }
inline int cellAt(int row, int column) { return kSide * (row - 1) + column; }

int turnRight(int facing);
int turnLeft(int facing);
// What a step forward adds to the cell number (north -16, east +1, south +16, west -1).
int forwardStep(int facing);

// The cell one step away in a facing, or 0 when the step would leave the grid. A step east from
// column 16 leaves the grid: it does not run on into the next row.
int neighbour(int cell, int facing);

struct Maze {
  std::array<bool, kCells + 1> open{};  // index 0 unused
  int openCount = 0;                    // distinct open cells
  int start = 0, exit = 0, heart = 0, chest = 0;
  int facing = north;
  int hearts = 1, treasures = 1;        // the totals the text panel shows
  bool isOpen(int cell) const { return cell >= 1 && cell <= kCells && open[cell]; }
};

// Reads a maze file: the open cells in three-character groups, then the start, exit, heart and
// chest cells, the start facing and the two shown totals, one a line; lines after the eighth are
// ignored. Line ends may be "\n" or "\r\n". Anything else (a group that is not a cell number, a
// number out of range, a named cell that is a wall, too few lines) is refused with the reason.
std::optional<Maze> parseMaze(const std::string& text, std::string* error = nullptr);

// The maze file played after `count`: 1 to 8 in turn, 8 followed by 1; a count outside 1..8
// starts again at 1.
int nextMazeNumber(int count);
std::string mazeFile(int number);  // "maze<N>.txt"

// The explored percent: ceil(100 x visited / open cells).
int exploredPercent(int visited, int openCells);

// The twelve window cells (index 1..12, 0 unused) ahead of and beside the player: rows 3, 2, 1
// and 0 cells ahead, each left, centre, right. A window cell off the grid is 0 and counts as a wall.
std::array<int, 13> window(int cell, int facing);

// One overlay: hidden, or shown at a scale; the chest also carries its height below the
// picture's centre line (the heart stays centred).
struct Overlay {
  bool shown = false;
  double scale = 0;
  double drop = 0;
  bool operator==(const Overlay&) const = default;
};

struct View {
  int picture = 3;
  Overlay heart, chest;
};

// The picture for a cell and facing: the first row of the view table whose walls and openings all
// hold, else picture 3; then the exit overrides it (two cells ahead with the cell between open:
// 31; one ahead: 46; the player on it: 48). The heart and chest cells are 0 once collected.
View chooseView(const Maze& maze, int cell, int facing, int heartCell, int chestCell);

// The picture that stands when a step starts from `picture`, and the two frames that follow.
struct Walk {
  int first = 0;
  int frame1 = 0, frame2 = 0;
};
Walk walkFrom(int picture);

// An overlay one walking frame later: 0.2 larger, the chest 35 units lower.
Overlay grown(const Overlay& o, bool isChest);

// The view table, for tests and the corridor pictures: each row's picture and the window cells
// that must be walls and open.
struct ViewRow {
  int picture;
  std::vector<int> walls, open;
};
const std::vector<ViewRow>& viewTable();

// The shortest walk from the start to the exit over open cells (the cells in order, the start
// first), empty when there is none.
std::vector<int> pathToExit(const Maze& maze);

}  // namespace arcade::egyptMaze
