// The app-wide device events: the back key (quit dialog and quitting) and the system's
// suspend and resume, passed to the hooks of the scene on screen.
#pragma once
#include <functional>
#include <memory>

#include "core/QuitAppExit.h"
#include "engine/events.h"

namespace eng {
class App;
}

namespace core {

// Installed by the scene on screen, cleared when it leaves; empty otherwise.
inline std::function<void()> pauseGame;
inline std::function<void()> resumeGame;

class Device {
 public:
  explicit Device(eng::App& app);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The back-key listener and the suspend and resume listener.
  void install();
  QuitOpener::State backState() const { return back_.state(); }
  // The one opener of the quit dialog: the menu's quit button presses it too, so that a back key
  // while the button's dialog is up quits at once.
  QuitOpener& quitOpener() { return back_; }
  bool quitting() const { return quit_; }

 private:
  void suspend();
  void resume();

  eng::App& app_;
  eng::Subscription key_, system_;
  QuitOpener back_;
  bool quit_ = false;
};

// Ends the app: releases the platform services, lets the screen sleep again, restores the
// status bar, removes all scenes and asks the system to end the app, in the timer step of the
// current frame. Saves nothing.
void quitApp();

// The device-event handler start-up installed, while the app runs.
Device* device();
void installDevice(eng::App& app);
void releaseDevice();

}  // namespace core
