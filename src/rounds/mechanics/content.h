// The content files of the documents directory and their loaders `loadQuestions`,
// `loadTrueorFalse` and `loadAnagrams`, the content difficulty and the file choice.
//
// Record n of a file of L lines per record starts at line (n - 1) L + 1. A loader's lists are
// numbered by record from 1 and `c` is one more than the number of complete records, so the
// record numbers a round may use are 1 to c - 1. A trailing incomplete record is stored under c
// and never used.
//
// The loaders survive a bad file: a line's closing carriage return is dropped, and a record that
// the round could not show right is kept under its number (the saved lists remember numbers) but
// marked unusable (`usable(n)` false), which the drawing skips:
// - a question whose answers do not carry exactly one right-answer mark, or whose mark is not the
//   last two characters " *" (a "*", "+", "#" or "=" elsewhere in an answer is plain text);
// - a consensus question whose first answer lacks the mark or whose others carry one;
// - a true-or-false statement whose answer does not start with "t" or "f";
// - an anagram whose solution and tiles are empty or of different lengths.
// Characters of an answer outside codes 32..122 become blanks, since the glyph sheet has no other.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/rows.h"
#include "engine/files.h"

namespace rounds {

// `question`, `ans_1`..`ans_4` as stored (marks included), record 1 up.
struct QuestionTable {
  core::List<std::string> question, ans_1, ans_2, ans_3, ans_4;
  int c = 1;
  bool consensus = false;  // read from "sensus.txt"
  const std::string& answer(int n, int i) const;  // i = 1..4
  // Record n is complete and well formed (1..c - 1 only).
  bool usable(int n) const { return n >= 1 && n < c && good[static_cast<size_t>(n - 1)]; }
  std::vector<bool> good;  // per record from 1, see `usable`
};

// `question` and `ans_1` ("t" or "f", the first character of line 2).
struct TrueOrFalseTable {
  core::List<std::string> question, ans_1;
  int c = 1;
  bool usable(int n) const { return n >= 1 && n < c && good[static_cast<size_t>(n - 1)]; }
  std::vector<bool> good;
};

// `anagram` (the solution), `AnagramAnswer` (the tiles), `Clue`.
struct AnagramTable {
  core::List<std::string> anagram, AnagramAnswer, Clue;
  int c = 1;
  bool usable(int n) const { return n >= 1 && n < c && good[static_cast<size_t>(n - 1)]; }
  std::vector<bool> good;
};

// ---- Marks and glyphs. ----

// The right-answer or consensus mark of an answer: the character of a trailing " *", " +", " #"
// or " =", else 0.
char answerMark(std::string_view answer);
// The answer without its trailing mark (unchanged when it has none).
std::string withoutMark(std::string_view answer);
// Every character outside codes 32..122 replaced by a blank.
std::string glyphSafe(std::string_view text);

// ---- Which file. ----

// The content difficulty d: `difficultyLevel` in a game started by one player, `multiDiff` in a
// game started by several; in a bonus game started from the menu `difficultyLevel`. A value
// outside 1..3 counts as 1.
int contentDifficulty(const core::Gamedata& gd);
// A consensus round: EGYPT levels 1 and 10, VEGAS levels 6 and 17 (by `difficultyLevel`).
bool isConsensusRound(int difficultyLevel, int level);
// "sensus.txt" in a consensus round, else "easy.txt", "medium.txt" or "hard.txt" by d.
std::string questionFile(const core::Gamedata& gd);
// "eAnagrams.txt", "mAnagrams.txt" or "hAnagrams.txt" by d.
std::string anagramFile(const core::Gamedata& gd);

// ---- Reading. ----

// From lines already read (the loaders' core; `consensus` picks the consensus record rule).
QuestionTable readQuestions(const std::vector<std::string>& lines, bool consensus);
TrueOrFalseTable readTrueorFalse(const std::vector<std::string>& lines);
AnagramTable readAnagrams(const std::vector<std::string>& lines);

// The loaders. Without `gd` they read the saved "gamedata.json" for the values that choose the
// file, as a round that has not changed them yet sees them; a missing file gives empty lists.
QuestionTable loadQuestions(const eng::Files& files);
QuestionTable loadQuestions(const eng::Files& files, const core::Gamedata& gd);
TrueOrFalseTable loadTrueorFalse(const eng::Files& files);
AnagramTable loadAnagrams(const eng::Files& files);
AnagramTable loadAnagrams(const eng::Files& files, const core::Gamedata& gd);

// A catchphrase of `catchphraseData` usable by the round: present and not blank.
bool catchphraseUsable(const core::Gamedata& gd, int n);

}  // namespace rounds
