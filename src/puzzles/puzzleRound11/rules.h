// Word search: the layout files, the selection test, and which puzzle a round plays.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace puzzles::wordSearch {

// Words a puzzle hides on each difficulty (1 easy, 2 medium, 3 hard).
int wordsFor(int difficulty);

struct Layout {
  std::vector<std::vector<int>> words;  // each word's cells, 1 to 64
  std::string title;
};

// A layout file read for a puzzle of `wordCount` words: line 1 the cells, two digits each,
// line 2 one length digit a word, line 3 the title. nullopt when a line is missing or short, a
// cell is not 01 to 64, a length is below 2, or a word names one cell twice.
std::optional<Layout> parseLayout(const std::vector<std::string>& lines, int wordCount);

// The selection and the words found, and the test that runs after every tap.
class Search {
 public:
  explicit Search(std::vector<std::vector<int>> words) : words_(std::move(words)) {}

  struct Tap {
    bool added = false;     // the cell joined the selection
    bool rejected = false;  // the selection held a whole word and more, and was emptied
    std::vector<int> found; // the words (0-based) found by this tap
  };
  Tap tap(int cell);
  // Empties the selection; whether it held anything.
  bool clear();

  const std::vector<int>& selection() const { return selection_; }
  const std::vector<int>& found() const { return found_; }
  bool solved() const { return found_.size() == words_.size(); }
  const std::vector<int>& cells(int word) const { return words_[word]; }
  int wordCount() const { return static_cast<int>(words_.size()); }

 private:
  std::vector<std::vector<int>> words_;
  std::vector<int> selection_;
  std::vector<int> found_;
};

// The puzzle a board round plays with the slot's rotation at k of total puzzles, and the
// rotation after it (1 after the last).
int boardPuzzle(int k, int total);
int rotationAfter(int k, int total);

// The puzzle the bonus game plays for the picker's number: out of range plays puzzle 1.
int bonusPuzzle(int wsPlay, int total);

}  // namespace puzzles::wordSearch
