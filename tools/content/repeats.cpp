/*
 * Finds pairs of content records that may give one another away and prints them best first.
 * readEntries loads the sources into one flat list, shortlist scores pairs by the words they
 * share, and printShortlist shows them. Candidates hold indices, not copies, so printShortlist
 * must get the same, unchanged list that shortlist read. A word found in few records weighs much,
 * one found in many weighs nothing. Pairs are reached through an index from word to records, so
 * two records with no counted word in common are never compared.
 */
#include "repeats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <unordered_map>

namespace palcontent {

namespace {

// Words that tie no two facts together, however few records use them.
const std::set<std::string>& stopWords() {
  static const std::set<std::string> words{
      "a", "about", "after", "all", "also", "an", "and", "any", "are", "as", "at", "be",
      "been", "before", "by", "can", "could", "did", "do", "does", "each", "for", "from",
      "had", "has", "have", "he", "her", "his", "how", "if", "in", "into", "is", "it", "its",
      "many", "more", "most", "much", "name", "not", "of", "on", "one", "only", "or", "other",
      "out", "over", "she", "so", "some", "than", "that", "the", "their", "them", "there",
      "they", "this", "to", "two", "up", "usually", "was", "were", "what", "when", "where",
      "which", "who", "whose", "why", "will", "with", "would", "you", "your", "called",
      "known", "name", "word", "famous", "first", "make", "made", "used", "use"};
  return words;
}

// Lower-case words of a text: letters and digits, "1,000" read as one number, a plural "s"
// dropped so that "grams" meets "gram".
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  // Runs at every break and once at the end. A lone letter is dropped, so the "s" of "Rome's"
  // leaves no word, while a lone digit stays, since it may be an answer.
  auto flush = [&] {
    if (cur.size() > 1 || (!cur.empty() && std::isdigit(static_cast<unsigned char>(cur[0])))) {
      // Plurals are cut by their ending alone: "cities" becomes "city", but "glass" keeps its
      // double s and "cats", at four letters, stays whole.
      if (cur.size() > 4 && cur.back() == 's' && cur[cur.size() - 2] != 's') {
        if (cur.ends_with("ies"))
          cur = cur.substr(0, cur.size() - 3) + "y";
        else
          cur.pop_back();
      }
      out.push_back(cur);
    }
    cur.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      cur.push_back(static_cast<char>(std::tolower(c)));
    } else if (c == ',' && !cur.empty() && std::isdigit(static_cast<unsigned char>(cur.back())) &&
               i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      // a thousands separator: the number goes on
    } else {
      flush();
    }
  }
  flush();
  return out;
}

bool isStop(const std::string& w) { return stopWords().count(w) > 0; }

