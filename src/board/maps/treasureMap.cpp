// `treasureMap`: the AZTEC treasure map. Fifteen dig sites, each marked by an X, hide three pieces
// of each of the five sets; a dig costs a shovel and shows what lay under the site.
#include "board/maps/frame.h"

namespace board::maps {
namespace {

MapSettings aztecSettings() {
  return {.picture = "images/treasureMap1.png",
          .music = "sounds/island.ogg",
          .prompt = "TAP A LOCATION",
          .setSound = "sounds/pass.ogg",
          .growMs = 500,
          .flyMs = 500,
          .tokenFlyMs = 1000,
          .rewardNextMs = 1000,
          .fadeMs = 1000,
          .leaveMs = 1000};
}

constexpr double kRevealMs = 1000;

class TreasureMap : public MapFrame {
 public:
  TreasureMap() : MapFrame(aztecSettings()) {}

 protected:
  void buildPlaces() override {
    for (int i = 1; i <= kSites; ++i) {
      const DigSite& s = digSite(i);
      const bool dug = players->hole[slot][i];
      const std::string n = std::to_string(i);
      marks_[i - 1] = view().image("images/mapXmark.png", {.w = 56, .h = 56, .x = w / 2 + s.mark.x,
                                                           .y = h / 2 + s.mark.y, .visible = !dug,
                                                           .name = "xmark." + n});
      holes_[i - 1] = view().image("images/hole.png", {.w = 84, .h = 60, .x = w / 2 + s.mark.x,
                                                       .y = h / 2 + s.mark.y, .visible = dug, .name = "hole." + n});
    }
    // The zones above every mark, so that a tap near a site reaches its zone.
    for (int i = 1; i <= kSites; ++i) {
      const DigSite& s = digSite(i);
      zones_[i - 1] = view().rect({.w = s.zoneW, .h = s.zoneH, .x = w / 2 + s.zone.x, .y = h / 2 + s.zone.y,
                                   .alpha = 0.01, .visible = false, .name = "site." + std::to_string(i)});
      if (diggable(i))
        zones_[i - 1]->onTouch([this, i](const eng::TouchEvent& e) {
          if (e.phase == eng::Phase::began) dig(i);
          return true;
        });
    }
  }

  void armPlaces(bool on) override {
    armed_ = on;
    for (int i = 1; i <= kSites; ++i) zones_[i - 1]->isVisible = on && diggable(i);
  }

 private:
  int kindAt(int site) const {
    const auto& t = players->treasure[slot];
    return site <= t.size() ? t[site] : 0;
  }
  // An undug site over a piece the map knows.
  bool diggable(int site) const { return !players->hole[slot][site] && setOf(kindAt(site)) != 0; }

  void dig(int site) {
    if (!armed_ || !diggable(site)) return;
    closeInput();
    // The mark blinks on under the hole after the reveal, and is gone once the blinking ends,
    // as a dug site shows at entry.
    auto mark = marks_[site - 1];
    timers.every(200, 10, [mark](int i) { mark->isVisible = i < 10 && !mark->isVisible; });
    timers.after(kRevealMs, [this, site] {
      const DigSite& s = digSite(site);
      holes_[site - 1]->isVisible = true;
      players->hole[slot][site] = true;
      reveal(kindAt(site), {w / 2 + s.mark.x, h / 2 + s.mark.y});
    });
  }

  std::array<eng::Ref<eng::Image>, kSites> marks_, holes_;
  std::array<eng::Ref<eng::Rect>, kSites> zones_;
  bool armed_ = false;
};

}  // namespace
}  // namespace board::maps

ENG_REGISTER_SCENE("treasureMap", board::maps::TreasureMap);
