// `Island`: the hub of a one-player game. The island picture with its three pyramids; the open
// ones can be picked, which sets the slot up for that pyramid, deals the treasure maps, rebuilds
// the shared display for it and goes to the board. On the way it shows the slot's progress
// (padlocks, rating badges, the unlock show after a first win, the game-completed plaque) and
// lets the host give his island speeches. Also the statistics panel, a rating link and the menu.
#include <algorithm>
#include <array>
#include <memory>

#include "board/progress.h"
#include "build_settings.h"
#include "core/Qmark.h"
#include "core/Stats.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/platform.h"
#include "core/saveOps.h"
#include "core/sceneframe.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace board {
namespace {

using core::GUI;

constexpr eng::Color helpColour{0, 0.2f, 0.2f, 1};

// A tap counts only if the flags allow it: zonesArmed_ for the pyramids, picking_ once one is
// chosen, leaving_ once the scene is on its way out, hostLoaded_ during a speech. The handlers
// stay attached and test these flags, so a new way out of the scene has to set them too.
class Island : public core::GameScene {
 public:
  void show() override;
  void hide() override { cleanUp(); }
  // Scripted play: the host's speech read to its end, then the highest pyramid open to the slot.
  std::vector<std::string> playMoves(bool) override {
    // The host's own moves come first. After that an empty list means "no move now", given while a
    // pyramid is disarmed or chosen, or a panel or the plaque is in the way.
    if (auto host = core::Qmark::scriptMoves()) return *host;
    if (!zonesArmed_ || picking_ || leaving_ || statsOpen_ || plaqueShown_ || !players) return {};
    // Tested from the highest pyramid down, because a slot with the third one open would otherwise
    // stop at the second. The strings must match the zone names given in buildPieces.
    if (players->L3Unlocked[slot()]) return {"vegasZone"};
    if (players->L2Unlocked[slot()]) return {"egyptZone"};
    return {"aztecZone"};
  }

 private:
  core::GUIGroup& gui() { return *GUI(); }
  // The clamp keeps every per-slot table index within 1 to 4; a stored 0, for example, is read as
  // slot 1.
  int slot() const { return std::clamp(gamedata.currentlyPlaying, 1, 4); }
  // Positions are offsets from the middle of the content area, so pieces keep their place on the
  // centred island picture at any screen size. At 1024 by 768, c(184, 40) is (696, 424).
  eng::Vec2 c(double dx, double dy) { return {app().contentWidth() / 2 + dx, app().contentHeight() / 2 + dy}; }

  void buildPieces();
  void progressShow();
  void hostChecks();
  void hostArrived();
  void armZones(bool on);
  void pick(int p);
  void loadingStep(int p);
  void menuButton();
  void openStats();
  void closeStats(bool atOnce);
  void dismissPlaque(bool bounce);
  void cleanUp();

