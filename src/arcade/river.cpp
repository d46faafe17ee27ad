/*
 * Runs a river crossing in which a frog rides logs and turtles over four lanes, takes a coin or
 * heart from the far bank and carries it home. A pad press passes through allows() and move() to
 * hop() or sideStep(); board() picks the ride and follow() keeps the frog on it each frame. fall()
 * and bite() end play, ask onLoss whether the frog returns, and if so lead through backToStart()
 * to startPlay(). The inPlay flag gates moves, falls and bites. build() comes first, as the rest
 * relies on what it creates.
 */
#include "arcade/river.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/coinShower.h"

namespace arcade {
namespace {

// Index 0 is a filler, so a picture's number is also its index here and in crocs_[k].
constexpr const char* kCrocPictures[7] = {"", "images/croc1.png", "images/croc2.png", "images/croc3.png",
                                          "images/croc4.png", "images/croc5.png", "images/croc6.png"};
constexpr const char* kLabels[4] = {"", "X20", "X10", "X25"};
// The two sets of a crocodile: facing left (rest croc2, jaws croc3 and croc5) and facing right
// (rest croc1, jaws croc4 and croc6), each in the order the bite cycles through them.
constexpr int kLeftSet[3] = {3, 5, 2}, kRightSet[3] = {4, 6, 1};

}  // namespace

eng::Ref<eng::Image> River::log(int lane) {
  auto& g = gui();
  return lane == 1 ? g.log1 : lane == 2 ? g.log2 : lane == 3 ? g.log3 : g.log4;
}

eng::Ref<eng::Image> River::turtle(int lane) {
  auto& g = gui();
  return (lane == 1 ? g.turtle1 : lane == 2 ? g.turtle2 : lane == 3 ? g.turtle3 : g.turtle4)[1];
}

// Three pictures of one frog. They are moved, turned and scaled together so that any of them can
// be shown next; the position is read from the first.
std::array<eng::Ref<eng::Image>, 3> River::frogs() { return {gui().frog, gui().frog2, gui().frog3}; }

double River::frogX() const { return core::GUI()->frog->x; }
double River::frogY() const { return core::GUI()->frog->y; }

void River::build(RiverOptions o) {
  opts_ = std::move(o);
  auto& g = gui();
  const double w = scene_.w(), h = scene_.h();
  for (auto* pic : {&g.riverBackdrop, &g.topBank, &g.bottomBank, &g.foliage, &g.foliage2, &g.log1, &g.log2, &g.log3,
                    &g.log4})
    if (*pic) (*pic)->isVisible = true;
  // The logs start off-screen, those of lanes 1 and 3 on the left, 2 and 4 on the right.
  for (int lane = 1; lane <= 4; ++lane) log(lane)->x = lane % 2 ? -325 : w + 325;
  for (auto& f : frogs()) {
    f->x = w / 2;
    f->y = h - 200;
    f->rotation = 0;
    f->xScale = f->yScale = 1;
    f->alpha = 1;
    f->isVisible = false;
  }
  g.frog->isVisible = true;
  for (auto& s : g.splash)
    if (s) s->isVisible = false;

  for (int k = 1; k <= 3; ++k) {
    // Prizes stand midway between crocodiles. At w = 1280 the crocodiles are at x = 256, 556, 856
    // and 1156, and the places at 406, 706 and 1006.
    const double x = 0.2 * w + 150 + 300 * (k - 1);
    coins[k].coin = core::makeCoin(scene_.view(), {x, 150}, "riverCoin" + std::to_string(k));
    coins[k].coin->isVisible = true;
    coins[k].coin->play();
    coins[k].label = scene_.view().text({.text = kLabels[k], .x = x, .y = 210, .size = 30, .color = {1, 1, 1, 1},
                                         .name = "riverLabel" + std::to_string(k)});
  }
  heart = scene_.view().image("images/heart.png",
                              {.w = 46, .h = 47, .x = 0.2 * w + 450, .y = 150, .visible = false, .name = "riverHeart"});
  for (int k = 1; k <= 4; ++k) {
    const double x = 0.2 * w + 300 * (k - 1);
    for (int p = 1; p <= 6; ++p)
      crocs_[k][p] = scene_.view().image(kCrocPictures[p], {.w = 150, .h = 152, .x = x, .y = 170, .visible = p == 2,
                                                             .name = "croc" + std::to_string(k) + "_" + std::to_string(p)});
    // Almost transparent, the rectangle only gives mouths() something to hang a sensor body on.
    mouths_[k] = scene_.view().rect({.w = 100, .h = 80, .x = x, .y = 120, .alpha = 0.01, .name = "mouth"});
  }
  eaten_ = scene_.view().image("images/frog.png", {.w = 110, .h = 96, .x = w / 2, .y = h - 200, .xScale = 0.4,
                                                   .yScale = 0.4, .visible = false, .name = "eatenFrog"});
  frogBody(true);
  pads.build({.upDownAlpha = 0.7,
              .allows = [this](Dir d) { return allows(d); },
              .onMove = [this](Dir d) { move(d); }});
}

void River::frogBody(bool on) {
  // The old listener goes first in both cases, so switching the body on again never leaves two
  // listeners reporting one contact.
  contact_.remove();
  if (!on) {
    scene_.app().physics().removeBody(gui().frog);
    return;
  }
  auto body = scene_.bodyFor(gui().frog, {.fixedRotation = false, .tag = "frog"});
  contact_ = body.onCollision([this](const eng::Collision& c) {
    // The sensor's number is the crocodile's index, set in mouths(). The biting_ test keeps a
    // second contact from starting another bite while the first plays out.
    if (c.phase == eng::ContactPhase::began && c.otherTag == "croc" && inPlay && !biting_) bite(int(c.otherNumber));
  });
  scene_.listeners.add(contact_);
}

// Sensors exist only around a visit to the far bank: hop() adds them on the way up and removes
// them on the way down. Repeated calls with the same value do nothing.
void River::mouths(bool on) {
  if (on == mouthsOn_) return;
  mouthsOn_ = on;
  for (int k = 1; k <= 4; ++k) {
    if (on) scene_.bodyFor(mouths_[k], {.type = eng::BodyType::staticBody, .isSensor = true, .tag = "croc", .number = double(k)});
    else scene_.app().physics().removeBody(mouths_[k]);
  }
}

void River::startPlay() {
  inPlay = true;
  // fall() and bite() leave the frame listener running, so a restart after them must not add a
  // second one. Only stopPlay() removes it.
  if (!following_) {
    following_ = true;
    follower_ = scene_.listeners.add(scene_.app().input().onFrame([this](double) { follow(); }));
  }
  if (!forGood_) pads.arm();
}

void River::stopPlay() {
  // Nothing here clears stopped_ again. Timers already running may still fire afterwards, and
  // backToStart() and the bite's steps test it before reviving the frog.
  stopped_ = true;
  inPlay = false;
  following_ = false;
  follower_.remove();
  mouths(false);
  frogBody(false);
  rideLane.reset();
  stepStart_ = -1;
  disarmForGood();
}

void River::disarmForGood() {
  forGood_ = true;
  pads.disarm();
}

void River::hide() {
  pads.hide();
  // Unlike the other methods, this one copes with a GUI that is already gone. It hides the shared
  // pictures only, not those build() made through the scene's view.
  if (auto* g = core::GUI()) {
    for (auto& s : g->splash)
      if (s) s->isVisible = false;
    for (auto* pic : {&g->riverBackdrop, &g->topBank, &g->bottomBank, &g->foliage, &g->foliage2, &g->log1, &g->log2,
                      &g->log3, &g->log4, &g->frog, &g->frog2, &g->frog3})
      if (*pic) (*pic)->isVisible = false;
    for (auto* set : {&g->turtle1, &g->turtle2, &g->turtle3, &g->turtle4})
      for (auto& t : *set)
        if (t) t->isVisible = false;
  }
}

bool River::allows(Dir d) const {
  if (!inPlay || stopped_) return false;
  switch (d) {
    case Dir::up: return row < kFarBank;
    case Dir::down: return row > kNearBank;
    // A step is 100 wide, so from the bank these limits keep the frog between about 310 and 1012.
    case Dir::left: return frogX() > 410;
    case Dir::right: return frogX() < 912;
  }
  return false;
}

void River::move(Dir d) {
  for (auto& f : frogs()) f->rotation = headingOf(d);
  if (d == Dir::up || d == Dir::down) hop(d == Dir::up);
  else sideStep(d == Dir::left);
}

void River::jumpPictures(double every) {
  // frog -> frog2 -> frog3 -> frog2 -> frog
  scene_.timers.every(every, 4, [this](int k) {
    // k runs from 1 to 4, so entry 0 is never used. Four ticks of 50 ms match the 200 ms hop, and
    // four of 100 ms the 400 ms side step.
    const int shown[5] = {0, 2, 3, 2, 1};
    auto f = frogs();
    for (int i = 0; i < 3; ++i) f[i]->isVisible = i + 1 == shown[k];
  });
}

void River::hop(bool up) {
  if (up && row == kFarBank - 1) mouths(true);
  if (!up && row == kFarBank) mouths(false);
  // The row changes at once, not when the tween ends, so board() below already judges the lane
  // being jumped to, using the frog's x at take-off.
  row += up ? 1 : -1;
  jumpPictures(50);
  const std::array<double, 4> lanes{gui().logPos1, gui().logPos2, gui().logPos3, gui().logPos4};
  const double y = rowY(row, lanes, scene_.h());
  for (auto& f : frogs()) scene_.tweens.to(f, {.time = 200, .y = y});
  if (row == kFarBank || row == kNearBank) {
    const double turn = row == kFarBank ? 180 : 0;
    for (auto& f : frogs()) scene_.tweens.to(f, {.time = 500, .rotation = turn});
    // Waits until the 200 ms hop is over, so a prize is taken or handed in with the frog on the
    // bank.
    scene_.timers.after(250, [this] { arrive(); });
  }
  board();
  scene_.timers.after(200, [this] { moveDone(); });
}

// Rows between the banks map to lane row - 1. The frog's distance from the ride's centre is stored
// in offset: with the frog at 640 and a log at 600 it is 40, and follow() puts the frog at 690
// once the log reaches 650.
void River::board() {
  rideLane.reset();
  rideTurtle = false;
  stepStart_ = -1;
  if (row == kNearBank || row == kFarBank) return;
  const int lane = row - 1;
  const double x = frogX();
  // A turtle afloat (or still sinking) is boarded before a log within reach.
  auto t = turtle(lane);
  const bool turtleThere = t && turtleAfloat && turtleAfloat(lane);
  if (turtleThere && boards(x, t->x, kTurtleReach)) {
    rideLane = lane;
    rideTurtle = true;
    offset = x - t->x;
    return;
  }
  if (boards(x, log(lane)->x, kLogReach)) {
    rideLane = lane;
    offset = x - log(lane)->x;
    return;
  }
  fall();
}

void River::sideStep(bool left) {
  jumpPictures(100);
  const double by = left ? -100 : 100;
  if (rideLane) {
    const double reachLeft = rideTurtle ? kTurtleReach : 100, reachRight = rideTurtle ? kTurtleReach : 90;
    // Must be worked out before offset is overwritten, since it judges the step from where the
    // frog stands now.
    const bool falls = stepFalls(offset, left, reachLeft, reachRight);
    stepFrom_ = offset;
    stepTo_ = offset + by;
    stepStart_ = scene_.app().now();
    // The offset takes its final value at once, while follow() blends towards it over 400 ms.
    // Stepping left from 40 goes to -60, and after 100 ms the frog is drawn at 15.
    offset = stepTo_;
    if (falls) {
      fall();
      // No moveDone() is scheduled here: the pads stay off until startPlay() arms them again.
      return;
    }
  } else {
    const double x = frogX() + by;
    for (auto& f : frogs()) sideMove_ = scene_.tweens.to(f, {.time = 400, .x = x});
  }
  scene_.timers.after(400, [this] { moveDone(); });
}

// A hop that ended in the water still gets here through its timer; the inPlay test keeps the pads
// off then.
void River::moveDone() {
  if (inPlay && !forGood_) pads.arm();
}

void River::follow() {
  if (!inPlay) return;
  auto f = frogs();
  if (rideLane) {
    auto ride = rideTurtle ? turtle(*rideLane) : log(*rideLane);
    double off = offset;
    if (stepStart_ >= 0) {
      const double t = (scene_.app().now() - stepStart_) / 400;
      if (t >= 1) stepStart_ = -1;
      else off = stepFrom_ + (stepTo_ - stepFrom_) * t;
    }
    for (auto& p : f) p->x = ride->x + off;
  }
  // Read after the ride has moved the frog, so the crocodiles, the carried prize and the edge test
  // all use this frame's position.
  const double x = frogX();
  // While a bite plays, the crocodiles' pictures belong to its timers and must not be reset here.
  if (!biting_)
    for (int k = 1; k <= 4; ++k) {
      const bool right = x > mouths_[k]->x;
      crocs_[k][1]->isVisible = right;
      crocs_[k][2]->isVisible = !right;
    }
  // While bringing_ is set, the tween started in take() moves the prize; writing its position here
  // would fight it.
  if (carried == Carry::coin && coins[carriedPlace].coin && !bringing_) {
    coins[carriedPlace].coin->x = x + 50;
    coins[carriedPlace].coin->y = frogY() + 50;
  }
  if (carried == Carry::heart && !bringing_) {
    heart->x = x + 50;
    heart->y = frogY() + 50;
  }
  const double w = scene_.w();
  if (x < 100 || x > w - 100) {
    rideLane.reset();
    fall();
  }
}

void River::arrive() {
  if (!inPlay) return;
  scene_.playOn("sounds/frog.ogg", 7);
  if (row == kFarBank && carried == Carry::none) take();
  else if (row == kNearBank && carried != Carry::none) {
    // Copied and cleared before the callback, so onBank sees empty hands and may restock the prize
    // without follow() dragging it along.
    const Carry what = carried;
    const int place = carriedPlace;
    carried = Carry::none;
    carriedPlace = 0;
    if (opts_.onBank) opts_.onBank(what, place);
  }
}

void River::take() {
  // Place 0 means no prize spot is near. Where a coin and the heart share a place, the coin is
  // taken first.
  const int k = placeAt(frogX(), scene_.w());
  if (k == 0) return;
  auto& c = coins[k];
  eng::Ref<eng::DisplayObject> prize;
  if (c.standing) {
    c.standing = false;
    carried = Carry::coin;
    carriedPlace = k;
    c.label->isVisible = false;
    prize = c.coin;
    scene_.playOn("sounds/coinFlip.ogg", 11);
  } else if (heartPlace == k) {
    heartPlace = 0;
    carried = Carry::heart;
    carriedPlace = k;
    prize = heart;
  } else {
    return;
  }
  bringing_ = true;
  scene_.tweens.to(prize, {.time = 1000, .x = frogX() + 50, .y = frogY() + 50, .xScale = 0.3, .yScale = 0.3},
                   [this] { bringing_ = false; });
}

// Undoes what take() and fall() changed: position, the 0.3 scale, visibility and the label.
void River::restockCoin(int k) {
  auto& c = coins[k];
  const double x = 0.2 * scene_.w() + 150 + 300 * (k - 1);
  c.coin->x = x;
  c.coin->y = 150;
  c.coin->xScale = c.coin->yScale = 1;
  c.coin->alpha = 1;
  c.coin->isVisible = true;
  c.coin->play();
  c.label->isVisible = true;
  c.standing = true;
}

void River::restockHeart(int k) {
  heart->x = 0.2 * scene_.w() + 150 + 300 * (k - 1);
  heart->y = 150;
  heart->xScale = heart->yScale = 1;
  heart->alpha = 1;
  heart->isVisible = true;
  heartPlace = k;
}

void River::fall() {
  // Several paths can report the same fall; as inPlay is cleared below, only the first has any
  // effect.
  if (!inPlay) return;
  scene_.playOn("sounds/splash.ogg", 9);
  bringing_ = false;
  if (carried == Carry::coin) {
    coins[carriedPlace].coin->isVisible = false;
  } else if (carried == Carry::heart) {
    if (opts_.heartBackAfterFall) {
      heartPlace = carriedPlace;
      scene_.tweens.to(heart, {.time = 1000, .x = 0.2 * scene_.w() + 450, .y = 200, .xScale = 1, .yScale = 1});
    } else {
      heart->isVisible = false;
    }
  }
  carried = Carry::none;
  carriedPlace = 0;
  inPlay = false;
  rideLane.reset();
  stepStart_ = -1;
  pads.disarm();
  // The callback's argument is false for a fall and true for a bite. Its result decides whether
  // the frog returns, and without a callback it does.
  const bool comesBack = !opts_.onLoss || opts_.onLoss(false);
  auto& g = gui();
  scene_.timers.every(200, 10, [this, comesBack](int k) {
    auto& sp = gui().splash;
    if (k == 2) {
      // Where the frog has come down, its hop over.
      const eng::Vec2 at{frogX(), frogY()};
      for (auto& s : sp) {
        if (!s) continue;
        s->x = at.x;
        s->y = at.y;
        s->isVisible = false;
      }
      if (sp[1]) sp[1]->isVisible = true;
    } else if (k >= 3 && k <= 9) {
      // Moves on one splash picture a tick: tick 3 swaps 1 for 2, tick 9 swaps 7 for 8. Tick 10,
      // at 2000 ms, clears the last and restocks, 200 ms before the frog is back.
      if (sp[k - 2]) sp[k - 2]->isVisible = false;
      if (sp[k - 1]) sp[k - 1]->isVisible = true;
    } else if (k == 10) {
      if (sp[8]) sp[8]->isVisible = false;
      if (comesBack && opts_.restock) opts_.restock();
    }
  });
  fading_ = {scene_.tweens.to(g.frog, {.time = 2200, .xScale = 0.4, .yScale = 0.4, .alpha = 0}),
             scene_.tweens.to(g.frog2, {.time = 2000, .xScale = 0.4, .yScale = 0.4, .alpha = 0}),
             scene_.tweens.to(g.frog3, {.time = 2000, .xScale = 0.4, .yScale = 0.4, .alpha = 0})};
  if (comesBack) scene_.timers.after(2200, [this] { backToStart(); });
}

void River::backToStart() {
  if (stopped_) return;
  // The frog's fade lasts as long as the wait for this call, so it is cancelled before scale and
  // alpha are reset, lest a late step overwrite them.
  for (auto& t : fading_) t.cancel();
  const double w = scene_.w(), h = scene_.h();
  for (auto& f : frogs()) {
    f->x = w / 2;
    f->y = h - 200;
    f->rotation = 0;
    f->xScale = f->yScale = 1;
    f->alpha = 1;
    f->isVisible = false;
  }
  gui().frog->isVisible = true;
  row = kNearBank;
  rideLane.reset();
  mouths(false);
  // Comes last: inPlay turns true only once the frog is off the far bank and the mouths are gone.
  startPlay();
}

void River::bite(int k) {
  biting_ = true;
  bringing_ = false;
  if (carried == Carry::coin) coins[carriedPlace].coin->isVisible = false;
  carried = Carry::none;
  carriedPlace = 0;
  // A bite takes the heart off the far bank, carried or not.
  heart->isVisible = false;
  // Cleared before restock(), so a heart the callback puts back stays there.
  heartPlace = 0;
  if (opts_.restock) opts_.restock();
  // The frog's body is removed in this later step, not inside the collision callback that called
  // bite().
  scene_.timers.after(100, [this, k] {
    if (stopped_) return;
    inPlay = false;
    rideLane.reset();
    frogBody(false);
    pads.disarm();
    const bool comesBack = !opts_.onLoss || opts_.onLoss(true);
    const double cx = mouths_[k]->x, cy = 170;
    const bool left = frogX() < cx;
    const int* set = left ? kLeftSet : kRightSet;
    const double tx = left ? cx - 50 : cx + 50;
    eaten_->x = tx;
    eaten_->y = cy + 6;
    eaten_->alpha = 1;
    for (int p = 1; p <= 6; ++p) crocs_[k][p]->isVisible = p == set[0];
    for (auto& f : frogs())
      scene_.tweens.to(f, {.time = 500, .x = tx, .xScale = 0.4, .yScale = 0.4}, [this, f] {
        // All three tweens finish here, but only the first picture's may start the swallowing, or
        // it would play three times.
        if (f != gui().frog) return;
        for (auto& p : frogs()) p->isVisible = false;
        eaten_->isVisible = true;
        scene_.tweens.to(eaten_, {.time = 250, .alpha = 0});
        scene_.playOn("sounds/crunch.ogg", 10);
      });
    scene_.timers.every(400, 6, [this, k, set](int n) {
      // Six ticks run through the set twice: 3, 5, 2, 3, 5, 2 when facing left. The last picture
      // is the one at rest.
      const int shown = set[(n - 1) % 3];
      for (int p = 1; p <= 6; ++p) crocs_[k][p]->isVisible = p == shown;
    });
    scene_.timers.after(3000, [this, comesBack] {
      eaten_->isVisible = false;
      eaten_->alpha = 1;
      biting_ = false;
      if (!comesBack || stopped_) return;
      // inPlay is still false here, so a contact with a mouth cannot start a new bite before
      // backToStart() removes the sensors.
      frogBody(true);
      backToStart();
    });
  });
}

void River::turtleDived(int lane) {
  // A frog on the same lane's log is left alone, and an empty rideLane equals no lane.
  if (inPlay && rideLane == lane && rideTurtle) {
    rideLane.reset();
    fall();
  }
}

// The margin demands a landing nearer the centre than board() does, leaving room for drift. With
// 30, a log's reach shrinks by 30 and a turtle's by 15.
bool River::rideInReach(int lane, double margin) {
  const double x = frogX();
  if (turtleAfloat && turtleAfloat(lane) && boards(x, turtle(lane)->x, kTurtleReach - margin / 2)) return true;
  return boards(x, log(lane)->x, kLogReach - margin);
}

// Picks the next pad button for a crossing, by name; an empty list means wait. From row r, up
// leads to lane r and down to lane r - 2, hence the arguments to rideInReach().
std::vector<std::string> River::crossingMove() {
  if (!inPlay || !pads.armed()) return {};
  const bool carrying = carried != Carry::none;
  const double x = frogX(), w = scene_.w();
  // Forward: up towards the prizes, or down towards home with one.
  if (!carrying && row < kFarBank - 1 && rideInReach(row, 30)) return {"upButton"};
  if (!carrying && row == kFarBank - 1) {
    // Up only between two crocodiles, clear of both mouths, where a prize stands.
    const int k = placeAt(x, w);
    const double centre = 0.2 * w + 150 + 300 * (k - 1);
    // Neighbouring crocodiles are 150 from the centre and their mouths reach 50 to each side, so
    // within 40 the frog's middle stays at least 60 clear.
    if (k > 0 && (coins[k].standing || heartPlace == k) && std::abs(x - centre) < 40) return {"upButton"};
  }
  if ((carrying || row == kFarBank) && row > kNearBank)
    if (row == 2 || (row > 2 && rideInReach(row - 2, 30))) return {"downButton"};
  if (row == kNearBank && !carrying) {
    // Back to the middle of the bank before setting out again.
    if (x > 1011 && x > 410) return {"leftButton"};
    if (x < 411 && x < 912) return {"rightButton"};
  }
  if (row == kNearBank || row == kFarBank) return {};
  // Riding towards an edge with nowhere to go: retreat a lane, or step back against the drift.
  const int lane = row - 1;
  // Lanes 1 and 3 are taken to drift right, in line with their logs starting off the left side in
  // build().
  const bool rightward = lane % 2 == 1;
  // At w = 1280 this acts beyond 950, well before the frog is lost at 1180 in follow().
  const bool nearEdge = rightward ? x > w - 330 : x < 330;
  if (!nearEdge) return {};
  const int back = carrying ? row : row - 2;  // the lane behind, away from where the frog heads
  if (back >= 1 && back <= 4 && rideInReach(back, 30)) return {carrying ? "upButton" : "downButton"};
  // The same reaches as in sideStep(), so a step suggested here is one that stays on the ride.
  const double left = rideTurtle ? kTurtleReach : 100, right = rideTurtle ? kTurtleReach : 90;
  if (rightward && x > 410 && !stepFalls(offset, true, left, right)) return {"leftButton"};
  if (!rightward && x < 912 && !stepFalls(offset, false, left, right)) return {"rightButton"};
  return {};
}

}  // namespace arcade
