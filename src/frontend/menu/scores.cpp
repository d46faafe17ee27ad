// The scores page: the entry's merge of the last game into a local top-10 table, the three local
// tables, and the world table built by the `world` module, with its loading and no-connection
// signs.
#include "core/money.h"
#include "core/saveOps.h"
#include "core/world.h"
#include "frontend/common.h"
#include "frontend/menu/menu.h"

namespace frontend {

namespace {
// Gives a writable reference to the money column of one pyramid's table: 1 is easy, 2 medium, and
// every other value falls through to hard, so a wrong number is not caught here. The three helpers
// must choose alike, because row n of scores, levels and names together describes one entry.
core::Row<core::Money, 10>& scoresOf(core::Players& p, int t) {
  return t == 1 ? p.easyHighScores : t == 2 ? p.mediumHighScores : p.hardHighScores;
}
core::Row<int, 10>& levelsOf(core::Players& p, int t) {
  return t == 1 ? p.easyHighScoreLevels : t == 2 ? p.mediumHighScoreLevels : p.hardHighScoreLevels;
}
core::Row<std::string, 10>& namesOf(core::Players& p, int t) {
  return t == 1 ? p.easyHighScoreNames : t == 2 ? p.mediumHighScoreNames : p.hardHighScoreNames;
}
}  // namespace

// Parks the four tables 1500 to the right of where they are shown. A local table is a group whose
// parts already stand at their final places, so sliding the group to x 0 shows it; the world panel
// is a bare image and has to slide to w_ / 2 instead.
void Menu::buildScores() {
  worldPanel_ = view().image("images/wscoreTable.png", {.w = 1425, .h = 1070, .x = w_ / 2 + 1500, .y = h_ / 2,
                                                        .name = "worldPanel"});
  const char* titles[4] = {"", "AZTEC", "EGYPT", "VEGAS"};
  for (int t = 1; t <= 3; ++t) {
    localTable_[t] = view().group({.x = 1500, .name = "scoreTable" + std::to_string(t)});
    localTable_[t]->image("images/highscoreTable.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2});
    localTable_[t]->text({.text = titles[t], .x = w_ / 2, .y = h_ / 2 - 160, .w = 400, .h = 50, .size = 40});
  }
}

// Must run before drawTables, which zeroes the scores it reads. The result is true when at least
// one slot beat the tenth row; a score equal to that row does not count.
bool Menu::mergeScores() {
  auto& pl = *players;
  bool entered = false;
  for (int k : core::everySlot) {
    // Compared before the merge below, which may change the tenth row. A later slot is therefore
    // measured against a table that already holds the earlier slots' results.
    if (gamedata.score[k] > scoresOf(pl, lastPyramid_)[10]) entered = true;
    core::mergeHighScore(pl, lastPyramid_, gamedata.score[k], gamedata.playerLevel[k], pl.currentPlayers[k]);
  }
  return entered;
}

// Writes all thirty rows and gathers the last game's own entries in the temp lists, packed from
// index 1. The scores are cleared only at the end, since finding those entries depends on them.
void Menu::drawTables() {
  auto& gd = gamedata;
  auto& pl = *players;
  gd.tempCount = 0;
  for (int t = 1; t <= 3; ++t) {
    auto& table = *localTable_[t];
    for (int n = 1; n <= 10; ++n) {
      const core::Money score = scoresOf(pl, t)[n];
      int level = levelsOf(pl, t)[n];
      const std::string& name = namesOf(pl, t)[n];
      int own = 0;
      // Only the table just played can hold new entries. Name, level and score must all agree, and
      // the first matching slot is kept.
      if (t == lastPyramid_)
        for (int k : core::everySlot)
          if (!own && name == pl.currentPlayers[k] && level == gd.playerLevel[k] && score == gd.score[k]) own = k;
      if (own) {
        // Replaced only after the match above, which needs the level as stored in the table.
        level = core::leaderboardLevel(gd, pl, own);
        ++gd.tempCount;
        gd.tempScores.at(gd.tempCount) = score;
        gd.tempLevels.at(gd.tempCount) = level;
        gd.tempNames.at(gd.tempCount) = name;
      }
      const eng::Color colour = own ? eng::Color{1, 1, 1, 1} : tableGold;
      const double y = h_ / 2 - 66 + 40 * n;
      const std::string row = "row" + std::to_string(t) + "_" + std::to_string(n);
      table.text({.text = std::to_string(n) + ". " + name, .x = w_ / 2 - 80, .y = y, .w = 600, .size = 32,
                  .align = eng::Align::left, .color = colour, .name = row + "_name"});
      table.text({.text = std::to_string(level), .x = w_ / 2 + 70, .y = y, .w = 50, .size = 32, .color = colour,
                  .name = row + "_level"});
      table.text({.text = core::moneyText(score), .x = w_ / 2 + 340, .y = y, .w = 300, .size = 32,
                  .align = eng::Align::left, .color = colour, .name = row + "_money"});
    }
  }
  for (int k : core::everySlot) gd.score[k] = 0;
  saveGamedata();
}

// Acts on the first answer only; later calls return at once, even if that answer was offline. The
// table is not awaited: insertTable looks for it after a fixed 5 seconds when read from file, or 9
// when new scores were requested.
void Menu::startWorld(bool online) {
  if (worldLoaded_) return;
  worldLoaded_ = true;
  probe_.cancel();
  if (!online) {
    showNoConnection();
    return;
  }
  loadingSign_->isVisible = true;
  auto& wd = core::world::load();
  if (firstStart_) {
    wd.tableFromFile();
    timers.after(5000, [this] { insertTable(); });
  } else {
    wd.getNewScores();
    timers.after(9000, [this] { insertTable(); });
  }
}

void Menu::showNoConnection() {
  loadingSign_->isVisible = false;
  noWifiSign_->isVisible = true;
  noWifiSign_->alpha = 0.5;
  worldUnavailable_ = true;
  tableZone_[4].arm(false);
  tableZone_[4].show(false);
  tableLamp_[4].off->isVisible = tableLamp_[4].on->isVisible = false;
}

// If the table is still absent when the timer fires, the page settles for the no-connection sign.
void Menu::insertTable() {
  auto& wd = core::world::load();
  if (!wd.scoresTable) {
    showNoConnection();
    return;
  }
  loadingSign_->isVisible = false;
  worldTable_ = wd.scoresTable;
  worldTable_->isVisible = false;
  view().insert(0, worldTable_);
  // Also goes in at index 0, so it lands behind the world table inserted just before it.
  view().insert(0, backTable_);
  backTable_->isVisible = false;
  tableZone_[4].arm(true);
}

void Menu::openScores() {
  scoresOpen_ = false;
  closePages();
  scoresOpen_ = true;
  rightColumnAway();
  clickCh2();
  gamedata.wsPlay = 0;
  scoresLamp_.lit(true);
  setNameZones(false);
  slide(tableCol_, 0, std::nullopt);
  if (worldUnavailable_) noWifiSign_->alpha = 0.5;
  showTable(1);
}

// With table 1 shown and t 2, group 1 slides back to 1500 while group 2 slides to 0. Asking for
// the table already shown refreshes just the lamps, the button column and the sign.
void Menu::showTable(int t) {
  for (int k = 1; k <= 4; ++k) tableLamp_[k].lit(k == t);
  // lit() has just made one of the two pictures visible again, so an unavailable world button must
  // be hidden after it.
  if (worldUnavailable_) tableLamp_[4].off->isVisible = tableLamp_[4].on->isVisible = false;
  slide(tableCol_, 0, std::nullopt);
  if (worldUnavailable_) noWifiSign_->alpha = 0.5;
  if (t == shownTable_) return;
  if (shownTable_ == 4) closeWorldTable();
  else if (shownTable_ >= 1) slide(localTable_[shownTable_], 1500, std::nullopt);
  shownTable_ = t;
  if (t <= 3) {
    slide(localTable_[t], 0, std::nullopt);
    return;
  }
  slide(worldPanel_, w_ / 2, std::nullopt, kSlideMs, eng::Ease::linear, [this] {
    // The slide takes half a second, in which another table may be chosen; without this test the
    // backdrop would vanish behind that one.
    if (shownTable_ != 4) return;
    backdrop_->isVisible = false;
    frame_->isVisible = true;
    backTable_->isVisible = true;
    if (worldTable_) worldTable_->isVisible = true;
  });
}

// Undoes both the slide and the swap of backdrops. It leaves shownTable_ alone, so the caller has
// to set it.
void Menu::closeWorldTable() {
  slide(worldPanel_, w_ / 2 + 1500, std::nullopt);
  backdrop_->isVisible = true;
  frame_->isVisible = false;
  backTable_->isVisible = false;
  if (worldTable_) worldTable_->isVisible = false;
}

// Opens the page straight at the table of the last game, setting the page flags itself instead of
// going through closePages. shownTable_ must end up naming that table, or the next showTable would
// not slide it away.
void Menu::showNewScores() {
  clickCh2();
  gamedata.wsPlay = 0;
  scoresLamp_.lit(true);
  for (int k = 1; k <= 4; ++k) tableLamp_[k].lit(k == lastPyramid_);
  if (worldUnavailable_) tableLamp_[4].off->isVisible = tableLamp_[4].on->isVisible = false;
  setNameZones(false);
  slide(localTable_[lastPyramid_], 0, std::nullopt);
  slide(tableCol_, 0, std::nullopt);
  rightColumnAway();
  slide(contestants_, -1500, std::nullopt);
  mainLamp_.lit(false);
  contestantsOpen_ = false;
  scoresOpen_ = true;
  shownTable_ = lastPyramid_;
}

}  // namespace frontend
