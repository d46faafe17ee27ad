// `catchphraseRound`: a picture acts out a well-known saying; the player spells it on ten letter
// keys into an answer grid before the round clock runs out. A board round spins the skill wheel
// for the money multiplier first; the menu's catchphrase bonus game walks through every phrase in
// order without wheel, money, tokens or loss of lives. The first round played with tutorial
// pointers on ends them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/money.h"
#include "engine/audio.h"
#include "rounds/mechanics/content.h"
#include "rounds/mechanics/drawing.h"
#include "rounds/mechanics/round.h"
#include "rounds/words/answerGrid.h"
#include "rounds/words/phrase.h"

namespace rounds {
namespace {

using words::AnswerGrid;

constexpr int kCountdownChannel = 10;

const char* const kHelpText =
    "YOU WILL BE SHOWN A PICTURE. THE PICTURE IS TRYING IT'S BEST TO DESCRIBE A WELL KNOWN SAYING OR PHRASE. FOR "
    "EXAMPLE, THE OLD SAYING, 'SITTING DUCK', WOULD BE DISPLAYED AS A DUCK SITTING ON A STOOL. YOU CAN USE A "
    "SPYGLASS TO REVEAL EVERY OTHER LETTER IF YOU'RE STUCK OR USE AN EGG TIMER IF YOU NEED MORE TIME.";

class CatchphraseRound : public RoundScene {
 public:
  void show() override;
  std::vector<std::string> playMoves(bool win) override;

 private:
  bool playable(int n);
  int choosePhrase();
  void startStep();
  void step(int k);
  void decide();
  void hidePieces();
  void solve();
  void solvedOutcome();
  void pass();
  void timeUp();
  void addEndStats(bool won);