  eng::Sound music_, calculating_, zoneSound_[3], click_;
  eng::NetHandle probe_;
  bool online_ = false, rateOffered_ = false;
  bool picking_ = false, leaving_ = false, hostLoaded_ = false, statsOpen_ = false, cleaned_ = false;
  bool zonesArmed_ = false;
  // Index 0 stays empty here and in the other arrays of four, so that pyramid, slot and star
  // numbers can be used directly as indexes.
  std::array<eng::Ref<eng::Rect>, 4> zones_;
  core::NamePlates plates_;
  std::array<eng::Ref<eng::Image>, 4> loadingBackdrop_;
  eng::Ref<eng::Text> loadingText_;
  eng::Ref<eng::Image> statsBackdrop_, rateButton_;
  eng::Ref<eng::Image> padlock2_, padlock3_, plaque_, plaqueClose_;
  eng::Ref<eng::Text> plaqueTitle_, plaqueText_;
  std::array<std::array<eng::Ref<eng::Image>, 4>, 4> badges_;  // [pyramid][stars]
  std::array<eng::Ref<eng::Image>, 4> awardStars_;
  // The pending step from a pick to the board. It is kept so that the menu button can still call
  // it off.
  eng::TimerHandle loading_;
  bool blink2_ = false, blink3_ = false, plaqueDue_ = false, plaqueShown_ = false;
};

// The order matters: the shared display must be loaded before anything touches gui(), the old
// levelSelect must be read before it is set, and buildPieces must have run before the name plates,
// padlocks and badges are used.
void Island::show() {
  enter(true, 3);
  // An empty player table is replaced by a default one, since everything below reads through
  // players without a test.
  if (!players) players = core::Players{};
  // Asked only while no rating has been given. The answer comes through a callback, so it tests
  // again that the button exists and that the player is not already on the way out.
  if (!gamedata.rate) {
    probe_ = core::internetProbe(core::ProbeFor::island, [this](bool online) {
      online_ = online;
      if (online && rateButton_ && !leaving_ && !picking_) {
        rateOffered_ = true;
        rateButton_->isVisible = true;
      }
    });
  }
  core::loadGUI();
  gui().show();
  if (gui().backDrop) gui().backDrop->isVisible = true;
  // These pieces belong to the shared display and may come from a round half faded, so their alpha
  // is put back to 1 while they are hidden.
  for (int i = 0; i <= 5; ++i)
    for (auto& p : {gui().livesHeart[i], gui().passToken[i]})
      if (p) p->alpha = 1, p->isVisible = false;

  // An entry straight after the results (not a continued visit, which finds `levelSelect` still
  // set) folds the finished pyramid's statistics, once.
  const bool foldDue = !gamedata.firstGame.value_or(false) && !gamedata.levelSelect;
  gamedata.lastPuzzle = gamedata.puzzleCounter;
  // Set only now that foldDue has read the old value. Set any earlier, it would make every entry
  // look like a continued visit and the statistics would not be folded.
  gamedata.levelSelect = true;
  saveGamedata();

  music_ = loadStream("sounds/island.ogg");
  calculating_ = loadSound("sounds/calculating.ogg");
  zoneSound_[0] = loadSound("sounds/aztecZone.ogg");
  zoneSound_[1] = loadSound("sounds/egyptZone.ogg");
  zoneSound_[2] = loadSound("sounds/vegasZone.ogg");
  click_ = loadSound("sounds/click.ogg");
  if (gui().island) gui().island->isVisible = true;
  buildPieces();

  if (foldDue) {
    core::foldStats(*players, core::Fold::island, {slot()});
    savePlayers();
  }
  gamedata.GameOver = false;

  plates_.setCovers(gamedata);
  if (gui().menuButton) {
    gui().menuButton->isVisible = true;
    // The button belongs to the shared display and can still carry a listener from an earlier
    // scene. Without the clearing, one tap would run that one as well.
    gui().menuButton->clearTouchListeners();
    gui().menuButton->onTouch([this](const eng::TouchEvent& e) {
      // A pick under way does not block the menu: picking_ is not tested, and menuButton cancels
      // the pending loading step.
      if (e.phase == eng::Phase::began && !leaving_ && !hostLoaded_) menuButton();
      return true;
    });
  }
  core::showTokens(gamedata, slot(), core::StatusSteps::island());
  gui().infoText->setText("TAP A PYRAMID");
  gui().infoText->isVisible = true;
  playMusic(music_, vol);
  // Two loops instead of one, so that all covers end up in front of all names.
  for (int k = 1; k <= 4; ++k) plates_.names[k]->toFront();
  for (int k = 1; k <= 4; ++k) plates_.covers[k]->toFront();
  if (gui().statsButton) {
    gui().statsButton->isVisible = true;
    gui().statsButton->clearTouchListeners();
    gui().statsButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began && !statsOpen_ && !leaving_ && !hostLoaded_) openStats();
      return true;
    });
  }
  if (gui().statsButtonLit) {
    gui().statsButtonLit->clearTouchListeners();
    gui().statsButtonLit->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began && statsOpen_) closeStats(false);
      return true;
    });
  }
  gui().toBack();

  progressShow();
  // Armed before hostChecks, which disarms the zones again if a speech is due. In the other order
  // the pyramids could be tapped while the host is speaking.
  armZones(true);
  hostChecks();
  installHooks(core::Hooks::audio);
}

