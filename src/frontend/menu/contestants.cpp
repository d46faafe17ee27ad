// The contestants page (selection and names), the name keyboard, the play panel and the
// multiplayer difficulty.
#include <algorithm>
#include <cmath>

#include "core/Stats.h"
#include "core/saveOps.h"
#include "frontend/common.h"
#include "frontend/menu/menu.h"

namespace frontend {

namespace {
constexpr double kRowY[5] = {0, 50, 130, 210, 296};
// Read row by row with kRowKeys: 10 + 10 + 9 + 8 = 37 characters, the size given to keyZones_. The
// string, the row lengths and that size must change together.
const char* const kKeys = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM.";
constexpr int kRowKeys[4] = {10, 10, 9, 8};
constexpr double kRowStart[4] = {426, 430, 386, 438};
// Letters stop once the name has 13 characters, spaces only at 15, so places 14 and 15 can hold
// nothing but spaces.
constexpr int kMaxKeys = 13, kMaxChars = 15;
constexpr double kPanelTravel = 600;
}  // namespace

void Menu::buildContestants() {
  contestants_ = view().group({.name = "contestantsPage"});
  auto& P = *contestants_;
  P.image("images/contestants.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2});
  for (int k = 1; k <= 4; ++k) {
    const double y = h_ / 2 + kRowY[k];
    P.image("images/greenbuttonoff.png", {.w = 60, .h = 60, .x = w_ / 2 - 342, .y = y, .name = "markOff" + std::to_string(k)});
    // The lit mark lies exactly over the unlit one, so showing or hiding it is enough to change
    // the row.
    markOn_[k] = P.image("images/greenbuttonon.png", {.w = 60, .h = 60, .x = w_ / 2 - 342, .y = y, .visible = false,
                                                      .name = "markOn" + std::to_string(k)});
    zone(nameZone_[k], P, 520, 48, w_ / 2 - 24, y, "nameZone" + std::to_string(k), eng::Phase::ended,
         [this, k] { toggleSlot(k); });
    zone(editZone_[k], P, 120, 40, w_ / 2 + 318, y, "editZone" + std::to_string(k), eng::Phase::began,
         [this, k] { openKeyboard(k, false); });
    nameZone_[k].arm(true);
    editZone_[k].arm(true);
  }
}

// Draws the names anew from storedPlayers, so it has to run again after a name changes; typeOk()
// sees to that. It needs contestants_ and the zones from buildContestants().
void Menu::drawNames() {
  for (int k = 1; k <= 4; ++k) {
    if (nameText_[k]) nameText_[k]->removeSelf();
    nameText_[k] = contestants_->text({.text = players->storedPlayers[k], .x = w_ / 2 - 24, .y = h_ / 2 + kRowY[k],
                                       .w = 600, .h = 50, .size = 40, .color = plaqueBlue,
                                       .name = "name" + std::to_string(k)});
    // The names lie under their zones, which take the taps.
    nameZone_[k].rect->toFront();
    editZone_[k].rect->toFront();
  }
}

void Menu::toggleSlot(int slot) {
  // All four flags are cleared and then set again from selected_ further down, so flags and
  // selection cannot drift apart.
  gamedata.player1 = gamedata.player2 = gamedata.player3 = gamedata.player4 = false;
  selected_[slot] = !selected_[slot];
  markOn_[slot]->isVisible = selected_[slot];
  selectedCount_ += selected_[slot] ? 1 : -1;
  // The panel follows the selection. It withdraws whenever nothing is selected, also while it
  // is still coming down, so that Play is never offered to no one.
  if (selectedCount_ == 0 && playPanel_->y > panelRestY() + 0.5) {
    panelUp();
  } else if (selectedCount_ > 0 && panelAboveRest()) {
    panelDown(true);
  }
  updateSelectionButtons();
  clickCh2();
  bool* flags[5] = {nullptr, &gamedata.player1, &gamedata.player2, &gamedata.player3, &gamedata.player4};
  for (int k = 1; k <= 4; ++k)
    if (selected_[k]) {
      // Only selected slots are copied. A deselected slot keeps its old entry here and merely
      // loses its flag.
      players->currentPlayers[k] = players->storedPlayers[k];
      *flags[k] = true;
    }
  savePlayers();
}

// Statistics and bonus games belong to exactly one player, the difficulty to two or more. The
// lamps are more than decoration: the taps on the statistics and bonus zones ask isLit() before
// they open a page. Call this after each change of selectedCount_.
void Menu::updateSelectionButtons() {
  statsLamp_.lit(selectedCount_ == 1);
  bonusLamp_.lit(selectedCount_ == 1);
  diffEnabled_ = selectedCount_ >= 2;
  diffLamp_.lit(diffEnabled_);
  for (Zone* z : {&diffLeft_, &diffRight_}) {
    z->show(diffEnabled_);
    z->arm(diffEnabled_);
  }
  showDifficulty();
}

// Comes from a row's edit zone, or from show() on the first start with slot 1. The slot is kept in
// editSlot_ until typeOk() stores the name there.
void Menu::openKeyboard(int slot, bool firstStart) {
  if (!firstStart) panelUp();
  editSlot_ = slot;
  clickCh2();
  if (!firstStart)
    for (int k = 1; k <= 4; ++k)
      if (nameText_[k]) nameText_[k]->removeSelf();
  // Names must not be selected while the keyboard is up; typeOk() arms them again.
  setNameZones(false);
  if (firstStart) selectedCount_ = 0;
  slide(leftCol_, -150, std::nullopt);
  slide(rightCol_, 150, std::nullopt);
  slide(keyboard_, std::nullopt, 0);
  slide(contestants_, std::nullopt, -1070);
  keyboardOpen_ = true;
  cursorOffset_ = 1;
  cursor_->x = w_ / 2 - 420 + cursorOffset_;
  // On the first start the cursor waits for the first key.
  cursor_->isVisible = !firstStart;
  // The keys are armed only between here and typeOk().
  for (auto& z : keyZones_) z.arm(true);
  spaceZone_.arm(true);
  backSpaceZone_.arm(true);
  okZone_.arm(true);
}

void Menu::buildKeyboard() {
  keyboard_ = view().group({.y = 1070, .name = "keyboard"});
  auto& K = *keyboard_;
  const double kbY = h_ / 2 + 85;
  const double boxY = kbY - 386;
  K.image("images/keyboard.png", {.w = 1100, .h = 621, .x = w_ / 2, .y = kbY, .name = "keyboardPicture"});
  K.image("images/nameBox.png", {.w = 952, .h = 150, .x = w_ / 2, .y = boxY, .name = "nameBox"});
  // Sized once, before the loop: each key's handler holds a reference to its element, and a later
  // resize could move the elements and leave those references dangling.
  keyZones_.resize(37);
  int i = 0;
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < kRowKeys[row]; ++k, ++i) {
      const char c = kKeys[i];
      const double x = w_ / 2 - kRowStart[row] + 97 * k, y = kbY - 192 + 99 * row;
      auto key = K.text({.text = std::string(1, c), .x = x, .y = y, .w = 60, .h = 68, .size = 54,
                         .name = std::string("key_") + c});
      // A letter has no rectangle of its own. The glyph takes the touch, and of the Zone only the
      // armed flag is used.
      keyZones_[i].rect.reset();
      Zone& z = keyZones_[i];
      key->onTouch([this, &z, c](const eng::TouchEvent& e) {
        if (!z.armed) return false;
        if (e.phase == eng::Phase::began) typeKey(c);
        return true;
      });
    }
  }
  zone(spaceZone_, K, 550, 82, w_ / 2 - 98.5, kbY + 204, "spaceButton", eng::Phase::ended, [this] { typeSpace(); });
  zone(backSpaceZone_, K, 160, 80, w_ / 2 + 375, kbY + 105, "backSpaceButton", eng::Phase::ended,
       [this] { typeBackspace(); });
  zone(okZone_, K, 160, 82, w_ / 2 + 315, kbY + 204, "okButton", eng::Phase::ended, [this] { typeOk(); });
  cursor_ = K.image("images/cursor.png", {.w = 40, .h = 5, .x = w_ / 2 - 420 + 1, .y = boxY + 52, .alpha = 0.8,
                                          .visible = false, .name = "cursor"});
}

