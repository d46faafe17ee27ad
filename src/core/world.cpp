#include "core/world.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "core/money.h"
#include "engine/app.h"
#include "engine/log.h"

namespace core {
namespace {

const eng::Color tableGold{0.85, 0.7, 0.2, 1};
const eng::Color ownWhite{1, 1, 1, 1};

// The service answers about 150 bytes an entry; anything far beyond that is not its answer.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;
// A name is cut to this many characters before it is measured.
constexpr std::size_t kMaxNameChars = 40;
// The name column ends where the level column begins, less a small gap.
constexpr double kNameRoom = 340;

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t utf8Length(const std::string& s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

// Every byte that does not start a valid UTF-8 sequence becomes `bad`.
std::string replaceInvalidUtf8(const std::string& s, char bad) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8Length(s, i);
    if (n == 0) {
      out += bad;
      ++i;
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

// Byte offsets at which the characters of a valid UTF-8 text begin, and its length at the end.
std::vector<std::size_t> charStarts(const std::string& s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size();) {
    starts.push_back(i);
    const std::size_t n = utf8Length(s, i);
    i += n ? n : 1;
  }
  starts.push_back(s.size());
  return starts;
}

bool fitsOneLine(const eng::Text& t, double room) { return t.lines().size() <= 1 && t.textWidth() <= room; }

// Shows `prefix` + `name` in the text, cutting the name and ending it with "..." when the whole
// would not fit on one line within `room`.
void fitName(eng::Text& t, const std::string& prefix, const std::string& name, double room) {
  std::vector<std::size_t> starts = charStarts(name);
  std::string shown = name;
  bool cut = false;
  if (starts.size() - 1 > kMaxNameChars) {
    shown = name.substr(0, starts[kMaxNameChars]);
    cut = true;
  }
  t.setText(prefix + shown + (cut ? "..." : ""));
  if (fitsOneLine(t, room)) return;
  // The longest cut that fits, found by halving.
  std::size_t lo = 0, hi = std::min(starts.size() - 1, kMaxNameChars);
  while (lo + 1 < hi) {
    const std::size_t mid = (lo + hi) / 2;
    t.setText(prefix + name.substr(0, starts[mid]) + "...");
    if (fitsOneLine(t, room)) lo = mid;
    else hi = mid;
  }
  t.setText(prefix + name.substr(0, starts[lo]) + "...");
}

// The last line of a resource file, empty when the file is missing or ends in an empty line.
std::string lastLine(const eng::Files& files, const std::string& name) {
  auto lines = files.readLines(eng::Dir::resource, name);
  return lines && !lines->empty() ? lines->back() : std::string();
}

}  // namespace

std::optional<long long> wholeNumber(const eng::Json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e18) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  if (b == e) return std::nullopt;
  long long n = 0;
  auto [end, ec] = std::from_chars(s.data() + b, s.data() + e, n);
  if (ec != std::errc() || end != s.data() + e) return std::nullopt;
  return n;
}

std::string drawableText(const std::string& s) {
  std::string valid = replaceInvalidUtf8(s, '?');
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const std::size_t n = utf8Length(valid, i);
    const auto c = static_cast<unsigned char>(valid[i]);
    // C0 controls, DEL, and the C1 controls (U+0080..U+009F, encoded C2 80..C2 9F).
    const bool control = c < 0x20 || c == 0x7F ||
                         (n == 2 && c == 0xC2 && static_cast<unsigned char>(valid[i + 1]) < 0xA0);
    if (control) out += ' ';
    else out.append(valid, i, n);
    i += n;
  }
  return out;
}

