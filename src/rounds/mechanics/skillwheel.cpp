/*
 * Runs two timed, touch-driven pieces of a round: a spinning wheel whose stopping position gives a
 * multiplier, and a drop-in plaque that shows paged help. For the wheel, start sets up the state
 * and a repeating step, step moves both rings and the sector index together, and stop freezes that
 * index, looks up the multiplier and hands it on once the picture has grown. The plaque goes
 * through show, a landing callback, showPage for each page turn and close, which runs the stored
 * continuation. The flags spinning_, showing_ and open_ decide which touches and calls count, so
 * each must change before any callback that could come back in.
 */
#include "rounds/mechanics/skillwheel.h"

#include "core/gui/GUI.h"
#include "rounds/mechanics/round.h"

namespace rounds {
namespace {

const eng::Color plaqueBlue{0, 0, 0.2f, 1};

}  // namespace

// Maps a sector to its multiplier by upper bounds tested in ascending order, so the order of the
// lines matters. Index 16 fails the first three tests and meets k <= 20, giving 50. Sectors 44 and
// 45 fall through to 25 and join 1 to 3 across the wrap, making one band of five sectors.
int skillMultiplier(int k) {
  if (k <= 3) return 25;
  if (k <= 9) return 100;
  if (k <= 15) return 75;
  if (k <= 20) return 50;
  if (k <= 26) return 25;
  if (k <= 31) return 100;
  if (k <= 37) return 75;
  if (k <= 43) return 50;
  return 25;
}

void SkillWheel::start(SkillWheelOptions o) {
  opts_ = std::move(o);
  auto* gui = core::GUI();
  const double w = scene_.w(), h = scene_.h();
  // Pictures and banner are built on the first start and kept in members. The order of pics is the
  // order of pictures_, which stop relies on when it turns a multiplier into a position.
  if (!started_) {
    struct Pic { const char* path; double pw, ph; };
    const Pic pics[4] = {{"images/25X.png", 159, 63}, {"images/50X.png", 159, 61}, {"images/75X.png", 159, 63},
                         {"images/100X.png", 186, 65}};
    for (const auto& p : pics)
      pictures_.push_back(scene_.view().image(p.path, {.w = p.pw, .h = p.ph, .x = 93, .y = h - 97, .xScale = 0.1,
                                                       .yScale = 0.1, .visible = false, .name = "skillMultiplier"}));
    banner_ = scene_.view().image("images/skillText.png",
                                  {.w = 1030, .h = 115, .x = w / 2, .y = 0, .alpha = 0, .name = "skillText"});
    started_ = true;
  }
  // Angle and index must be reset together, because the result is read from index_ and not from
  // the ring's rotation. Index 1 matches outer angle 0.
  outer_ = 0;
  inner_ = 360;
  index_ = 1;
  multiplier_ = 0;
  spinning_ = true;
  // Without a GUI the rings are skipped, but the timer still runs and the index still advances.
  if (gui) {
    for (auto ring : {gui->skillOuter, gui->skillInner}) {
      if (!ring) continue;
      ring->alpha = 1;
      ring->isVisible = true;
      ring->toFront();
    }
    if (gui->skillOuter) gui->skillOuter->rotation = outer_;
    if (gui->skillInner) {
      gui->skillInner->rotation = inner_;
      gui->skillInner->onTouch([this](const eng::TouchEvent& e) {
        // Acts when the touch begins, since the sector under way at that moment is the result. The
        // spinning_ test ignores further touches.
        if (e.phase == eng::Phase::began && spinning_) stop();
        return true;
      });
    }
  }
  timer_ = scene_.timers.every(30, 0, [this](int) { step(); });
  scene_.tweens.to(banner_, {.time = 2000, .y = h / 2, .alpha = 1, .ease = eng::Ease::outBounce});
}

// Advances angles and index in lockstep, keeping outer_ equal to 8 * (index_ - 1). At index 45 the
// angle is 352; the next step makes 360, which becomes 0 as the index goes from 46 back to 1.
// Changing the 8 degrees or the sector count alone would break this match.
void SkillWheel::step() {
  outer_ += 8;
  if (outer_ >= 360) outer_ = 0;
  inner_ -= 8;
  if (inner_ <= 0) inner_ = 360;
  if (++index_ >= kSkillSectors + 1) index_ = 1;
  if (auto* gui = core::GUI()) {
    if (gui->skillOuter) gui->skillOuter->rotation = outer_;
    if (gui->skillInner) gui->skillInner->rotation = inner_;
  }
  if (index_ % 3 == 0) scene_.playAnywhere("sounds/clickclack.ogg", 0.5);
}

// Settles the result at once but reports it late: multiplier_ is set here, while onStop waits for
// the 2000 ms growth of the picture to complete.
void SkillWheel::stop() {
  if (!spinning_) return;
  // Cleared first, so a second call, even one made from onTouch, returns at the guard above.
  spinning_ = false;
  if (opts_.onTouch) opts_.onTouch();
  scene_.playOn("sounds/bonus.ogg", opts_.bonusChannel);
  timer_.cancel();
  if (auto* gui = core::GUI(); gui && gui->skillInner) gui->skillInner->clearTouchListeners();
  multiplier_ = skillMultiplier(index_);
  // Position in pictures_, which is ordered 25, 50, 75, 100; a multiplier of 75 gives 2. Anything
  // that is not 25, 50 or 75 takes the last picture.
  const int which = multiplier_ == 25 ? 0 : multiplier_ == 50 ? 1 : multiplier_ == 75 ? 2 : 3;
  auto pic = pictures_[static_cast<size_t>(which)];
  if (!pic) return;
  pic->isVisible = true;
  pic->toFront();
  scene_.tweens.to(pic, {.time = 2000, .xScale = 1, .yScale = 1, .ease = eng::Ease::outBounce}, [this, pic] {
    // These fades are started and not waited for, so onStop runs while the picture, rings and
    // banner are still leaving the screen.
    scene_.tweens.to(pic, {.time = 1000, .alpha = 0});
    if (auto* gui = core::GUI())
      for (auto ring : {gui->skillOuter, gui->skillInner})
        if (ring) scene_.tweens.to(ring, {.time = 2000, .alpha = 0});
    if (banner_) scene_.tweens.to(banner_, {.time = 1000, .x = scene_.w() + 200, .y = scene_.h() / 2, .alpha = 0});
    if (opts_.onStop) opts_.onStop(multiplier_);
  });
}

void SkillWheel::fadeBack() {
  if (auto* gui = core::GUI())
    for (auto ring : {gui->skillOuter, gui->skillInner})
      if (ring && ring->isVisible) scene_.tweens.to(ring, {.time = 500, .alpha = 1});
}

void SkillWheel::cleanUp() {
  timer_.cancel();
  spinning_ = false;
  // A wheel that never started has not touched the rings, so it leaves them as they are.
  if (!started_) return;
  if (auto* gui = core::GUI())
    for (auto ring : {gui->skillOuter, gui->skillInner})
      if (ring) {
        // The rings are objects of the GUI, so they are hidden and put back to alpha 1 and
        // rotation 0 rather than removed.
        ring->clearTouchListeners();
        ring->isVisible = false;
        ring->alpha = 1;
        ring->rotation = 0;
      }
}

// ---- Help plaque ----

void HelpPlaque::build() {
  // Makes repeated calls from show harmless: the objects and their listeners are created once and
  // reused.
  if (plaque_) return;
  const double w = scene_.w(), h = scene_.h();
  plaque_ = scene_.view().image("images/helpPlaque.jpg", {.w = 440, .h = 421, .x = w / 2, .y = -400,
                                                          .visible = false, .name = "helpPlaque"});
  title_ = scene_.view().text({.text = " ", .x = w / 2, .y = h / 2 - 170, .w = 400, .size = 22, .color = plaqueBlue,
                               .visible = false, .name = "helpTitle"});
  body_ = scene_.view().text({.text = " ", .x = w / 2, .y = h / 2 + 5, .w = 390, .h = 290, .size = 22,
                              .color = plaqueBlue, .anchorY = 0.5, .visible = false, .name = "helpText"});
  close_ = scene_.view().image("images/closeButton.png", {.w = 150, .h = 50, .x = w / 2, .y = h / 2 + 175,
                                                          .visible = false, .name = "helpClose"});
  // Shares its position with the close control, which works because showPage makes exactly one of
  // the two visible.
  next_ = scene_.view().image("images/nextButton.png", {.w = 200, .h = 74, .x = w / 2, .y = h / 2 + 175,
                                                        .visible = false, .name = "helpNext"});
  close_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::began && open_) close();
    return true;
  });
  next_->onTouch([this](const eng::TouchEvent& e) {
    // page_ counts from 1, so it may grow while it is below the page count; with 3 pages the last
    // turn goes from 2 to 3.
    if (e.phase == eng::Phase::began && open_ && page_ < static_cast<int>(text_.pages.size())) {
      ++page_;
      showPage();
    }
    return true;
  });
}

