// `boxRound`: the box game that closes every pyramid. Twelve boxes hide twelve amounts; the
// player keeps one, opens the others one at a time, and after five and then after each further
// opening the host offers money for the kept box: DEAL takes it, NO DEAL goes on, and after the
// sixth refusal the player keeps the box or exchanges it for the last other one. No clock, no
// lives, no tokens, no suspend hooks; the level is always completed.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "core/money.h"
#include "core/sceneframe.h"
#include "engine/display/text.h"
#include "rounds/boxRound/rules.h"
#include "rounds/mechanics/fit.h"

namespace {

using namespace rounds::box;
using eng::Ease;
using eng::Phase;

constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};
constexpr eng::Color coverBlack{0.1f, 0.1f, 0.1f, 0.6f};
// The amount in an open box: its size, and the width of the label it is written on.
constexpr double kLabelSize = 26, kLabelWidth = 88;

class BoxRound : public core::GameScene {
 public:
  void show() override;
  std::vector<std::string> playMoves(bool win) override;

 private:
  enum class Step { arranging, choosing, intro, opening, offer, another, keepOrExchange, dealEnd, final };

  double w() { return app().contentWidth(); }
  double h() { return app().contentHeight(); }
  int slot() const { return std::clamp(gamedata.currentlyPlaying, 1, 4); }
  // `players` as loaded; a table that could not be read is never saved over.
  core::Players& pl() { return players ? *players : noPlayers_; }
  eng::Vec2 boxPlace(int b) const { return {w0_ / 2 + ((b - 1) % 3 - 1) * 170.0, 245 + ((b - 1) / 3) * 122.0}; }
  double plaqueY(int rank) const { return 222 + ((rank - 1) % 6) * 78.0; }
  double plaqueX(int rank) const { return rank <= 6 ? 262 : w0_ - 262; }
  double plaqueOut(int rank) const { return rank <= 6 ? -130 : w0_ + 130; }
  // The answer buttons' places: side 1 the left (DEAL, KEEP), side 2 the right.
  static constexpr double kSignY = 160;
  double signX(int side) const { return side == 1 ? 190 : w0_ - 191; }

  void say(const std::string& line) { hostText_->setText(line); }
  void buildScreen();
  void arrange();
  void tapBox(int b);
  void chooseBox(int b);
  void openBox(int b);
  void lidOpens(int b, std::function<void()> opened);
  void revealed(int b, Money amount);
  void lidCloses(int b);
  void afterOpening();
  void makeOffer();
  void answer(bool deal);
  void dealEnd();
  void keepOrExchange(bool exchange);
  void flashPadlock(std::function<void()> then);
  void decide(bool exchanged);
  void payAmount(Money amount);
  void updateScore(Money step);
  eng::TweenHandle slideButtons(const eng::Ref<eng::Image>& left, const eng::Ref<eng::Image>& right, bool in,
                                int channel);
  void jackpotWon();
  void saveOutcome();
  void nextScene();
  void after(double ms, std::function<void()> fn) { timers.after(ms, std::move(fn)); }

  core::Players noPlayers_;
  double w0_ = 1422;
  Boxes boxes_{0};
  int playerBox_ = 0, opened_ = 0, offers_ = 0;
  Money offer_ = 0, score_ = 0, entryScore_ = 0, won_ = 0;
  Step step_ = Step::arranging;
  bool boxLock_ = true;
  bool offerStanding_ = false, finalStanding_ = false;
  bool jackpot_ = false;
  eng::TweenHandle offerSlide_;  // the DEAL and NO DEAL buttons sliding in with an offer

  eng::Ref<eng::Group> boxGroup_;
  std::array<eng::Ref<eng::Image>, kBoxes + 1> box_;
  std::array<eng::Ref<eng::Text>, kBoxes + 1> number_;
  std::array<eng::Ref<eng::Rect>, kBoxes + 1> cover_;
  std::array<eng::Ref<eng::Image>, 11> lid_;
  std::array<eng::Ref<eng::Image>, kBoxes + 1> plaque_;
  eng::Ref<eng::Image> textBox_, deal_, noDeal_, keep_, exchange_, padlock_;
  eng::Ref<eng::Text> hostText_, moneyText_, label_;
  eng::Sound music_, whoosh_, lock_, openbox_, closebox_, chink_, applause_, jackpotSound_;
};

