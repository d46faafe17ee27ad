// `levelScreen`: the pyramid board between rounds. Every entry works out the position of the game
// from the saved tables (turn, level rise, shop turn, puzzle series), saves it, and then draws the
// pyramid with its ticks, the names, the current player's status, the shovel count and the
// treasure icon; it gives the shovel a won round earned and flies in a trophy. A tap on the
// pyramid hands the level to its round (or the shop, or ends the pyramid at the completion
// level); the treasure icon opens the pyramid's treasure map.
#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <memory>

#include "board/optionsWidget.h"
#include "board/rules.h"
#include "board/submitScore.h"
#include "core/Qmark.h"
#include "core/Stats.h"
#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/hint.h"
#include "core/money.h"
#include "core/sceneframe.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace board {
namespace {

using core::GUI;

constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};

// A visit ends in one of four ways: the round, the shop, the end of the pyramid or the treasure
// map. tapped_ is shared by all of them, so once one has begun no other can start; it is never set
// back, because the scene is then leaving.
class levelScreen : public core::GameScene {
 public:
  void show() override;
  // Scripted play: the tap on the pyramid, whenever the board would take it.
  std::vector<std::string> playMoves(bool) override {
    // The host's moves are used only while this scene has a speech running.
    if (auto host = core::Qmark::scriptMoves(); hostLoaded_ && host) return *host;
    // The same conditions as in tapPyramid. If one changes there, it must change here too, or a
    // script would send taps that the board ignores.
    if (tapped_ || !pyramidTaps_ || options_.busy() || statsOpen_ || handingOver()) return {};
    return {"pyramidZone"};
  }
  void hide() override {
    // Does nothing if the way out has already cleaned up. The three pieces below belong to the
    // shared display and would stay on screen in the next scene if they were not hidden.
    cleanUp();
    if (auto* gui = GUI()) {
      for (auto& p : {gui->optionsWidget, gui->statsButton, gui->statsButtonLit})
        if (p) p->isVisible = false;
    }
  }

 private:
  core::GUIGroup& gui() { return *GUI(); }
  int slot() const { return std::clamp(gamedata.currentlyPlaying, 1, 4); }
  // The pyramid's number, held within 1 to 3 because it is used throughout as an index, often as
  // d() - 1.
  int d() const { return std::clamp(gamedata.difficultyLevel, 1, 3); }
  // At or past the completion level. This is asked before the shop and the round wherever both
  // could apply.
  bool atCompletion() const { return gamedata.level >= completionLevel(d()); }
  eng::Ref<eng::Image> treasureIcon() {
    return d() == 1 ? gui().treasureScroll1 : d() == 2 ? gui().treasureScroll2 : gui().rouletteWheel;
  }
  // Any number other than 1 to 3 gives an empty reference, so callers have to test the result.
  eng::Ref<eng::Image> shopMark(int n) {
    return n == 1 ? gui().shopGraphic : n == 2 ? gui().shopGraphic2 : n == 3 ? gui().shopGraphic3 : eng::Ref<eng::Image>();
  }
  // A name that matches none of the first three falls through to the second gambit overlay.
  eng::Ref<eng::Image> overlay(const std::string& name) {
    if (name == "sensusOverlay1") return gui().sensusOverlay1;
    if (name == "sensusOverlay2") return gui().sensusOverlay2;
    if (name == "gambitOverlay1") return gui().gambitOverlay1;
    return gui().gambitOverlay2;
  }
  // The first pyramid has no overlays, so nothing is switched there.
  void showOverlays(bool on) {
    if (d() == 1) return;
    for (const auto& o : overlays())
      if (auto p = overlay(o.piece)) p->isVisible = on;
  }
  double tickAlpha() const { return d() == 1 ? 0.9 : d() == 2 ? 0.7 : 0.5; }

  void buildDisplay();
  void dropTick(int newest);
  void buildNames();
  void startTurnFinger();
  void awardShovel();
  void iconPulse();
  void armTreasure();
  void flyTrophy();
  void showStatus(int k);
  void nameTap(int k);
  void hostSpeech();
  void notice();
  void setUpOptions();
  void setUpStats();
  void openStats();
  void closeStats();

  void tapPyramid();
  void firstTapStep();
  void playRound();
  void playShop();
  void endPyramid();
  void tapTreasure();

  void writeVol() { gamedata.vol = app().audio().volume(); }
  void cleanUp();

  eng::Sound music_, register_, bongo_, hold_, click_, click1_, complete_, pass_;
  std::map<std::string, eng::Sound> jingles_;

