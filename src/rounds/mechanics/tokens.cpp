/*
 * Handles the spending of pass, clue and extra-time tokens during a round, along with the pointing
 * fingers and the animated clue flight tied to them. Tokens::configure arms the kinds held, open
 * and close toggle their touch areas, and each spend checks its conditions, lowers the count in
 * the scene's slot copy and calls the round's own callback. Extra time and clues finish later,
 * through restartAfterTime and flightEnded, which reopen areas if the item is still in play. The
 * flag decided_ ties these paths together: a pass or the round sets it, newItem clears it, and
 * while it is set no spend is accepted.
 */
#include "rounds/mechanics/tokens.h"

#include <cmath>

#include "core/gui/GUI.h"
#include "core/hint.h"
#include "rounds/mechanics/round.h"

namespace rounds {

// ---- Tutorial ----

void Tutorial::configure() {
  // Both flags start equal, but release clears on_ alone, so atEntry_ keeps the answer for after
  // the clean-up.
  on_ = atEntry_ = scene_.gd().hint;
  if (on_) core::hint::load();
}

void Tutorial::show(Finger f) {
  if (!on_) return;
  auto& h = core::hint::load();
  auto put = [f] {
    auto& m = core::hint::load();
    // Checked again at the moment of showing, because in the delayed case 500 ms have passed and
    // another finger may be up.
    if (m.finger) return;
    switch (f) {
      case Finger::pass: m.pass(); break;
      case Finger::clue: m.clue(); break;
      case Finger::clue2: m.clue2(); break;
      case Finger::time: m.time(); break;
      case Finger::button: m.button(); break;
    }
  };
  // At most one finger waits at a time; a newer request replaces the one still pending.
  pending_.cancel();
  if (h.finger) {
    h.cleanUP();
    pending_ = scene_.timers.after(500, put);
  } else {
    put();
  }
}

void Tutorial::remove() {
  pending_.cancel();
  // Asks loaded() first, so that removing a finger does not itself load the module.
  if (on_ && core::hint::loaded()) core::hint::load().cleanUP();
}

bool Tutorial::showing() const { return on_ && core::hint::loaded() && bool(core::hint::load().finger); }

bool Tutorial::release() {
  pending_.cancel();
  const bool was = on_ && core::hint::loaded();
  if (was) core::hint::release();
  // Turns later show, remove and showing calls into no-ops and makes a second release return
  // false.
  on_ = false;
  return was;
}

// ---- Clue paths and the flight ----

std::optional<std::vector<eng::Vec2>> loadCluePath(const eng::Files& files, const std::string& name) {
  auto text = files.read(eng::Dir::documents, name);
  if (!text) return std::nullopt;
  // Parsing with exceptions off yields a discarded value for malformed text, which the next line
  // turns into nullopt.
  auto j = eng::Json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) return std::nullopt;
  std::vector<eng::Vec2> points;
  for (const auto& p : j) {
    // One bad point rejects the whole file rather than being skipped, so a path is never flown
    // with a gap.
    if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
      return std::nullopt;
    points.push_back({p["x"].get<double>(), p["y"].get<double>()});
  }
  if (points.size() < 3) return std::nullopt;
  return points;
}

double flightRotation(eng::Vec2 a, eng::Vec2 b) {
  // A step to the right, (0,0) to (10,0), gives 0 + 90 = 90. Two equal points also give 90, as
  // atan2(0, 0) is 0.
  double deg = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI + 90.0;
  deg = std::fmod(deg, 360.0);
  // fmod keeps the sign of its input, so negatives are lifted here: (0,0) to (-10,-10) gives -135
  // + 90 = -45, which becomes 315.
  if (deg < 0) deg += 360.0;
  return deg;
}

