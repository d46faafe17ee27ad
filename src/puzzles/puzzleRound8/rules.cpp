/*
 * Turns a maze count into a playable board and works out whether and how a marble can cross it.
 * chooseMaze walks a band, passing file text through parseLayout until a board is whole. The
 * solving half measures the room around the marble at every point of a grid, then makes three
 * passes over the points with enough of it: shortest length, widest gap, and the path to steer.
 * Positions are offsets from the board's centre.
 */
#include "puzzles/puzzleRound8/rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <sstream>

namespace puzzles::marble {

std::string band(int maze) { return maze <= 10 ? "easy" : maze <= 20 ? "medium" : "hard"; }

std::string folder(int maze) { return "marble/" + band(maze) + "/maze" + std::to_string(maze); }

// The caller stores the played maze plus one, so a finished band wraps here: after maze 20 the
// count is 21, which at pyramid 2 gives 11. In the bonus game 31 gives 1.
int mazeFor(int marCount, int pyramid, bool bonus) {
  if (bonus) return marCount > kMazes || marCount < 1 ? 1 : marCount;
  const int first = pyramid >= 3 ? 21 : pyramid == 2 ? 11 : 1;
  // Above the band starts it again; below it (a count the board did not raise) starts it too.
  if (marCount > first + kBandSize - 1 || marCount < first) return first;
  return marCount;
}

namespace {

// Trailing carriage returns are trimmed, so either line ending reads alike. What remains must be
// one finite number to its last character: "12 4", "12x" and a blank line fail.
bool readNumber(const std::string& line, double& out) {
  std::string s = line;
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i == s.size()) return false;
  const char* begin = s.c_str() + i;
  char* end = nullptr;
  out = std::strtod(begin, &end);
  return end != begin && *end == '\0' && std::isfinite(out);
}

bool whole(double v) { return v >= 0 && v == std::floor(v) && v < 10000; }

}  // namespace

Parsed parseLayout(const std::string& text) {
  std::vector<double> nums;
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // Converts lines up to count, going on from where the last call stopped, so nums[i] is line i +
  // 1. The counts come first because they decide how many more lines are needed; lines beyond
  // those are ignored.
  auto need = [&](size_t count) -> std::string {
    if (lines.size() < count)
      return "holds " + std::to_string(lines.size()) + " lines, needs " + std::to_string(count);
    for (size_t i = nums.size(); i < count; ++i) {
      double v = 0;
      if (!readNumber(lines[i], v)) return "line " + std::to_string(i + 1) + " is not a number";
      nums.push_back(v);
    }
    return {};
  };
  if (auto e = need(2); !e.empty()) return {std::nullopt, e};
  if (!whole(nums[0])) return {std::nullopt, "the block count is not a whole number"};
  if (!whole(nums[1])) return {std::nullopt, "the hole count is not a whole number"};
  const size_t n = static_cast<size_t>(nums[0]), h = static_cast<size_t>(nums[1]);
  if (h > static_cast<size_t>(kMaxHoles))
    return {std::nullopt, std::to_string(h) + " holes, at most " + std::to_string(kMaxHoles)};
  // Four numbers per block, two per hole, and six for the counts, start and finish: 3 blocks and 2
  // holes need 12 + 4 + 6 = 22 lines.
  if (auto e = need(4 * n + 2 * h + 6); !e.empty()) return {std::nullopt, e};
  Layout l;
  for (size_t i = 0; i < n; ++i) {
    // Values are stored by column, not by block. With n = 2, widths are nums[2] and nums[3],
    // heights nums[4] and nums[5], x nums[6] and nums[7], y nums[8] and nums[9], and the holes
    // begin at nums[10].
    Block b{nums[2 + i], nums[2 + n + i], nums[2 + 2 * n + i], nums[2 + 3 * n + i]};
    if (b.w <= 0 || b.h <= 0) return {std::nullopt, "block " + std::to_string(i + 1) + " has no size"};
    l.blocks.push_back(b);
  }
  const size_t hx = 2 + 4 * n;
  for (size_t j = 0; j < h; ++j) l.holes.push_back({nums[hx + j], nums[hx + h + j]});
  const size_t s = hx + 2 * h;
  l.start = {nums[s], nums[s + 1]};
  l.finish = {nums[s + 2], nums[s + 3]};
  return {l, {}};
}