  // What boardEntry worked out for this visit: whether it is a shop turn, how many are active and
  // which slot played last. The display and the tap both rely on it, so it is filled before
  // buildDisplay.
  EntryOutcome outcome_;
  std::vector<RoundEntry> table_;
  // The slot's count before a shovel from the round just won is added; the rule for the map finger
  // needs this older number.
  int shovelsBefore_ = 0;
  bool pyramidTaps_ = true, tapped_ = false, treasureArmed_ = false, hostLoaded_ = false, statsOpen_ = false;
  bool alreadyRecorded_ = false, litArmed_ = false;
  bool trophyDue_ = false;  // the round just played won a trophy: it flies in at 2500 ms
  std::vector<eng::Sound> loaded_;

  eng::Ref<eng::Rect> tapZone_;
  eng::Ref<eng::Image> mapPicture_, finger_, shovelPicture_, statsPanel_, noticePlaque_;
  eng::Ref<eng::Text> shovelCount_, noticeText_;
  core::NamePlates plates_;
  std::array<eng::Ref<eng::RoundedRect>, 5> nameZones_;
  eng::Ref<eng::Image> stand_, sign2_, sign3_;
  // The endless swapping of the two completion signs, kept so that endPyramid can stop it.
  eng::TimerHandle signs_;
  OptionsWidget options_;
  bool cleaned_ = false;
};

// Runs in a fixed order: shared display, tap zone and sounds, then the bookkeeping and its save,
// and last the drawing, which reads the results of that bookkeeping.
void levelScreen::show() {
  // Entry: the tables, the shared display when a game was just started (or is missing).
  enter(true, 11);
  if (!players) players = core::Players{};
  // Copied at the start, since the field itself is cleared at the end of this method. An empty
  // field counts as no first game.
  const bool firstGame = gamedata.firstGame.value_or(false);
  if (firstGame || !GUI()) core::loadGUI();
  gui().show();
  const double w = app().contentWidth(), h = app().contentHeight();

  // Before the bookkeeping: the pyramid, the locks hidden, the map finger, the tap zone.
  if (gui().levelbackDrop) gui().levelbackDrop->isVisible = true;
  for (auto& p : {gui().cluesLocked, gui().timeLocked})
    if (p) p->isVisible = false;
  // Must be read before buildDisplay, where awardShovel may raise the count.
  shovelsBefore_ = players->Shovels[slot()];
  tapZone_ = view().rect({.w = 900, .h = h - 212, .x = w / 2, .y = h / 2, .alpha = 0.01, .name = "pyramidZone"});
  const char* maps[3] = {"images/treasureMap1.png", "images/treasureMap2.png", "images/treasureMap3.png"};
  const double mapW = d() == 3 ? 800 : 998, mapH = d() == 3 ? 642 : 800;
  // Built hidden at a twenty-fifth of its size; tapTreasure spins it up to full size.
  mapPicture_ = view().image(maps[d() - 1], {.w = mapW, .h = mapH, .x = w / 2, .y = h / 2, .xScale = 0.04,
                                             .yScale = 0.04, .visible = false, .name = "treasureMapPicture"});

  // Sounds: the music streamed, the effects and every jingle.
  music_ = loadStream(musicOf(d()));
  register_ = loadSound("sounds/register.ogg");
  bongo_ = loadSound("sounds/bongo.ogg");
  hold_ = loadSound("sounds/hold.ogg");
  click_ = loadSound("sounds/click.ogg");
  click1_ = loadSound("sounds/click1.ogg");
  complete_ = loadSound("sounds/complete.ogg");
  pass_ = loadSound("sounds/pass.ogg");
  // All jingles are loaded under their names in advance, so the tap can play the one its round
  // asks for without waiting.
  for (const auto& j : jingleNames()) jingles_[j] = loadSound(jingleFile(j));

  // A completion the results screen has already recorded is not recorded again. The flag stands
  // for the game and pyramid under way only: the menu, a new game and a pyramid's pick clear it.
  alreadyRecorded_ = gamedata.pyramidComplete && gamedata.startingPlayers == 1;

  // The bookkeeping, then the save.
  const bool tilt = app().sensors().hasAccelerometer() || app().sensors().hasGyroscope();
  outcome_ = boardEntry(gamedata, tilt);
  if (firstGame) gamedata.firstQ = true;
  // Made after boardEntry, so that the table follows the puzzle counter as it stands for this
  // visit.
  table_ = roundTable(d(), gamedata.puzzleCounter);
  saveGamedata();

  // The map finger: a one-player game whose slot holds 3, 6, 9 ... shovels before this visit's award.
  if (gamedata.startingPlayers == 1 && shovelsBefore_ > 2 && shovelsBefore_ % 3 == 0 && !atCompletion()) {
    core::hint::load().map();
  }

  buildDisplay();
  gamedata.firstGame = false;
  gamedata.map = false;
}

