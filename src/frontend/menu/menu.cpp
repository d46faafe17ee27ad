// The menu's entry, its page frame (columns, page buttons, closePages) and its clean-up.
#include "frontend/menu/menu.h"

#include <algorithm>

#include "core/Stats.h"
#include "core/device.h"
#include "core/gui/GUI.h"
#include "core/platform.h"
#include "core/saveOps.h"
#include "core/world.h"

namespace frontend {

namespace {
// Rows of the two button columns, as offsets from the screen's middle.
constexpr double kQuitRow = -250, kMainRow = -140, kScoresRow = -32, kHelpRow = 76, kAboutRow = 184;
// These four rows are used twice, by the right column and by the score table buttons that take its
// place.
constexpr double kStatsRow = 10, kDiffRow = 118, kBonusRow = 226, kVolumeRow = 336;
}  // namespace

Menu::Menu()
    : quit_([this] { quitZone_.arm(false); }, [] { core::quitApp(); }) {}

// Lays a nearly invisible rectangle over the artwork and ties it to a Zone. The handler keeps a
// reference to z, so z must be a member that outlives the rectangle. The zone is not armed here;
// the caller decides when.
void Menu::zone(Zone& z, eng::Group& parent, double w, double h, double x, double y, const std::string& name,
                eng::Phase phase, std::function<void()> fn) {
  z.rect = parent.rect({.w = w, .h = h, .x = x, .y = y, .alpha = 0.01, .name = name});
  // A disarmed zone lets the touch through to what lies below it.
  z.rect->onTouch([&z, phase, fn = std::move(fn)](const eng::TouchEvent& e) {
    if (!z.armed) return false;
    // fn runs at the one chosen phase, but an armed zone takes the other phases as well, so
    // nothing beneath it reacts to half of a touch.
    if (e.phase == phase) fn();
    return true;
  });
}

// Two pictures on the same spot. The lit one is added second, so it covers the unlit one when
// shown, and it starts hidden.
Lamp Menu::lamp(eng::Group& parent, const std::string& file, double x, double y, double w, double h) {
  Lamp l;
  l.off = parent.image("images/" + file + ".png", {.w = w, .h = h, .x = x, .y = y, .name = file});
  l.on = parent.image("images/" + file + "Lit.png", {.w = w, .h = h, .x = x, .y = y, .visible = false, .name = file + "Lit"});
  return l;
}

// An axis given as nullopt is left alone, so a page can move in y while its x stays where it was.
// For an object that does not exist nothing happens, and done is not called either.
void Menu::slide(const eng::Ref<eng::DisplayObject>& obj, std::optional<double> x, std::optional<double> y, double ms,
                 eng::Ease ease, std::function<void()> done) {
  if (!obj) return;
  eng::TweenProps p{.time = ms, .ease = ease};
  p.x = x;
  p.y = y;
  tweens.to(obj, p, std::move(done));
}

void Menu::clickCh2() { play(clickSound_, 2, vol); }

// The loop keeps the last hit: with slots 1 and 3 flagged the answer is 3. With no flag set,
// currentlyPlaying stands in.
int Menu::highestFlaggedSlot() const {
  int slot = 0;
  const bool flags[5] = {false, gamedata.player1, gamedata.player2, gamedata.player3, gamedata.player4};
  for (int k = 1; k <= 4; ++k)
    if (flags[k]) slot = k;
  return slot == 0 ? gamedata.currentlyPlaying : slot;
}

// Covers the name zones only; the edit zones beside them are untouched.
void Menu::setNameZones(bool on) {
  for (int k = 1; k <= 4; ++k) nameZone_[k].arm(on);
}

void Menu::rightColumnHome() { slide(rightCol_, 0, std::nullopt); }
void Menu::rightColumnAway() { slide(rightCol_, 300, std::nullopt); }

// Derives each counter from its list of asked questions, as the place after the last non-zero
// entry. Entries 1 to 3 set give 4, and a gap does not matter: 1 and 5 set give 6. An empty list,
// or one with only its first entry set, gives 1.
void Menu::recountAsked() {
  auto count = [](const core::List<int>& asked) {
    int top = 0;
    for (int i = 1; i <= asked.size(); ++i)
      if (asked[i] != 0) top = i;
    return top <= 1 ? 1 : top + 1;
  };
  gamedata.EqCount = count(gamedata.easyQuestionsAsked);
  gamedata.MqCount = count(gamedata.mediumQuestionsAsked);
  gamedata.HqCount = count(gamedata.hardQuestionsAsked);
  gamedata.EaCount = count(gamedata.eAnagramsAsked);
  gamedata.MaCount = count(gamedata.mAnagramsAsked);
  gamedata.HaCount = count(gamedata.hAnagramsAsked);
  gamedata.cCount = count(gamedata.CatchphraseAsked);
  gamedata.tfCount = count(gamedata.trueorfalseAsked);
}

void Menu::show() {
  // Sizes come first: every build function and the play panel's positions depend on w_, h_ and
  // raise_.
  w_ = app().contentWidth();
  h_ = app().contentHeight();
  const double aspect = w_ / h_;
  // Squarer screens lift the columns further: 4:3 (1.33) gives 100, 3:2 (1.5) gives 60 and 16:9
  // (1.78) gives 20.
  raise_ = aspect <= 1.49 ? 100 : aspect <= 1.599 ? 60 : 20;

  if (core::GUI()) core::guiTeardown();
  // The probe answers on a later frame; the screen is built meanwhile and the world table waits
  // for the answer.
  probe_ = core::internetProbe(core::ProbeFor::menu, [this](bool online) {
    // The answer is stored as well as used, because it may come before or after worldStarted_ is
    // set below. Whichever comes second calls startWorld().
    probeAnswered_ = true;
    online_ = online;
    if (worldStarted_) startWorld(online);
  });

  enter(true, 2);
  if (!players) players.emplace();
  backSound_ = loadSound("sounds/inspiration.ogg");
  clickSound_ = loadSound("sounds/click.ogg");
  palviron_ = loadSound("sounds/palviron.ogg");
  volume_.emplace(vol);

  gamedata.inPlay = false;
  // The game is over here: the results of a pyramid left without their Play (the back key, the app
  // closed) are no longer running, and the next game's completion is a new one.
  gamedata.pyramidComplete = false;
  gamedata.firstQ = true;
  gamedata.keep("rate");
  if (gamedata.GameOver) {
    // The statistics are folded before the playing flags are cleared, since playingSlots() takes
    // the slots from gamedata.
    core::foldStats(*players, core::Fold::gameOver, core::playingSlots(gamedata));
    for (int k : core::everySlot) gamedata.playing[k] = false;
    gamedata.GameOver = false;
  }
  recountAsked();
  gamedata.levelSelect = false;
  saveGamedata();

  // Must be read before multiDiff is changed below. After a single-player game multiDiff is 0, so
  // a level of 3 gives lastPyramid_ 3; only then does multiDiff become 1 for the difficulty label.
  lastPyramid_ = gamedata.multiDiff != 0 ? gamedata.multiDiff : gamedata.difficultyLevel;
  lastPyramid_ = std::clamp(lastPyramid_, 1, 3);
  if (gamedata.multiDiff == 0) gamedata.multiDiff = 1;
  gamedata.multiDiff = std::clamp(gamedata.multiDiff, 1, 3);
  gamedata.numberOfPlayers = 0;
  gamedata.GBS = false;
  // Kept aside because new_ is cleared further down.
  firstStart_ = gamedata.new_;

  buildScreen();
  timers.after(3000, [this] { playFree(palviron_, vol); });
  gamedata.OnMenu = true;

  scoreEntered_ = mergeScores();
  savePlayers();

  // The about button is the one page button that buildColumns() leaves unarmed; it opens only
  // after 7.5 seconds.
  timers.after(7500, [this] { aboutZone_.arm(true); });
  // Quit stays closed until the rest of this function has run; it is armed near the end.
  quitZone_.arm(false);
  listeners.add(app().input().onFrame([this](double) { volumeFrame(); }));

  backKey_ = app().input().onKey([this](const eng::KeyEvent& e) { return onKeyEvent(e); });

  drawTables();

  const bool bonusReturn = gamedata.marBonus || gamedata.anagramBonus || gamedata.catchBonus || gamedata.wordBonus;
  // On the return from a marked bonus game the world table is not started here, and the probe's
  // answer is merely stored.
  if (!bonusReturn) {
    worldStarted_ = true;
    if (probeAnswered_) startWorld(online_);
  }

  drawNames();
  playZone_.arm(true);
  blinkCursor();
  timers.every(1000, 0, [this](int) { blinkCursor(); });

  playMusic(backSound_, vol / 2);
  app().audio().setVolume(vol, 2);
  app().audio().setVolume(vol, 3);

  if (gamedata.new_) {
    openKeyboard(1, true);
    gamedata.new_ = false;
  }
  if (scoreEntered_) timers.after(1000, [this] { showNewScores(); });
  drawPips();

  // A word search returns to the picker, the other marked games to the bonus page.
  // startBonusGame() sets wsPlay to 0 and pickerTapped() clears the other marks, so a return from
  // a game started in this menu takes only one of these lines.
  if (gamedata.wsPlay > 0 && !gamedata.marBonus) openPicker();
  if (gamedata.marBonus || gamedata.anagramBonus || gamedata.catchBonus) openBonusPage();

  quitZone_.arm(true);
  installHooks(core::Hooks::audio);
}

// Later objects are drawn over earlier ones, so the order here is the layering: the tables and
// pages lowest, then the keyboard, the columns, the play panel and at the top the statistics
// panel.
void Menu::buildScreen() {
  backTable_ = view().image("images/backTable.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .visible = false,
                                                     .name = "backTable"});
  backdrop_ = view().image("images/menuScreen.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .name = "menuScreen"});
  frame_ = view().image("images/menuScreen2.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .visible = false,
                                                   .name = "menuScreen2"});
  buildScores();
  buildContestants();
  buildHelp();
  buildAbout();
  buildBonus();
  buildKeyboard();
  buildColumns();
  buildPlayPanel();
  buildStats();
}

