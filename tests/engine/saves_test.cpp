// The table store's background saves: a load sees a save still on its way, saves of one table
// and across tables reach the disk in the order given, suspend and the end of the app or of the
// store wait for them, another change of a file waits for its save, and a kill at any moment of
// the writing leaves a whole table, old or new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/saveQueue.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using eng::Json;
using testing_support::TempDir;

namespace {

// The file as it stands on the disk: read through a store of its own, which has nothing pending.
std::string onDisk(const fs::path& p) {
  return eng::Files(p.parent_path(), p.parent_path()).read(eng::Dir::documents, p.filename()).value_or("");
}

Json table(int n) { return Json{{"n", n}}; }

}  // namespace

TEST(Saves, ALoadSeesItsOwnPendingSave) {
  TempDir dir;
  eng::Files files(dir.path(), dir.path());
  ASSERT_TRUE(files.saveTable("gamedata.json", table(1)));
  files.flush();
  files.saveQueue().slowForTest(300);
  ASSERT_TRUE(files.saveTable("gamedata.json", table(2)));
  ASSERT_TRUE(files.saveTable("players.json", table(7)));
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "gamedata.json"))["n"], 1) << "the disk still holds the old table";
  EXPECT_FALSE(fs::exists(dir.path() / "players.json"));
  EXPECT_EQ((*files.loadTable("gamedata.json"))["n"], 2);
  EXPECT_EQ((*files.loadTable("players.json"))["n"], 7);
  EXPECT_TRUE(files.exists(eng::Dir::documents, "players.json"));
  EXPECT_EQ(Json::parse(*files.read(eng::Dir::documents, "players.json"))["n"], 7);
  EXPECT_GE(files.pendingSaves(), 1u);
  files.flush();
  EXPECT_EQ(files.pendingSaves(), 0u);
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "gamedata.json"))["n"], 2);
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 7);
}

TEST(Saves, SavesReachTheDiskInTheOrderGiven) {
  TempDir dir;
  eng::Files files(dir.path(), dir.path());
  std::mutex m;
  std::vector<std::string> written;
  files.saveQueue().onWrittenForTest([&](const std::string& name) {
    std::lock_guard lock(m);
    written.push_back(name);
  });
  files.saveQueue().slowForTest(20);
  const std::vector<std::string> order{"gamedata.json", "players.json", "gamedata.json", "currentTotals.json",
                                       "players.json"};
  for (size_t i = 0; i < order.size(); ++i) files.saveTable(order[i], table(int(i)));
  for (int n = 10; n <= 30; ++n) files.saveTable("gamedata.json", table(n));  // one after another
  files.flush();
  ASSERT_GE(written.size(), order.size() + 1);
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + order.size()), order)
      << "no save overtakes another";
  for (size_t i = order.size(); i < written.size(); ++i) EXPECT_EQ(written[i], "gamedata.json");
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "gamedata.json"))["n"], 30) << "the last save of a table stands";
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 4);

  // A plain write or a removal of a file with a save on its way comes after that save.
  files.saveTable("players.json", table(99));
  ASSERT_TRUE(files.write("players.json", "{\"n\":100}"));
  files.saveTable("currentTotals.json", table(5));
  ASSERT_TRUE(files.remove("currentTotals.json"));
  files.flush();
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 100);
  EXPECT_FALSE(fs::exists(dir.path() / "currentTotals.json"));
}