// The shovel count has to exist before awardShovel updates it, and the options and statistics have
// to be set up before hostSpeech switches them off. Later pieces also lie in front of earlier
// ones.
void levelScreen::buildDisplay() {
  const double w = app().contentWidth(), h = app().contentHeight();
  // 1. The pyramid's own pieces.
  if (d() == 1 && gui().tiki) gui().tiki->isVisible = true;
  if (d() == 3) {
    stand_ = view().image("images/levelStand.png",
                          {.w = 100, .h = 569, .x = w / 2 - 120, .y = h - 394, .visible = false, .name = "levelStand"});
    sign2_ = view().image("images/levelComplete2.png",
                          {.w = 400, .h = 270, .x = w / 2, .y = h - 444, .visible = false, .name = "levelComplete2"});
    sign3_ = view().image("images/levelComplete3.png",
                          {.w = 400, .h = 270, .x = w / 2, .y = h - 444, .visible = false, .name = "levelComplete3"});
  }
  for (auto& p : {gui().widgetPopout, gui().gameOptions})
    if (p) p->isVisible = true;
  if (d() != 3)
    for (int n = 1; n <= 3; ++n)
      if (auto m = shopMark(n)) m->isVisible = true;

  // 2. Ticks of the finished levels; the newest drops in.
  const int ticks = gui().tickGraphic.size();
  // On a shop turn the level's own round is already finished, so it gets its tick too. At level 4
  // an ordinary visit shows three ticks and a shop turn four, never more than there are pictures.
  const int shown = std::min(ticks, outcome_.shopTurn ? gamedata.level : gamedata.level - 1);
  for (int i = 1; i <= ticks; ++i)
    if (gui().tickGraphic[i]) {
      // Hides as well as shows, because the ticks are shared pieces and may still carry the state
      // of an earlier visit.
      gui().tickGraphic[i]->isVisible = i <= shown;
      gui().tickGraphic[i]->alpha = tickAlpha();
    }
  // The visit after a shop shows the same number of ticks as the shop turn did: four on the shop
  // turn at level 4, four again at level 5. That tick has already dropped once, so it just stands
  // there.
  if (gamedata.level > 1 && shown >= 1 && !(afterShopLevel(d(), gamedata.level) && !outcome_.shopTurn))
    dropTick(shown);

  // 3. Names, zones, covers, overlays.
  buildNames();
  showOverlays(true);

  // 4. The turn finger.
  if (!atCompletion() && outcome_.active > 0) startTurnFinger();

  // 5. Buttons, rate and status line.
  for (auto& p : {gui().stoneWheel, gui().stoneWheel2, gui().statsButton, gui().optionsWidget})
    if (p) p->isVisible = true;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = false;
  gui().infoText->alpha = 1;
  // Completion is asked first, then the shop; the level number is left for ordinary rounds.
  gui().infoText->setText(atCompletion()        ? "COMPLETED"
                          : outcome_.shopTurn   ? "SHOP"
                                                : "LEVEL " + std::to_string(gamedata.level));
  gui().infoText->isVisible = true;

  // 6. Shovels, treasure icon, the current slot's status; the pyramid takes taps.
  shovelCount_ = core::shovelCount(view(), gamedata, *players);
  showStatus(slot());
  // The pyramid reacts as the finger goes down, the treasure icon below only when it is lifted.
  tapZone_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::began) tapPyramid();
    return true;
  });
  if (auto icon = treasureIcon()) {
    // The icon is a shared piece, so a listener from an earlier visit must go before this scene
    // adds its own.
    icon->clearTouchListeners();
    icon->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && treasureArmed_ && !options_.busy()) tapTreasure();
      return true;
    });
  }

  // 7. The shovel award; the treasure icon and the trophy at 2500 ms. The trophy's flag is taken
  // now, so that a round entered before the trophy has landed does not save it for another flight.
  trophyDue_ = gamedata.trophy;
  gamedata.trophy = false;
  awardShovel();
  // By now the award above has been added, so a slot that has just won its very first shovel can
  // open the map on this visit.
  timers.after(2500, [this] {
    armTreasure();
    flyTrophy();
  });

  // The VEGAS completion stand.
  if (d() == 3 && atCompletion()) {
    stand_->isVisible = sign2_->isVisible = sign3_->isVisible = true;
    sign2_->isVisible = false;
    // The pieces already stand at their final places; these moves bring them in from outside, the
    // stand from below and the signs from above.
    tweens.from(stand_, {.time = 5000, .y = h + 630});
    tweens.from(sign2_, {.time = 5000, .y = -630});
    tweens.from(sign3_, {.time = 5000, .y = -630});
    // Odd steps show the second sign and even steps the third, so just one of the two is seen at a
    // time.
    signs_ = timers.every(200, 0, [this](int n) {
      sign3_->isVisible = n % 2 == 0;
      sign2_->isVisible = n % 2 == 1;
    });
  }

  // 8. Music, the shared display behind the view, options, statistics, host and notice.
  playMusic(music_, vol);
  // The shared display goes behind the scene's own view, so that the tap zone, panels and plaques
  // made here lie in front of it.
  gui().toBack();
  setUpOptions();
  setUpStats();
  // Comes after the two set-ups because a speech hides the statistics button and disables the
  // options they have just prepared.
  hostSpeech();
  notice();
  installHooks(core::Hooks::audio);
  (void)w;
}

