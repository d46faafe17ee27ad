// `monkeyRound`: MONKEY RUN. The player runs the monkey along the ground by holding the left or
// right edge of the screen and catches in its hand the sixty gold coins tossed from the top, one
// every 1250 ms; a coin on its head stuns it for two seconds. Once a heart and once a pass token
// fall too. Every coin caught pays $1000 when the clock has run out.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "arcade/frame.h"
#include "arcade/rules.h"
#include "core/coinShower.h"

namespace arcade {
namespace {

constexpr int kCoins = 60;
constexpr double kDropMs = 1250;

enum class Pose { plain, raised, stunned };

// A heart or pass token that falls once, with the coin of its drop number.
struct Bonus {
  eng::Ref<eng::Image> picture;
  int dropNumber = 0;
  bool live = true;
};

struct Coin {
  eng::Ref<eng::Sprite> sprite;
  double launchX = 0;
  bool tossed = false, spent = false;
};

class MonkeyRound : public SideGame {
 public:
  void show() override;
  // Scripted play: towards a win the monkey runs under the coin that is nearest to its hand's
  // height; towards a loss nothing is touched and the clock runs out.
  std::vector<std::string> playMoves(bool win) override;

  eng::Vec2 monkeyAt() const { return {gui_->monkeyRight->x, gui_->monkeyRight->y}; }

 private:
  void build();
  void start();
  void stop();
  void hideMonkey();
  void showPose(Pose p, Facing f);
  std::array<eng::Ref<eng::Image>, 6> monkeyPictures() const;
  void moveMonkey(double dx, double dy);
  void placeBoxes();
  bool touchZone(Run side, const eng::TouchEvent& e);
  void frame();
  void chatter();
  void drop(int k);
  void dropBonus(Bonus& b);
  void coinContact(int i, const eng::Collision& c);
  void bonusContact(Bonus& b, bool life, const eng::Collision& c);
  void stun();
  void stunStep();

