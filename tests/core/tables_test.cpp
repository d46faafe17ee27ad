// The typed save tables: keys and defaults, absent states, older saves and unknown keys.
#include <gtest/gtest.h>

#include <set>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "fixture.h"

namespace {

using core::Gamedata;
using core::Json;
using core::Players;

std::set<std::string> keysOf(const Json& j) {
  std::set<std::string> out;
  for (auto& [k, v] : j.items()) out.insert(k);
  return out;
}

TEST(Tables, FreshGamedataHoldsEveryKeyButTheFourAbsentOnes) {
  const Json j = Gamedata{}.toJson();
  for (const char* absent : {"firstGame", "lastPuzzle", "quickCount", "gambitCount"})
    EXPECT_FALSE(j.contains(absent)) << absent;
  // Spot checks of exact names (capitals), shapes and first-build values.
  EXPECT_EQ(j["Pass"], Json::parse("[2,2,2,2]"));
  EXPECT_EQ(j["lives"], Json::parse("[3,3,3,3]"));
  EXPECT_EQ(j["perSec"], Json::parse("[10,10,10,10]"));
  EXPECT_EQ(j["new"], true);
  EXPECT_EQ(j["OnMenu"], true);
  EXPECT_EQ(j["firstQ"], true);
  EXPECT_EQ(j["storeQ"], Json::array());
  EXPECT_EQ(j["vol"], 0.5);
  EXPECT_EQ(j["riverHighScore"], 10000);
  EXPECT_EQ(j["multiDiff"], 1);
  EXPECT_EQ(j["EwsNext"], Json::parse("[0,0,0,0]"));  // the board rotation, apart from the picker count
  for (const char* list : {"easyQuestionsAsked", "mediumQuestionsAsked", "hardQuestionsAsked", "sensusAsked",
                           "trueorfalseAsked", "eAnagramsAsked", "mAnagramsAsked", "hAnagramsAsked",
                           "CatchphraseAsked"})
    EXPECT_EQ(j[list], Json::parse("[1]")) << list;
  for (const char* counter : {"EqCount", "MqCount", "HqCount", "sensusCount", "tfCount", "EaCount", "MaCount",
                              "HaCount", "cCount"})
    EXPECT_EQ(j[counter], 1) << counter;
  EXPECT_EQ(keysOf(j).size(), 109u - 4u);  // every key of the table but the four absent ones
}

TEST(Tables, FreshPlayersKeysAndIndependentLists) {
  Players p;
  const Json j = p.toJson();
  EXPECT_EQ(j["P3L2Unlocked"], false);
  EXPECT_EQ(j["P4L3timeRewind"], 2);
  EXPECT_EQ(j["P2Shovels"], 0);
  EXPECT_EQ(j["hole"][0], Json(std::vector<bool>(15, true)));
  EXPECT_EQ(j["treasure"][3].size(), 15u);
  EXPECT_EQ(j["card"][1].size(), 18u);
  EXPECT_EQ(j["Stats"], j["AllTimeStats"]);
  EXPECT_EQ(j["Stats"][0], Json::parse("[100,100,100,100,0,0,0,0,0,0,0,0,0,0,0]"));
  EXPECT_FALSE(j.contains("dream"));
  EXPECT_EQ(keysOf(j).size(), 11u + 3u + 8u + 3u + 32u + 4u + 3u + 5u + 1u);

  // Each list is its own value: changing one leaves the others.
  p.mapHeartPick[2][1] = true;
  p.Stats[1][5] = 9;
  EXPECT_FALSE(p.mapPassPick[2][1]);
  EXPECT_FALSE(p.mapHeartPick[1][1]);
  EXPECT_EQ(p.AllTimeStats[1][5], 0);
}

TEST(Tables, SlotIndexIsChecked) {
  Gamedata gd;
  EXPECT_NO_THROW(gd.score[1] = 5);
  EXPECT_NO_THROW(gd.score[4] = 7);
  EXPECT_EQ(gd.toJson()["score"], Json::parse("[5,0,0,7]"));
  EXPECT_THROW(gd.score[0], std::out_of_range);
  EXPECT_THROW(gd.lives[5], std::out_of_range);
  Players p;
  EXPECT_THROW(p.Stats[1][16], std::out_of_range);
  EXPECT_THROW(p.treasure[1][16], std::out_of_range);
}

TEST(Tables, MoneyIsSixtyFourBit) {
  const auto gd = Gamedata::fromJson(Json::parse(R"({"score":[5000000000,0,0,1]})"));
  EXPECT_EQ(gd.score[1], 5000000000LL);
  EXPECT_EQ(gd.toJson()["score"][0].get<long long>(), 5000000000LL);
}

TEST(Tables, AbsentStatesAreNeitherTrueNorFalse) {
  auto gd = Gamedata::fromJson(Json::parse(R"({"firstGame":false})"));
  ASSERT_TRUE(gd.firstGame.has_value());
  EXPECT_FALSE(*gd.firstGame);
  EXPECT_FALSE(gd.lastPuzzle.has_value());
  EXPECT_FALSE(gd.toJson().contains("lastPuzzle"));
  gd.firstGame.reset();
  EXPECT_NE(gd.firstGame, std::optional<bool>(true));
  EXPECT_NE(gd.firstGame, std::optional<bool>(false));
  EXPECT_FALSE(gd.toJson().contains("firstGame"));
  gd.quickCount = 2;
  EXPECT_EQ(gd.toJson()["quickCount"], 2);
}

TEST(Tables, JLockAbsentEntriesAreSavedAsNull) {
  // A writer may drop trailing absent entries; they read as absent too.
  auto p = Players::fromJson(Json::parse(
      R"({"jLock":[[true,null,false,false,false,false],[false,false],[false,false,false,false,false,false],
                   [false,false,false,false,false,false]]})"));
  EXPECT_EQ(p.jLock[1][1], std::optional<bool>(true));
  EXPECT_FALSE(p.jLock[1][2].has_value());
  EXPECT_FALSE(p.jLock[2][3].has_value());
  p.jLock[3][6].reset();
  const Json j = p.toJson()["jLock"];
  EXPECT_EQ(j[0], Json::parse("[true,null,false,false,false,false]"));
  EXPECT_EQ(j[1], Json::parse("[false,false,null,null,null,null]"));
  EXPECT_TRUE(j[2][5].is_null());
}