std::string formatLayout(const Layout& l) {
  std::ostringstream out;
  out << l.blocks.size() << '\n' << l.holes.size() << '\n';
  for (const auto& b : l.blocks) out << b.w << '\n';
  for (const auto& b : l.blocks) out << b.h << '\n';
  for (const auto& b : l.blocks) out << b.x << '\n';
  for (const auto& b : l.blocks) out << b.y << '\n';
  for (const auto& p : l.holes) out << p.x << '\n';
  for (const auto& p : l.holes) out << p.y << '\n';
  out << l.start.x << '\n' << l.start.y << '\n' << l.finish.x << '\n' << l.finish.y << '\n';
  return out.str();
}

namespace {

// Distance from p to a rectangle given by its centre and half sides (0 inside).
double rectDistance(Point p, double cx, double cy, double hw, double hh) {
  const double dx = std::max(std::abs(p.x - cx) - hw, 0.0);
  const double dy = std::max(std::abs(p.y - cy) - hh, 0.0);
  return std::hypot(dx, dy);
}

}  // namespace

double margin(const Layout& l, Point p) {
  double m = std::min({kFieldHalfW - std::abs(p.x), kFieldHalfH - std::abs(p.y)}) - kMarbleRadius;
  for (const auto& b : l.blocks) {
    const double inside = std::min(b.w / 2 - std::abs(p.x - b.x), b.h / 2 - std::abs(p.y - b.y));
    // Inside a block the depth counts as negative, so a point 5 units in gives -25 once the radius
    // is taken off, not the flat -20 that rectDistance would lead to.
    const double d = inside > 0 ? -inside : rectDistance(p, b.x, b.y, b.w / 2, b.h / 2);
    m = std::min(m, d - kMarbleRadius);
  }
  for (const auto& h : l.holes) m = std::min(m, std::hypot(p.x - h.x, p.y - h.y) - kHoleReach);
  return m;
}

bool atFinish(const Layout& l, Point p) {
  return rectDistance(p, l.finish.x, l.finish.y, kFinishSide / 2, kFinishSide / 2) <= kMarbleRadius;
}

Point FreeSpace::at(int i) const {
  return {-kFieldHalfW + (i % cols) * step, -kFieldHalfH + (i / cols) * step};
}

int FreeSpace::index(Point p) const {
  const int c = static_cast<int>(std::lround((p.x + kFieldHalfW) / step));
  const int r = static_cast<int>(std::lround((p.y + kFieldHalfH) / step));
  // Checked before row and column are joined, or a column past the edge would land in the next
  // row. At step 2, (0, 0) becomes column 166, row 113, which at() places at (1, 1).
  if (c < 0 || r < 0 || c >= cols || r >= rows) return -1;
  return r * cols + c;
}

double FreeSpace::marginAt(Point p) const {
  const int i = index(p);
  return i < 0 ? -1 : margin[i];
}

FreeSpace freeSpace(const Layout& l, double step) {
  FreeSpace f;
  f.step = step;
  // The + 1 counts both edges: step 2 gives 332 columns and 226 rows.
  f.cols = static_cast<int>(std::floor(2 * kFieldHalfW / step)) + 1;
  f.rows = static_cast<int>(std::floor(2 * kFieldHalfH / step)) + 1;
  f.margin.resize(static_cast<size_t>(f.cols) * f.rows);
  for (int i = 0; i < f.cols * f.rows; ++i) f.margin[i] = margin(l, f.at(i));
  return f;
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Grid {
  const FreeSpace& f;
  double minMargin;
  bool open(int i) const { return f.margin[i] >= minMargin; }
  // The eight neighbours, with the length of the step.
  template <class Fn>
  void each(int i, Fn fn) const {
    const int c = i % f.cols, r = i / f.cols;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (!dr && !dc) continue;
        const int nc = c + dc, nr = r + dr;
        if (nc < 0 || nr < 0 || nc >= f.cols || nr >= f.rows) continue;
        const int j = nr * f.cols + nc;
        if (!open(j)) continue;
        // A diagonal step must not cut a corner between two closed points.
        if (dr && dc && (!open(r * f.cols + nc) || !open(nr * f.cols + c))) continue;
        fn(j, (dr && dc ? std::sqrt(2.0) : 1.0) * f.step);
      }
  }
};

// Dijkstra from `from` with a cost per step; returns the distances and the way back.
template <class Cost>
void search(const Grid& g, int from, Cost cost, std::vector<double>& dist, std::vector<int>& prev) {
  dist.assign(g.f.margin.size(), kInf);
  prev.assign(g.f.margin.size(), -1);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
  dist[from] = 0;
  q.push({0, from});
  while (!q.empty()) {
    auto [d, i] = q.top();
    q.pop();
    // A point is pushed again when a shorter way to it turns up, so an entry longer than dist[i]
    // is a leftover and is dropped.
    if (d > dist[i]) continue;
    g.each(i, [&](int j, double len) {
      const double nd = d + cost(j, len);
      if (nd < dist[j]) {
        dist[j] = nd;
        prev[j] = i;
        q.push({nd, j});
      }
    });
  }
}

}  // namespace