std::optional<std::vector<LeaderEntry>> parseLeaderboard(const std::string& text) {
  const eng::Json root = eng::parseJson(replaceInvalidUtf8(text, '?'));
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  auto d = root.find("dreamlo");
  if (d == root.end() || !d->is_object()) return std::nullopt;
  std::vector<LeaderEntry> out;
  auto board = d->find("leaderboard");
  if (board == d->end() || board->is_null()) return out;
  if (!board->is_object()) return std::nullopt;
  auto list = board->find("entry");
  if (list == board->end() || list->is_null()) return out;
  // The service sends a board of one entry as that entry alone.
  eng::Json single;
  const eng::Json* items = &*list;
  if (list->is_object()) {
    single = eng::Json::array({*list});
    items = &single;
  } else if (!list->is_array()) {
    return std::nullopt;
  }
  for (const auto& item : *items) {
    if (static_cast<int>(out.size()) == kWorldRows) break;
    if (!item.is_object()) continue;
    LeaderEntry e;
    e.rank = static_cast<int>(out.size()) + 1;
    if (auto n = item.find("name"); n != item.end() && n->is_string()) e.name = n->get<std::string>();
    if (auto s = item.find("score"); s != item.end()) {
      if (auto v = wholeNumber(*s)) e.score = *v;
    }
    if (auto s = item.find("seconds"); s != item.end()) e.level = wholeNumber(*s).value_or(0);
    if (auto t = item.find("text"); t != item.end() && t->is_string()) e.country = t->get<std::string>();
    out.push_back(std::move(e));
  }
  return out;
}

std::string flagPicture(const std::string& code, const eng::Files& files) {
  // The code comes from the downloaded list: only two letters may become part of a path.
  if (code.size() != 2) return kFallbackFlag;
  std::string lower;
  for (char c : code) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return kFallbackFlag;
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  const std::string path = "48/" + lower + ".png";
  return files.exists(eng::Dir::resource, path) ? path : kFallbackFlag;
}

std::pair<int, int> resultsWindow(int r) {
  if (r <= 4) return {1, 10};
  if (r <= 94) return {r - 4, r + 5};
  return {91, 100};
}

double tableLowering(double a) {
  if (a >= 1.71) return 130;
  if (a >= 1.62) return 120;
  if (a >= 1.52) return 90;
  if (a > 1.35) return 60;
  return 0;
}

double openingScroll(double middle, int r) {
  if (r >= 1 && r <= 10) return middle - 2300;
  if (r >= 11 && r <= 90) return middle - (40.0 * r + 2100);
  return middle - 5928;
}

world::world() {
  const eng::Files& files = eng::app().files();
  if (auto g = Gamedata::load(files)) gamedata_ = std::move(*g);
  leaderboardUrl_ = lastLine(files, "dreamlo.txt");
  errorNet = false;
  pickOwnEntry();
}

world::~world() { cleanUP(); }

void world::pickOwnEntry() {
  Gamedata& g = gamedata_;
  if (g.tempCount <= 0) return;
  Money best = 0;
  const int n = std::min(g.tempCount, g.tempScores.size());
  for (int i = 1; i <= n; ++i) {
    if (g.tempScores[i] <= best) continue;
    best = g.tempScores[i];
    g.tempScores[1] = best;
    if (i <= g.tempNames.size()) g.tempNames[1] = std::string(g.tempNames[i]);
    if (i <= g.tempLevels.size()) g.tempLevels[1] = g.tempLevels[i];
  }
}

bool world::isOwn(const LeaderEntry& e) const {
  const Gamedata& g = gamedata_;
  return e.score && g.tempScores.size() >= 1 && g.tempNames.size() >= 1 && *e.score == g.tempScores[1] &&
         e.name == g.tempNames[1];
}

void world::searchOwnRank(const std::vector<LeaderEntry>& entries) {
  if (gamedata_.tempCount <= 0) return;
  for (const LeaderEntry& e : entries)
    if (isOwn(e)) gamedata_.tempCount = e.rank;
}

void world::getNewScores() {
  if (requested_ || built_) return;
  requested_ = true;
  timers_.after(1000, [this] {
    // Without a base address (no "dreamlo.txt") the request is made all the same, and fails.
    net_.download(leaderboardUrl_ + "json", kScoresFile, [this](const eng::NetEvent& e) {
      if (!e.isError) {
        timers_.after(3000, [this] { build(true, false); });
      } else {
        errorNet = true;
        build(false, false);
      }
    });
  });
}

