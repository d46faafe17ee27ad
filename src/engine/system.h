// The device around the game: links opened in the system, the screen's density and size, the
// locale's country, the system interface and the request to end the app.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class System {
 public:
  // Starts a program with these arguments (argv[0] is the program); true when it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // `openLinks`: really open links (the window build); otherwise they are only recorded.
  System(bool openLinks, std::function<void()> exitRequest);

  // Only http, https and mailto addresses, without blanks or control characters, are opened.
  static bool linkAllowed(const std::string& url);
  // Opens a web, store or e-mail link with the desktop's opener ("xdg-open URL"), started
  // without a shell. False when the link is refused or could not be handed over.
  bool openUrl(const std::string& url);
  // Every link handed over (headless: every link that would have been), oldest first.
  const std::vector<std::string>& openedUrls() const { return opened_; }
  // Tests: stands in for starting the opener.
  void setLauncher(Launcher l) { launcher_ = std::move(l); }
  void setOpenLinks(bool open) { openLinks_ = open; }

  // The screen's approximate density in dots per inch, when the device reports one.
  std::optional<double> dpi() const;
  // The screen's size in pixels.
  std::pair<int, int> pixelSize() const;
  // Headless runs and tests: the device's screen (a window build asks SDL instead).
  void setScreen(std::optional<double> dpi, int pixelWidth, int pixelHeight);

  // The country of the locale in LC_ALL, else LANG ("en_GB.UTF-8" gives "GB"); "" when none.
  std::string localeCountry() const;
  static std::string countryOfLocale(const std::string& locale);

  // The system interface. The desktop accepts these and does nothing with them.
  void setImmersive(bool on) { immersive_ = on; }
  bool immersive() const { return immersive_; }
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  bool statusBarHidden() const { return statusBarHidden_; }
  void setKeepAwake(bool on) { keepAwake_ = on; }
  bool keepAwake() const { return keepAwake_; }
  void setMultitouch(bool on) { multitouch_ = on; }
  bool multitouch() const { return multitouch_; }

  void requestExit() {
    if (exit_) exit_();
  }

 private:
  bool openLinks_;
  std::function<void()> exit_;
  Launcher launcher_;
  std::vector<std::string> opened_;
  bool screenSet_ = false;
  std::optional<double> dpi_;
  int pixelW_ = 0, pixelH_ = 0;
  bool immersive_ = false, statusBarHidden_ = false, keepAwake_ = false, multitouch_ = false;
};

// Starts a program without a shell and without waiting for it (a detached grandchild, so no
// zombie is left). True when the program was found and started.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace eng
