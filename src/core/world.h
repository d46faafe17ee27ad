// `world`: the world leaderboard table. It downloads the leaderboard's top list into the
// documents file "dreamScores.json" and builds from it a hidden container of rows (rank and
// name, country flag, level figure, money) that its caller places, shows and hides: the menu a
// scrolling list of up to 100 rows opened near the player's own row, the pyramid results a
// 10-row extract around it.
//
// The module only reads and draws; it saves nothing. The answer file comes from outside, so it
// is read defensively: anything not in the expected layout builds no table, and every text of
// an entry is made safe to draw.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/module.h"
#include "core/tables/gamedata.h"
#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/text.h"
#include "engine/files.h"
#include "engine/net.h"
#include "engine/scrollview.h"
#include "engine/timer.h"

namespace core {

inline constexpr const char* kScoresFile = "dreamScores.json";
// The most entries the table shows.
inline constexpr int kWorldRows = 100;

// One entry of the leaderboard answer. Fields that are missing or of the wrong form read as
// empty: no score (never the own entry, shown as zero), level 0, no country (the fallback flag).
struct LeaderEntry {
  int rank = 0;  // position in the answer's list, from 1
  std::string name;
  std::optional<Money> score;
  long long level = 0;
  std::string country;
};

// Reads the answer "dreamlo" > "leaderboard" > "entry": a list of entry objects, or one entry
// object on its own. An empty board ("leaderboard" or "entry" null or missing) is an empty list.
// Text that is not JSON, or not in that layout, gives nullopt. Only the first 100 entries are
// read; list items that are not objects are left out. Invalid UTF-8 is replaced before parsing.
std::optional<std::vector<LeaderEntry>> parseLeaderboard(const std::string& text);

// A whole number given as a JSON number or as decimal text ("2450000"); nullopt otherwise.
std::optional<long long> wholeNumber(const eng::Json& v);

// Text from outside made safe to draw on one line: invalid UTF-8 becomes "?", control
// characters become spaces.
std::string drawableText(const std::string& s);

// The flag picture of a country code: "48/" + the code in lower case + ".png" when the code is
// two ASCII letters and the resources hold that picture, otherwise "48/_Commonwealth.png".
std::string flagPicture(const std::string& code, const eng::Files& files);
inline constexpr const char* kFallbackFlag = "48/_Commonwealth.png";

// The ranks the pyramid results show around own rank r: 1-10, r-4 to r+5, or 91-100.
std::pair<int, int> resultsWindow(int r);
// How far the built container is lowered for the content aspect w / h.
double tableLowering(double aspect);
// The list's opening scroll position for own rank r, with `middle` the view's middle.
double openingScroll(double middle, int r);

class world : public Module<world> {
  friend class Module<world>;

 public:
  ~world();
  world(const world&) = delete;
  world& operator=(const world&) = delete;

  // 1000 ms later, downloads the leaderboard into "dreamScores.json"; the rows are built 3000 ms
  // after a successful answer (with the own-rank search), or at once from the stored file after
  // an error.
  void getNewScores();
  // 1000 ms later, builds the full list in a scrolling view from the stored file, all rows gold.
  void tableFromFile();
  // Cancels the pending timer and download, and forgets the container (removing it when no
  // caller took it into its own view); an answer that arrives later is ignored.
  void cleanUP();

  // The built container, hidden; empty until the rows are built.
  eng::Ref<eng::Group> scoresTable;
  // Set once a download has failed.
  bool errorNet = false;

  // One drawn row, for callers and tests.
  struct Row {
    int rank = 0;
    bool own = false;
    eng::Ref<eng::Text> name, level, money;
    eng::Ref<eng::Image> flag;
  };
  const std::vector<Row>& rows() const { return rows_; }
  // The module's own copy of `gamedata` (the own entry at position 1, `tempCount` the own rank).
  const Gamedata& gamedata() const { return gamedata_; }
  // The list's scroll position (the content's offset from the view's top; negative = moved up).
  double scrollPosition() const;
  // Whether the container is the scrolling view (the menu) or a plain group (the results).
  bool scrolling() const { return bool(scroller_); }

 private:
  world();
  void pickOwnEntry();
  void searchOwnRank(const std::vector<LeaderEntry>& entries);
  // Builds the rows from the stored file once per load.
  void build(bool rankSearch, bool fromFile);
  bool isOwn(const LeaderEntry& e) const;

  Gamedata gamedata_;
  std::string leaderboardUrl_;
  eng::Timers timers_;
  bool requested_ = false, built_ = false;
  std::vector<Row> rows_;
  eng::Ref<eng::ScrollView> scroller_;  // the container when it is the scrolling view
  eng::NetRequests net_;  // cancelled by cleanUP, so that a later answer finds nothing
};

}  // namespace core
