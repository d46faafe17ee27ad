// Every program-wide module lives no longer than the app that built it: when the program starts
// the game again in the same process (a restart), the new app finds none of them loaded, instead
// of meeting pieces of a stage that is gone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/Qmark.h"
#include "core/Stats.h"
#include "core/hint.h"
#include "core/jackpot.h"
#include "core/world.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

class AppEndBackdrop : public eng::Scene {
 public:
  void show() override {
    view().image("images/backdrop1.png", {.w = 1425, .h = 1070, .x = app().contentWidth() / 2,
                                          .y = app().contentHeight() / 2});
  }
};

}  // namespace

ENG_REGISTER_SCENE("appEndBackdrop", AppEndBackdrop);

TEST(ModulesEndWithTheirApp, EveryLoadedModuleGoesWithTheAppThatBuiltIt) {
  struct Case {
    const char* name;
    std::function<void()> load;
    std::function<bool()> loaded;
  } cases[] = {
      {"hint", [] { core::hint::load().map(); }, [] { return core::hint::loaded(); }},
      {"Qmark", [] { core::Qmark::load(); }, [] { return core::Qmark::loaded(); }},
      {"Stats", [] { core::Stats::load(); }, [] { return core::Stats::loaded(); }},
      {"world", [] { core::world::load(); }, [] { return core::world::loaded(); }},
      {"jackpot", [] { core::jackpot::load().showJackpot(); }, [] { return core::jackpot::loaded(); }},
  };
  for (const auto& c : cases) {
    {
      Harness first;
      first.enter("appEndBackdrop");
      c.load();
      ASSERT_TRUE(c.loaded()) << c.name;
    }
    EXPECT_FALSE(c.loaded()) << c.name << " outlived its app";
  }
}
