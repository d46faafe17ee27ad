// A one-player AZTEC game saved in a fresh documents directory, `GUI` loaded, ready for the prize
// wheel or the box game to be entered; and readers of what the round saved.
#pragma once
#include <gtest/gtest.h>

#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/jackpot.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace wheelbox_test {

inline core::Gamedata oneGame(int level) {
  core::Gamedata gd;
  gd.player1 = true;
  gd.numberOfPlayers = 1;
  gd.startingPlayers = 1;
  gd.currentlyPlaying = 1;
  gd.difficultyLevel = core::AZTEC;
  gd.level = level;
  gd.inPlay = true;
  gd.firstGame = false;
  gd.hint = false;
  gd.score[1] = 12000;
  return gd;
}

class RoundTest : public ::testing::Test {
 protected:
  void SetUp() override { core::installDevice(h.app()); }
  void TearDown() override {
    core::releaseDevice();
    core::jackpot::unload();
    core::guiTeardown();
  }
  // Saves the game, loads `GUI`, seeds the random generator and enters the scene.
  void start(const std::string& scene, const core::Gamedata& gd, uint32_t seed) {
    h.writeTable("gamedata.json", gd.toJson());
    h.writeTable("players.json", core::Players().toJson());
    core::loadGUI().show();
    h.app().seed(seed);
    h.enter(scene);
  }
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  core::Players savedPlayers() { return core::Players::fromJson(*h.table("players.json")); }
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
  testing_support::Harness h;
};

}  // namespace wheelbox_test
