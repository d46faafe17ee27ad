/*
 * Thin adapters over the app's scheduler, network and system services; a probe named by its caller
 * gets its host and time-out here, then goes through the probe by host.
 */
#include "core/platform.h"

#include "build_settings.h"
#include "engine/app.h"

namespace core {

// Fires once. The wrapper drops the scheduler's int argument, which `fn` does not take.
eng::TimerHandle appTimer(double ms, std::function<void()> fn) {
  return eng::TimerHandle(eng::app().scheduler().add(ms, 1, [fn = std::move(fn)](int) { fn(); }));
}

int probeTimeoutMs(ProbeFor caller) {
  switch (caller) {
    case ProbeFor::menu:
    case ProbeFor::shop:
      return 4000;
    case ProbeFor::pyramidResults:
      return 3000;
    case ProbeFor::firstBuild:
    case ProbeFor::island:
    case ProbeFor::gameOver:
    case ProbeFor::twitterPost:
      break;
  }
  // Reached by the callers that break above, and by a value the switch does not list.
  return 2000;
}

std::string probeHost(ProbeFor caller) {
  return caller == ProbeFor::twitterPost ? settings::twitterProbeHost : settings::probeHost;
}

eng::NetHandle internetProbe(const std::string& host, int timeoutMs, std::function<void(bool online)> done) {
  return eng::app().net().probe(host, 80, timeoutMs, std::move(done));
}

eng::NetHandle internetProbe(ProbeFor caller, std::function<void(bool online)> done) {
  return internetProbe(probeHost(caller), probeTimeoutMs(caller), std::move(done));
}

DeviceInfo deviceInfo(eng::App& app) {
  DeviceInfo d;
  d.dpi = app.system().dpi();
  std::tie(d.pixelWidth, d.pixelHeight) = app.system().pixelSize();
  d.country = app.system().localeCountry();
  return d;
}

}  // namespace core
