/*
 * Turns a maze file into a grid, and a player's cell and facing into the picture to show. Cells
 * are numbered 1 to 256 along the rows and 0 stands for no cell, a convention shared by offset(),
 * isOpen() and the collected heart and chest. window() gathers the cells around the player through
 * offset(), chooseView() matches them against the view table, and walkFrom() and grown() supply
 * the frames between two such views.
 */
#include "arcade/egyptMaze/rules.h"

#include <algorithm>
#include <deque>

namespace arcade::egyptMaze {

int turnRight(int facing) { return facing >= 4 ? 1 : facing + 1; }
int turnLeft(int facing) { return facing <= 1 ? 4 : facing - 1; }

int forwardStep(int facing) {
  switch (facing) {
    case north: return -kSide;
    case east: return 1;
    case south: return kSide;
    default: return -1;
  }
}

namespace {

// Row and column steps of a facing.
void delta(int facing, int& dr, int& dc) {
  dr = facing == north ? -1 : facing == south ? 1 : 0;
  dc = facing == east ? 1 : facing == west ? -1 : 0;
}

// The cell `ahead` steps forward and `right` steps to the right, or 0 off the grid.
int offset(int cell, int facing, int ahead, int right) {
  if (cell < 1 || cell > kCells) return 0;
  int fr, fc, rr, rc;
  delta(facing, fr, fc);
  delta(turnRight(facing), rr, rc);
  int r = rowOf(cell) + ahead * fr + right * rr;
  int c = columnOf(cell) + ahead * fc + right * rc;
  // Tested by row and column, because a number such as 17 is a valid cell even when the step came
  // off the end of row 1.
  if (r < 1 || r > kSide || c < 1 || c > kSide) return 0;
  return cellAt(r, c);
}

bool lineEndsOk(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
  return true;
}

// A newline at the very end adds no empty line, but empty lines in between are kept, so a line's
// index is its place in the file.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return lines;
}

// A whole decimal number of at most four digits, with nothing else on the line but leading
// blanks (the open-cell groups pad with zeros or blanks).
std::optional<int> number(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // The digit limit also keeps v at 9999 or less, so it cannot overflow. Blanks after the digits
  // are refused by the loop.
  if (i == s.size() || s.size() - i > 4) return std::nullopt;
  int v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

int neighbour(int cell, int facing) { return offset(cell, facing, 1, 0); }

// Reads the open cells first, since the four named cells are checked against them. error is
// written on a refusal alone.
std::optional<Maze> parseMaze(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Maze> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Has to precede the split, because splitLines() would quietly drop a lone carriage return at
  // the end of the text.
  if (!lineEndsOk(text)) return fail("a carriage return that does not end a line");
  auto lines = splitLines(text);
  if (lines.size() < 8) return fail("needs eight lines, has " + std::to_string(lines.size()));
  Maze m;
  const std::string& cells = lines[0];
  if (cells.empty() || cells.size() % 3 != 0) return fail("line 1 is not made of three-character groups");
  for (size_t i = 0; i < cells.size(); i += 3) {
    auto c = number(cells.substr(i, 3));
    if (!c || *c < 1 || *c > kCells) return fail("line 1: \"" + cells.substr(i, 3) + "\" is not a cell number");
    // A cell listed twice counts once, which keeps openCount a true divisor for exploredPercent().
    if (!m.open[*c]) ++m.openCount;
    m.open[*c] = true;
  }
  int* named[] = {&m.start, &m.exit, &m.heart, &m.chest};
  for (int k = 0; k < 4; ++k) {
    auto c = number(lines[1 + k]);
    if (!c || !m.isOpen(*c)) return fail("line " + std::to_string(2 + k) + ": not an open cell");
    *named[k] = *c;
  }
  auto f = number(lines[5]);
  if (!f || *f < 1 || *f > 4) return fail("line 6: the facing must be 1 to 4");
  m.facing = *f;
  auto hearts = number(lines[6]), treasures = number(lines[7]);
  if (!hearts || !treasures) return fail("lines 7 and 8 must be numbers");
  m.hearts = *hearts;
  m.treasures = *treasures;
  return m;
}

int nextMazeNumber(int count) { return count >= 1 && count < kMazes ? count + 1 : 1; }

std::string mazeFile(int number) { return "maze" + std::to_string(number) + ".txt"; }

int exploredPercent(int visited, int openCells) {
  if (openCells <= 0 || visited <= 0) return 0;
  // Adding openCells - 1 rounds up: 2 of 3 cells give 202 / 3 = 67, and one cell of 200 gives 1
  // instead of 0.
  return std::min(100, (100 * visited + openCells - 1) / openCells);
}

// Indexes 2, 5 and 8 are the cells three, two and one ahead, 10 and 12 the player's left and
// right, and 11 the player's own cell. For cell 196 facing north, index 8 is 180, 5 is 164 and 10
// is 195.
std::array<int, 13> window(int cell, int facing) {
  std::array<int, 13> w{};
  int k = 1;
  for (int ahead = 3; ahead >= 0; --ahead)
    for (int right = -1; right <= 1; ++right) w[k++] = offset(cell, facing, ahead, right);
  return w;
}

// Order matters, as the first matching row wins. Pictures 100, 96 and 99 ask for the same cells as
// 22 and also fix cells 10 and 12; with 22 in front of them they could never be chosen. A cell in
// neither list may be wall or open, and a new row belongs before any looser one.
const std::vector<ViewRow>& viewTable() {
  static const std::vector<ViewRow> rows = {
      {2, {8, 10, 12}, {}},
      {43, {1, 4, 6, 7, 9}, {2, 3, 5, 8}},
      {28, {3, 4, 6, 7, 9}, {1, 2, 5, 8}},
      {4, {5, 9}, {7, 8}},
      {52, {5, 7}, {8, 9}},
      {16, {2, 6, 7, 9, 10, 12}, {4, 5, 8}},
      {62, {2, 6, 7, 9, 10}, {4, 5, 8, 12}},
      {61, {2, 6, 7, 9, 12}, {4, 5, 8, 10}},
      {63, {2, 6, 7, 9}, {4, 5, 8, 10, 12}},
      {34, {2, 4, 7, 9, 10, 12}, {5, 6, 8}},
      {58, {2, 4, 7, 9, 12}, {5, 6, 8, 10}},
      {59, {2, 4, 7, 9, 10}, {5, 6, 8, 12}},
      {60, {2, 4, 7, 9}, {5, 6, 8, 10, 12}},
      {1, {5, 7, 9}, {8}},
      {13, {2, 4, 6, 7, 9}, {5, 8}},
      {7, {5, 10, 12}, {7, 8, 9}},
      {19, {2, 7, 9, 10, 12}, {4, 5, 6, 8}},
      {73, {2, 7, 9, 12}, {4, 5, 6, 8, 10}},
      {74, {2, 7, 9, 10}, {4, 5, 6, 8, 12}},
      {75, {2, 7, 9}, {4, 5, 6, 8, 10, 12}},
      {10, {4, 6, 9, 10}, {2, 5, 7, 8}},
      {100, {1, 6, 7, 9}, {2, 4, 5, 8, 10, 12}},
      {96, {1, 6, 7, 9, 10}, {2, 4, 5, 8, 12}},
      {99, {1, 6, 7, 9, 12}, {2, 4, 5, 8, 10}},
      {22, {1, 6, 7, 9}, {2, 4, 5, 8}},
      {97, {1, 6, 7, 12}, {2, 4, 5, 8, 9, 10}},
      {67, {1, 6, 7, 10, 12}, {2, 4, 5, 8, 9}},
      {55, {4, 6, 7, 12}, {2, 5, 8, 9}},
      {94, {3, 4, 7, 9}, {2, 5, 6, 8, 10, 12}},
      {95, {3, 4, 7, 9, 12}, {2, 5, 6, 8, 10}},
      {64, {3, 4, 7, 9, 10}, {2, 5, 6, 8, 12}},
      {37, {3, 4, 7, 9}, {2, 5, 6, 8}},
      {98, {3, 4, 9, 10}, {2, 5, 6, 7, 8, 12}},
      {91, {3, 4, 9, 10, 12}, {2, 5, 6, 7, 8}},
      {49, {4, 6, 7, 9, 10, 12}, {2, 5, 8}},
      {70, {4, 6, 7, 9, 10}, {2, 5, 8, 12}},
      {71, {4, 6, 7, 9, 12}, {2, 5, 8, 10}},
      {72, {4, 6, 7, 9}, {2, 5, 8, 10, 12}},
      {76, {4, 6}, {2, 5, 7, 8, 9}},
      {79, {1, 3, 7, 9}, {2, 4, 5, 6, 8}},
      {25, {2, 6, 7, 12}, {4, 5, 8, 9}},
      {40, {2, 4, 9, 10}, {5, 6, 7, 8}},
      {88, {3, 4, 9}, {1, 2, 5, 6, 7, 8}},
      {85, {1, 6, 7}, {2, 3, 4, 5, 8, 9}},
      {54, {8, 10}, {12}},
      {6, {8, 12}, {10}},
      {107, {2, 4, 6, 10, 12}, {5, 7, 8, 9}},
      {82, {2, 4, 6}, {5, 7, 8, 9}},
      {101, {2, 4, 6, 9, 10}, {5, 7, 8}},
      {104, {2, 4, 6, 7, 12}, {5, 8, 9}},
  };
  return rows;
}

View chooseView(const Maze& maze, int cell, int facing, int heartCell, int chestCell) {
  auto w = window(cell, facing);
  auto open = [&](int k) { return maze.isOpen(w[k]); };
  View v;
  v.picture = 3;
  for (const auto& row : viewTable()) {
    bool match = std::all_of(row.walls.begin(), row.walls.end(), [&](int k) { return !open(k); }) &&
                 std::all_of(row.open.begin(), row.open.end(), [&](int k) { return open(k); });
    if (match) {
      v.picture = row.picture;
      break;
    }
  }
  const int ahead = w[8], twoAhead = w[5];
  const bool clear = open(8);
  // The test against 0 matters when the maze has no exit: exit is then 0 and would equal a window
  // cell off the grid.
  if (maze.exit == twoAhead && twoAhead != 0 && clear) v.picture = 31;
  if (maze.exit == ahead && ahead != 0) v.picture = 46;
  if (maze.exit == cell) v.picture = 48;
  if (heartCell != 0) {
    if (heartCell == ahead) v.heart = {true, 0.6, 0};
    else if (heartCell == twoAhead && clear) v.heart = {true, 0.2, 0};
  }
  if (chestCell != 0) {
    if (chestCell == ahead) v.chest = {true, 0.6, 160};
    else if (chestCell == twoAhead && clear) v.chest = {true, 0.2, 80};
  }
  return v;
}

// Picture 58 differs from 34 in the table by window cell 10 alone, an opening beside the player,
// and a step from it runs 34, 35, 36. A picture in none of the lists leads its own three frames.
Walk walkFrom(int picture) {
  struct Lend {
    std::initializer_list<int> from;
    int first;
  };
  static const Lend lends[] = {
      {{58, 59, 60}, 34}, {{61, 62, 63}, 16}, {{70, 71, 72}, 49},     {{73, 74, 75}, 19},
      {{94, 95}, 37},     {{96, 97, 99, 100}, 22}, {{98}, 91},
  };
  int first = picture;
  for (const auto& l : lends)
    if (std::find(l.from.begin(), l.from.end(), picture) != l.from.end()) first = l.first;
  return {first, first + 1, first + 2};
}

Overlay grown(const Overlay& o, bool isChest) {
  if (!o.shown) return o;
  return {true, o.scale + 0.2, o.drop + (isChest ? 35 : 0)};
}

// Breadth-first search, so the path found is a shortest one. from[] holds the cell that each was
// reached from and doubles as the visited mark, which works because no cell is numbered 0.
std::vector<int> pathToExit(const Maze& maze) {
  if (!maze.isOpen(maze.start) || !maze.isOpen(maze.exit)) return {};
  std::array<int, kCells + 1> from{};
  from[maze.start] = maze.start;
  std::deque<int> queue{maze.start};
  while (!queue.empty()) {
    int c = queue.front();
    queue.pop_front();
    if (c == maze.exit) break;
    for (int f = 1; f <= 4; ++f) {
      int n = neighbour(c, f);
      if (n != 0 && maze.isOpen(n) && from[n] == 0) {
        from[n] = c;
        queue.push_back(n);
      }
    }
  }
  if (from[maze.exit] == 0) return {};
  // Follows from[] back from the exit; with start and exit alike the path is that one cell.
  std::vector<int> path{maze.exit};
  while (path.back() != maze.start) path.push_back(from[path.back()]);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace arcade::egyptMaze
