// `anagramRound`: the mixed-up letters of a word as a row of tiles, tapped in order to spell the
// word before the round clock runs out. A board round spins the skill wheel for the money
// multiplier first; the menu's anagram bonus game walks through every anagram in order without
// wheel, money, tokens or loss of lives.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/money.h"
#include "engine/audio.h"
#include "rounds/mechanics/content.h"
#include "rounds/mechanics/drawing.h"
#include "rounds/mechanics/fit.h"
#include "rounds/mechanics/round.h"
#include "rounds/words/anagram.h"
#include "rounds/words/tiles.h"

namespace rounds {
namespace {

using words::AnagramRecord;
using words::AnagramTiles;

// Given to the clock for its countdown and stopped by number in solve().
constexpr int kCountdownChannel = 4;

const char* const kHelpText =
    "YOU WILL BE PRESENTED WITH A RANDOM WORD, IT'S LETTERS HAVE BEEN MIXED UP. YOU HAVE TO FIGURE OUT WHAT THE "
    "ORIGINAL WORD WAS. TAP THE LETTERS TO SPELL IT OUT. TO GET A CLUE TAP A SPYGLASS, BOTTOM LEFT, THE CLUE WILL "
    "APPEAR BOTTOM CENTER.";

// A board round runs show, the wheel, afterWheel, the help, then startStep; the bonus game goes
// from show straight to startStep. From there each tap reaches placed(), and a full row leads to
// solve() or wrongWord(). The word ends through solve(), pass() or timeUp(), which all call
// decide() first, and each hands over to the next scene through end.nextScene. decided_ is what
// keeps late timers and callbacks from acting on a finished word.
class AnagramRound : public RoundScene {
 public:
  void show() override;
  std::vector<std::string> playMoves(bool win) override;

 private:
  void afterWheel(int multiplier);
  void startStep();
  int chooseRecord();
  void placed();
  void wrongWord();
  void resetTouched();
  void decide();
  void solve();
  void burst();
  void pass();
  void timeUp();
  void step(int k);
  void addEndStats(bool won);