void Menu::buildColumns() {
  const double m = h_ / 2;
  leftCol_ = view().group({.y = -raise_, .name = "leftColumn"});
  rightCol_ = view().group({.y = -raise_, .name = "rightColumn"});
  // Starts 300 to the right, out of view, and trades places with the right column when a score
  // table is chosen.
  tableCol_ = view().group({.x = 300, .y = -raise_, .name = "tableColumn"});
  const double lx = 150, rx = w_ - 150, tx = w_ - 120;

  auto& L = *leftCol_;
  mainLamp_ = lamp(L, "mainButton", lx, m + kMainRow);
  scoresLamp_ = lamp(L, "scoresButton", lx, m + kScoresRow);
  helpLamp_ = lamp(L, "helpButton", lx, m + kHelpRow);
  aboutLamp_ = lamp(L, "aboutButton", lx, m + kAboutRow);
  L.image("images/quitButton.png", {.w = 156, .h = 75, .x = lx, .y = m + kQuitRow, .name = "quitPicture"});
  mainLamp_.lit(true);
  zone(mainZone_, L, 240, 106, lx, m + kMainRow, "mainZone", eng::Phase::ended, [this] {
    openContestants();
  });
  zone(scoresZone_, L, 240, 106, lx, m + kScoresRow, "scoresZone", eng::Phase::ended, [this] {
    openScores();
  });
  zone(helpZone_, L, 240, 106, lx, m + kHelpRow, "helpZone", eng::Phase::ended, [this] {
    openHelp();
  });
  zone(aboutZone_, L, 240, 106, lx, m + kAboutRow, "aboutZone", eng::Phase::ended, [this] {
    openAbout();
  });
  zone(quitZone_, L, 156, 75, lx, m + kQuitRow, "quitButton", eng::Phase::ended, [this] {
    exitTouched();
  });
  mainZone_.arm(true);
  scoresZone_.arm(true);
  helpZone_.arm(true);

  auto& R = *rightCol_;
  statsLamp_ = lamp(R, "statsMenuButton", rx, m + kStatsRow);
  diffLamp_ = lamp(R, "diffButton", rx, m + kDiffRow);
  bonusLamp_ = lamp(R, "bonusButton", rx, m + kBonusRow);
  // These two zones stay armed all the time and the lamp decides whether a tap counts. A lamp that
  // is out therefore also locks its page.
  zone(statsZone_, R, 240, 106, rx, m + kStatsRow, "statsZone", eng::Phase::ended, [this] {
    if (statsLamp_.isLit()) openStats();
  });
  zone(bonusZone_, R, 240, 106, rx, m + kBonusRow, "bonusZone", eng::Phase::ended, [this] {
    if (bonusLamp_.isLit()) openBonusPage();
  });
  statsZone_.arm(true);
  bonusZone_.arm(true);
  // The difficulty label sits in the button's window, the arrows either side of it.
  const char* names[4] = {"", "easy", "medium", "hard"};
  const char* objNames[4] = {"", "diffEasy", "diffMedium", "diffHard"};
  for (int d = 1; d <= 3; ++d)
    diffLabel_[d] = R.text({.text = names[d], .x = rx, .y = m + kDiffRow + 11.5, .w = 160, .h = 40, .size = 26,
                            .color = {0.8f, 0.6f, 0.2f, 1}, .visible = false, .name = objNames[d]});
  zone(diffLeft_, R, 60, 60, rx - 95.5, m + kDiffRow + 11.5, "diffLeft", eng::Phase::began, [this] {
    if (diffEnabled_) changeDifficulty(-1);
  });
  zone(diffRight_, R, 60, 60, rx + 95.5, m + kDiffRow + 11.5, "diffRight", eng::Phase::began, [this] {
    if (diffEnabled_) changeDifficulty(+1);
  });
  diffLeft_.show(false);
  diffRight_.show(false);
  showDifficulty();
  // Adds its pictures and zones to rightCol_, which has to exist by now.
  buildVolume();

  auto& T = *tableCol_;
  const char* files[5] = {"", "easyButton", "mediumButton", "hardButton", "worldButton"};
  const char* zoneNames[5] = {"", "easyZone", "mediumZone", "hardZone", "worldZone"};
  // The table buttons take the rows of the right column, which makes way for them, so that the
  // play sign hanging above the statistics button leaves every one of them in view.
  const double rows[5] = {0, kStatsRow, kDiffRow, kBonusRow, kVolumeRow};
  for (int t = 1; t <= 4; ++t) {
    tableLamp_[t] = lamp(T, files[t], tx, m + rows[t]);
    zone(tableZone_[t], T, 240, 106, tx, m + rows[t], zoneNames[t], eng::Phase::ended, [this, t] {
      // With the flag down, closePages() passes over the scores, so the column of table buttons
      // stays and shownTable_ keeps its value for the change to table t.
      scoresOpen_ = false;
      closePages();
      scoresOpen_ = true;
      rightColumnAway();
      clickCh2();
      gamedata.wsPlay = 0;
      showTable(t);
    });
    // The world button is not armed here. Its row is shared with the loading and no-wifi signs.
    if (t < 4) tableZone_[t].arm(true);
  }
  loadingSign_ = T.image("images/loadingWorld.png", {.w = 230, .h = 100, .x = tx, .y = m + rows[4], .visible = false,
                                                     .name = "loadingWorld"});
  noWifiSign_ = T.image("images/noWifi.png", {.w = 230, .h = 100, .x = tx, .y = m + rows[4], .visible = false,
                                               .name = "noWifi"});
}