void world::tableFromFile() {
  if (requested_ || built_) return;
  requested_ = true;
  timers_.after(1000, [this] { build(false, true); });
}

void world::cleanUP() {
  timers_.cancelAll();
  net_.cancelAll();
  // A container that no caller took into its own view would otherwise stay on the stage.
  if (scoresTable && eng::hasApp() && scoresTable->parent() == &eng::app().stage()) scoresTable->removeSelf();
  scoresTable.reset();
  scroller_.reset();
  rows_.clear();
}

double world::scrollPosition() const { return scroller_ ? scroller_->scrollY() : 0; }

void world::build(bool rankSearch, bool fromFile) {
  if (built_) return;
  built_ = true;
  eng::App& app = eng::app();
  auto text = app.files().read(eng::Dir::documents, kScoresFile);
  if (!text || text->size() > kMaxAnswerBytes) return;
  auto entries = parseLeaderboard(*text);
  if (!entries) {
    eng::logWarn(std::string(kScoresFile) + " is not a leaderboard answer; no world table");
    return;
  }
  if (rankSearch) searchOwnRank(*entries);

  const double w = app.contentWidth(), h = app.contentHeight();
  // The pyramid results show a 10-row extract in a plain group; the menu scrolls the full list.
  const bool extract = gamedata_.pyramidComplete && !fromFile;
  int first = 1, last = kWorldRows;
  if (extract) std::tie(first, last) = errorNet ? std::pair{1, 10} : resultsWindow(gamedata_.tempCount);

  eng::Ref<eng::Group> container;
  eng::Ref<eng::Group> content;
  const double viewTop = h / 2 - 224;
  if (extract) {
    container = app.stage().group({.name = "scoresTable"});
    content = container;
  } else {
    scroller_ = eng::ScrollView::make(app.stage(), {.left = w / 2 - 400, .top = viewTop, .width = 800, .height = 4000,
                                                    .scrollHeight = 4000, .friction = 0.95, .name = "scoresTable"});
    container = scroller_;
    content = scroller_->contentRef();
  }

  const bool highlight = !fromFile && gamedata_.tempCount > 0;
  int p = 0;
  for (const LeaderEntry& e : *entries) {
    if (e.rank < first || e.rank > last) continue;
    ++p;
    const double y = h / 2 - 378 + 40.0 * p;
    const bool own = highlight && isOwn(e);
    if (own) gamedata_.tempCount = e.rank;
    const eng::Color colour = own ? ownWhite : tableGold;
    const std::string tag = std::to_string(e.rank);
    Row row;
    row.rank = e.rank;
    row.own = own;
    row.name = content->text({.x = w / 2 - 365, .y = y, .w = 500, .h = 50, .size = 32, .align = eng::Align::left,
                              .color = colour, .name = "worldName" + tag});
    fitName(*row.name, tag + ". ", drawableText(e.name), kNameRoom);
    row.flag = content->image(flagPicture(e.country, app.files()),
                              {.w = 48, .h = 48, .x = w / 2 - 655, .y = y, .name = "worldFlag" + tag});
    row.money = content->text({.text = moneyText(e.score.value_or(0)), .x = w / 2, .y = y, .w = 250, .h = 50,
                               .size = 32, .align = eng::Align::left, .color = colour, .name = "worldMoney" + tag});
    row.level = content->text({.text = std::to_string(e.level), .x = w / 2 - 132, .y = y, .w = 250, .h = 50,
                               .size = 32, .align = eng::Align::left, .color = colour, .name = "worldLevel" + tag});
    rows_.push_back(row);
  }

  container->isVisible = false;
  const double lowering = tableLowering(w / h);
  container->y += lowering;
  if (scroller_) {
    scroller_->setScrollHeight(7600);
    const double middle = viewTop + 2000 + lowering;
    scroller_->scrollTo(openingScroll(middle, gamedata_.tempCount));
  }
  scoresTable = container;
}

}  // namespace core
