// The world leaderboard table: the own best entry and rank, the results' 10-row window and the
// menu's 100-row list with its opening position, the download error and the stored-file paths,
// flags, and leaderboard answers that are broken or hostile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/world.h"
#include "support/harness.h"

using core::world;
using eng::Json;
using testing_support::Harness;

namespace {

// A filled rectangle and nothing else, so the world module builds its table over a running scene
// that adds no rows or texts of its own.
class WorldBackdrop : public eng::Scene {
 public:
  void show() override {
    const double w = app().contentWidth(), h = app().contentHeight();
    view().rect({.w = w, .h = h, .x = w / 2, .y = h / 2, .fill = {0.04f, 0.08f, 0.25f, 1}, .name = "backdrop"});
  }
};

// Scores fall by exactly 1000 per rank, so no two ranks of one board share a score and an own
// entry made from a rank matches a single row. Rank 50 gives 4,950,000.
core::Money scoreAt(int rank) { return 5000000 - 1000 * rank; }
std::string nameAt(int rank) { return "PLAYER" + std::to_string(rank); }

// The entries may be an array of objects or anything else the service could put there; only the
// wrapping is fixed.
Json answerOf(Json entries) { return {{"dreamlo", {{"leaderboard", {{"entry", std::move(entries)}}}}}}; }

// A list of n entries in rank order, as the service answers it.
Json board(int n, const std::function<void(int, Json&)>& tweak = {}) {
  Json entries = Json::array();
  for (int i = 1; i <= n; ++i) {
    // Score and seconds go out as strings. The seconds run from 1 to 40 and wrap: rank 39 gives
    // 40, rank 40 gives 1.
    Json e = {{"name", nameAt(i)}, {"score", std::to_string(scoreAt(i))}, {"seconds", std::to_string(i % 40 + 1)},
              {"text", "GB"}, {"date", "3/14/2024 8:12:40 PM"}};
    // The tweak runs after the defaults are set and before the entry is copied into the list, so
    // it can replace any field. The default tweak is an empty function and is skipped.
    if (tweak) tweak(i, e);
    entries.push_back(e);
  }
  return answerOf(entries);
}

// The own entries as a test hands them in. The count stands apart from the lists so that a case
// can make it larger or smaller than their length. The vectors count from 0, while the saved lists
// they fill are read from position 1.
struct Own {
  int count = 0;
  std::vector<core::Money> scores;
  std::vector<std::string> names;
  std::vector<int> levels;
};

}  // namespace

ENG_REGISTER_SCENE("worldBackdrop", WorldBackdrop);
// The same class under a second name, so that a test can change to a scene that is not the current
// one.
ENG_REGISTER_SCENE("worldBackdrop2", WorldBackdrop);

class WorldTable : public ::testing::Test {
 protected:
  void SetUp() override { h.enter("worldBackdrop"); }
  // The module is reached through static calls and would outlast the test. TearDown runs before
  // the harness member is destroyed, so the release still finds a living app.
  void TearDown() override { world::release(); }
  eng::ScriptedTransport& net() { return *h.app().net().scripted(); }
  // The download address: the build's base address (empty in tests) followed by "json".
  static constexpr const char* kUrl = "json";

  double w() { return h.app().contentWidth(); }
  double hh() { return h.app().contentHeight(); }
  // The built container's lowering for this screen (1920 x 1080: aspect 1.78).
  static constexpr double kLowering = 130;

  // Writes a fresh save, with the other fields at their defaults. It has to come before
  // world::load(), which takes the own entry from the saved tables. The assertion returns from
  // this helper only; the calling test goes on after a failure.
  void saveGame(bool results, const Own& own) {
    core::Gamedata g;
    // This flag picks the form of a downloaded table: true gives the ten-row results group, false
    // the menu's scrolling list.
    g.pyramidComplete = results;
    g.tempCount = own.count;
    g.tempScores = core::List<core::Money>(own.scores);
    g.tempNames = core::List<std::string>(own.names);
    g.tempLevels = core::List<int>(own.levels);
    ASSERT_TRUE(g.save(h.app().files()));
  }
  // Own entry at `rank` of `board`, handed in as the pyramid results do.
  void resultsOwn(int rank) { saveGame(true, {1, {scoreAt(rank)}, {nameAt(rank)}, {}}); }

