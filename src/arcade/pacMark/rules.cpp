/*
 * Places grid cells on screen, finds their neighbours and turns text files into a checked board or
 * path. Both parsers go through numberLines(), which lets through only cells 1 to 126, so its
 * results can index the board's arrays without another range test. parseBoard() then checks the
 * layout as a whole, and layingOrder() reads the coin marks it sets. No state is kept between
 * calls.
 */
#include "arcade/pacMark/rules.h"

#include <set>

namespace arcade::pacMark {

// Cell 63 is row 5, column 7, so its x is w / 2 - 378 + 58 * 6 = w / 2 - 30.
double centreX(int cell, double w) { return w / 2 - 378 + 58 * (columnOf(cell) - 1); }
double centreY(int cell, double h) { return h / 2 - 225 + 56 * (rowOf(cell) - 1); }

int neighbour(int cell, Dir d) {
  if (cell < 1 || cell > kCells) return 0;
  int r = rowOf(cell), c = columnOf(cell);
  switch (d) {
    case Dir::up: return r > 1 ? cell - kColumns : 0;
    case Dir::down: return r < kRows ? cell + kColumns : 0;
    case Dir::left: return c > 1 ? cell - 1 : 0;
    case Dir::right: return c < kColumns ? cell + 1 : 0;
    default: return 0;
  }
}

namespace {

// The lines of a file of one number a line. Every line, the last included, ends in "\n" or
// "\r\n" or is the file's unterminated end; blank lines are refused.
std::optional<std::vector<int>> numberLines(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<int>> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::vector<int> out;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    ++lineNo;
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = "line " + std::to_string(lineNo);
    if (line.empty()) return fail(where + " is blank");
    // At most three characters keeps v at 999 or below, so it cannot overflow. Leading zeros pass:
    // 007 reads as 7.
    if (line.size() > 3) return fail(where + ": \"" + line + "\" is not a cell number");
    int v = 0;
    for (char ch : line) {
      if (ch < '0' || ch > '9') return fail(where + ": \"" + line + "\" is not a cell number");
      v = v * 10 + (ch - '0');
    }
    if (v < 1 || v > kCells) return fail(where + ": cell " + std::to_string(v) + " is outside the grid");
    out.push_back(v);
  }
  // Empty text gives an empty list, not a failure. parsePath() refuses that itself, and
  // parseBoard() stops at the start cell, which is then not open.
  return out;
}

}  // namespace

std::optional<Board> parseBoard(const std::string& text, std::string* error) {
  auto cells = numberLines(text, error);
  if (!cells) return std::nullopt;
  auto fail = [&](const std::string& why) -> std::optional<Board> {
    if (error) *error = why;
    return std::nullopt;
  };
  Board b;
  for (int c : *cells) {
    if (b.open[c]) return fail("cell " + std::to_string(c) + " is listed twice");
    b.open[c] = b.coinCell[c] = true;
  }
  // Cells 50 and 64 may be closed, so an accepted file lists 82 to 84 cells: 81 with coins, cell
  // 63, and none, one or both of the others.
  for (int c : {kAboveReward, kStartCell, kRewardCell}) b.coinCell[c] = false;
  if (!b.open[kStartCell]) return fail("the start cell 63 is not open");
  int coins = 0;
  for (int c = 1; c <= kCells; ++c) coins += b.coinCell[c];
  if (coins != kCoins) return fail(std::to_string(coins) + " coin cells, not 81");
  return b;
}

std::optional<std::vector<int>> parsePath(const std::string& text, std::string* error) {
  auto cells = numberLines(text, error);
  if (!cells) return std::nullopt;
  if (cells->empty()) {
    if (error) *error = "the path is empty";
    return std::nullopt;
  }
  return cells;
}

std::vector<int> layingOrder(const Board& b) {
  std::vector<int> out;
  for (int c = 1; c <= kCells; ++c)
    if (b.coinCell[c]) out.push_back(c);
  return out;
}

// Entering from cell 63 or 50 counts; entering from 65 or 78 does not.
bool takesReward(int to, Dir d) { return to == kRewardCell && (d == Dir::right || d == Dir::down); }

}  // namespace arcade::pacMark
