// A fresh save on the virtual clock for the puzzle rounds' scene tests: the players, pyramid and
// level a test chooses, the scenes a round hands over to replaced by plain ones (so the saved
// tables stay as the round left them), and helpers that read the round's pieces and the frame's
// clock.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/scene.h"
#include "puzzles/frame.h"
#include "support/harness.h"

namespace puzzles_test {

class PuzzleTest : public ::testing::Test {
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

  // A saved game of `players` players (slots 1 up), `slot` to play, on pyramid d at `level`,
  // every slot with 3 lives and 2 of each token, $10 a second and an empty rate bar.
  core::Gamedata game(int d = 1, int level = 4, int players = 1, int slot = 1) {
    auto gd = saved();
    gd.player1 = players >= 1;
    gd.player2 = players >= 2;
    gd.player3 = players >= 3;
    gd.player4 = players >= 4;
    gd.numberOfPlayers = gd.startingPlayers = players;
    gd.currentlyPlaying = slot;
    gd.difficultyLevel = d;
    gd.multiDiff = players > 1 ? d : 0;
    gd.level = level;
    gd.firstGame = false;
    gd.firstQ = true;
    gd.hint = false;
    gd.GBS = false;
    gd.GameOver = false;
    gd.puzzleCounter = 1;
    for (int s : core::everySlot) {
      gd.lives[s] = 3;
      gd.Pass[s] = gd.clue[s] = gd.timeRewind[s] = 2;
      gd.score[s] = 0;
      gd.perSec[s] = 10;
      gd.perSecBar[s] = 2;
    }
    return gd;
  }
  void start(const std::string& scene, const core::Gamedata& gd) {
    gd.save(h.app().files());
    h.enter(scene);
    ASSERT_EQ(h.scene(), scene);
  }
  puzzles::PuzzleRound* round() { return dynamic_cast<puzzles::PuzzleRound*>(h.app().scenes().current()); }
  int position() {
    auto* r = round();
    return r ? r->clock.position() : 0;
  }
  // The clock face shown (1 to 61), 0 when none or several show.
  int faceShown() {
    auto* gui = core::GUI();
    int shown = 0;
    for (int i = 1; i <= 61; ++i)
      if (gui && gui->clocks[i] && gui->clocks[i]->isVisible) shown = shown ? -1 : i;
    return shown < 0 ? 0 : shown;
  }
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  core::Players savedPlayers() { return core::Players::fromJson(*h.table("players.json")); }
  int plays(const std::string& file) { return static_cast<int>(h.countAudio("play", file)); }
  // Advances in frames until the scene changes, at most `limitMs`; returns the time it took.
  double untilSceneChange(double limitMs) {
    const std::string now = h.scene();
    double t = 0;
    while (t < limitMs && h.scene() == now) {
      h.advance(10);
      t += 10;
    }
    return t;
  }

  testing_support::Harness h;
};

}  // namespace puzzles_test
