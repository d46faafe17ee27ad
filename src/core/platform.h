// Services of the game core that belong to no scene: timers of the app itself, the
// connectivity probe with its callers' time-outs, and what the device reports.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/net.h"
#include "engine/timer.h"

namespace eng {
class App;
}

namespace core {

// A timer of the app itself: scene changes leave it running, and it dies with the app.
eng::TimerHandle appTimer(double ms, std::function<void()> fn);

// The scenes and steps that probe the network before a network feature.
enum class ProbeFor { firstBuild, island, menu, pyramidResults, gameOver, shop, twitterPost };
int probeTimeoutMs(ProbeFor caller);
// The general web host, or the Twitter host before a post (settings of the build).
std::string probeHost(ProbeFor caller);

// The connectivity test: a TCP connection to port 80 of the host within the time-out. The
// caller goes on at once; `done(online)` runs on a later frame when the connection is made or
// has failed or timed out. Cancel the handle in the caller's clean-up.
eng::NetHandle internetProbe(const std::string& host, int timeoutMs, std::function<void(bool online)> done);
eng::NetHandle internetProbe(ProbeFor caller, std::function<void(bool online)> done);

// What the device reports that the first build needs.
struct DeviceInfo {
  std::optional<double> dpi;  // approximate screen density, when the device reports one
  int pixelWidth = 0, pixelHeight = 0;
  std::string country;  // the locale's country code ("GB"), empty when unknown
};
DeviceInfo deviceInfo(eng::App& app);

}  // namespace core
