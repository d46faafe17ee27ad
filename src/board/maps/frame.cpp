/*
 * Drives a visit to a map as a chain of tweens and timers. The reveal settles and saves a pick at
 * once, then its picture grows and flies, land routes the result, and the chain comes back to
 * nextPick. That method either arms the places and the exit sign again or starts leaving, so a
 * branch that never reaches it would leave the visit stuck. The steps share the players table, the
 * purse and the flags for the exit, the chests and leaving. show has to run first, since it fills
 * gui, players and the images the later methods use.
 */
#include "board/maps/frame.h"

#include <algorithm>

#include "core/money.h"
#include "engine/app.h"

namespace board::maps {
namespace {

// Row pieces and big pictures of sets 1..5, with their sizes.
struct Picture {
  const char* path;
  double w, h;
};
// Entry 0 is a blank filler so that a set number 1..kSets indexes the table directly.
const Picture kRowPiece[kSets + 1] = {{"", 0, 0},
                                      {"images/MapClue.png", 48, 48},
                                      {"images/MapHeart.png", 46, 46},
                                      {"images/MapPass.png", 42, 42},
                                      {"images/MapTime.png", 28, 58},
                                      {"images/MapChest.png", 50, 44}};
const Picture kVegasRowPiece[kSets + 1] = {{"", 0, 0},
                                           {"images/RClue.png", 52, 52},
                                           {"images/RHeart.png", 44, 45},
                                           {"images/RPass.png", 44, 44},
                                           {"images/RTime.png", 22, 59},
                                           {"images/RDollar.png", 27, 49}};
const Picture kBigPicture[kSets + 1] = {{"", 0, 0},
                                        {"images/ClueXL.png", 340, 340},
                                        {"images/HeartXL.png", 300, 306},
                                        {"images/PassXL.png", 296, 296},
                                        {"images/timeXL.png", 150, 394},
                                        {"images/ChestXL.png", 340, 300}};
// Takes the place of the fifth big picture on a vegas map; the other four sets use kBigPicture on
// every map.
const Picture kDollarXL{"images/DollarXL.png", 224, 398};
const char* const kSetName[kSets + 1] = {"", "clue", "heart", "pass", "time", "chest"};

constexpr double kBlinkMs = 200;
// Distance between chest centres: (c - 2) * 400 puts chests 1, 2 and 3 at -400, 0 and +400 from
// the middle of the screen.
constexpr double kChestSpacing = 400;

}  // namespace

MapFrame::MapFrame(MapSettings s) : settings(std::move(s)) {}

MapFrame::~MapFrame() = default;

void MapFrame::show() {
  // The size comes first because every position below, and coinHome, is worked out from w and h.
  w = app().contentWidth();
  h = app().contentHeight();
  // 1. The tables, the slot and the volume.
  enter(true, 0);
  // The rows, the name plates and the reveal dereference players, so a table is created here when
  // entry has left none.
  if (!players) players.emplace();
  // The slot indexes the per-player tables, so it is forced into 1..4: a stored 0 becomes 1 and a
  // stored 7 becomes 4.
  slot = std::clamp(gamedata.currentlyPlaying, 1, 4);

  // 2. The sounds.
  music = loadSound(settings.music);
  setSound = loadSound(settings.setSound);
  coinsSound = loadSound("sounds/coins.ogg");
  clickSound = loadSound("sounds/click.ogg");

  // 3. The map, its places, the rows, the big pictures and the chests with their prizes.
  gui = &core::loadGUI();
  picture = view().image(settings.picture, {.w = settings.pictureW, .h = settings.pictureH, .x = w / 2, .y = h / 2,
                                            .name = "mapPicture"});
  buildPlaces();
  buildRows();
  // The prizes are drawn before the chests are built because each label's file name contains its
  // prize number. A vegas map gets no chest images, so its fifth set must not go through
  // chestChoice or resetChests.
  prizes = chestPrizes(app().rng());
  if (!settings.vegas) buildChests();

  // 4 to 6. The prompt, the slot's money and tokens, the name plates.
  if (gui->infoText) {
    gui->infoText->setText(settings.prompt);
    gui->infoText->isVisible = true;
  }
  purse = purseOf(gamedata, slot);
  shownScore = purse.score;
  plates = core::namePlate(view(), *players);
  plates.setCovers(gamedata);

  // 7. The coins of the shower, hidden until a payout throws them.
  coinStart = coinHome();
  coins.prepare(view(), coinStart);
  // The release step stops the shower before it removes the bodies the shower works with.
  onRelease([this] {
    coins.stop();
    coins.removeBodies();
  });

  // 8. Tokens, rate and money (11) from the shared display.
  core::showTokens(gamedata, slot);

  // 9. The shovel figure.
  shovelText = view().text({.text = std::to_string(shovels()),
                            .x = settings.shovelX,
                            .y = h - settings.shovelFromBottom,
                            .w = 100,
                            .h = 60,
                            .size = settings.shovelSize,
                            .color = settings.shovelColor,
                            .name = "shovelCount"});

  // 10. The clock gives way to the map's controls; the exit sign is armed.
  if (gui->clocks[1]) gui->clocks[1]->isVisible = false;
  if (gui->waitButton) gui->waitButton->isVisible = false;
  if (gui->shopdoorLit) gui->shopdoorLit->isVisible = false;
  if (gui->shopdoor) {
    gui->shopdoor->isVisible = true;
    gui->shopdoor->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began && exitArmed_) exitTouched();
      return true;
    });
  }
  exitArmed_ = true;
  if (settings.vegas) {
    if (gui->stoneWheel2) gui->stoneWheel2->isVisible = false;
  } else if (gui->stoneWheel2) {
    gui->stoneWheel2->isVisible = true;
  }
  // The shared display is asked for again here and may be gone, in which case there is nothing to
  // tidy. The exit sign's listener captures this scene, so it has to be cleared before the scene
  // goes away.
  onRelease([this] {
    core::GUIGroup* g = core::GUI();
    if (!g) return;
    if (g->shopdoor) {
      g->shopdoor->clearTouchListeners();
      g->shopdoor->isVisible = false;
    }
    for (auto* piece : {&g->shopdoorLit, &g->stoneWheel2, &g->waitButton, &g->spinWheel})
      if (*piece) (*piece)->isVisible = false;
  });

  // 11. Music, the map's view in front of the shared display, the physics world.
  playMusic(music, vol);
  gui->toBack();
  startPhysics();

  // 12. The places that can still be picked.
  afterEntry();
  // With no shovels the places stay closed and the visit waits for the exit sign.
  if (shovels() > 0) armPlaces(true);
}