  // The GUI group is shared through core::GUI(), so whatever the round changes on it is put back
  // at clean-up.
  core::GUIGroup* gui_ = nullptr;
  AnagramTable table_;
  // Made for a board round only; it stays null in the bonus game. It is a member because the
  // write-back callback uses it after chooseRecord has returned.
  std::unique_ptr<ItemDraw> draw_;
  // Null until startStep has found a record, which is why callbacks that can run earlier test it.
  std::unique_ptr<AnagramTiles> tiles_;
  AnagramRecord record_;
  std::vector<eng::Ref<eng::Image>> burstStars_;
  eng::Ref<eng::Text> moneyText_;
  eng::Sound music_;
  // The two delayed clears of the row, after a wrong word and after a reset; decide() cancels
  // both.
  eng::TimerHandle wrongTimer_, resetTimer_;
  int d_ = 1, multiplier_ = 0;
  double statusSize_ = 0;  // the status line's own size, which a long clue takes down for a while
  // resetBusy_ is true for the 500 ms between a touch on the reset control and the clearing of the
  // row.
  bool decided_ = false, clueSpent_ = false, resetBusy_ = false;
};

// Sets up the pieces the later callbacks rely on, then starts either the word or the wheel.
// Nothing here starts the clock: that waits for startStep, so wheel and help take no time from the
// player.
void AnagramRound::show() {
  enterRound({.channels = 12, .withPlayers = true, .physics = true});
  if (!core::GUI()) core::loadGUI().show();
  gui_ = core::GUI();
  gui_->toBack();
  if (gui_->backDrop) gui_->backDrop->isVisible = true;
  d_ = contentDifficulty(gd());
  table_ = loadAnagrams(app().files(), gd());

  // The header.
  if (gui_->infoText) {
    // Kept before any clue can shrink the line; 0 means there was no line to measure, and clean-up
    // then leaves the size alone.
    statusSize_ = gui_->infoText->size();
    if (bonusGame()) {
      int total = gd().totaleAnagrams + gd().totalmAnagrams + gd().totalhAnagrams;
      gui_->infoText->setText("ANAGRAM " + std::to_string(gd().anagramCount[slot()]) + "/" + std::to_string(total));
    } else {
      gui_->infoText->setText("LEVEL " + std::to_string(gd().level));
    }
    gui_->infoText->alpha = 1;
    gui_->infoText->isVisible = true;
  }

  // The round's pieces.
  end.buildBanners();
  clock.configure({.tick = 1000,
                   .countdownChannel = kCountdownChannel,
                   .alarmAt = eng::Vec2{w() / 2, h() / 4},
                   .coverUntilFirstStep = true,
                   .onStep = [this](int k) { step(k); },
                   .onTimeUp = [this] { timeUp(); }});
  auto plates = core::namePlate(view(), pl());
  plates.setCovers(gd());
  // Boxless, the text centres on its y: at 78 its commas ran past the money plaque's foot.
  moneyText_ = view().text({.text = core::moneyText(mine.score), .x = w() / 2 + 22, .y = 74, .size = 52,
                            .color = core::hudGreen, .name = "moneyText"});
  money.configure({.pace = 30, .moneyText = moneyText_, .onSumStart = [this] { wheel.fadeBack(); }});
  money.showRate();

  core::StatusSteps status;
  status.money = false;  // the round draws its own money text
  core::showTokens(gd(), slot(), status);
  tokens.configure({.passChannel = 3,
                    .clueChannel = 3,
                    .rewindChannel = 10,
                    .passCountdownFadeMs = 3000,
                    .cluePath = [](int held) { return "anagramCluePath" + std::to_string(held) + ".json"; },
                    .onPass = [this] { pass(); },
                    .onClue =
                        [this] {
                          // Stops step() from pointing the tutorial finger at a clue the player
                          // has already used.
                          clueSpent_ = true;
                          if (gui_->infoText) {
                            // The clue replaces the level text in the same line. Fitting starts
                            // from the stored size, not the current one, so an earlier shrink does
                            // not carry over.
                            fitText(*gui_->infoText, record_.clue, statusSize_);
                            // Starts from invisible so that the clue fades in over 8 seconds.
                            gui_->infoText->alpha = 0;
                            gui_->infoText->isVisible = true;
                            tweens.to(gui_->infoText, {.time = 8000, .alpha = 1});
                          }
                        },
                    .onExtraTime = [this] { if (tiles_) tiles_->disarm(); },
                    .onRestart = [this] { if (tiles_ && !decided_) tiles_->arm(); },
                    .inPlay = [this] { return !decided_; },
                    .fingerAfterClue = Finger::clue2});

  // The reset control: hidden while the wheel turns.
  for (auto piece : {gui_->resetButton, gui_->resetButtonGreen})
    if (piece) piece->isVisible = false;
  if (gui_->resetButton)
    gui_->resetButton->onTouch([this](const eng::TouchEvent& e) {
      // Acts on the release only, but takes every phase of the touch.
      if (e.phase == eng::Phase::ended) resetTouched();
      return true;
    });
  atCleanUp([this] {
    // The group may have been dropped or replaced by now; the pointers are compared before gui_ is
    // followed.
    if (!gui_ || core::GUI() != gui_) return;
    if (gui_->infoText && statusSize_ > 0) gui_->infoText->setSize(statusSize_);
    for (auto piece : {gui_->resetButton, gui_->resetButtonGreen})
      if (piece) {
        piece->clearTouchListeners();
        piece->isVisible = false;
      }
  });
  if (!bonusGame()) core::shovelCount(view(), gd(), pl());

  music_ = loadStream("sounds/ambience2.ogg");
  playMusic(music_, vol);
  installRoundHooks();

  // Without a wheel multiplier_ stays 0, which does no harm because solve() skips the payment in a
  // bonus game.
  if (bonusGame()) {
    if (gui_->resetButton) gui_->resetButton->isVisible = true;
    startStep();
    return;
  }
  if (d_ == 1 && gd().level == 2) tutorial.show(Finger::button);
  wheel.start({.bonusChannel = 12,
               .onStop = [this](int m) { afterWheel(m); },
               .onTouch = [this] { tutorial.remove(); }});
}

// The multiplier is only stored here; solve() passes it to money.pay once the word is right.
void AnagramRound::afterWheel(int multiplier) {
  multiplier_ = multiplier;
  if (gui_->resetButton) gui_->resetButton->isVisible = true;
  help.once(gd().conhelp, {.title = "CONUNDRUM HELP", .pages = {kHelpText}, .size = 26}, [this] { startStep(); });
}

// Returns the record number, counted from 1, or 0 when there is none to play. A board round leaves
// the choice to ItemDraw, the bonus game follows the slot's count; both use the same playable
// test.
int AnagramRound::chooseRecord() {
  auto playable = [this](int n) {
    // Tested before the three columns are indexed with n.
    if (!table_.usable(n)) return false;
    return words::anagramPlayable({table_.anagram[n], table_.AnagramAnswer[n], table_.Clue[n]}, w());
  };
  if (!bonusGame()) {
    draw_ = std::make_unique<ItemDraw>(gd(), anagramKind(d_), table_.c - 1, playable);
    // The draw is stored with the round's write-back, not at the moment the word is chosen.
    end.onWriteBack([this] { draw_->store(); });
    return draw_->item(1, app().rng());
  }
  // The bonus game takes the slot's count within its band. A record the round cannot show is
  // passed over for the next one it can.
  int n = words::bonusAnagram(gd().anagramCount[slot()], gd().totaleAnagrams, gd().totalmAnagrams).record;
  int records = table_.c - 1;
  if (records < 1) return 0;
  // A count outside the file starts again at record 1.
  if (n < 1 || n > records) n = 1;
  // The step wraps round: with 5 records, 4 goes to 5 and 5 goes to 1. Counting the tries ends the
  // search after one full circle even if no record passes.
  for (int tried = 0; tried < records; ++tried, n = n % records + 1)
    if (playable(n)) return n;
  return 0;
}

void AnagramRound::startStep() {
  int n = chooseRecord();
  if (n == 0) {
    // No anagram to play (an empty or broken file): the round ends at once, costing nothing.
    decided_ = true;
    end.nextScene({.outcome = Outcome::lost, .bannerMs = 0, .writeBackMs = 0, .handOverMs = 1000,
                   .addStats = [this] { addEndStats(false); }});
    return;
  }
  record_ = {table_.anagram[n], table_.AnagramAnswer[n], table_.Clue[n]};
  // The callback ignores which tile was tapped; placed() asks the tiles for the state of the whole
  // row.
  tiles_ = std::make_unique<AnagramTiles>(view(), w(), h(), record_, [this](int) { placed(); });
  clock.start();
  tokens.openAtClockStart(true, true, true);
  // The stars are made hidden in advance, one per tile, so that burst() only has to place and show
  // them.
  for (int i = 1; i <= tiles_->count(); ++i)
    burstStars_.push_back(view().image("images/star.png", {.w = 140, .h = 140, .visible = false,
                                                           .name = "burstStar" + std::to_string(i)}));
  tiles_->arm();
}

// Runs after each letter; the word is judged only when the last place is filled.
void AnagramRound::placed() {
  playOn("sounds/click.ogg", 9);
  if (!tiles_->full()) return;
  tokens.stopFlight();
  if (tiles_->right()) solve();
  else wrongWord();
}

// Shows the wrong word for a second, then clears the row for another try. It costs no life or
// token, only time. The green control stands in for the normal one meanwhile, and the pass tokens
// are closed.
void AnagramRound::wrongWord() {
  playOn("sounds/negativebeep.ogg", 5);
  if (gui_->resetButtonGreen) gui_->resetButtonGreen->isVisible = true;
  if (gui_->resetButton) gui_->resetButton->isVisible = false;
  tokens.close(TokenKind::pass);
  wrongTimer_ = timers.after(1000, [this] {
    // Time may have run out during that second; the row and the controls then stay as decide()
    // left them.
    if (decided_) return;
    tiles_->clear();
    playOn("sounds/click.ogg", 2);
    // Opened again only if the slot still holds a pass.
    if (mine.Pass > 0) tokens.open(TokenKind::pass);
    if (gui_->resetButtonGreen) gui_->resetButtonGreen->isVisible = false;
    if (gui_->resetButton) gui_->resetButton->isVisible = true;
  });
}

void AnagramRound::resetTouched() {
  // Needs at least one letter placed and a row not yet full: a full row is cleared by wrongWord()
  // or has been solved, and a second clear would get in its way.
  if (!tiles_ || decided_ || resetBusy_ || !tiles_->armed() || tiles_->nextPlace() <= 1 || tiles_->full()) return;
  resetBusy_ = true;
  playOn("sounds/click.ogg", 2);
  if (gui_->resetButton) gui_->resetButton->isVisible = false;
  if (gui_->resetButtonGreen) gui_->resetButtonGreen->isVisible = true;
  resetTimer_ = timers.after(500, [this] {
    // Released before the decided_ test, so the flag never stays set once the timer has run.
    resetBusy_ = false;
    if (decided_) return;
    if (gui_->resetButtonGreen) gui_->resetButtonGreen->isVisible = false;
    if (gui_->resetButton) gui_->resetButton->isVisible = true;
    playOn("sounds/click.ogg", 2);
    tiles_->clear();
  });
}

// The item is decided (solve, pass, time-up): the tiles take no more touches, pending clears are
// dropped, and the reset control stays green.
void AnagramRound::decide() {
  decided_ = true;
  if (tiles_) tiles_->disarm();
  wrongTimer_.cancel();
  resetTimer_.cancel();
  if (gui_->resetButton) gui_->resetButton->isVisible = false;
  if (gui_->resetButtonGreen) gui_->resetButtonGreen->isVisible = true;
}

// Stats 9 and 8 go up for a win only, stat 7 for every ending. It is passed to nextScene as a
// callback, not called directly.
void AnagramRound::addEndStats(bool won) {
  if (won) {
    end.addStat(9, 40);
    end.addStat(8, 1);
  }
  end.addStat(7, 1);
}

void AnagramRound::solve() {
  if (decided_) return;
  decide();
  end.addStat(10, clock.stepsLeft());
  // Only a solved word moves the count on here.
  if (bonusGame()) gd().anagramCount[slot()] += 1;
  tutorial.remove();
  clock.stopAlarm();
  clock.stop();
  app().audio().stop(kCountdownChannel);
  tokens.closeAll();
  playOn("sounds/success.ogg", 7);
  app().audio().fadeOut(core::kMusicChannel, 3000);
  burst();
  // Kept as a callable because a board round runs it through money.pay, while the bonus game,
  // which pays nothing, calls it at once. It captures just this, so it can outlive solve().
  auto won = [this] {
    tiles_->fadeOut(tweens, 2000);
    end.nextScene({.outcome = Outcome::won, .bannerMs = 1000, .writeBackMs = 2800, .handOverMs = 1500,
                   .levelUpChannel = 9, .addStats = [this] { addEndStats(true); }});
  };
  if (bonusGame()) {
    won();
    return;
  }
  money.pay(multiplier_, won);
}

// The win burst: one star per tile from its answer place, spinning away as it fades.
void AnagramRound::burst() {
  for (int i = 1; i <= tiles_->count(); ++i) {
    auto star = burstStars_[static_cast<std::size_t>(i - 1)];
    auto at = tiles_->placeCentre(i);
    star->x = at.x;
    star->y = at.y;
    star->isVisible = true;
    star->toFront();
    auto body = bodyFor(star, {.shape = eng::BodyShape::circle, .radius = 70, .density = 0.6, .friction = 0.3});
    // One random number sets both the spin and the flight. Since x and y get the same offset, a
    // star moves along a diagonal: 200 sends it 200 right and 200 down, -200 the opposite way.
    double r = app().random(-400, 400);
    if (body) body.setAngularVelocity(r);
    tweens.to(star, {.time = 3000, .x = at.x + r, .y = at.y + r, .alpha = 0});
  }
}

// A pass ends the word without touching the lives: loseLife is called in timeUp() only.
void AnagramRound::pass() {
  decide();
  if (tiles_) tiles_->fadeOut(tweens, 2000);
  app().audio().fadeOut(core::kMusicChannel, 3000);
  end.nextScene({.outcome = Outcome::passed, .bannerMs = 2000, .writeBackMs = 1000, .handOverMs = 1500,
                 .addStats = [this] { addEndStats(false); }});
}

void AnagramRound::timeUp() {
  // A word solved or passed just before keeps its result.
  if (decided_) return;
  decide();
  tokens.closeAll();
  app().audio().fadeOut(core::kMusicChannel, 3000);
  playOn("sounds/negativebeep.ogg", 5);
  if (tiles_) tiles_->fadeOut(tweens, 2000);
  // True means the slot plays on, and the round ends as an ordinary loss. Otherwise the game-over
  // sequence below runs.
  if (end.loseLife()) {
    end.nextScene({.outcome = Outcome::lost, .bannerMs = 1000, .writeBackMs = 0, .handOverMs = 2000,
                   .addStats = [this] { addEndStats(false); }});
    return;
  }
  end.gameOverSounds(6);
  // The banner drops after 2 seconds and the slot is eliminated 3 seconds later, before the
  // hand-over to the next scene begins.
  timers.after(2000, [this] {
    end.drop(Banner::gameOver);
    timers.after(3000, [this] {
      end.eliminate();
      end.nextScene({.outcome = Outcome::eliminated, .bannerMs = 1000, .writeBackMs = 1000, .handOverMs = 1500,
                     .addStats = [this] { addEndStats(false); }});
    });
  });
}

// Scripted play: the wheel's centre, the help plaque's close control, then the tiles that spell
// the word (after the reset control when letters placed so far do not begin it). A wrong word
// costs nothing but time, so a loss only waits for the clock.
std::vector<std::string> AnagramRound::playMoves(bool win) {
  // The tests follow the order of the round: wheel, help, then tiles. An empty list means there is
  // nothing to tap at this moment.
  if (dimmed() || decided_) return {};
  if (wheel.spinning()) return {"skillInner"};
  if (help.showing()) return help.open() ? std::vector<std::string>{"helpClose"} : std::vector<std::string>{};
  if (!tiles_ || !tiles_->armed() || tiles_->full() || resetBusy_ || !win) return {};
  std::vector<std::string> taps;
  for (int i : tiles_->tilesToSpell(record_.solution)) taps.push_back("tile" + std::to_string(i));
  // No tiles to tap although letters are placed means those letters do not begin the solution, so
  // the row has to be cleared first.
  if (taps.empty() && tiles_->nextPlace() > 1 && gui_->resetButton && gui_->resetButton->isVisible)
    taps.push_back("resetButton");
  return taps;
}

// Called by the clock with its step number, one step per 1000 ms. Clues close at step 51, and the
// tutorial fingers come up at fixed steps.
void AnagramRound::step(int k) {
  if (k == 51) {
    tokens.close(TokenKind::clue);
    tokens.lock(TokenKind::clue, true);
  }
  if (k == 15 && d_ == 1 && gd().level == 2 && !clueSpent_) tutorial.show(Finger::clue);
  if (k == 39) tutorial.show(Finger::time);
  if (k == 53) tutorial.show(Finger::pass);
}

}  // namespace
}  // namespace rounds

// Stands outside the namespaces, so the class is named in full.
ENG_REGISTER_SCENE("anagramRound", rounds::AnagramRound);
