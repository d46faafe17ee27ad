// A one-player AZTEC game at a shop turn, saved in a fresh documents directory with `GUI`
// loaded, ready for an arcade game to be entered; readers of what the game shows and saved; and
// the test game of the frame's own tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "arcade/frame.h"
#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace arcade_test {

inline core::Gamedata shopTurn(int level) {
  core::Gamedata gd;
  gd.player1 = true;
  gd.numberOfPlayers = 1;
  gd.startingPlayers = 1;
  gd.currentlyPlaying = 1;
  gd.difficultyLevel = core::AZTEC;
  gd.level = level;
  gd.inPlay = true;
  gd.firstGame = false;
  gd.levelComplete = true;
  gd.GBS = true;
  gd.hint = false;
  gd.score[1] = 25000;
  gd.lives[1] = 3;
  gd.Pass[1] = 2;
  return gd;
}

// The test game: the frame with a 100 ms tick (the clock runs out 6 s after the intro), the
// monkey run's record keys, and points given by the test. `pads` builds the direction pads.
struct TestGameSetup {
  bool pads = false;
  arcade::PadOptions padOptions;
  std::function<void(arcade::SideGame&)> onEnter;
};
TestGameSetup& testGameSetup();
void givePoints(eng::Scene* scene, int n);
arcade::DirectionPads* testPads(eng::Scene* scene);

class ArcadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::installDevice(h.app());
    h.stubScene("shopRound");
    h.stubScene("menu");
  }
  void TearDown() override {
    core::releaseDevice();
    core::guiTeardown();
    testGameSetup() = {};
  }
  // Saves the game, loads `GUI`, seeds the random generator and enters the scene.
  void start(const std::string& scene, const core::Gamedata& gd, uint32_t seed = 3, bool loadGui = true) {
    h.writeTable("gamedata.json", gd.toJson());
    core::Players p;
    p.currentPlayers[1] = "ANNA";
    p.storedPlayers[1] = "ANNA";
    h.writeTable("players.json", p.toJson());
    if (loadGui) core::loadGUI().show();
    h.app().seed(seed);
    h.enter(scene);
  }
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  std::string text(const std::string& name) {
    auto t = h.app().stage().findAs<eng::Text>(name);
    return t ? t->text() : "<none: " + name + ">";
  }
  core::GUIGroup& gui() { return *core::GUI(); }
  size_t plays(const std::string& file, int channel = 0) {
    size_t n = 0;
    for (const auto& e : h.audioLog())
      if (e.op == "play" && e.file == file && (channel == 0 || e.channel == channel)) ++n;
    return n;
  }
  int face() {
    for (int i = 1; i <= 61; ++i)
      if (gui().clocks[i]->isVisible) return i;
    return 0;
  }
  void press(const std::string& name, eng::Phase phase) {
    auto at = h.find(name)->contentCenter();
    h.app().touch(phase, at.x, at.y);
    h.frame();
  }
  template <class T>
  T* current() {
    return dynamic_cast<T*>(h.app().scenes().current());
  }
  testing_support::Harness h;
};

}  // namespace arcade_test