void BoxRound::show() {
  // Set-up step 1.
  enter(true, 13);
  w0_ = w();
  if (!core::GUI()) core::loadGUI();
  auto& gui = *core::GUI();
  gui.toBack();
  gui.backDrop->isVisible = true;
  music_ = loadStream("sounds/box.ogg");
  whoosh_ = loadSound("sounds/whoosh2.ogg");
  lock_ = loadSound("sounds/lock.ogg");
  openbox_ = loadSound("sounds/openbox.ogg");
  closebox_ = loadSound("sounds/closebox.ogg");
  chink_ = loadSound("sounds/chink.ogg");
  applause_ = loadSound("sounds/applause.ogg");
  jackpotSound_ = loadSound("sounds/jackpot.ogg");
  playMusic(music_, vol);
  score_ = entryScore_ = gamedata.score[slot()];
  gamedata.levelComplete = false;
  onRelease([] {
    if (auto* g = core::GUI()) {
      g->cluesLocked->isVisible = false;
      g->timeLocked->isVisible = false;
      g->stoneWheel->isVisible = false;
      g->stoneWheel2->isVisible = false;
      g->showFullClock();
    }
  });

  buildScreen();

  // Step 3: the stone discs in place of the clock, the locks over the clue and extra-time tokens.
  gui.clocks[1]->isVisible = false;
  gui.stoneWheel->isVisible = true;
  gui.stoneWheel2->isVisible = true;
  gui.cluesLocked->isVisible = true;
  gui.timeLocked->isVisible = true;
  gui.infoText->setText("LEVEL " + std::to_string(gamedata.level));
  gui.infoText->isVisible = true;

  // Step 4: the money and the tokens (`showTokens`), with one chink.
  core::StatusSteps steps;
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);
  updateScore(0);

  arrange();
  // Step 9: the shovel count.
  core::shovelCount(view(), gamedata, pl());
}

void BoxRound::buildScreen() {
  auto& v = view();
  const double W = w(), H = h();
  // The money stands 4 units above the shared money text's place: there its commas would run past
  // the foot of the VEGAS money window.
  moneyText_ = v.text({.text = core::moneyText(score_), .x = W / 2 + 22, .y = 74, .size = 52, .color = core::hudGreen,
                       .name = "boxMoney"});
  textBox_ = v.image("images/textBox.png", {.w = 600, .h = 84, .x = W / 2, .y = 150, .name = "textBox"});
  hostText_ = v.text({.text = "", .x = W / 2, .y = 152, .w = 560, .size = 34, .color = plaqueBlue, .name = "hostLine"});
  // The answer buttons stand in the top corners, below the name plates and above the prize
  // columns, so that they hide neither.
  auto plates = core::namePlate(v, pl());
  plates.setCovers(gamedata);
  deal_ = v.image("images/deal.png", {.w = 240, .h = 92, .x = signX(1), .y = kSignY, .name = "dealButton"});
  noDeal_ = v.image("images/nodeal.png", {.w = 240, .h = 92, .x = signX(2), .y = kSignY, .name = "noDealButton"});
  keep_ = v.image("images/keep.png",
                  {.w = 240, .h = 92, .x = signX(1), .y = kSignY, .visible = false, .name = "keepButton"});
  exchange_ = v.image("images/exchange.png",
                      {.w = 240, .h = 92, .x = signX(2), .y = kSignY, .visible = false, .name = "exchangeButton"});
  deal_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::began && offerStanding_) answer(true);
    return true;
  });
  noDeal_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::began && offerStanding_) answer(false);
    return true;
  });
  keep_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::began && finalStanding_) keepOrExchange(false);
    return true;
  });
  exchange_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::began && finalStanding_) keepOrExchange(true);
    return true;
  });

  // The boxes, numbered from left to right and top to bottom, in a group that starts below the
  // screen; the lid frames and the label and padlock go with them.
  boxGroup_ = v.group({.y = H, .name = "boxes"});
  for (int b = 1; b <= kBoxes; ++b) {
    auto p = boxPlace(b);
    box_[b] = boxGroup_->image("images/box.png", {.w = 140, .h = 110, .x = p.x, .y = p.y,
                                                  .name = "box[" + std::to_string(b) + "]"});
    number_[b] = boxGroup_->text({.text = std::to_string(b), .x = p.x, .y = p.y + 18, .size = 34,
                                  .color = {0.47f, 0.21f, 0.06f, 1}, .name = "boxNumber[" + std::to_string(b) + "]"});
    cover_[b] = boxGroup_->rect({.w = 140, .h = 110, .x = p.x, .y = p.y, .visible = false, .fill = coverBlack,
                                 .name = "boxCover[" + std::to_string(b) + "]"});
    box_[b]->onTouch([this, b](const eng::TouchEvent& e) {
      if (e.phase == Phase::began) tapBox(b);
      return true;
    });
  }
  for (int f = 1; f <= 10; ++f)
    lid_[f] = boxGroup_->image("images/box" + std::to_string(f) + ".png",
                               {.w = 140, .h = 110, .visible = false, .name = "lid[" + std::to_string(f) + "]"});
  // The amount fits the open box's label: long amounts are written smaller.
  label_ = boxGroup_->text(
      {.text = "", .w = kLabelWidth, .size = kLabelSize, .color = {0.2f, 0.1f, 0, 1}, .visible = false, .name = "amountLabel"});
  padlock_ = boxGroup_->image("images/padlock.png", {.w = 46, .h = 56, .visible = false, .name = "padlock"});

  // The prize plaques, beyond the sides until they slide in.
  for (int r = 1; r <= kBoxes; ++r)
    plaque_[r] = v.image("images/prizebox" + std::to_string(r) + ".png",
                         {.w = 200, .h = 52, .x = plaqueOut(r), .y = plaqueY(r),
                          .name = "prizebox[" + std::to_string(r) + "]"});
}

