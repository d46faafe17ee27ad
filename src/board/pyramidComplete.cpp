// `pyramidComplete`: the results of a pyramid completed by one player. It grants the progress (the
// next pyramid, the bonus games, the puzzle series), merges the result into the pyramid's local
// top 10 and shows it, shows the world table around the player's rank when online, opens the
// statistics panel once by itself (which stores the star rating), and at Play carries the tokens
// over and goes to the island.
#include <algorithm>
#include <memory>

#include "board/progress.h"
#include "core/Stats.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/money.h"
#include "core/platform.h"
#include "core/saveOps.h"
#include "core/sceneframe.h"
#include "core/world.h"
#include "engine/display/text.h"

namespace board {
namespace {

using core::GUI;

constexpr eng::Color tableGold{0.85f, 0.7f, 0.2f, 1};

// Timers drive the first round: the probe's answer leads to worldLoad or straight to autoStats,
// and autoClose then shows Play and arms the statistics button. After that the player's taps drive
// it, each handler disarming its own button and a later tween or timer arming the next one.
class pyramidComplete : public core::GameScene {
 public:
  void show() override;
  void hide() override { cleanUp(); }

 private:
  // Dereferences without a check, so show() loads the shared display first and cleanUp() tests
  // GUI() before using it.
  core::GUIGroup& gui() { return *GUI(); }
  int slot() const { return std::clamp(gamedata.currentlyPlaying, 1, 4); }
  // The clamp keeps d() - 1 a valid index for the three-entry title arrays; a difficultyLevel of 0
  // counts as 1.
  int d() const { return std::clamp(gamedata.difficultyLevel, 1, 3); }

  void buildLocalView();
  void worldLoad();
  void showWorldView();
  void autoStats();
  void autoClose();
  void statsButton();
  void statsLit();
  void worldButton();
  void play();
  void cleanUp();
  void click() { playFree(click_, vol); }
  void panelIn();
  void panelOut(std::function<void()> done = {});

