// The game's start-up on a headless app over a test resource directory, with a scripted network
// and a system interface that records what it was asked.
#pragma once
#include <deque>

#include "core/device.h"
#include "core/platform.h"
#include "core/startup.h"
#include "fixture.h"
#include "support/harness.h"

namespace coretest {

// Probes wait until the test answers them; downloads are recorded and fail.
struct ScriptedNet : core::Net {
  struct Probe {
    std::string host;
    int port;
    int timeoutMs;
    std::function<void(bool)> done;
  };
  std::deque<Probe> probes;
  std::vector<std::pair<std::string, std::string>> downloads;

  void probe(const std::string& host, int port, int timeoutMs, std::function<void(bool)> done) override {
    probes.push_back({host, port, timeoutMs, std::move(done)});
  }
  void download(const std::string& url, const std::string& doc, std::function<void(bool)> done) override {
    downloads.emplace_back(url, doc);
    if (done) done(false);
  }
  void answer(bool online) {
    ASSERT_FALSE(probes.empty()) << "no probe waits for an answer";
    auto p = std::move(probes.front());
    probes.pop_front();
    p.done(online);
  }
};

struct RecordingSystem : core::System {
  std::vector<std::string>* calls;
  core::DeviceInfo info;
  explicit RecordingSystem(std::vector<std::string>* c) : calls(c) {}
  void setImmersive(bool on) override { calls->push_back(on ? "immersive" : "normal"); }
  void setMultitouch(bool on) override { calls->push_back(on ? "multitouch" : "singletouch"); }
  void setIdleTimer(bool on) override { calls->push_back(on ? "idleTimerOn" : "idleTimerOff"); }
  void setStatusBarHidden(bool hidden) override { calls->push_back(hidden ? "statusBarHidden" : "statusBarDefault"); }
  core::DeviceInfo deviceInfo() override { return info; }
  void exitApp() override {
    calls->push_back("exit");
    eng::app().requestExit();
  }
};

struct AppDirs : Dirs {
  std::unique_ptr<testing_support::Harness> h;
  std::shared_ptr<ScriptedNet> net;
  std::shared_ptr<RecordingSystem> sys;
  std::vector<std::string> calls;

  void SetUp() override {
    Dirs::SetUp();
    fs::copy_file("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", res / "Helsinki.otf");
    writePicture(res / "images/messagePlaque.jpg");
    h = std::make_unique<testing_support::Harness>(testing_support::HarnessOptions{.resourceDir = res});
    docs = h->docs();
    files = std::make_unique<eng::Files>(res, docs);
    net = std::make_shared<ScriptedNet>();
    sys = std::make_shared<RecordingSystem>(&calls);
    sys->info.country = "GB";
    core::platform().net = net;
    core::platform().system = sys;
  }
  void TearDown() override {
    core::releaseDevice();
    core::platform() = {};
    core::pauseGame = nullptr;
    core::resumeGame = nullptr;
    h.reset();
    Dirs::TearDown();
  }

  eng::App& app() { return h->app(); }
  std::string scene() { return h->scene(); }
  void start() { h->startGame(); }
  // A first start answered offline and run to the logo screen.
  void firstStartToLogo(bool online = false) {
    start();
    net->answer(online);
    h->advance(core::firstBuildWaitMs + 100);
  }

  static void writePicture(const fs::path& p);
};

}  // namespace coretest
