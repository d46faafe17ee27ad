// Damaged layout files: each is refused with one log line, and its game still runs its clock to
// the end and back to the shop, winning nothing, instead of reading past what the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "arcade/mazes_fixture.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// A resource directory like the built one but for the files given, which hold `text`.
struct DamagedResources {
  testing_support::TempDir dir;
  explicit DamagedResources(const std::map<std::string, std::string>& files) {
    for (const auto& e : fs::directory_iterator(PALVIRON_RES_DIR))
      if (!files.count(e.path().filename().string())) fs::create_symlink(e.path(), dir.path() / e.path().filename());
    for (const auto& [name, text] : files) std::ofstream(dir.path() / name, std::ios::binary) << text;
  }
};

struct Outcome {
  std::vector<std::string> errors;
  std::string scene;
  core::Money score = 0;
};

Outcome play(const fs::path& res, const std::string& scene, double ms) {
  Outcome r;
  eng::setLogSink([&](eng::LogLevel l, const std::string& m) {
    if (l == eng::LogLevel::error) r.errors.push_back(m);
  });
  {
    testing_support::Harness h({.resourceDir = res});
    core::installDevice(h.app());
    h.stubScene("shopRound");
    h.writeTable("gamedata.json", mazes_test::egyptShop(scene == "pacMark" ? 9 : 12).toJson());
    h.writeTable("players.json", core::Players{}.toJson());
    core::loadGUI().show();
    h.enter(scene);
    // The player presses every pad and zone now and then.
    for (double t = 0; t < ms; t += 500) {
      for (const char* n : {"leftButton", "upButton", "forwardZone", "rightZone"}) h.tap(n);
      h.advance(500);
    }
    r.scene = h.scene();
    r.score = core::Gamedata::fromJson(*h.table("gamedata.json")).score[1];
    core::releaseDevice();
    core::guiTeardown();
  }
  eng::setLogSink(nullptr);
  return r;
}

}  // namespace

TEST(MazeFilesRefused, AreLoggedOnceAndTheGamesRunTheirClockWithNothingWon) {
  DamagedResources res({{"maze2.txt", "001002\n5\n"}, {"pacMaze.txt", "1\n2\nx\n"}, {"pacPath1.txt", ""}});
  Outcome maze = play(res.dir.path(), "egyptMaze", 15000 + 150000 + 5000);
  ASSERT_EQ(maze.errors.size(), 1u);
  EXPECT_NE(maze.errors[0].find("maze2.txt refused"), std::string::npos) << maze.errors[0];
  EXPECT_EQ(maze.scene, "shopRound");
  EXPECT_EQ(maze.score, 25000);

  Outcome chase = play(res.dir.path(), "pacMark", 5000 + 132000 + 8000);
  ASSERT_EQ(chase.errors.size(), 2u);
  EXPECT_NE(chase.errors[0].find("pacMaze.txt refused"), std::string::npos) << chase.errors[0];
  EXPECT_NE(chase.errors[1].find("pacPath1.txt refused"), std::string::npos) << chase.errors[1];
  EXPECT_EQ(chase.scene, "shopRound");
  EXPECT_EQ(chase.score, 25000);
}