TEST(Tables, LoadAndSaveKeepUnknownMissingAndUnreadableKeys) {
  const Json saved = Json::parse(R"({
    "questionsNotAsked": [4, 5], "dream": "http://old", "score": [1, 2, 3, 4],
    "vol": "loud", "lives": [1, 2]
  })");
  auto pl = Players::fromJson(Json::parse(R"({"dream":"http://old","questionsAreAsked":{"a":1}})"));
  EXPECT_EQ(pl.toJson()["dream"], "http://old");
  EXPECT_EQ(pl.toJson()["questionsAreAsked"], Json::parse(R"({"a":1})"));

  auto gd = Gamedata::fromJson(saved);
  // Unreadable values read as first-build values but are written back as found.
  EXPECT_EQ(gd.vol, 0.5);
  EXPECT_EQ(gd.lives[2], 3);
  Json out = gd.toJson();
  EXPECT_EQ(out["vol"], "loud");
  EXPECT_EQ(out["lives"], Json::parse("[1,2]"));
  EXPECT_EQ(out["questionsNotAsked"], Json::parse("[4,5]"));
  EXPECT_EQ(out["score"], Json::parse("[1,2,3,4]"));
  // Keys the save lacked stay missing until the game gives them a value.
  EXPECT_FALSE(out.contains("notice"));
  EXPECT_FALSE(gd.holds("notice"));
  EXPECT_EQ(gd.notice, 0);
  gd.notice = 2;
  gd.vol = 0.8;
  out = gd.toJson();
  EXPECT_EQ(out["notice"], 2);
  EXPECT_EQ(out["vol"], 0.8);
  EXPECT_TRUE(gd.holds("notice"));
}

TEST(Tables, MigrationBlocksKeyOnTheirFirstKey) {
  struct Case {
    const char* save;
    core::Block block;
    bool added;
    const char* expect;  // keys and values the migrated save holds (others unchanged)
  };
  const Case cases[] = {
      {R"({})", core::Block::sideRecords, true,
       R"({"monkeyHighName":"COMPUTER","monkeyHigh":10,"riverHighName":"COMPUTER","riverHigh":10,
           "bugHighName":"COMPUTER","bugHigh":10})"},
      // Its first key present: the block is left alone, even with the others missing.
      {R"({"monkeyHighName":"ANN","bugHigh":33})", core::Block::sideRecords, false,
       R"({"monkeyHighName":"ANN","bugHigh":33})"},
      {R"({"monkeyHigh":77})", core::Block::sideRecords, true,
       R"({"monkeyHighName":"COMPUTER","monkeyHigh":10,"riverHighName":"COMPUTER","riverHigh":10,
           "bugHighName":"COMPUTER","bugHigh":10})"},
      {R"({"conhelp":false,"wheelhelp":true})", core::Block::help, false, R"({"conhelp":false,"wheelhelp":true})"},
      {R"({"wheelhelp":true,"catchhelp":true})", core::Block::help, true,
       R"({"conhelp":false,"wheelhelp":false,"catchhelp":false})"},
      {R"({"notice":3})", core::Block::notice, false, R"({"notice":3})"},
      {R"({})", core::Block::notice, true, R"({"notice":0})"},
      {R"({"inPlay":true})", core::Block::inPlay, false, R"({"inPlay":true})"},
      {R"({})", core::Block::inPlay, true, R"({"inPlay":false})"},
      // Its first key there but unreadable is not missing: the other records are not lost.
      {R"({"monkeyHighName":7,"monkeyHigh":55,"bugHigh":33})", core::Block::sideRecords, false,
       R"({"monkeyHighName":7,"monkeyHigh":55,"bugHigh":33})"},
  };
  for (const auto& c : cases) {
    auto gd = Gamedata::fromJson(Json::parse(c.save));
    EXPECT_EQ(gd.migrate(c.block), c.added) << c.save;
    EXPECT_EQ(gd.toJson(), Json::parse(c.expect)) << c.save;
  }
}

