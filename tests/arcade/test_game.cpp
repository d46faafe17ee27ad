// The frame's test game: nothing of its own but points given by the test, a 100 ms tick and,
// when asked, the direction pads.
#include <memory>

#include "fixture.h"

namespace arcade_test {
namespace {

class TestGame : public arcade::SideGame {
 public:
  void show() override {
    enterSideGame({.title = "TEST GAME",
                   .titles = {{"images/monkeyText.png", 496, 94}},
                   .music = "sounds/ambience2.ogg",
                   .channels = 12,
                   .tick = 100,
                   .record = {&core::Gamedata::monkeyHigh, &core::Gamedata::monkeyHighName},
                   .coinsChannel = 9,
                   .build =
                       [this] {
                         if (testGameSetup().pads) pads_.build(testGameSetup().padOptions);
                       },
                   .cleanUp = [this] { pads_.hide(); }});
    if (testGameSetup().pads) pads_.arm();
    if (testGameSetup().onEnter) testGameSetup().onEnter(*this);
  }
  void give(int n) { addPoints(n); }
  arcade::DirectionPads pads_{*this};
};

}  // namespace

TestGameSetup& testGameSetup() {
  static TestGameSetup s;
  return s;
}

void givePoints(eng::Scene* scene, int n) {
  if (auto* g = dynamic_cast<TestGame*>(scene)) g->give(n);
}

arcade::DirectionPads* testPads(eng::Scene* scene) {
  auto* g = dynamic_cast<TestGame*>(scene);
  return g ? &g->pads_ : nullptr;
}

}  // namespace arcade_test

ENG_REGISTER_SCENE("arcadeTestGame", arcade_test::TestGame);
