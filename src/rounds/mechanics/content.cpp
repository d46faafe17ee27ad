/*
 * Turns line-based files into tables numbered by record and marks which records a round can show.
 * A loader picks the file name from the game state, readOrEmpty fetches the lines, and a read
 * function spreads them over the columns through eachLine, then judges records 1 to c - 1. The
 * columns count from 1 but good counts from 0, so one flag must be pushed for each complete
 * record, in order, or the flags slip to a neighbour.
 */
#include "rounds/mechanics/content.h"

#include <algorithm>

#include "core/content.h"

namespace rounds {
namespace {

std::string stripCr(std::string s) {
  while (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

bool blank(std::string_view s) {
  // An empty text counts as blank too, since all_of is true on an empty range; a tab does not.
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch == ' '; });
}

// A kind's lines ("easy.txt"), the shipped ones where the documents copy is missing or short.
std::vector<std::string> readOrEmpty(const eng::Files& files, const std::string& name, const core::Gamedata* gd) {
  // Cuts a four-character extension: "easy.txt" becomes "easy".
  const std::string stem = name.substr(0, name.size() - 4);
  // The dot binds tighter than ->*, so the kind supplies a pointer to member and gd the value.
  // Without gd the expected total is 0.
  return core::contentLines(files, stem, gd ? gd->*core::contentKind(stem).total : 0);
}

core::Gamedata savedGamedata(const eng::Files& files) {
  if (auto g = core::Gamedata::load(files)) return std::move(*g);
  // With no saved game the file choice rests on the default field values.
  return core::Gamedata{};
}

// Walks the lines record by record: fn(record, lineInRecord, text).
template <class Fn>
int eachLine(const std::vector<std::string>& lines, int perRecord, Fn&& fn) {
  int record = 1, line = 1;
  for (const auto& raw : lines) {
    fn(record, line, stripCr(raw));
    if (++line > perRecord) {
      line = 1;
      ++record;
    }
  }
  // The number of the record still being filled: at 5 lines each, 10 lines and 12 lines both
  // return 3, so records 1 and 2 are complete.
  return record;
}

}  // namespace

const std::string& QuestionTable::answer(int n, int i) const {
  switch (i) {
    case 1: return ans_1[n];
    case 2: return ans_2[n];
    case 3: return ans_3[n];
    default: return ans_4[n];
  }
}

char answerMark(std::string_view a) {
  // The size test protects the look at the last but one character. "Paris *" has a mark, "Paris*"
  // has none.
  if (a.size() < 2 || a[a.size() - 2] != ' ') return 0;
  const char m = a.back();
  return (m == '*' || m == '+' || m == '#' || m == '=') ? m : 0;
}

std::string withoutMark(std::string_view a) {
  if (answerMark(a)) a.remove_suffix(2);
  return std::string(a);
}

std::string glyphSafe(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    const auto code = static_cast<unsigned char>(ch);
    // Works byte by byte, so a multi-byte character becomes several blanks. 122 is "z"; the four
    // marks lie inside the range and survive.
    if (code < 32 || code > 122) ch = ' ';
  }
  return out;
}

int contentDifficulty(const core::Gamedata& gd) {
  int d = (gd.firstGame.value_or(false) || gd.startingPlayers == 1) ? gd.difficultyLevel : gd.multiDiff;
  // The result indexes the four-entry name tables below, so it must stay within 1 to 3.
  return (d >= 1 && d <= 3) ? d : 1;
}

bool isConsensusRound(int difficultyLevel, int level) {
  return (difficultyLevel == 2 && (level == 1 || level == 10)) || (difficultyLevel == 3 && (level == 6 || level == 17));
}

std::string questionFile(const core::Gamedata& gd) {
  if (isConsensusRound(gd.difficultyLevel, gd.level)) return "sensus.txt";
  static const char* files[4] = {"", "easy.txt", "medium.txt", "hard.txt"};
  return files[contentDifficulty(gd)];
}

