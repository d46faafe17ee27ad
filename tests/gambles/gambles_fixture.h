// A shop game entered headless: a game saved at the shop turn of its pyramid, `GUI` loaded, the
// shop stubbed so that what the game saved for it can be read back.
#pragma once
#include <gtest/gtest.h>

#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/jackpot.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace gambles_test {

// One player (`players` 1) or a game started by several players in which slot 2 plays.
inline core::Gamedata shopTurn(int difficulty, int players, core::Money money) {
  core::Gamedata gd;
  gd.player1 = true;
  gd.player2 = players > 1;
  gd.numberOfPlayers = players;
  gd.startingPlayers = players;
  gd.currentlyPlaying = players > 1 ? 2 : 1;
  gd.difficultyLevel = difficulty;
  gd.multiDiff = players > 1 ? difficulty : 0;
  gd.level = 5;
  gd.inPlay = true;
  gd.firstGame = false;
  gd.hint = false;
  gd.levelComplete = true;
  gd.score[gd.currentlyPlaying] = money;
  gd.lives[gd.currentlyPlaying] = 3;
  gd.Pass[gd.currentlyPlaying] = 2;
  gd.shopCard[gd.currentlyPlaying] = 0;
  return gd;
}

class GambleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::installDevice(h.app());
    h.stubScene("shopRound");
  }
  void TearDown() override {
    core::releaseDevice();
    core::jackpot::unload();
    core::guiTeardown();
  }
  void save(const core::Gamedata& gd) {
    h.writeTable("gamedata.json", gd.toJson());
    h.writeTable("players.json", core::Players().toJson());
  }
  void start(const std::string& scene, const core::Gamedata& gd) {
    save(gd);
    slot = gd.currentlyPlaying;
    core::loadGUI().show();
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
  // A touch of one phase at the centre of a shown object.
  void touch(const std::string& name, eng::Phase phase) {
    auto obj = h.find(name, true);
    ASSERT_TRUE(obj) << name << " is not shown";
    const auto c = obj->contentCenter();
    h.app().touch(phase, c.x, c.y);
    h.frame();
  }
  testing_support::Harness h;
  int slot = 1;
};

}  // namespace gambles_test