void ClueFlight::start(const std::vector<eng::Vec2>& path, std::function<void()> ended) {
  // Must come before ended_ is replaced, so that a flight still running ends with its own callback
  // and not the new one.
  stop();
  ended_ = std::move(ended);
  const int n = static_cast<int>(path.size());
  if (n < 3) {
    if (ended_) {
      auto fn = std::move(ended_);
      ended_ = nullptr;
      fn();
    }
    return;
  }
  running_ = true;
  auto& view = scene_.view();
  // Builds pictures for points 1 to n - 1; the last point serves just as the direction of the
  // final token. All tokens exist from the start, hidden, and the flight is made by showing them
  // in turn.
  for (int i = 1; i <= n - 1; ++i) {
    const auto& p = path[static_cast<size_t>(i - 1)];
    stars_.push_back(view.image("images/stars.png", {.w = 50, .h = 67, .x = p.x, .y = p.y, .alpha = 0,
                                                     .visible = i > 2, .name = "clueStar"}));
    tokens_.push_back(view.image("images/clueTokenL.png",
                                 {.w = 148, .h = 148, .x = p.x, .y = p.y,
                                  .rotation = flightRotation(p, path[static_cast<size_t>(i)]), .visible = false,
                                  .name = "clueFlight"}));
  }
  // With n = 5 there are four tokens. Ticks 1 and 2 show tokens 2 and 3, tick 3 shows token 4 and
  // starts the closing fade, and tick 4 gives j = 5 and returns.
  timer_ = scene_.timers.every(20, n - 1, [this, n](int f) {
    const int j = f + 1;  // the flight starts at point 2
    if (j > n - 1) return;
    auto token = tokens_[static_cast<size_t>(j - 1)];
    auto before = tokens_[static_cast<size_t>(j - 2)];
    if (token) {
      token->isVisible = true;
      token->toFront();
    }
    if (j < n - 1) {
      // The previous token is hidden when the 20 ms star fade completes, not at once, so two
      // tokens overlap briefly and the motion has no blank moment.
      moves_.push_back(scene_.tweens.to(stars_[static_cast<size_t>(j - 1)], {.time = 20, .alpha = 1}, [before] {
        if (before) before->isVisible = false;
      }));
    } else {
      if (before) before->isVisible = false;
      // The fade of the last token ends the flight: its completion calls finish, which removes the
      // pictures and runs the callback.
      moves_.push_back(scene_.tweens.to(token, {.time = 2000, .alpha = 0}, [this] { finish(); }));
    }
  });
}

// Shared ending for a flight that ran out and one cut short by stop.
void ClueFlight::finish() {
  // The timer and tweens are cancelled before the vectors are cleared, because a tick indexes
  // tokens_ and stars_.
  timer_.cancel();
  for (auto& m : moves_) m.cancel();
  moves_.clear();
  for (auto& t : tokens_)
    if (t) t->removeSelf();
  for (auto& s : stars_)
    if (s) s->removeSelf();
  tokens_.clear();
  stars_.clear();
  const bool was = running_;
  running_ = false;
  if (was && ended_) {
    // running_ is already false and the callback is moved out, so it may start another flight from
    // within.
    auto fn = std::move(ended_);
    ended_ = nullptr;
    fn();
  }
}

void ClueFlight::stop() {
  if (!running_) return;
  finish();
}

// ---- Tokens ----

namespace {

// Gives an empty reference when there is no GUI, which callers test before use.
eng::Ref<eng::Rect> area(TokenKind k) {
  auto* gui = core::GUI();
  if (!gui) return {};
  switch (k) {
    case TokenKind::pass: return gui->passButton;
    case TokenKind::clue: return gui->clueButton;
    default: return gui->timeButton;
  }
}

// Relies on the enum order pass, clue, time to index the three entries of armed_.
int idx(TokenKind k) { return static_cast<int>(k); }

}  // namespace

Tokens::Tokens(RoundScene& scene, RoundClock& clock, Tutorial& tutorial)
    : scene_(scene), clock_(clock), tutorial_(tutorial), flight_(scene) {}