// Nearly everything is created hidden and in its final place; progressShow, pick, openStats and
// loadingStep only switch pieces on or move them. What is created later lies in front, unless
// toFront changes it.
void Island::buildPieces() {
  const double w = app().contentWidth(), h = app().contentHeight();
  // Width and offset from the centre for each pyramid's tap area, with an empty first row so that
  // p runs from 1 to 3.
  const struct {
    double w, dx, dy;
  } z[4] = {{}, {150, 184, 40}, {150, 28, -150}, {170, -94, 70}};
  for (int p = 1; p <= 3; ++p) {
    auto at = c(z[p].dx, z[p].dy);
    // The alpha of 0.01 makes the rectangle practically invisible; it is there only to take taps
    // on the picture below it.
    zones_[p] = view().rect({.w = z[p].w, .h = 100, .x = at.x, .y = at.y, .alpha = 0.01,
                             .name = p == 1 ? "aztecZone" : p == 2 ? "egyptZone" : "vegasZone"});
    zones_[p]->onTouch([this, p](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && zonesArmed_ && !picking_ && !leaving_) {
        // The first pyramid is open to every slot, the other two only once unlocked. A tap on a
        // closed one does nothing, but is still used up by the return of true.
        const bool open = p == 1 || (p == 2 ? players->L2Unlocked[slot()] : players->L3Unlocked[slot()]);
        if (open) pick(p);
      }
      return true;
    });
  }
  plates_ = core::namePlate(view(), *players, false);
  for (int p = 1; p <= 3; ++p)
    loadingBackdrop_[p] = view().image("images/backdrop" + std::to_string(p) + ".png",
                                       {.w = 1425, .h = 1070, .x = w / 2, .y = h / 2, .visible = false});
  loadingText_ = view().text({.text = "LOADING", .x = w / 2, .y = 0.34 * h, .w = 350, .h = 60, .size = 48,
                              .visible = false, .name = "loadingText"});
  statsBackdrop_ = view().image("images/statsMenu.png",
                                {.w = 1000, .h = 630, .x = w / 2, .y = h / 2, .visible = false, .name = "statsPanel"});
  rateButton_ = view().image("images/rateButton.png",
                             {.w = 442, .h = 54, .x = w / 2, .y = h - 50, .visible = false, .name = "rateButton"});
  rateButton_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::ended || !rateOffered_) return true;
    // The offer is withdrawn before anything else, so a second tap does nothing. Cancelling the
    // probe stops a late answer from showing the button again, and gamedata.rate keeps later
    // visits from asking.
    rateOffered_ = false;
    rateButton_->isVisible = false;
    probe_.cancel();
    gamedata.rate = true;
    if (*settings::storeUrl) app().system().openUrl(settings::storeUrl);
    return true;
  });

  // Progress pieces.
  auto p2 = c(-32, -130), p3 = c(-124, 110);
  padlock2_ = view().image("images/levelPadlock.png", {.w = 80, .h = 101, .x = p2.x, .y = p2.y, .visible = false,
                                                       .name = "padlockEgypt"});
  padlock3_ = view().image("images/levelPadlock.png", {.w = 80, .h = 101, .x = p3.x, .y = p3.y, .visible = false,
                                                       .name = "padlockVegas"});
  // One point per pyramid: its three badges, for ratings 1 to 3, lie on the same spot and
  // progressShow shows at most one of them.
  const eng::Vec2 badge[4] = {{}, c(205, -34), c(25, -221), c(-93, -8)};
  for (int p = 1; p <= 3; ++p)
    for (int r = 1; r <= 3; ++r)
      badges_[p][r] = view().image("images/Stars" + std::to_string(r) + ".png",
                                   {.w = 120, .h = 46, .x = badge[p].x, .y = badge[p].y, .visible = false,
                                    .name = "badge" + std::to_string(p) + "_" + std::to_string(r)});
  const double sw[4] = {0, 194, 195, 191}, sh[4] = {0, 195, 189, 195};
  // The award stars start in a row near the top, or near the bottom for the second pyramid. Their
  // x positions are 200 left of the middle, the middle and 200 right of it.
  const double sy = gamedata.difficultyLevel == 2 ? h - 180 : 180;
  for (int k = 1; k <= 3; ++k)
    awardStars_[k] = view().image("images/awardStar" + std::to_string(k) + ".png",
                                  {.w = sw[k], .h = sh[k], .x = w / 2 - 200 + 200.0 * (k - 1), .y = sy,
                                   .visible = false, .name = "awardStar" + std::to_string(k)});
  // Placed a full plaque height above the top edge, so that it can slide in. Its texts and button
  // do not slide; they are built at their final places and shown when it has landed.
  plaque_ = view().image("images/helpPlaque.jpg", {.w = 660, .h = 632, .x = w / 2, .y = -632, .visible = false,
                                                   .name = "completedPlaque"});
  auto t = c(0, -165), b = c(0, 130), cl = c(200, 255);
  plaqueTitle_ = view().text({.text = "GAME COMPLETED", .x = t.x, .y = t.y, .w = 400, .h = 200, .size = 40,
                              .color = helpColour, .visible = false});
  plaqueText_ = view().text(
      {.text = "WELL DONE! YOU HAVE COMPLETED EVERY PYRAMID. AS A REWARD EVERY SIDE GAME HAS BEEN UNLOCKED FOR YOU "
               "TO PLAY.  THIS IS NOT THE END OF THE GAME, EVERY TIME YOU PLAY A PYRAMID YOU WILL GET  DIFFERENT "
               "QUESTIONS, PUZZLES, CONUNDRUMS AND CATCHPHRASES TO SOLVE. CONGRATULATIONS!",
       .x = b.x, .y = b.y, .w = 580, .h = 600, .size = 30, .color = helpColour, .visible = false});
  plaqueClose_ = view().image("images/closeButton.png", {.w = 200, .h = 74, .x = cl.x, .y = cl.y, .visible = false,
                                                         .name = "plaqueClose"});
  plaqueClose_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::ended && plaqueShown_) {
      playFree(click_, vol);
      dismissPlaque(false);
    }
    return true;
  });
}