void BoxRound::arrange() {
  // Step 5: the deal.
  say("Arranging Prizes..");
  boxes_ = deal([this](int lo, int hi) { return app().random(lo, hi); });
  // Step 8: the plaques slide in two by two, the boxes rise; the script starts with the sixth pair.
  if (auto* g = core::GUI()) g->perSecText->isVisible = true;
  tweens.to(boxGroup_, {.time = 3000, .y = 0, .ease = Ease::outCubic});
  timers.every(500, 6, [this](int k) {
    play(whoosh_, 5, vol / 2);
    tweens.to(plaque_[k], {.time = 500, .x = plaqueX(k), .ease = Ease::outCubic});
    tweens.to(plaque_[k + 6], {.time = 500, .x = plaqueX(k + 6), .ease = Ease::outCubic});
    if (k == 6) {
      slideButtons(deal_, noDeal_, false, 2);
      step_ = Step::choosing;
      say("Choose your box");
      boxLock_ = false;
    }
  });
}

void BoxRound::tapBox(int b) {
  if (boxLock_) return;
  if (step_ == Step::choosing) return chooseBox(b);
  if ((step_ == Step::intro || step_ == Step::opening || step_ == Step::another) && b != playerBox_ && boxes_[b] > 0)
    openBox(b);
}

void BoxRound::chooseBox(int b) {
  playerBox_ = b;
  boxLock_ = true;
  step_ = Step::intro;
  play(lock_, 9, vol);
  auto p = boxPlace(b);
  padlock_->x = p.x;
  padlock_->y = p.y - 30;  // on the lid, clear of the box's number
  padlock_->isVisible = true;
  padlock_->toFront();
  after(1000, [this] { say("OK Let's start!"); });
  after(2000, [this] { say("Open 5 boxes first.."); });
  after(3000, [this] {
    say("Choose a box");
    boxLock_ = false;
  });
}

void BoxRound::openBox(int b) {
  boxLock_ = true;
  ++opened_;
  step_ = Step::opening;
  play(openbox_, 8, vol);
  lidOpens(b, [this, b] { revealed(b, boxes_[b]); });
}

// Steps 2 and 3 of an opening: the closed box hides and the lid frames show in turn, one every
// 100 ms; with the tenth the amount shows in the open box.
void BoxRound::lidOpens(int b, std::function<void()> opened) {
  auto p = boxPlace(b);
  for (int f = 1; f <= 10; ++f) {
    lid_[f]->x = p.x;
    lid_[f]->y = p.y;
    lid_[f]->isVisible = false;
    lid_[f]->toFront();
  }
  label_->toFront();
  padlock_->toFront();
  box_[b]->isVisible = false;
  number_[b]->isVisible = false;
  timers.every(100, 10, [this, b, p, opened = std::move(opened)](int f) {
    lid_[f]->isVisible = true;
    if (f > 1) lid_[f - 1]->isVisible = false;
    if (f == 10) {
      rounds::fitText(*label_, "$" + std::to_string(boxes_[b] > 0 ? boxes_[b] : 0), kLabelSize);
      label_->x = p.x;
      label_->y = p.y + 22;
      label_->isVisible = true;
      opened();
    }
  });
}

