#include "encoder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace palcontent {

namespace fs = std::filesystem;
using L = Limits;

const std::array<KindInfo, 9>& kinds() {
  static const std::array<KindInfo, 9> table{{
      {"easy", Kind::question, 5, 2},
      {"medium", Kind::question, 5, 4},
      {"hard", Kind::question, 5, 6},
      {"catchphrase", Kind::catchphrase, 1, 8},
      {"TrueorFalse", Kind::trueOrFalse, 2, 10},
      {"eAnagrams", Kind::anagram, 3, 12},
      {"mAnagrams", Kind::anagram, 3, 14},
      {"hAnagrams", Kind::anagram, 3, 16},
      {"sensus", Kind::consensus, 5, 0},
  }};
  return table;
}

const KindInfo* findKind(std::string_view stem) {
  for (const auto& k : kinds())
    if (k.stem == stem) return &k;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Answer glyph layout, as the question round places the glyphs on a panel.

namespace {

std::vector<std::string_view> splitAtBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

}  // namespace

std::vector<GlyphPlace> answerGlyphs(std::string_view answer) {
  std::vector<GlyphPlace> glyphs;
  const auto len = static_cast<double>(answer.size());
  if (answer.empty()) return glyphs;
  const auto words = splitAtBlanks(answer);
  const std::size_t n = words.size();

  double y = 0, x = -(len - 1) * 30 / 2, pitch = 30;
  if (answer.size() >= 14) {
    if (n == 1) {
      // One long word stays on one line at a tighter pitch.
      pitch = 26;
      x = -(len - 1) * 30 / 2 + 20;
    } else if (n <= 5) {
      // Two lines: centre the longest run of leading words that fits in 13 positions.
      y = -20;
      std::size_t run = words[0].size();
      std::size_t sum = words[0].size();
      for (std::size_t k = 1; k < n && k < 4; ++k) {
        sum += words[k].size();
        if (sum + k > 13) break;  // words 1..k+1 plus their k blanks
        run = sum + k;
      }
      x = -(static_cast<double>(run) - 1) * 30 / 2;
    }
  }

  bool broken = false;
  std::size_t first = 1;  // 1-based position of the current word's first character
  for (const auto word : words) {
    if (n > 1 && !broken && first + word.size() > 14) {
      broken = true;
      const double rest = len - static_cast<double>(first);
      x = -rest * 30 / 2;
      y += 40;
      if (rest > 13) {
        pitch = 24;
        x += 40;
      }
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
      glyphs.push_back({x, y});
      x += pitch;
    }
    x += pitch;
    first += word.size() + 1;
  }
  return glyphs;
}

// ---------------------------------------------------------------------------------------------
// Record checks.

namespace {

constexpr std::string_view rightMark = " *";
constexpr std::string_view markChars = "*+#=";

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The shortest part of a solution that counts as giving it away when a clue names it: shorter
// runs ("ART", "TEN") stand inside too many unrelated words.
constexpr std::size_t giveAwayLetters = 4;

// A word and the stems it leaves when a common ending is taken off ("SANDS" -> "SAND",
// "CHOCOLATES" -> "CHOCOLAT"), each at least `minLetters` long: a clue that says "sands" or
// "crystals" names the solution's part as plainly as "sand" or "crystal".
std::vector<std::string> wordForms(const std::string& w, std::size_t minLetters) {
  std::vector<std::string> forms;
  if (w.size() >= minLetters) forms.push_back(w);
  for (std::string_view ending : {"S", "ES", "ED", "D", "ING", "ER", "Y", "LY"})
    if (endsWith(w, ending) && w.size() - ending.size() >= minLetters)
      forms.push_back(w.substr(0, w.size() - ending.size()));
  return forms;
}

// `turned` is `word` read from some letter on round to the one before it ("TPEANU" for PEANUT).
bool isRotation(const std::string& word, const std::string& turned) {
  return word.size() == turned.size() && (word + word).find(turned) != std::string::npos;
}

// A consensus answer's words as they are compared: capitals, a plural "S" dropped, and neither
// short words nor "THE" and "AND", which any two answers may share.
std::vector<std::string> answerWords(std::string_view answer) {
  std::vector<std::string> out;
  for (auto w : letterWords(answer)) {
    if (w.size() < 3 || w == "THE" || w == "AND") continue;
    if (w.size() > 3 && w.back() == 'S' && !endsWith(w, "SS")) w.pop_back();
    out.push_back(std::move(w));
  }
  return out;
}

// The word two answers share, whole ("Top hat" and "Hat") or as one end of a compound that leaves
// a word of three letters or more ("Cheesecake" and "Cake"; not "Train" and "Rain"); empty when
// they share none.
std::string sharedWord(std::string_view a, std::string_view b) {
  for (const auto& x : answerWords(a))
    for (const auto& y : answerWords(b)) {
      if (x == y) return x;
      const auto& part = x.size() < y.size() ? x : y;
      const auto& whole = x.size() < y.size() ? y : x;
      if (part.size() < giveAwayLetters || whole.size() < part.size() + 3) continue;
      if (whole.starts_with(part) || endsWith(whole, part)) return part;
    }
  return {};
}

class Checker {
 public:
  Checker(const KindInfo& kind, std::string_view file) : kind_(kind), file_(file) {}

  void check(const Record& r) {
    rec_ = &r;
    for (std::size_t i = 0; i < r.lines.size(); ++i) checkCodes(i);
    switch (kind_.kind) {
      case Kind::question:
      case Kind::consensus: checkQuestion(); break;
      case Kind::trueOrFalse: checkTrueOrFalse(); break;
      case Kind::anagram: checkAnagram(); break;
      case Kind::catchphrase: checkCatchphrase(); break;
    }
    checkDuplicate();
  }

  // A problem at `line`; one found while checking a record names that record's number.
  void fail(int line, std::string reason) {
    problems.push_back({file_, line, std::move(reason), record_});
  }
  void failOutsideRecords(int line, std::string reason) {
    problems.push_back({file_, line, std::move(reason), 0});
  }
  // Every record is numbered, also one refused for its line count, so the numbers stay the file's.
  int beginRecord() { return ++record_; }

  std::vector<Problem> problems;

 private:
  const std::string& line(std::size_t i) const { return rec_->lines[i]; }
  int at(std::size_t i) const { return rec_->lineNumbers[i]; }
  void failAt(std::size_t i, std::string reason) { fail(at(i), std::move(reason)); }

  void checkCodes(std::size_t i) {
    const auto& s = line(i);
    for (std::size_t c = 0; c < s.size(); ++c) {
      const int code = static_cast<unsigned char>(s[c]);
      if (code >= L::firstCode && code <= L::lastCode) continue;
      std::string reason = "character code " + std::to_string(code) + " at column " +
                           std::to_string(c + 1) + " is outside 32..122";
      if (code == 13) reason += " (a Windows line ending)";
      if (code == 9) reason += " (a tab)";
      if (code > 127) reason += " (not plain ASCII: accents and curly quotes have no glyph)";
      failAt(i, reason);
      return;  // one report per line is enough
    }
  }

  void checkBlanksAtEnds(std::size_t i, std::string_view text, std::string_view what) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
      failAt(i, std::string(what) + " starts or ends with a blank");
  }

  void checkPlainText(std::size_t i, std::string_view what) {
    const auto& s = line(i);
    checkBlanksAtEnds(i, s, what);
    if (s.size() > L::questionChars)
      failAt(i, std::string(what) + " has " + std::to_string(s.size()) + " characters, at most " +
                    std::to_string(L::questionChars) + " fit the question panel");
  }

  // The answer without its right-answer mark, or nullopt-like empty view with `marked` false.
  static std::string_view answerBody(std::string_view a, bool& marked) {
    marked = endsWith(a, rightMark);
    return marked ? a.substr(0, a.size() - rightMark.size()) : a;
  }

  void checkQuestion() {
    checkPlainText(0, "the question");
    std::vector<bool> marked(5, false);
    std::vector<std::string> bodies(5);
    int marks = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
      bool m = false;
      const auto body = answerBody(line(i), m);
      marked[i] = m;
      bodies[i] = upper(body);
      marks += m;
      const auto bad = body.find_first_of(markChars);
      if (bad != std::string_view::npos) {
        failAt(i, std::string("the answer holds \"") + body[bad] +
                      "\", which the round reads as an answer mark; only a final \" *\" may stand");
        continue;
      }
      if (body.empty()) {
        failAt(i, "the answer is empty");
        continue;
      }
      checkBlanksAtEnds(i, body, "the answer");
      for (const auto& g : answerGlyphs(body)) {
        if (std::abs(g.x) + L::glyphHalf > L::panelHalfWidth ||
            std::abs(g.y) + L::glyphHalf > L::panelHalfHeight) {
          failAt(i, "the answer (" + std::to_string(body.size()) +
                        " characters) runs past its answer panel; shorten it or split it into "
                        "words that fit two lines of 13");
          break;
        }
      }
    }
    if (kind_.kind == Kind::consensus) {
      if (!marked[1]) failAt(1, "the first (most given) answer must end in \" *\"");
      for (std::size_t i = 2; i <= 4; ++i)
        if (marked[i]) failAt(i, "only the first answer of a consensus question carries \" *\"");
      // The round lays the four answers side by side: two that share a word read as one answer
      // said twice, and the player cannot tell which of them the crowd meant.
      for (std::size_t i = 1; i <= 4; ++i)
        for (std::size_t j = i + 1; j <= 4; ++j) {
          bool m = false;
          const auto word = sharedWord(answerBody(line(i), m), answerBody(line(j), m));
          if (!word.empty())
            failAt(j, "the answer repeats the word \"" + word + "\" of the answer on line " +
                          std::to_string(at(i)) + "; the four answers must be distinct");
        }
    } else if (marks != 1) {
      failAt(0, std::to_string(marks) +
                    " answers end in the right-answer mark \" *\"; exactly one must");
    }
    for (std::size_t i = 1; i <= 4; ++i)
      for (std::size_t j = i + 1; j <= 4; ++j)
        if (!bodies[i].empty() && bodies[i] == bodies[j])
          failAt(j, "the same answer as on line " + std::to_string(at(i)));
    for (std::size_t i = 1; i <= 4; ++i)
      if (marked[i] && kind_.kind == Kind::question) rightAnswer_ = bodies[i];
  }

  void checkTrueOrFalse() {
    checkPlainText(0, "the statement");
    if (line(1) != "t" && line(1) != "f")
      failAt(1, "the answer line must be \"t\" or \"f\", not \"" + line(1) + "\"");
  }

  void checkAnagram() {
    const auto& solution = line(0);
    const auto& letters = line(1);
    if (solution.size() < L::anagramMinLetters || solution.size() > L::anagramMaxLetters)
      failAt(0, "the solution has " + std::to_string(solution.size()) + " letters; the tile row takes " +
                    std::to_string(L::anagramMinLetters) + " to " +
                    std::to_string(L::anagramMaxLetters));
    if (solution.find(' ') != std::string::npos) failAt(0, "the solution holds a blank");
    if (letters.find(' ') != std::string::npos) failAt(1, "the letters hold a blank");
    if (letters.size() != solution.size()) {
      failAt(1, "the letters are " + std::to_string(letters.size()) + " characters, the solution " +
                    std::to_string(solution.size()));
    } else {
      std::string a = solution, b = letters;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      if (a != b)
        failAt(1, "the letters are not the solution's letters mixed up");
      else if (letters == solution)
        failAt(1, "the letters are not mixed up: they spell the solution");
      else if (solution.size() >= giveAwayLetters) {
        // Read round in a circle, either way, the letters would spell the solution at a glance.
        // (Every order of three letters is one of these, so shorter solutions are let through.)
        const std::string backwards(solution.rbegin(), solution.rend());
        if (letters == backwards)
          failAt(1, "the letters are the solution read backwards; mix them");
        else if (isRotation(solution, letters))
          failAt(1, "the letters are the solution with its first letters moved to the end; mix them");
        else if (isRotation(backwards, letters))
          failAt(1, "the letters are the solution read backwards with its first letters moved to "
                    "the end; mix them");
      }
    }
    checkBlanksAtEnds(2, line(2), "the clue");
    if (line(2).size() > L::clueChars)
      failAt(2, "the clue has " + std::to_string(line(2).size()) + " characters, at most " +
                    std::to_string(L::clueChars) + " fit the status line");
    checkClueGivesNothingAway(upper(solution));
  }

  // The clue must not name the solution or a word of it: "Sand that swallows you" hands the
  // player half of QUICKSAND. Any run of four letters or more of the solution counts as its word,
  // so compounds are covered however they split (QUICK, SAND, QUICKSAND).
  void checkClueGivesNothingAway(const std::string& solution) {
    const auto words = letterWords(line(2));
    std::string joined;
    for (const auto& w : words) joined += w;
    // A short solution is looked for as a word of its own; a longer one also across blanks
    // ("Sea horse" for SEAHORSE) and inside a longer word ("Gardener" for GARDEN).
    const bool named = solution.size() < giveAwayLetters
                           ? std::find(words.begin(), words.end(), solution) != words.end()
                           : joined.find(solution) != std::string::npos;
    if (named) {
      failAt(2, "the clue holds the solution " + solution);
      return;
    }
    for (const auto& w : words)
      for (const auto& form : wordForms(w, giveAwayLetters))
        if (solution.find(form) != std::string::npos) {
          failAt(2, "the clue's word \"" + w + "\" gives away \"" + form + "\" of the solution " +
                        solution);
          return;
        }
  }

  void checkCatchphrase() {
    const auto& s = line(0);
    if (s.front() == ' ') failAt(0, "the phrase starts with a blank");
    if (s.back() != ' ')
      failAt(0, "the phrase must end with a blank: every word, the last too, is followed by one");
    if (s.find("  ") != std::string::npos) failAt(0, "two blanks in a row make an empty word");
    std::set<char> distinct;
    bool lower = false;
    for (char c : s) {
      if (c != ' ') distinct.insert(c);
      lower |= std::islower(static_cast<unsigned char>(c)) != 0;
    }
    if (lower) failAt(0, "catchphrases are written in capitals (the keys carry capitals)");
    if (distinct.size() > L::catchDistinct)
      failAt(0, "the phrase uses " + std::to_string(distinct.size()) +
                    " different characters; the keyboard has " + std::to_string(L::catchDistinct) +
                    " keys");
    std::size_t words = 0;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
      ++words;
      if (w.size() > L::catchWordLetters)
        failAt(0, "the word \"" + w + "\" has " + std::to_string(w.size()) +
                      " letters; a grid row holds " + std::to_string(L::catchWordLetters));
    }
    if (words == 0) failAt(0, "the phrase has no word");
    if (words > L::catchWords)
      failAt(0, "the phrase has " + std::to_string(words) + " words; the grid holds " +
                    std::to_string(L::catchWords) + " rows");
  }

  void checkDuplicate() {
    std::string key = upper(line(0));
    if (kind_.kind == Kind::question) key += '\n' + rightAnswer_;
    if (kind_.kind == Kind::catchphrase) {
      while (!key.empty() && key.back() == ' ') key.pop_back();
    }
    rightAnswer_.clear();
    const auto [it, fresh] = seen_.emplace(key, at(0));
    if (!fresh) fail(at(0), "the same record as at line " + std::to_string(it->second));
  }

  const KindInfo& kind_;
  std::string file_;
  const Record* rec_ = nullptr;
  int record_ = 0;
  std::string rightAnswer_;
  std::map<std::string, int> seen_;
};

}  // namespace