// Puts away each page whose flag is set, so a function that opens a page clears its own flag
// before the call and sets it after. It sets no page flag to true, and it leaves the keyboard and
// the play panel alone.
void Menu::closePages() {
  for (int t = 1; t <= 8; ++t)
    if (tilePadlock_[t]) tilePadlock_[t]->alpha = 0;
  // Speaks only of the current call, so openBonusPage() has to read it straight afterwards.
  pickerJustClosed_ = false;
  if (pickerOpen_) {
    for (int t = 1; t <= 8; ++t) tileZone_[t].arm(false);
    slide(picker_, std::nullopt, 1070);
    pickerOpen_ = false;
    pickerJustClosed_ = true;
  }
  if (bonusOpen_) {
    for (int i = 1; i <= 5; ++i) {
      bonusPadlock_[i]->alpha = 0;
      bonusZone5_[i].arm(false);
      bonusZone5_[i].show(false);
    }
    slide(bonusPage_, std::nullopt, 1070);
    // With one player selected the bonus page is still on offer, so its lamp stays lit when the
    // page goes.
    if (selectedCount_ != 1) bonusLamp_.lit(false);
    bonusOpen_ = false;
  }
  if (contestantsOpen_) {
    slide(contestants_, -1500, std::nullopt);
    mainLamp_.lit(false);
    contestantsOpen_ = false;
  }
  if (helpOpen_) {
    slide(helpPage_, std::nullopt, 1070);
    helpLamp_.lit(false);
    for (int t = 1; t <= 5; ++t) topicZone_[t].show(false);
    topicPlaque_[5]->isVisible = false;
    for (int t = 1; t <= 4; ++t) topicText_[t]->isVisible = false;
    helpOpen_ = false;
  }
  if (scoresOpen_) {
    // The world table has its own way of closing, the three local ones slide off to the right.
    // With shownTable_ 0 no table is out and neither branch runs.
    if (shownTable_ == 4) {
      closeWorldTable();
    } else if (shownTable_ >= 1) {
      slide(localTable_[shownTable_], 1500, std::nullopt);
    }
    if (worldUnavailable_) noWifiSign_->alpha = 0;
    shownTable_ = 0;
    slide(tableCol_, 300, std::nullopt);
    scoresLamp_.lit(false);
    scoresOpen_ = false;
  }
  if (aboutOpen_) {
    slide(aboutPage_, -1500, std::nullopt);
    aboutLamp_.lit(false);
    aboutOpen_ = false;
  }
  if (statsOpen_) {
    slide(statsPanel_, std::nullopt, -1070);
    // Releasing core::Stats also tells the slide's callback in openStats() that there is nothing
    // left to show.
    core::Stats::release();
    statsOpen_ = false;
  }
}

