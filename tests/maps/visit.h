// A prepared game for a treasure-map visit: a fresh save with slot 1 playing alone, a fixed deal,
// the slot's shovels and whatever a test adjusts, and readers of the saved tables.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace maps_test {

// AZTEC site i and EGYPT card i hold kind (i - 1) % 5 + 1 and (i - 1) % 6 + 1: clue sites 1, 6, 11,
// chest sites 5, 10, 15; clue cards 1, 7, 13, chest cards 5, 11, 17 and second chests 6, 12, 18.
class Visit {
 public:
  using Adjust = std::function<void(core::Gamedata&, core::Players&)>;

  void prepare(int pyramid, int shovels, const Adjust& adjust = {}) {
    h->freshSave();
    auto& f = h->app().files();
    core::Gamedata gd = core::Gamedata::load(f).value();
    core::Players pl = core::Players::load(f).value();
    gd.currentlyPlaying = 1;
    gd.difficultyLevel = pyramid;
    gd.player1 = true;
    gd.startingPlayers = gd.numberOfPlayers = 1;
    gd.score[1] = 12500;
    gd.lives[1] = 3;
    gd.Pass[1] = 2;
    gd.clue[1] = 1;
    gd.timeRewind[1] = 1;
    pl.Shovels[1] = shovels;
    if (pyramid == 1) {
      pl.hole[1] = core::Row<bool, 15>(false);
      pl.treasure[1] = core::List<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    } else if (pyramid == 2) {
      pl.card[1] = core::Row<bool, 18>(false);
      pl.treasure[1] = core::List<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    }
    if (adjust) adjust(gd, pl);
    gd.save(f);
    pl.save(f);
  }

  // The app closed mid-visit and started again over the tables it left (one app runs at a time).
  void closeAndReopen() {
    const auto gd = h->table("gamedata.json").value(), pl = h->table("players.json").value();
    fresh();
    h->freshSave();
    h->writeTable("gamedata.json", gd);
    h->writeTable("players.json", pl);
  }
  // A new app over new documents.
  void fresh() {
    h.reset();
    h = std::make_unique<testing_support::Harness>();
  }

  core::Gamedata gamedata() { return core::Gamedata::load(h->app().files()).value(); }
  core::Players players() { return core::Players::load(h->app().files()).value(); }

  bool shown(const std::string& name) { return h->shown(name); }
  std::string text(const std::string& name) {
    auto t = h->app().stage().findAs<eng::Text>(name);
    return t ? t->text() : std::string();
  }
  eng::Ref<eng::DisplayObject> find(const std::string& name) { return h->find(name); }
  // Runs frames until `pred` holds or `ms` have passed; true when it held.
  bool runUntil(const std::function<bool()>& pred, double ms) {
    const double end = h->app().now() + ms;
    while (h->app().now() < end) {
      if (pred()) return true;
      h->frame();
    }
    return pred();
  }

  std::unique_ptr<testing_support::Harness> h = std::make_unique<testing_support::Harness>();
};

}  // namespace maps_test