// Rebuilds the rows from the saved table. With two pieces found, slots 1 and 2 start visible and
// slot 3 hidden; the hidden image already exists, so a landing has only to show it.
void MapFrame::buildRows() {
  for (int set = 1; set <= kSets; ++set) {
    const int n = foundCount(pickRow(*players, slot, set));
    for (int k = 1; k <= 3; ++k) {
      const eng::Vec2 off = settings.vegas ? vegasRowSlot(set, k) : rowSlot(set, k);
      const Picture& piece = settings.vegas ? kVegasRowPiece[set] : kRowPiece[set];
      sets[set].slot[k - 1] =
          view().image(piece.path, {.w = piece.w, .h = piece.h, .x = w / 2 + off.x, .y = h / 2 + off.y,
                                    .visible = k <= n,
                                    .name = std::string("row.") + kSetName[set] + "." + std::to_string(k)});
    }
    found[set] = n;
  }
  for (int set = 1; set <= kSets; ++set) {
    const Picture& big = settings.vegas && set == chestKind ? kDollarXL : kBigPicture[set];
    sets[set].big = view().image(big.path, {.w = big.w, .h = big.h, .x = w / 2, .y = h / 2, .visible = false,
                                            .name = std::string("big.") + kSetName[set]});
  }
}

void MapFrame::buildChests() {
  for (int c = 1; c <= 3; ++c) {
    const double x = w / 2 + (c - 2) * kChestSpacing;
    chestClosed[c - 1] = view().image("images/chestClosed.png", {.w = 260, .h = 220, .x = x, .y = h / 2,
                                                                 .visible = false,
                                                                 .name = "chestClosed." + std::to_string(c)});
    chestOpen[c - 1] = view().image("images/chest.png", {.w = 260, .h = 220, .x = x, .y = h / 2, .visible = false,
                                                         .name = "chestOpen." + std::to_string(c)});
    chestLabel[c - 1] = view().image("images/chestPrize" + std::to_string(prizes[c - 1]) + ".png",
                                     {.w = 200, .h = 64, .x = x, .y = h / 2 + 40, .visible = false,
                                      .name = "chestLabel." + std::to_string(c)});
    // The closed image takes the touch, and chestsArmed_ decides whether it counts. The choice is
    // made when the touch ends, not when it begins.
    chestClosed[c - 1]->onTouch([this, c](const eng::TouchEvent& e) {
      if (!chestsArmed_) return false;
      if (e.phase == eng::Phase::ended) chooseChest(c);
      return true;
    });
  }
  chestBanner = view().image("images/chestChoose.png", {.w = 640, .h = 110, .x = w / 2, .y = 0.3 * h,
                                                       .visible = false, .name = "chestBanner"});
}