void Tokens::configure(TokenOptions o) {
  opts_ = std::move(o);
  auto& mine = scene_.slotCopy();
  auto* gui = core::GUI();
  if (scene_.bonusGame()) {
    if (gui && gui->cluesLocked) gui->cluesLocked->isVisible = true;
    if (gui && gui->timeLocked) gui->timeLocked->isVisible = true;
    // Returns before anything is armed, so open refuses each kind for a bonus game.
    return;
  }
  // Arming is settled here from the counts held at entry. Later spends lower the count and leave
  // armed_ alone, which is why open tests both.
  armed_[idx(TokenKind::pass)] = opts_.armPass && mine.Pass > 0;
  armed_[idx(TokenKind::clue)] = opts_.armClue && mine.clue > 0;
  armed_[idx(TokenKind::time)] = opts_.armTime && mine.timeRewind > 0;
  if (!opts_.clueUsable) lock(TokenKind::clue, true);
  if (!opts_.timeUsable) lock(TokenKind::time, true);
  if (auto a = area(TokenKind::pass); a && armed_[idx(TokenKind::pass)])
    a->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) spendPass();
      return true;
    });
  if (auto a = area(TokenKind::clue); a && armed_[idx(TokenKind::clue)])
    a->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began) spendClue();
      return true;
    });
  if (auto a = area(TokenKind::time); a && armed_[idx(TokenKind::time)]) {
    a->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) spendTime();
      return true;
    });
    // Keeps the index inside the icon table. When no icon fits, timeXL_ stays empty and spendTime
    // waits on a timer instead of the picture.
    if (gui && mine.timeRewind >= 1 && mine.timeRewind <= core::kTimeCap && gui->timeToken[mine.timeRewind]) {
      auto icon = gui->timeToken[mine.timeRewind];
      timeXL_ = scene_.view().image("images/timeXL.png", {.w = 150, .h = 398, .x = icon->x, .y = icon->y,
                                                          .xScale = 0.2, .yScale = 0.2, .visible = false,
                                                          .name = "timeXL"});
    }
  }
}

void Tokens::open(TokenKind k) {
  auto& mine = scene_.slotCopy();
  const int held = k == TokenKind::pass ? mine.Pass : k == TokenKind::clue ? mine.clue : mine.timeRewind;
  if (!armed_[idx(k)] || held <= 0) return;
  if (k == TokenKind::clue && !opts_.clueUsable) return;
  if (k == TokenKind::time && !opts_.timeUsable) return;
  if (auto a = area(k)) a->isVisible = true;
  if (k == TokenKind::clue) lock(TokenKind::clue, false);
}

void Tokens::close(TokenKind k) {
  if (auto a = area(k)) a->isVisible = false;
}

bool Tokens::isOpen(TokenKind k) const {
  auto a = area(k);
  // Visibility alone is not enough: the areas belong to the GUI, so one may be visible without
  // this round having armed it.
  return armed_[idx(k)] && a && a->isVisible;
}

void Tokens::closeAll() {
  close(TokenKind::pass);
  close(TokenKind::clue);
  close(TokenKind::time);
}

void Tokens::openAtClockStart(bool pass, bool clue, bool time) {
  // Clears decided_ first, so that a spend on the areas opened below is accepted.
  newItem();
  if (pass) open(TokenKind::pass);
  if (clue) open(TokenKind::clue);
  if (time) open(TokenKind::time);
}

void Tokens::newItem() {
  decided_ = false;
  passedInAnim_ = false;
}

void Tokens::lock(TokenKind k, bool shown) {
  auto* gui = core::GUI();
  if (!gui) return;
  auto& mine = scene_.slotCopy();
  if (k == TokenKind::clue && gui->cluesLocked) gui->cluesLocked->isVisible = shown && mine.clue > 0;
  if (k == TokenKind::time && gui->timeLocked) gui->timeLocked->isVisible = shown && mine.timeRewind > 0;
}