// The tick starts at sixteen times its size at the place of tick level - 1 and shrinks into its
// own place. At level 5 that is tick 4 itself, so it only shrinks; on a shop turn at level 4, tick
// 4 also travels over from tick 3.
void levelScreen::dropTick(int newest) {
  auto tick = gui().tickGraphic[newest];
  if (!tick) return;
  const int from = std::max(1, gamedata.level - 1);
  auto start = gui().tickGraphic[std::min(from, gui().tickGraphic.size())];
  // The resting place and size are read before the lines below change them, as they are the goal
  // of the move.
  const double x = tick->x, y = tick->y, sx = tick->xScale, sy = tick->yScale;
  tick->x = start->x;
  tick->y = start->y;
  tick->xScale = sx * 16;
  tick->yScale = sy * 16;
  tweens.to(tick, {.time = 3000, .x = x, .y = y, .xScale = sx, .yScale = sy, .ease = eng::Ease::outBounce});
  timers.after(2000, [this] { play(bongo_, 2, vol); });
}

void levelScreen::buildNames() {
  const double w = app().contentWidth();
  plates_ = core::namePlate(view(), *players, d() == 3);
  plates_.setCovers(gamedata);
  // Slots 1 and 3 are on the left and 2 and 4 on the right, in rows at 55 and 108. Index 0 is
  // unused.
  const double zx[5] = {0, 150, w - 150, 151, w - 151};
  const double zy[5] = {0, 55, 55, 108, 108};
  for (int k = 1; k <= 4; ++k) {
    nameZones_[k] = view().roundedRect({.w = 244, .h = 38, .x = zx[k], .y = zy[k], .alpha = 0.01, .radius = 4,
                                        .name = "nameZone" + std::to_string(k)});
    nameZones_[k]->onTouch([this, k](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) nameTap(k);
      return true;
    });
  }
  // The covers were created before the tap zones, so they are raised above them again.
  for (int k = 1; k <= 4; ++k) plates_.covers[k]->toFront();
}

void levelScreen::startTurnFinger() {
  const double w = app().contentWidth();
  const int k = slot();
  const double fx[5] = {0, 270, w - 352, 270, w - 352};
  const double fy[5] = {0, 55, 55, 108, 108};
  // Odd slots have their name on the left and even slots on the right, which decides the picture
  // as well as the position.
  finger_ = view().image(k % 2 == 1 ? "images/fingerleft.png" : "images/fingerright.png",
                         {.w = 100, .h = 100, .x = fx[k], .y = fy[k], .name = "turnFinger"});
  // The function is held by a shared pointer that it also captures, so that the end of one swing
  // can start the next.
  auto bob = std::make_shared<std::function<void()>>();
  *bob = [this, x = fx[k], bob] {
    // 70 units to the right in 0.8 seconds, back in another 0.8, then from the beginning again,
    // until the scene's clean-up cancels the moves.
    tweens.to(finger_, {.time = 800, .x = x + 70, .ease = eng::Ease::outBack}, [this, x, bob] {
      tweens.to(finger_, {.time = 800, .x = x, .ease = eng::Ease::outBack}, [bob] { (*bob)(); });
    });
  };
  (*bob)();
  // The cycle holds itself; the scene's clean-up cancels its moves and the view takes the finger.
  onRelease([bob] { *bob = nullptr; });
}

void levelScreen::showStatus(int k) {
  core::showTokens(gamedata, k);
}

void levelScreen::awardShovel() {
  if (!gamedata.addShovel) return;
  // The shovel goes to the slot that played the last round, which with several players need not be
  // the one whose turn it is now.
  const int played = std::clamp(outcome_.slotPlayed, 1, 4);
  players->Shovels[played] += 1;
  savePlayers();
  // Cleared and saved together with the award, so that coming back to the board does not give a
  // second shovel for the same round.
  gamedata.addShovel = false;
  saveGamedata();
  if (gamedata.startingPlayers == 1) {
    const double w = app().contentWidth(), h = app().contentHeight();
    const char* pics[3] = {"images/shovel1.png", "images/shovel2.png", "images/shovel3.png"};
    const double ph[3] = {205, 237, 174};
    shovelPicture_ = view().image(pics[d() - 1], {.w = 189, .h = ph[d() - 1], .x = w / 2, .y = h / 2,
                                                  .name = "shovelPicture"});
    // A second's wait, then a second's flight to the bottom edge while the picture shrinks and
    // fades; only then does the count change. With several players there is no picture and the
    // count changes at once.
    tweens.to(shovelPicture_, {.time = 1000, .delay = 1000, .x = 430, .y = h - 52, .xScale = 0.25, .yScale = 0.25,
                               .alpha = 0},
              [this] { iconPulse(); });
  } else {
    iconPulse();
  }
}

