// `cardsRound`: the higher-or-lower cards of the third VEGAS shop. Twelve cards lie face down in
// rows of five, four and three; the first is turned for the player, and every other is a guess,
// Higher or Lower, against the card before it. Milestones after the fifth, ninth and twelfth card
// raise the multiplier to x10, x25 and x50 (the jackpot); the game ends at the first wrong guess or
// after the twelfth card and only then pays the highest milestone reached. A clue token shows the
// next card through its back.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/coinShower.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "core/tokens.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "rounds/mechanics/round.h"
#include "shop/cardsRound/rules.h"

namespace shop::cards {
namespace {

using eng::Ease;
using eng::Phase;

// One panel's payment fits the 5000 ms gap: it reaches the centre by 1000, its token flies from
// 2000 to 4000, and the panel has faded by 5000, when the next one starts.
constexpr double kFlipStepMs = 50, kSettleMs = 500, kIntroMs = 5000, kEndAfterMs = 1000;
constexpr double kPanelGapMs = 5000, kPanelFlyAfterMs = 2000;

// The token is a child of the group and moves in the group's coordinates, while the tick belongs
// to the view and stays put when the panel flies. The ladder point is where the panel rests beside
// the rows.
struct Panel {
  eng::Ref<eng::Group> group;
  eng::Ref<eng::Image> token;
  eng::Ref<eng::Image> tick;
  eng::Vec2 ladder;
};

class CardsRound : public rounds::RoundScene {
 public:
  void show() override;
  // Scripted play: a win spends a clue when one can be spent and then presses the way the next
  // card shows through its back; without a clue it presses towards the likelier side. A loss
  // presses towards the unlikelier side.
  std::vector<std::string> playMoves(bool win) override;

 private:
  core::GUIGroup& gui() { return *core::GUI(); }
  void buildPanels();
  void buildCards();
  void ladder();
  void armButtons();
  void showPlain(bool plain);
  void press(bool higher);
  void turn(int n);
  void settle(int n, bool right);
  void milestone(int n);
  void jackpotWon();
  void spendClue();
  void flightEnded();
  void showClueButton();
  void theEnd();
  void payPanel(int k);
  void updateScore(bool adding);
  void leave();
  std::vector<std::string> pressFor(bool higher);

  Deal deal_{};
  // Cards are counted from 1, so index 0 stays empty here, as it does in the flip, panel and burst
  // arrays.
  std::array<eng::Ref<eng::Image>, kCards + 1> faces_, backs_;
  std::array<eng::Ref<eng::Image>, 7> flips_;  // 1..6
  std::array<Panel, 4> panels_;                // 1..3: x10, x25, x50
  std::array<rounds::WinStars, 4> bursts_{rounds::WinStars{*this}, rounds::WinStars{*this}, rounds::WinStars{*this},
                                          rounds::WinStars{*this}};
  eng::Ref<eng::Text> moneyText_;
  core::coinShower shower_;
  rounds::ClueFlight flight_{*this};
  // next_ is the card the coming guess is about, and turning_ the card in mid-flip, or 0. turn()
  // moves next_ on as the flip starts, so during a flip next_ is already one past the turning
  // card. m_ is the multiplier reached so far, 1 before any milestone.
  int next_ = 1, turning_ = 0, m_ = 1, payingM_ = 0;
  // guessing_ means a press counts as a guess; lighting_ alone means a press only lights its
  // button. ended_ is final: once set, presses are ignored and pending timers open no new guess.
  bool pressedHigher_ = true, guessing_ = false, lighting_ = false, over_ = false, ended_ = false;
  bool jackpot_ = false, paid_ = false, clueOpen_ = false, cardShownByClue_ = false;
  // The amount on screen, kept apart from mine.score: it counts up during the payment, while the
  // score itself changes once, in leave().
  core::Money shown_ = 0;
  eng::Sound ambience_;
};

void CardsRound::show() {
  enterRound({.channels = 13, .physics = true, .clearLevelComplete = false});
  if (!core::GUI()) core::loadGUI().show();
  auto& g = gui();
  g.toBack();
  g.backDrop->isVisible = true;
  for (const char* s : {"sounds/yeah.ogg", "sounds/register.ogg", "sounds/metalHit.ogg", "sounds/success.ogg",
                        "sounds/negativebeep.ogg", "sounds/applause.ogg", "sounds/chink.ogg", "sounds/flipcard.ogg",
                        "sounds/coins.ogg", "sounds/pass.ogg", "sounds/jackpot.ogg"})
    sfx(s);
  ambience_ = loadStream("sounds/ambience2.ogg");

  core::namePlate(view(), pl()).setCovers(gamedata);
  g.infoText->setText("LEVEL " + std::to_string(gamedata.level));
  g.infoText->isVisible = true;

  buildPanels();
  moneyText_ = view().text({.text = "", .x = w() / 2 + 22, .y = 78, .w = 360, .h = 100, .size = 52,
                            .color = core::hudGreen, .name = "cardsMoney"});
  shower_.prepare(view(), {w() / 2, 50});

  playMusic(ambience_, std::min(1.0, vol + 0.1));

  // The deal must come before buildCards(), which picks each face picture from deal_.
  deal_ = cards::deal([this](int lo, int hi) { return app().random(lo, hi); });
  buildCards();

  if (g.clocks[1]) g.clocks[1]->isVisible = false;
  // Plain and lit pictures are shown together, and press() lights a button by hiding the plain
  // one.
  for (auto* piece : {&g.highlightButton, &g.lowlightButton, &g.highButton, &g.lowButton})
    if (*piece) (*piece)->isVisible = true;
  core::StatusSteps steps;
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);
  shown_ = mine.score;
  updateScore(false);