std::string anagramFile(const core::Gamedata& gd) {
  static const char* files[4] = {"", "eAnagrams.txt", "mAnagrams.txt", "hAnagrams.txt"};
  return files[contentDifficulty(gd)];
}

QuestionTable readQuestions(const std::vector<std::string>& lines, bool consensus) {
  QuestionTable t;
  t.consensus = consensus;
  t.c = eachLine(lines, 5, [&](int n, int line, std::string text) {
    switch (line) {
      case 1: t.question.at(n) = std::move(text); break;
      case 2: t.ans_1.at(n) = glyphSafe(text); break;
      case 3: t.ans_2.at(n) = glyphSafe(text); break;
      case 4: t.ans_3.at(n) = glyphSafe(text); break;
      default: t.ans_4.at(n) = glyphSafe(text); break;
    }
  });
  for (int n = 1; n < t.c; ++n) {
    bool good = !blank(t.question[n]);
    if (consensus) {
      good = good && answerMark(t.ans_1[n]) == '*';
      for (int i = 2; i <= 4; ++i) good = good && answerMark(t.answer(n, i)) == 0;
    } else {
      int right = 0, other = 0;
      for (int i = 1; i <= 4; ++i) {
        const char m = answerMark(t.answer(n, i));
        // Comparisons add 0 or 1: right counts "*", other counts "+", "#" and "=". Two stars, or
        // one star and a "+", make the record unusable.
        right += m == '*';
        other += m != 0 && m != '*';
      }
      good = good && right == 1 && other == 0;
    }
    t.good.push_back(good);
  }
  return t;
}

TrueOrFalseTable readTrueorFalse(const std::vector<std::string>& lines) {
  TrueOrFalseTable t;
  t.c = eachLine(lines, 2, [&](int n, int line, std::string text) {
    if (line == 1) t.question.at(n) = std::move(text);
    else t.ans_1.at(n) = text.substr(0, 1);
  });
  // An empty answer line leaves ans_1 empty and fails here, as does a capital "T" or "F".
  for (int n = 1; n < t.c; ++n) t.good.push_back(!blank(t.question[n]) && (t.ans_1[n] == "t" || t.ans_1[n] == "f"));
  return t;
}

AnagramTable readAnagrams(const std::vector<std::string>& lines) {
  AnagramTable t;
  t.c = eachLine(lines, 3, [&](int n, int line, std::string text) {
    if (line == 1) t.anagram.at(n) = std::move(text);
    else if (line == 2) t.AnagramAnswer.at(n) = std::move(text);
    else t.Clue.at(n) = std::move(text);
  });
  for (int n = 1; n < t.c; ++n)
    t.good.push_back(!t.anagram[n].empty() && t.anagram[n].size() == t.AnagramAnswer[n].size());
  return t;
}

QuestionTable loadQuestions(const eng::Files& files) { return loadQuestions(files, savedGamedata(files)); }

QuestionTable loadQuestions(const eng::Files& files, const core::Gamedata& gd) {
  const std::string name = questionFile(gd);
  // The chosen name also picks the record rule, so file and rule cannot disagree.
  return readQuestions(readOrEmpty(files, name, &gd), name == "sensus.txt");
}

TrueOrFalseTable loadTrueorFalse(const eng::Files& files) {
  return readTrueorFalse(readOrEmpty(files, "TrueorFalse.txt", nullptr));
}

AnagramTable loadAnagrams(const eng::Files& files) { return loadAnagrams(files, savedGamedata(files)); }

AnagramTable loadAnagrams(const eng::Files& files, const core::Gamedata& gd) {
  return readAnagrams(readOrEmpty(files, anagramFile(gd), &gd));
}

bool catchphraseUsable(const core::Gamedata& gd, int n) {
  return n >= 1 && n <= gd.catchphraseData.size() && !blank(gd.catchphraseData[n]);
}

}  // namespace rounds
