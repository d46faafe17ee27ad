// `continueGame`: asks whether to go on with the game the app was left in, on a plaque with a
// yes and a no zone. Yes goes back to the board (or the island), no drops the game for the menu.
#include "core/gui/GUI.h"
#include "core/sceneframe.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "frontend/common.h"

namespace {

class ContinueGame : public core::GameScene {
 public:
  void create() override {
    w_ = app().contentWidth();
    h_ = app().contentHeight();
    view().image("images/logoScreen.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .name = "logoBackground"});
  }

  void show() override {
    enter(false, 0);
    success_ = loadSound("sounds/success.ogg");
    view().image("images/messagePlaque.jpg", {.w = 660, .h = 280, .x = w_ / 2, .y = h_ / 2, .name = "continuePlaque"});
    view().text({.text = "CONTINUE FROM THE LAST PLAYED GAME?", .x = w_ / 2, .y = h_ / 2, .w = 600, .h = 200,
                 .size = 44, .color = frontend::plaqueBlue, .name = "continueQuestion"});
    yes_ = view().roundedRect({.w = 124, .h = 54, .x = w_ / 2 - 139, .y = h_ / 2 + 74, .alpha = 0.01,
                               .fill = {0, 0.8f, 0.2f, 1}, .radius = 11, .name = "yesZone"});
    no_ = view().roundedRect({.w = 124, .h = 54, .x = w_ / 2 + 128, .y = h_ / 2 + 74, .alpha = 0.01,
                              .fill = {0.7f, 0, 0.2f, 1}, .radius = 11, .name = "noZone"});
    yes_->onTouch([this](const eng::TouchEvent& e) { return answer(e, true); });
    no_->onTouch([this](const eng::TouchEvent& e) { return answer(e, false); });
    armed_ = true;
  }

 private:
  bool answer(const eng::TouchEvent& e, bool yes) {
    if (!armed_) return true;
    if (e.phase != eng::Phase::ended) return true;
    armed_ = false;  // only the first answer counts
    if (yes) {
      yes_->alpha = 0.61;
      gamedata.firstGame = false;  // the board uses the shared display this scene loads
      playFree(success_, vol);
      saveGamedata();
      const bool toIsland = gamedata.levelSelect;
      handOver(toIsland ? "Island" : "levelScreen", 1500, 0, [toIsland] {
        if (!toIsland) core::loadGUI();
      });
    } else {
      playFree(success_, vol);
      no_->alpha = 0.61;
      gamedata.inPlay = false;
      saveGamedata();
      handOver("menu", 1500);
    }
    return true;
  }

  double w_ = 0, h_ = 0;
  eng::Sound success_;
  eng::Ref<eng::RoundedRect> yes_, no_;
  bool armed_ = false;
};

}  // namespace

ENG_REGISTER_SCENE("continueGame", ContinueGame);