void BoxRound::revealed(int b, Money amount) {
  boxes_[b] = 0;
  rounds::fitText(*label_, "$" + std::to_string(amount), kLabelSize);
  say(remarkFor(amount, opened_, boxes_));
  int r = rankOf(amount);
  tweens.to(plaque_[r], {.time = 2000, .x = plaqueOut(r), .ease = Ease::inCubic}, [this, b] { lidCloses(b); });
}

// Step 4: the lid closes, frames 10 to 1, and the box shows again under its grey cover.
void BoxRound::lidCloses(int b) {
  timers.every(100, 10, [this, b](int k) {
    int f = 11 - k;  // 10, 9, ... 1
    if (f < 10) lid_[f + 1]->isVisible = false;
    lid_[f]->isVisible = true;
    if (f == 5) label_->isVisible = false;
    if (f == 1) {
      lid_[1]->isVisible = false;
      play(closebox_, 6, vol);
      box_[b]->isVisible = true;
      number_[b]->isVisible = true;
      cover_[b]->isVisible = true;
      cover_[b]->toFront();
      boxLock_ = false;
      afterOpening();
    }
  });
}

void BoxRound::afterOpening() {
  const char* line = lineAfterOpening(opened_);
  say(line);
  if (std::string(line) != kOfferLine) return;
  boxLock_ = true;
  step_ = Step::offer;
  after(2000, [this] { makeOffer(); });
}

void BoxRound::makeOffer() {
  ++offers_;
  offer_ = calculateOffer(boxes_, offers_);
  say(core::moneyText(offer_));
  offerSlide_ = slideButtons(deal_, noDeal_, true, 3);
  offerStanding_ = true;
}

eng::TweenHandle BoxRound::slideButtons(const eng::Ref<eng::Image>& left, const eng::Ref<eng::Image>& right, bool in,
                                        int channel) {
  play(whoosh_, channel, vol / 2);
  const double W = w();
  tweens.to(left, {.time = 500, .x = in ? signX(1) : -150, .ease = Ease::outCubic});
  return tweens.to(right, {.time = 500, .x = in ? signX(2) : W + 150, .ease = Ease::outCubic});
}

// Scripted play. The game cannot be lost, so its two ends stand for the two ways of playing it:
// a win refuses every offer and then keeps or exchanges towards the box that holds more (the
// right choice); a loss takes the first offer. Boxes are kept and opened in number order, and
// the answer buttons are tapped once they have slid in.
std::vector<std::string> BoxRound::playMoves(bool win) {
  if (offerStanding_) {
    if (offerSlide_.active()) return {};
    return {win ? "noDealButton" : "dealButton"};
  }
  if (finalStanding_) {
    int other = 0;
    for (int b = 1; b <= kBoxes; ++b)
      if (b != playerBox_ && boxes_[b] > 0) other = b;
    return {boxes_[playerBox_] > boxes_[other] ? "keepButton" : "exchangeButton"};
  }
  if (boxLock_) return {};
  if (step_ == Step::choosing) return {"box[1]"};
  if (step_ != Step::intro && step_ != Step::opening && step_ != Step::another) return {};
  for (int b = 1; b <= kBoxes; ++b)
    if (b != playerBox_ && boxes_[b] > 0) return {"box[" + std::to_string(b) + "]"};
  return {};
}

void BoxRound::answer(bool takeDeal) {
  offerStanding_ = false;
  slideButtons(deal_, noDeal_, false, 2);
  if (takeDeal) return dealEnd();
  if (offers_ < kOffers) {
    step_ = Step::another;
    say("Choose another box");
    boxLock_ = false;
    return;
  }
  step_ = Step::keepOrExchange;
  after(2000, [this] { say("KEEP your box"); });
  after(4000, [this] {
    say("or EXCHANGE it");
    play(whoosh_, 4, vol / 2);
    keep_->x = signX(1);
    exchange_->x = signX(2);
    keep_->isVisible = true;
    exchange_->isVisible = true;
    finalStanding_ = true;
  });
}

