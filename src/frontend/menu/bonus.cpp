// The bonus page (the five bonus games of the selected slot), the word-search picker, and the
// start of a bonus game in bonus mode.
#include <algorithm>

#include "frontend/menu/menu.h"

namespace frontend {

namespace {
// Offsets from the middle of the screen. Games count from 1, so row 0 is only filler, as it is in
// the other tables and arrays of this menu that are indexed from 1.
constexpr double kSlotAt[6][2] = {{0, 0}, {-150, -70}, {150, -70}, {-300, 175}, {0, 175}, {300, 175}};
constexpr double kTileX[4] = {-273, -91, 91, 273};
constexpr double kTileY[2] = {-40, 148};
// The most word searches of one difficulty the picker takes from the counted totals.
constexpr int kMaxPerDifficulty = 100;
// Zero-based page of a one-based number: 8 gives page 0 and 9 gives page 1. The max() puts a count
// of 0 on page 0 as well.
int pageOf(int n) { return (std::max(n, 1) - 1) / 8; }
}  // namespace

void Menu::buildBonus() {
  bonusPage_ = view().group({.y = 1070, .name = "bonusPage"});
  auto& B = *bonusPage_;
  B.image("images/sideGames.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2});
  for (int i = 1; i <= 5; ++i) {
    const double x = w_ / 2 + kSlotAt[i][0], y = h_ / 2 + kSlotAt[i][1];
    zone(bonusZone5_[i], B, 130, 130, x, y, "bonusSlot" + std::to_string(i), eng::Phase::ended,
         [this, i] { bonusTapped(i); });
    bonusZone5_[i].show(false);
    bonusPadlock_[i] = B.image("images/levelPadlock.png", {.w = 80, .h = 101, .x = x, .y = y, .alpha = 0,
                                                           .name = "bonusPadlock" + std::to_string(i)});
  }

  picker_ = view().group({.y = 1070, .name = "picker"});
  auto& P = *picker_;
  P.image("images/sideGamesTemplate.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2});
  P.image("images/wordsText.png", {.w = 509, .h = 64, .x = w_ / 2, .y = h_ / 2 - 200});
  for (int t = 1; t <= 8; ++t) {
    const double x = w_ / 2 + kTileX[(t - 1) % 4], y = h_ / 2 + kTileY[(t - 1) / 4];
    zone(tileZone_[t], P, 110, 110, x, y, "wsTile" + std::to_string(t), eng::Phase::ended, [this, t] { pickerTapped(t); });
    P.image("images/wsGraphic.png", {.w = 110, .h = 110, .x = x, .y = y});
    // The picture was added after the zone and would lie above it, so the zone is brought forward
    // again. The padlock comes later still and is drawn over both.
    tileZone_[t].rect->toFront();
    tilePadlock_[t] = P.image("images/levelPadlock.png", {.w = 80, .h = 101, .x = x + 40, .y = y - 40, .alpha = 0,
                                                          .name = "wsPadlock" + std::to_string(t)});
  }
  readTitles();
}

// Builds one flat list: all easy titles, then the medium, then the hard. A word search's number n
// in the picker is its place in this list, and openPicker() and pickerTapped() split n again by
// wsTotal_, so the order and the clamped totals must stay in step. It needs picker_, the parent of
// the texts.
void Menu::readTitles() {
  wsTotal_[1] = std::clamp(gamedata.EwsTotal, 0, kMaxPerDifficulty);
  wsTotal_[2] = std::clamp(gamedata.MwsTotal, 0, kMaxPerDifficulty);
  wsTotal_[3] = std::clamp(gamedata.HwsTotal, 0, kMaxPerDifficulty);
  const char* dirs[4] = {"", "easy", "medium", "hard"};
  titles_.clear();
  for (int d = 1; d <= 3; ++d)
    for (int i = 1; i <= wsTotal_[d]; ++i) {
      auto lines = app().files().readLines(eng::Dir::resource,
                                           std::string("wordsearch/") + dirs[d] + "/ws" + std::to_string(i) + ".txt");
      // A missing title file leaves its tile without a title.
      titles_.push_back(lines && lines->size() >= 3 ? (*lines)[2] : std::string());
    }
  titleText_.clear();
  // Rounded up to whole pages: 17 titles make 3 pages and 24 texts, the last 7 of them empty.
  const int pages = (static_cast<int>(titles_.size()) + 7) / 8;
  for (int n = 1; n <= pages * 8; ++n) {
    const int t = (n - 1) % 8 + 1;
    const double x = w_ / 2 + kTileX[(t - 1) % 4], y = h_ / 2 + kTileY[(t - 1) / 4] - 70;
    titleText_.push_back(picker_->text({.text = n <= static_cast<int>(titles_.size()) ? titles_[n - 1] : "", .x = x,
                                        .y = y, .w = 200, .h = 30, .size = 12, .color = {0, 0, 0, 1}, .visible = false,
                                        .name = "wsTitle" + std::to_string(n)}));
  }
}

void Menu::openBonusPage() {
  gamedata.currentlyPlaying = highestFlaggedSlot();
  // The flag is down while closePages() runs, so that a page already open is not sent away just as
  // it is asked to come in. The other open functions do the same with their own flags.
  bonusOpen_ = false;
  closePages();
  bonusOpen_ = true;
  bonusLamp_.lit(true);
  clickCh2();
  slide(bonusPage_, std::nullopt, 0);
  // closePages() has just set pickerJustClosed_, so it must run first. Coming here from the picker
  // drops the chosen word search.
  if (pickerJustClosed_) gamedata.wsPlay = 0;
  const bool tilt = app().sensors().hasGyroscope() || app().sensors().hasAccelerometer();
  const int slot = gamedata.currentlyPlaying;
  for (int i = 1; i <= 5; ++i) {
    bonusPadlock_[i]->isVisible = true;
    bonusPadlock_[i]->alpha = 0;
    tweens.to(bonusPadlock_[i], {.time = 500, .alpha = 1});
    // Game 2 also needs a motion sensor. Without one it keeps its padlock even if the slot has
    // unlocked it.
    if (players->bonus[slot][i] && (i != 2 || tilt)) {
      bonusPadlock_[i]->isVisible = false;
      bonusZone5_[i].show(true);
      bonusZone5_[i].arm(true);
    }
  }
  rightColumnHome();
}

void Menu::bonusTapped(int i) {
  // All five games are disarmed before anything else, so a second tap cannot choose another game
  // during the hand-over.
  for (int k = 1; k <= 5; ++k) {
    bonusPadlock_[k]->isVisible = false;
    bonusZone5_[k].arm(false);
    bonusZone5_[k].show(false);
  }
  clickCh2();
  gamedata.currentlyPlaying = highestFlaggedSlot();
  if (i == 3) {
    openPicker();
    return;
  }
  bonusGame_ = i;
  handOver(i == 1 ? "riverRound2" : i == 2 ? "puzzleRound8" : i == 4 ? "anagramRound" : "catchphraseRound", 1000, 1000,
           [this] { startBonusGame(); });
}

// The marks of the bonus game the menu starts tell its return which page to open, so a game
// started after another in the same sitting drops the earlier one's marks (the river game sets
// none: its return shows the contestants page and loads the world table).
void Menu::clearBonusMarks() {
  auto& gd = gamedata;
  gd.marBonus = gd.anagramBonus = gd.catchBonus = gd.wordBonus = false;
}

void Menu::startBonusGame() {
  auto& gd = gamedata;
  gd.firstGame = true;
  gd.difficultyLevel = 1;
  savePlayers();
  menuRemVar();
  const int slot = gd.currentlyPlaying;
  // Clearing first leaves at most one mark set below. Game 1 leaves none.
  clearBonusMarks();
  gd.wsPlay = 0;
  if (bonusGame_ == 2) gd.marBonus = true;
  if (bonusGame_ == 4) {
    gd.anagramBonus = true;
    const long long c = gd.anagramCount[slot];
    const long long e = gd.totaleAnagrams, m = gd.totalmAnagrams, h = gd.totalhAnagrams;
    // The count runs on through the easy, medium and hard anagrams. With 10 of each, 10 is still
    // easy, 11 to 20 are medium and 21 to 30 hard; 31 is past the end and starts again at easy
    // with count 1.
    gd.difficultyLevel = c <= e ? 1 : c <= e + m ? 2 : 3;
    if (c > e + m + h) {
      gd.difficultyLevel = 1;
      gd.anagramCount[slot] = 1;
    }
  }
  if (bonusGame_ == 5) gd.catchBonus = true;
  saveGamedata();
}

// Reached from the bonus page and from show() on the return from a word search. It does not go
// through closePages(), so it puts away the contestants and bonus pages itself.
void Menu::openPicker() {
  bonusLamp_.lit(true);
  if (contestantsOpen_) {
    slide(contestants_, -1500, std::nullopt);
    mainLamp_.lit(false);
    contestantsOpen_ = false;
  }
  slide(bonusPage_, std::nullopt, 1070);
  for (int i = 1; i <= 5; ++i) {
    bonusZone5_[i].arm(false);
    bonusZone5_[i].show(false);
  }
  bonusOpen_ = false;
  slide(picker_, std::nullopt, 0);
  pickerOpen_ = true;

  // The slot indexes the three count lists, so a value outside 1 to 4 falls back to 1.
  const int slot = gamedata.currentlyPlaying >= 1 && gamedata.currentlyPlaying <= 4 ? gamedata.currentlyPlaying : 1;
  const int E = gamedata.EwsCount[slot], M = gamedata.MwsCount[slot], H = gamedata.HwsCount[slot];
  const int Et = wsTotal_[1], Mt = wsTotal_[2], Ht = wsTotal_[3];
  // The page of eight that holds the slot's furthest open word search: the easy one, the medium
  // one once it lies past the page shared with the easy ones, the hard ones once the medium are
  // done or the hard lie past their first page.
  int page = pageOf(std::min(E, Et));
  // With 20 easy ones, medium 1 to 4 are numbers 21 to 24 and share page 2 with the last easy
  // ones. Medium 5 is number 25 and moves the picker to page 3.
  if (pageOf(Et + std::min(M, Mt)) > pageOf(Et)) page = pageOf(Et + std::min(M, Mt));
  if (M > Mt) page = pageOf(Et + Mt + std::min(H, Ht));
  // With 20 easy and 20 medium, the hard ones begin at number 41 on page 5. H = 8 is number 48,
  // still page 5; H = 9 is number 49 and turns to page 6.
  if (pageOf(Et + Mt + std::min(H, Ht)) > pageOf(Et + Mt + 1)) page = pageOf(Et + Mt + std::min(H, Ht));
  pickerFirst_ = page * 8 + 1;

  for (size_t n = 1; n <= titleText_.size(); ++n)
    titleText_[n - 1]->isVisible = static_cast<int>(n) >= pickerFirst_ && static_cast<int>(n) < pickerFirst_ + 8;
  for (int t = 1; t <= 8; ++t) {
    const int n = pickerFirst_ + t - 1;
    bool open = false;
    // Medium ones on the page of the last easy one wait until E has passed Et, while those on
    // later pages need only M. A number past all three totals matches no branch, so an empty tile
    // stays locked and disarmed.
    if (n <= Et) open = n <= E;
    else if (n <= Et + Mt) open = n - Et <= M && (pageOf(n) != pageOf(Et) || Et == 0 || E > Et);
    else if (n <= Et + Mt + Ht) open = n - Et - Mt <= H;
    tilePadlock_[t]->isVisible = true;
    tilePadlock_[t]->alpha = 0;
    tweens.to(tilePadlock_[t], {.time = 500, .alpha = 1});
    if (open) tilePadlock_[t]->isVisible = false;
    tileZone_[t].arm(open);
  }
}

void Menu::pickerTapped(int tile) {
  for (int t = 1; t <= 8; ++t) {
    tilePadlock_[t]->isVisible = false;
    tileZone_[t].arm(false);
  }
  clickCh2();
  // The reverse of the numbering in readTitles(). With 20 easy ones and pickerFirst_ 17, tile 6 is
  // number 22, which is medium word search 2.
  const int n = pickerFirst_ + tile - 1;
  const int Et = wsTotal_[1], Mt = wsTotal_[2];
  auto& gd = gamedata;
  if (n <= Et) {
    gd.difficultyLevel = 1;
    gd.wsPlay = n;
  } else if (n <= Et + Mt) {
    gd.difficultyLevel = 2;
    gd.wsPlay = n - Et;
  } else {
    gd.difficultyLevel = 3;
    gd.wsPlay = n - Et - Mt;
  }
  gd.firstGame = true;
  clearBonusMarks();
  gd.wordBonus = true;
  // wsPlay is saved above zero, and show() opens the picker again if it still is on the return.
  saveGamedata();
  savePlayers();
  handOver("puzzleRound11", 0, 0, [this] { menuRemVar(); });
}

}  // namespace frontend