  timers.after(1000, [this] { ladder(); });
  // The panels start their flights at 1000, 2000 and 3000 ms, so each hit sounds 300 ms into one
  // of them.
  for (double at : {1300.0, 2300.0, 3300.0}) timers.after(at, [this] { playAnywhere("sounds/metalHit.ogg", 0.5); });

  // Each milestone throws stars of its own, so a burst soon after the one before takes none of
  // its stars away.
  for (int k = 1; k <= 3; ++k) bursts_[k].build({.radius = 35});
  if (g.timeLocked) g.timeLocked->isVisible = true;
  for (auto* piece : {&g.cluesLocked, &g.stoneWheel, &g.stoneWheel2})
    if (*piece) (*piece)->isVisible = false;
  core::shovelCount(view(), gamedata, pl());
  armButtons();

  g.clueButton->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::began && clueOpen_) spendClue();
    return true;
  });
  // The display is shared and its button listeners hold this scene, so they must be cleared before
  // the scene goes. The display is asked for again and tested, instead of using the reference
  // taken above.
  atCleanUp([this] {
    flight_.stop();
    shower_.stop();
    shower_.removeBodies();
    if (jackpot_) core::jackpot::unload();
    if (auto* gp = core::GUI()) {
      gp->clueButton->clearTouchListeners();
      gp->clueButton->isVisible = false;
      for (auto* piece : {&gp->cluesLocked, &gp->timeLocked, &gp->highButton, &gp->highlightButton, &gp->lowButton,
                          &gp->lowlightButton}) {
        if (!*piece) continue;
        (*piece)->clearTouchListeners();
        (*piece)->isVisible = false;
      }
    }
  });

  // The first card needs no guess. By now the last panel has landed, at about 4000 ms.
  timers.after(kIntroMs, [this] {
    turn(1);
    showClueButton();
  });
}

// Only the x10 panel is visible at first; the others wait hidden at the centre until ladder()
// starts their flights. The tables are indexed by panel number, with a filler at 0.
void CardsRound::buildPanels() {
  static const char* const pictures[] = {"", "images/pyc50L.png", "images/pyc100L.png", "images/pyc250L.png"};
  struct TokenPicture {
    const char* path;
    double w, h, dx;
  };
  static const TokenPicture tokens[] = {
      {}, {"images/timeL.png", 71, 188, 180}, {"images/clueL.png", 166, 166, 180}, {"images/heartL.png", 150, 154, 200}};
  static const double tickY[] = {0, 0.72, 0.52, 0.32}, ladderY[] = {0, 0.7, 0.5, 0.3};
  for (int k = 1; k <= 3; ++k) {
    Panel& p = panels_[k];
    p.tick = view().image("images/tick.png", {.w = 150, .h = 133, .x = 0.75 * w(), .y = tickY[k] * h(), .alpha = 0.9,
                                              .visible = false, .name = "tick" + std::to_string(k)});
    p.group = view().group({.x = w() / 2, .y = h() / 2, .visible = k == 1, .name = "panel" + std::to_string(k)});
    p.group->image(pictures[k], {.w = 600, .h = 235});
    p.token = p.group->image(tokens[k].path, {.w = tokens[k].w, .h = tokens[k].h, .x = tokens[k].dx});
    p.ladder = {800 + w() / 5, ladderY[k] * h()};
  }
}

