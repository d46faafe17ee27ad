// Damaged documents: whatever lies where a table should be, a start reaches the logo screen, the
// damaged file is kept aside byte for byte, the other tables survive, and the next start is normal.
#include <gtest/gtest.h>

#include "core/device.h"
#include "engine/app.h"
#include "core/platform.h"
#include "core/startup.h"
#include "engine/entry.h"
#include "fixture.h"

namespace {

using coretest::Json;
namespace fs = std::filesystem;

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
    o.strictResources = false;
    app = std::make_unique<eng::App>(o);
    app->seed(1);
    eng::gameEntry()(*app);
    app->step();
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
  static std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
};

TEST_F(HostileSaves, UnreadableTableIsKeptAsideAndTheNextStartIsNormal) {
  struct Case {
    const char* name;
    const char* table;
    std::function<std::string(const std::string& good)> damage;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + ": " + c.name);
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
    EXPECT_TRUE(doc(aside) == damaged) << "kept aside byte for byte";
    EXPECT_NO_THROW(docJson(c.table));
    if (other == "gamedata.json") {
      // A later start: the save itself goes on.
      EXPECT_EQ(coretest::plain(docJson(other)), coretest::plain(otherBefore));
    } else {
      // A first build replaces the players table, keeping the readable old one as it was.
      EXPECT_EQ(coretest::plain(docJson("players.previous.json")), coretest::plain(otherBefore));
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
    flushSaves();
    fs::remove(docs / table);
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
  EXPECT_EQ(gd.EqCount, 4);
  EXPECT_EQ(gd.cCount, 2);
  EXPECT_EQ(gd.hardQuestionsAsked.size(), 1);
  EXPECT_EQ(gd.hardQuestionsAsked[1], 1);
  EXPECT_EQ(gd.HqCount, 1);
  ASSERT_EQ(lines.size(), 1u) << "one log line for the whole table";
  EXPECT_NE(lines[0].find("currentlyPlaying"), std::string::npos);

  // A table in range is left exactly as it was.
  lines.clear();
  eng::setLogSink([&](eng::LogLevel, const std::string& m) { lines.push_back(m); });
  const Json good = core::Gamedata{}.toJson();
  EXPECT_EQ(core::Gamedata::fromJson(good).toJson(), good);
  eng::setLogSink(nullptr);
  EXPECT_TRUE(lines.empty());
}

TEST_F(HostileSaves, ClampedValuesLeaveTheFileAsItWasUntilTheNextSave) {
  installed();
  Json raw = docJson("gamedata.json");
  raw["currentlyPlaying"] = 9;
  putDoc("gamedata.json", raw.dump());
  const std::string before = doc("gamedata.json");
  const auto gd = core::Gamedata::load(*files);
  ASSERT_TRUE(gd);
  EXPECT_EQ(gd->currentlyPlaying, 4);
  EXPECT_EQ(doc("gamedata.json"), before);
  ASSERT_TRUE(gd->save(*files));
  EXPECT_EQ(docJson("gamedata.json")["currentlyPlaying"], 4);
}

}  // namespace
