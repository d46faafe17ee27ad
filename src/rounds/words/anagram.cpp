/*
 * Pure functions that place the tiles, judge a word and pick a bonus record.
 */
#include "rounds/words/anagram.h"

namespace rounds::words {

double tileX(int i, int n, double w) {
  double x0 = (w - kTilePitch * n) / 2 - 80;
  return x0 + kTilePitch * i;
}

bool judge(const std::string& placed, const std::string& solution) {
  return !placed.empty() && placed == solution;
}

bool anagramPlayable(const AnagramRecord& r, double w) {
  int n = static_cast<int>(r.tiles.size());
  if (n < 1 || r.solution.size() != r.tiles.size()) return false;
  double half = kTileSize / 2;
  // At width 1422, 12 tiles start with their left edge at 31; 13 would start at -24 and fail.
  return tileX(1, n, w) - half >= 0 && tileX(n, n, w) + half <= w;
}

BonusAnagram bonusAnagram(int c, int totalE, int totalM) {
  if (c <= totalE) return {1, c};
  if (c <= totalE + totalM) return {2, c - totalE};
  return {3, c - totalE - totalM};
}

}  // namespace rounds::words
