// The maze games' scene tests: a one-player EGYPT game at a shop turn with `GUI` loaded, and
// readers of what a game shows, plays and saved.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "arcade/egyptMaze/rules.h"
#include "arcade/pacMark/rules.h"
#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/app.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace mazes_test {

namespace pm = arcade::pacMark;
namespace em = arcade::egyptMaze;

inline std::string resource(const std::string& name) {
  std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A one-player EGYPT game at the shop after `level`, with the ticket paid.
inline core::Gamedata egyptShop(int level) {
  core::Gamedata gd;
  gd.player1 = true;
  gd.numberOfPlayers = 1;
  gd.startingPlayers = 1;
  gd.currentlyPlaying = 1;
  gd.difficultyLevel = 2;
  gd.level = level;
  gd.inPlay = true;
  gd.firstGame = false;
  gd.GBS = true;
  gd.hint = false;
  gd.score[1] = 25000;
  gd.lives[1] = 3;
  gd.Pass[1] = 2;
  return gd;
}

class MazeGames : public ::testing::Test {
 protected:
  void SetUp() override {
    core::installDevice(h.app());
    h.stubScene("shopRound");
  }
  void TearDown() override {
    core::releaseDevice();
    core::guiTeardown();
  }
  void start(const std::string& scene, const core::Gamedata& gd) {
    h.writeTable("gamedata.json", gd.toJson());
    core::Players p;
    p.currentPlayers[1] = p.storedPlayers[1] = "ANNA";
    h.writeTable("players.json", p.toJson());
    core::loadGUI().show();
    h.enter(scene);
    t0 = h.app().now();
  }
  // Advances the clock to `ms` after entry.
  void until(double ms) { h.advance(t0 + ms - h.app().now()); }
  double t0 = 0;
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  std::string text(const std::string& name) {
    auto t = h.app().stage().findAs<eng::Text>(name);
    return t ? t->text() : "<none>";
  }
  size_t plays(const std::string& file, int channel = 0) {
    size_t n = 0;
    for (const auto& e : h.audioLog())
      if (e.op == "play" && e.file == file && (channel == 0 || e.channel == channel)) ++n;
    return n;
  }
  void touch(const std::string& name, eng::Phase phase, int id = 0) {
    auto at = h.find(name)->contentCenter();
    h.app().touch(phase, at.x, at.y, id);
    h.frame();
  }
  // Plays the scene's own moves towards a win until `done` holds or `ms` have passed.
  bool playUntil(const std::function<bool()>& done, double ms) {
    for (double t = 0; t < ms; t += 100) {
      if (done()) return true;
      auto* s = h.app().scenes().current();
      if (!s) return false;
      for (const auto& name : s->playMoves(true)) h.tap(name);
      h.advance(100);
    }
    return done();
  }
  eng::Vec2 at(const std::string& name) {
    auto o = h.find(name);
    return o ? eng::Vec2{o->x, o->y} : eng::Vec2{-1, -1};
  }
  int shownView() {
    int shown = 0;
    for (int n = 1; n <= em::kPictures; ++n)
      if (h.shown("view" + std::to_string(n))) {
        EXPECT_EQ(shown, 0) << "two views at once";
        shown = n;
      }
    return shown;
  }
  size_t count(const std::string& name) {
    size_t n = 0;
    std::function<void(const eng::DisplayObject&)> walk = [&](const eng::DisplayObject& o) {
      if (o.name == name) ++n;
      if (auto* g = dynamic_cast<const eng::Group*>(&o))
        for (const auto& c : g->children()) walk(*c);
    };
    walk(h.app().stage());
    return n;
  }
  testing_support::Harness h{{.screenWidth = 1422, .screenHeight = 800}};
  const double W = 1422, H = 800;
};

}  // namespace mazes_test
