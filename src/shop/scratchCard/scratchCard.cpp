// `scratchCard`: the game of the second VEGAS shop. Three scratch cards are played from left to
// right; each hides winning symbols under nine coated cells, of which four may be scratched, and
// pays when three winning symbols are uncovered. The third card's prize is the jackpot. The game
// has no clock, costs nothing beyond its ticket and goes back to the shop after the third card.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "rounds/mechanics/round.h"
#include "shop/scratchCard/rules.h"

namespace shop::scratch {
namespace {

using eng::Ease;
using eng::Phase;

constexpr int kFrames = 8;
// The rubbing has to end before the hand goes back: 14 beats of 180 ms plus a last move of 500 ms
// make 3020 ms, under the 3500 of kHandBackAfterMs.
constexpr double kHandMoveMs = 1000, kFrameMs = 400, kRubMs = 180, kRubMoveMs = 500;
constexpr double kHandBackAfterMs = 3500, kHandBackMs = 500;
constexpr double kPrizeStepMs = 25, kBeatMs = 500;

struct Cell {
  eng::Ref<eng::Image> symbol;
  std::array<eng::Ref<eng::Image>, kFrames + 1> coat;  // 1..8
  // The coat image now showing: 1 is the untouched coating and the only frame that accepts a
  // scratch, kFrames the last one, which reveals the symbol.
  int frame = 1;
  bool winner = false;
};

// Plays the three cards as a chain of timers and tweens. A touch leads to `scratch`, which moves
// the hand, counts the scratch, wears the coating away and ends in `judgeCard`; that opens the
// card for another touch or passes on to `cardWon` or `cardLost`. From there `nextCard` starts the
// following card, or `theEnd` leaves after the third. `answering_` is true only while a touch may
// start a scratch, so two chains of scratching never overlap.
class ScratchCard : public rounds::RoundScene {
 public:
  void show() override;
  // Scripted play: the next cell of the card in play that can still be scratched. The symbols
  // are hidden from a player, so a win and a loss make the same moves.
  std::vector<std::string> playMoves(bool win) override;

 private:
  // Needs the GUI to exist; `show` loads it before the first use.
  core::GUIGroup& gui() { return *core::GUI(); }
  double cardX(int card) { return cardTerms(card).xFraction * w(); }
  void buildCards();
  void showFrame(Cell& c, int frame);
  void touchCell(int card, int cell);
  void scratch(int cell);
  void rub(eng::Vec2 at);
  void zoomIn();
  void judgeCard();
  void cardWon();
  void cardLost();
  void nextCard();
  void countPrize(core::Money prize);
  void updateScore();
  void theEnd(double afterMs);

  eng::Ref<eng::Group> viewGroup_;
  // Cards and cells count from 1 here and in `covers_`, so the entries at index 0 stay unused.
  std::array<std::array<Cell, kCells + 1>, kCards + 1> cells_;
  std::array<eng::Ref<eng::Rect>, kCards + 1> covers_;
  eng::Ref<eng::Image> hand_;
  int card_ = 1, scratches_ = 0, winners_ = 0;
  bool answering_ = false, over_ = false, jackpot_ = false;
  // The money on display, which runs behind `mine.score` while a prize is being counted up.
  core::Money shown_ = 0;
  eng::TweenHandle rubMove_, zoom_;
  eng::Sound ambience_;
};

void ScratchCard::show() {
  enterRound({.channels = 8, .physics = true, .clearLevelComplete = false});
  if (!core::GUI()) core::loadGUI().show();
  auto& g = gui();
  g.toBack();
  g.backDrop->isVisible = true;
  view().image("images/scratchWords.png", {.w = 560, .h = 107, .x = w() / 2, .y = h() / 2 - 250, .name = "scratchTitle"});
  viewGroup_ = view().group({.name = "scratchView"});

  core::namePlate(view(), pl()).setCovers(gamedata);
  g.infoText->setText("GOOD LUCK");
  g.infoText->isVisible = true;

  ambience_ = loadStream("sounds/ambience2.ogg");
  for (const char* s : {"sounds/chink.ogg", "sounds/success.ogg", "sounds/applause.ogg", "sounds/negativebeep.ogg",
                        "sounds/scratch.ogg", "sounds/jackpot.ogg"})
    sfx(s);
  playMusic(ambience_, vol);

  for (auto* piece : {&g.stoneWheel, &g.stoneWheel2, &g.cluesLocked, &g.timeLocked})
    if (*piece) (*piece)->isVisible = true;
  // The jackpot is unloaded only if the third card was won and loaded it. The GUI is asked for
  // again, since it may be gone by the time this runs.
  atCleanUp([this] {
    if (jackpot_) core::jackpot::unload();
    if (auto* gp = core::GUI())
      for (auto* piece : {&gp->cluesLocked, &gp->timeLocked, &gp->stoneWheel, &gp->stoneWheel2})
        if (*piece) (*piece)->isVisible = false;
  });

  // Must come before `buildCards`, which chooses each symbol's picture by the cell's `winner`
  // flag.
  const Deal dealt = deal([this](int lo, int hi) { return app().random(lo, hi); });
  for (int c = 1; c <= kCards; ++c)
    for (int n = 1; n <= kCells; ++n) cells_[c][n].winner = dealt[c][n];
  shown_ = mine.score;
  core::StatusSteps steps;
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);
  g.scGraphic->setText(rounds::plainMoneyText(shown_));
  g.scGraphic->isVisible = true;