void HelpPlaque::show(const HelpText& text, std::function<void()> closed) {
  build();
  // Copied because the title and pages are read later, when the plaque has landed and at each page
  // turn.
  text_ = text;
  // Guarantees a first page, so showPage can index page_ - 1 even for a help text without pages.
  if (text_.pages.empty()) text_.pages.push_back(" ");
  closed_ = std::move(closed);
  showing_ = true;
  // Stays false during the drop, so the controls ignore touches until the landing callback sets
  // it.
  open_ = false;
  page_ = 1;
  plaque_->y = -400;
  plaque_->isVisible = true;
  plaque_->toFront();
  scene_.tweens.to(plaque_, {.time = 1000, .y = scene_.h() / 2, .ease = eng::Ease::outBounce}, [this] {
    open_ = true;
    title_->setText(text_.title);
    for (auto t : {title_, body_}) t->toFront();
    title_->isVisible = true;
    showPage();
  });
}

void HelpPlaque::showPage() {
  body_->setSize(text_.size);
  body_->setText(text_.pages[static_cast<size_t>(page_ - 1)]);
  body_->isVisible = true;
  // With two pages, page 1 shows the next control and page 2 the close control; a single page
  // shows close straight away.
  const bool last = page_ >= static_cast<int>(text_.pages.size());
  close_->isVisible = last;
  next_->isVisible = !last;
  close_->toFront();
  next_->toFront();
}

void HelpPlaque::once(bool& flag, const HelpText& text, std::function<void()> continuation) {
  if (flag) {
    if (continuation) continuation();
    return;
  }
  // Set before the plaque is shown, not when it is closed, so another call with the same flag
  // meanwhile goes straight to its continuation.
  flag = true;
  show(text, std::move(continuation));
}

void HelpPlaque::close() {
  // Tests showing_ rather than open_, so a call from the round is accepted before the plaque has
  // landed; a second call does nothing.
  if (!showing_) return;
  open_ = false;
  showing_ = false;
  title_->isVisible = body_->isVisible = close_->isVisible = next_->isVisible = false;
  scene_.tweens.to(plaque_, {.time = 500, .y = -400});
  if (closed_) {
    // Moved out and cleared before the call, so the continuation can call show again and store a
    // new closed_ without it being wiped afterwards.
    auto fn = std::move(closed_);
    closed_ = nullptr;
    fn();
  }
}

void HelpPlaque::cleanUp() {
  open_ = false;
  showing_ = false;
  // Drops the continuation without running it; with showing_ false, a later close does nothing
  // either.
  closed_ = nullptr;
  if (close_) close_->clearTouchListeners();
  if (next_) next_->clearTouchListeners();
}

}  // namespace rounds
