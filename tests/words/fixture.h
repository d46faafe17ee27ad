// A fresh save on the virtual clock for the word rounds' scene tests: one player in slot 1 on the
// pyramid and level a test chooses, the scenes a round hands over to replaced by plain ones
// (so the saved tables stay as the round left them), and helpers that read the round's pieces.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/text.h"
#include "engine/scene.h"
#include "support/harness.h"

namespace words_test {

class WordRound : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* s : {"levelScreen", "menu", "quickStart"}) h.stubScene(s);
    core::installDevice(h.app());
    h.freshSave();
  }
  void TearDown() override {
    core::releaseDevice();
    core::guiTeardown();
  }

  // The saved game, set up for one player in slot 1 with 3 lives, 2 of each token and the help
  // plaques already seen.
  core::Gamedata game(int d, int level) {
    auto gd = saved();
    gd.player1 = true;
    gd.player2 = gd.player3 = gd.player4 = false;
    gd.numberOfPlayers = 1;
    gd.startingPlayers = 1;
    gd.currentlyPlaying = 1;
    gd.difficultyLevel = d;
    gd.multiDiff = 0;
    gd.level = level;
    gd.firstGame = false;
    gd.firstQ = true;
    gd.hint = false;
    gd.conhelp = gd.catchhelp = true;
    gd.lives[1] = 3;
    gd.Pass[1] = gd.clue[1] = gd.timeRewind[1] = 2;
    gd.score[1] = 0;
    gd.perSec[1] = 10;
    gd.perSecBar[1] = 2;
    return gd;
  }
  core::Gamedata bonusGame(core::Gamedata gd) {
    gd.firstGame = true;
    gd.numberOfPlayers = 0;
    gd.lives[1] = 5;
    return gd;
  }
  void start(const std::string& scene, const core::Gamedata& gd) {
    gd.save(h.app().files());
    h.enter(scene);
    ASSERT_EQ(h.scene(), scene);
  }
  // The skill wheel stopped and its multiplier grown: the round's start step has run.
  void spin() {
    ASSERT_TRUE(h.tap("skillInner"));
    h.advance(2100);
  }
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  core::Players savedPlayers() { return core::Players::fromJson(*h.table("players.json")); }
  std::string text(const std::string& name) {
    auto t = h.app().stage().findAs<eng::Text>(name);
    return t ? t->text() : std::string();
  }
  int plays(const std::string& file) { return static_cast<int>(h.countAudio("play", file)); }
  // Line n (from 1) of a documents file.
  std::string docLine(const std::string& file, int n) {
    std::istringstream in(h.readDoc(file).value_or(""));
    std::string line;
    for (int i = 1; std::getline(in, line); ++i)
      if (i == n) return line;
    return {};
  }

  testing_support::Harness h;
};

}  // namespace words_test