void CardsRound::buildCards() {
  for (int n = 1; n <= kCards; ++n) {
    const eng::Vec2 at = cardPlace(n, w(), h());
    faces_[n] = view().image(facePicture(deal_[n]), {.w = 110, .h = 144, .x = at.x, .y = at.y, .visible = false,
                                                     .name = "face" + std::to_string(n)});
    backs_[n] = view().image("images/playingcardback.png",
                             {.w = 110, .h = 144, .x = at.x, .y = at.y, .name = "back" + std::to_string(n)});
  }
  // One set of narrowing flip pictures serves every card: turn() moves it to the card being
  // turned.
  static const double widths[] = {0, 98, 81, 57, 32, 16, 6};
  const eng::Vec2 first = cardPlace(1, w(), h());
  for (int f = 1; f <= 6; ++f)
    flips_[f] = view().image("images/backflip" + std::to_string(f) + ".png",
                             {.w = widths[f], .h = 144, .x = first.x, .y = first.y, .visible = false});
}

// The prize panels fly one after the other from the centre to their places beside the rows.
void CardsRound::ladder() {
  // The lambda is copied into the callbacks that start the next flight, because they run after
  // ladder() has returned and its local is gone.
  auto fly = [this](int k, std::function<void()> then) {
    Panel& p = panels_[k];
    p.group->isVisible = true;
    tweens.to(p.group, {.time = 1000, .x = p.ladder.x, .y = p.ladder.y, .xScale = 0.4, .yScale = 0.4,
                        .ease = Ease::outBounce},
              std::move(then));
  };
  fly(1, [this, fly] { fly(2, [fly] { fly(3, {}); }); });
}

// Both pictures of a button listen, since either may be the one showing when the player presses. A
// press counts on release.
void CardsRound::armButtons() {
  auto& g = gui();
  auto listen = [this](eng::Ref<eng::Image>& piece, bool higher) {
    if (!piece) return;
    piece->onTouch([this, higher](const eng::TouchEvent& e) {
      if (e.phase == Phase::ended) press(higher);
      return true;
    });
  };
  listen(g.highButton, true);
  listen(g.highlightButton, true);
  listen(g.lowButton, false);
  listen(g.lowlightButton, false);
}

// The plain pictures lie above their lit twins: showing them shows the buttons unlit.
void CardsRound::showPlain(bool plain) {
  auto& g = gui();
  for (auto* piece : {&g.highButton, &g.lowButton})
    if (*piece) (*piece)->isVisible = plain;
}

void CardsRound::press(bool higher) {
  if (ended_) return;
  // A press cuts a running clue flight short, even when it is not accepted as a guess.
  if (flight_.running()) flight_.stop();
  if (!guessing_ && !lighting_) return;
  (higher ? gui().highButton : gui().lowButton)->isVisible = false;
  // From here on the press is a guess. The turning_ test is needed beside guessing_: after a
  // milestone the end of the slide sets guessing_ again at 1000 ms, which can fall inside a flip
  // begun after 500 ms.
  if (!guessing_ || turning_ != 0 || next_ > kCards) return;
  pressedHigher_ = higher;
  turn(next_);
}