void Menu::blinkCursor() {
  if (!cursor_) return;
  // One blink is 500 ms out and 500 ms in, as long as the one-second timer that calls this. A
  // fade-in still running is cancelled so that two tweens do not pull at the same alpha.
  blinkIn_.cancel();
  blinkOut_ = tweens.to(cursor_, {.time = 500, .alpha = 0.1}, [this] {
    blinkOut_.cancel();
    blinkIn_ = tweens.to(cursor_, {.time = 500, .alpha = 1});
  });
}

void Menu::typeKey(char c) {
  if (static_cast<int>(typed_.size()) >= kMaxKeys) return;
  playFree(clickSound_, vol);
  const double boxY = h_ / 2 + 85 - 386;
  typedGlyphs_.push_back(keyboard_->text({.text = std::string(1, c), .x = w_ / 2 - 420 + cursorOffset_, .y = boxY + 18,
                                          .w = 60, .h = 80, .size = 66, .name = "typed"}));
  typed_ += c;
  cursorOffset_ += 42;
  cursor_->x = w_ / 2 - 420 + cursorOffset_;
  cursor_->isVisible = true;
}

void Menu::typeSpace() {
  if (static_cast<int>(typed_.size()) >= kMaxChars) return;
  playFree(clickSound_, vol);
  // A space has nothing to draw, but it gets an empty entry so that typedGlyphs_ stays in step
  // with typed_, one entry per character. typeBackspace() relies on this when it pops both, and
  // tests the entry before removing it.
  typedGlyphs_.emplace_back();
  typed_ += ' ';
  cursorOffset_ += 46;
  cursor_->x = w_ / 2 - 420 + cursorOffset_;
}