TEST(Tables, SavedFileRoundTrips) {
  Gamedata gd;
  gd.score[3] = 123456;
  gd.gambitCount = 4;
  gd.catchphraseData = core::List<std::string>{"A B ", "C "};
  auto again = Gamedata::fromJson(Json::parse(gd.toJson().dump()));
  EXPECT_EQ(again.toJson(), gd.toJson());
  EXPECT_EQ(again.gambitCount, std::optional<int>(4));
  EXPECT_EQ(again.catchphraseData[2], "C ");
}

// A save's text is written straight from the fields; it is exactly the JSON of the table, for
// fresh tables and for loaded ones with kept unreadable values, unknown keys, escapes, bytes that
// are not UTF-8, fractions and huge numbers.
TEST(Tables, SavedTextIsTheTablesJson) {
  auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  EXPECT_EQ(Gamedata{}.toText(), dump(Gamedata{}.toJson()));
  EXPECT_EQ(Players{}.toText(), dump(Players{}.toJson()));
  EXPECT_EQ(core::CurrentTotals{}.toText(), dump(core::CurrentTotals{}.toJson()));

  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  Json raw = Gamedata{}.toJson();
  raw["vol"] = 0.37;
  raw["level"] = "seven";                       // kept as found
  raw["score"] = Json::array({1e300, 5, 6, 7});  // kept as found
  raw.erase("notice");                           // missing, and kept missing
  raw["country"] = "Z\u00fcrich \"quoted\" \\ tab\t";
  raw["catchphraseData"] = Json::array({"PLAIN", std::string("BAD \xff BYTE"), "\u00e9t\u00e9", ""});
  raw["firstGame"] = true;
  raw["unknown key \"x\""] = Json::parse(R"({"nested":[1,2.5,null]})");
  Gamedata gd = Gamedata::fromJson(raw);
  EXPECT_EQ(gd.toText(), dump(gd.toJson()));
  // Every byte that needs escaping, at every place of a word that is read eight bytes at a time.
  for (const char odd : {'\x01', '\x1f', '"', '\\', '\x7f', '\x80', '\xc3', '\xff'})
    for (int at = 0; at < 18; ++at) {
      std::string word(18, '~');
      word[size_t(at)] = odd;
      gd.catchphraseData.push_back(word);
    }
  gd.catchphraseData.push_back(std::string(40, ' '));
  gd.perSec[2] = 123456789012345;
  gd.lastPuzzle = 4;
  gd.vol = 1.0;
  EXPECT_EQ(gd.toText(), dump(gd.toJson()));

  Json praw = Players{}.toJson();
  praw["jLock"] = Json::parse("[[true,null,false],[false],null,[true,true,true,true,true,true]]");
  praw["Stats"][0][3] = 12.75;
  const Players pl = Players::fromJson(praw);
  EXPECT_EQ(pl.toText(), dump(pl.toJson()));
  eng::setLogSink(nullptr);
}

}  // namespace