void CardsRound::turn(int n) {
  // The guess is judged before the picture moves, and the flip carries the result to settle().
  // Card 1 is right by definition, and the short circuit keeps deal_[0] out of the comparison.
  const bool right = n == 1 || guessRight(pressedHigher_, deal_[n - 1].rank, deal_[n].rank);
  turning_ = n;
  next_ = n + 1;
  guessing_ = lighting_ = false;
  const eng::Vec2 at{faces_[n]->x, faces_[n]->y};
  for (int f = 1; f <= 6; ++f) {
    flips_[f]->x = at.x;
    flips_[f]->y = at.y;
  }
  app().audio().setVolume(std::min(1.0, vol + 0.3), 5);
  app().audio().play(sfx("sounds/flipcard.ogg"), {.channel = 5});
  // Step 1 swaps the back for the first flip picture, step 3 swaps picture 2 for picture 3, and
  // step 6 shows the face, 300 ms after the start.
  timers.every(kFlipStepMs, 6, [this, n, right](int step) {
    if (step == 1) {
      backs_[n]->isVisible = false;
      flips_[1]->isVisible = true;
      lighting_ = true;  // presses only light a button until the face shows
      return;
    }
    flips_[step - 1]->isVisible = false;
    if (step < 6) {
      flips_[step]->isVisible = true;
      return;
    }
    faces_[n]->alpha = 1;
    faces_[n]->isVisible = true;
    // Cleared before settle(), which may open the next guess: press() refuses one while a card is
    // turning.
    turning_ = 0;
    settle(n, right);
  });
}

// Decides what follows a turned card: the end after a wrong guess, the jackpot after the last
// card, a slide to the next row after a milestone, or simply the next guess.
void CardsRound::settle(int n, bool right) {
  if (ended_) return;
  if (!right) {
    ended_ = true;
    guessing_ = lighting_ = false;
    showPlain(false);
    clueOpen_ = false;
    gui().clueButton->isVisible = false;
    playOn("sounds/negativebeep.ogg", 6);
    timers.after(kEndAfterMs, [this] { theEnd(); });
    return;
  }
  // Tested before the ordinary milestones, because the last card earns one too but has no further
  // row to slide to.
  if (n == kCards) {
    milestone(n);
    jackpotWon();
    return;
  }
  if (milestoneAt(n) != 0) {
    milestone(n);
    // The card slides beside the first card of the next row, which is compared with it.
    const eng::Vec2 to = n == 5 ? eng::Vec2{0.2 * w(), 0.5 * h()} : eng::Vec2{0.3 * w(), 0.3 * h()};
    // With both flags off, presses do nothing at all until the timer below opens the guess.
    lighting_ = false;
    tweens.to(faces_[n], {.time = 1000, .x = to.x, .y = to.y, .ease = Ease::outCubic}, [this] {
      if (ended_) return;
      showPlain(true);
      guessing_ = true;
    });
    // The guess opens after 500 ms, halfway through the slide; the callback at the slide's end
    // sets the same state again.
    timers.after(kSettleMs, [this] {
      if (ended_) return;
      showPlain(true);
      guessing_ = true;
    });
    return;
  }
  // Card 1 was not guessed, so it gets no success sound.
  if (n > 1) playAnywhere("sounds/success.ogg");
  // Guesses are accepted at once; only the pictures wait 500 ms, which leaves the pressed button
  // lit for a moment.
  guessing_ = true;
  timers.after(kSettleMs, [this] {
    if (!ended_) showPlain(true);
  });
}

void CardsRound::milestone(int n) {
  const int m = milestoneAt(n), k = milestoneIndex(m);
  app().audio().setVolume(std::min(1.0, vol + 0.2), 4);
  app().audio().play(sfx("sounds/register.ogg"), {.channel = 4});
  // Overwriting is enough to keep the highest milestone, because they are reached in rising order.
  m_ = m;
  panels_[k].tick->isVisible = true;
  // The same heights as the ladder places, so the stars start level with the panel just won.
  static const double burstY[] = {0, 0.7, 0.5, 0.3};
  bursts_[k].throwFrom(0.75 * w(), burstY[k] * h());
  timers.after(3000, [this, k] { bursts_[k].settle(); });
}