// The lock entries 1 to 3 have three states. False means still locked, so the padlock stands; true
// means just won, so the change is shown once and the entry is emptied; empty means nothing is
// left to show.
void Island::progressShow() {
  auto& jl = players->jLock[slot()];
  for (int p = 1; p <= 3; ++p) {
    // The ratings of pyramids 1 to 3 are in Stats entries 13 to 15. This loop must run before the
    // resets below: a pyramid just won still has its entry set and gets no badge on this visit, as
    // the award stars fly to that place instead.
    const int r = int(players->Stats[slot()][12 + p]);
    if (!jl[p].has_value() && r >= 1 && r <= 3) badges_[p][r]->isVisible = true;
  }
  bool show = false;
  if (jl[1] == false) padlock2_->isVisible = true;
  else if (jl[1] == true) blink2_ = show = true, jl[1].reset();
  if (jl[2] == false) padlock3_->isVisible = true;
  else if (jl[2] == true) blink3_ = show = true, jl[2].reset();
  if (jl[3] == true) {
    // Recorded here and not when the plaque appears, so the completion counts even if the plaque
    // is never shown.
    players->GameComplete[slot()] = true;
    jl[3].reset();
    plaqueDue_ = show = true;
  }
  // Nothing newly won: no stars, no blinking, no timers.
  if (!show) return;
  const double h = app().contentHeight();
  timers.after(3000, [this] {
    const int d = std::clamp(gamedata.difficultyLevel, 1, 3);
    const int r = int(players->Stats[slot()][12 + d]);
    // The flying stars aim at the badge place of the pyramid given by difficultyLevel, read from
    // its one-star badge because all three share the spot.
    const eng::Vec2 badge = badges_[d][1] ? eng::Vec2{badges_[d][1]->x, badges_[d][1]->y} : eng::Vec2{};
    // Offsets from the badge and flight times per star. With a rating of 2, star one lands after 3
    // seconds and star two after 4; a rating of 0 or less sends none. At a scale of 0.23 a star
    // about 194 wide shrinks to about 45.
    const double to[4][3] = {{}, {-39, 1, 3000}, {2, -5, 4000}, {38, 4, 5000}};
    for (int k = 1; k <= std::min(r, 3); ++k) {
      awardStars_[k]->isVisible = true;
      tweens.to(awardStars_[k], {.time = to[k][2], .x = badge.x + to[k][0], .y = badge.y + to[k][1],
                                 .xScale = 0.23, .yScale = 0.23, .ease = eng::Ease::outBounce});
    }
  });
  timers.after(5000, [this] {
    // Fifteen steps of 200 ms, 3 seconds in all. The padlock shows on even steps, and as 15 is odd
    // the last step leaves it hidden; an even count would leave it standing on an open pyramid.
    timers.every(200, 15, [this](int n) {
      const bool visible = n % 2 == 0;
      if (blink2_) padlock2_->isVisible = visible;
      if (blink3_) padlock3_->isVisible = visible;
    });
  });
  if (plaqueDue_)
    timers.after(5000, [this, h] {
      // The plaque gives way to an open statistics panel or a pyramid already picked, and is not
      // tried again during this visit.
      if (statsOpen_ || picking_) return;
      plaque_->isVisible = true;
      plaque_->toFront();
      tweens.to(plaque_, {.time = 1000, .y = h / 2, .ease = eng::Ease::outBounce}, [this] {
        plaqueTitle_->toFront();
        plaqueText_->toFront();
        plaqueClose_->toFront();
        plaqueTitle_->isVisible = plaqueText_->isVisible = plaqueClose_->isVisible = true;
        // Set last, after the slide, so that the close button reacts only to a plaque that has
        // landed.
        plaqueShown_ = true;
      });
    });
}