Solution solve(const Layout& l, double minMargin) {
  Solution s;
  const FreeSpace f = freeSpace(l);
  const Grid g{f, minMargin};
  const int from = f.index(l.start);
  if (from < 0 || !g.open(from)) return s;
  std::vector<int> goals;
  for (int i = 0; i < static_cast<int>(f.margin.size()); ++i)
    if (g.open(i) && atFinish(l, f.at(i))) goals.push_back(i);
  if (goals.empty()) return s;

  std::vector<double> dist;
  std::vector<int> prev;
  search(g, from, [](int, double len) { return len; }, dist, prev);
  double best = kInf;
  // The length has to be taken now, since the weighted search below refills dist and prev.
  for (int i : goals) best = std::min(best, dist[i]);
  if (best == kInf) return s;
  s.solvable = true;
  s.length = best;

  // The widest way: the most room kept everywhere along some way to the finish.
  {
    std::vector<double> room(f.margin.size(), -kInf);
    std::priority_queue<std::pair<double, int>> q;
    room[from] = f.margin[from];
    q.push({room[from], from});
    while (!q.empty()) {
      auto [r, i] = q.top();
      q.pop();
      if (r < room[i]) continue;
      g.each(i, [&](int j, double) {
        // A way is only as wide as its tightest point. With 12 so far, a point of margin 7 gives
        // 7, which replaces an earlier 5 but not a 9. The queue hands out the widest first.
        const double nr = std::min(r, f.margin[j]);
        if (nr > room[j]) {
          room[j] = nr;
          q.push({nr, j});
        }
      });
    }
    s.bottleneck = -kInf;
    for (int i : goals) s.bottleneck = std::max(s.bottleneck, room[i]);
  }

  // The way to steer: steps near walls and holes cost more, so it keeps to the middle.
  search(g, from, [&](int j, double len) { return len * (1 + 25 / std::max(f.margin[j], 1.0)); }, dist, prev);
  // With the cost above, a step onto margin 5 counts 6 times its length, onto margin 25 only
  // twice. Some goal is known to be reachable here, so the cheapest one has a trail back to the
  // start, whose prev stays -1 and ends the loop.
  int end = goals.front();
  for (int i : goals)
    if (dist[i] < dist[end]) end = i;
  for (int i = end; i >= 0; i = prev[i]) s.path.push_back(f.at(i));
  std::reverse(s.path.begin(), s.path.end());
  // The last grid point need only touch the finish square, so its centre is added as the final
  // point to aim for.
  s.path.push_back(l.finish);
  return s;
}

double difficulty(const Layout& l, const Solution& s) {
  if (!s.solvable) return kInf;
  // For example, 800 units, 4 holes and a bottleneck of 9 give 4 + 2 + 60 / 15 = 10. The + 6 keeps
  // the last term from exceeding 10.
  return s.length / 200 + static_cast<double>(l.holes.size()) / 2 + 60 / (std::max(s.bottleneck, 0.0) + 6);
}

Chosen chooseMaze(int first, const std::function<std::optional<std::string>(const std::string&)>& read,
                  const std::function<bool(const std::string&)>& exists,
                  const std::function<void(int maze, const std::string& why)>& skipped) {
  first = std::clamp(first, 1, kMazes);
  const int bandStart = (first - 1) / kBandSize * kBandSize + 1;
  for (int tried = 0; tried < kBandSize; ++tried) {
    // The modulo wraps inside the band: first 17 tries 17 to 20, then 11 to 16.
    const int k = bandStart + (first - bandStart + tried) % kBandSize;
    const std::string dir = folder(k);
    std::string why;
    if (auto text = read(dir + "/maze.txt")) {
      auto parsed = parseLayout(*text);
      if (parsed.layout) {
        for (size_t i = 1; i <= parsed.layout->blocks.size() && why.empty(); ++i)
          if (!exists(dir + "/block" + std::to_string(i) + ".png")) why = "block" + std::to_string(i) + ".png is missing";
        if (why.empty()) return {k, *parsed.layout};
      } else {
        why = parsed.error;
      }
    } else {
      why = "maze.txt cannot be read";
    }
    skipped(k, why);
  }
  // The number stays first even with the plain board, which has no blocks and so needs no block
  // pictures from that maze's folder.
  return {first, fallbackLayout()};
}

Layout fallbackLayout() { return Layout{{}, {}, {-280, 0}, {280, 0}}; }

}  // namespace puzzles::marble