  // Loads the module, asks for the download, answers it with `answer` and waits for the rows.
  world& download(const Json& answer) {
    // Releasing first makes load() read the tables the test has just saved instead of keeping
    // those of an earlier load. References from an earlier download are not to be used after this.
    world::release();
    net().answer(kUrl, answer.dump());
    world& wd = world::load();
    wd.getNewScores();
    // The request goes out 1000 ms after the call. With the answer coming at once, the rows are
    // due near 4000 ms: the check below stands at 3900 ms and the return at 4200 ms.
    h.advance(1100);
    EXPECT_EQ(requests(), 1u);
    h.advance(2800);
    EXPECT_FALSE(wd.scoresTable) << "the rows wait 3000 ms after the answer";
    h.advance(300);
    return wd;
  }
  // Counts the requests made since the previous call, not since the start. Each call moves the
  // mark, so a second call straight after gives 0, and the call inside download() means a later
  // check sees only what came after it.
  size_t requests() {
    size_t n = net().requested().size() - seen_;
    seen_ = net().requested().size();
    return n;
  }
  // Puts the text in the stored file and builds from it without the network. It checks nothing
  // itself, because broken texts are expected to build no table; the 1100 ms pass the 1000 ms wait
  // before the build.
  world& fromFile(const std::string& text) {
    world::release();
    h.writeDoc(core::kScoresFile, text);
    world& wd = world::load();
    wd.tableFromFile();
    h.advance(1100);
    return wd;
  }

  // The ranks in the order the rows stand, so comparing with span() checks the order as well as
  // the choice of rows. With ownOnly it gives just the rows marked as the player's.
  static std::vector<int> ranks(const world& wd, bool ownOnly = false) {
    std::vector<int> r;
    for (auto& row : wd.rows())
      if (!ownOnly || row.own) r.push_back(row.rank);
    return r;
  }
  // Both ends are included; a first above last gives an empty list.
  static std::vector<int> span(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
  }
  // The middle of the menu's list view: its top edge, half its height, and the lowering.
  double middle() { return hh() / 2 - 224 + 2000 + kLowering; }

  Harness h;
  size_t seen_ = 0;
};