// Runs after milestone(), so m_ already holds the top multiplier when theEnd() reads it. The
// trophy is saved here at once, while tokens and money wait for the end.
void CardsRound::jackpotWon() {
  ended_ = true;
  guessing_ = lighting_ = false;
  clueOpen_ = false;
  gui().clueButton->isVisible = false;
  app().audio().setVolume(1, 13);
  app().audio().play(sfx("sounds/jackpot.ogg"), {.channel = 13});
  app().audio().setVolume(std::min(1.0, vol + 0.1), 3);
  app().audio().play(sfx("sounds/applause.ogg"), {.channel = 3});
  auto& j = core::jackpot::load();
  // Tells the clean-up that the jackpot display was loaded and has to be unloaded.
  jackpot_ = true;
  j.jackpotText->x = w() / 2;
  j.jackpotText->y = h() / 2;
  j.showJackpot();
  gamedata.trophy = true;
  pl().trophies[slot()][7] += 1;
  savePlayerTable();
  timers.after(kEndAfterMs, [this] { theEnd(); });
}

void CardsRound::showClueButton() {
  // While a card turns, next_ is already one past it, so the limit is one higher: with card 12
  // turning, next_ is 13 and a clue is still allowed.
  clueOpen_ = !ended_ && mine.clue > 0 && next_ <= kCards + (turning_ != 0 ? 1 : 0);
  gui().clueButton->isVisible = clueOpen_;
}

// The clue: the token flies along its path while the card to come shows through its back.
void CardsRound::spendClue() {
  if (!clueOpen_ || mine.clue <= 0) return;
  // During a flip the clue applies to the turning card, otherwise to the card about to be guessed.
  const int card = turning_ != 0 ? turning_ : next_;
  if (card > kCards) return;
  clueOpen_ = false;
  auto& g = gui();
  g.clueButton->isVisible = false;
  playOn("sounds/pass.ogg", 12);
  // Read before the count drops, because it names both the token picture and the path: with 3
  // clues held, token 3 disappears and anagramCluePath3.json is flown.
  const int held = mine.clue;
  g.clueToken[held]->isVisible = false;
  --mine.clue;
  // The face becomes visible while its back fades only to 0.4, so the card shows through yet still
  // looks unturned. playMoves() reads this visibility too.
  faces_[card]->isVisible = true;
  tweens.to(backs_[card], {.time = 3000, .alpha = 0.4});
  // When the path cannot be loaded, the flight is started with an empty one.
  auto path = rounds::loadCluePath(app().files(), "anagramCluePath" + std::to_string(held) + ".json");
  flight_.start(path ? *path : std::vector<eng::Vec2>{}, [this] { flightEnded(); });
}

// Offers the button again if another clue is held and a card is left to show.
void CardsRound::flightEnded() {
  if (!ended_) showClueButton();
}

void CardsRound::theEnd() {
  for (int n = 1; n <= kCards; ++n)
    if (faces_[n]->isVisible) tweens.to(faces_[n], {.time = 2000, .alpha = 0});
  const Reward r = rewardFor(m_);
  if (r.panels > 0) {
    // Tokens are added to the counts before any panel is shown, because payPanel() uses the new
    // counts to find where each token lands. Panels then pay at 0, 5000 and 10000 ms, as far as
    // the reward reaches.
    core::awardToken(mine.timeRewind, core::Token::time);
    if (r.clues) core::awardToken(mine.clue, core::Token::clue);
    if (r.lives) core::awardToken(mine.lives, core::Token::life);
    for (int k = 1; k <= r.panels; ++k) timers.after((k - 1) * kPanelGapMs, [this, k] { payPanel(k); });
  }
  timers.after(leaveAfterMs(m_), [this] { leave(); });
}