void levelScreen::iconPulse() {
  // The text was created before the award and still shows the old number. It always shows the
  // current slot, even if another slot earned the shovel.
  shovelCount_->setText(std::to_string(players->Shovels[slot()]));
  auto icon = treasureIcon();
  if (!icon) return;
  tweens.to(icon, {.time = 300, .xScale = 1.25, .yScale = 1.25},
            [this, icon] { tweens.to(icon, {.time = 300, .xScale = 1, .yScale = 1, .ease = eng::Ease::outBounce}); });
}

void levelScreen::armTreasure() {
  // Without a shovel the icon stays dead. Nor is it armed if the pyramid was tapped during the
  // first 2.5 seconds, since the scene is then already leaving.
  if (tapped_ || players->Shovels[slot()] == 0) return;
  treasureArmed_ = true;
}

void levelScreen::flyTrophy() {
  if (!trophyDue_ || !gui().trophy) return;
  trophyDue_ = false;
  const double w = app().contentWidth(), h = app().contentHeight();
  auto t = gui().trophy;
  t->isVisible = true;
  t->toFront();
  tweens.to(t, {.time = 2000, .x = w - 100, .y = h - 100, .xScale = 0.1, .yScale = 0.1, .alpha = 0.5,
                .ease = eng::Ease::outBounce},
            [t, w, h] {
              // The trophy is a shared piece, so after landing it is hidden and put back to full
              // size in the middle of the screen, ready for its next flight.
              t->isVisible = false;
              t->alpha = 1;
              t->xScale = t->yScale = 1;
              t->x = w / 2;
              t->y = h / 2;
            });
}

// A look at another player: slot k's shovels and tokens show for 3 seconds with only its name
// uncovered, then everything returns to the slot whose turn it is.
void levelScreen::nameTap(int k) {
  shovelCount_->setText(std::to_string(players->Shovels[k]));
  playFree(click_, vol);
  for (auto& p : {gui().scGraphic, gui().perSecText}) p->isVisible = false;
  gui().perSecBar->isVisible = false;
  for (int j = 1; j <= 4; ++j) plates_.covers[j]->isVisible = j != k;
  core::showTokens(gamedata, k);
  timers.after(3000, [this] {
    playFree(click_, vol);
    shovelCount_->setText(std::to_string(players->Shovels[slot()]));
    plates_.setCovers(gamedata);
    showStatus(slot());
  });
}

void levelScreen::hostSpeech() {
  // Only an explicit false starts the speech; an empty entry counts as already heard. Games begun
  // with several players have no speech here.
  if (gamedata.startingPlayers != 1 || players->jLock[slot()][5].value_or(true)) return;
  hostLoaded_ = true;
  core::Qmark::load().showMark();
  if (gui().statsButton) gui().statsButton->isVisible = false;
  if (gui().stoneWheel2) gui().stoneWheel2->isVisible = true;
  // While the host speaks, neither the pyramid nor the options may react; both are released below
  // once he has left.
  pyramidTaps_ = false;
  options_.setEnabled(false);
  // The listener needs its own subscription to remove itself, so both share a pointer that is
  // filled in after the add.
  auto sub = std::make_shared<eng::Subscription>();
  *sub = listeners.add(app().onUpdate([this, sub](double) {
    if (!core::Qmark::loaded() || !core::Qmark::load().hasLeft()) return;
    sub->remove();
    if (gui().statsButton) gui().statsButton->isVisible = true;
    if (gui().stoneWheel2) gui().stoneWheel2->isVisible = false;
    pyramidTaps_ = true;
    options_.setEnabled(true);
  }));
}

void levelScreen::notice() {
  core::Money sum = 0;
  for (int k : core::everySlot) sum += gamedata.score[k];
  // Shown only with more than one active player, while the scores still add up to zero, and at
  // most four times: a counter at 3 lets it through and becomes 4, which blocks the next.
  if (outcome_.active <= 1 || sum != 0 || gamedata.notice >= 4) return;
  ++gamedata.notice;
  const double w = app().contentWidth(), h = app().contentHeight();
  noticePlaque_ = view().image("images/messagePlaque3.png",
                               {.w = 660, .h = 252, .x = w / 2, .y = -400, .name = "noticePlaque"});
  noticeText_ = view().text({.text = "NOTICE: YOU ARE PLAYING MULTIPLAYER. YOU CAN NOT UNLOCK THE NEXT ZONE.",
                             .x = w / 2, .y = h / 2 + 50, .w = 500, .h = 252, .size = 34, .color = plaqueBlue,
                             .visible = false, .name = "noticeText"});
  tweens.to(noticePlaque_, {.time = 1000, .y = h / 2, .ease = eng::Ease::outBounce},
            [this] { noticeText_->isVisible = true; });
  // Counted from the start of the slide, which takes one of the seven seconds, so the text can be
  // read for about six.
  timers.after(7000, [this] {
    noticeText_->isVisible = false;
    tweens.to(noticePlaque_, {.time = 500, .y = -400});
  });
}