  eng::Sound music_, click_;
  eng::NetHandle probe_;
  bool online_ = false, worldShown_ = false, cleaned_ = false, playing_ = false;
  // The touch listeners hold pointers to these flags and read them at each touch, so setting one
  // switches its button without a new listener.
  bool statsArmed_ = false, litArmed_ = false, worldArmed_ = false, playArmed_ = false;
  eng::Ref<eng::Group> worldView_, localView_;
  eng::Ref<eng::Text> money_;
  eng::Ref<eng::Image> panel_;
  core::NamePlates plates_;
};

void pyramidComplete::show() {
  const double w = app().contentWidth(), h = app().contentHeight();
  enter(true, 0);
  if (!players) players = core::Players{};
  // A second entry for the same completion (the app left here and continued) finds the flag set:
  // the result is already in the local table.
  const bool reentry = gamedata.pyramidComplete;
  // Set after `reentry` has read the old value. It stays set through the saves below until
  // resultsPlay clears it, so the next completion merges its result again.
  gamedata.pyramidComplete = true;
  const double entered = app().now();
  probe_ = core::internetProbe(core::ProbeFor::pyramidResults, [this, entered](bool online) {
    online_ = online;
    // The time the probe took counts towards the pause: an answer after 300 leaves 700 to wait
    // online or 3700 offline, and a late answer waits 0.
    const double since = app().now() - entered;
    if (online) timers.after(std::max(0.0, 1000 - since), [this] { worldLoad(); });
    else timers.after(std::max(0.0, 4000 - since), [this] { autoStats(); });
  });
  music_ = loadStream("sounds/inspiration.ogg");
  click_ = loadSound("sounds/click.ogg");
  if (!GUI()) core::loadGUI();
  gui().show();
  gui().infoText->setText("STATS & SCORE");
  gui().infoText->isVisible = true;
  if (gui().backDrop) gui().backDrop->isVisible = true;

  const core::Money S = gamedata.score[slot()];
  const std::string N = players->currentPlayers[slot()];
  const int L = gamedata.playerLevel[slot()];
  gamedata.tempScores.at(1) = S;
  gamedata.tempCount = 1;
  // Runs on a second entry too, which changes nothing more: it assigns fixed values and adds to no
  // counter.
  grantProgress(gamedata, *players, d());
  // Hides just the one icon that belongs to this pyramid: treasureScroll1 for 1, treasureScroll2
  // for 2, rouletteWheel for 3.
  for (auto& icon : {gui().treasureScroll1, gui().treasureScroll2, gui().rouletteWheel})
    if (icon && icon == (d() == 1 ? gui().treasureScroll1 : d() == 2 ? gui().treasureScroll2 : gui().rouletteWheel))
      icon->isVisible = false;
  saveGamedata();

  plates_ = core::namePlate(view(), *players, false);
  // Must come before buildLocalView, which finds the player's row by searching the merged table.
  if (!reentry) core::mergeHighScore(*players, d(), S, L, N);
  savePlayers();
  saveGamedata();

  // Starts one table width (1425) to the left, out of view, so that a tween can slide it in; the
  // local view leaves to the same x.
  worldView_ = view().group({.x = -1425, .y = 0, .name = "worldView"});
  localView_ = view().group({.x = 0, .y = 0, .name = "localView"});
  buildLocalView();
  money_ = view().text({.text = core::moneyText(S), .x = w / 2 + 22, .y = 78, .w = 360, .h = 100, .size = 52,
                        .color = core::hudGreen, .name = "resultsMoney"});
  panel_ = view().image("images/statsMenu.png",
                        {.w = 1000, .h = 630, .x = w / 2, .y = h / 2, .visible = false, .name = "statsPanel"});
  // The plates were made before the tables and the panel, so they are raised again here, names
  // first and covers second to keep the covers above the names.
  for (int k = 1; k <= 4; ++k) plates_.names[k]->toFront();
  for (int k = 1; k <= 4; ++k) plates_.covers[k]->toFront();
  plates_.setCovers(gamedata);

  core::showTokens(gamedata, slot(), {.rate = false, .reset = {}, .tokens = {}, .money = false});
  gui().perSecText->setText("$" + std::to_string(gamedata.perSec[slot()]));
  gui().perSecText->isVisible = true;
  gui().scGraphic->isVisible = false;
  if (gui().clocks[1]) gui().clocks[1]->isVisible = false;
  for (auto& p : {gui().waitButton, gui().statsButton})
    if (p) p->isVisible = true;
  for (auto& p : {gui().playButton, gui().playButtonLit, gui().statsButtonLit, gui().worldSButton,
                  gui().worldSButtonLit})
    if (p) p->isVisible = false;
  playMusic(music_, vol / 2);

  // The buttons of the shared display, each with its own armed flag.
  auto arm = [this](eng::Ref<eng::Image> piece, eng::Phase phase, std::function<void()> fn, bool* armed) {
    if (!piece) return;
    // The pieces belong to the shared display and can outlive a scene, so old listeners go before
    // the new one is added.
    piece->clearTouchListeners();
    piece->onTouch([phase, fn, armed](const eng::TouchEvent& e) {
      if (e.phase == phase && *armed) fn();
      return true;
    });
  };
  arm(gui().playButton, eng::Phase::ended, [this] { play(); }, &playArmed_);
  arm(gui().statsButton, eng::Phase::began, [this] { statsButton(); }, &statsArmed_);
  arm(gui().statsButtonLit, eng::Phase::began, [this] { statsLit(); }, &litArmed_);
  arm(gui().worldSButton, eng::Phase::ended, [this] { worldButton(); }, &worldArmed_);
  // Play is armed from the start, but its button stays hidden until autoClose shows it.
  playArmed_ = true;
  gui().toBack();
}

void pyramidComplete::buildLocalView() {
  const double w = app().contentWidth(), h = app().contentHeight();
  localView_->image("images/highscoreTable.png", {.w = 1425, .h = 1070, .x = w / 2, .y = h / 2 - 100});
  const char* titles[3] = {"images/easyText.png", "images/medText.png", "images/hardText.png"};
  const double tw[3] = {233, 337, 231}, th[3] = {63, 71, 64};
  localView_->image(titles[d() - 1], {.w = tw[d() - 1], .h = th[d() - 1], .x = w / 2, .y = h / 2 - 260});
  const auto& scores = d() == 1 ? players->easyHighScores : d() == 2 ? players->mediumHighScores : players->hardHighScores;
  const auto& levels = d() == 1   ? players->easyHighScoreLevels
                       : d() == 2 ? players->mediumHighScoreLevels
                                  : players->hardHighScoreLevels;
  const auto& names = d() == 1   ? players->easyHighScoreNames
                      : d() == 2 ? players->mediumHighScoreNames
                                 : players->hardHighScoreNames;
  const std::string N = players->currentPlayers[slot()];
  const int L = gamedata.playerLevel[slot()];
  const core::Money S = gamedata.score[slot()];
  int lastOwn = 0;
  for (int i = 1; i <= 10; ++i) {
    // A row is the player's own only if name, level and money all match. Equal rows are all drawn
    // white, and lastOwn keeps the lowest of them in the table.
    const bool own = names[i] == N && levels[i] == L && scores[i] == S;
    if (own) lastOwn = i;
    const eng::Color colour = own ? eng::Color{1, 1, 1, 1} : tableGold;
    // Rows are 40 apart: row 1 lies at h / 2 - 126 and row 10 at h / 2 + 234.
    const double y = h / 2 - 166 + 40.0 * i;
    localView_->text({.text = std::to_string(i) + ". " + names[i], .x = w / 2 - 80, .y = y, .w = 600, .h = 50,
                      .size = 32, .align = eng::Align::left, .color = colour, .name = "localName" + std::to_string(i)});
    localView_->text({.text = std::to_string(levels[i]), .x = w / 2 + 70, .y = y, .w = 50, .h = 50, .size = 32,
                      .color = colour});
    localView_->text({.text = core::moneyText(scores[i]), .x = w / 2 + 340, .y = y, .w = 300, .h = 50, .size = 32,
                      .align = eng::Align::left, .color = colour});
  }
  // lastOwn is still 0 when the result did not reach the top 10.
  if (lastOwn) {
    gamedata.tempScores.at(1) = scores[lastOwn];
    gamedata.tempLevels.at(1) = levels[lastOwn];
    gamedata.tempNames.at(1) = names[lastOwn];
    gamedata.tempCount = 1;
    saveGamedata();
  } else {
    // The file keeps tempCount 1 until Play; the world table reads the slot's money from it.
    gamedata.tempCount = 0;
  }
}

// Looks for the world table once a second, ten times. Once it is shown, worldShown_ turns the
// remaining ticks into no-ops; if the tenth tick finds none either, autoStats follows 1000 later.
// So autoStats is started by one route only.
void pyramidComplete::worldLoad() {
  gui().infoText->setText("LOADING WORLD");
  core::world::load().getNewScores();
  timers.every(1000, 10, [this](int n) {
    if (worldShown_) return;
    if (core::world::loaded() && core::world::load().scoresTable) {
      showWorldView();
      return;
    }
    if (n == 10) timers.after(1000, [this] { autoStats(); });
  });
}

void pyramidComplete::showWorldView() {
  const double w = app().contentWidth(), h = app().contentHeight();
  worldShown_ = true;
  worldView_->image("images/backTable.png", {.w = 1425, .h = 1070, .x = w / 2, .y = h / 2});
  auto table = core::world::load().scoresTable;
  // The table goes in between the two images, so the back plate lies under it and wscoreTable over
  // it.
  worldView_->insert(table);
  table->x = w / 2 - 400;
  // The height cancels out: h / 2 - (h - 477) / 2 + 66 is 304.5 for every h.
  table->y = h / 2 - (h - 477) / 2 + 66;
  table->isVisible = true;
  worldView_->image("images/wscoreTable.png", {.w = 1425, .h = 1070, .x = w / 2, .y = h / 2});
  gui().infoText->setText("WORLD SCORES");
  click();
  if (gui().playButton) gui().playButton->isVisible = false;
  if (gui().waitButton) gui().waitButton->isVisible = true;
  tweens.to(worldView_, {.time = 1000, .x = -30, .y = -120});
  tweens.to(localView_, {.time = 1000, .x = -1425});
  // Counts from the start of the slide, so the world table rests in place for about 3000.
  timers.after(4000, [this] { autoStats(); });
}

// Drops the panel from above the screen: at y -500 a panel 630 high, placed by its centre, ends at
// -185. The figures are shown only once it has landed, so callers load the statistics module
// beforehand.
void pyramidComplete::panelIn() {
  panel_->isVisible = true;
  panel_->toFront();
  panel_->y = -500;
  tweens.to(panel_, {.time = 1500, .y = app().contentHeight() / 2, .ease = eng::Ease::outBounce}, [] {
    // The module may have been released while the panel was falling, so loaded() is asked before
    // load().
    if (core::Stats::loaded()) core::Stats::load().showStats();
  });
}

// Lifts the panel, hides it and puts it back at mid-height for the next use. `done` runs only
// after that, which is why callers arm the statistics button in it: a new drop can't start while
// the panel is still rising.
void pyramidComplete::panelOut(std::function<void()> done) {
  tweens.to(panel_, {.time = 1000, .y = -500}, [this, done] {
    panel_->isVisible = false;
    panel_->y = app().contentHeight() / 2;
    if (done) done();
  });
}

void pyramidComplete::autoStats() {
  // The timers that lead here may fire after Play or the clean-up, when the display must no longer
  // be changed.
  if (playing_ || cleaned_) return;
  gui().infoText->setText("YOUR STATISTICS");
  core::Stats::load();
  click();
  if (gui().playButton) gui().playButton->isVisible = false;
  if (gui().waitButton) gui().waitButton->isVisible = true;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = true;
  if (gui().statsButton) gui().statsButton->isVisible = false;
  panelIn();
  // Slides out whichever table is on screen; with the world table shown, the local one has already
  // left.
  tweens.to(worldShown_ ? worldView_ : localView_, {.time = 1000, .x = -1425});
  // The drop takes 1500 of this, which leaves the figures about 3500 on screen.
  timers.after(5000, [this] { autoClose(); });
}

void pyramidComplete::autoClose() {
  click();
  if (gui().statsButton) gui().statsButton->isVisible = true;
  for (auto& p : {gui().statsButtonLit, gui().worldSButton})
    if (p) p->isVisible = false;
  panelOut([this] { statsArmed_ = true; });
  tweens.to(localView_, {.time = 1000, .x = 0});
  gui().infoText->setText("LOCAL SCORES");
  if (gui().playButton) gui().playButton->isVisible = true;
  if (gui().waitButton) gui().waitButton->isVisible = false;
  // The statistics module saved the star rating; the scene's later save must keep it.
  if (auto fresh = core::Players::load(app().files())) players = std::move(*fresh);
  core::Stats::release();
}

// Opens the panel again on the player's tap. Disarming first makes a second tap do nothing until a
// way back has been taken.
void pyramidComplete::statsButton() {
  statsArmed_ = false;
  core::Stats::load();
  click();
  gui().statsButton->isVisible = false;
  if (gui().statsButtonLit) gui().statsButtonLit->isVisible = true;
  panelIn();
  tweens.to(localView_, {.time = 1000, .x = -1425});
  gui().infoText->setText("YOUR STATISTICS");
  // Waits out the 1500 drop and 2000 more before arming a way back: the world button if the world
  // table was shown earlier, otherwise the lit statistics button, which returns to the local
  // table.
  timers.after(3500, [this] {
    if (worldShown_) {
      if (gui().statsButtonLit) gui().statsButtonLit->isVisible = false;
      if (gui().worldSButton) gui().worldSButton->isVisible = true;
      worldArmed_ = true;
    } else {
      litArmed_ = true;
    }
  });
}

// The way back without a world table. The statistics button shows at once but is armed only when
// the panel is out of sight.
void pyramidComplete::statsLit() {
  litArmed_ = false;
  click();
  for (auto& p : {gui().worldSButton, gui().statsButtonLit})
    if (p) p->isVisible = false;
  gui().statsButton->isVisible = true;
  panelOut([this] { statsArmed_ = true; });
  tweens.to(localView_, {.time = 1000, .x = 0});
  core::Stats::release();
  gui().infoText->setText("LOCAL SCORES");
}

// The way back with a world table, and the last stop of the round: no flag is armed again and both
// world images are hidden when the slide ends, which leaves Play.
void pyramidComplete::worldButton() {
  worldArmed_ = false;
  gui().infoText->setText("WORLD SCORES");
  click();
  worldView_->isVisible = true;
  if (gui().worldSButton) gui().worldSButton->isVisible = false;
  if (gui().worldSButtonLit) gui().worldSButtonLit->isVisible = true;
  tweens.to(worldView_, {.time = 1000, .x = -30, .y = -120}, [this] {
    for (auto& p : {gui().worldSButton, gui().worldSButtonLit})
      if (p) p->isVisible = false;
    if (gui().stoneWheel2) gui().stoneWheel2->isVisible = true;
  });
  tweens.to(localView_, {.time = 1000, .x = -1425});
  // The panel is still down if the module is loaded, so it is lifted along with the slide.
  if (core::Stats::loaded()) {
    tweens.to(panel_, {.time = 1000, .y = -500});
    core::Stats::release();
  }
}

void pyramidComplete::play() {
  // Disarms all four buttons at once, so neither a second Play nor a statistics tap can get in
  // during the 2000 before the scene changes.
  playArmed_ = statsArmed_ = litArmed_ = worldArmed_ = false;
  playing_ = true;
  click();
  if (gui().playButton) gui().playButton->isVisible = false;
  if (gui().playButtonLit) gui().playButtonLit->isVisible = true;
  // Before the saves, so that the files hold the carried tokens, the zeroed money and the cleared
  // completion flag.
  resultsPlay(gamedata, *players, d());
  saveGamedata();
  savePlayers();
  app().audio().fadeOut(core::kMusicChannel, 1500);
  // Leaves 500 after the end of the music's 1500 fade.
  timers.after(2000, [this] {
    cleanUp();
    app().gotoScene("Island");
  });
}

void pyramidComplete::cleanUp() {
  // play() calls this and hide() calls it again when the scene goes; the flag makes the second
  // call do nothing.
  if (cleaned_) return;
  cleaned_ = true;
  // The probe's callback uses this scene, so it must not arrive after the clean-up.
  probe_.cancel();
  if (GUI()) {
    // These four listeners point at the scene's armed flags, so they have to go before the scene
    // does, and before guiTeardown below.
    for (auto& p : {gui().playButton, gui().statsButton, gui().statsButtonLit, gui().worldSButton})
      if (p) p->clearTouchListeners();
  }
  core::world::release();
  core::Stats::release();
  remVar();
  core::guiTeardown();
}

}  // namespace
}  // namespace board

ENG_REGISTER_SCENE("pyramidComplete", board::pyramidComplete);
