// A small scene that exercises the platform layer while the game's own scenes are being written:
// pictures, text, shapes, a sprite, a transition, a timer, touches and a sound.
#include "engine/app.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace {

// create() lays down only the backdrop, and show() adds the rest on top of it. The names given to
// the pieces let a test find or tap them.
class Demo : public eng::Scene {
 public:
  int taps = 0;
  void create() override {
    auto& v = view();
    double w = app().contentWidth(), h = app().contentHeight();
    v.rect({.w = w, .h = h, .x = w / 2, .y = h / 2, .fill = eng::Color::hex("#0B1440"), .name = "backdrop"});
  }
  void show() override {
    auto& v = view();
    double w = app().contentWidth();
    v.roundedRect({.w = 500, .h = 160, .x = w / 2, .y = 200, .fill = eng::Color::hex("#E8B931"),
                   .stroke = eng::Color::hex("#7A4B0B"), .strokeWidth = 4, .radius = 24, .name = "plaque"});
    v.text({.text = "PALVIRON DEMO", .x = w / 2, .y = 200, .size = 60, .color = {0, 0, 0.2f, 1}, .name = "title"});
    v.text({.text = "A longer line of text that wraps inside its box", .x = w / 2, .y = 420, .w = 400,
            .size = 32, .name = "wrapped"});
    // The fixture's red.png is 64 by 32 pixels, so this size draws it at double scale. The blue
    // picture below gives no size.
    auto red = v.image("images/red.png", {.w = 128, .h = 64, .x = 200, .y = 600, .name = "red"});
    v.image("images/blue.png", {.x = 1200, .y = 600, .rotation = 20, .name = "blue"});
    v.circle({.x = 700, .y = 650, .fill = eng::Color::hex("#22D3EE"), .radius = 50, .name = "disc"});
    v.polygon({{0, 0}, {60, 0}, {30, 50}}, {.x = 900, .y = 650, .fill = eng::Color::hex("#EC4899"), .name = "tri"});
    v.line({{100, 760}, {400, 740}, {700, 770}}, 6, eng::Color::hex("#34D399"), "squiggle");
    // The sheet is one row of three 40 by 40 frames, and start 1 with count 3 runs through all of
    // them.
    auto coin = v.sprite({"images/sheet.png", 40, 40, 3}, {{.name = "spin", .start = 1, .count = 3, .time = 300}},
                         {.x = 1000, .y = 300, .name = "coin"});
    coin->play();
    // The picture starts at x 200 and ends at 400, so a test can read its position before, during
    // and after the move.
    tweens.to(red, {.time = 1000, .x = 400, .ease = eng::Ease::outBounce});
    // Nearly invisible, and 80 high around y 300: it covers 260 to 340 and overlaps the bottom 20
    // units of the plaque.
    auto button = v.rect({.w = 200, .h = 80, .x = w / 2, .y = 300, .alpha = 0.01, .name = "button"});
    // The sound is loaded on the tap, so building the scene does not touch the audio file.
    button->onTap([this](const eng::TouchEvent&) {
      ++taps;
      click_ = app().audio().loadSound("sounds/click.wav");
      app().audio().play(click_);
      return true;
    });
  }

 private:
  // Held by the scene so that the handle outlasts the tap handler that loads it.
  eng::Sound click_;
};

class Demo2 : public eng::Scene {
 public:
  void create() override { view().text({.text = "SECOND", .x = 711, .y = 400, .size = 40, .name = "second"}); }
};

}  // namespace

ENG_REGISTER_SCENE("demo", Demo);
ENG_REGISTER_SCENE("demo2", Demo2);
