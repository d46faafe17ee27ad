// The game's start-up on a headless app over a test resource directory, with the app's scripted
// network.
#pragma once
#include "core/device.h"
#include "core/platform.h"
#include "core/startup.h"
#include "fixture.h"
#include "support/harness.h"

namespace coretest {

struct AppDirs : Dirs {
  std::unique_ptr<testing_support::Harness> h;

  void SetUp() override {
    Dirs::SetUp();
    fs::copy_file("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", res / "Helsinki.otf");
    writePicture(res / "images/messagePlaque.jpg");
    // Start-up ends at the logo screen, which opens these.
    for (const char* f : {"images/logoScreen.png", "images/wizard.png", "images/LogoTamberlin.png",
                          "images/greenStar.png", "images/puzzleFrame5.png", "images/updatesText.png",
                          "images/updatesBox.png", "images/closeBox.png", "sounds/logoSound.ogg", "sounds/chink.ogg",
                          "sounds/click.ogg"}) {
      fs::create_directories((res / f).parent_path());
      fs::copy_file(fs::path(PALVIRON_RES_DIR) / f, res / f, fs::copy_options::overwrite_existing);
    }
    h = std::make_unique<testing_support::Harness>(testing_support::HarnessOptions{.resourceDir = res});
    docs = h->docs();
    files = std::make_unique<eng::Files>(res, docs);
  }
  void TearDown() override {
    core::releaseDevice();
    core::pauseGame = nullptr;
    core::resumeGame = nullptr;
    h.reset();
    Dirs::TearDown();
  }

  void flushSaves() const override {
    Dirs::flushSaves();
    if (h) h->app().files().flush();
  }
  eng::App& app() { return h->app(); }
  eng::ScriptedTransport& net() { return *app().net().scripted(); }
  std::string scene() { return h->scene(); }
  void start() { h->startGame(); }
  // A first start run to the logo screen, its probe answered at once.
  void firstStartToLogo(bool online = false) {
    net().setOnline(online);
    start();
    h->advance(core::firstBuildWaitMs + 100);
  }

  static void writePicture(const fs::path& p);
};

}  // namespace coretest
