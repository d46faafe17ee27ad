// The maze games' scene tests: a one-player EGYPT game at a shop turn with `GUI` loaded, and
// readers of what a game shows, plays and saved.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "arcade/egyptMaze/rules.h"
#include "arcade/pacMark/rules.h"
#include "arcade/fixture.h"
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
  core::Gamedata gd = arcade_test::shopTurn(level);
  gd.difficultyLevel = 2;
  return gd;
}

// The side games' fixture with what the maze tests read besides: the clock since entry, touches
// with their own finger, the scene's own moves, positions, the view on show.
class MazeGames : public arcade_test::ArcadeTest {
 protected:
  void start(const std::string& scene, const core::Gamedata& gd) {
    ArcadeTest::start(scene, gd);
    t0 = h.app().now();
  }
  // Advances the clock to `ms` after entry.
  void until(double ms) { h.advance(t0 + ms - h.app().now()); }
  double t0 = 0;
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
  const double W = h.app().contentWidth(), H = h.app().contentHeight();
  // Walks `path` from its entry `from` to its entry `to` by the zones: a turn to the right until
  // the next cell is ahead, then a step (450 ms).
  void walk(const std::vector<int>& path, size_t from, size_t to, int& facing) {
    for (size_t i = from + 1; i <= to; ++i) {
      while (arcade::egyptMaze::neighbour(path[i - 1], facing) != path[i]) {
        h.tap("rightZone");
        facing = arcade::egyptMaze::turnRight(facing);
      }
      h.tap("forwardZone");
      h.advance(460);
    }
  }
};

}  // namespace mazes_test