void BoxRound::dealEnd() {
  step_ = Step::dealEnd;
  const Money pay = won_ = offer_;
  timers.every(50, 50, [this, pay](int n) {
    updateScore(pay / 50);
    if (n != 49) return;
    after(2000, [this] { say("Let's open your box"); });
    after(4000, [this] {
      say("and take a look..");
      flashPadlock([this] {
        // The decision: the player's box opens and stays open; only the offer is paid.
        app().audio().fadeOut(core::kMusicChannel, 8000);
        after(9000, [this] { nextScene(); });
        play(openbox_, 8, vol);
        const Money mine = boxes_[playerBox_];
        lidOpens(playerBox_, [this, mine] {
          Lines l = dealOutcome(mine, offer_);
          after(1000, [this, l] { say(l.first); });
          after(2000, [this, l] { say(l.second); });
        });
      });
    });
  });
}

void BoxRound::flashPadlock(std::function<void()> then) {
  timers.every(250, 13, [this, then = std::move(then)](int n) {
    padlock_->isVisible = n % 2 == 0;
    if (n == 13) then();
  });
}

void BoxRound::keepOrExchange(bool exchange) {
  finalStanding_ = false;
  step_ = Step::final;
  play(whoosh_, exchange ? 11 : 10, vol / 2);
  const double W = w();
  tweens.to(keep_, {.time = 500, .x = -150, .ease = Ease::outCubic});
  tweens.to(exchange_, {.time = 500, .x = W + 150, .ease = Ease::outCubic});
  if (exchange) {
    say("Exchange your box");
    padlock_->isVisible = false;
    decide(true);
  } else {
    say("Keep your box");
    flashPadlock([this] { decide(false); });
  }
}

void BoxRound::decide(bool exchanged) {
  int other = 0;
  for (int b = 1; b <= kBoxes; ++b)
    if (b != playerBox_ && boxes_[b] > 0) other = b;
  const int openedBox = exchanged ? other : playerBox_;
  const Money opened = boxes_[openedBox];
  const Money shut = boxes_[exchanged ? playerBox_ : other];
  won_ = opened;
  if (rightChoice(opened, shut)) playFree(applause_, vol);
  app().audio().fadeOut(core::kMusicChannel, 8000);
  after(9000, [this] { nextScene(); });
  play(openbox_, 8, vol);
  lidOpens(openedBox, [this, exchanged, opened, shut] {
    payAmount(opened);
    Lines l = finalOutcome(exchanged, opened, shut);
    after(3000, [this, l] { say(l.first); });
    after(6000, [this, l] { say(l.second); });
    if (opened == boxPrizes()[kBoxes]) jackpotWon();
  });
}

void BoxRound::payAmount(Money amount) {
  // The score to be saved has the whole amount at once; the money text counts it in.
  timers.every(50, 50, [this, amount](int) { updateScore(amount / 50); });
}

// One step of a count-up: the step added, a chink, the score shown.
void BoxRound::updateScore(Money step) {
  score_ += step;
  playFree(chink_, vol);
  moneyText_->setText(core::moneyText(score_));
}

void BoxRound::jackpotWon() {
  jackpot_ = true;
  play(jackpotSound_, 13, 1);
  play(applause_, 7, vol);
  startPhysics();
  auto& j = core::jackpot::load();
  onRelease([] { core::jackpot::unload(); });
  j.jackpotText->x = w() / 2;
  j.jackpotText->y = h() / 2;
  j.showJackpot();
  gamedata.trophy = true;
  pl().trophies[slot()][4] += 1;
  // The trophy, its money and the finished level reach the save together: a round cut short
  // after this point never leaves a trophy without the $1,000,000 it was won with.
  saveOutcome();
  savePlayers();
}

// The outcome as the end step writes it: the score with the whole prize won (however far the
// count on screen has gone), the shovel and the finished level.
void BoxRound::saveOutcome() {
  gamedata.score[slot()] = entryScore_ + won_;
  gamedata.addShovel = true;
  gamedata.levelComplete = true;
  saveGamedata();
}

void BoxRound::nextScene() {
  hostText_->isVisible = false;
  for (int r = 1; r <= kBoxes; ++r) plaque_[r]->isVisible = false;
  deal_->isVisible = false;
  noDeal_->isVisible = false;
  saveOutcome();
  remVar();
  app().gotoScene("levelScreen");
}

}  // namespace

ENG_REGISTER_SCENE("boxRound", BoxRound);