  core::GUIGroup* gui_ = nullptr;
  std::unique_ptr<ItemDraw> draw_;
  std::unique_ptr<AnswerGrid> grid_;
  eng::Ref<eng::Image> picture_, frame_;
  eng::Ref<eng::Text> moneyText_;
  eng::Sound music_;
  std::string text_;
  int n_ = 0, multiplier_ = 0;
  bool decided_ = false, backOn_ = true, hintLoaded_ = false;
};

bool CatchphraseRound::playable(int n) {
  return catchphraseUsable(gd(), n) && words::phrasePlayable(gd().catchphraseData[n], w(), h());
}

int CatchphraseRound::choosePhrase() {
  int records = std::min(gd().totalCatch, gd().catchphraseData.size());
  if (records < 1) return 0;
  if (!bonusGame()) {
    draw_ = std::make_unique<ItemDraw>(gd(), AskedKind::catchphrase, records, [this](int k) { return playable(k); });
    end.onWriteBack([this] { draw_->store(); });
    return draw_->item(1, app().rng());
  }
  // The bonus game plays the slot's count; a phrase the grid cannot hold is passed over for the
  // next one it can.
  int n = gd().catchCount[slot()];
  if (n < 1 || n > records) n = 1;
  for (int tried = 0; tried < records; ++tried, n = n % records + 1)
    if (playable(n)) return n;
  return 0;
}

void CatchphraseRound::show() {
  enterRound({.channels = 15, .withPlayers = true, .physics = true});
  if (!core::GUI()) core::loadGUI().show();
  gui_ = core::GUI();
  gui_->toBack();
  if (gui_->backDrop) gui_->backDrop->isVisible = true;
  hintLoaded_ = tutorial.on();

  auto plates = core::namePlate(view(), pl());
  plates.setCovers(gd());
  if (gui_->infoText) {
    gui_->infoText->setText(bonusGame() ? "CATCHPHRASE " + std::to_string(gd().catchCount[slot()])
                                        : "LEVEL " + std::to_string(gd().level));
    gui_->infoText->alpha = 1;
    gui_->infoText->isVisible = true;
  }

  n_ = choosePhrase();
  int d = bonusGame() ? 1 : std::clamp(gd().difficultyLevel, 1, 3);
  const double px = 0.22 * w(), py = 0.42 * h();
  if (n_ > 0) {
    text_ = gd().catchphraseData[n_];
    picture_ = view().image("images/catchphrase/catch" + std::to_string(n_) + ".jpg",
                            {.w = 380, .h = 380, .x = px, .y = py, .visible = false, .name = "catchPicture"});
  }
  frame_ = view().image("images/frame" + std::to_string(d) + ".png",
                        {.w = 400, .h = 400, .x = px, .y = py, .visible = false, .name = "catchFrame"});

  // Boxless, the text centres on its y: at 78 its commas ran past the money plaque's foot.
  moneyText_ = view().text({.text = core::moneyText(mine.score), .x = w() / 2 + 22, .y = 74, .size = 52,
                            .color = core::hudGreen, .name = "moneyText"});
  end.buildBanners();
  clock.configure({.tick = 1000,
                   .countdownChannel = kCountdownChannel,
                   .alarmAt = eng::Vec2{px, py + 170},
                   .coverUntilFirstStep = true,
                   .onStep = [this](int k) { step(k); },
                   .onTimeUp = [this] { timeUp(); }});
  money.configure({.pace = 20, .moneyText = moneyText_, .onSumStart = [this] { wheel.fadeBack(); }});
  stars.build({.count = 10, .radius = 70});
  money.showRate();

  // The answer grid's back button.
  if (gui_->backButton) {
    gui_->backButton->isVisible = true;
    gui_->backButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && grid_ && backOn_) grid_->takeBack();
      return true;
    });
  }
  atCleanUp([this] {
    if (gui_ && core::GUI() == gui_ && gui_->backButton) {
      gui_->backButton->clearTouchListeners();
      gui_->backButton->isVisible = false;
    }
    // The first catchphrase round played with tutorial pointers on ends them for good.
    if (hintLoaded_) {
      gd().hint = false;
      saveGame();
    }
  });

  core::StatusSteps status;
  status.money = false;  // the round draws its own money text
  core::showTokens(gd(), slot(), status);
  tokens.configure({.passChannel = 7,
                    .clueChannel = 13,
                    .rewindChannel = 14,
                    .passOpenDuringExtraTime = false,
                    .cluePath = [](int) { return std::string("catchCluePath.json"); },
                    .onPass = [this] { pass(); },
                    .onClue = [this] { if (grid_) grid_->showClueLetters(); },
                    .onExtraTime = [this] { if (grid_) grid_->keysOff(); },
                    .onRestart = [this] { if (grid_ && !decided_) grid_->keysOn(); },
                    .inPlay = [this] { return !decided_; }});
  if (!bonusGame()) core::shovelCount(view(), gd(), pl());

  music_ = loadStream("sounds/ambience.ogg");
  playMusic(music_, vol);
  installRoundHooks();

  if (bonusGame()) {
    startStep();
    return;
  }
  wheel.start({.bonusChannel = 15, .onStop = [this](int m) {
                 multiplier_ = m;
                 help.once(gd().catchhelp, {.title = "CATCHPHRASE HELP", .pages = {kHelpText}, .size = 22},
                           [this] { startStep(); });
               }});
}

void CatchphraseRound::startStep() {
  if (n_ == 0) {
    // No phrase to play (no content the grid can hold): the round ends at once, costing nothing.
    decided_ = true;
    end.nextScene({.outcome = Outcome::lost, .bannerMs = 0, .writeBackMs = 0, .handOverMs = 1000,
                   .lostDrawsNew = false, .addStats = [this] { addEndStats(false); }});
    return;
  }
  grid_ = std::make_unique<AnswerGrid>(
      view(), w(), h(), text_, timers, tweens,
      AnswerGrid::Hooks{.play =
                            [this](AnswerGrid::Sound s) {
                              switch (s) {
                                case AnswerGrid::Sound::key: playAnywhere("sounds/click.ogg"); break;
                                case AnswerGrid::Sound::right: playOn("sounds/success.ogg", 3); break;
                                case AnswerGrid::Sound::wrong: playOn("sounds/negativebeep.ogg", 4); break;
                                case AnswerGrid::Sound::keysBack: playOn("sounds/click.ogg", 2); break;
                              }
                            },
                        .random = [this](int lo, int hi) { return app().random(lo, hi); },
                        .lastCellFilled = [this] { tokens.stopFlight(); },
                        .solved = [this] { solve(); }});
  clock.start();
  tokens.openAtClockStart(true, true, true);
  if (frame_) frame_->isVisible = true;
  if (picture_) picture_->isVisible = true;
}

