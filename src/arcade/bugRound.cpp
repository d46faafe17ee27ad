// `bugRound`: BUG CATCH. A chameleon on a branch at the top changes colour every three seconds;
// four bugs, red, green, blue and gold, crawl about the screen, and a heart bug joins once. A
// tapped bug is pulled to the chameleon's mouth on its tongue: a bug of the chameleon's colour
// is eaten and scores, any other is spat back. The heart bug is eaten only while the chameleon
// is gold, and then gives a life too. Every bug eaten pays $1000 at the end.
#include <array>
#include <string>
#include <vector>

#include "arcade/frame.h"
#include "arcade/rules.h"
#include "engine/display/shapes.h"

namespace arcade {
namespace {

// Runs a catching game in which tapped bugs are pulled in and judged by colour. The side-game
// frame calls `build` to create the scene and `stop` to end tapping; between them, timers and
// tweens drive everything. Each bug loops through a straight leg, a short turn and the next leg
// until a tap breaks the loop, and judging restarts it, except for the heart bug. One busy flag
// allows a single catch at a time, so the tongue's lines and target can be shared by all bugs. The
// delays within a catch depend on each other and have to be changed together.
constexpr int kKinds = 5;
constexpr const char* kBugNames[kKinds] = {"redBug", "greenBug", "blueBug", "goldBug", "heartBug"};
constexpr const char* kChameleons[4] = {"images/chameleonRed.png", "images/chameleonGreen.png",
                                        "images/chameleonBlue.png", "images/chameleonGold.png"};
constexpr double kBugSizes[3][2] = {{91, 103}, {100, 99}, {109, 101}};
constexpr eng::Color kTongue{0.96f, 0.45f, 0.62f, 1};

// One bug's state. `target` is the end of the current leg, `tapped` the place it returns to if
// rejected, and `picture` counts from 1. The handles are kept so that a tap can cancel the
// wandering.
struct Crawler {
  Bug kind = Bug::red;
  eng::Ref<eng::Group> group;  // the three pictures share its place and heading
  std::array<eng::Ref<eng::Image>, 3> pics;
  eng::Vec2 target, tapped;
  int picture = 1;
  bool armed = false;
  eng::TimerHandle pictureTimer, turnWait;
  eng::TweenHandle move, turn;
};

class BugRound : public SideGame {
 public:
  void show() override;
  // Scripted play: towards a win a tap on a bug of the chameleon's colour whenever the tongue is
  // free; towards a loss no tap, so the clock runs out.
  std::vector<std::string> playMoves(bool win) override;

 private:
  void build();
  void stop();
  eng::Vec2 at(const Crawler& b) const { return {b.group->x, b.group->y}; }
  void place(Crawler& b, eng::Vec2 p);
  void leg(Crawler& b, eng::Vec2 from);
  void legEnded(Crawler& b);
  void startPictures(Crawler& b);
  void stopWandering(Crawler& b);
  void changeColour();
  bool touchBug(Crawler& b, const eng::TouchEvent& e);
  void tap(Crawler& b);
  void tongueOut(int step);
  void tongueBack(int step);
  void armTaps(bool on);
  void judge(Crawler& b);
  void eaten(Crawler& b);
  void spatBack(Crawler& b, bool quietly);
  void lifeReward();
  // Hands the app's random source to the placement rules, so their draws come from the same
  // generator as the rest of the round.
  Draw draw() {
    return [this](int lo, int hi) { return app().random(lo, hi); };
  }