  core::GUIGroup* gui_ = nullptr;
  Facing facing_ = Facing::right;
  Pose pose_ = Pose::plain;
  Run run_ = Run::none;
  int bob_ = 1, stunCounter_ = 1, stunStepsDue_ = 0;
  bool busy_ = false, stunned_ = false, frozen_ = false, running_ = true, zonesLive_ = true;
  eng::Ref<eng::Rect> ground_, hand_, head_, leftZone_, rightZone_;
  std::vector<Coin> coins_;
  Bonus heart_, pass_;
  eng::TimerHandle drops_;
};

void MonkeyRound::show() {
  enterSideGame({.title = "MONKEY RUN",
                 .titles = {{"images/monkeyText.png", 496, 94}},
                 .music = "sounds/ambience2.ogg",
                 .channels = 12,
                 .tick = 1300,
                 .record = {&core::Gamedata::monkeyHigh, &core::Gamedata::monkeyHighName},
                 .coinsChannel = 9,
                 .coverClockUntilFirstStep = true,
                 .build = [this] { build(); },
                 .onStart = [this] { start(); },
                 .onStop = [this] { stop(); },
                 .beforeFinish = [this] { zonesLive_ = false; },
                 .cleanUp = [this] { hideMonkey(); },
                 .heldTimers = [this] { return std::vector<eng::TimerHandle>{drops_}; }});
}

std::array<eng::Ref<eng::Image>, 6> MonkeyRound::monkeyPictures() const {
  return {gui_->monkeyRight, gui_->monkeyLeft, gui_->monkeyUpRight, gui_->monkeyUpLeft, gui_->SmonkeyRight,
          gui_->SmonkeyLeft};
}

void MonkeyRound::build() {
  gui_ = core::GUI();
  for (const char* s : {"sounds/monkeyTalk.ogg", "sounds/coinFlip.ogg", "sounds/woodBlock.ogg", "sounds/bonus.ogg",
                        "sounds/monkeyScreem.ogg", "sounds/monkeyScreem2.ogg"})
    sfx(s);
  // The monkey's pictures outlive the scene with the shared display; each visit starts it where
  // the display built it, so that a bob cut short on an earlier visit does not lift it.
  for (auto& pic : monkeyPictures()) {
    pic->x = w() / 2 + 100;
    pic->y = h() - 230;
  }
  showPose(Pose::plain, Facing::right);
  gui_->grass->isVisible = true;
  // The monkey runs in front of the grass.
  if (auto* layer = gui_->grass->parent()) {
    const auto& kids = layer->children();
    const auto pics = monkeyPictures();
    for (size_t i = 0; i < kids.size(); ++i)
      if (std::any_of(pics.begin(), pics.end(), [&](const auto& p) { return p.get() == kids[i].get(); })) {
        layer->insert(i, gui_->grass);
        break;
      }
  }

  auto box = [this](const char* name, const char* tag, double bw, double bh, eng::Vec2 at) {
    auto r = view().rect({.w = bw, .h = bh, .x = at.x, .y = at.y, .alpha = 0.01, .name = name});
    bodyFor(r, {.type = eng::BodyType::staticBody, .tag = tag});
    return r;
  };
  ground_ = box("ground", "grass", w(), 100, {w() / 2, h() - 60});
  hand_ = box("hand", "hand", 70, 20, handBox(monkeyAt(), facing_));
  head_ = box("head", "head", 100, 60, headBox(monkeyAt(), facing_));

  auto bonus = [this](Bonus& b, const char* path, double bw, double bh, const char* name) {
    const int x = app().random(int(w() / 4), int(3 * w() / 4));
    b.picture = view().image(path, {.w = bw, .h = bh, .x = double(x), .y = 50, .visible = false, .name = name});
    b.dropNumber = app().random(20, 40);
  };
  bonus(heart_, "images/heart.png", 46, 47, "fallingHeart");
  bonus(pass_, "images/passToken.png", 46, 46, "fallingPass");

  leftZone_ = view().rect({.w = 300, .h = h(), .x = 150, .y = h() / 2, .alpha = 0.01, .name = "leftZone"});
  rightZone_ = view().rect({.w = 300, .h = h(), .x = w() - 150, .y = h() / 2, .alpha = 0.01, .name = "rightZone"});
  leftZone_->onTouch([this](const eng::TouchEvent& e) { return touchZone(Run::left, e); });
  rightZone_->onTouch([this](const eng::TouchEvent& e) { return touchZone(Run::right, e); });
  listeners.add(app().input().onFrame([this](double) { frame(); }));
}

void MonkeyRound::showPose(Pose p, Facing f) {
  pose_ = p;
  const bool right = f == Facing::right;
  const std::array<eng::Ref<eng::Image>, 6> pics = monkeyPictures();
  const int shown = (p == Pose::plain ? 0 : p == Pose::raised ? 2 : 4) + (right ? 0 : 1);
  for (int i = 0; i < 6; ++i) pics[i]->isVisible = i == shown;
}

void MonkeyRound::hideMonkey() {
  if (auto* g = core::GUI()) {
    for (auto* pic : {&g->monkeyRight, &g->monkeyLeft, &g->monkeyUpRight, &g->monkeyUpLeft, &g->SmonkeyRight,
                      &g->SmonkeyLeft, &g->grass})
      if (*pic) (*pic)->isVisible = false;
  }
}

void MonkeyRound::moveMonkey(double dx, double dy) {
  for (auto& pic : monkeyPictures()) {
    pic->x += dx;
    pic->y += dy;
  }
  placeBoxes();
}

void MonkeyRound::placeBoxes() {
  const auto hand = handBox(monkeyAt(), facing_), head = headBox(monkeyAt(), facing_);
  if (hand_) hand_->x = hand.x, hand_->y = hand.y;
  if (head_) head_->x = head.x, head_->y = head.y;
}

bool MonkeyRound::touchZone(Run side, const eng::TouchEvent& e) {
  if (!zonesLive_) return true;
  if (e.phase == eng::Phase::ended || e.phase == eng::Phase::cancelled) {
    run_ = Run::none;
    busy_ = false;
    return true;
  }
  facing_ = side == Run::left ? Facing::left : Facing::right;
  showPose(pose_ == Pose::raised ? Pose::raised : Pose::plain, facing_);
  run_ = side;
  busy_ = true;
  placeBoxes();
  return true;
}

void MonkeyRound::frame() {
  if (!running_) return;
  const auto x = runStep(monkeyAt().x, run_, w());
  if (!x) return;
  const double dx = *x - monkeyAt().x;
  moveMonkey(dx, bobOf(bob_));
  bob_ = nextBob(bob_);
}

void MonkeyRound::start() {
  timers.every(2000, 0, [this](int) { chatter(); });
  for (int k = 1; k <= kCoins; ++k) {
    Coin c;
    c.launchX = w() / 2 + app().random(-300, 300);
    c.sprite = core::makeCoin(view(), {c.launchX, 50}, "fallingCoin");
    coins_.push_back(c);
  }
  // The falling things lie behind the edge zones, so the zones take every touch at the edges.
  leftZone_->toFront();
  rightZone_->toFront();
  drops_ = timers.every(kDropMs, kCoins, [this](int k) { drop(k); });
}

void MonkeyRound::chatter() {
  if (stunned_) return;
  if (app().random(1, 3) != 2 || pose_ == Pose::raised || busy_) return;
  showPose(Pose::raised, facing_);
  playAnywhere("sounds/monkeyTalk.ogg");
  timers.after(1000, [this] {
    showPose(Pose::plain, facing_);
    busy_ = false;
  });
}

void MonkeyRound::drop(int k) {
  if (k == heart_.dropNumber) dropBonus(heart_);
  if (k == pass_.dropNumber) dropBonus(pass_);
  Coin& c = coins_[k - 1];
  if (!c.sprite) return;
  const int r = app().random(-360, 360);
  auto body = bodyFor(c.sprite, {.shape = eng::BodyShape::circle, .tag = "coin"});
  body.setAngularVelocity(r);
  listeners.add(body.onCollision([this, i = k - 1](const eng::Collision& col) { coinContact(i, col); }));
  c.sprite->isVisible = true;
  c.sprite->play();
  c.tossed = true;
  tweens.to(c.sprite, {.time = 250, .x = c.launchX + r, .y = 0.15 * h() + 84, .ease = eng::Ease::linear});
}

void MonkeyRound::dropBonus(Bonus& b) {
  if (!b.picture) return;
  b.picture->isVisible = true;
  const bool life = &b == &heart_;
  auto body = bodyFor(b.picture, {.tag = life ? "heart" : "pass"});
  listeners.add(body.onCollision([this, &b, life](const eng::Collision& col) { bonusContact(b, life, col); }));
}

void MonkeyRound::coinContact(int i, const eng::Collision& col) {
  Coin& c = coins_[i];
  if (col.phase != eng::ContactPhase::began || c.spent || !c.sprite) return;
  c.spent = true;
  const std::string& other = col.otherTag;
  auto sprite = c.sprite;
  if (other == "grass" || other == "heart" || other == "pass") {
    timers.after(50, [sprite] {
      if (sprite) sprite->removeSelf();
    });
  } else if (other == "hand") {
    playOn("sounds/coinFlip.ogg", 8);
    addPoints(1);
    app().physics().removeBody(sprite);
    tweens.to(sprite, {.time = 500, .x = 97, .y = h() - 97, .alpha = 0}, [sprite] {
      if (sprite) sprite->removeSelf();
    });
  } else if (other == "head") {
    playOn("sounds/woodBlock.ogg", 2);
    stun();
    timers.after(250, [sprite] {
      if (sprite) sprite->removeSelf();
    });
  }
  // Another coin: the contact is spent; the coin stays in play and counts for nothing.
}

void MonkeyRound::bonusContact(Bonus& b, bool life, const eng::Collision& col) {
  if (col.phase != eng::ContactPhase::began || !b.live) return;
  const std::string& other = col.otherTag;
  if (other != "hand" && other != "head" && other != "grass") return;
  b.live = false;
  auto pic = b.picture;
  double fade = 500;
  if (other == "hand") {
    fade = 250;
    playOn("sounds/bonus.ogg", life ? 3 : 12);
    int& count = life ? mine.lives : mine.Pass;
    if (count < 5) ++count;
    keepWinnings();
    auto token = life ? gui_->livesHeart[std::clamp(count, 0, 5)] : gui_->passToken[std::clamp(count, 0, 5)];
    flyTokenIn(token, {pic->x, pic->y}, 2000);
  } else if (other == "head") {
    playOn("sounds/woodBlock.ogg", life ? 10 : 11);
    stun();
  }
  timers.after(50, [this, pic] {
    if (pic) app().physics().removeBody(pic);
  });
  tweens.to(pic, {.time = fade, .alpha = 0});
}

void MonkeyRound::stun() {
  stunned_ = true;
  stunStepsDue_ += 4;
  timers.every(500, 4, [this](int) { stunStep(); });
}

void MonkeyRound::stunStep() {
  --stunStepsDue_;
  switch (stunStepOf(stunCounter_)) {
    case StunStep::freeze:
      if (!frozen_) {
        frozen_ = true;
        leftZone_->isVisible = false;
        rightZone_->isVisible = false;
        busy_ = true;
        running_ = false;
        // A finger lifted while the zones are hidden reaches no zone: the monkey must not run
        // on by itself after the stun.
        run_ = Run::none;
      }
      playOn("sounds/monkeyScreem.ogg", 4);
      showPose(Pose::stunned, facing_);
      break;
    case StunStep::plain: showPose(Pose::plain, facing_); break;
    case StunStep::stunnedAgain:
      playOn("sounds/monkeyScreem2.ogg", 7);
      showPose(Pose::stunned, facing_);
      break;
    case StunStep::recover:
      showPose(Pose::plain, facing_);
      leftZone_->isVisible = true;
      rightZone_->isVisible = true;
      busy_ = false;
      stunned_ = false;
      frozen_ = false;
      running_ = true;
      break;
  }
  stunCounter_ = stunCounter_ % 4 + 1;
}

void MonkeyRound::stop() {
  // Whatever still falls drops out of the screen uncaught; the monkey may still run.
  for (auto* box : {&ground_, &hand_, &head_})
    if (*box) app().physics().removeBody(*box);
  busy_ = true;
}

std::vector<std::string> MonkeyRound::playMoves(bool win) {
  // Nothing while a stun is under way: the zones hide at its freeze.
  if (!win || dimmed() || ended() || stunStepsDue_ > 0 || !zonesLive_) return {};
  const double handY = hand_->y;
  const Coin* next = nullptr;
  for (const auto& c : coins_)
    if (c.tossed && !c.spent && c.sprite && c.sprite->isVisible && c.sprite->y < handY &&
        (!next || c.sprite->y > next->sprite->y))
      next = &c;
  if (!next) return {};
  // The hand is 90 in front of the monkey, and the monkey faces the way it last ran.
  const double cx = next->sprite->x, x = monkeyAt().x;
  const double asRight = cx - 90, asLeft = cx + 90;
  if ((facing_ == Facing::right && std::abs(x - asRight) <= kMonkeyStep) ||
      (facing_ == Facing::left && std::abs(x - asLeft) <= kMonkeyStep))
    return {};
  Run go;
  int taps = 1;
  if (x < asRight - 4) {
    go = Run::right;
    taps = int((asRight - x) / kMonkeyStep);
  } else if (x > asLeft + 4) {
    go = Run::left;
    taps = int((x - asLeft) / kMonkeyStep);
  } else {
    // Under the coin: step out on the nearer side, to come back at it hand first.
    go = x - asRight < asLeft - x ? Run::left : Run::right;
  }
  taps = std::clamp(taps, 1, 6);
  return std::vector<std::string>(taps, go == Run::right ? "rightZone" : "leftZone");
}

}  // namespace
}  // namespace arcade

ENG_REGISTER_SCENE("monkeyRound", arcade::MonkeyRound);
