// Stand-in for the logo screen until the real one lands: the scene exists under its name, so
// that start-up has somewhere to go, and shows only a name-tagged text.
#include "engine/app.h"
#include "engine/display/text.h"
#include "engine/scene.h"

namespace {

class LogoScreenStandIn : public eng::Scene {
 public:
  void create() override {
    view().text({.text = "PALVIRON", .x = app().contentWidth() / 2, .y = app().contentHeight() / 2, .size = 60,
                 .name = "logoStandIn"});
  }
};

}  // namespace

ENG_REGISTER_SCENE("logoScreen", LogoScreenStandIn);