// Undone by nextPick when a shovel is left, which arms the places and swaps the two signs back.
void MapFrame::closeInput() {
  armPlaces(false);
  exitArmed_ = false;
  if (gui->shopdoor) gui->shopdoor->isVisible = false;
  if (gui->waitButton) gui->waitButton->isVisible = true;
}

// Everything that counts is decided and saved before the first tween; the tweens only show it. The
// method does not close input itself, and each set has a single big picture, so the caller closes
// input first to keep two picks from moving the same image.
void MapFrame::reveal(int kind, eng::Vec2 from, bool turn) {
  const int set = setOf(kind);
  if (set == 0) {
    // No map deals such a kind; the pick costs its shovel and finds nothing.
    if (players->Shovels[slot] > 0) --players->Shovels[slot];
    savePlayers();
    nextPick();
    return;
  }
  // A reference into the players table, so the piece added here is part of what savePlayers
  // writes.
  auto& row = pickRow(*players, slot, set);
  // k is the slot the piece takes, 1 to 3, or 0 when the row was already full. A full row still
  // costs the shovel but earns nothing.
  const int k = addPiece(row);
  // The shovel of this pick is spent in the same save as the piece (the figure shows it at the
  // next pick), and a completed token set is paid in it too.
  if (players->Shovels[slot] > 0) --players->Shovels[slot];
  bool paid = false;
  // The third piece of a token set pays at once. The chest set is left out because its prize
  // depends on a choice still to come. The token number is kept in rewardToken_ for setReward,
  // which runs after the flight.
  if (k == 3 && set != chestKind) {
    rewardToken_[set] = awardToken(purse, set);
    writePurse(gamedata, slot, purse);
    paid = true;
    // A refilling set is emptied with its reward; the row on screen empties when the token lands.
    if (settings.vegas) row = core::Row<bool, 3>(false);
  }
  // Saved after the row may have been emptied, so a refilling set is stored empty together with
  // its reward. The gamedata table is saved as well only when the purse has changed.
  savePlayers();
  if (paid) saveGamedata();

  auto big = sets[set].big;
  big->x = from.x;
  big->y = from.y;
  big->xScale = big->yScale = 0.1;
  big->rotation = 0;
  big->alpha = 1;
  big->isVisible = true;
  big->toFront();
  // Rotation targets are absolute. A turning picture goes from 0 to 360 while growing and on to
  // 720 in flight, one turn each; otherwise it stays at 0 while growing and ends the flight at
  // 360.
  tweens.to(big, {.time = settings.growMs, .x = w / 2, .y = h / 2, .xScale = 1, .yScale = 1,
                  .rotation = turn ? 360.0 : 0.0},
            [this, set, k, big, turn] {
              if (k == 0) {
                // A row never takes a fourth piece: the picture fades where it is.
                tweens.to(big, {.time = settings.flyMs, .alpha = 0}, [this, set] { land(set, 0); });
                return;
              }
              const eng::Vec2 off = settings.vegas ? vegasRowSlot(set, k) : rowSlot(set, k);
              tweens.to(big, {.time = settings.flyMs, .x = w / 2 + off.x, .y = h / 2 + off.y, .xScale = 0.15,
                              .yScale = 0.15, .rotation = turn ? 720.0 : 360.0},
                        [this, set, k] { land(set, k); });
            });
}

// Swaps the flown picture for the small piece in the row, then picks the next step: pieces 1 and 2
// go straight to nextPick, piece 3 to the set's reward or to the fifth set.
void MapFrame::land(int set, int k) {
  sets[set].big->isVisible = false;
  if (k == 0) {
    nextPick();
    return;
  }
  sets[set].slot[k - 1]->isVisible = true;
  found[set] = k;
  if (k < 3) nextPick();
  else if (set != chestKind) setReward(set);
  else fifthSet();
}

void MapFrame::showRow(int set, int count) {
  for (int k = 1; k <= 3; ++k) sets[set].slot[k - 1]->isVisible = k <= count;
}

void MapFrame::blinkRow(int set, int changes) {
  // An earlier blink on this row is cancelled first, or two timers would switch the same pieces.
  blink_[set].cancel();
  blink_[set] = timers.every(kBlinkMs, changes, [this, set, changes](int i) {
    const bool on = i % 2 == 0;
    for (auto& piece : sets[set].slot) piece->isVisible = on;
    // Even ticks show the row and odd ticks hide it. With an odd count such as 5 the last tick has
    // just hidden the pieces, so they are shown again here.
    if (changes > 0 && i == changes) showRow(set, 3);
  });
}

