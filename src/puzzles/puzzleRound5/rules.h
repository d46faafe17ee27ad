// The tower of stones: blocks 1 (narrowest) to 6 (widest) on three stands, rebuilt from the left
// stand on the right one, one block at a time, never a block on a narrower one.
#pragma once
#include <array>
#include <optional>
#include <vector>

namespace puzzles::tower {

inline constexpr int kStands = 3;
inline constexpr int kWidest = 6;

// Blocks in play by pyramid (1 AZTEC, 2 EGYPT, 3 VEGAS): the widest n of the six, n = 4, 5, 6.
int blockCount(int pyramid);
// The round clock's step by pyramid: 1000, 1500, 3000 ms.
double tickFor(int pyramid);
// The narrowest block in play.
inline int narrowest(int n) { return kWidest - n + 1; }

// Drawn widths of blocks 1 to 6.
double blockWidth(int block);

// Which block lies where: each stand bottom first.
struct Tower {
  int n = 4;
  std::array<std::vector<int>, kStands> stands;

  // Stand k (1..3).
  const std::vector<int>& stand(int k) const { return stands.at(k - 1); }
  std::vector<int>& stand(int k) { return stands.at(k - 1); }
  // The top block of stand k, or nothing on an empty stand.
  std::optional<int> top(int k) const;
  // Takes the top block off stand k; 0 when the stand is empty.
  int lift(int k);
  // Puts a block into stand k's lowest empty place and returns that place (1 = bottom).
  int land(int k, int block);
  // No block of stand k lies directly on a narrower one.
  bool legal(int k) const;
  // Stand 3 holds all n blocks, each on a wider one.
  bool complete() const;
  // Every block in play appears exactly once on the stands or in `aside` (a held or moving
  // block), and nothing else does.
  bool holdsEachOnce(const std::vector<int>& aside = {}) const;
};

// The next move towards the whole tower on stand `target` from any legal position: the stand to
// lift from and the stand to put the block on. Nothing when the tower already stands there.
struct Move {
  int from = 0, to = 0;
};
std::optional<Move> nextMove(const Tower& t, int target = 3);

// The start: stand 1 holds the blocks in play, widest at the bottom.
Tower start(int n);

}  // namespace puzzles::tower