void Menu::openContestants() {
  selectedCount_ = 0;
  // Counted afresh because openKeyboard() sets the count to 0 on the first start.
  for (int k = 1; k <= 4; ++k) selectedCount_ += selected_[k] ? 1 : 0;
  contestantsOpen_ = false;
  closePages();
  contestantsOpen_ = true;
  // Choosing this page ends the bonus visit, so neither a mark nor a word search number is carried
  // on from it.
  gamedata.marBonus = gamedata.anagramBonus = gamedata.catchBonus = gamedata.wordBonus = false;
  gamedata.wsPlay = 0;
  if (selectedCount_ == 1) {
    statsLamp_.lit(true);
    bonusLamp_.lit(true);
  } else {
    statsLamp_.lit(false);
  }
  clickCh2();
  // openAbout() disarms the names, and this brings them back, but not under an open keyboard.
  setNameZones(!keyboardOpen_);
  // The panel may have been sent up by openStats(). It comes down without the bounce here, which
  // is kept for a change of selection and for OK on the keyboard.
  if (selectedCount_ > 0 && !panelStandsDown()) panelDown(false);
  slide(contestants_, 0, std::nullopt);
  mainLamp_.lit(true);
  rightColumnHome();
}

// Runs as the menu hands over to a game and again from hide(), so each step has to bear being
// repeated. The key listener and the probe both call back into this object and must be gone before
// it is.
void Menu::menuRemVar() {
  backKey_.remove();
  probe_.cancel();
  // The table's display object is removed first, then the world module is released.
  if (core::world::loaded()) {
    if (worldTable_) worldTable_->removeSelf();
    core::world::release();
  }
  core::pauseGame = nullptr;
  core::resumeGame = nullptr;
  core::Stats::release();
  blinkOut_.cancel();
  blinkIn_.cancel();
}

void Menu::hide() {
  // The menu's own clean-up comes before that of the base scene.
  menuRemVar();
  core::GameScene::hide();
}

// The back key: its first press closes the world table when it is showing.
bool Menu::onKeyEvent(const eng::KeyEvent& e) {
  if (e.key != "back" || !e.down || backKeySeen_) return false;
  // One press only: the flag and the removed listener both keep later presses from being handled
  // here.
  backKeySeen_ = true;
  backKey_.remove();
  if (worldTable_ && shownTable_ == 4) {
    closeWorldTable();
    tableLamp_[4].lit(false);
    // The scores page itself stays open. Setting this to 0 keeps closePages() from closing the
    // world table a second time.
    shownTable_ = 0;
  }
  // Unhandled, the press goes on to the device's back-key route (core/device.cpp), which opens the
  // quit dialog.
  return false;
}

}  // namespace frontend

ENG_REGISTER_SCENE("menu", frontend::Menu);
