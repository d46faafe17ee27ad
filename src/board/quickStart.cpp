// `quickStart`: the game-over screen of a one-player game. "Game Over" with the player's status and
// two ways on: a quick restart of the same pyramid from level 1 with a new game's values, or the
// menu, on the way to which the result goes to the world leaderboard when the device is online.
// Every third online visit (until a rating link has been followed) asks for a rating instead.
#include <algorithm>
#include <memory>

#include "board/progress.h"
#include "board/submitScore.h"
#include "build_settings.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/platform.h"
#include "core/sceneframe.h"
#include "engine/display/text.h"

namespace board {
namespace {

using core::GUI;

constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};

const char* const kQuickText =
    "YOU HAVE 2 CHOICES, QUICKLY START THE PYRAMID FROM THE BEGINNING OR GO TO THE MENU. IF YOU CHOOSE TO QUICK "
    "START YOUR SCORE WILL BE RESET BACK TO ZERO AND YOU WILL START THE GAME WITH 3 LIVES, 3 PASSES, 2 CLUES AND 2 "
    "EXTRA TIME TOKENS. GOING TO THE MENU NOW WILL CHECK TO SEE IF YOU HAVE A HIGH SCORE OR WORLD HIGH SCORE. THE "
    "MENU IS ALSO THE PLACE TO CHOOSE DIFFERENT PLAYERS, PLAY SIDE GAMES & CHOOSE A DIFFERENT PYRAMID";
const char* const kRateText =
    "IF YOU'RE ENJOYING THIS GAME PLEASE TAKE A FEW MINUTES TO RATE IT. RATINGS PLAY A VITAL ROLE IN HOW THIS GAME "
    "GETS NOTICED IN THE PLAY STORE AND WITHOUT YOUR INPUT THIS GAME MIGHT NEVER BE FOUND. PLEASE LEAVE A REVIEW "
    "WHILE YOU'RE THERE TO LET PEOPLE KNOW WHY YOU LIKE THIS GAME. IF YOU DON'T LIKE THIS GAME FOR ANY REASON PLEASE "
    "DON'T RATE IT, BAD REVIEWS ARE DEVASTATING! SEND US A MESSAGE BY TAPPING ON MESSAGE US BELOW AND WE'LL FIX IT";

// The longest the screen waits for the submission's answer before it leaves as after an error.
constexpr double kAnswerWaitMs = kSubmitTimeoutMs + 2000;

// The scene's progress is kept in flags. `show` prepares the sound and the shared GUI and leaves
// the rest to `build`, which the probe's answer sets off. From then on the `...Armed_` flags
// decide which buttons act, and once `cleaned_` is set a late `build` or `leaveForMenu` returns at
// once.
class quickStart : public core::GameScene {
 public:
  void show() override;
  // Covers a departure that went through neither button. After a normal one `cleanUp` has already
  // run and returns at once, and what remains is hiding the buttons, which belong to the shared
  // GUI rather than to this scene.
  void hide() override {
    cleanUp();
    if (GUI())
      for (auto& p : {GUI()->menuButtonLit, GUI()->quickButtonLit, GUI()->menuButton, GUI()->quickButton})
        if (p) p->isVisible = false;
  }

 private:
  // Dereferences without a check, so it may be used only while the GUI exists: `show` loads it
  // when missing, and `hide` and `cleanUp` test `GUI()` first.
  core::GUIGroup& gui() { return *GUI(); }
  // Clamped because the result picks a `player<k>` flag and indexes the tables of scores and
  // names.
  int slot() const { return std::clamp(gamedata.currentlyPlaying, 1, 4); }
  void build(bool online);
  void menuButton();
  void quickButton();
  void followLink(const std::string& url);
  void leaveForMenu();
  void cleanUp();

