/*
 * Keeps the tower as lists of block numbers and finds the next move towards a finished one. Moves
 * are made with `lift` and `land`, which do not enforce the stacking rule; `legal` judges a stand
 * afterwards, so a caller can take a bad landing back. `nextMove` changes nothing and works
 * recursively through `gather`.
 */
#include "puzzles/puzzleRound5/rules.h"

#include <algorithm>

namespace puzzles::tower {

int blockCount(int pyramid) { return pyramid >= 3 ? 6 : pyramid == 2 ? 5 : 4; }

double tickFor(int pyramid) { return pyramid >= 3 ? 3000 : pyramid == 2 ? 1500 : 1000; }

double blockWidth(int block) {
  static constexpr std::array<double, kWidest> widths{54, 86, 116, 144, 170, 201};
  return widths.at(std::clamp(block, 1, kWidest) - 1);
}

std::optional<int> Tower::top(int k) const {
  const auto& s = stand(k);
  if (s.empty()) return std::nullopt;
  return s.back();
}

int Tower::lift(int k) {
  auto& s = stand(k);
  if (s.empty()) return 0;
  const int b = s.back();
  s.pop_back();
  return b;
}

int Tower::land(int k, int block) {
  auto& s = stand(k);
  s.push_back(block);
  return static_cast<int>(s.size());
}

bool Tower::legal(int k) const {
  const auto& s = stand(k);
  for (size_t p = 1; p < s.size(); ++p)
    if (s[p] > s[p - 1]) return false;
  return true;
}

bool Tower::complete() const { return static_cast<int>(stand(3).size()) == n && legal(3); }

bool Tower::holdsEachOnce(const std::vector<int>& aside) const {
  std::vector<int> all = aside;
  for (const auto& s : stands) all.insert(all.end(), s.begin(), s.end());
  std::sort(all.begin(), all.end());
  std::vector<int> want;
  for (int b = narrowest(n); b <= kWidest; ++b) want.push_back(b);
  return all == want;
}

namespace {

// Gives 0 for a block that lies on no stand, so a held block must be put back before `gather`
// runs.
int standOf(const Tower& t, int block) {
  for (int k = 1; k <= kStands; ++k)
    for (int b : t.stand(k))
      if (b == block) return k;
  return 0;
}

// Blocks `block` and all narrower ones in play to `target`: the widest one out of place goes
// there once everything narrower has been stacked on the third stand.
std::optional<Move> gather(const Tower& t, int block, int target) {
  const int low = narrowest(t.n);
  for (; block >= low; --block) {
    const int at = standOf(t, block);
    if (at == target) continue;
    // The stand numbers add up to 6: from 1 to 3 the spare is 2.
    const int spare = 6 - at - target;
    // With four blocks on stand 1 and target 3, blocks 6, 5, 4, 3 want stands 3, 2, 3, 2, so the
    // first move takes block 3 from 1 to 2.
    if (auto m = gather(t, block - 1, spare)) return m;
    return Move{at, target};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Move> nextMove(const Tower& t, int target) { return gather(t, kWidest, target); }

Tower start(int n) {
  Tower t;
  t.n = std::clamp(n, 1, kWidest);
  for (int b = kWidest; b >= narrowest(t.n); --b) t.stand(1).push_back(b);
  return t;
}

}  // namespace puzzles::tower
