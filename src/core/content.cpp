/*
 * Turns shipped JSON containers of character codes into plain line files in the documents
 * directory, and keeps the saved record totals in step with them. contentUpdate compares shipped
 * totals with saved ones; for a kind that has grown, convertContent copies the container and
 * convertCopied decodes it, writes the line file and deletes the copy. contentLines reads the
 * result back, or decodes the shipped container in memory when the file falls short. The table of
 * kinds ties each stem to its record size and counters, so one loop can treat the kinds alike.
 */
#include "core/content.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "engine/log.h"

namespace core {

const std::array<ContentKind, 9>& contentKinds() {
  static const std::array<ContentKind, 9> kinds{{
      {"easy", 5, &Gamedata::totalEasyQuestions, &CurrentTotals::newEasyQuestions, 2},
      {"medium", 5, &Gamedata::totalMediumQuestions, &CurrentTotals::newMediumQuestions, 4},
      {"hard", 5, &Gamedata::totalHardQuestions, &CurrentTotals::newHardQuestions, 6},
      {"catchphrase", 1, &Gamedata::totalCatch, &CurrentTotals::newCatch, 8},
      {"TrueorFalse", 2, &Gamedata::tfTotal, &CurrentTotals::newTF, 10},
      {"eAnagrams", 3, &Gamedata::totaleAnagrams, &CurrentTotals::neweAnagrams, 12},
      {"mAnagrams", 3, &Gamedata::totalmAnagrams, &CurrentTotals::newmAnagrams, 14},
      {"hAnagrams", 3, &Gamedata::totalhAnagrams, &CurrentTotals::newhAnagrams, 16},
      {"sensus", 5, &Gamedata::totalSensus, nullptr, 0},
  }};
  return kinds;
}

const ContentKind& contentKind(std::string_view stem) {
  for (const auto& k : contentKinds())
    if (stem == k.stem) return k;
  throw std::invalid_argument("no content kind \"" + std::string(stem) + "\"");
}

namespace {

// Accepts 5 and 5.0 but not 5.5 or "5"; out is set only when the result is true.
bool wholeNumber(const Json& j, long long& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned() && j.get<unsigned long long>() > 1ull << 62) return false;
    out = j.get<long long>();
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The range test stands before the cast, since casting a double that long long cannot hold is
    // undefined.
    if (d < -1e15 || d > 1e15 || d != static_cast<double>(static_cast<long long>(d))) return false;
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> decodeContainer(const Json& c, std::string* fault) {
  auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  if (!c.is_object()) return refuse("not a table");
  auto countIt = c.find("lineCount");
  auto linesIt = c.find("line");
  long long count = 0;
  if (countIt == c.end() || !wholeNumber(*countIt, count)) return refuse("no lineCount");
  if (linesIt == c.end() || !linesIt->is_array()) return refuse("no line list");
  // The sign is tested first: cast to size_t, -1 would become a huge count.
  if (count < 0 || static_cast<size_t>(count) != linesIt->size())
    return refuse("lineCount " + std::to_string(count) + " but " +
                  std::to_string(linesIt->size()) + " lines");
  std::string text;
  for (size_t i = 0; i < linesIt->size(); ++i) {
    const Json& line = (*linesIt)[i];
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    long long last = 0;
    if (!line.is_array() || line.empty() || !wholeNumber(line[0], last))
      return refuse(where + "no length element");
    // The first element is the position of the last one used, counted from 1 and including itself.
    // [3, 72, 105] reads elements 2 and 3 and gives "Hi", [1] gives an empty line, and [4, 72,
    // 105] is refused.
    if (last < 1 || static_cast<size_t>(last) > line.size())
      return refuse(where + "length element " + std::to_string(last) + " past the end");
    for (long long e = 2; e <= last; ++e) {
      long long code = -1;
      if (!wholeNumber(line[static_cast<size_t>(e - 1)], code) || code < 0 || code > 255)
        return refuse(where + "character code outside 0..255");
      text += static_cast<char>(static_cast<unsigned char>(code));
    }
    if (i + 1 < linesIt->size()) text += '\n';
  }
  return text;
}

bool convertCopied(const eng::Files& files, std::string_view stem) {
  const std::string container = std::string(stem) + ".json";
  const std::string lineFile = std::string(stem) + ".txt";
  bool ok = false;
  // Containers hold a whole content kind as character codes: far larger than a save table.
  if (auto table = files.loadTable(container, 64u << 20)) {
    std::string fault;
    if (auto text = decodeContainer(*table, &fault)) {
      ok = files.write(lineFile, *text);
    } else {
      eng::logError("content \"" + container + "\" refused (" + fault + "); \"" + lineFile +
                    "\" left as it was");
    }
  } else {
    eng::logError("content \"" + container + "\" could not be read; \"" + lineFile +
                  "\" left as it was");
  }
  // The copy goes whether or not the conversion worked; ok is true only if the line file was
  // written.
  files.remove(container);
  return ok;
}

bool convertContent(const eng::Files& files, std::string_view stem) {
  const std::string container = std::string(stem) + ".json";
  if (!files.copy(eng::Dir::resource, container, container)) {
    eng::logError("content \"" + container + "\" is missing from the resources");
    return false;
  }
  return convertCopied(files, stem);
}

std::vector<std::string> contentLines(const eng::Files& files, std::string_view stem, int total) {
  const ContentKind& kind = contentKind(stem);
  const std::string name = std::string(stem) + ".txt";
  auto lines = files.readLines(eng::Dir::documents, name);
  // Whole records only: 12 lines at 5 a record count as 2.
  const int records = lines ? static_cast<int>(lines->size()) / kind.linesPerRecord : 0;
  if (lines && records >= total) return *lines;
  std::vector<std::string> shipped;
  if (auto text = files.read(eng::Dir::resource, std::string(stem) + ".json")) {
    const Json container = eng::parseJson(*text);
    // A refused container is not logged here and leaves shipped empty, so the documents lines, if
    // there are some, are returned below.
    if (auto decoded = container.is_object() ? decodeContainer(container) : std::nullopt) {
      std::string_view rest(*decoded);
      while (!rest.empty()) {
        // With no line feed left, find gives npos and min cuts it to the end; the second min keeps
        // remove_prefix inside the view. A line feed at the very end adds no empty line.
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string line(rest.substr(0, end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        shipped.push_back(std::move(line));
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
    }
  }
  // The shipped lines win only with more whole records than the file has; on a tie the file is
  // used.
  if (static_cast<int>(shipped.size()) / kind.linesPerRecord <= records) return lines ? *lines : shipped;
  eng::logWarn("content \"" + name + "\" is " + (lines ? "short" : "missing") + "; the shipped content is read");
  return shipped;
}

int countLines(const eng::Files& files, const std::string& name) {
  auto lines = files.readLines(eng::Dir::documents, name);
  return lines ? static_cast<int>(lines->size()) : 0;
}

int countRecords(const eng::Files& files, const ContentKind& kind) {
  return countLines(files, std::string(kind.stem) + ".txt") / kind.linesPerRecord;
}

std::optional<long long> lineNumber(std::string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && std::isspace(static_cast<unsigned char>(line[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
  if (b == e) return std::nullopt;
  long long v = 0;
  auto [ptr, ec] = std::from_chars(line.data() + b, line.data() + e, v);
  // The whole trimmed text must be a number in range: " 7 " gives 7, while "12a", "+5" and a
  // number too big for long long give nullopt.
  if (ec != std::errc() || ptr != line.data() + e) return std::nullopt;
  return v;
}

// A line without a number still keeps its place, so that contentUpdate can look totals up by line.
std::optional<std::vector<std::optional<long long>>> fileNumbers(const eng::Files& files,
                                                                  eng::Dir dir,
                                                                  const std::string& name) {
  auto lines = files.readLines(dir, name);
  if (!lines) return std::nullopt;
  std::vector<std::optional<long long>> out;
  out.reserve(lines->size());
  for (const auto& l : *lines) out.push_back(lineNumber(l));
  return out;
}

CurrentTotals contentUpdate(const eng::Files& files, Gamedata& gd) {
  gd.migrate(Block::sideRecords);
  gd.migrate(Block::notice);
  gd.migrate(Block::help);

  // The consensus list: a save without one gets the kind converted again and a fresh list; the
  // old form, the plain number 1, gets only the fresh list.
  if (!gd.holds("sensusAsked")) {
    const Json* found = gd.unusable("sensusAsked");
    if (!found || found->is_null()) {
      convertContent(files, "sensus");
      gd.migrate(Block::sensus, /*replaceUnreadable=*/true);
    } else if (found->is_number() && found->get<double>() == 1) {
      gd.migrate(Block::sensus, /*replaceUnreadable=*/true);
    }
  }

  CurrentTotals rises;

  if (auto numbers = fileNumbers(files, eng::Dir::resource, "totalPuzzles.txt")) {
    for (const auto& n : *numbers) {
      if (n && *n > gd.totalPuzzles) {
        rises.newPuzzles = static_cast<int>(*n - gd.totalPuzzles);
        gd.totalPuzzles = static_cast<int>(*n);
      }
    }
  } else {
    eng::logWarn("resource \"totalPuzzles.txt\" is missing; puzzle total unchanged");
  }

  if (auto shipped = fileNumbers(files, eng::Dir::resource, "currentTotals.txt")) {
    for (const ContentKind& kind : contentKinds()) {
      if (kind.shippedLine == 0 || static_cast<size_t>(kind.shippedLine) > shipped->size()) continue;
      const auto& n = (*shipped)[static_cast<size_t>(kind.shippedLine - 1)];
      // A saved easy total of 100 and a shipped 120 convert the file, set the rise to 20 and the
      // total to 120; an unreadable or equal number changes nothing.
      int& total = gd.*kind.total;
      if (!n || *n <= total) continue;
      // A container that is refused keeps the old file and total, so the next start tries again.
      if (!convertContent(files, kind.stem)) continue;
      rises.*kind.rise = static_cast<int>(*n - total);
      total = static_cast<int>(*n);
      // These lines are also kept in the save itself. The list is read back from the new file and
      // the total is set to its size, so the two agree.
      if (std::string_view(kind.stem) == "catchphrase") {
        auto lines = files.readLines(eng::Dir::documents, "catchphrase.txt");
        gd.catchphraseData = List<std::string>(lines ? *lines : std::vector<std::string>{});
        gd.totalCatch = gd.catchphraseData.size();
        gd.keep("catchphraseData");  // saved even when it equals the first-build value
        gd.keep("totalCatch");
      }
    }
  } else {
    eng::logWarn("resource \"currentTotals.txt\" is missing; no content update");
  }

  // Counted from the file, as this kind has no shipped total; a missing file gives 0.
  gd.totalSensus = countRecords(files, contentKind("sensus"));
  gd.keep("totalSensus");  // recounted at every later start, so always saved
  return rises;
}

}  // namespace core