TEST(Saves, SuspendAndTheEndOfTheAppOrTheStoreWaitForEverySave) {
  struct Case {
    const char* what;
    std::function<void(std::unique_ptr<eng::App>&)> act;
  } cases[] = {
      {"suspend", [](std::unique_ptr<eng::App>& app) { app->suspend(); }},
      {"the app's end", [](std::unique_ptr<eng::App>& app) { app.reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir docs;
    eng::AppOptions o;
    o.resourceDir = PALVIRON_RES_DIR;
    o.documentsDir = docs.path();
    auto app = std::make_unique<eng::App>(o);
    app->files().saveQueue().slowForTest(150);
    app->files().saveTable("gamedata.json", table(1));
    app->files().saveTable("players.json", table(2));
    c.act(app);
    EXPECT_EQ(onDisk(docs.path() / "gamedata.json"), "{\"n\":1}");
    EXPECT_EQ(onDisk(docs.path() / "players.json"), "{\"n\":2}");
  }
  TempDir dir;
  {
    eng::Files files(dir.path(), dir.path());
    files.saveQueue().slowForTest(150);
    files.saveTable("gamedata.json", table(3));
  }
  EXPECT_EQ(onDisk(dir.path() / "gamedata.json"), "{\"n\":3}") << "the store's end";
}

TEST(Saves, AKillAtAnyMomentOfTheWritingLeavesAWholeTable) {
  TempDir dir;
  const std::string pad(1 << 20, 'x');  // a megabyte, so that kills land inside writes
  std::mt19937 rng(7);
  int seen = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      eng::Files files(dir.path(), dir.path());
      for (int n = round * 100000;; ++n) {
        files.saveTable("gamedata.json", Json{{"n", n}, {"pad", pad}});
        if (files.pendingSaves() > 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 60)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!fs::exists(dir.path() / "gamedata.json")) continue;  // killed before the first rename
    ++seen;
    eng::Files files(dir.path(), dir.path());
    auto t = files.loadTable("gamedata.json", 4u << 20);
    ASSERT_TRUE(t) << "round " << round;
    EXPECT_TRUE((*t)["n"].is_number());
    EXPECT_EQ((*t)["pad"].get<std::string>().size(), pad.size());
  }
  EXPECT_GT(seen, 0);
}

TEST(Saves, AFailedWriteIsLoggedOnceWithItsCauseAndTriedAgainWithTheNextSave) {
  TempDir dir;
  std::mutex m;
  std::vector<std::string> errors, infos;
  eng::setLogSink([&](eng::LogLevel l, const std::string& s) {
    std::lock_guard lock(m);
    (l == eng::LogLevel::error ? errors : infos).push_back(s);
  });
  {
    eng::Files files(dir.path(), dir.path());
    ASSERT_TRUE(files.saveTable("gamedata.json", table(1)));
    files.flush();
    files.saveQueue().failWritesForTest("No space left on device");
    for (int n = 2; n <= 4; ++n) {
      ASSERT_TRUE(files.saveTable("gamedata.json", table(n)));
      files.flush();
    }
    EXPECT_EQ(Json::parse(onDisk(dir.path() / "gamedata.json"))["n"], 1) << "the old file stays whole";
    EXPECT_EQ((*files.loadTable("gamedata.json"))["n"], 4) << "the game goes on with what it saved";
    ASSERT_EQ(errors.size(), 1u) << "once, however often it fails";
    EXPECT_NE(errors[0].find("gamedata.json"), std::string::npos);
    EXPECT_NE(errors[0].find("No space left on device"), std::string::npos);

    // The disk has room again: the next save, of another table, brings the failed one along.
    files.saveQueue().failWritesForTest("");
    ASSERT_TRUE(files.saveTable("players.json", table(9)));
    files.flush();
    EXPECT_EQ(Json::parse(onDisk(dir.path() / "gamedata.json"))["n"], 4);
    EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 9);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& s) {
      return s.find("\"gamedata.json\" is saved again") != std::string::npos;
    }));
  }

  // A real refusal of the disk: the temporary's place is taken by a directory that cannot go.
  errors.clear();
  {
    eng::Files files(dir.path(), dir.path());
    fs::create_directories(dir.path() / "players.json.tmp" / "in the way");
    ASSERT_TRUE(files.saveTable("players.json", table(10)));
    ASSERT_TRUE(files.saveTable("gamedata.json", table(11)));
    files.flush();
    ASSERT_TRUE(files.saveTable("players.json", table(12)));
    files.flush();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("players.json"), std::string::npos);
    EXPECT_NE(errors[0].find("Is a directory"), std::string::npos) << errors[0];
    EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 9);
    EXPECT_EQ(Json::parse(onDisk(dir.path() / "gamedata.json"))["n"], 11) << "the other table is saved";
    fs::remove_all(dir.path() / "players.json.tmp");
    ASSERT_TRUE(files.saveTable("gamedata.json", table(13)));
    files.flush();
    EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 12);
  }
  eng::setLogSink(nullptr);
}

TEST(Saves, PlainWritesRemovalsAndRenamesWaitOnlyForTheirOwnFile) {
  TempDir dir;
  eng::Files files(dir.path(), dir.path());
  ASSERT_TRUE(files.write("a.txt", "old"));
  files.flush();
  files.saveQueue().slowForTest(200);
  // A plain write is handed to the writer too: the frame does not sync it.
  ASSERT_TRUE(files.write("a.txt", "new"));
  ASSERT_TRUE(files.saveTable("players.json", table(1)));
  EXPECT_EQ(*files.read(eng::Dir::documents, "a.txt"), "new");
  EXPECT_EQ(onDisk(dir.path() / "a.txt"), "old");
  ASSERT_TRUE(files.remove("a.txt"));
  EXPECT_FALSE(files.exists(eng::Dir::documents, "a.txt")) << "a removal on its way is seen at once";
  EXPECT_FALSE(files.read(eng::Dir::documents, "a.txt"));
  EXPECT_FALSE(files.remove("a.txt"));

  // A file with nothing pending is renamed at once, the other files' saves still on their way.
  std::ofstream(dir.path() / "b.txt") << "b";
  ASSERT_TRUE(files.rename("b.txt", "c.txt"));
  EXPECT_GE(files.pendingSaves(), 1u);
  EXPECT_EQ(onDisk(dir.path() / "c.txt"), "b");
  files.flush();
  EXPECT_FALSE(fs::exists(dir.path() / "a.txt"));
  EXPECT_EQ(Json::parse(onDisk(dir.path() / "players.json"))["n"], 1);
}
