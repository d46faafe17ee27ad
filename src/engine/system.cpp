/*
 * Connects the engine to the desktop it runs on: links, screen facts and the locale's country. A
 * link passes from openUrl through linkAllowed to the launcher, by default spawnDetached, and is
 * recorded once it was handed over, or at once when opening is switched off. Screen queries ask
 * SDL until setScreen has been called, and from then on return its values.
 */
#include "engine/system.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/log.h"

namespace eng {

bool spawnDetached(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  // Everything the children need is made before the fork: after it only async-signal-safe calls.
  std::vector<char*> argv;
  // The pointers borrow the strings in args, so args must stay unchanged until the exec. execvp
  // finds the end of the list by the null.
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFd[2];
  if (pipe2(pipeFd, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(pipeFd[0]);
    close(pipeFd[1]);
    return false;
  }
  if (child == 0) {
    close(pipeFd[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      execvp(argv[0], argv.data());
    }
    // Only reached when the program could not be started: tell the waiting parent.
    if (grandchild <= 0) {
      int err = errno;
      ssize_t unused = write(pipeFd[1], &err, sizeof err);
      (void)unused;
    }
    _exit(grandchild == 0 ? 127 : 0);
  }
  // The parent must drop its own write end, or the read below would never see the end of the pipe.
  close(pipeFd[1]);
  int status = 0;
  // The child exits right after its own fork, so this wait is short and reaps it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec; an error number arrives when the exec failed.
  int err = 0;
  ssize_t n;
  do {
    n = read(pipeFd[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(pipeFd[0]);
  return n == 0;
}

System::System(bool openLinks, std::function<void()> exitRequest)
    : openLinks_(openLinks), exit_(std::move(exitRequest)), launcher_(spawnDetached) {}

bool System::linkAllowed(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (auto& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::string rest = url.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  if (scheme != "http" && scheme != "https") return false;
  // A web address names a host.
  if (rest.size() < 3 || rest.compare(0, 2, "//") != 0) return false;
  char first = rest[2];
  return first != '/' && first != '?' && first != '#';
}

bool System::openUrl(const std::string& url) {
  if (!linkAllowed(url)) {
    logWarn("refused to open a link that is not http, https or mailto");
    return false;
  }
  if (openLinks_ && !(launcher_ && launcher_({"xdg-open", url}))) {
    logWarn("could not open " + url);
    return false;
  }
  opened_.push_back(url);
  return true;
}

void System::setScreen(std::optional<double> dpi, int pixelWidth, int pixelHeight) {
  screenSet_ = true;
  dpi_ = dpi;
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
}

std::optional<double> System::dpi() const {
  // Once setScreen was called, an empty density is an answer too: SDL is not asked instead.
  if (screenSet_) return dpi_;
  float d = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &d, nullptr, nullptr) == 0 && d > 0) return d;
  return std::nullopt;
}

std::pair<int, int> System::pixelSize() const {
  if (screenSet_) return {pixelW_, pixelH_};
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
  return {0, 0};
}

std::string System::countryOfLocale(const std::string& locale) {
  // language[_TERRITORY][.codeset][@modifier]
  auto us = locale.find('_');
  if (us == std::string::npos) return "";
  std::string territory;
  // Letters are taken up to the first other character, so "en_gb.UTF-8" gives "GB" and "es_419"
  // gives "".
  for (size_t i = us + 1; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    territory += char(std::toupper(static_cast<unsigned char>(locale[i])));
  return territory.size() == 2 ? territory : "";
}

std::string System::localeCountry() const {
  for (const char* var : {"LC_ALL", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is set and not empty decides: LC_ALL=C gives "" even when LANG names
    // a country.
    if (v && *v) return countryOfLocale(v);
  }
  return "";
}

}  // namespace eng