Parsed parseSource(std::string_view text, const KindInfo& kind, std::string_view file) {
  Parsed out;
  Checker checker(kind, file);
  Record current;
  auto close = [&] {
    if (current.lines.empty()) return;
    current.number = checker.beginRecord();
    if (static_cast<int>(current.lines.size()) != kind.linesPerRecord) {
      checker.fail(current.lineNumbers.front(),
                   "the record has " + std::to_string(current.lines.size()) + " lines; a " +
                       std::string(kind.stem) + " record has " +
                       std::to_string(kind.linesPerRecord) +
                       " (records are separated by one blank line)");
    } else {
      checker.check(current);
      out.records.push_back(std::move(current));
    }
    current = {};
  };

  // One blank line between records and none at the ends: a stray one is harmless to the parse
  // but marks a record deleted or pasted in carelessly, so it is refused where it stands. A
  // comment line counts as a line here, so a note may stand between two blank lines.
  auto stray = [&](int at) {
    checker.failOutsideRecords(at, "a stray blank line: records are separated by exactly one");
  };
  int number = 0;
  bool lastBlank = true;     // the start of the source counts as a blank before it
  bool refusedLast = false;  // the last blank line was already refused as a second one
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    refusedLast = raw.empty() && lastBlank;
    if (refusedLast) stray(number);
    lastBlank = raw.empty();
    if (!raw.empty() && raw.front() == '#') continue;
    if (raw.empty()) {
      close();
      continue;
    }
    current.lines.emplace_back(raw);
    current.lineNumbers.push_back(number);
  }
  if (lastBlank && number > 0 && !refusedLast) stray(number);
  close();
  out.problems = std::move(checker.problems);
  std::stable_sort(out.problems.begin(), out.problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  return out;
}

