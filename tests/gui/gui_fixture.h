// A headless app with a saved `gamedata` and the shared display loaded from it.
#pragma once
#include <functional>
#include <string>

#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "support/harness.h"

namespace gui_test {

struct Screen {
  int w = 1920, h = 1080;
};
inline constexpr Screen wide{1920, 1080};    // content 1422 x 799
inline constexpr Screen classic{1024, 768};  // content 1422 x 1066

class Loaded {
 public:
  explicit Loaded(int d, Screen s = wide, const std::function<void(core::Gamedata&)>& edit = {})
      : h({.screenWidth = s.w, .screenHeight = s.h}) {
    core::Gamedata gd;
    gd.difficultyLevel = d;
    // Runs after d is set, so it may override the difficulty, and before the save, since loadGUI
    // builds for the saved pyramid.
    if (edit) edit(gd);
    gd.save(h.app().files());
    gui = &core::loadGUI();
  }
  // This body runs before h is destroyed, so the group goes while its app still exists; left
  // loaded, the next loadGUI would return it unchanged.
  ~Loaded() { core::guiTeardown(); }

  double w() { return h.app().contentWidth(); }
  double ht() { return h.app().contentHeight(); }
  eng::DisplayObject* piece(const std::string& name) {
    auto r = gui->group->find(name);
    return r.get();
  }

  testing_support::Harness h;
  // Stale once a test calls guiTeardown itself, until set to the next loadGUI result.
  core::GUIGroup* gui = nullptr;
};

inline const char* pyramidName(int d) { return d == 1 ? "AZTEC" : d == 2 ? "EGYPT" : "VEGAS"; }

}  // namespace gui_test
