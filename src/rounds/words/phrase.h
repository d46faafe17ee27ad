// The catchphrase's own rules, kept apart from its scene so they can be checked alone: a phrase
// text split into words, the ten keyboard letters, the cells that show a clue letter, where cells
// and keys stand, which phrases the grid can hold, and the bonus game's next phrase.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace rounds::words {

inline constexpr int kKeys = 10;
inline constexpr double kCellSize = 80;
inline constexpr double kCellPitch = 86;
inline constexpr double kRowPitch = 90;
inline constexpr double kKeySize = 100;
inline constexpr double kKeyPitch = 116;

// A phrase text split at its blanks. Every word ends at a blank, so characters after the last
// blank belong to no word (`tail`).
struct Phrase {
  std::vector<std::string> words;
  std::string solution;  // the words joined: one cell per character
  std::string pool;      // every non-blank character of the text, in order
  std::string tail;      // characters after the last blank
};
Phrase splitPhrase(const std::string& text);

// The pool's distinct characters in ascending character-code order.
std::string distinctLetters(const std::string& pool);

// The ten keys' letters: the phrase's distinct characters completed with capitals drawn by
// `draw(lo, hi)` (a whole number lo..hi inclusive), none twice, all in ascending code order.
// Only the first ten distinct characters are kept when a phrase holds more (the round refuses
// such phrases before it builds a keyboard).
std::array<char, kKeys> keyboardLetters(const Phrase& p, const std::function<int(int, int)>& draw);

// Cell numbers (from 1) whose clue letter a clue token shows: every odd one, across word ends.
std::vector<int> clueCells(int cells);

// Places in a content area w x h: cell j (from 1) of row k (from 1) of a grid of `rows` rows, and
// key k (from 1).
inline double cellX(int j, double w) { return 0.4 * w + kCellPitch * (j - 1); }
inline double rowY(int k, int rows, double h) { return (h - 96.0 * rows) / 2 - 20 + kRowPitch * (k - 1); }
inline double keyX(int k) { return 196 + kKeyPitch * (k - 1); }
inline double keyY(double h) { return 0.75 * h; }

// Whether the grid and keyboard can hold a phrase text: at least one word, every word closed by
// its blank (nothing after the last blank), at most ten distinct characters, every row inside the
// width and every row above the keyboard.
bool phrasePlayable(const std::string& text, double w, double h);

// The bonus game's phrase after a solve: the next one, back to 1 after the last.
inline int nextCatchCount(int c, int totalCatch) { return c + 1 > totalCatch ? 1 : c + 1; }

}  // namespace rounds::words