// The options widget acts on the board only through these hooks, so whatever it may do to the
// scene is decided here.
void levelScreen::setUpOptions() {
  OptionsHooks hooks;
  hooks.pyramidTaps = [this](bool on) {
    // Once a tap has started a way out, closing the options must not bring the pyramid or the
    // statistics button back.
    if (tapped_) return;
    pyramidTaps_ = on;
    if (gui().statsButton) gui().statsButton->isVisible = on;
    if (gui().stoneWheel2) gui().stoneWheel2->isVisible = !on;
  };
  hooks.click = [this] { playFree(click_, vol); };
  hooks.hold = [this](int channel) { play(hold_, channel, vol); };
  hooks.quit = [this] {
    // The volume is written into the game data before the save, otherwise a change made in the
    // options would be lost.
    writeVol();
    saveGamedata();
    cleanUp();
    if (gui().levelbackDrop) gui().levelbackDrop->isVisible = false;
    core::quitApp();
  };
  hooks.restart = [this] {
    // Cleared before the save, so that the restarted game does not begin as a finished one.
    gamedata.GameOver = false;
    writeVol();
    saveGamedata();
    cleanUp();
    app().gotoScene(gamedata.startingPlayers == 1 ? "quickStart" : "menu");
  };
  hooks.removeMapFinger = [] {
    if (core::hint::loaded() && core::hint::load().finger) core::hint::load().cleanUP();
  };
  hooks.hasTicks = gamedata.level > 1 && !gui().tickGraphic.empty();
  hooks.tickAlpha = tickAlpha();
  hooks.firstTickAlpha = [this](double a) {
    if (!gui().tickGraphic.empty() && gui().tickGraphic[1]) gui().tickGraphic[1]->alpha = a;
  };
  options_.build(*this, std::move(hooks));
  if (hostLoaded_) options_.setEnabled(false);
}

void levelScreen::setUpStats() {
  const double w = app().contentWidth(), h = app().contentHeight();
  statsPanel_ = view().image("images/statsMenu.png",
                             {.w = 1000, .h = 630, .x = w / 2, .y = h / 2, .visible = false, .name = "statsPanel"});
  if (gui().statsButton) {
    gui().statsButton->clearTouchListeners();
    gui().statsButton->onTouch([this](const eng::TouchEvent& e) {
      // The panel does not open over the options, nor once a way out has begun.
      if (e.phase == eng::Phase::began && !statsOpen_ && !tapped_ && !options_.busy()) openStats();
      return true;
    });
  }
  if (gui().statsButtonLit) {
    gui().statsButtonLit->clearTouchListeners();
    gui().statsButtonLit->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began && statsOpen_ && litArmed_) closeStats();
      return true;
    });
  }
}

// While the panel is open the options are disabled and the tap zone is hidden, so a tap on the
// panel cannot start a round behind it. closeStats has to undo each of these steps.
void levelScreen::openStats() {
  statsOpen_ = true;
  options_.setEnabled(false);
  saveGamedata();
  core::Stats::load();
  statsPanel_->isVisible = true;
  statsPanel_->toFront();
  play(click_, 11, vol);
  gui().statsButton->isVisible = false;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = true;
  tapZone_->isVisible = false;
  // The shade belongs to the options widget and is borrowed here at a lighter 0.2; closeStats
  // hides it and sets it back to 0.8.
  options_.shade->isVisible = true;
  options_.shade->alpha = 0.2;
  statsPanel_->y = -500;
  tweens.to(statsPanel_, {.time = 1500, .y = app().contentHeight() / 2, .ease = eng::Ease::outBounce}, [] {
    if (core::Stats::loaded()) core::Stats::load().showStats();
  });
  // The panel can be closed only 3.5 seconds after opening, which leaves time for the 1.5-second
  // drop and the figures.
  timers.after(3500, [this] { litArmed_ = statsOpen_; });
}