void Tokens::spendPass() {
  auto& mine = scene_.slotCopy();
  // decided_ also blocks a pass after the round has settled the item, even if the area is still
  // visible.
  if (!isOpen(TokenKind::pass) || mine.Pass <= 0 || decided_) return;
  tutorial_.remove();
  scene_.end.addStat(12, 1);
  if (opts_.passCountsStepsLeft) scene_.end.addStat(10, clock_.stepsLeft());
  clock_.stop();
  if (int ch = clock_.options().countdownChannel; ch > 0) {
    if (opts_.passCountdownFadeMs > 0) scene_.app().audio().fadeOut(ch, opts_.passCountdownFadeMs);
    else scene_.app().audio().stop(ch);
  }
  closeAll();
  scene_.playOn("sounds/pass.ogg", opts_.passChannel, opts_.passVolume, opts_.passStopsChannelFirst);
  if (auto* gui = core::GUI(); gui && mine.Pass <= core::kPassCap)
    if (auto icon = gui->passToken[mine.Pass]) scene_.tweens.to(icon, {.time = 2000, .alpha = 0});
  mine.Pass -= 1;
  // Set before onPass, because that callback may put the next item in play through newItem;
  // setting it afterwards would leave the new item decided and refuse its spends.
  decided_ = true;
  if (timeAnim_) passedInAnim_ = true;
  if (opts_.onPass) opts_.onPass();
}

// Runs the clock back while the picture flies, and leaves the restart to restartAfterTime. The
// clue and time areas are closed for that period, so neither can be spent in it; the pass area may
// stay open, which is why passedInAnim_ exists.
void Tokens::spendTime() {
  auto& mine = scene_.slotCopy();
  if (!isOpen(TokenKind::time) || mine.timeRewind <= 0 || clock_.position() <= 1 || decided_) return;
  tutorial_.remove();
  if (opts_.timeCountsInStats) scene_.end.addStat(12, 1);
  close(TokenKind::clue);
  close(TokenKind::time);
  if (!opts_.passOpenDuringExtraTime) close(TokenKind::pass);
  if (opts_.onExtraTime) opts_.onExtraTime();
  if (int ch = clock_.options().countdownChannel; ch > 0 && scene_.app().audio().isChannelActive(ch))
    scene_.app().audio().stop(ch);
  scene_.playOn("sounds/rewind.ogg", opts_.rewindChannel);
  // The clock, any earlier run-back and the alarm are halted before the new run-back begins
  // further down.
  clock_.stop();
  clock_.cancelRunBack();
  clock_.stopAlarm();
  auto* gui = core::GUI();
  if (gui && mine.timeRewind <= core::kTimeCap && gui->timeToken[mine.timeRewind])
    gui->timeToken[mine.timeRewind]->isVisible = false;
  mine.timeRewind -= 1;
  timeAnim_ = true;
  clock_.runBack();
  if (!timeXL_) {
    // Waits as long as the three picture stages would, 1000 + 2000 + 2000 = 5000 ms with the
    // default options, so the clock restarts at the same time without a picture.
    scene_.timers.after(1000 + opts_.timeTurnBackMs + opts_.timeFadeMs, [this] { restartAfterTime(); });
    return;
  }
  auto pic = timeXL_;
  pic->toFront();
  pic->alpha = 1;
  pic->isVisible = true;
  scene_.tweens.to(pic, {.time = 1000, .x = scene_.w() / 2, .y = scene_.h() / 2, .xScale = 1, .yScale = 1,
                         .rotation = 180},
                   [this, pic] {
                     scene_.tweens.to(pic, {.time = opts_.timeTurnBackMs, .rotation = 0, .ease = eng::Ease::outBounce},
                                      [this, pic] {
                                        scene_.tweens.to(pic, {.time = opts_.timeFadeMs, .alpha = 0},
                                                         [this] { restartAfterTime(); });
                                      });
                   });
}