// Texts and button vanish at once and only the plaque slides out. The close button asks for an
// even slide, the statistics panel for a bounce.
void Island::dismissPlaque(bool bounce) {
  plaqueShown_ = false;
  plaqueTitle_->isVisible = plaqueText_->isVisible = plaqueClose_->isVisible = false;
  tweens.to(plaque_, {.time = 1000, .y = -630, .ease = bounce ? eng::Ease::outBounce : eng::Ease::linear});
}

void Island::hostChecks() {
  // The host speaks only when exactly one player slot is in the game.
  const int open = int(gamedata.player1) + int(gamedata.player2) + int(gamedata.player3) + int(gamedata.player4);
  if (open != 1) return;
  auto& jl = players->jLock[slot()];
  // The speeches are tested from the latest back to the first, so a visit starts at most one.
  // Entry 4 goes from false to true with the first; entry 6 goes from false to true with the
  // second, which needs pyramid two, and from true to empty with the third, which needs pyramid
  // three. An empty entry matches none of the tests.
  if (jl[6] == true && players->L3Unlocked[slot()]) {
    jl[6].reset();
    // Saved before the speech begins, so leaving halfway through does not bring it back on the
    // next visit.
    savePlayers();
    core::Qmark::load();
    hostArrived();
    core::Qmark::load().showMark();
  } else if (jl[4] == true && jl[6] == false && players->L2Unlocked[slot()]) {
    core::Qmark::load();
    jl[6] = true;
    savePlayers();
    hostArrived();
    // The mark waits 5 seconds, but hostArrived has already hidden the buttons and disarmed the
    // pyramids, so nothing can be picked in the meantime.
    timers.after(5000, [] { core::Qmark::load().showMark(); });
  } else if (jl[4] == false) {
    core::Qmark::load();
    jl[4] = true;
    savePlayers();
    hostArrived();
    timers.after(5000, [] { core::Qmark::load().showMark(); });
  }
}

void Island::hostArrived() {
  hostLoaded_ = true;
  for (auto& p : {gui().statsButton, gui().menuButton})
    if (p) p->isVisible = false;
  for (auto& p : {gui().stoneWheel, gui().stoneWheel2})
    if (p) p->isVisible = true;
  armZones(false);
  // The listener has to remove itself, but its subscription exists only after the add returns.
  // Both therefore share a pointer that is filled in afterwards.
  auto sub = std::make_shared<eng::Subscription>();
  *sub = listeners.add(app().onUpdate([this, sub](double) {
    // Checked on each update: the buttons and pyramids come back only when the host is loaded and
    // reports that he has left.
    if (!core::Qmark::loaded() || !core::Qmark::load().hasLeft()) return;
    sub->remove();
    hostLoaded_ = false;
    for (auto& p : {gui().statsButton, gui().menuButton})
      if (p) p->isVisible = true;
    for (auto& p : {gui().stoneWheel, gui().stoneWheel2})
      if (p) p->isVisible = false;
    if (!picking_) armZones(true);
  }));
}

void Island::armZones(bool on) { zonesArmed_ = on; }

// The whole departure runs from here by time: the map marker glides for 3 seconds, the pyramid's
// sound starts after 2 or 3, and loadingStep follows after 5. picking_ is set first so that a
// second tap cannot start it again.
void Island::pick(int p) {
  picking_ = true;
  pickPyramid(gamedata, *players, p);
  // The old tokens are all hidden, so that showTokens below displays only what pickPyramid has set
  // up for the slot.
  for (int i = 0; i <= 5; ++i)
    for (auto& t : {gui().livesHeart[i], gui().passToken[i]})
      if (t) t->isVisible = false;
  for (int i = 1; i <= 3; ++i)
    for (auto& t : {gui().clueToken[i], gui().timeToken[i]})
      if (t) t->isVisible = false;
  const eng::Vec2 target = zones_[p] ? eng::Vec2{zones_[p]->x + (p == 1 ? 30 : 0), zones_[p]->y} : eng::Vec2{};
  // Pyramids count from 1 and the sounds from 0, so pyramid 2 plays zoneSound_[1].
  timers.after(p == 1 ? 2000 : 3000, [this, p] { play(zoneSound_[p - 1], 3, vol * 0.7); });
  saveGamedata();
  play(calculating_, 2, vol);
  if (auto m = gui().mapTarget) {
    m->isVisible = true;
    m->toFront();
    tweens.to(m, {.time = 3000, .x = target.x, .y = target.y});
  }
  core::showTokens(gamedata, slot(), core::StatusSteps::island());
  savePlayers();
  armZones(false);
  app().audio().fadeOut(core::kMusicChannel, 5000);
  loading_ = timers.after(5000, [this, p] { loadingStep(p); });
}