void Menu::typeBackspace() {
  if (typed_.empty()) return;
  playFree(clickSound_, vol);
  typed_.pop_back();
  if (!typedGlyphs_.empty()) {
    if (typedGlyphs_.back()) typedGlyphs_.back()->removeSelf();
    typedGlyphs_.pop_back();
  }
  cursorOffset_ -= 42;
  cursor_->x = w_ / 2 - 420 + cursorOffset_;
}

void Menu::typeOk() {
  // Ignores a second OK that arrives once the keyboard is already on its way out.
  if (!keyboardOpen_) return;
  clickCh2();
  const std::string name = typed_;
  // openKeyboard() sent the panel up; it returns if someone is still selected.
  if (selectedCount_ > 0) panelDown(true);
  // An empty entry leaves the slot as it was. Any other text, even the name it already had, makes
  // a new player: unlocked pyramids, completion and both sets of statistics start afresh.
  if (!name.empty()) {
    const int s = editSlot_;
    players->storedPlayers[s] = name;
    players->L2Unlocked[s] = false;
    players->L3Unlocked[s] = false;
    for (int j = 1; j <= 3; ++j) players->jLock[s][j] = false;
    players->Stats[s] = core::freshStats;
    players->AllTimeStats[s] = core::freshStats;
    players->GameComplete[s] = false;
    savePlayers();
  }
  for (auto& g : typedGlyphs_)
    if (g) g->removeSelf();
  typedGlyphs_.clear();
  typed_.clear();
  cursorOffset_ = 1;
  cursor_->isVisible = false;
  for (auto& z : keyZones_) z.arm(false);
  spaceZone_.arm(false);
  backSpaceZone_.arm(false);
  okZone_.arm(false);
  keyboardOpen_ = false;
  setNameZones(true);
  for (int k = 1; k <= 4; ++k)
    if (nameText_[k]) nameText_[k]->removeSelf();
  // The new names appear 300 ms later, while the page is sliding back.
  timers.after(300, [this] { drawNames(); });
  slide(leftCol_, 0, std::nullopt);
  slide(keyboard_, std::nullopt, 1070);
  slide(contestants_, std::nullopt, 0);
  slide(rightCol_, 0, std::nullopt);
}

// ----- the play panel

void Menu::buildPlayPanel() {
  playPanel_ = view().group({.x = w_ - 150, .y = panelRestY(), .name = "playPanel"});
  auto& P = *playPanel_;
  playUnlit_ = P.image("images/playGame.png", {.w = 440, .h = 463, .name = "playGame"});
  // The picture's PLAY button is centred 330 units below its top edge.
  zone(playZone_, P, 240, 100, 0, 330 - 231.5, "playZone", eng::Phase::began, [this] { playTapped(); });
  playLit_ = P.image("images/playGameLit.png", {.w = 440, .h = 463, .visible = false, .name = "playGameLit"});
}