void Tokens::restartAfterTime() {
  timeAnim_ = false;
  // A pass or a decision made during the animation has ended the item, so neither the clock nor
  // the areas come back.
  if (passedInAnim_ || decided_) return;
  clock_.start();
  if (opts_.onRestart) opts_.onRestart();
  auto& mine = scene_.slotCopy();
  auto* gui = core::GUI();
  if (mine.timeRewind > 0) {
    // Moves the picture onto the icon of the next token to be spent: from 3 held, one is gone and
    // it now sits on icon 2, small, upright and hidden for another use.
    if (timeXL_ && gui && mine.timeRewind <= core::kTimeCap && gui->timeToken[mine.timeRewind]) {
      auto icon = gui->timeToken[mine.timeRewind];
      timeXL_->x = icon->x;
      timeXL_->y = icon->y;
      timeXL_->xScale = timeXL_->yScale = 0.2;
      timeXL_->rotation = 0;
      timeXL_->alpha = 1;
      timeXL_->isVisible = false;
    }
    open(TokenKind::time);
  }
  if (mine.clue > 0) open(TokenKind::clue);
  // The pass area is reopened here just for rounds that closed it in spendTime; otherwise it was
  // left alone.
  if (!opts_.passOpenDuringExtraTime && mine.Pass > 0) open(TokenKind::pass);
}

void Tokens::spendClue() {
  auto& mine = scene_.slotCopy();
  if (!armed_[idx(TokenKind::clue)] || mine.clue <= 0 || !opts_.clueUsable || decided_ || !isOpen(TokenKind::clue))
    return;
  // Extra time is shut for the length of the flight and comes back through flightEnded; the clock
  // itself is not stopped.
  close(TokenKind::time);
  close(TokenKind::clue);
  scene_.end.addStat(12, 1);
  if (tutorial_.showing()) {
    tutorial_.remove();
    if (opts_.fingerAfterClue) {
      // Copied out so the delayed call holds the finger itself and does not read opts_ 500 ms
      // later.
      Finger f = *opts_.fingerAfterClue;
      scene_.timers.after(500, [this, f] { tutorial_.show(f); });
    }
  }
  scene_.playOn("sounds/pass.ogg", opts_.clueChannel, opts_.clueVolume);
  auto* gui = core::GUI();
  const int held = mine.clue;
  if (gui && held <= core::kClueCap && gui->clueToken[held]) gui->clueToken[held]->isVisible = false;
  std::optional<std::vector<eng::Vec2>> path;
  if (opts_.cluePath) {
    // Asked with the count before spending, so each held count can have its own path. An empty
    // name or an unusable file leaves path unset, and the clue is still spent.
    const std::string file = opts_.cluePath(held);
    if (!file.empty()) path = loadCluePath(scene_.app().files(), file);
  }
  mine.clue -= 1;
  if (path) flight_.start(*path, [this] { flightEnded(); });
  if (opts_.onClue) opts_.onClue();
  // Without a flight the ending is run by hand, after onClue, so extra time reopens once the
  // round's own help has been started.
  if (!path) flightEnded();
}

void Tokens::flightEnded() {
  // The round's inPlay, when set, replaces the default test entirely, including the check of
  // decided_.
  const bool playing = opts_.inPlay ? opts_.inPlay() : (!decided_ && clock_.running());
  if (playing && scene_.slotCopy().timeRewind > 0) open(TokenKind::time);
}

void Tokens::stopFlight() { flight_.stop(); }

void Tokens::cleanUp() {
  // Disarmed and decided before the flight is stopped, because stopping runs flightEnded, which
  // would otherwise be able to reopen the time area.
  armed_[0] = armed_[1] = armed_[2] = false;
  decided_ = true;
  flight_.stop();
  for (TokenKind k : {TokenKind::pass, TokenKind::clue, TokenKind::time})
    if (auto a = area(k)) {
      a->clearTouchListeners();
      a->isVisible = false;
    }
  if (timeXL_) timeXL_->isVisible = false;
}

}  // namespace rounds
