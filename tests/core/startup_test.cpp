// Start-up: the first build, the content update of a later start, and their bad inputs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app_fixture.h"
#include "build_settings.h"
#include "core/content.h"
#include "engine/saveQueue.h"

namespace {

using coretest::Json;
using coretest::Shipped;
namespace fs = std::filesystem;

// Runs the start-up code against a pair of test directories and checks what it leaves in the
// documents directory. A test fills the resources with shipAll or putRes and, for a later start,
// the documents with installedSave. It then lets the whole app start and moves time on with
// advance, or calls one step such as core::chooseStart or core::contentUpdate directly. Order
// matters in the set-up: installedSave writes a full set of documents, flag included, so a test
// that wants a stale, broken or different document puts it there afterwards. Results are read back
// with doc, docJson and hasDoc.
struct Startup : coretest::AppDirs {
  // A save as a first build leaves it, written straight into the documents directory.
  Json builtGamedata() {
    // These totals equal the ones the first-build test expects from the shipped content, so an
    // update on this save finds no growth until a test changes a total or a resource.
    core::Gamedata gd;
    gd.totalEasyQuestions = 30;
    gd.totalMediumQuestions = 31;
    gd.totalHardQuestions = 32;
    gd.totalCatch = 12;
    gd.tfTotal = 25;
    gd.totaleAnagrams = 6;
    gd.totalmAnagrams = 7;
    gd.totalhAnagrams = 8;
    gd.totalSensus = 14;
    gd.totalPuzzles = 15;
    gd.new_ = false;
    return gd.toJson();
  }
  // Documents as a finished first build leaves them: converted files, tables, flag 0.
  void installedSave(Json gd) {
    // Joins the lines without a newline after the last one. With 30 easy questions of 5 lines the
    // file holds 150 lines.
    auto put = [&](const std::string& stem, int records, int per) {
      std::string t;
      auto lines = coretest::records(stem, records, per);
      for (size_t i = 0; i < lines.size(); ++i) t += lines[i] + (i + 1 < lines.size() ? "\n" : "");
      putDoc(stem + ".txt", t);
    };
    put("easy", gd["totalEasyQuestions"], 5);
    put("medium", gd["totalMediumQuestions"], 5);
    put("hard", gd["totalHardQuestions"], 5);
    // The count is fixed and not taken from the save, so a test can set a wrong totalSensus and
    // still have a file of 14 records to correct it from.
    put("sensus", 14, 5);
    put("TrueorFalse", gd["tfTotal"], 2);
    put("eAnagrams", gd["totaleAnagrams"], 3);
    put("mAnagrams", gd["totalmAnagrams"], 3);
    put("hAnagrams", gd["totalhAnagrams"], 3);
    put("catchphrase", gd["totalCatch"], 1);
    // The JSON is dumped as handed in, so keys that a test erased or added are missing or present
    // in the file too.
    putDoc("gamedata.json", gd.dump());
    putDoc("players.json", core::Players{}.toJson().dump());
    putDoc("new.txt", "0");
  }
  long long mtimeNs(const std::string& name) {
    // Saves are written in the background, so the queue has to be emptied before the file's time
    // means anything.
    flushSaves();
    struct stat st {};
    stat((docs / name).c_str(), &st);
    // Whole seconds would hide the order of files written right after each other. Seconds near
    // 1.7e9 become about 1.7e18 nanoseconds, which fits a 64-bit value.
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  }
};

TEST_F(Startup, FreshInstallRunsTheFirstBuildAndSavesAfterTheWait) {
  shipAll();
  app().system().setScreen(100, 500, 300);
  net().setProbeSilent(true);  // no answer: offline at the 2000 ms time-out
  start();
  EXPECT_EQ(doc("new.txt"), "1");  // copied from the resources
  EXPECT_EQ(net().probed(), std::vector<std::string>{settings::probeHost});
  // Frames go on while the probe waits.
  h->advance(1900);
  // At 1900 ms the probe is still 100 ms short of its time-out, and no content is converted before
  // the answer.
  EXPECT_FALSE(hasDoc("easy.txt"));
  h->advance(200);
  // The content is converted one kind a frame after the answer, so that no frame of the start
  // carries the whole conversion: the last kind is not there yet a few frames in.
  EXPECT_TRUE(hasDoc("sensus.txt"));
  // The clock stands at 2100 ms, about 100 ms after the time-out: sensus is already converted
  // while hard is still to come. The next 400 ms leave room for the rest.
  EXPECT_FALSE(hasDoc("hard.txt"));
  h->advance(400);

  EXPECT_EQ(doc("new.txt"), "0");
  for (const char* f : {"easy.txt", "medium.txt", "hard.txt", "sensus.txt", "TrueorFalse.txt", "eAnagrams.txt",
                        "mAnagrams.txt", "hAnagrams.txt", "catchphrase.txt", "palvironadvert.png",
                        "anagramCluePath3.json", "questionCluePath6.json", "catchCluePath.json", "dreamScores.json"})
    EXPECT_TRUE(hasDoc(f)) << f;
  EXPECT_FALSE(hasDoc("easy.json"));
  // The length is given because the ninth byte is zero; built from the literal alone, the string
  // would end there and the comparison would miss the last two bytes.
  EXPECT_EQ(doc("palvironadvert.png"), std::string("\x89PNG\r\n\x1a\n\0\1", 10));
  EXPECT_EQ(doc("dreamScores.json"), R"({"dreamlo":{"leaderboard":null}})");
  // Offline, no leaderboard request goes out, and dreamScores.json holds an empty board. The
  // online test below shows the opposite: one request, and no such file when it fails.
  EXPECT_TRUE(net().requested().empty());

  // Taking the time-out at 2000 ms as the start of the wait, 500 ms of it are gone here. This step
  // ends 200 ms before the wait is over, and the 300 ms after it pass the end by 100.
  h->advance(core::firstBuildWaitMs - 700);
  EXPECT_FALSE(hasDoc("gamedata.json"));
  EXPECT_NE(scene(), "logoScreen");
  h->advance(300);
  EXPECT_EQ(scene(), "logoScreen");
  EXPECT_TRUE(h->find("logo"));
  // The three tables are written in a fixed order: gamedata, players, currentTotals. Equal times
  // are accepted because a file system may stamp quick writes alike.
  EXPECT_LE(mtimeNs("gamedata.json"), mtimeNs("players.json"));
  EXPECT_LE(mtimeNs("players.json"), mtimeNs("currentTotals.json"));

  const Json gd = docJson("gamedata.json");
  EXPECT_EQ(gd["totalEasyQuestions"], 30);
  EXPECT_EQ(gd["totalHardQuestions"], 32);
  EXPECT_EQ(gd["totalSensus"], 14);
  EXPECT_EQ(gd["tfTotal"], 25);
  EXPECT_EQ(gd["totalhAnagrams"], 8);
  EXPECT_EQ(gd["totalCatch"], 12);
  EXPECT_EQ(gd["catchphraseData"].size(), 12u);
  // The JSON array counts from 0, so index 2 is the third phrase. The blank at its end is part of
  // the stored text.
  EXPECT_EQ(gd["catchphraseData"][2], "catchphrase 3.1 ");
  EXPECT_EQ(gd["EwsTotal"], 24);
  EXPECT_EQ(gd["HwsTotal"], 16);
  EXPECT_EQ(gd["totalPuzzles"], 15);
  EXPECT_EQ(gd["country"], app().system().localeCountry());
  EXPECT_EQ(gd["smallScreen"], true);  // 5 x 3 inches
  // The table's own key is still true although new.txt already reads 0, so one cannot be used in
  // place of the other.
  EXPECT_EQ(gd["new"], true);
  EXPECT_EQ(gd["CatchphraseAsked"], Json::parse("[1]"));
  // Absent is a state of its own for this key, different from false, so a first build on a fresh
  // table must not write it.
  EXPECT_FALSE(gd.contains("firstGame"));

  const Json pl = docJson("players.json");
  EXPECT_EQ(pl["storedPlayers"], Json::parse(R"(["SLOT1","SLOT2","SLOT3","SLOT4"])"));
  EXPECT_EQ(pl["currentPlayers"], pl["storedPlayers"]);
  EXPECT_EQ(pl["easyHighScores"][0], 10000);
  EXPECT_EQ(pl["mediumHighScoreLevels"][9], 10);
  EXPECT_EQ(pl["hardHighScoreNames"][0], "NAME81");
  // A first build reports no growth: the saved rises are those of a default table.
  EXPECT_EQ(docJson("currentTotals.json"), core::CurrentTotals{}.toJson());
}

// The first build's copies and converted files go to the background writer like the saves: no
// frame of the start writes or syncs them, and what is still on its way is read as written.
TEST_F(Startup, TheFirstBuildsFilesAreWrittenInTheBackground) {
  shipAll();
  net().setOnline(false);
  // Set before start() so that the files queued by the start itself are slowed as well.
  app().files().saveQueue().slowForTest(40);  // a slow disk: each file takes 40 ms
  start();
  h->advance(2600);  // the probe's answer and the conversion, one kind a frame
  EXPECT_GE(app().files().pendingSaves(), 3u) << "the frames went on while the files were written";
  // Read through the app's own file layer while writes are still pending. It must give the
  // complete text, 30 questions of 5 lines, because later steps count lines in files that may not
  // have reached the disk.
  const auto easy = app().files().readLines(eng::Dir::documents, "easy.txt");
  ASSERT_TRUE(easy);
  EXPECT_EQ(easy->size(), 150u);
  h->advance(core::firstBuildWaitMs);
  EXPECT_EQ(scene(), "logoScreen");
  EXPECT_EQ(docJson("gamedata.json")["totalEasyQuestions"], 30);
  EXPECT_TRUE(hasDoc("hard.txt"));
  EXPECT_FALSE(hasDoc("hard.json"));
}

TEST_F(Startup, FirstBuildOnlineDownloadsTheLeaderboard) {
  shipAll();
  firstStartToLogo(/*online=*/true);
  EXPECT_EQ(net().requested(), std::vector<std::string>{"http://leaderboard.example/abc/json"});
  EXPECT_FALSE(hasDoc("dreamScores.json"));  // the failed download is silent
  EXPECT_EQ(scene(), "logoScreen");
}

TEST_F(Startup, ShortPlayersFileLeavesTheDefaultNames) {
  struct Case {
    int lines;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {95, {"L92", "L93", "L94", "L95"}},
      {93, {"L92", "L93", "PLAYER 3", "PLAYER 4"}},
      {91, {"L91", "PLAYER 2", "PLAYER 3", "PLAYER 4"}},  // line 91 names slot 1 until 92 replaces it
      {5, {"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4"}},
  };
  for (const auto& c : cases) {
    std::string text;
    // The first ten lines are scores falling from 999 to 990; later lines carry their own number,
    // so a name shows which line it was read from.
    for (int i = 1; i <= c.lines; ++i) text += (i <= 10 ? std::to_string(1000 - i) : "L" + std::to_string(i)) + "\n";
    putRes("players.txt", text);
    const core::Players pl = core::buildPlayers(*files);
    for (int slot : core::everySlot) {
      EXPECT_EQ(pl.storedPlayers[slot], c.names[size_t(slot - 1)]) << c.lines << " lines, slot " << slot;
      EXPECT_EQ(pl.currentPlayers[slot], pl.storedPlayers[slot]);
    }
    EXPECT_EQ(pl.easyHighScores[c.lines >= 10 ? 10 : 5], c.lines >= 10 ? 990 : 995);
  }
}

TEST_F(Startup, ScreenSizeTest) {
  struct Case {
    std::optional<double> dpi;
    int w, h;
    bool small;
  };
  // Size is judged in inches. 500x300 at 100 dpi is 5 x 3 and small; 400x425 is 4 x 4.25 and not
  // small, although narrower; 1920x1080 at 400 dpi is 4.8 x 2.7 and small despite its many pixels.
  // Without a dpi the answer is not small, even for 10x10 pixels.
  const Case cases[] = {{100, 500, 300, true}, {100, 400, 425, false}, {std::nullopt, 10, 10, false}, {400, 1920, 1080, true}};
  for (const auto& c : cases)
    EXPECT_EQ(core::isSmallScreen({.dpi = c.dpi, .pixelWidth = c.w, .pixelHeight = c.h}), c.small) << c.w << "x" << c.h;
}

TEST_F(Startup, TheLastLineOfTheFlagDecides) {
  struct Case {
    const char* flag;
    bool withSave;
    bool firstBuild;
  };
  const Case cases[] = {
      {"1\n1\n0", true, false},  // several lines: the last one counts
      {"0\n0\n1", true, true},
      {"0", false, true},        // closed during the first build's wait: build again
      {"1", true, true},
      {"0", true, false},
  };
  for (const auto& c : cases) {
    // Emptied for each case, or the save of the case before would still be there for a case that
    // needs none.
    fs::remove_all(docs);
    fs::create_directories(docs);
    shipAll();
    if (c.withSave) installedSave(builtGamedata());
    // Has to follow installedSave, which writes the flag 0 itself.
    putDoc("new.txt", c.flag);
    auto choice = core::chooseStart(*files);
    EXPECT_EQ(choice.firstBuild, c.firstBuild) << c.flag << " save " << c.withSave;
  }
}

TEST_F(Startup, LaterStartGoesToTheLogoAtOnce) {
  shipAll();
  installedSave(builtGamedata());
  putDoc("new.txt", "1\n0");
  start();
  EXPECT_EQ(scene(), "logoScreen");
  // A later start does not wait for a network answer, which is why the logo is there without any
  // advance of the clock.
  EXPECT_TRUE(net().probed().empty());
}

TEST_F(Startup, FlagOneWithASaveBuildsOnTheLoadedTable) {
  shipAll();
  Json old = builtGamedata();
  // A fresh table has neither firstGame nor gambitCount, and the key "custom" is unknown to it.
  // Finding all three afterwards proves that the build started from the loaded table. The score
  // and EwsTotal below are values the build sets anew, so they must not survive.
  old["firstGame"] = true;
  old["gambitCount"] = 3;
  old["custom"] = "kept";
  old["score"] = Json::parse("[500,0,0,0]");
  old["EwsTotal"] = 99;
  installedSave(old);
  core::Players oldPlayers;
  // Slots count from 1 in the typed table and from 0 in the JSON, so this name is looked up as [0]
  // further down.
  oldPlayers.storedPlayers[1] = "ANN";
  putDoc("players.json", oldPlayers.toJson().dump());
  putDoc("new.txt", "1");
  firstStartToLogo();
  const Json gd = docJson("gamedata.json");
  EXPECT_EQ(gd["firstGame"], true);
  EXPECT_EQ(gd["gambitCount"], 3);
  EXPECT_EQ(gd["custom"], "kept");
  EXPECT_EQ(gd["score"], Json::parse("[0,0,0,0]"));
  EXPECT_EQ(gd["EwsTotal"], 24);
  EXPECT_EQ(docJson("players.json")["storedPlayers"][0], "SLOT1");
  // The replaced players table is kept aside, never deleted.
  EXPECT_EQ(docJson("players.previous.json")["storedPlayers"][0], "ANN");
}

TEST_F(Startup, LaterStartWithoutGrowth) {
  shipAll();
  Json saved = builtGamedata();
  // The sensus file holds 14 records, so the update corrects 3 to 14. The correction is not
  // reported as growth: currentTotals.json still holds zeros.
  saved["totalSensus"] = 3;
  saved.erase("inPlay");
  installedSave(saved);
  // The saved and shipped easy totals are both 30, and the totals decide whether a file is
  // converted. Its content is not looked at, so this text stays.
  putDoc("easy.txt", "stale");
  start();
  EXPECT_EQ(docJson("currentTotals.json"), core::CurrentTotals{}.toJson());  // nine zeros
  Json expect = saved;
  expect["totalSensus"] = 14;
  expect["inPlay"] = false;
  // Comparing the whole table also catches a change to a key that the update should have left
  // alone.
  EXPECT_EQ(coretest::plain(docJson("gamedata.json")), coretest::plain(expect));
  EXPECT_EQ(doc("easy.txt"), "stale");  // not converted again
}

TEST_F(Startup, LaterStartWithGrowth) {
  Shipped s;
  s.easy = 40;
  shipAll(s);
  // The catchphrase line says 14 while the container holds 12 phrases.
  putRes("currentTotals.txt", "x\n40\nx\n31\nx\n32\nx\n14\nx\n25\nx\n6\nx\n7\nx\n8\n");
  putRes("totalPuzzles.txt", "12\n15\n");
  Json saved = builtGamedata();
  saved["totalPuzzles"] = 10;
  saved["totalCatch"] = 10;
  installedSave(saved);
  putDoc("easy.txt", "old");
  putDoc("medium.txt", "medium unchanged");
  start();
  const Json gd = docJson("gamedata.json");
  const Json ct = docJson("currentTotals.json");
  // The rise is the shipped total less the saved one: 40 - 30 = 10. The medium totals are both 31,
  // so that rise is 0 and the medium file is not touched.
  EXPECT_EQ(ct["newEasyQuestions"], 10);
  EXPECT_EQ(gd["totalEasyQuestions"], 40);
  EXPECT_EQ(core::countLines(*files, "easy.txt"), 200);
  EXPECT_EQ(doc("medium.txt"), "medium unchanged");
  EXPECT_EQ(ct["newMediumQuestions"], 0);
  // 3 is the difference between the two lines of totalPuzzles.txt, 15 - 12. It is not measured
  // from the saved total, which would give 15 - 10 = 5.
  EXPECT_EQ(ct["newPuzzles"], 3);
  EXPECT_EQ(gd["totalPuzzles"], 15);
  // The rise uses the shipped count, 14 - 10 = 4, while the total is taken from the phrases really
  // converted. The two therefore need not add up: 10 + 4 is not 12.
  EXPECT_EQ(ct["newCatch"], 4);
  EXPECT_EQ(gd["totalCatch"], 12);  // the lines of the new file
  EXPECT_EQ(gd["catchphraseData"].size(), 12u);
  EXPECT_EQ(ct["newTF"], 0);
  EXPECT_FALSE(hasDoc("easy.json"));
}

TEST_F(Startup, OlderSavesGainTheirMissingKeys) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    std::function<void(const Json&)> check;
    bool sensusConverted;
  };
  const Case cases[] = {
      {"no consensus list", [](Json& g) { g.erase("sensusAsked"); g["sensusCount"] = 7; },
       [](const Json& g) {
         // With the list missing, the count goes back from 7 to 1 along with it, so that both
         // describe the same fresh list. This is the one case here that also converts sensus.txt
         // again.
         EXPECT_EQ(g["sensusAsked"], Json::parse("[1]"));
         EXPECT_EQ(g["sensusCount"], 1);
       },
       true},
      {"consensus list as the number 1", [](Json& g) { g["sensusAsked"] = 1; g["sensusCount"] = 7; },
       [](const Json& g) {
         // A number in place of the list is repaired in the same way, but the key was there, so
         // the file is not converted again.
         EXPECT_EQ(g["sensusAsked"], Json::parse("[1]"));
         EXPECT_EQ(g["sensusCount"], 1);
       },
       false},
      {"consensus list kept", [](Json& g) { g["sensusAsked"] = Json::parse("[4,9]"); g["sensusCount"] = 3; },
       [](const Json& g) {
         EXPECT_EQ(g["sensusAsked"], Json::parse("[4,9]"));
         EXPECT_EQ(g["sensusCount"], 3);
       },
       false},
      {"side records", [](Json& g) { for (auto k : {"monkeyHighName", "monkeyHigh", "riverHighName", "riverHigh", "bugHighName", "bugHigh"}) g.erase(k); },
       [](const Json& g) {
         EXPECT_EQ(g["monkeyHighName"], "COMPUTER");
         EXPECT_EQ(g["bugHigh"], 10);
         EXPECT_EQ(g["riverHigh"], 10);
       },
       false},
      {"side records kept though some are missing", [](Json& g) { g["monkeyHighName"] = "ANN"; g.erase("bugHigh"); },
       [](const Json& g) {
         EXPECT_EQ(g["monkeyHighName"], "ANN");
         EXPECT_FALSE(g.contains("bugHigh"));
       },
       false},
      {"help flags", [](Json& g) { g.erase("conhelp"); g["wheelhelp"] = true; },
       [](const Json& g) {
         // The three help flags are added as a block when conhelp is missing, so a wheelhelp that
         // was already true goes back to false.
         EXPECT_EQ(g["conhelp"], false);
         EXPECT_EQ(g["wheelhelp"], false);
         EXPECT_EQ(g["catchhelp"], false);
       },
       false},
      {"help flags kept", [](Json& g) { g["conhelp"] = false; g["wheelhelp"] = true; g.erase("catchhelp"); },
       [](const Json& g) {
         EXPECT_EQ(g["wheelhelp"], true);
         EXPECT_FALSE(g.contains("catchhelp"));
       },
       false},
      {"notice", [](Json& g) { g.erase("notice"); }, [](const Json& g) { EXPECT_EQ(g["notice"], 0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(docs);
    fs::create_directories(docs);
    shipAll();
    Json saved = builtGamedata();
    c.edit(saved);
    installedSave(saved);
    // Replaces the valid file from installedSave with a marker, so that a conversion can be told
    // from a file left alone.
    putDoc("sensus.txt", "stale consensus");
    core::Gamedata gd = core::Gamedata::fromJson(saved);
    core::contentUpdate(*files, gd);
    const Json out = gd.toJson();
    c.check(out);
    EXPECT_EQ(doc("sensus.txt") != "stale consensus", c.sensusConverted);
    // The total is counted from the document, not from the saved number. A converted file gives
    // 14, while the single marker line is less than one five-line record and gives 0.
    EXPECT_EQ(out["totalSensus"], c.sensusConverted ? 14 : 0);
  }
}

TEST_F(Startup, UnreadableGamedataIsKeptAsideAndTheSaveBuiltAgain) {
  // Four ways to be unusable: cut off, empty, not JSON, and valid JSON that is an array where the
  // table must be an object.
  const char* bad[] = {R"({"score":[1,2,3)", "", "not json at all", "[1,2,3]"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    fs::remove_all(docs);
    fs::create_directories(docs);
    shipAll();
    installedSave(builtGamedata());
    putDoc("gamedata.json", text);
    // Cleared after the set-up, so the error found below was logged for this text and not for an
    // earlier one.
    logged.clear();
    auto choice = core::chooseStart(*files);
    // The flag says 0, but without a usable save there is nothing to update, so a first build is
    // chosen.
    EXPECT_TRUE(choice.firstBuild);
    EXPECT_TRUE(loggedLine("gamedata.json", eng::LogLevel::error));
    EXPECT_EQ(doc("gamedata.unreadable.json"), text);
    EXPECT_FALSE(hasDoc("gamedata.json"));
  }
  // A second bad file does not replace the first one kept aside.
  putDoc("gamedata.json", "again");
  core::chooseStart(*files);
  // The loop empties the documents for each text, so the file kept aside at this point is the one
  // from its last text.
  EXPECT_EQ(doc("gamedata.unreadable.json"), "[1,2,3]");
  EXPECT_EQ(doc("gamedata.unreadable2.json"), "again");
}

TEST_F(Startup, UnreadablePlayersAtALaterStartIsKeptAsideAndRebuilt) {
  const char* bad[] = {R"({"storedPlayers":["A",)", "", "<html>"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    fs::remove_all(docs);
    fs::create_directories(docs);
    shipAll();
    installedSave(builtGamedata());
    putDoc("players.json", text);
    logged.clear();
    core::ensurePlayers(*files);
    EXPECT_TRUE(loggedLine("players.json", eng::LogLevel::error));
    EXPECT_EQ(doc("players.unreadable.json"), text);
    // The new table is built from the shipped names, not from defaults or from what could be read
    // of the broken file.
    EXPECT_EQ(docJson("players.json")["storedPlayers"][3], "SLOT4");
  }
}

TEST_F(Startup, FlagWithoutZeroOrOne) {
  shipAll();
  installedSave(builtGamedata());
  putDoc("new.txt", "0\n7");
  auto choice = core::chooseStart(*files);
  EXPECT_FALSE(choice.firstBuild);  // a readable save is updated, not rebuilt
  // The last line, 7, decides nothing. The old flag file is kept aside whole and a plain 0 takes
  // its place, so the next start reads a valid flag.
  EXPECT_EQ(doc("new.unreadable.txt"), "0\n7");
  EXPECT_EQ(doc("new.txt"), "0");
  EXPECT_TRUE(loggedLine("new.txt"));
}

TEST_F(Startup, MissingResourceFlag) {
  shipAll();
  fs::remove(res / "new.txt");
  start();
  EXPECT_TRUE(loggedLine("new.txt", eng::LogLevel::error));
  // With no flag to copy, the start writes 0 by itself. That alone would mean a later start; the
  // missing save is what still leads to the first build and its probe.
  EXPECT_EQ(doc("new.txt"), "0");
  EXPECT_EQ(net().probed().size(), 1u);  // no save: a first build all the same
  h->advance(core::firstBuildWaitMs + 100);
  EXPECT_EQ(scene(), "logoScreen");
}

TEST_F(Startup, BrokenContainerIsRefusedWithoutLosingTheRest) {
  shipAll();
  putRes("hard.json", R"({"lineCount":2,"line":[[3,65,66],[9,68]]})");
  firstStartToLogo();
  EXPECT_TRUE(loggedLine("hard.json", eng::LogLevel::error));
  // One bad line refuses the whole container: no partial text file is written, and the kind's
  // total is 0 while the other kinds keep theirs.
  EXPECT_FALSE(hasDoc("hard.txt"));
  EXPECT_FALSE(hasDoc("hard.json"));
  EXPECT_EQ(docJson("gamedata.json")["totalHardQuestions"], 0);
  EXPECT_EQ(docJson("gamedata.json")["totalMediumQuestions"], 31);
  EXPECT_EQ(scene(), "logoScreen");

  // At a later start a grown but broken container keeps the old file and total.
  putRes("currentTotals.txt", "x\n30\nx\n31\nx\n40\nx\n12\nx\n25\nx\n6\nx\n7\nx\n8\n");
  putDoc("hard.txt", "old hard");
  core::Gamedata gd = *core::Gamedata::load(*files);
  // The first build above saved 0 for this kind, so the total is set by hand to stand for a save
  // with 32 working questions.
  gd.totalHardQuestions = 32;
  auto rises = core::contentUpdate(*files, gd);
  EXPECT_EQ(doc("hard.txt"), "old hard");
  EXPECT_EQ(gd.totalHardQuestions, 32);
  // 40 shipped against 32 saved would be a rise of 8, but nothing was converted, so none is
  // reported and total and file still match.
  EXPECT_EQ(rises.newHardQuestions, 0);
}

}  // namespace
