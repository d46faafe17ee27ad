#include "core/platform.h"

#include <cstdlib>

#include "engine/app.h"
#include "engine/log.h"

namespace core {

DeviceInfo System::deviceInfo() {
  DeviceInfo d;
  if (eng::hasApp()) {
    d.pixelWidth = eng::app().options().screenWidth;
    d.pixelHeight = eng::app().options().screenHeight;
  }
  // The locale's country from the environment ("en_GB.UTF-8" gives "GB").
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    auto u = s.find('_');
    if (u != std::string::npos && s.size() >= u + 3) d.country = s.substr(u + 1, 2);
    break;
  }
  return d;
}

void System::exitApp() {
  if (eng::hasApp()) eng::app().requestExit();
}

eng::TimerHandle appTimer(double ms, std::function<void()> fn) {
  return eng::TimerHandle(eng::app().scheduler().add(ms, 1, [fn = std::move(fn)](int) { fn(); }));
}

void OfflineNet::probe(const std::string&, int, int timeoutMs, std::function<void(bool)> done) {
  appTimer(timeoutMs, [done = std::move(done)] { done(false); });
}

void OfflineNet::download(const std::string& url, const std::string&, std::function<void(bool)> done) {
  eng::logInfo("offline: no download of " + url);
  appTimer(0, [done = std::move(done)] {
    if (done) done(false);
  });
}

Platform& platform() {
  static Platform p;
  return p;
}

void internetProbe(const std::string& host, int timeoutMs, std::function<void(bool online)> done) {
  auto net = platform().net;
  if (!net) net = std::make_shared<OfflineNet>();
  net->probe(host, 80, timeoutMs, std::move(done));
}

}  // namespace core
