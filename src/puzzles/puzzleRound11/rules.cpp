/*
 * Reads a word layout from text lines, tracks the tapped letters against its words, and keeps
 * puzzle numbers in range. parseLayout gives either a complete layout or nothing. Search then
 * works on cell numbers alone and knows no letters.
 */
#include "puzzles/puzzleRound11/rules.h"

#include <algorithm>

namespace puzzles::wordSearch {

int wordsFor(int difficulty) { return difficulty == 3 ? 10 : difficulty == 2 ? 7 : 5; }

// The first line holds two digits per cell, the second one digit per word length, the third the
// title. Cells "0102031018" with lengths "32" give the words 1, 2, 3 and 10, 18.
std::optional<Layout> parseLayout(const std::vector<std::string>& lines, int wordCount) {
  if (lines.size() < 3 || wordCount < 1) return std::nullopt;
  const std::string& cellText = lines[0];
  const std::string& lengthText = lines[1];
  if (static_cast<int>(lengthText.size()) < wordCount) return std::nullopt;
  Layout out;
  size_t at = 0;
  for (int i = 0; i < wordCount; ++i) {
    const char l = lengthText[i];
    // Words need at least two cells, because tap looks for a match only from the second selected
    // cell on.
    if (l < '2' || l > '9') return std::nullopt;
    std::vector<int> word;
    for (int k = 0; k < l - '0'; ++k, at += 2) {
      if (at + 2 > cellText.size()) return std::nullopt;
      const char a = cellText[at], b = cellText[at + 1];
      if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
      const int cell = (a - '0') * 10 + (b - '0');
      if (cell < 1 || cell > 64 || std::find(word.begin(), word.end(), cell) != word.end()) return std::nullopt;
      word.push_back(cell);
    }
    out.words.push_back(std::move(word));
  }
  out.title = lines[2];
  if (!out.title.empty() && out.title.back() == '\r') out.title.pop_back();
  return out;
}

Search::Tap Search::tap(int cell) {
  Tap t;
  if (std::find(selection_.begin(), selection_.end(), cell) != selection_.end()) return t;
  selection_.push_back(cell);
  t.added = true;
  if (selection_.size() < 2) return t;
  for (int i = 0; i < wordCount(); ++i) {
    const auto& w = words_[i];
    const auto held = std::count_if(w.begin(), w.end(), [&](int c) {
      return std::find(selection_.begin(), selection_.end(), c) != selection_.end();
    });
    if (held != static_cast<long>(w.size())) continue;
    // The word is covered but a stray cell is selected too: for word 1, 2, 3 the taps 1, 2, 9, 3
    // clear everything.
    if (selection_.size() > w.size()) {
      selection_.clear();
      t.rejected = true;
    } else if (std::find(found_.begin(), found_.end(), i) == found_.end()) {
      found_.push_back(i);
      t.found.push_back(i);
      selection_.clear();
    }
    // An already found word leaves the selection as it is.
  }
  return t;
}

bool Search::clear() {
  const bool had = !selection_.empty();
  selection_.clear();
  return had;
}

int boardPuzzle(int k, int total) { return k >= 1 && k <= total ? k : 1; }
// With 5 puzzles, 5 goes on to 1; 7 is out of range, counts as 1 and goes on to 2.
int rotationAfter(int k, int total) { return boardPuzzle(k, total) + 1 > total ? 1 : boardPuzzle(k, total) + 1; }
int bonusPuzzle(int wsPlay, int total) { return wsPlay >= 1 && wsPlay <= total ? wsPlay : 1; }

}  // namespace puzzles::wordSearch
