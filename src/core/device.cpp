#include "core/device.h"

#include "core/platform.h"
#include "engine/app.h"
#include "engine/input.h"

namespace core {

Device::Device(eng::App& app)
    : app_(app),
      back_([this] { key_.remove(); },
            [this] {
              quit_ = true;
              quitApp();
            }) {}

Device::~Device() {
  key_.remove();
  system_.remove();
}

void Device::install() {
  key_ = app_.input().onKey([this](const eng::KeyEvent& e) {
    if (e.key != "back" || !e.down) return false;
    // The app never leaves on the key by itself. The press still goes on to the scene's own
    // back-key listener (the menu's world table closes on it).
    back_.press();
    return false;
  });
  system_ = app_.input().onSystem([this](eng::SystemEvent e) {
    if (e == eng::SystemEvent::suspend) suspend();
    else if (e == eng::SystemEvent::resume) resume();
  });
}

void Device::suspend() {
  if (!pauseGame) return;
  app_.system().setImmersive(false);
  pauseGame();
}

void Device::resume() {
  if (!resumeGame) return;
  app_.system().setImmersive(true);
  resumeGame();
}

void quitApp() {
  if (!eng::hasApp()) return;
  // The rest runs in the frame's timer step rather than inside the touch or key handler that
  // asked for it: removing the scenes may destroy the scene whose handler is running.
  appTimer(0, [] {
    eng::App& app = eng::app();
    app.physics().stop();
    app.net().cancelAll();
    app.system().setKeepAwake(false);
    app.system().setStatusBarHidden(false);
    app.scenes().removeAll();
    app.system().requestExit();
  });
}

namespace {
std::unique_ptr<Device>& theDevice() {
  static std::unique_ptr<Device> d;
  return d;
}
}  // namespace

Device* device() { return theDevice().get(); }

void installDevice(eng::App& app) {
  theDevice().reset();
  QuitAppExit::unload();
  theDevice() = std::make_unique<Device>(app);
  theDevice()->install();
}

void releaseDevice() { theDevice().reset(); }

}  // namespace core