void levelScreen::closeStats() {
  statsOpen_ = false;
  litArmed_ = false;
  // The options stay off if the host was called and has not left yet. Without a speech the first
  // half decides and the host is not loaded just to be asked.
  options_.setEnabled(!hostLoaded_ || core::Qmark::load().hasLeft());
  play(click_, 11, vol);
  gui().statsButton->isVisible = true;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = false;
  tapZone_->isVisible = true;
  options_.shade->isVisible = false;
  options_.shade->alpha = 0.8;
  tweens.to(statsPanel_, {.time = 1000, .y = -500}, [this] {
    statsPanel_->isVisible = false;
    // Put back in the middle once hidden; openStats moves it above the screen again before each
    // drop.
    statsPanel_->y = app().contentHeight() / 2;
  });
  core::Stats::release();
}

// The tap on the pyramid: the level's round, the shop, or the end of the pyramid.
void levelScreen::tapPyramid() {
  // The one gate for all taps on the pyramid. Past it, tapped_ is set before anything else
  // happens, so a second tap ends here.
  if (tapped_ || !pyramidTaps_ || options_.busy() || statsOpen_ || handingOver()) return;
  firstTapStep();
  if (atCompletion()) endPyramid();
  else if (outcome_.shopTurn) playShop();
  else playRound();
}

// Common to all three outcomes: further input is shut off, the turn finger goes, and the volume is
// noted for the save that follows later.
void levelScreen::firstTapStep() {
  tapped_ = true;
  for (auto& p : {gui().optionsWidget, gui().statsButton})
    if (p) p->isVisible = false;
  for (auto& p : {gui().stoneWheel, gui().stoneWheel2})
    if (p) p->isVisible = true;
  tapZone_->isVisible = false;
  writeVol();
  if (finger_) finger_->isVisible = false;
  treasureArmed_ = false;
}

// Timed from the tap: the jingle at once, the round's picture after 1 second and the change of
// scene after 4.2. The music's 2-second fade is over by then.
void levelScreen::playRound() {
  app().audio().fadeOut(core::kMusicChannel, 2000);
  if (core::hint::loaded() && core::hint::load().finger) core::hint::load().cleanUP();
  // Levels count from 1 and the table from 0, so level 1 is table_[0]. Levels from completion on
  // never get here, as tapPyramid sends them to endPyramid.
  const RoundEntry& round = table_[gamedata.level - 1];
  // The round's own factor may lift the jingle above the game's volume, but a channel takes no
  // more than 1: 0.8 times 1.5 would be 1.2 and plays at 1.
  play(jingles_[round.jingle], 8, std::min(1.0, vol * round.volume));
  const int level = gamedata.level;
  timers.after(1000, [this, level] {
    play(click1_, 3, vol);
    if (d() > 1)
      for (const auto& o : overlays())
        if ((d() == 2 ? o.egypt : o.vegas) == level)
          if (auto p = overlay(o.piece)) p->isVisible = false;
    if (level <= gui().roundGraphic.size() && gui().roundGraphic[level]) gui().roundGraphic[level]->isVisible = true;
  });
  // The scene's name is copied into the timer, so it does not depend on the reference into table_.
  timers.after(4200, [this, scene = round.scene] {
    writeVol();
    cleanUp();
    showOverlays(false);
    // One more round entered for this slot, counted when the scene changes and saved right after.
    players->Stats[slot()][11] += 1;
    savePlayers();
    saveGamedata();
    if (gui().levelbackDrop) gui().levelbackDrop->isVisible = false;
    app().gotoScene(scene);
  });
}

void levelScreen::playShop() {
  playFree(register_, vol);
  playFree(jingles_["shopping"], vol);
  app().audio().fadeOut(core::kMusicChannel, 2000);
  auto mark = shopMark(shopMarkOf(d(), gamedata.level));
  // Nine steps of 300 ms, 2.7 seconds in all. The mark blinks and, as 9 is odd, ends hidden; the
  // ninth step also leaves for the shop. A missing mark does not stop the timer, so the shop opens
  // in any case.
  timers.every(300, 9, [this, mark](int n) {
    if (mark) mark->isVisible = n % 2 == 0;
    if (n < 9) return;
    showOverlays(false);
    if (gui().levelbackDrop) gui().levelbackDrop->isVisible = false;
    cleanUp();
    saveGamedata();
    app().gotoScene("shopRound");
  });
}

