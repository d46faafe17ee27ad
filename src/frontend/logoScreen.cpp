// `logoScreen`: the maker's logo animation and, on a start whose content update brought new
// items, the panel that counts them up. Then the Twitter offer, the continue prompt or the menu.
#include <array>
#include <string>

#include "core/sceneframe.h"
#include "core/tables/players.h"
#include "engine/display/image.h"
#include "engine/display/text.h"

namespace {

constexpr int kStars = 7;
constexpr int kRows = 9;
// Offsets of the seven stars from the screen's centre.
constexpr std::array<std::array<double, 2>, kStars> kStarAt{
    {{-350, -350}, {400, 400}, {400, -100}, {-300, 270}, {300, -270}, {-400, 0}, {0, -350}}};

// A chain of timers and tweens drives the scene: show starts the logo animation, fadeStar ends it,
// and afterLogo either leaves or drops the panel, whose rows then start one another. Only the
// close box waits for the player. Star and row numbers run from 1, as the timers count, so array
// accesses subtract 1.
class LogoScreen : public core::GameScene {
 public:
  void create() override {
    // Loading the screen asks for immersive full screen, as start-up does.
    app().system().setImmersive(true);
    // show and buildPanel place everything from these sizes, so create must run first.
    w_ = app().contentWidth();
    h_ = app().contentHeight();
    view().image("images/logoScreen.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .name = "logoBackground"});
  }

  void show() override {
    enter(false, 1);
    // If no totals can be loaded, totals_ keeps its default-constructed value.
    if (auto t = core::CurrentTotals::load(app().files())) totals_ = *t;
    // The order here is the order of the panel's rows: startRow takes the count for row k from
    // place k - 1.
    counts_ = {totals_.newEasyQuestions, totals_.newMediumQuestions, totals_.newHardQuestions,
               totals_.newCatch,         totals_.newTF,              totals_.neweAnagrams,
               totals_.newmAnagrams,     totals_.newhAnagrams,       totals_.newPuzzles};
    logoSound_ = loadSound("sounds/logoSound.ogg");
    chink_ = loadSound("sounds/chink.ogg");
    click_ = loadSound("sounds/click.ogg");

    view().image("images/wizard.png", {.w = 514, .h = 669, .x = w_ / 2, .y = h_ / 2 - 150, .name = "wizard"});
    for (int k = 0; k < kStars; ++k)
      stars_[k] = view().image("images/greenStar.png", {.w = 182, .h = 182, .x = w_ / 2 + kStarAt[k][0],
                                                       .y = h_ / 2 + kStarAt[k][1], .alpha = 0,
                                                       .name = "star" + std::to_string(k + 1)});
    logo_ = view().image("images/LogoTamberlin.png", {.w = 300, .h = 300, .x = w_ / 2 + 350, .y = h_ / 2 + 350,
                                                      .alpha = 0, .xScale = 0.1, .yScale = 0.1, .name = "logo"});
    buildPanel();

    tweens.to(logo_, {.time = 3000, .x = w_ / 2 + 100, .y = h_ / 2 + 30, .xScale = 1, .yScale = 1, .rotation = 360,
                      .alpha = 1, .ease = eng::Ease::inBounce});
    timers.after(3000, [this] {
      play(logoSound_, 1, vol);
      // The stars light up one by one from 3220 to 4540 ms after show. The fading timer starts
      // with the first star and is slower, 500 ms against 220, so each star is lit before its fade
      // begins.
      timers.every(220, kStars, [this](int k) {
        tweens.to(stars_[k - 1], {.time = 220, .alpha = 1});
        if (k == 1) timers.every(500, kStars, [this](int j) { fadeStar(j); });
      });
    });
  }

 private:
  void fadeStar(int k) {
    tweens.to(stars_[k - 1], {.time = 500, .alpha = 0});
    // The logo's fade starts with the third star's, at about 4720 ms, and takes 3000 ms. That ends
    // it about when afterLogo runs, 1000 ms after the seventh star's turn at 6720.
    if (k == 3) tweens.to(logo_, {.time = 3000, .alpha = 0});
    if (k == kStars) timers.after(1000, [this] { afterLogo(); });
  }

  void afterLogo() {
    bool any = false;
    for (int n : counts_) any = any || n > 0;
    if (!any) {
      timers.after(1000, [this] { leave(); });
      return;
    }
    panel_->isVisible = true;
    tweens.to(panel_, {.time = 2000, .y = 0, .ease = eng::Ease::outBounce},
              [this] { timers.after(1000, [this] { startRow(1); }); });
  }

  void buildPanel() {
    // The children are placed around the screen's centre, so the panel is in position when the
    // group's y is 0. It starts far above: with a content height of 768, y is -1116.
    panel_ = view().group({.y = -(1500 - h_ / 2), .visible = false, .name = "updatesPanel"});
    panel_->image("images/puzzleFrame5.png", {.w = 896, .h = 709, .x = w_ / 2, .y = h_ / 2});
    panel_->image("images/updatesText.png", {.w = 407, .h = 391, .x = w_ / 2, .y = h_ / 2});
    panel_->image("images/updatesBox.png", {.w = 407, .h = 55, .x = w_ / 2, .y = h_ / 2 - 294});
    closeBox_ = panel_->image("images/closeBox.png", {.w = 87, .h = 80, .x = w_ / 2 + 292, .y = h_ / 2 - 186,
                                                      .visible = false, .name = "closeBox"});
    closeBox_->onTouch([this](const eng::TouchEvent& e) {
      if (!closeArmed_) return false;
      if (e.phase == eng::Phase::ended) closeTapped();
      return true;
    });
    // The counts stand at their final places from the start; they do not travel with the panel.
    for (int k = 1; k <= kRows; ++k)
      countText_[k - 1] = view().text({.text = "0", .x = w_ / 2 - 256, .y = h_ / 2 - 177 + 45 * (k - 1), .w = 100,
                                       .h = 50, .size = 36, .color = {1, 0.8f, 0, 1}, .alpha = 0,
                                       .name = "count" + std::to_string(k)});
  }

  // Shows row k, counts it up and then starts the next row, until the last one.
  void startRow(int k) {
    auto& text = countText_[k - 1];
    text->alpha = 1;
    playFree(click_, vol);
    // This wait runs from the start of the last row, not from the end of its count.
    if (k == kRows) timers.after(2000, [this] { showCloseBox(); });
    const int n = counts_[k - 1];
    // The lambda outlives this call inside the timers, so it holds k by value.
    auto next = [this, k] {
      if (k < kRows) timers.after(500, [this, k] { startRow(k + 1); });
    };
    // Zero must not reach the timer: it would divide by zero, and a count of 0 means endless
    // firing.
    if (n > 0) {
      // The interval shrinks as the count grows: 4 items tick every 500 ms and 40 every 50 ms, so
      // both rows take two seconds.
      timers.every(2000.0 / n, n, [this, k, n, next](int i) {
        countText_[k - 1]->setText(std::to_string(i));
        playFree(chink_, vol);
        if (i == n) next();
      });
    } else {
      timers.after(500, [this, k, next] {
        countText_[k - 1]->setText("0");
        next();
      });
    }
  }

  void showCloseBox() {
    closeBox_->isVisible = true;
    closeArmed_ = true;
  }

  void closeTapped() {
    // Disarming first makes further taps do nothing during the wait, so leave is scheduled once.
    closeArmed_ = false;
    closeBox_->isVisible = false;
    playFree(click_, vol);
    timers.after(1000, [this] { leave(); });
  }

  void leave() {
    // The order matters: new_ wins over a game in play, and the menu is left for when neither is
    // set.
    if (gamedata.new_) handOver("twitterScreen", 0);
    else if (gamedata.inPlay) handOver("continueGame", 0);
    else handOver("menu", 0);
  }

  double w_ = 0, h_ = 0;
  core::CurrentTotals totals_;
  std::array<int, kRows> counts_{};
  eng::Sound logoSound_, chink_, click_;
  std::array<eng::Ref<eng::Image>, kStars> stars_;
  eng::Ref<eng::Image> logo_, closeBox_;
  eng::Ref<eng::Group> panel_;
  std::array<eng::Ref<eng::Text>, kRows> countText_;
  bool closeArmed_ = false;
};

}  // namespace

ENG_REGISTER_SCENE("logoScreen", LogoScreen);