// The panel's bottom edge sits on the statistics button when it is down.
double Menu::panelDownY() const { return h_ / 2 + 10 - 46 - 220.5 - raise_; }
// With h_ = 1070 and raise_ = 20 the panel stands down at 535 + 10 - 46 - 220.5 - 20 = 258.5 and
// rests at -341.5. The picture reaches 231.5 below its centre, so its lower edge then waits at
// -110, above the screen.
double Menu::panelRestY() const { return panelDownY() - kPanelTravel; }
// Positions are compared with half a unit of tolerance because tweens leave fractions.
bool Menu::panelStandsDown() const { return std::abs(playPanel_->y - panelDownY()) < 0.5; }
bool Menu::panelAboveRest() const { return playPanel_->y < panelDownY() - 0.5; }

void Menu::panelDown(bool bounce) {
  // A move still under way is cancelled, otherwise two tweens would set y against each other when
  // the selection changes quickly.
  if (panelMove_) panelMove_.cancel();
  panelMove_ = tweens.to(playPanel_, {.time = kSlideMs, .y = panelDownY(), .ease = bounce ? eng::Ease::outBounce : eng::Ease::linear});
  playZone_.arm(true);
}

void Menu::panelUp() {
  if (panelMove_) panelMove_.cancel();
  panelMove_ = tweens.to(playPanel_, {.time = kSlideMs, .y = panelRestY()});
  // Disarmed at once, not when the panel has arrived.
  playZone_.arm(false);
}

void Menu::showDifficulty() {
  const eng::Color lit{1, 1, 0.6f, 1}, plain{0.8f, 0.6f, 0.2f, 1};
  for (int d = 1; d <= 3; ++d) {
    diffLabel_[d]->isVisible = d == gamedata.multiDiff;
    diffLabel_[d]->fill = diffEnabled_ ? lit : plain;
  }
}

void Menu::changeDifficulty(int by) {
  clickCh2();
  int d = gamedata.multiDiff + by;
  // Wraps round at both ends: from 3 up to 1, from 1 down to 3.
  if (d <= 0) d = 3;
  if (d >= 4) d = 1;
  gamedata.multiDiff = d;
  showDifficulty();
}

void Menu::playTapped() {
  // Play needs a player: a tap that lands while the panel is still withdrawing does nothing.
  if (playTaken_ || selectedCount_ == 0) return;
  // Never cleared in this function, so Play hands over once.
  playTaken_ = true;
  clickCh2();
  gamedata.OnMenu = false;
  core::Stats::release();
  playLit_->isVisible = true;
  playUnlit_->isVisible = false;
  playZone_.show(false);
  playZone_.arm(false);

  auto& gd = gamedata;
  auto& pl = *players;
  // Counts down so that currentlyPlaying ends on the lowest selected slot: with 2 and 4 selected
  // it is first 4, then 2.
  for (int slot = 4; slot >= 1; --slot) {
    if (!selected_[slot]) continue;
    gd.playing[slot] = true;
    gd.currentlyPlaying = slot;
    pl.Shovels[slot] = 0;
  }
  gd.vol = volume_->value();
  gd.numberOfPlayers = gd.startingPlayers = selectedCount_;
  gd.difficultyLevel = 1;
  if (selectedCount_ >= 2) {
    bool egypt = false, vegas = false;
    // Every slot is asked, not only the selected ones, so one player's unlocked pyramid opens it
    // for the group. If the chosen difficulty has no unlocked pyramid, the level stays 1 while
    // multiDiff keeps the choice.
    for (int k : core::everySlot) {
      egypt = egypt || pl.L2Unlocked[k];
      vegas = vegas || pl.L3Unlocked[k];
    }
    if (gd.multiDiff == 2 && egypt) gd.difficultyLevel = 2;
    if (gd.multiDiff == 3 && vegas) gd.difficultyLevel = 3;
  }
  core::startNewGame(gd, pl, {.firstGame = true});
  // Zero marks a single-player game. show() reads it on the return and then takes the last pyramid
  // from difficultyLevel instead.
  if (selectedCount_ == 1) gd.multiDiff = 0;
  pl.currentPlayers = pl.storedPlayers;
  saveGamedata();
  savePlayers();
  handOver(selectedCount_ == 1 ? "Island" : "levelScreen", 2000, 1500, [this] { menuRemVar(); });
}

}  // namespace frontend