  buildCards();
  stars.build();
  core::shovelCount(view(), gamedata, pl());
  answering_ = true;
}

void ScratchCard::buildCards() {
  auto& group = *viewGroup_;
  const std::string d = std::to_string(std::clamp(gamedata.difficultyLevel, 1, 3));
  for (int c = 1; c <= kCards; ++c) {
    const double x = cardX(c), y = 0.55 * h();
    group.image("images/ScratchCard" + std::to_string(c) + ".png",
                {.w = 350, .h = 453, .x = x, .y = y, .name = "scratchCard" + std::to_string(c)});
    for (int n = 1; n <= kCells; ++n) {
      Cell& cell = cells_[c][n];
      const eng::Vec2 at = cellCentre(x, h(), n);
      const std::string name = std::to_string(c) + "." + std::to_string(n);
      cell.symbol = group.image(std::string("images/") + (cell.winner ? "winSymbol" : "loseSymbol") + d + ".png",
                                {.w = 58, .h = 58, .x = at.x, .y = at.y, .name = "symbol." + name});
      // All eight coat images lie in the same place with one visible at a time. Only the first
      // carries a name and the touch listener, so a cell is addressed as, for example, "cell.2.5".
      for (int f = 1; f <= kFrames; ++f)
        cell.coat[f] = group.image("images/scratch" + std::to_string(f) + ".png",
                                   {.w = 58, .h = 58, .x = at.x, .y = at.y, .visible = f == 1,
                                    .name = f == 1 ? "cell." + name : std::string()});
      cell.coat[1]->onTouch([this, c, n](const eng::TouchEvent& e) {
        if (e.phase == Phase::ended) touchCell(c, n);
        return true;
      });
    }
    covers_[c] = group.rect({.w = 350, .h = 453, .x = x, .y = y, .alpha = 0.6, .visible = c != 1,
                             .fill = eng::Color::grey(0.1f), .name = "cover" + std::to_string(c)});
    // A covered card takes the touches meant for its cells.
    covers_[c]->onTouch([](const eng::TouchEvent&) { return true; });
  }
  const eng::Vec2 rest = handRest(1, w(), h());
  hand_ = group.image("images/handcoin.png", {.w = 380, .h = 290, .x = rest.x, .y = rest.y, .name = "handcoin"});
}

void ScratchCard::showFrame(Cell& c, int frame) {
  c.frame = frame;
  for (int f = 1; f <= kFrames; ++f) c.coat[f]->isVisible = f == frame;
}

void ScratchCard::touchCell(int card, int cell) {
  // Refuses touches during a scratch or a verdict, after the last card, on a card not in play and
  // on a cell already scratched.
  if (!answering_ || over_ || card != card_ || cells_[card][cell].frame != 1) return;
  scratch(cell);
}

void ScratchCard::scratch(int n) {
  // Stays false through the whole scratch, about five seconds: 1000 ms for the hand to arrive,
  // 3500 before it goes back and 500 for the way. `judgeCard` or `nextCard` sets it again.
  answering_ = false;
  const int card = card_;
  const eng::Vec2 at = cellCentre(cardX(card), h(), n);
  tweens.to(hand_, {.time = kHandMoveMs, .x = at.x * handFactor(card, columnOf(n)), .y = at.y, .ease = Ease::outCubic},
            [this, card, n, at] {
              ++scratches_;
              if (cells_[card][n].winner) ++winners_;
              const bool firstScratch = scratches_ == 1;
              // Seven steps take the coat from frame 2 to frame 8, done after 2800 ms and so
              // before the verdict at 4000.
              timers.every(kFrameMs, kFrames - 1, [this, card, n, firstScratch](int step) {
                showFrame(cells_[card][n], step + 1);
                if (firstScratch) zoomIn();
              });
              timers.after(kFrameMs, [this] { playOn("sounds/scratch.ogg", 6, 0.5); });
              rub({at.x + 100, at.y + 10});
              timers.after(kHandBackAfterMs, [this, card] {
                const eng::Vec2 rest = handRest(card, w(), h());
                tweens.to(hand_, {.time = kHandBackMs, .x = rest.x, .y = rest.y, .ease = Ease::outCubic},
                          [this] { judgeCard(); });
              });
            });
}

// The hand rubs back and forth over the cell, drifting a little right and down on each beat.
void ScratchCard::rub(eng::Vec2 start) {
  // A new target comes every 180 ms while each move would take 500, so the hand turns back before
  // it arrives and only the last move runs its full time. The first beat aims at 30 right and 30
  // up from the start, the second at 25.6 left and 31.6 down.
  timers.every(kRubMs, 14, [this, start](int beat) {
    const double p = start.x + 4.4 * (beat - 1), q = start.y + 1.6 * (beat - 1);
    const double side = beat % 2 == 1 ? 1 : -1;
    rubMove_.cancel();
    rubMove_ = tweens.to(hand_, {.time = kRubMoveMs, .x = p + 30 * side, .y = q - 30 * side, .ease = Ease::outCubic});
  });
}

// Frames the card in play in the middle of the screen at the zoom scale.
void ScratchCard::zoomIn() {
  const double s = zoomScale(w() / h());
  // The first scratch calls this on each of its seven frame steps, so the move restarts every 400
  // ms and settles 1000 ms after the last. The cancel also stops the 2000 ms zoom out from
  // `nextCard`, which can still be running when a quick touch opens the new card.
  zoom_.cancel();
  // A point p of the group appears at s * p plus the group's position, so this puts the card's
  // centre at mid-screen. With a width of 1000, card 1 at x 200 and s 1.16, x is 500 - 232 = 268.
  zoom_ = tweens.to(viewGroup_, {.time = 1000, .x = w() / 2 - s * cardX(card_), .y = h() / 2 - s * 0.55 * h(),
                                 .xScale = s, .yScale = s});
}

void ScratchCard::judgeCard() {
  rubMove_.cancel();
  switch (judge(scratches_, winners_)) {
    case Verdict::goesOn:
      answering_ = true;
      return;
    case Verdict::won:
      cardWon();
      return;
    case Verdict::lost:
      cardLost();
      return;
  }
}

void ScratchCard::cardWon() {
  const int card = card_;
  playOn("sounds/success.ogg", 3);
  // The stars are thrown in screen coordinates, while the card's centre is known in the group,
  // which is still zoomed and shifted at this point.
  const eng::Vec2 centre = viewGroup_->localToContent({cardX(card), 0.55 * h()});
  stars.throwFrom(centre.x, centre.y);
  timers.after(3000, [this] { stars.settle(); });
  const core::Money prize = cardTerms(card).prize;
  // The whole prize is booked at once; `countPrize` only brings the display up to it.
  mine.score += prize;
  countPrize(prize);
  if (card < kCards) {
    nextCard();
    return;
  }
  // The third card: the jackpot, its trophy saved at once.
  over_ = true;
  zoom_.cancel();
  zoom_ = tweens.to(viewGroup_, {.time = 2000, .x = 0, .y = 0, .xScale = 1, .yScale = 1, .ease = Ease::outCubic});
  app().audio().fadeOut(core::kMusicChannel, 4000);
  app().audio().setVolume(1, 4);
  app().audio().play(sfx("sounds/applause.ogg"), {.channel = 4});
  app().audio().setVolume(1, 8);
  app().audio().play(sfx("sounds/jackpot.ogg"), {.channel = 8});
  auto& j = core::jackpot::load();
  jackpot_ = true;
  j.jackpotText->x = 90;
  j.jackpotText->y = h() - 97;
  j.showJackpot();
  // The trophy is saved here, ahead of the write-back that `theEnd` makes 5000 ms later.
  gamedata.trophy = true;
  pl().trophies[slot()][8] += 1;
  savePlayerTable();
  theEnd(5000);
}

// `answering_` is still false from the scratch, so the cells that briefly show frame 1 again
// during the reveal take no touches.
void ScratchCard::cardLost() {
  const int card = card_;
  playOn("sounds/negativebeep.ogg", 5);
  // The reveal: on each beat every cell shows its symbol, and between beats the coating again;
  // the seventh beat leaves the symbols showing.
  timers.every(kBeatMs, 7, [this, card](int beat) {
    for (int n = 1; n <= kCells; ++n) showFrame(cells_[card][n], kFrames);
    if (beat < 7)
      timers.after(kBeatMs / 2, [this, card] {
        for (int n = 1; n <= kCells; ++n) showFrame(cells_[card][n], 1);
      });
  });
  if (card < kCards) {
    // The reveal's last beat falls at 7 * 500 = 3500 ms, which leaves the symbols in view for half
    // a second before the next card.
    timers.after(4000, [this] { nextCard(); });
    return;
  }
  over_ = true;
  app().audio().fadeOut(core::kMusicChannel, 4000);
  theEnd(4000);
}

// Needs `card_` below kCards, which both callers check, because it uncovers the card after it. The
// counts are cleared before touches are let in, and a touch may come while the view is still
// zooming out.
void ScratchCard::nextCard() {
  zoom_.cancel();
  zoom_ = tweens.to(viewGroup_, {.time = 2000, .x = 0, .y = 0, .xScale = 1, .yScale = 1, .ease = Ease::outCubic});
  covers_[card_]->isVisible = true;
  ++card_;
  const eng::Vec2 rest = handRest(card_, w(), h());
  tweens.to(hand_, {.time = 1000, .x = rest.x, .y = rest.y, .ease = Ease::outCubic});
  covers_[card_]->isVisible = false;
  scratches_ = winners_ = 0;
  answering_ = true;
}

void ScratchCard::countPrize(core::Money prize) {
  // Prizes have to be multiples of 1000, or the display would end short of the score. The 25000 of
  // card 1 takes 25 steps and 625 ms, the 100000 of card 3 takes 2500 ms, within the 5000 before
  // the end.
  timers.every(kPrizeStepMs, static_cast<int>(prize / 1000), [this](int) {
    shown_ += 1000;
    updateScore();
    playAnywhere("sounds/chink.ogg");
  });
}

void ScratchCard::updateScore() {
  auto& money = gui().scGraphic;
  money->isVisible = false;
  money->setText(rounds::plainMoneyText(shown_));
  money->isVisible = true;
}

// The money goes out with every prize won, and the shop follows 3000 ms later.
void ScratchCard::theEnd(double afterMs) {
  // The delay lets the closing show finish before the game is saved and the scene changes.
  answering_ = false;
  timers.after(afterMs, [this] {
    writeBack();
    saveGame();
    goTo("shopRound", 3000);
  });
}

std::vector<std::string> ScratchCard::playMoves(bool) {
  // An empty list means no move is possible just now, as during a scratch or a reveal.
  if (!answering_ || over_ || handingOver()) return {};
  // Takes the lowest untouched cell: with cells 1 and 2 of card 2 scratched, the move is
  // "cell.2.3".
  for (int n = 1; n <= kCells; ++n)
    if (cells_[card_][n].frame == 1) return {cells_[card_][n].coat[1]->name};
  return {};
}

}  // namespace
}  // namespace shop::scratch

ENG_REGISTER_SCENE("scratchCard", shop::scratch::ScratchCard);