TEST_F(WorldTable, ResultsShowTenRowsAroundTheOwnRank) {
  struct Case {
    // The window runs from four ranks above the own one to five below: 50 gives 46 to 55. Near the
    // top it is held at 1, so 3 still gives 1 to 10, and near 100 it is held at 91. A shorter list
    // does not pull the start up: 38 of 40 asks for 34 to 43 and shows the seven rows that exist.
    int listSize, own, first, last;
  } cases[] = {{100, 3, 1, 10}, {100, 50, 46, 55}, {100, 97, 91, 100}, {40, 38, 34, 40}, {100, 5, 1, 10}, {100, 95, 91, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE("own rank " + std::to_string(c.own) + " of " + std::to_string(c.listSize));
    resultsOwn(c.own);
    world& wd = download(board(c.listSize));
    ASSERT_TRUE(wd.scoresTable);
    EXPECT_FALSE(wd.scrolling()) << "the results get a plain group";
    EXPECT_FALSE(wd.scoresTable->isVisible) << "built hidden; the caller shows it";
    EXPECT_EQ(ranks(wd), span(c.first, std::min(c.last, c.listSize)));
    EXPECT_EQ(ranks(wd, true), std::vector<int>{c.own});
    // The count was saved as 1. After the build the same field holds the own rank, which is what
    // callers read back.
    EXPECT_EQ(wd.gamedata().tempCount, c.own);
    EXPECT_DOUBLE_EQ(wd.scoresTable->y, kLowering);
    // Rows are placed by their position in the window, not by rank: the first stands at half the
    // height less 338 whether it shows rank 1 or rank 46.
    for (size_t p = 1; p <= wd.rows().size(); ++p)
      EXPECT_DOUBLE_EQ(wd.rows()[p - 1].name->y, hh() / 2 - 378 + 40.0 * p) << "row " << p;
  }
}

TEST_F(WorldTable, MenuListOpensNearTheOwnRow) {
  // Ranks 11 to 90 open at 40 units per rank plus 2100, so 50 gives 4100. Outside that range the
  // position is fixed: rank 10 gives 2300, not the 2500 of the formula, and rank 91 gives 5928,
  // not 5740, the same as with no own entry. The cases stand on both sides of each limit.
  struct Case {
    int own;  // 0: no own entry handed in
    double offset;
  } cases[] = {{0, -5928}, {1, -2300}, {10, -2300}, {11, -(440 + 2100)}, {50, -(2000 + 2100)}, {90, -(3600 + 2100)},
               {91, -5928}};
  for (const Case& c : cases) {
    SCOPED_TRACE("own rank " + std::to_string(c.own));
    // The menu hands in its highlighted local rows; the best of them is the own entry.
    if (c.own) saveGame(false, {2, {1000, scoreAt(c.own)}, {"LOCAL", nameAt(c.own)}, {3, 9}});
    else saveGame(false, {});
    world& wd = download(board(100));
    ASSERT_TRUE(wd.scoresTable);
    ASSERT_TRUE(wd.scrolling());
    EXPECT_EQ(ranks(wd), span(1, 100));
    EXPECT_EQ(ranks(wd, true), c.own ? std::vector<int>{c.own} : std::vector<int>{});
    EXPECT_DOUBLE_EQ(wd.scoresTable->x, w() / 2 - 400);
    EXPECT_DOUBLE_EQ(wd.scoresTable->y, hh() / 2 - 224 + kLowering);
    EXPECT_DOUBLE_EQ(wd.scrollPosition(), middle() + c.offset);
  }
}

TEST_F(WorldTable, TwoEntriesWithTheOwnScoreAndNameAreBothWhiteAndTheLaterOneCounts) {
  auto twice = board(100, [](int i, Json& e) {
    // The two entries keep their places although their score is far below their neighbours': a
    // rank is the position in the answer, and the list is not sorted again. The score is a number
    // here, where the other entries carry strings.
    if (i == 20 || i == 60) e["name"] = "ME", e["score"] = 777777;
  });
  saveGame(false, {1, {777777}, {"ME"}, {}});
  world& menu = download(twice);
  EXPECT_EQ(ranks(menu, true), (std::vector<int>{20, 60}));
  EXPECT_EQ(menu.gamedata().tempCount, 60);
  EXPECT_DOUBLE_EQ(menu.scrollPosition(), middle() - (40 * 60 + 2100));

  saveGame(true, {1, {777777}, {"ME"}, {}});
  world& results = download(twice);
  // The window is laid around 60 alone, so the other match at rank 20 falls outside it and a
  // single own row is left.
  EXPECT_EQ(ranks(results), span(56, 65));
  EXPECT_EQ(ranks(results, true), std::vector<int>{60});
}

TEST_F(WorldTable, TheBestOwnEntryMovesToPositionOne) {
  struct Case {
    const char* what;
    Own given;
    core::Money score;
    std::string name;
    int level;
  } cases[] = {
      {"highest wins, ties keep the earlier", {3, {500, 9000, 9000}, {"A", "B", "C"}, {1, 2, 3}}, 9000, "B", 2},
      {"nothing above 0 leaves position 1", {2, {0, 0}, {"A", "B"}, {4, 5}}, 0, "A", 4},
      {"a count beyond the lists", {5, {100, 300}, {"A", "B"}, {1, 2}}, 300, "B", 2},
      {"only entries up to the count", {1, {100, 300}, {"A", "B"}, {1, 2}}, 100, "A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world::release();
    saveGame(false, c.given);
    // The choice is made by load() itself: no time passes and no download is asked for before the
    // lists are read. In the first case 9000 beats 500 and the second 9000 does not replace the
    // first, so "B" and its level 2 move together.
    const core::Gamedata& g = world::load().gamedata();
    EXPECT_EQ(g.tempScores[1], c.score);
    EXPECT_EQ(g.tempNames[1], c.name);
    EXPECT_EQ(g.tempLevels[1], c.level);
  }
  // Own lists the pyramid results left empty: no own entry, and no fault.
  world::release();
  saveGame(true, {1, {}, {}, {}});
  // Twelve entries, two more than the window holds, show that the results keep to ten rows from
  // the top when there is no own rank to centre on.
  world& wd = download(board(12));
  EXPECT_EQ(ranks(wd), span(1, 10));
  EXPECT_TRUE(ranks(wd, true).empty());
}

TEST_F(WorldTable, DownloadErrorBuildsAtOnceFromTheStoredFileWithoutTheRankSearch) {
  // The stored list does hold the own entry at rank 50. The results still show 1 to 10 with no own
  // row, so this outcome comes from the skipped search and not from a missing match.
  h.writeDoc(core::kScoresFile, board(100).dump());
  net().fail(kUrl);
  resultsOwn(50);
  world& results = world::load();
  results.getNewScores();
  h.advance(900);
  EXPECT_EQ(requests(), 0u) << "the request waits 1000 ms";
  // This passes the 1000 ms wait by 100 ms only, so a table found now cannot have waited the 3000
  // ms that follow a good answer.
  h.advance(200);
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(net().requested().back(), kUrl);
  EXPECT_TRUE(results.errorNet);
  ASSERT_TRUE(results.scoresTable) << "built at once";
  EXPECT_EQ(ranks(results), span(1, 10));
  EXPECT_TRUE(ranks(results, true).empty());
  EXPECT_EQ(h.readDoc(core::kScoresFile), board(100).dump()) << "a failed download leaves the stored file";

  world::release();
  // The failing address set above still holds for this second load. The menu marks own rows while
  // it builds them, so rank 50 is found here and the list opens at 40 * 50 + 2100.
  saveGame(false, {1, {scoreAt(50)}, {nameAt(50)}, {}});
  world& menu = world::load();
  menu.getNewScores();
  h.advance(1100);
  ASSERT_TRUE(menu.scoresTable);
  EXPECT_TRUE(menu.errorNet);
  EXPECT_EQ(ranks(menu), span(1, 100));
  EXPECT_EQ(ranks(menu, true), std::vector<int>{50}) << "own rows are still white";
  EXPECT_DOUBLE_EQ(menu.scrollPosition(), middle() - (2000 + 2100));
}

TEST_F(WorldTable, TableFromFileShowsTheWholeListInGoldWithoutDownloading) {
  // The save asks for the results form and holds an own entry that is in the list at rank 7.
  // Neither may have an effect on a table built by tableFromFile().
  saveGame(true, {1, {scoreAt(7)}, {nameAt(7)}, {}});
  world& wd = world::load();
  // Written after load(), so the rows below also show that the file is not read before the table
  // is asked for.
  h.writeDoc(core::kScoresFile, board(60).dump());
  wd.tableFromFile();
  h.advance(900);
  EXPECT_FALSE(wd.scoresTable);
  h.advance(200);
  ASSERT_TRUE(wd.scoresTable);
  EXPECT_TRUE(wd.scrolling()) << "always the scrolling view";
  EXPECT_EQ(ranks(wd), span(1, 60));
  EXPECT_TRUE(ranks(wd, true).empty());
  for (auto& row : wd.rows()) EXPECT_EQ(row.name->fill, (eng::Color{0.85f, 0.7f, 0.2f, 1})) << row.rank;
  EXPECT_EQ(requests(), 0u);
}

TEST_F(WorldTable, RowsShowRankNameFlagLevelAndMoney) {
  auto answer = board(4, [](int i, Json& e) {
    // The seconds field is what the level column shows. Rank 1 has a numeric score and a
    // lower-case country code, rank 2 a score as a string, and both kinds must read alike.
    if (i == 1) e["score"] = 12345678, e["seconds"] = 44, e["text"] = "gb";
    if (i == 2) e["score"] = "500", e["text"] = "FR";
    if (i == 3) e["text"] = "XQ";  // no such flag
    if (i == 4) e["text"] = "";
  });
  saveGame(false, {});
  world& wd = download(answer);
  ASSERT_EQ(wd.rows().size(), 4u);
  const auto& r = wd.rows();
  EXPECT_EQ(r[0].name->text(), "1. PLAYER1");
  EXPECT_EQ(r[0].money->text(), "$12,345,678");
  EXPECT_EQ(r[0].level->text(), "44");
  EXPECT_EQ(r[1].money->text(), core::moneyText(500));
  EXPECT_EQ(r[0].flag->path(), "48/gb.png");
  EXPECT_EQ(r[1].flag->path(), "48/fr.png");
  EXPECT_EQ(r[2].flag->path(), core::kFallbackFlag);
  EXPECT_EQ(r[3].flag->path(), core::kFallbackFlag);
  EXPECT_DOUBLE_EQ(r[0].flag->x, w() / 2 - 655);
  EXPECT_DOUBLE_EQ(r[0].money->x, w() / 2);
  EXPECT_DOUBLE_EQ(r[0].level->x, w() / 2 - 132);
  EXPECT_DOUBLE_EQ(r[0].name->x, w() / 2 - 365);
}

// The code becomes part of a file path, so its form is checked as well as the picture's existence.
// "XQ" has the right form but no picture; "g/" and ".." would change the path itself.
TEST_F(WorldTable, OnlyTwoLettersBecomeAFlagPath) {
  const eng::Files& files = h.app().files();
  struct Case {
    const char* code;
    const char* picture;
  } cases[] = {{"GB", "48/gb.png"},
               {"gb", "48/gb.png"},
               {"Gb", "48/gb.png"},
               {"XQ", core::kFallbackFlag},
               {"", core::kFallbackFlag},
               {"GBR", core::kFallbackFlag},
               {"..", core::kFallbackFlag},
               {"g/", core::kFallbackFlag},
               {"_C", core::kFallbackFlag},
               {"\xc3\xa9", core::kFallbackFlag}};  // one letter outside ASCII, two bytes
  for (const Case& c : cases) EXPECT_EQ(core::flagPicture(c.code, files), c.picture) << c.code;
  // The length is given because a plain literal would end at the zero byte and test the
  // one-character code "g" instead.
  EXPECT_EQ(core::flagPicture(std::string("g\0", 2), files), core::kFallbackFlag);
}

TEST_F(WorldTable, BrokenOrHostileAnswersAreShownSafely) {
  // Two outcomes are told apart: an answer of the wrong shape builds no container, while a null
  // leaderboard is an empty board and builds one without rows. Inside a list, items that are not
  // objects are passed over and use up no rank, so "OK", the fourth item, becomes rank 1. An empty
  // object still gets a row, with an empty name. Lists end at rank 100.
  struct Case {
    const char* what;
    std::string text;
    bool table;                  // a container is built
    std::vector<int> rows;       // the ranks shown
    std::string firstName = {};  // the first row's name text, when given
  } cases[] = {
      {"not JSON", "<html>502 Bad Gateway</html>", false, {}},
      {"empty file", "", false, {}},
      {"a list at the root", "[1,2,3]", false, {}},
      {"no dreamlo", R"({"other":{}})", false, {}},
      {"dreamlo not an object", R"({"dreamlo":"down"})", false, {}},
      {"leaderboard a number", R"({"dreamlo":{"leaderboard":7}})", false, {}},
      {"entry a string", R"({"dreamlo":{"leaderboard":{"entry":"none"}}})", false, {}},
      {"entry a number", R"({"dreamlo":{"leaderboard":{"entry":12}}})", false, {}},
      {"an empty board", R"({"dreamlo":{"leaderboard":null}})", true, {}},
      {"a single entry object", R"({"dreamlo":{"leaderboard":{"entry":{"name":"SOLO","score":"9000"}}}})", true, {1},
       "1. SOLO"},
      {"items that are not entries", R"({"dreamlo":{"leaderboard":{"entry":[1,"x",null,{"name":"OK"},[]]}}})", true,
       {1}, "1. OK"},
      {"fields missing or of other kinds", R"({"dreamlo":{"leaderboard":{"entry":[{},{"name":5,"score":[1],"seconds":{},"text":9}]}}})",
       true, {1, 2}, "1. "},
      {"bad UTF-8 in a name", R"({"dreamlo":{"leaderboard":{"entry":[{"name":")" "\xff\xfe" R"(BOB"}]}}})", true, {1},
       "1. ??BOB"},
      {"control characters in a name", answerOf(Json::array({{{"name", "A\nB\tC\x7f"}}})).dump(), true, {1},
       "1. A B C "},
      {"150 entries", board(150).dump(), true, span(1, 100)},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveGame(false, {});
    world& wd = fromFile(c.text);
    EXPECT_EQ(bool(wd.scoresTable), c.table);
    EXPECT_EQ(ranks(wd), c.rows);
    // The expectations above do not stop the test, so the row count is checked again before the
    // first row is read.
    if (!c.firstName.empty() && !wd.rows().empty()) {
      EXPECT_EQ(wd.rows()[0].name->text(), c.firstName);
    }
  }
  world::release();
  world& missing = world::load();
  // The last case above left a stored file, so the removal must succeed; otherwise the next check
  // would not be about a missing file.
  ASSERT_TRUE(h.app().files().remove(core::kScoresFile));
  missing.tableFromFile();
  h.advance(1100);
  EXPECT_FALSE(missing.scoresTable) << "a missing file builds nothing";
}

TEST_F(WorldTable, FieldsOfTheWrongFormNeverMatchOrBreakTheRow) {
  auto answer = board(5, [&](int i, Json& e) {
    // A score counts only when the whole text is an integer in range: "12abc" has letters left
    // over, 9223372036854775808 is one more than a signed 64-bit number holds, and 2.5 is not
    // whole. Spaces around the digits are allowed, and 12.0 reads as 12.
    if (i == 1) e["score"] = "12abc";
    if (i == 2) e["score"] = 1e30, e["seconds"] = "-";
    if (i == 3) e["score"] = "9223372036854775808";
    if (i == 4) e["score"] = 2.5;
    if (i == 5) e["score"] = " 42000 ", e["seconds"] = 12.0;
  });
  // An own entry of 0 never matches a score that could not be read.
  saveGame(false, {1, {0}, {nameAt(1)}, {}});
  world& wd = download(answer);
  ASSERT_EQ(wd.rows().size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(wd.rows()[i].money->text(), core::moneyText(0)) << i + 1;
  EXPECT_EQ(wd.rows()[1].level->text(), "0");
  EXPECT_EQ(wd.rows()[4].money->text(), "$42,000");
  EXPECT_EQ(wd.rows()[4].level->text(), "12");
  EXPECT_TRUE(ranks(wd, true).empty());
}

TEST_F(WorldTable, AnOverLongNameIsCutToItsColumn) {
  const std::string longName(300, 'W');
  // The spaces give a text layout places to wrap, so the check for a single line means something
  // for this name; the run of one letter has none.
  const std::string spaced = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AGAIN AND AGAIN";
  const std::string accented = "\xc3\x89" + std::string(80, 'M');  // a two-byte letter first
  saveGame(false, {});
  world& wd = fromFile(answerOf(Json::array({{{"name", longName}}, {{"name", spaced}}, {{"name", accented}}, {{"name", "SHORT"}}})).dump());
  ASSERT_EQ(wd.rows().size(), 4u);
  for (int i = 0; i < 3; ++i) {
    const eng::Text& t = *wd.rows()[i].name;
    EXPECT_EQ(t.lines().size(), 1u) << t.text();
    EXPECT_LE(t.textWidth(), 340) << t.text();
    // The text starts with the rank, as in "1. ", which is three characters already, so the
    // subtraction cannot go below zero.
    EXPECT_EQ(t.text().substr(t.text().size() - 3), "...") << t.text();
    EXPECT_EQ(core::drawableText(t.text()), t.text()) << "cut on a character boundary";
  }
  EXPECT_EQ(wd.rows()[3].name->text(), "4. SHORT");
}

TEST_F(WorldTable, CleanUpIgnoresALateAnswerAndTheNextLoadStartsAfresh) {
  h.writeDoc(core::kScoresFile, board(10).dump());
  // The answer is set to come late, so the release at 1100 ms falls between the request and its
  // answer. It has 30 entries against the 10 stored, so a write to the file would show.
  net().answer(kUrl, board(30).dump(), 200, 2000);
  saveGame(false, {1, {scoreAt(5)}, {nameAt(5)}, {}});
  world& first = world::load();
  first.getNewScores();
  h.advance(1100);
  ASSERT_EQ(requests(), 1u);
  world::release();
  EXPECT_FALSE(world::loaded());
  h.advance(6000);
  EXPECT_FALSE(h.find("scoresTable")) << "nothing is built for a released module";
  EXPECT_EQ(h.readDoc(core::kScoresFile), board(10).dump()) << "the cancelled download wrote nothing";

  // A fresh load reads the tables again and builds once, however often it is asked.
  saveGame(false, {1, {scoreAt(8)}, {nameAt(8)}, {}});
  world& second = download(board(10));
  ASSERT_TRUE(second.scoresTable);
  EXPECT_EQ(ranks(second, true), std::vector<int>{8});
  second.getNewScores();
  second.tableFromFile();
  h.advance(5000);
  EXPECT_EQ(requests(), 0u) << "the rows are built at most once per load";
}

TEST_F(WorldTable, TheTableSurvivesASceneChangeAndGoesWithTheViewThatTookIt) {
  saveGame(false, {});
  world& wd = world::load();
  h.writeDoc(core::kScoresFile, board(10).dump());
  wd.tableFromFile();
  // The scene changes before the 1000 ms wait is over, so the pending build has to outlive the
  // scene in which it was asked for. The table then goes on the stage, which belongs to no scene.
  h.enter("worldBackdrop2");
  h.advance(1100);
  ASSERT_TRUE(wd.scoresTable) << "built after the scene change";
  EXPECT_EQ(wd.scoresTable->parent(), &h.app().stage());

  // A table left on the stage goes at cleanUP.
  eng::Ref<eng::Group> left = wd.scoresTable;
  world::release();
  EXPECT_FALSE(left);

  // A table the caller took into its view stays with that view.
  world& again = world::load();
  again.tableFromFile();
  h.advance(1100);
  eng::Ref<eng::Group> taken = again.scoresTable;
  ASSERT_TRUE(taken);
  // Inserting the group moves it from the stage into the scene's view, and from then on the view
  // decides how long it lives. The module's release must leave it alone.
  h.app().scenes().current()->view().insert(taken);
  world::release();
  EXPECT_TRUE(taken);
  h.enter("worldBackdrop");
  EXPECT_FALSE(taken);
}

TEST_F(WorldTable, Screenshots) {
  auto answer = board(100, [](int i, Json& e) {
    const char* codes[] = {"ES", "FR", "GH", "US", "IE", "JP", "DE", "AU", "BR", "zz"};
    e["text"] = codes[i % 10];
    // Each altered row lies where one picture shows it: rank 3 in the results window of 1 to 10,
    // rank 48 close to the own rank 50 at which the menu opens.
    if (i == 3) e["name"] = "A VERY LONG NAME THAT WOULD RUN INTO THE LEVEL COLUMN";
    if (i == 48) e["score"] = 999;
  });
  saveGame(false, {1, {scoreAt(50)}, {nameAt(50)}, {}});
  world& menu = download(answer);
  ASSERT_TRUE(menu.scoresTable);
  menu.scoresTable->isVisible = true;
  h.frame();
  h.shot("world_menu");

  saveGame(true, {1, {scoreAt(5)}, {nameAt(5)}, {}});
  world& results = download(answer);
  ASSERT_TRUE(results.scoresTable);
  // Where the pyramid results place their extract.
  results.scoresTable->x = w() / 2 - 400;
  // The height cancels out: this is always 304.5, as 477 / 2 + 66.
  results.scoresTable->y = hh() / 2 - (hh() - 477) / 2 + 66;
  results.scoresTable->isVisible = true;
  h.frame();
  h.shot("world_results");
}