// Clears the screen for the loading picture. closeStats must come before cleanUp, as it still
// works on the panel, and the backdrop and text are raised last to cover what is left.
void Island::loadingStep(int p) {
  leaving_ = true;
  if (statsOpen_) closeStats(true);
  statsBackdrop_->isVisible = false;
  for (auto& s : awardStars_)
    if (s) s->isVisible = false;
  cleanUp();
  for (int k = 1; k <= 4; ++k) plates_.names[k]->isVisible = plates_.covers[k]->isVisible = false;
  rateButton_->isVisible = false;
  loadingBackdrop_[p]->isVisible = true;
  loadingBackdrop_[p]->toFront();
  loadingText_->isVisible = true;
  loadingText_->toFront();
  // The scene's own clean-up has run: this last step belongs to the app.
  core::appTimer(1000, [] {
    // cleanUp has torn the shared display down, so it is built anew for the chosen pyramid before
    // the board opens. The function captures nothing of the scene, which may be gone by then.
    core::loadGUI();
    core::GUI()->show();
    core::GUI()->toBack();
    eng::app().gotoScene("levelScreen");
  });
}

void Island::menuButton() {
  leaving_ = true;
  // Calls off a pick still waiting to load; otherwise the board would open on top of the move to
  // the menu.
  loading_.cancel();
  if (gui().menuButton) gui().menuButton->isVisible = false;
  if (gui().menuButtonLit) gui().menuButtonLit->isVisible = true;
  app().audio().fadeOut(core::kMusicChannel, 1000);
  if (statsOpen_) closeStats(true);
  // Saved right at the tap, not after the one-second fade.
  saveGamedata();
  savePlayers();
  playFree(click_, vol);
  timers.after(1000, [this] {
    cleanUp();
    app().gotoScene("menu");
  });
}

void Island::openStats() {
  statsOpen_ = true;
  core::Stats::load();
  statsBackdrop_->isVisible = true;
  statsBackdrop_->toFront();
  playFree(click_, vol);
  gui().statsButton->isVisible = false;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = true;
  // The plaque and the panel both stand in the middle of the screen, so the plaque has to go.
  if (plaqueShown_) dismissPlaque(true);
  statsBackdrop_->y = -500;
  tweens.to(statsBackdrop_, {.time = 1500, .y = app().contentHeight() / 2, .ease = eng::Ease::outBounce}, [] {
    // The figures appear once the panel has landed, and only if it was not closed during the drop,
    // since closeStats releases them.
    if (core::Stats::loaded()) core::Stats::load().showStats();
  });
}

void Island::closeStats(bool atOnce) {
  statsOpen_ = false;
  core::Stats::release();
  // On the way out of the scene the figures are released and nothing more: no click, no button
  // change and no slide that would outlast the scene.
  if (atOnce) return;
  playFree(click_, vol);
  gui().statsButton->isVisible = true;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = false;
  tweens.to(statsBackdrop_, {.time = 1000, .y = -500}, [this] {
    statsBackdrop_->isVisible = false;
    statsBackdrop_->y = app().contentHeight() / 2;
  });
}

void Island::cleanUp() {
  // Reached from loadingStep or menuButton and again from hide; only the first call does the work.
  if (cleaned_) return;
  cleaned_ = true;
  probe_.cancel();
  core::Stats::release();
  if (GUI()) {
    for (auto& p : {gui().menuButton, gui().statsButton, gui().statsButtonLit})
      if (p) p->clearTouchListeners();
  }
  // Noted before the release, because afterwards loaded() could no longer tell whether the host
  // was here and the tables need saving.
  const bool host = core::Qmark::loaded();
  core::Qmark::release();
  remVar();
  core::guiTeardown();
  if (host) savePlayers();
}

}  // namespace
}  // namespace board

ENG_REGISTER_SCENE("Island", board::Island);
