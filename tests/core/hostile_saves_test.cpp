// Damaged documents: whatever lies where a table should be, a start reaches the logo screen, the
// damaged file is kept aside byte for byte, the other tables survive, and the next start is normal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>

#include "core/device.h"
#include "engine/app.h"
#include "core/platform.h"
#include "core/startup.h"
#include "engine/entry.h"
#include "fixture.h"

namespace {

using coretest::Json;
namespace fs = std::filesystem;

// Each start builds a whole app over the same documents directory and destroys it again, so one
// test can run several starts and change or read the files in between. The reads come after the
// app is gone: flushSaves reaches only the fixture's own store, not the one inside the app.
struct HostileSaves : coretest::Dirs {
  std::unique_ptr<eng::App> app;

  void SetUp() override {
    Dirs::SetUp();
    shipAll();
  }
  void TearDown() override {
    stop();
    Dirs::TearDown();
  }
  // The device and the two hooks are global and would outlive the app, so they are let go before
  // it is destroyed. This also runs when no app exists, at the first start and after each finished
  // one.
  void stop() {
    core::releaseDevice();
    core::pauseGame = nullptr;
    core::resumeGame = nullptr;
    app.reset();
  }
  // One start of the game over the documents, offline, run until it reaches the logo screen.
  void startToLogo() {
    stop();
    eng::AppOptions o;
    o.headless = true;
    o.resourceDir = res;
    o.documentsDir = docs;
    // shipAll writes none of the logo screen's pictures and sounds, so missing resources have to
    // be tolerated.
    o.strictResources = false;
    app = std::make_unique<eng::App>(o);
    app->seed(1);
    eng::gameEntry()(*app);
    app->step();
    // At most 100 steps of 100 ms, 10 seconds of virtual time, so a start that never gets there
    // fails the next check and does not loop for ever.
    for (int i = 0; i < 100 && app->scenes().currentName() != "logoScreen"; ++i) app->advance(100);
    ASSERT_EQ(app->scenes().currentName(), "logoScreen");
    stop();
  }
  // A finished first build, then a later start, so that every table is as play leaves it.
  void installed() {
    startToLogo();
    startToLogo();
  }
  std::vector<std::string> asideNames() const {
    std::vector<std::string> out;
    for (const auto& n : docNames())
      if (n.find(".unreadable") != std::string::npos || n.find(".previous") != std::string::npos) out.push_back(n);
    return out;
  }
  // nested(2) is "[[]]": correct JSON, so only its depth can make a table unreadable.
  static std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
};

TEST_F(HostileSaves, UnreadableTableIsKeptAsideAndTheNextStartIsNormal) {
  struct Case {
    const char* name;
    const char* table;
    std::function<std::string(const std::string& good)> damage;
  };
  // Each damage function gets the good text and returns the damaged one. The nesting cases drop
  // the closing brace and add a key: {"a":1} becomes {"a":1,"deep":[[...]]}. The large ones are
  // correct JSON of just over 3 MiB, so nothing is wrong with their syntax, only with their size.
  const std::vector<Case> cases = {
      {"deep nesting under a key", "gamedata.json",
       [](const std::string& good) { return good.substr(0, good.size() - 1) + ",\"deep\":" + nested(100000) + "}"; }},
      {"deep nesting under a key", "players.json",
       [](const std::string& good) { return good.substr(0, good.size() - 1) + ",\"Stats\":" + nested(100000) + "}"; }},
      {"far larger than any table", "gamedata.json",
       [](const std::string&) { return "{\"pad\":\"" + std::string(3u << 20, 'x') + "\"}"; }},
      {"far larger than any table", "players.json",
       [](const std::string&) { return "{\"pad\":\"" + std::string(3u << 20, 'x') + "\"}"; }},
      {"emptied", "players.json", [](const std::string&) { return std::string(); }},
      {"cut short", "gamedata.json", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"one bad byte", "gamedata.json",
       [](const std::string& good) {
         std::string bad = good;
         // 0xff never occurs in UTF-8, so this one byte spoils the text while its length stays the
         // same.
         bad[bad.size() / 3] = '\xff';
         return bad;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + ": " + c.name);
    // An empty directory for each case, or files kept aside by the one before would count in this
    // one.
    fs::remove_all(docs);
    fs::create_directories(docs);
    installed();
    const std::string other = std::string(c.table) == "gamedata.json" ? "players.json" : "gamedata.json";
    const std::string damaged = c.damage(doc(c.table));
    putDoc(c.table, damaged);
    const Json otherBefore = docJson(other);

    startToLogo();
    const std::string aside = fs::path(c.table).stem().string() + ".unreadable.json";
    ASSERT_TRUE(hasDoc(aside));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print up to 3 MiB of text on a failure.
    EXPECT_TRUE(doc(aside) == damaged) << "kept aside byte for byte";
    EXPECT_NO_THROW(docJson(c.table));
    // Losing one table must not change the other. The comparison ignores key order, since a table
    // that was written again may list its keys differently.
    if (other == "gamedata.json") {
      // A later start: the save itself goes on.
      EXPECT_EQ(coretest::plain(docJson(other)), coretest::plain(otherBefore));
    } else {
      // The first build that replaces the save keeps the readable players table in use.
      EXPECT_EQ(coretest::plain(docJson(other)), coretest::plain(otherBefore));
      EXPECT_FALSE(hasDoc("players.previous.json"));
    }

    const auto asideBefore = asideNames();
    startToLogo();
    EXPECT_EQ(asideNames(), asideBefore) << "the second start keeps nothing more aside";
  }
}

TEST_F(HostileSaves, FirstStartFlagOverAGoodSaveKeepsTheOldTablesAside) {
  installed();
  core::Gamedata gd = core::Gamedata::load(*files).value();
  gd.score[1] = 123456;
  gd.inPlay = true;
  ASSERT_TRUE(gd.save(*files));
  putDoc("players.json", "");  // and a players table that cannot be read
  const std::string oldGamedata = doc("gamedata.json");
  // Raising the flag asks for a first build although a good save is there; the build has to put
  // that save aside before writing its own.
  putDoc("new.txt", "1");

  startToLogo();
  ASSERT_TRUE(hasDoc("gamedata.previous.json"));
  EXPECT_EQ(doc("gamedata.previous.json"), oldGamedata);
  EXPECT_TRUE(hasDoc("players.unreadable.json"));
  EXPECT_FALSE(hasDoc("players.previous.json")) << "an unreadable table is never named as a previous one";
  EXPECT_FALSE(core::Gamedata::load(*files)->inPlay);
  EXPECT_EQ(doc("new.txt"), "0");
}

TEST_F(HostileSaves, DirectoryInATablesPlaceIsMovedAsideOnce) {
  installed();
  for (const char* table : {"gamedata.json", "players.json"}) {
    SCOPED_TRACE(table);
    // Waiting writes go out first; a late one could put the file back after it was removed.
    flushSaves();
    fs::remove(docs / table);
    // The inner folder makes the directory non-empty, so it cannot simply be removed or replaced
    // by a file, and it shows below that the contents moved along.
    fs::create_directories(docs / table / "inner");
    startToLogo();
    flushSaves();
    EXPECT_TRUE(fs::is_regular_file(docs / table));
    const std::string aside = fs::path(table).stem().string() + ".unreadable.json";
    EXPECT_TRUE(fs::is_directory(docs / aside / "inner"));
    const auto asideBefore = asideNames();
    startToLogo();
    startToLogo();
    EXPECT_EQ(asideNames(), asideBefore);
    fs::remove_all(docs / aside);
  }
}

TEST(HostileNumbers, HugeNumbersAreSavedWithoutAnOverflowingCast) {
  // 9.5e15 fits in 64 bits but lies above 2^53, about 9.007e15, beyond which a double no longer
  // holds every whole number. 1e19 is above the signed 64-bit top of about 9.22e18 and 1e308 far
  // above it, where a cast to an integer is undefined. All stay floating point, while 3.0 is saved
  // as an integer.
  for (double v : {1e308, -1e308, 9.5e15, -9.5e15, 1e19}) {
    SCOPED_TRACE(v);
    const Json j = core::keyed::encodeNumber(v);
    EXPECT_TRUE(j.is_number_float());
    EXPECT_EQ(j.get<double>(), v);
  }
  EXPECT_TRUE(core::keyed::encodeNumber(3.0).is_number_integer());

  // Loaded in a field that cannot hold them, they are kept as found and written back unchanged.
  Json raw = core::Gamedata{}.toJson();
  raw["score"] = Json::array({1e308, 9.3e18, -1e19, 5});
  raw["vol"] = 1e308;
  raw["level"] = 1e300;
  const core::Gamedata gd = core::Gamedata::fromJson(raw);
  // Two outcomes: a number its field cannot hold reads as 0 here, and the raw value goes back into
  // the file. vol can hold 1e308, so it is brought to its top, 1.0.
  EXPECT_EQ(gd.score[1], 0);
  EXPECT_EQ(gd.vol, 1.0);
  const Json saved = gd.toJson();
  EXPECT_EQ(saved["score"], raw["score"]);
  EXPECT_EQ(saved["level"], raw["level"]);
}

TEST(HostileValues, OutOfRangeValuesAreBroughtIntoRangeOnLoad) {
  std::vector<std::string> lines;
  eng::setLogSink([&](eng::LogLevel, const std::string& m) { lines.push_back(m); });
  Json raw = core::Gamedata{}.toJson();
  raw["currentlyPlaying"] = 7;
  raw["difficultyLevel"] = 0;
  raw["multiDiff"] = 9;
  raw["EaCount"] = -4;
  raw["easyQuestionsAsked"] = Json::array({4, 9, 12});
  raw["EqCount"] = 50;
  raw["cCount"] = 3;
  raw["CatchphraseAsked"] = Json::array({1, 5});
  raw["hardQuestionsAsked"] = Json::array();
  raw["HqCount"] = 4;
  const core::Gamedata gd = core::Gamedata::fromJson(raw);
  eng::setLogSink(nullptr);
  EXPECT_EQ(gd.currentlyPlaying, 4);
  EXPECT_EQ(gd.difficultyLevel, 1);
  EXPECT_EQ(gd.multiDiff, 3);
  EXPECT_EQ(gd.EaCount, 1);
  // The counters are limited by their lists: with three questions asked EqCount comes down from 50
  // to 4, one past the end, while two catchphrases bring cCount down to 2.
  EXPECT_EQ(gd.EqCount, 4);
  EXPECT_EQ(gd.cCount, 2);
  // An empty list is given a first entry of 1, which leaves HqCount, brought down from 4 to 1, an
  // entry to point at.
  EXPECT_EQ(gd.hardQuestionsAsked.size(), 1);
  EXPECT_EQ(gd.hardQuestionsAsked[1], 1);
  EXPECT_EQ(gd.HqCount, 1);
  ASSERT_EQ(lines.size(), 1u) << "one log line for the whole table";
  EXPECT_NE(lines[0].find("currentlyPlaying"), std::string::npos);

  // A table in range is left exactly as it was.
  lines.clear();
  eng::setLogSink([&](eng::LogLevel, const std::string& m) { lines.push_back(m); });
  // Guards the other direction: the defaults themselves must lie in range, or every new table
  // would be altered and logged on load.
  const Json good = core::Gamedata{}.toJson();
  EXPECT_EQ(core::Gamedata::fromJson(good).toJson(), good);
  eng::setLogSink(nullptr);
  EXPECT_TRUE(lines.empty());
}

TEST(HostileValues, LevelPuzzleAndTokenCountsComeIntoTheRangesTheScenesIndex) {
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  const int big = std::numeric_limits<int>::max(), low = std::numeric_limits<int>::min();
  struct Case {
    const char* key;
    Json value;
    int difficulty;
    std::function<int(const core::Gamedata&)> read;
    int expected;
  };
  auto level = [](const core::Gamedata& g) { return g.level; };
  auto puzzle = [](const core::Gamedata& g) { return g.puzzleCounter; };
  // Builds a reader for one slot of a four-slot field. The member pointer and the slot are
  // captured by value, since the reader outlives this call; slots count from 1, so slot 2 of {6,
  // -1, -7, big} is the -1.
  auto slot = [](auto field, int s) { return [field, s](const core::Gamedata& g) { return (g.*field)[s]; }; };
  // The top of level depends on the pyramid: 16, 19 or 21, so 21 becomes 16 on the first. Floors
  // differ as well: lives may be -1, so {6, -1, -7, big} loads as {5, -1, -1, 5}, while Pass, clue
  // and timeRewind stop at 0. The top is 5 for lives and Pass, 3 for clue and timeRewind.
  const std::vector<Case> cases = {
      {"level", big, 1, level, 16},
      {"level", big, 2, level, 19},
      {"level", big, 3, level, 21},
      {"level", 21, 1, level, 16},
      {"level", low, 3, level, 1},
      {"level", 18, 2, level, 18},
      {"puzzleCounter", 0, 1, puzzle, 1},
      {"puzzleCounter", -3, 2, puzzle, 1},
      {"puzzleCounter", low, 3, puzzle, 1},
      {"puzzleCounter", 16, 3, puzzle, 15},
      {"puzzleCounter", 15, 3, puzzle, 15},
      {"lives", Json::array({6, -1, -7, big}), 1, slot(&core::Gamedata::lives, 1), 5},
      {"lives", Json::array({6, -1, -7, big}), 1, slot(&core::Gamedata::lives, 2), -1},
      {"lives", Json::array({6, -1, -7, big}), 1, slot(&core::Gamedata::lives, 3), -1},
      {"lives", Json::array({6, -1, -7, big}), 1, slot(&core::Gamedata::lives, 4), 5},
      {"Pass", Json::array({6, -1, 5, 0}), 1, slot(&core::Gamedata::Pass, 1), 5},
      {"Pass", Json::array({6, -1, 5, 0}), 1, slot(&core::Gamedata::Pass, 2), 0},
      {"Pass", Json::array({6, -1, 5, 0}), 1, slot(&core::Gamedata::Pass, 3), 5},
      {"clue", Json::array({4, -2, 3, 0}), 1, slot(&core::Gamedata::clue, 1), 3},
      {"clue", Json::array({4, -2, 3, 0}), 1, slot(&core::Gamedata::clue, 2), 0},
      {"timeRewind", Json::array({4, -1, 3, big}), 1, slot(&core::Gamedata::timeRewind, 1), 3},
      {"timeRewind", Json::array({4, -1, 3, big}), 1, slot(&core::Gamedata::timeRewind, 2), 0},
      {"timeRewind", Json::array({4, -1, 3, big}), 1, slot(&core::Gamedata::timeRewind, 3), 3},
      {"timeRewind", Json::array({4, -1, 3, big}), 1, slot(&core::Gamedata::timeRewind, 4), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump() + " on pyramid " + std::to_string(c.difficulty));
    Json raw = core::Gamedata{}.toJson();
    raw[c.key] = c.value;
    raw["difficultyLevel"] = c.difficulty;
    raw["levelComplete"] = true;
    const core::Gamedata gd = core::Gamedata::fromJson(raw);
    EXPECT_EQ(c.read(gd), c.expected);
  }
  eng::setLogSink(nullptr);
}

TEST(HostileValues, RotationCountersComeIntoTheRangesTheirScenesPlay) {
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  const int big = std::numeric_limits<int>::max();
  Json raw = core::Gamedata{}.toJson();
  raw["marCount"] = Json::array({31, 32, big, 0});
  raw["emazeCount"] = big;
  core::Gamedata gd = core::Gamedata::fromJson(raw);
  EXPECT_EQ(gd.marCount[1], 31) << "the slot that solved its last maze";
  EXPECT_EQ(gd.marCount[2], 31);
  EXPECT_EQ(gd.marCount[3], 31);
  EXPECT_EQ(gd.marCount[4], 1);
  EXPECT_EQ(gd.emazeCount, 8);
  raw["emazeCount"] = -2;
  EXPECT_EQ(core::Gamedata::fromJson(raw).emazeCount, 1);
  eng::setLogSink(nullptr);
}

TEST_F(HostileSaves, ClampedValuesLeaveTheFileAsItWasUntilTheNextSave) {
  installed();
  Json raw = docJson("gamedata.json");
  raw["currentlyPlaying"] = 9;
  putDoc("gamedata.json", raw.dump());
  // Read before the load, to show that bringing a value into range changes memory only; the 4
  // reaches the file with the save below.
  const std::string before = doc("gamedata.json");
  const auto gd = core::Gamedata::load(*files);
  ASSERT_TRUE(gd);
  EXPECT_EQ(gd->currentlyPlaying, 4);
  EXPECT_EQ(doc("gamedata.json"), before);
  ASSERT_TRUE(gd->save(*files));
  EXPECT_EQ(docJson("gamedata.json")["currentlyPlaying"], 4);
}

}  // namespace

namespace {

// The monkey runs' check of the saves they leave names what the loaders had to bring into range.
TEST_F(HostileSaves, SaveCheckNamesWhatTheLoadersBringIntoRange) {
  installed();
  // Runs the checker as a separate process over the documents and returns its exit code, with its
  // output and error text in *out.
  auto savecheck = [&](std::string* out) {
    const fs::path report = root / "savecheck.txt";
    const std::string cmd = std::string(PALVIRON_SAVECHECK_BIN) + " " + docs.string() + " > " + report.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(report);
    *out = std::string(std::istreambuf_iterator<char>(in), {});
    // The exit code only has a meaning after a normal exit. A checker killed by a signal gives -1,
    // which matches neither the 0 of a good save nor the 1 of a finding.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(savecheck(&out), 0) << out;

  Json gd = docJson("gamedata.json");
  gd["level"] = 2147483647;
  gd["spotCount"] = Json::array({1, 99, 1, 1});
  putDoc("gamedata.json", gd.dump());
  Json pl = docJson("players.json");
  pl["P2L3lives"] = 40;
  putDoc("players.json", pl.dump());
  EXPECT_EQ(savecheck(&out), 1);
  EXPECT_NE(out.find("brought into range: gamedata.json: level, spotCount"), std::string::npos) << out;
  // The player's number is replaced by #, so P2L3lives is reported as P#L3lives and the same field
  // of several players shares one name.
  EXPECT_NE(out.find("brought into range: players.json: P#L3lives"), std::string::npos) << out;
  EXPECT_EQ(out.find("unexpected form"), std::string::npos) << out;

  gd["vol"] = "loud";  // a form the loader cannot read is named too, on its own line
  putDoc("gamedata.json", gd.dump());
  EXPECT_EQ(savecheck(&out), 1);
  EXPECT_NE(out.find("\"vol\" has an unexpected form"), std::string::npos) << out;
}

}  // namespace

namespace {

// Every count a scene indexes, loops on, adds to or shows comes into its range on load; values in
// range are left as they are.
TEST(HostileValues, CountsCarriesAndShopOffersComeIntoRange) {
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  // Held as 64-bit numbers because the money and rate fields are tested beyond the int range;
  // -huge still fits, as the signed range reaches one further below zero.
  const std::int64_t big = std::numeric_limits<int>::max(), low = std::numeric_limits<int>::min();
  const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* table;
    const char* key;
    Json value;
    Json expected;  // the value saved after the load
  };
  // Some tops are one past a total, so a counter can stand behind the last item: 6 + 7 + 8
  // anagrams give 22, 12 catchphrases 13, 24 word searches 25. HwsNext goes from 0 to the total
  // itself, 16. score may be negative, down to -kMoneyCap, but monkeyHigh stops at 0. A treasure
  // entry out of range becomes 0, not the nearest limit: [7,-1,2,6] loads as [0,0,2,6], and
  // shorter lists keep their length.
  const std::vector<Case> cases = {
      {"gamedata", "spotCount", Json::array({big, 0, 31, 30}), Json::array({31, 1, 31, 30})},
      {"gamedata", "shopLife", Json::array({2, -1, 0, 1}), Json::array({1, 0, 0, 1})},
      {"gamedata", "shopPass", Json::array({big, low, 0, 1}), Json::array({1, 0, 0, 1})},
      {"gamedata", "shopCard", Json::array({5, 5, 5, -5}), Json::array({1, 1, 1, 0})},
      {"gamedata", "score", Json::array({huge, -huge, 25, -40}),
       Json::array({core::kMoneyCap, -core::kMoneyCap, 25, -40})},
      {"gamedata", "perSec", Json::array({huge, -1, 10, 70}), Json::array({core::kRateCap, 0, 10, 70})},
      {"gamedata", "perSecBar", Json::array({big, 0, 701, 2}), Json::array({701, 2, 701, 2})},
      {"gamedata", "playerLevel", Json::array({big, 0, 21, 5}), Json::array({21, 1, 21, 5})},
      {"gamedata", "anagramCount", Json::array({big, 0, 22, 3}), Json::array({22, 1, 22, 3})},
      {"gamedata", "catchCount", Json::array({big, -3, 13, 12}), Json::array({13, 1, 13, 12})},
      {"gamedata", "EwsCount", Json::array({big, 0, 25, 24}), Json::array({25, 1, 25, 24})},
      {"gamedata", "HwsNext", Json::array({big, -1, 0, 16}), Json::array({16, 0, 0, 16})},
      {"gamedata", "wsPlay", big, core::kCountCap},
      {"gamedata", "notice", big, 4},
      {"gamedata", "notice", -2, 0},
      {"gamedata", "quickCount", big, 3},
      {"gamedata", "quickCount", 0, 1},
      {"gamedata", "gambitCount", big, 5},
      {"gamedata", "lastPuzzle", big, 16},
      {"gamedata", "lastPuzzle", low, 1},
      {"gamedata", "tempCount", big, core::kCountCap},
      {"gamedata", "totalEasyQuestions", big, core::kCountCap},
      {"gamedata", "riverHighScore", huge, core::kMoneyCap},
      {"gamedata", "monkeyHigh", -5, 0},
      {"players", "P1L2lives", big, 5},
      {"players", "P2L3lives", -1, 0},
      {"players", "P3L2pass", 6, 5},
      {"players", "P4L3clue", big, 3},
      {"players", "P1L2timeRewind", low, 0},
      {"players", "P2Shovels", big, core::kCountCap},
      {"players", "chestOpened", Json::array({big, -1, 0, 2}), Json::array({core::kCountCap, 0, 0, 2})},
      {"players", "treasure", Json::parse("[[7,-1,2,6],[1],[],[5,5]]"), Json::parse("[[0,0,2,6],[1],[],[5,5]]")},
      {"currentTotals", "newEasyQuestions", -4, 0},
      {"currentTotals", "newPuzzles", big, core::kCountCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.key + " = " + c.value.dump());
    // The argument serves only for its type: T is the table class, so one body can check all
    // three.
    auto check = [&](auto table) {
      using T = decltype(table);
      Json raw = T{}.toJson();
      if (std::string(c.table) == "gamedata") {
        // A save as the first build leaves it: the content and word-search totals set.
        raw["totaleAnagrams"] = 6, raw["totalmAnagrams"] = 7, raw["totalhAnagrams"] = 8, raw["totalCatch"] = 12;
        raw["EwsTotal"] = 24, raw["MwsTotal"] = 20, raw["HwsTotal"] = 16;
      }
      raw[c.key] = c.value;
      const T t = T::fromJson(raw);
      EXPECT_EQ(t.toJson()[c.key], c.expected);
      EXPECT_FALSE(t.clampedOnLoad().empty());
      // Loaded again as saved, nothing more changes.
      EXPECT_TRUE(T::fromJson(t.toJson()).clampedOnLoad().empty());
    };
    const std::string table = c.table;
    // Any other name falls through to CurrentTotals, so a further table needs a branch of its own
    // here.
    if (table == "gamedata") check(core::Gamedata{});
    else if (table == "players") check(core::Players{});
    else check(core::CurrentTotals{});
  }
  eng::setLogSink(nullptr);
}

}  // namespace
