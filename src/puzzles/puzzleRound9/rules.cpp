#include "puzzles/puzzleRound9/rules.h"

#include <charconv>
#include <cmath>

namespace puzzles::spot {

namespace {
// A whole line read as a decimal number (surrounding blanks allowed).
std::optional<double> number(const std::string& line) {
  size_t a = line.find_first_not_of(" \t\r"), b = line.find_last_not_of(" \t\r");
  if (a == std::string::npos) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(line.data() + a, line.data() + b + 1, v);
  if (ec != std::errc() || end != line.data() + b + 1 || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Rings> parseRings(const std::vector<std::string>& lines) {
  if (lines.size() < 10) return std::nullopt;
  Rings rings;
  for (size_t k = 0; k < 5; ++k) {
    auto x = number(lines[2 * k]), y = number(lines[2 * k + 1]);
    if (!x || !y) return std::nullopt;
    rings[k] = {*x, *y};
  }
  return rings;
}

std::optional<int> parseTotal(const std::vector<std::string>& lines) {
  // The last line that is not blank: a file written with a final newline ends in an empty line.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->find_first_not_of(" \t\r") == std::string::npos) continue;
    auto v = number(*it);
    if (!v || *v < 1 || *v > 100000 || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
  }
  return std::nullopt;
}

int nextPair(int n, int total) { return n + 1 > total ? 1 : n + 1; }

int missPenalty(int position) { return position < 52 ? 6 : 0; }

}  // namespace puzzles::spot
