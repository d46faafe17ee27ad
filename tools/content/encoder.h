// Content encoder: turns the plain-text content sources into the character-code containers the
// game ships, after checking every record against the limits of the screens that show it.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace palcontent {

enum class Kind { question, consensus, trueOrFalse, anagram, catchphrase };

struct KindInfo {
  std::string_view stem;  // file stem of the source, the container and the game's line file
  Kind kind;
  int linesPerRecord;
  int totalsLine;  // line of currentTotals.txt holding the record count; 0 = not listed there
};

// The nine kinds in the order of currentTotals.txt, the consensus questions last (not listed).
const std::array<KindInfo, 9>& kinds();
const KindInfo* findKind(std::string_view stem);

// Every length limit the content must keep, worked out from where the game shows each text.
struct Limits {
  // Answers are drawn from 30 x 30 glyphs into 420-wide answer panels (103 high), on one or two
  // lines; an answer is refused when a glyph would stand past the panel's edge.
  static constexpr double panelHalfWidth = 420 / 2.0;
  static constexpr double panelHalfHeight = 103 / 2.0;
  static constexpr double glyphHalf = 30 / 2.0;
  // Questions and statements wrap inside the 1000 x 224 question panel: about four lines.
  static constexpr std::size_t questionChars = 150;
  // The anagram tiles (100 wide, 110 apart) form one row centred at w/2 - 25 on the 1422 width:
  // 12 tiles leave their outer edges on the screen, 13 do not.
  static constexpr std::size_t anagramMinLetters = 2;
  static constexpr std::size_t anagramMaxLetters = 12;
  // The clue replaces the status line: a 290 x 50 box at size 28 holds two short lines.
  static constexpr std::size_t clueChars = 30;
  // Catchphrase grid: ten 86-unit cells per row from 0.4 of the width reach the right edge; rows
  // stand 90 apart and five fit above the keyboard on a 16:9 screen; the keyboard has ten keys.
  static constexpr std::size_t catchWordLetters = 10;
  static constexpr std::size_t catchWords = 5;
  static constexpr std::size_t catchDistinct = 10;
  // Every character must have a glyph in the answer sheet: codes 32 (blank) to 122 ("z").
  static constexpr int firstCode = 32;
  static constexpr int lastCode = 122;
};

struct Record {
  std::vector<std::string> lines;
  std::vector<int> lineNumbers;  // 1-based source line of each record line
  int number = 0;                // 1-based place among the file's records
};

struct Problem {
  std::string file;
  int line = 0;
  std::string reason;
  int record = 0;  // 1-based record number in its file (what the saves remember); 0 = none
};

struct Parsed {
  std::vector<Record> records;
  std::vector<Problem> problems;
};

// Splits a source into records (one blank line separates them, lines starting with "#" are
// skipped) and checks each record of the given kind. `file` names the source in the problems.
// A blank line at either end of the source or right after another blank line is refused.
Parsed parseSource(std::string_view text, const KindInfo& kind, std::string_view file);

// The text a record is known by for the repeat check across files: its first line (question,
// statement, solution or phrase) in capitals with everything but letters and digits dropped.
std::string repeatKey(std::string_view text);

// One parsed source, as the repeat check across files takes it.
struct ParsedFile {
  const KindInfo* kind;
  std::string file;
  const Parsed* parsed;
};

// A problem for every record whose repeat key already stands in an earlier record of the same
// group: the questions, consensus questions and true-or-false statements form one group, the
// anagram solutions another, the catchphrases a third. Earlier means earlier in `files`, then
// earlier in its file. A catchphrase whose key is an anagram solution is refused as well: the
// player meets both rounds, and one would solve the other.
std::vector<Problem> repeatsAcrossFiles(const std::vector<ParsedFile>& files);

// The words of a text in capitals: its runs of letters (digits, blanks, hyphens and apostrophes
// separate them).
std::vector<std::string> letterWords(std::string_view text);

// Where each glyph of an answer stands, relative to its panel's centre (blanks get none).
struct GlyphPlace {
  double x, y;
};
std::vector<GlyphPlace> answerGlyphs(std::string_view answer);

// The container: {"lineCount": n, "line": [[chars + 1, code, code, ...], ...]}.
nlohmann::json encodeLines(const std::vector<std::string>& lines);
// The game's conversion of a container back into its line file: lines joined by single line
// feeds, none after the last. Throws std::runtime_error on a malformed container.
std::string decodeToLineFile(const nlohmann::json& container);

// The record counts of the eight listed kinds on the even lines, the stems on the odd ones.
std::string currentTotalsText(const std::array<std::size_t, 9>& recordCounts);

// Encodes every kind from sourceDir into outDir. Nothing is written when any record is refused;
// every problem is reported on `log` as "file:line: reason". Returns 0 on success.
int encodeAll(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
              std::ostream& log);

}  // namespace palcontent