// The final zoom takes 10 seconds and the scene changes after 12. The order counts, because the
// trophy is added when the zoom ends and must be in the tables before they are saved.
void levelScreen::endPyramid() {
  const double w = app().contentWidth(), h = app().contentHeight();
  app().audio().fadeOut(core::kMusicChannel, 1000);
  // The score goes to the leaderboard once per completion; nothing waits for the answer.
  if (!alreadyRecorded_) submitScore(gamedata, *players, slot());
  if (d() != 3) {
    if (gui().levelCompletePlaque) {
      gui().levelCompletePlaque->isVisible = true;
    }
  } else {
    // Stopped before the signs are hidden; another step of the timer would show one of them again.
    signs_.cancel();
    for (auto& p : {stand_, sign2_, sign3_}) p->isVisible = false;
  }
  // The completion sound's channel volume of 1.2 is more than a channel takes: it plays at full.
  playFree(jingles_["completed"], std::min(1.0, 1.2));
  play(complete_, 5, vol * 0.9);
  for (int n = 1; n <= 3; ++n)
    if (auto m = shopMark(n)) m->isVisible = false;
  // Two sets of numbers for the zoom, by the screen's shape. A 1024 by 768 screen has a ratio of
  // 1.33 and counts as narrow; 16 to 9 is 1.78 and takes the wide values.
  const bool narrow = w / h < 1.6;
  const double X = narrow ? 2130 : 1730, Y = narrow ? 600 : 200, S = narrow ? 3 : 2.6;
  if (auto group = gui().backDropGroup) {
    tweens.to(group, {.time = 10000, .x = w / 2 - X, .y = h / 2 - Y, .xScale = S, .yScale = S,
                      .ease = eng::Ease::outCubic},
              [this] {
                if (gui().tikiLit) gui().tikiLit->isVisible = true;
                // Pyramids 1 to 3 use trophy entries 9 to 11. A completion that the results screen
                // has already recorded adds nothing.
                if (!alreadyRecorded_) players->trophies[slot()][d() + 8] += 1;
                play(click1_, 3, vol);
              });
  }
  timers.after(12000, [this] {
    writeVol();
    cleanUp();
    showOverlays(false);
    // With several players the game ends with this pyramid and returns to the menu; a single
    // player goes on to the completion scene.
    if (gamedata.startingPlayers != 1) gamedata.GameOver = true;
    savePlayers();
    saveGamedata();
    for (auto& p : {gui().levelbackDrop, gui().tikiLit, gui().levelCompletePlaque})
      if (p) p->isVisible = false;
    app().gotoScene(gamedata.startingPlayers == 1 ? "pyramidComplete" : "menu");
  });
}

void levelScreen::tapTreasure() {
  if (tapped_ || !treasureArmed_ || options_.busy() || statsOpen_ || handingOver()) return;
  if (core::hint::loaded() && core::hint::load().finger) core::hint::load().cleanUP();
  // Shared with the pyramid, so the map and a round cannot both be started.
  tapped_ = true;
  tapZone_->isVisible = false;
  treasureArmed_ = false;
  writeVol();
  app().audio().fadeOut(core::kMusicChannel, 2000);
  playFree(pass_, vol);
  mapPicture_->isVisible = true;
  mapPicture_->toFront();
  // Grows from 0.04 to full size in one second with two full turns, then stays in view until the
  // scene changes at 3 seconds.
  tweens.to(mapPicture_, {.time = 1000, .xScale = 1, .yScale = 1, .rotation = 720});
  savePlayers();
  saveGamedata();
  const std::string next = mapSceneOf(d());
  timers.after(3000, [this, next] {
    cleanUp();
    app().gotoScene(next);
  });
}

void levelScreen::cleanUp() {
  // Every way out calls this before it changes scene, and hide calls it again; the second call
  // does nothing.
  if (cleaned_) return;
  cleaned_ = true;
  core::Stats::release();
  if (GUI()) {
    // The shared display goes on existing after this scene, so the round's picture, the ticks, the
    // tiki and the shop marks must be put away here or they would show in the next one.
    const int level = gamedata.level;
    if (level >= 1 && level <= gui().roundGraphic.size() && gui().roundGraphic[level])
      gui().roundGraphic[level]->isVisible = false;
    for (int i = 1; i <= std::min(level, gui().tickGraphic.size()); ++i)
      if (gui().tickGraphic[i]) gui().tickGraphic[i]->isVisible = false;
    // These listeners hold a pointer to this scene and sit on pieces that outlive it, so they must
    // not stay behind.
    if (auto icon = treasureIcon()) icon->clearTouchListeners();
    for (auto& p : {gui().statsButton, gui().statsButtonLit}) if (p) p->clearTouchListeners();
    if (d() == 1 && gui().tiki) gui().tiki->isVisible = false;
    gui().scGraphic->isVisible = false;
    for (int n = 1; n <= 3; ++n)
      if (auto m = shopMark(n)) m->isVisible = false;
  }
  options_.release();
  if (hostLoaded_) {
    core::Qmark::release();
    // Marks the board's speech as heard, even if the player left before its end.
    players->jLock[slot()][5] = true;
  }
  if (core::hint::loaded() && core::hint::load().finger) core::hint::load().cleanUP();
  remVar();
}

}  // namespace
}  // namespace board

ENG_REGISTER_SCENE("levelScreen", board::levelScreen);