// ---------------------------------------------------------------------------------------------
// Repeats across files.

std::vector<std::string> letterWords(std::string_view text) {
  std::vector<std::string> words(1);
  for (unsigned char c : text) {
    if (std::isalpha(c))
      words.back().push_back(static_cast<char>(std::toupper(c)));
    else if (!words.back().empty())
      words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

std::string repeatKey(std::string_view text) {
  std::string key;
  for (unsigned char c : text)
    if (std::isalnum(c)) key.push_back(static_cast<char>(std::toupper(c)));
  return key;
}

std::vector<Problem> repeatsAcrossFiles(const std::vector<ParsedFile>& files) {
  // A player meets every kind of one group in the same rounds, so one fact or solution may
  // stand only once among them.
  auto group = [](Kind k) {
    switch (k) {
      case Kind::question:
      case Kind::consensus:
      case Kind::trueOrFalse: return 0;
      case Kind::anagram: return 1;
      case Kind::catchphrase: return 2;
    }
    return 3;
  };
  auto where = [](const std::string& file, int line) {
    return fs::path(file).filename().string() + ":" + std::to_string(line);
  };
  std::map<std::pair<int, std::string>, std::pair<std::string, int>> seen;
  std::map<std::string, std::pair<std::string, int>> solutions;  // anagram solution: first place
  std::vector<Problem> out;
  for (const auto& f : files) {
    for (const auto& r : f.parsed->records) {
      const auto key = repeatKey(r.lines.front());
      if (key.empty()) continue;
      if (f.kind->kind == Kind::anagram) solutions.emplace(key, std::pair{f.file, r.lineNumbers.front()});
      const auto [it, fresh] =
          seen.emplace(std::pair{group(f.kind->kind), key}, std::pair{f.file, r.lineNumbers.front()});
      if (fresh) continue;
      const auto& [file, line] = it->second;
      const std::string what = f.kind->kind == Kind::anagram       ? "solution"
                               : f.kind->kind == Kind::catchphrase ? "phrase"
                                                                   : "question";
      out.push_back({f.file, r.lineNumbers.front(),
                     "the same " + what + " as at " + where(file, line) +
                         " (case, blanks and punctuation aside)",
                     r.number});
    }
  }
  for (const auto& f : files) {
    if (f.kind->kind != Kind::catchphrase) continue;
    for (const auto& r : f.parsed->records) {
      const auto it = solutions.find(repeatKey(r.lines.front()));
      if (it == solutions.end()) continue;
      out.push_back({f.file, r.lineNumbers.front(),
                     "the phrase stands as the anagram solution at " +
                         where(it->second.first, it->second.second) +
                         "; a player who meets both is handed the other's answer",
                     r.number});
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Containers.

nlohmann::json encodeLines(const std::vector<std::string>& lines) {
  auto list = nlohmann::json::array();
  for (const auto& s : lines) {
    auto codes = nlohmann::json::array();
    codes.push_back(s.size() + 1);
    for (unsigned char c : s) codes.push_back(static_cast<int>(c));
    list.push_back(std::move(codes));
  }
  return {{"lineCount", lines.size()}, {"line", std::move(list)}};
}

std::string decodeToLineFile(const nlohmann::json& container) {
  auto bad = [](const std::string& why) { throw std::runtime_error("bad container: " + why); };
  // A whole number from `lo` to `hi`, or -1.
  auto whole = [](const nlohmann::json& v, long long lo, long long hi) -> long long {
    if (!v.is_number_integer()) return -1;
    const auto n = v.get<long long>();
    return n >= lo && n <= hi ? n : -1;
  };
  if (!container.is_object() || !container.contains("lineCount") || !container.contains("line"))
    bad("lineCount and line are required");
  const auto& list = container["line"];
  if (!list.is_array() ||
      whole(container["lineCount"], 0, 1LL << 40) != static_cast<long long>(list.size()))
    bad("lineCount does not match the line list");
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& codes = list[i];
    const std::string where = "line " + std::to_string(i + 1);
    if (!codes.is_array() || codes.empty()) bad(where);
    // Element 1 is the 1-based index of the list's last code.
    const auto last = whole(codes[0], 1, static_cast<long long>(codes.size()));
    if (last < 1) bad(where + " length");
    for (long long k = 1; k < last; ++k) {
      const auto code = whole(codes[k], 0, 255);
      if (code < 0) bad(where + " code");
      out.push_back(static_cast<char>(code));
    }
    if (i + 1 < list.size()) out.push_back('\n');
  }
  return out;
}

std::string currentTotalsText(const std::array<std::size_t, 9>& recordCounts) {
  std::array<std::string, 16> lines;
  for (std::size_t i = 0; i < kinds().size(); ++i) {
    const auto& k = kinds()[i];
    if (k.totalsLine == 0) continue;
    lines[k.totalsLine - 2] = std::string(k.stem);
    lines[k.totalsLine - 1] = std::to_string(recordCounts[i]);
  }
  std::string out;
  for (const auto& l : lines) out += l + '\n';
  return out;
}

namespace {

bool writeFile(const fs::path& path, const std::string& bytes, std::ostream& log) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) log << path.string() << ": error: cannot write\n";
  return static_cast<bool>(out);
}

}  // namespace

int encodeAll(const fs::path& sourceDir, const fs::path& outDir, std::ostream& log) {
  std::array<std::vector<std::string>, 9> lines;
  std::array<std::size_t, 9> counts{};
  std::vector<Problem> problems;
  std::vector<Parsed> parsedFiles(kinds().size());
  std::vector<ParsedFile> present;

  for (std::size_t i = 0; i < kinds().size(); ++i) {
    const auto& kind = kinds()[i];
    const fs::path src = sourceDir / (std::string(kind.stem) + ".txt");
    if (!fs::exists(src)) {
      log << src.string() << ": warning: not written yet; shipping an empty " << kind.stem
          << " container\n";
      continue;
    }
    std::ifstream in(src, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      problems.push_back({src.string(), 0, "cannot read"});
      continue;
    }
    auto& parsed = parsedFiles[i] = parseSource(text.str(), kind, src.string());
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    counts[i] = parsed.records.size();
    for (const auto& r : parsed.records)
      for (const auto& l : r.lines) lines[i].push_back(l);
    present.push_back({&kind, src.string(), &parsed});
  }
  const auto repeats = repeatsAcrossFiles(present);
  problems.insert(problems.end(), repeats.begin(), repeats.end());

  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sourceDir, ec)) {
    const auto& p = entry.path();
    if (p.extension() == ".txt" && !findKind(p.stem().string()))
      log << p.string() << ": warning: not a content kind; it is not shipped\n";
  }

  if (!problems.empty()) {
    for (const auto& p : problems) {
      log << p.file << ':' << p.line << ": error: " << p.reason;
      if (p.record > 0) log << " (record " << p.record << ")";
      log << '\n';
    }
    log << "encode_content: " << problems.size()
        << " problem(s) in the content; nothing was written\n";
    return 1;
  }

  fs::create_directories(outDir, ec);
  bool ok = true;
  for (std::size_t i = 0; i < kinds().size(); ++i)
    ok &= writeFile(outDir / (std::string(kinds()[i].stem) + ".json"), encodeLines(lines[i]).dump(), log);
  ok &= writeFile(outDir / "currentTotals.txt", currentTotalsText(counts), log);
  return ok ? 0 : 1;
}

}  // namespace palcontent