bool containsRun(const std::vector<std::string>& hay, const std::vector<std::string>& needle) {
  // An empty answer must count as not found: std::search reports an empty needle at the start,
  // which would match any text that has words.
  if (needle.empty() || needle.size() > hay.size()) return false;
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<Entry> entriesOf(const KindInfo& kind, const Parsed& parsed) {
  std::vector<Entry> out;
  int number = 0;
  for (const auto& r : parsed.records) {
    // Empty records are counted before they are skipped, so the numbers after them do not shift.
    ++number;
    if (r.lines.empty()) continue;
    Entry e{std::string(kind.stem), number, kind.kind, r.lines[0], ""};
    switch (kind.kind) {
      case Kind::question:
      case Kind::consensus:
        // The right option is marked by a trailing " *", which is cut off here: "Rome *" gives
        // "Rome". With no marked line the answer stays empty.
        for (std::size_t i = 1; i < r.lines.size(); ++i)
          if (r.lines[i].ends_with(" *")) e.answer = r.lines[i].substr(0, r.lines[i].size() - 2);
        break;
      case Kind::trueOrFalse:
        if (r.lines.size() > 1) e.answer = r.lines[1];
        break;
      case Kind::anagram:
        e.answer = r.lines[0];
        e.text = r.lines.size() > 2 ? r.lines[2] : "";
        break;
      case Kind::catchphrase:
        while (!e.text.empty() && e.text.back() == ' ') e.text.pop_back();
        // A phrase is its own answer, so finding it inside another record's text counts as finding
        // an answer.
        e.answer = e.text;
        break;
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<Candidate> shortlist(const std::vector<Entry>& entries, const ShortlistOptions& opt) {
  const std::size_t n = entries.size();
  // Each record's words: its text in order (for finding an answer inside it), and the set of
  // content words of text and answer together (for the overlap).
  std::vector<std::vector<std::string>> textWords(n), answerWords(n);
  std::vector<std::set<std::string>> bag(n);
  std::vector<bool> hasAnswer(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& e = entries[i];
    textWords[i] = words(e.text);
    // A "t" or "f" is nothing to look for in other texts, so a statement can only be the record
    // that holds an answer.
    hasAnswer[i] = e.kind != Kind::trueOrFalse;
    if (hasAnswer[i]) answerWords[i] = words(e.answer);
    for (const auto* ws : {&textWords[i], &answerWords[i]})
      for (const auto& w : *ws)
        if (!isStop(w)) bag[i].insert(w);
  }
  // bag holds sets and i rises, so each list names a record once and in ascending order; the pairs
  // built from it then have a < b.
  std::unordered_map<std::string, std::vector<std::size_t>> holders;
  for (std::size_t i = 0; i < n; ++i)
    for (const auto& w : bag[i]) holders[w].push_back(i);
  // Weight is ln(n / holders): with 1000 records, a word in 4 of them weighs ln 250, about 5.5. A
  // word in more than maxCommonDocs records weighs 0, which also keeps the pair loops below short:
  // by default at most 60 * 59 / 2 = 1770 pairs a word.
  auto idf = [&](const std::string& w) {
    const auto it = holders.find(w);
    if (it == holders.end() || static_cast<int>(it->second.size()) > opt.maxCommonDocs) return 0.0;
    return std::log(static_cast<double>(n) / static_cast<double>(it->second.size()));
  };

  // Overlap of every pair that shares a word not too common to count.
  std::map<std::pair<std::size_t, std::size_t>, double> overlap;
  std::set<std::pair<std::size_t, std::size_t>> shareRare;
  for (const auto& [w, list] : holders) {
    const double weight = idf(w);
    if (weight <= 0) continue;
    // One shared word this rare is enough to list a pair, whatever its score.
    const bool rare = static_cast<int>(list.size()) <= opt.rareDocs;
    for (std::size_t x = 0; x < list.size(); ++x)
      for (std::size_t y = x + 1; y < list.size(); ++y) {
        overlap[{list[x], list[y]}] += weight;
        if (rare) shareRare.insert({list[x], list[y]});
      }
  }

  // Does record i's answer stand in record j's text, and how much does it weigh there?
  auto answerIn = [&](std::size_t i, std::size_t j, double& weight) {
    // The whole answer must stand as one unbroken run, stop words included; only the weight leaves
    // them out.
    if (!hasAnswer[i] || !containsRun(textWords[j], answerWords[i])) return false;
    weight = 0;
    for (const auto& w : std::set<std::string>(answerWords[i].begin(), answerWords[i].end()))
      if (!isStop(w) && bag[j].count(w)) weight += idf(w);
    return weight > 0;  // "one" or "the" standing somewhere tells nothing
  };

  std::vector<Candidate> out;
  for (const auto& [pair, total] : overlap) {
    const auto [a, b] = pair;
    double wa = 0, wb = 0;
    const bool aInB = answerIn(a, b, wa), bInA = answerIn(b, a, wb);
    Candidate c{a, b, Hint::rareWords, total, {}};
    if (aInB && bInA) {
      c.hint = Hint::bothWays;
      c.score = total + 10;
    } else if (aInB || bInA) {
      // The answer's own weight is taken off to see whether the records share more than the
      // answer. With the defaults, total 8 and answer 5 leave 3, under 3.5, so the pair goes
      // unless it shares a rare word; total 9 leaves 4 and stays, scored 14.
      const double rest = total - (aInB ? wa : wb);
      if (rest < opt.minAnswerScore && total < opt.minRareScore && !shareRare.count(pair)) continue;
      // The record whose text holds the answer decides the hint: b when a's answer was found, else
      // a.
      const bool statement = entries[aInB ? b : a].kind == Kind::trueOrFalse;
      c.hint = statement ? Hint::statementTells : Hint::answerInText;
      c.score = total + 5;
    } else if (total < opt.minRareScore && !shareRare.count(pair)) {
      continue;
    }
    for (const auto& w : bag[a])
      if (bag[b].count(w) && idf(w) > 0) c.shared.push_back(w);
    std::sort(c.shared.begin(), c.shared.end(),
              [&](const std::string& x, const std::string& y) { return idf(x) > idf(y); });
    out.push_back(std::move(c));
  }
  std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) {
    if (x.score != y.score) return x.score > y.score;
    return std::tie(x.a, x.b) < std::tie(y.a, y.b);
  });
  return out;
}

const char* hintName(Hint h) {
  switch (h) {
    case Hint::bothWays: return "each answer stands in the other";
    case Hint::answerInText: return "an answer stands in the other text";
    case Hint::statementTells: return "a statement holds the answer";
    case Hint::rareWords: return "rare words shared";
  }
  return "";
}

std::string describe(const Entry& e) {
  return e.stem + " " + std::to_string(e.number) + ": " + e.text + " -> " + e.answer;
}

std::vector<Entry> readEntries(const std::filesystem::path& sourceDir) {
  std::vector<Entry> out;
  for (const auto& kind : kinds()) {
    const auto src = sourceDir / (std::string(kind.stem) + ".txt");
    // An absent source is skipped, so a partly filled directory still gives a list.
    if (!std::filesystem::exists(src)) continue;
    const auto parsed = parseSource(readFile(src), kind, src.string());
    auto some = entriesOf(kind, parsed);
    out.insert(out.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
  }
  return out;
}

void printShortlist(const std::vector<Entry>& entries, const std::vector<Candidate>& list,
                    std::ostream& out) {
  int k = 0;
  for (const auto& c : list) {
    out << ++k << ". " << hintName(c.hint) << " (score " << std::lround(c.score * 10) / 10.0
        << "; shared:";
    for (const auto& w : c.shared) out << ' ' << w;
    out << ")\n   " << describe(entries[c.a]) << "\n   " << describe(entries[c.b]) << "\n\n";
  }
  out << list.size() << " pairs on the shortlist\n";
}

}  // namespace palcontent
