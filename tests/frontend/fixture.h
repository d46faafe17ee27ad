// A fresh save on a headless app, for the front end's scene tests: the tables are adjusted, then
// a scene is entered and driven by taps, keys and time.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "core/QuitAppExit.h"
#include "core/Stats.h"
#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "core/world.h"
#include "support/harness.h"

namespace fetest {

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    h.freshSave();
    editGamedata([](core::Gamedata& g) { g.new_ = false; });
    core::CurrentTotals none;
    ASSERT_TRUE(none.save(h.app().files()));
  }
  void TearDown() override {
    core::world::release();
    core::Stats::release();
    if (core::GUI()) core::guiTeardown();
    if (core::QuitAppExit::loaded()) {
      core::QuitAppExit::load().remVar();
      core::QuitAppExit::unload();
    }
    core::pauseGame = nullptr;
    core::resumeGame = nullptr;
  }

  core::Gamedata gd() { return *core::Gamedata::load(h.app().files()); }
  core::Players pl() { return *core::Players::load(h.app().files()); }
  void editGamedata(const std::function<void(core::Gamedata&)>& fn) {
    auto g = gd();
    fn(g);
    ASSERT_TRUE(g.save(h.app().files()));
  }
  void editPlayers(const std::function<void(core::Players&)>& fn) {
    auto p = pl();
    fn(p);
    ASSERT_TRUE(p.save(h.app().files()));
  }
  eng::ScriptedTransport& net() { return *h.app().net().scripted(); }
  double alphaOf(const std::string& name) {
    auto o = h.find(name);
    return o ? o->alpha : -1;
  }
  // Runs the clock until the scene is `name` or `ms` have passed; returns the time it took.
  double until(const std::string& name, double ms) {
    double t = 0;
    while (h.scene() != name && t < ms) {
      h.advance(10);
      t += 10;
    }
    return t;
  }

  testing_support::Harness h;
};

}  // namespace fetest
