// The platform services start-up prepares for every scene: the network facility (connectivity
// probe and downloads) and the system interface. Both are interfaces, so that tests script them
// and the desktop and device builds supply their own.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/timer.h"

namespace core {

// A timer of the app itself, for services that belong to no scene: scene changes leave it
// running, and it dies with the app. Cancel it through the handle.
eng::TimerHandle appTimer(double ms, std::function<void()> fn);

// What the device reports about itself.
struct DeviceInfo {
  std::optional<double> dpi;  // approximate screen density, when the device reports one
  int pixelWidth = 0, pixelHeight = 0;
  std::string country;  // the locale's country code ("GB"), empty when unknown
};

class Net {
 public:
  virtual ~Net() = default;
  // Tries a TCP connection to host:port. `done(online)` runs later on the game thread, when the
  // connection is made (true) or has failed or timed out (false); the caller goes on meanwhile.
  virtual void probe(const std::string& host, int port, int timeoutMs, std::function<void(bool)> done) = 0;
  // HTTP GET of `url` written to the documents file `docName`; `done(ok)` runs later.
  virtual void download(const std::string& url, const std::string& docName, std::function<void(bool)> done) = 0;
};

class System {
 public:
  virtual ~System() = default;
  // Sticky immersive full screen (true) or the normal system interface (false).
  virtual void setImmersive(bool) {}
  virtual void setMultitouch(bool) {}
  // The idle timer lets the screen sleep; start-up switches it off.
  virtual void setIdleTimer(bool) {}
  virtual void setStatusBarHidden(bool) {}
  virtual DeviceInfo deviceInfo();
  // Asks the system to end the app.
  virtual void exitApp();
};

// A network that is never online: every probe answers false after its time-out, on the frame
// clock, and every download fails. Used until a real transport is installed.
class OfflineNet : public Net {
 public:
  void probe(const std::string& host, int port, int timeoutMs, std::function<void(bool)> done) override;
  void download(const std::string& url, const std::string& docName, std::function<void(bool)> done) override;
};

// The handles start-up prepares and quitting releases. Tests may install their own before
// start-up; whatever is empty then gets the default.
struct Platform {
  std::shared_ptr<Net> net;
  std::shared_ptr<System> system;
};
Platform& platform();

// The connectivity test before a network feature: a TCP connection to port 80 of `host` with
// the caller's time-out (2 to 4 seconds). Offline when no network facility is prepared.
void internetProbe(const std::string& host, int timeoutMs, std::function<void(bool online)> done);

}  // namespace core
