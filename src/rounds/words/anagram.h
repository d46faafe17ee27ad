// The anagram round's own rules, kept apart from its scene so they can be checked alone: where
// the tiles and answer places stand, when a placed word is right, which record a bonus game plays,
// and which records the round can play at all.
#pragma once
#include <string>

namespace rounds::words {

// One record of an anagram file: the solution, the mixed-up tile letters, the clue.
struct AnagramRecord {
  std::string solution, tiles, clue;
};

// Tile size and pitch, and the most tiles a row holds inside the content width.
inline constexpr double kTileSize = 100;
inline constexpr double kTilePitch = 110;
inline constexpr int kMaxTiles = 12;

// Centre x of tile (and answer place) i, 1..n, of a row of n in a content area w wide: the row
// is centred at w/2 - 25.
double tileX(int i, int n, double w);
inline double tileRowY(double h) { return 0.63 * h; }
inline double answerRowY(double h) { return 0.43 * h; }

// True when the placed letters spell the solution: as many letters as tiles, each equal to the
// solution's character at its place.
bool judge(const std::string& placed, const std::string& solution);

// Whether a record can be played: at least one tile, no more tiles than fit the width, and a
// solution exactly as long as the tile line (the judge compares place by place).
bool anagramPlayable(const AnagramRecord& r, double w = 1422);

// The bonus game's record: the slot's `anagramCount` counted within its difficulty band.
struct BonusAnagram {
  int difficulty = 1;  // the band the count falls in: 1 easy, 2 medium, 3 hard
  int record = 1;      // the record number in that band's file
};
BonusAnagram bonusAnagram(int anagramCount, int totalE, int totalM);

}  // namespace rounds::words
