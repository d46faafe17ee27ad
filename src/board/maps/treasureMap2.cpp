// `treasureMap2`: the EGYPT treasure map. Eighteen face-down cards, three rows of six: three of each
// token set and six chests, which fill the chest row twice.
#include "board/maps/frame.h"

#include "engine/app.h"

namespace board::maps {
namespace {

MapSettings egyptSettings() {
  return {.picture = "images/treasureMap2.png",
          .music = "sounds/egypt.ogg",
          .prompt = "TAP A CARD",
          .setSound = "sounds/pass.ogg",
          .growMs = 1000,
          .flyMs = 1000,
          .tokenFlyMs = 2400,
          .rewardNextMs = 3000,
          .fadeMs = 1000,
          .leaveMs = 1000};
}

// The face of each kind: clue, heart, pass, time, chest, second chest.
std::string faceOf(int kind) {
  static const int face[7] = {0, 2, 3, 4, 1, 5, 5};
  return kind >= 1 && kind <= 6 ? "images/Ecard" + std::to_string(face[kind]) + ".png" : "images/Ecardback.png";
}

constexpr double kTurnStepMs = 50, kRevealMs = 500;

class TreasureMap2 : public MapFrame {
 public:
  TreasureMap2() : MapFrame(egyptSettings()) {}

 protected:
  void buildPlaces() override {
    flip_ = loadSound("sounds/flipcard.ogg");
    for (int i = 1; i <= kCards; ++i) {
      const eng::Vec2 c = cardCentre(i, w, h);
      const std::string n = std::to_string(i);
      faces_[i - 1] = view().image(faceOf(kindAt(i)), {.w = kCardW, .h = kCardH, .x = c.x, .y = c.y,
                                                       .name = "card." + n});
      backs_[i - 1] = view().image("images/Ecardback.png", {.w = kCardW, .h = kCardH, .x = c.x, .y = c.y,
                                                            .visible = !players->card[slot][i],
                                                            .name = "cardBack." + n});
      zones_[i - 1] = view().rect({.w = kCardW, .h = kCardH, .x = c.x, .y = c.y, .alpha = 0.01, .visible = false,
                                   .name = "cardZone." + n});
      if (turnable(i))
        zones_[i - 1]->onTouch([this, i](const eng::TouchEvent& e) {
          if (e.phase == eng::Phase::began) turn(i);
          return true;
        });
    }
    for (int k = 1; k <= 6; ++k)
      frames_[k - 1] = view().image("images/Ecardback" + std::to_string(k) + ".png",
                                    {.w = kTurnWidths[k - 1], .h = 100, .visible = false,
                                     .name = "cardTurn." + std::to_string(k)});
  }

  void armPlaces(bool on) override {
    armed_ = on;
    for (int i = 1; i <= kCards; ++i) zones_[i - 1]->isVisible = on && turnable(i);
  }

  // A chest row left full by a visit cut short before its check empties it now, before any card
  // can bring a fourth piece.
  void afterEntry() override {
    if (foundCount(players->mapChestPick[slot]) == 3 && players->chestOpened[slot] == 0) checkChestRow(true);
  }

  void chestChosen() override {
    found[chestKind] = 3;
    app().physics().resume();
  }

  void afterNextPick() override { checkChestRow(found[chestKind] == 3 && players->mapChestPick[slot][3]); }

 private:
  int kindAt(int card) const {
    const auto& t = players->treasure[slot];
    return card <= t.size() ? t[card] : 0;
  }
  bool turnable(int card) const { return !players->card[slot][card] && setOf(kindAt(card)) != 0; }

  // The chest row check: a full row counts one more payout; the first empties the row for the
  // second chest set, with the chests and the coins made ready again.
  void checkChestRow(bool full) {
    if (!full) return;
    ++players->chestOpened[slot];
    if (players->chestOpened[slot] != 1) return;
    found[chestKind] = 0;
    players->mapChestPick[slot] = core::Row<bool, 3>(false);
    showRow(chestKind, 0);
    resetChests();
    app().physics().pause();
    resetCoins();
    savePlayers();
  }

  void turn(int card) {
    if (!armed_ || !turnable(card)) return;
    closeInput();
    const eng::Vec2 c = cardCentre(card, w, h);
    faces_[card - 1]->isVisible = false;
    for (auto& f : frames_) {
      f->x = c.x;
      f->y = c.y;
      f->isVisible = false;
      f->toFront();
    }
    play(flip_, 2, vol);
    timers.every(kTurnStepMs, 7, [this, card](int step) {
      if (step == 1) backs_[card - 1]->isVisible = false;
      else frames_[step - 2]->isVisible = false;
      if (step <= 6) frames_[step - 1]->isVisible = true;
    });
    timers.after(kRevealMs, [this, card, c] {
      faces_[card - 1]->isVisible = true;
      players->card[slot][card] = true;
      const int kind = kindAt(card);
      reveal(kind, c, kind != chest2Kind);
    });
  }

  eng::Sound flip_;
  std::array<eng::Ref<eng::Image>, kCards> faces_, backs_;
  std::array<eng::Ref<eng::Rect>, kCards> zones_;
  std::array<eng::Ref<eng::Image>, 6> frames_;
  bool armed_ = false;
};

}  // namespace
}  // namespace board::maps

ENG_REGISTER_SCENE("treasureMap2", board::maps::TreasureMap2);