// The cancel can fall in a hidden phase, so all three pieces are shown afterwards.
void MapFrame::stopBlink(int set) {
  blink_[set].cancel();
  showRow(set, 3);
}

// Relies on the number reveal stored for this set. The row blinks without limit until the token
// lands, and stopBlink then leaves it full, so a map with refilling sets has to empty the display
// in tokenLanded.
void MapFrame::setReward(int set) {
  play(setSound, 3, vol);
  blinkRow(set, 0);
  const int n = rewardToken_[set];
  eng::Ref<eng::Image> token;
  // A number below 1 leaves token empty. The min keeps a larger one at the last picture: with a
  // cap of 3, a 5 would show picture 3.
  if (n >= 1) {
    if (set == clueKind) token = gui->clueToken[std::min(n, core::kClueCap)];
    else if (set == heartKind) token = gui->livesHeart[std::min(n, core::kLivesCap)];
    else if (set == passKind) token = gui->passToken[std::min(n, core::kPassCap)];
    else if (set == timeKind) token = gui->timeToken[std::min(n, core::kTimeCap)];
  }
  auto landed = [this, set] {
    stopBlink(set);
    tokenLanded(set);
  };
  if (token) {
    token->isVisible = true;
    tweens.from(token, {.time = settings.tokenFlyMs, .x = w / 2, .y = h - 370, .alpha = 0}, landed);
  } else {
    // Without a token picture the same wait stands in for the flight, so the blinking still ends
    // and tokenLanded still runs.
    timers.after(settings.tokenFlyMs, landed);
  }
  // Runs on its own timer, not from the landing, so a map that sets rewardNextMs below tokenFlyMs
  // opens the next pick while the token is still flying.
  timers.after(settings.rewardNextMs, [this] { nextPick(); });
}

// The row blinks for 2400 ms in all: 1000 ms before the chests appear and 1400 ms while the banner
// grows. The chests can be chosen as soon as they start to grow.
void MapFrame::chestChoice() {
  blinkRow(chestKind, 0);
  timers.after(1000, [this] {
    for (int c = 1; c <= 3; ++c) {
      auto chest = chestClosed[c - 1];
      chest->x = w / 2;
      chest->y = h / 2;
      chest->xScale = chest->yScale = 0.1;
      chest->alpha = 1;
      chest->isVisible = true;
      tweens.to(chest, {.time = 1000, .x = w / 2 + (c - 2) * kChestSpacing, .y = h / 2, .xScale = 1, .yScale = 1,
                        .ease = eng::Ease::outBounce});
    }
    chestBanner->xScale = chestBanner->yScale = 0.1;
    chestBanner->alpha = 1;
    chestBanner->isVisible = true;
    chestBanner->toFront();
    tweens.to(chestBanner, {.time = 1400, .xScale = 1, .yScale = 1, .ease = eng::Ease::outBounce},
              [this] { stopBlink(chestKind); });
    chestsArmed_ = true;
  });
}

void MapFrame::chooseChest(int chest) {
  if (!chestsArmed_) return;
  // Cleared before anything is paid, so a second touch on a chest finds the flag down and cannot
  // pay twice.
  chestsArmed_ = false;
  chosenChest = chest;
  tweens.to(chestBanner, {.time = 1400, .alpha = 0});
  const double x = w / 2 + (chest - 2) * kChestSpacing;
  chestClosed[chest - 1]->isVisible = false;
  chestOpen[chest - 1]->isVisible = true;
  chestLabel[chest - 1]->isVisible = true;
  chestLabel[chest - 1]->toFront();
  play(coinsSound, 4, vol);

  // The prize is the slot's at once.
  const Money amount = prizeAmount(prizes[chest - 1]);
  purse.score += amount;
  writePurse(gamedata, slot, purse);
  saveGamedata();
  chestChosen();

  launchCoins({x, h - 490}, 200);
  // Has to follow the addition to purse.score, because the count starts from the score less this
  // amount.
  cashCountUp(amount);
  // Timed from the choice: the other two chests open at 4000 ms, all fade from 5000 to 6000, and
  // the next pick comes at 6600, after the fade has ended.
  timers.after(4000, [this] {
    for (int c = 1; c <= 3; ++c) {
      if (c == chosenChest) continue;
      chestClosed[c - 1]->isVisible = false;
      chestOpen[c - 1]->isVisible = true;
      chestLabel[c - 1]->isVisible = true;
      chestLabel[c - 1]->toFront();
    }
  });
  timers.after(5000, [this] {
    for (int c = 0; c < 3; ++c) {
      tweens.to(chestOpen[c], {.time = 1000, .alpha = 0});
      tweens.to(chestLabel[c], {.time = 1000, .alpha = 0});
    }
  });
  timers.after(6600, [this] { nextPick(); });
}