  eng::Sound music_, click_;
  eng::NetHandle probe_;
  bool online_ = false, built_ = false, cleaned_ = false, leaving_ = false;
  // The touch listeners stay attached and swallow touches; these flags decide whether a touch
  // acts. All start false, so no button works before `build` has run.
  bool menuArmed_ = false, quickArmed_ = false, rateArmed_ = false, messageArmed_ = false;
  bool answered_ = false, reported_ = false;
  // Worked out in `build` but written to `gamedata` only on the way out through a button. A scene
  // hidden before that leaves the stored count as it was.
  int quickCount_ = 1;
  eng::Ref<eng::Image> plaque_, message_;
  eng::Ref<eng::Text> title_, body_, shovels_;
  core::NamePlates plates_;
  // Answers of the submission reach the scene only while it is there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void quickStart::show() {
  // The callback holds `this`, which is why `cleanUp` cancels the probe.
  probe_ = core::internetProbe(core::ProbeFor::gameOver, [this](bool online) { build(online); });
  enter(true, 0);
  // `build` and both ways out dereference `players`, so an empty set is created when there is
  // none.
  if (!players) players = core::Players{};
  gamedata.inPlay = false;
  // Saved at once, so that `inPlay` is already false in the stored data if the app ends while this
  // screen is up.
  saveGamedata();
  music_ = loadStream("sounds/inspiration.ogg");
  click_ = loadSound("sounds/click.ogg");
  playMusic(music_, vol / 3);
  if (!GUI()) core::loadGUI();
  gui().show();
  for (int i = 1; i <= 61; ++i)
    if (gui().clocks[i]) gui().clocks[i]->isVisible = false;
  gui().toBack();
}

// The rest of the entry, once the probe has answered (at most its time-out later).
void quickStart::build(bool online) {
  // Lays the screen out once, and not at all when the scene has been left before the answer came.
  if (built_ || cleaned_) return;
  built_ = true;
  online_ = online;
  const double w = app().contentWidth(), h = app().contentHeight();
  const double a = w / h;
  // Shifts the plaque and all that lies on it down by the same amount. A 1024 by 768 screen has a
  // = 1.33 and gets 170, 960 by 640 has exactly 1.5 and gets 100, and 1280 by 720 with 1.78 gets
  // 30.
  const double o = a < 1.5 ? 170 : a < 1.6 ? 100 : 30;
  plaque_ = view().image("images/helpPlaque.jpg",
                         {.w = 440, .h = 421, .x = w / 2, .y = h / 2 + o, .name = "gameOverPlaque"});
  quickCount_ = nextQuickCount(gamedata.quickCount, gamedata.rate, online);
  if (online) {
    message_ = view().image("images/emailUs.png", {.w = 400, .h = 78, .x = w / 2, .y = h / 2 + o + 230,
                                                   .visible = false, .name = "messageButton"});
    message_->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && messageArmed_) followLink(settings::supportEmail);
      return true;
    });
  }
  gui().infoText->setText("Game Over");
  const bool rating = quickCount_ == 3;
  title_ = view().text({.text = rating ? "PLEASE READ!" : "QUICK START", .x = w / 2, .y = h / 2 + o - 154, .w = 400,
                        .h = 60, .size = 36, .color = plaqueBlue, .name = "gameOverTitle"});
  body_ = view().text({.text = rating ? kRateText : kQuickText, .x = w / 2, .y = h / 2 + o + 50, .w = 390, .h = 352,
                       .size = 20, .color = plaqueBlue, .name = "gameOverBody"});
  // A one-player game: only this slot's plate is uncovered.
  gamedata.player1 = gamedata.player2 = gamedata.player3 = gamedata.player4 = false;
  (slot() == 1 ? gamedata.player1 : slot() == 2 ? gamedata.player2 : slot() == 3 ? gamedata.player3 : gamedata.player4) =
      true;
  shovels_ = core::shovelCount(view(), gamedata, *players);
  core::showTokens(gamedata, slot(), core::StatusSteps::gameOver());
  plates_ = core::namePlate(view(), *players, gamedata.difficultyLevel == 3);
  plates_.setCovers(gamedata);
  for (int k = 1; k <= 4; ++k) plates_.covers[k]->toFront();
  for (auto& p : {gui().stoneWheel, gui().stoneWheel2})
    if (p) p->isVisible = false;

  // The GUI's buttons outlive this scene, so listeners left by an earlier user are removed before
  // the new one goes on. The listener keeps a pointer to a member flag, hence it must be gone
  // before the scene is; `cleanUp` sees to that.
  auto arm = [](eng::Ref<eng::Image> piece, std::function<void()> fn, bool* armed) {
    if (!piece) return;
    piece->clearTouchListeners();
    piece->onTouch([fn, armed](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && *armed) fn();
      return true;
    });
  };
  if (gui().menuButton) {
    gui().menuButton->isVisible = true;
    gui().menuButton->toFront();
    arm(gui().menuButton, [this] { menuButton(); }, &menuArmed_);
  }
  // The quick button is not brought up in this variant: `followLink` does that after a link has
  // been tapped. The menu button works in both variants.
  if (rating) {
    if (gui().rateusButton) {
      gui().rateusButton->isVisible = true;
      gui().rateusButton->toFront();
      arm(gui().rateusButton, [this] { followLink(settings::storeUrl); }, &rateArmed_);
    }
    if (message_) {
      message_->isVisible = true;
      message_->toFront();
      messageArmed_ = true;
    }
    rateArmed_ = true;
  } else if (gui().quickButton) {
    gui().quickButton->isVisible = true;
    arm(gui().quickButton, [this] { quickButton(); }, &quickArmed_);
    quickArmed_ = true;
  }
  menuArmed_ = true;
  installHooks(core::Hooks::audio);
}