// Scripted play: the wheel's centre, the help plaque's close control, then the keys that spell
// the phrase (after the back button has taken back letters that do not begin it). A wrong phrase
// costs nothing but time, so a loss only waits for the clock.
std::vector<std::string> CatchphraseRound::playMoves(bool win) {
  if (dimmed() || decided_) return {};
  if (wheel.spinning()) return {"skillInner"};
  if (help.showing()) return help.open() ? std::vector<std::string>{"helpClose"} : std::vector<std::string>{};
  if (!grid_ || !grid_->takingKeys() || !win) return {};
  const auto spelling = grid_->spelling();
  if (spelling.keys.empty()) return {};
  std::vector<std::string> taps(static_cast<std::size_t>(spelling.takeBacks), "backButton");
  for (int k : spelling.keys) taps.push_back("keyLetter" + std::to_string(k));
  return taps;
}

void CatchphraseRound::step(int k) {
  if (k == 52) {
    tokens.close(TokenKind::clue);
    tokens.lock(TokenKind::clue, true);
  }
  if (k == 59) tokens.closeAll();
  if (k == 30 && tokens.isOpen(TokenKind::clue) && mine.clue > 0) tutorial.show(Finger::clue);
  if (k == 40) {
    if (tokens.isOpen(TokenKind::time)) tutorial.show(Finger::time);
    else tutorial.remove();
  }
}

// The item is decided (solve, pass, time-up): the grid takes no more input, and a return of the
// keys after a wrong phrase that is still due is cancelled.
void CatchphraseRound::decide() {
  decided_ = true;
  if (grid_) grid_->stop();
}

void CatchphraseRound::hidePieces() {
  if (picture_) picture_->isVisible = false;
  if (frame_) frame_->isVisible = false;
  if (grid_) grid_->hideAll();
}

void CatchphraseRound::addEndStats(bool won) {
  if (won) {
    end.addStat(9, 30);
    end.addStat(8, 1);
  }
  end.addStat(7, 1);
}

void CatchphraseRound::solve() {
  if (decided_) return;
  decide();
  end.addStat(10, clock.stepsLeft());
  if (bonusGame()) gd().catchCount[slot()] = words::nextCatchCount(gd().catchCount[slot()], gd().totalCatch);
  tutorial.remove();
  clock.stopAlarm();
  clock.stop();
  app().audio().stop(kCountdownChannel);
  tokens.closeAll();
  grid_->hideClueLetters();
  grid_->hideKeys();
  playOn("sounds/success.ogg", 11);
  app().audio().fadeOut(core::kMusicChannel, 3000);
  stars.throwFrom(0.22 * w(), 0.42 * h());
  if (!bonusGame()) money.pay(multiplier_);
  timers.after(bonusGame() ? 2000 : 4000, [this] { solvedOutcome(); });
}

void CatchphraseRound::solvedOutcome() {
  hidePieces();
  end.nextScene({.outcome = Outcome::won, .bannerMs = 0, .writeBackMs = 2800, .handOverMs = 1000,
                 .levelUpChannel = 12, .addStats = [this] { addEndStats(true); }});
}

void CatchphraseRound::pass() {
  decide();
  hidePieces();
  app().audio().fadeOut(core::kMusicChannel, 2000);
  end.nextScene({.outcome = Outcome::passed, .bannerMs = 1000, .writeBackMs = 1000, .handOverMs = 1000,
                 .addStats = [this] { addEndStats(false); }});
}

void CatchphraseRound::timeUp() {
  if (decided_) return;
  decide();
  backOn_ = false;
  tokens.closeAll();
  hidePieces();
  clock.stop();
  app().audio().stop(kCountdownChannel);
  app().audio().fadeOut(core::kMusicChannel, 3000);
  playOn("sounds/negativebeep.ogg", 9);
  if (end.loseLife()) {
    // A bonus game costs no life and leaves `firstQ` as it is.
    end.nextScene({.outcome = Outcome::lost, .bannerMs = 0, .writeBackMs = 2000, .handOverMs = 1000,
                   .lostDrawsNew = !bonusGame(), .addStats = [this] { addEndStats(false); }});
    end.writeBack();
    saveGame();
    return;
  }
  end.eliminate();
  end.gameOverSounds(8);
  timers.after(1000, [this] { end.drop(Banner::gameOver); });
  end.nextScene({.outcome = Outcome::eliminated, .bannerMs = 1000, .writeBackMs = 0, .handOverMs = 4000,
                 .addStats = [this] { addEndStats(false); }});
}

}  // namespace
}  // namespace rounds

ENG_REGISTER_SCENE("catchphraseRound", rounds::CatchphraseRound);