// Undoes the fades and hides the images. Position and scale are left alone, since chestChoice sets
// them again for the closed chests and the banner.
void MapFrame::resetChests() {
  for (int c = 0; c < 3; ++c) {
    for (auto* piece : {&chestClosed[c], &chestOpen[c], &chestLabel[c]}) {
      (*piece)->isVisible = false;
      (*piece)->alpha = 1;
    }
  }
  chestBanner->isVisible = false;
  chestBanner->alpha = 1;
}

// Only the display counts; the purse already holds the total. If the score is 900 after a prize of
// 500, the text starts from 400. It ends on the purse's figure when steps times kCountStep equals
// the amount.
void MapFrame::cashCountUp(Money amount) {
  const CountUp plan = countUpPlan(amount);
  shownScore = purse.score - amount;
  // A count still running would add its steps to the same shownScore, so it is stopped before a
  // new one starts.
  countUp_.cancel();
  if (plan.steps <= 0) return;
  countUp_ = timers.every(plan.intervalMs, plan.steps, [this](int) {
    shownScore += kCountStep;
    if (gui->scGraphic) gui->scGraphic->setText(core::moneyText(shownScore));
  });
}

// A flight leaves its picture small, turned and at a row slot, and a full row leaves it
// transparent. This puts all of them back to a known state.
void MapFrame::resetBigPictures() {
  for (int set = 1; set <= kSets; ++set) {
    auto& big = sets[set].big;
    big->isVisible = false;
    big->x = w / 2;
    big->y = h / 2;
    big->xScale = big->yScale = 1;
    big->rotation = 0;
    big->alpha = 1;
  }
}

void MapFrame::nextPick() {
  // Timers set earlier can still call in after leaving has begun; this makes such calls do
  // nothing.
  if (leavingStarted_) return;
  if (!leaving_) {
    // The shovel was spent at the reveal; the figure shows it now.
    shovelText->setText(std::to_string(shovels()));
    // When the last shovel has been spent the visit ends by itself: the figure shows 0, leaving_
    // is set and startLeaving runs below, with no touch on the exit sign.
    if (shovels() <= 0) {
      leaving_ = true;
    } else {
      armPlaces(true);
      exitArmed_ = true;
      if (gui->shopdoor) gui->shopdoor->isVisible = true;
      if (gui->waitButton) gui->waitButton->isVisible = false;
      resetBigPictures();
    }
  }
  // The map's own hook runs before startLeaving, so it can still act on the last pick and can read
  // leaving() to tell the two cases apart.
  afterNextPick();
  if (leaving_) startLeaving();
}

void MapFrame::exitTouched() {
  if (!exitArmed_ || leaving_) return;
  leaving_ = true;
  // Leaving goes through nextPick so that afterNextPick runs on this path too. With leaving_
  // already set, nothing is armed again.
  nextPick();
}

void MapFrame::startLeaving() {
  if (leavingStarted_) return;
  leavingStarted_ = true;
  exitArmed_ = false;
  armPlaces(false);
  if (gui->shopdoor) gui->shopdoor->isVisible = false;
  if (gui->waitButton) gui->waitButton->isVisible = false;
  if (gui->shopdoorLit) gui->shopdoorLit->isVisible = true;
  playFree(clickSound, vol);
  leavingStarted();
  // The flags and tables are written by the callback given to the hand-over, not at this point.
  handOver("levelScreen", settings.leaveMs, settings.fadeMs, [this] { writeBack(); });
}

// The flags and the purse go into gamedata before it is saved, so one save holds them all; the
// players table is saved separately.
void MapFrame::writeBack() {
  gamedata.map = true;
  gamedata.addShovel = false;
  gamedata.levelComplete = false;
  writePurse(gamedata, slot, purse);
  saveGamedata();
  savePlayers();
}

void MapFrame::launchCoins(eng::Vec2 from, double intervalMs) {
  coins.launch({.from = from, .interval = intervalMs, .flightTime = 1500, .offset = 0});
}

// Uses the point stored at entry, so the coins go back to where prepare placed them.
void MapFrame::resetCoins() { coins.reset(coinStart); }

}  // namespace board::maps