// Shared by the rating and the message button. The two links give way to the quick button, so the
// player can follow one link per visit and then still has both ways on.
void quickStart::followLink(const std::string& url) {
  menuArmed_ = rateArmed_ = messageArmed_ = false;
  if (gui().rateusButton) gui().rateusButton->isVisible = false;
  if (message_) message_->isVisible = false;
  if (gui().quickButton) {
    gui().quickButton->isVisible = true;
    gui().quickButton->clearTouchListeners();
    gui().quickButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && quickArmed_) quickButton();
      return true;
    });
  }
  // Set for either link, and also when the address is empty and nothing opens. It reaches the
  // stored data with the save on leaving.
  gamedata.rate = true;
  if (!url.empty()) app().system().openUrl(url);
  // Quick and menu stay dead for 3 seconds after the tap; a departure already under way keeps them
  // so.
  timers.after(3000, [this] { quickArmed_ = menuArmed_ = !leaving_; });
}

// The scene leaves 3 seconds after a failed submission, 5 seconds after the first download report,
// or when the answer wait runs out. With nothing submitted it leaves after 3 seconds.
void quickStart::menuButton() {
  leaving_ = true;
  menuArmed_ = quickArmed_ = rateArmed_ = messageArmed_ = false;
  gui().menuButton->isVisible = false;
  if (gui().menuButtonLit) gui().menuButtonLit->isVisible = true;
  app().audio().fadeOut(core::kMusicChannel, 2000);
  playFree(click_, vol);
  // The requests can outlive the scene. `cleanUp` drops the only owning pointer, so a late
  // callback finds this one expired and returns before it touches `this`.
  std::weak_ptr<bool> alive = alive_;
  auto leaveIn = [this, alive](double ms) {
    if (alive.expired() || cleaned_) return;
    timers.after(ms, [this] { leaveForMenu(); });
  };
  if (online_ &&
      submitScore(gamedata, *players, slot(),
                  {.answered = [leaveIn, alive, this](bool ok) {
                     if (alive.expired()) return;
                     answered_ = true;
                     // A success does not leave yet; it waits for the download's report, which
                     // follows only a successful request.
                     if (!ok) leaveIn(3000);
                   },
                   .downloadReported = [leaveIn, alive, this] {
                     if (alive.expired() || reported_) return;
                     reported_ = true;
                     leaveIn(5000);
                   }})) {
    // A request that never answers must not hold the screen: leave as after an error.
    timers.after(kAnswerWaitMs, [this] {
      // Runs 12 seconds after the tap, against a request time-out of 10. A failure reported at 10
      // seconds has set `answered_`, so this does nothing and the failure's own timer leaves at
      // 13.
      if (!answered_) leaveForMenu();
    });
    return;
  }
  // Reached when the probe found no connection or when `submitScore` had no address and returned
  // false.
  timers.after(3000, [this] { leaveForMenu(); });
}

// More than one timer may end here; `cleaned_` lets the first through, so the data is saved and
// the scene changed once.
void quickStart::leaveForMenu() {
  if (cleaned_) return;
  gamedata.quickCount = quickCount_;
  cleanUp();
  saveGamedata();
  savePlayers();
  app().gotoScene("menu");
}

// Nothing is submitted on this path. The restart waits out the one-second fade of the music.
void quickStart::quickButton() {
  leaving_ = true;
  menuArmed_ = quickArmed_ = false;
  gui().quickButton->isVisible = false;
  if (gui().quickButtonLit) gui().quickButtonLit->isVisible = true;
  app().audio().fadeOut(core::kMusicChannel, 1000);
  playFree(click_, vol);
  timers.after(1000, [this] {
    gamedata.quickCount = quickCount_;
    cleanUp();
    saveGamedata();
    savePlayers();
    // A one-player game: whatever an older game left in `playing`, only this slot restarts.
    for (int k : core::everySlot) gamedata.playing[k] = k == slot();
    // Comes after the first pair of saves, which stores the finished game with its new count, and
    // before the second, which stores the restarted values.
    quickRestart(gamedata, *players);
    if (GUI() && !gui().tickGraphic.empty() && gui().tickGraphic[1]) {
      const int d = std::clamp(gamedata.difficultyLevel, 1, 3);
      gui().tickGraphic[1]->alpha = d == 1 ? 0.9 : d == 2 ? 0.7 : 0.5;
    }
    saveGamedata();
    savePlayers();
    app().gotoScene("levelScreen");
  });
}

// Cuts every path by which something outside could still call into the scene: the submission
// callbacks, the probe and the listeners on the shared buttons. Both ways out and `hide` come
// here, so a repeat call must do nothing.
void quickStart::cleanUp() {
  if (cleaned_) return;
  cleaned_ = true;
  alive_.reset();
  probe_.cancel();
  if (GUI())
    for (auto& p : {gui().menuButton, gui().quickButton, gui().rateusButton})
      if (p) p->clearTouchListeners();
  remVar();
}

}  // namespace
}  // namespace board

ENG_REGISTER_SCENE("quickStart", board::quickStart);