  std::array<Crawler, kKinds> bugs_;
  std::array<eng::Ref<eng::Image>, 4> chameleon_;
  eng::Ref<eng::Image> mouth_, heartFrom_;
  // `colour_` runs from 1 to 4 and starts at 1, matching the only chameleon picture built opaque.
  int colour_ = 1, heartThreshold_ = 5;
  // The heart bug goes from waiting (both heart flags false) to active, then to out, and never
  // back.
  bool heartActive_ = false, heartOut_ = false, lifeGiven_ = false, tongueBusy_ = false;
  eng::Vec2 tip_;
  eng::Vec2 tongueTarget_;
  std::vector<eng::Ref<eng::Line>> tongue_;
};

void BugRound::show() {
  enterSideGame({.title = "BUG CATCH",
                 .titles = {{"images/bugText.png", 500, 101}},
                 .music = "sounds/ambience2.ogg",
                 .channels = 9,
                 .tick = 1300,
                 .record = {&core::Gamedata::bugHigh, &core::Gamedata::bugHighName},
                 .coinsChannel = 4,
                 .build = [this] { build(); },
                 .onStop = [this] { stop(); }});
}

void BugRound::build() {
  for (const char* s : {"sounds/sticky.ogg", "sounds/crunch.ogg", "sounds/swallow.ogg", "sounds/burp.ogg",
                        "sounds/bonus.ogg"})
    sfx(s);
  const double cx = w() / 2;
  view().image("images/branch.png", {.w = 424, .h = 146, .x = cx, .y = 174, .name = "branch"});
  for (int c = 0; c < 4; ++c)
    chameleon_[c] = view().image(kChameleons[c], {.w = 232, .h = 121, .x = cx, .y = 148, .alpha = c == 0 ? 1.0 : 0.0,
                                                  .name = "chameleon" + std::to_string(c + 1)});
  mouth_ = view().image("images/chameleonMouth.png",
                        {.w = 27, .h = 11, .x = cx + 8, .y = 192, .visible = false, .name = "chameleonMouth"});
  // Drawn anew for each build: the score at which the heart bug appears.
  heartThreshold_ = app().random(5, 15);

  for (int k = 0; k < kKinds; ++k) {
    // Touch, timer and tween callbacks keep this reference. It stays valid because the bugs live
    // in a fixed array inside the scene.
    Crawler& b = bugs_[k];
    b.kind = Bug(k + 1);
    b.group = view().group({.name = kBugNames[k]});
    const std::string stem = std::string("images/") + kBugNames[k];
    for (int f = 0; f < 3; ++f)
      b.pics[f] = b.group->image(stem + std::to_string(f + 1) + ".png",
                                 {.w = kBugSizes[f][0], .h = kBugSizes[f][1], .visible = f == 0});
    b.group->onTouch([this, &b](const eng::TouchEvent& e) { return touchBug(b, e); });
    const Leg start = bugStart(b.kind, w(), h(), draw());
    b.target = start.to;
    place(b, start.from);
    // The heart bug wanders hidden until it joins the game.
    if (b.kind == Bug::heart) b.group->isVisible = false;
    // Hidden and unarmed are separate states: the heart bug already crawls and changes pictures
    // here, so it appears in mid-walk.
    b.armed = b.kind != Bug::heart;
    startPictures(b);
    leg(b, start.from);
  }
  // The palm trees stand in front of the bugs and take no touches.
  view().image("images/palmTree.png", {.w = 678, .h = 709, .x = 400, .y = h() - 500, .name = "palmTree"});
  view().image("images/palmTree2.png", {.w = 491, .h = 709, .x = w() - 340, .y = h() - 400, .name = "palmTree2"});
  view().image("images/palmTree3.png", {.w = 678, .h = 455, .x = cx, .y = h() - 340, .name = "palmTree3"});
  heartFrom_ = view().image("images/heart.png", {.w = 46, .h = 47, .x = w() / 4, .y = 50, .visible = false});
  timers.every(3000, 0, [this](int) { changeColour(); });
}

void BugRound::place(Crawler& b, eng::Vec2 p) {
  b.group->x = p.x;
  b.group->y = p.y;
}

// The duration does not depend on the distance, so longer legs are usually crawled faster.
void BugRound::leg(Crawler& b, eng::Vec2 from) {
  b.group->rotation = headingTo(from, b.target);
  b.move = tweens.to(b.group, {.time = double(app().random(1500, 2500)), .x = b.target.x, .y = b.target.y,
                               .ease = eng::Ease::linear},
                     [this, &b] { legEnded(b); });
}

// The turn tween and the wait both last 250 ms. The wait starts the next leg, which sets the
// heading outright, so the exact finishing order of the two does not matter.
void BugRound::legEnded(Crawler& b) {
  const eng::Vec2 here = at(b);
  b.target = nextTarget(here, w(), h(), draw());
  b.turn = tweens.to(b.group, {.time = 250, .rotation = headingTo(here, b.target), .ease = eng::Ease::linear});
  b.turnWait = timers.after(250, [this, &b] { leg(b, at(b)); });
}

// Cancels the old timer first, so a bug never has two running. Pictures cycle 1, 2, 3, 1. The same
// tick reveals the heart bug once it is active, at most about 200 ms later.
void BugRound::startPictures(Crawler& b) {
  b.pictureTimer.cancel();
  b.pictureTimer = timers.every(200, 0, [this, &b](int) {
    b.pics[b.picture - 1]->isVisible = false;
    b.picture = b.picture % 3 + 1;
    b.pics[b.picture - 1]->isVisible = true;
    if (b.kind == Bug::heart && heartActive_ && !heartOut_) b.group->isVisible = true;
  });
}

void BugRound::stopWandering(Crawler& b) {
  b.move.cancel();
  b.turn.cancel();
  b.turnWait.cancel();
  b.pictureTimer.cancel();
}

void BugRound::changeColour() {
  // Redraws until the colour differs, so every change is a real one.
  int next = colour_;
  while (next == colour_) next = app().random(1, 4);
  tweens.to(chameleon_[colour_ - 1], {.time = 1500, .alpha = 0});
  tweens.to(chameleon_[next - 1], {.time = 500, .alpha = 1});
  // Takes effect at once, while the old picture is still fading. A bug is judged by the colour on
  // arrival, which may differ from the one at the tap.
  colour_ = next;
}

bool BugRound::touchBug(Crawler& b, const eng::TouchEvent& e) {
  if (e.phase == eng::Phase::began && b.armed && !tongueBusy_ && !ended()) tap(b);
  return true;
}

// Starts one catch on a fixed timetable. The tongue goes out at 100, 200 and 300 ms and back at
// 400, 500 and 600; the bug arrives and is judged at 650. A rejected bug is back in place by about
// 1150, before taps are armed again at 1600. Shortening that last delay below the return would let
// a bug be tapped while its return tween still runs.
void BugRound::tap(Crawler& b) {
  mouth_->isVisible = true;
  playAnywhere("sounds/sticky.ogg");
  armTaps(false);
  tongueBusy_ = true;
  stopWandering(b);
  // Recorded after the wandering is cancelled and before the pull starts, so it is the exact spot
  // to return to.
  b.tapped = at(b);
  tongueTarget_ = b.tapped;
  for (int f = 0; f < 3; ++f) b.pics[f]->isVisible = f == 0;
  b.picture = 1;
  tweens.to(b.group, {.time = 650, .x = w() / 2, .y = 200, .ease = eng::Ease::linear}, [this, &b] { judge(b); });
  tip_ = {w() / 2 + 5, 198};
  for (int step = 1; step <= 3; ++step) timers.after(100.0 * step, [this, step] { tongueOut(step); });
  for (int step = 1; step <= 3; ++step) timers.after(300 + 100.0 * step, [this, step] { tongueBack(step); });
  timers.after(1600, [this] {
    tongueBusy_ = false;
    if (!ended()) armTaps(true);
  });
}

void BugRound::tongueOut(int step) {
  const eng::Vec2 root{w() / 2 + 5, 196};
  const auto tips = tongueTips(root, {w() / 2 + 5, 198}, tongueTarget_);
  tip_ = tips[step - 1];
  // Hides the previous line, so only the newest one shows. The hidden ones stay in the list until
  // `tongueBack` removes them.
  if (!tongue_.empty() && tongue_.back()) tongue_.back()->isVisible = false;
  auto line = view().line({root, tip_}, 8, kTongue, "tongue");
  line->toFront();
  tongue_.push_back(line);
}

void BugRound::tongueBack(int step) {
  // Undoes one outward step, so three calls empty the list for the next catch.
  if (!tongue_.empty()) {
    if (tongue_.back()) tongue_.back()->removeSelf();
    tongue_.pop_back();
  }
  if (step == 3) mouth_->isVisible = false;
}

// Arming skips the heart bug unless it is active and not yet spent; disarming covers all five.
void BugRound::armTaps(bool on) {
  for (auto& b : bugs_) b.armed = on && (b.kind != Bug::heart || (heartActive_ && !heartOut_));
}

void BugRound::judge(Crawler& b) {
  // Once the game has ended nothing more is judged: the payout is already fixed.
  if (ended()) return spatBack(b, true);
  // The heart bug is spent before its colour is checked, so a wrong colour loses the chance too.
  if (b.kind == Bug::heart) {
    b.group->isVisible = false;
    heartActive_ = false;
    heartOut_ = true;
  } else {
    place(b, {w() / 2, 200});
  }
  if (!bugMatches(b.kind, colour_)) return spatBack(b, false);
  addPoints(1);
  playOn("sounds/crunch.ogg", 7);
  // Relies on points rising by one per catch, as equality would miss a skipped value. With a
  // threshold of 7 the seventh point activates the heart bug, but it can be tapped only when this
  // catch re-arms the bugs, 950 ms later.
  if (points() == heartThreshold_ && !heartOut_) heartActive_ = true;
  if (b.kind == Bug::heart) lifeReward();
  else eaten(b);
  timers.after(500, [this] { playAnywhere("sounds/swallow.ogg"); });
}

// An eaten bug is not removed: the same object moves to a fresh start and wanders on, so the four
// colours stay in play.
void BugRound::eaten(Crawler& b) {
  const Leg back = bugStart(b.kind, w(), h(), draw(), /*comeback=*/true);
  place(b, back.from);
  b.target = back.to;
  startPictures(b);
  leg(b, back.from);
}

void BugRound::spatBack(Crawler& b, bool quietly) {
  if (b.kind == Bug::heart) return;  // out of the game for good
  if (!quietly) playOn("sounds/burp.ogg", 8);
  // The pictures stand still during the return; the animation and the next leg start only on
  // arrival. The old `target` is kept, so the bug resumes its interrupted leg.
  tweens.to(b.group, {.time = 500, .x = b.tapped.x, .y = b.tapped.y, .ease = eng::Ease::linear}, [this, &b] {
    place(b, b.tapped);
    startPictures(b);
    leg(b, b.tapped);
  });
}

void BugRound::lifeReward() {
  if (lifeGiven_) return;
  lifeGiven_ = true;
  playOn("sounds/bonus.ogg", 2);
  // Lives stop at 5. A player already there gains none, but the token still flies.
  if (mine.lives < 5) ++mine.lives;
  keepWinnings();
  if (mine.lives >= 0) flyTokenIn(gui().livesHeart[std::min(mine.lives, 5)], {w() / 4, 50}, 2000);
}

// Movement goes on after the end. A catch still under way does not re-arm taps, because its last
// timer checks `ended()`.
void BugRound::stop() { armTaps(false); }

// Answers with the name given to the bug's group in `build`, or with nothing when no tap is
// possible or wanted. Hidden bugs are passed over.
std::vector<std::string> BugRound::playMoves(bool win) {
  if (!win || dimmed() || ended() || tongueBusy_) return {};
  for (const auto& b : bugs_)
    if (b.armed && b.group->isVisible && bugMatches(b.kind, colour_)) return {kBugNames[int(b.kind) - 1]};
  return {};
}

}  // namespace
}  // namespace arcade

ENG_REGISTER_SCENE("bugRound", arcade::BugRound);