void CardsRound::payPanel(int k) {
  Panel& p = panels_[k];
  playOn("sounds/yeah.ogg", 2);
  p.tick->isVisible = false;
  p.group->toFront();
  tweens.to(p.group, {.time = 1000, .x = w() / 2, .y = h() / 2, .xScale = 1, .yScale = 1,
                      .ease = k == 1 ? Ease::outBounce : Ease::outCubic});
  // The panel arrives after 1000 ms, so at 2000 it stands still at full size. The token's end
  // point is converted to the panel's coordinates and would be off if the panel were still moving.
  timers.after(kPanelFlyAfterMs, [this, k] {
    Panel& panel = panels_[k];
    auto& g = gui();
    // The new count picks the picture: with 4 lives the token flies to heart 4. The clamp keeps
    // the index between 1 and the cap.
    eng::Ref<eng::Image> target = k == 1   ? g.timeToken[std::clamp(mine.timeRewind, 1, core::kTimeCap)]
                                  : k == 2 ? g.clueToken[std::clamp(mine.clue, 1, core::kClueCap)]
                                           : g.livesHeart[std::clamp(mine.lives, 1, core::kLivesCap)];
    static const double shrink[] = {0, 0.42, 0.44, 0.33};
    // The flight's end in the panel's own coordinates, so the token lands on its place on screen.
    const eng::Vec2 end = panel.group->contentToLocal(target->contentCenter());
    tweens.to(panel.token, {.time = 2000, .x = end.x, .y = end.y, .xScale = shrink[k], .yScale = shrink[k],
                            .ease = Ease::outCubic},
              [this, k, target] {
                // The display's own token appears as the panel, with its flown copy, starts to
                // fade.
                tweens.to(panels_[k].group, {.time = 1000, .alpha = 0});
                target->alpha = 1;
                target->isVisible = true;
              });
    paid_ = true;
    payingM_ = m_;
    // One hundred ticks take 2500 ms and finish before the next panel. At x25 each tick adds 250,
    // so a panel counts up 25,000.
    timers.every(25, 100, [this](int) { updateScore(true); });
    if (k > 1) shower_.reset({w() / 2 + app().random(-300, 300), 50});
    shower_.launch({.from = {w() / 2, 50}, .interval = 150, .flightTime = 250, .offset = 0});
    // Each panel uses its own channel, 9 to 11, so its coins do not cut off those of the panel
    // before.
    playOn("sounds/coins.ogg", 8 + k);
  });
}

void CardsRound::updateScore(bool adding) {
  if (adding) {
    shown_ += 10 * core::Money(payingM_);
    // The chink follows the volume setting: 0.5 gives 0.8 and 1 gives 0.9. The floor of 0.1 avoids
    // dividing by zero and makes the result 0 at the quietest settings.
    playAnywhere("sounds/chink.ogg", 1.0 - 0.1 / std::max(vol, 0.1));
  }
  moneyText_->setText(rounds::plainMoneyText(shown_));
}

// Pays the whole sum in one step, whatever the counter on screen shows. m_ cannot change after
// ended_ is set, so this reward is the one theEnd() used. The score must be raised before
// writeBack() and saveGame().
void CardsRound::leave() {
  const Reward r = rewardFor(m_);
  mine.score += r.total();
  writeBack();
  gamedata.playerLevel[slot()] = gamedata.level;
  saveGame();
  goTo("shopRound", 2000, 1000);
}

// Names the picture that is on top: the plain one while visible, otherwise its lit twin.
std::vector<std::string> CardsRound::pressFor(bool higher) {
  auto& g = gui();
  const auto& plain = higher ? g.highButton : g.lowButton;
  return {plain->isVisible ? plain->name : (higher ? g.highlightButton : g.lowlightButton)->name};
}

std::vector<std::string> CardsRound::playMoves(bool win) {
  if (ended_ || handingOver() || !guessing_ || turning_ != 0 || next_ > kCards) return {};
  // The flag limits this to one clue per guess: the first call asks for the clue, the next one
  // goes on to press and resets the flag.
  if (win && clueOpen_ && !cardShownByClue_ && gui().clueButton->isVisible) {
    cardShownByClue_ = true;
    return {"clueButton"};
  }
  // Without a shown card, a previous rank up to 7 favours Higher: after a 4 a win presses Higher
  // and a loss Lower. With a shown card a win compares the ranks instead, so a 2 coming after a 4
  // makes it press Lower.
  const int previous = deal_[next_ - 1].rank;
  bool higher = previous <= 7;
  // A card shown by the clue is read through its back.
  if (win && faces_[next_]->isVisible) higher = deal_[next_].rank >= previous;
  cardShownByClue_ = false;
  return pressFor(win ? higher : !higher);
}

}  // namespace
}  // namespace shop::cards

ENG_REGISTER_SCENE("cardsRound", shop::cards::CardsRound);
