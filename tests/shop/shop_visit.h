// A prepared game for a shop visit: a fresh save adjusted to a shop turn, and readers of the saved
// tables and the shown pieces.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/gui/GUI.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace shop_test {

class ShopVisit {
 public:
  using Adjust = std::function<void(core::Gamedata&)>;

  // A shop turn of slot `slot` at `level` of pyramid `d`, in a game of `starting` players; every
  // starting slot is still in the game.
  void prepare(int d, int level, int slot, int starting, const Adjust& adjust = {}) {
    h->freshSave();
    auto& f = h->app().files();
    core::Gamedata gd = core::Gamedata::load(f).value();
    gd.difficultyLevel = d;
    gd.level = level;
    gd.currentlyPlaying = slot;
    gd.startingPlayers = gd.numberOfPlayers = starting;
    gd.player1 = gd.player2 = gd.player3 = gd.player4 = false;
    for (int s = 1; s <= 4; ++s)
      if (s <= starting || s == slot) (s == 1 ? gd.player1 : s == 2 ? gd.player2 : s == 3 ? gd.player3 : gd.player4) = true;
    gd.shopOpen = true;
    gd.GBS = true;
    gd.inPlay = false;
    for (int s = 1; s <= 4; ++s) {
      gd.shopLife[s] = gd.shopPass[s] = gd.shopCard[s] = 1;
      gd.lives[s] = 3;
      gd.Pass[s] = 2;
      gd.clue[s] = 1;
      gd.timeRewind[s] = 1;
      gd.score[s] = 0;
    }
    if (adjust) adjust(gd);
    gd.save(f);
  }

  void online(bool on = true) { h->app().net().scripted()->setOnline(on); }

  core::Gamedata gamedata() { return core::Gamedata::load(h->app().files()).value(); }
  core::Players players() { return core::Players::load(h->app().files()).value(); }
  bool shown(const std::string& name) { return h->shown(name); }
  std::string text(const std::string& name) {
    auto t = h->app().stage().findAs<eng::Text>(name);
    return t ? t->text() : std::string();
  }
  std::string money() { return core::GUI()->scGraphic->text(); }
  std::string marquee() { return core::GUI()->infoText->text(); }

  std::unique_ptr<testing_support::Harness> h = std::make_unique<testing_support::Harness>();
};

}  // namespace shop_test
