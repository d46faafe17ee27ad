/*
 * Reads mazes drawn as character grids and turns them into geometry. parseMazes collects the rows
 * of one maze and, at its "end" line, hands it to finish, which checks the cells, merges walls
 * into rectangles and shrinks groups of letters to single spots; layoutText then writes the
 * figures as plain lines. The row count and widths are checked before finish runs, because the
 * grid helpers index by the fixed size. Faults in the source throw MazeError with a line number.
 */
#include "mazes.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace paldata {
namespace {

// The board is centred on the origin and whole numbers give a cell's middle: with 22 columns,
// column 0 lies 10.5 cells left of centre and column 21 lies 10.5 right.
double cellX(double col) { return -kMazeCols * kMazeCell / 2 + (col + 0.5) * kMazeCell; }
double cellY(double row) { return -kMazeRows * kMazeCell / 2 + (row + 0.5) * kMazeCell; }

// Blocks as few rectangles as a greedy sweep gives: a run of `#` along a row, carried down over
// the rows below that repeat the same run.
std::vector<MazeRect> blocksOf(const std::vector<std::string>& g) {
  std::vector<std::vector<bool>> used(kMazeRows, std::vector<bool>(kMazeCols, false));
  std::vector<MazeRect> out;
  for (int r = 0; r < kMazeRows; ++r) {
    for (int c = 0; c < kMazeCols; ++c) {
      if (g[r][c] != '#' || used[r][c]) continue;
      int c2 = c;
      while (c2 + 1 < kMazeCols && g[r][c2 + 1] == '#' && !used[r][c2 + 1]) ++c2;
      int r2 = r;
      // Below a run over columns 0 and 1, a row walled over 0 to 2 is not joined: it becomes a
      // block of its own, three cells wide.
      auto sameRun = [&](int row) {
        for (int x = c; x <= c2; ++x)
          if (g[row][x] != '#' || used[row][x]) return false;
        // The run must end where this one does, or the block below would be cut in two.
        return (c == 0 || g[row][c - 1] != '#' || used[row][c - 1]) &&
               (c2 + 1 == kMazeCols || g[row][c2 + 1] != '#' || used[row][c2 + 1]);
      };
      while (r2 + 1 < kMazeRows && sameRun(r2 + 1)) ++r2;
      for (int y = r; y <= r2; ++y)
        for (int x = c; x <= c2; ++x) used[y][x] = true;
      out.push_back({(c2 - c + 1) * kMazeCell, (r2 - r + 1) * kMazeCell, (cellX(c) + cellX(c2)) / 2,
                     (cellY(r) + cellY(r2)) / 2});
    }
  }
  return out;
}

// The touching groups of one letter, each at its middle, in reading order of their first cell.
std::vector<MazeSpot> spotsOf(const std::vector<std::string>& g, char ch) {
  std::vector<std::vector<bool>> seen(kMazeRows, std::vector<bool>(kMazeCols, false));
  std::vector<MazeSpot> out;
  for (int r = 0; r < kMazeRows; ++r)
    for (int c = 0; c < kMazeCols; ++c) {
      if (g[r][c] != ch || seen[r][c]) continue;
      std::vector<std::pair<int, int>> todo{{r, c}};
      // Cells are marked when queued, not when taken, so none is counted twice in the mean. Only
      // side neighbours join; cells touching just at a corner make two spots.
      seen[r][c] = true;
      double sx = 0, sy = 0;
      int n = 0;
      while (!todo.empty()) {
        auto [y, x] = todo.back();
        todo.pop_back();
        sx += cellX(x);
        sy += cellY(y);
        ++n;
        for (auto [dy, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int ny = y + dy, nx = x + dx;
          if (ny < 0 || nx < 0 || ny >= kMazeRows || nx >= kMazeCols || seen[ny][nx] || g[ny][nx] != ch) continue;
          seen[ny][nx] = true;
          todo.push_back({ny, nx});
        }
      }
      out.push_back({sx / n, sy / n});
    }
  return out;
}

void finish(MazeSource& m) {
  for (size_t r = 0; r < m.rows.size(); ++r)
    for (char ch : m.rows[r])
      if (std::string("#.oSF").find(ch) == std::string::npos)
        throw MazeError(m.line + 1 + static_cast<int>(r), std::string("unknown cell '") + ch + "'");
  m.blocks = blocksOf(m.rows);
  m.holes = spotsOf(m.rows, 'o');
  const auto s = spotsOf(m.rows, 'S'), f = spotsOf(m.rows, 'F');
  if (s.size() != 1) throw MazeError(m.line, "maze " + std::to_string(m.number) + " needs one start, has " + std::to_string(s.size()));
  if (f.size() != 1) throw MazeError(m.line, "maze " + std::to_string(m.number) + " needs one finish, has " + std::to_string(f.size()));
  if (m.holes.size() > 49) throw MazeError(m.line, "maze " + std::to_string(m.number) + " has more than 49 holes");
  m.start = s.front();
  m.finish = f.front();
}

}  // namespace

std::string mazeBand(int number) { return number <= 10 ? "easy" : number <= 20 ? "medium" : "hard"; }

std::vector<MazeSource> parseMazes(const std::string& text) {
  std::vector<MazeSource> out;
  std::set<int> numbers;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  // Points into out, where a push_back may move the elements; one happens only while no maze is
  // open, so the pointer stays valid.
  MazeSource* open = nullptr;
  while (std::getline(in, line)) {
    ++n;
    // Without this a file with CRLF line ends would give rows of 23 cells and an "end" that never
    // matches.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (open) {
      if (line == "end") {
        if (static_cast<int>(open->rows.size()) != kMazeRows)
          throw MazeError(n, "maze " + std::to_string(open->number) + " has " + std::to_string(open->rows.size()) + " rows, needs 15");
        finish(*open);
        open = nullptr;
        continue;
      }
      if (static_cast<int>(line.size()) != kMazeCols) throw MazeError(n, "a row needs 22 cells, has " + std::to_string(line.size()));
      open->rows.push_back(line);
      continue;
    }
    // Tested only outside a maze, since a row inside one may begin with a # wall.
    if (auto hash = line.find('#'); hash == 0) continue;  // a comment between mazes
    std::istringstream words(line);
    std::string w;
    if (!(words >> w)) continue;
    int k = 0;
    if (w != "maze" || !(words >> k)) throw MazeError(n, "expected \"maze K\"");
    if (k < 1 || k > 30 || !numbers.insert(k).second) throw MazeError(n, "maze number " + std::to_string(k) + " is out of 1..30 or repeated");
    out.push_back({});
    open = &out.back();
    open->number = k;
    open->line = n;
  }
  if (open) throw MazeError(n, "maze " + std::to_string(open->number) + " has no end");
  return out;
}

std::string layoutText(const MazeSource& m) {
  std::ostringstream o;
  // The counts come first because the lines carry no labels: a value is known by its position
  // alone. 2 blocks and 3 holes give 2 + 4 * 2 + 2 * 3 + 4 = 20 lines.
  o << m.blocks.size() << '\n' << m.holes.size() << '\n';
  for (const auto& b : m.blocks) o << b.w << '\n';
  for (const auto& b : m.blocks) o << b.h << '\n';
  for (const auto& b : m.blocks) o << b.x << '\n';
  for (const auto& b : m.blocks) o << b.y << '\n';
  for (const auto& h : m.holes) o << h.x << '\n';
  for (const auto& h : m.holes) o << h.y << '\n';
  o << m.start.x << '\n' << m.start.y << '\n' << m.finish.x << '\n' << m.finish.y << '\n';
  return o.str();
}

}  // namespace paldata
