// The board's options widget in the bottom-left button place: a pop-out plate with settings, help
// and about; the settings panel with quit, restart and the volume held up or down; the quit and
// restart plaques; the help page with its eight topics and the about page with its four links.
// While it is busy the board's pyramid and treasure icon take no taps.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/events.h"
#include "engine/scene.h"

namespace board {

struct OptionsHooks {
  // The pyramid stops or starts taking taps, with `statsButton` and `stoneWheel2` swapped.
  std::function<void(bool on)> pyramidTaps;
  std::function<void()> click;               // "sounds/click.ogg" on a free channel
  std::function<void(int channel)> hold;     // "sounds/hold.ogg" on channel 6 or 7
  std::function<void()> quit;                // yes on the quit plaque
  std::function<void()> restart;             // yes on the restart plaque
  std::function<void()> removeMapFinger;     // the restart plaque opens
  std::function<void(double alpha)> firstTickAlpha;  // the settings panel dims the first tick
  double tickAlpha = 0.9;                    // the pyramid's tick alpha
  bool hasTicks = false;                     // `level` above 1
};

class OptionsWidget {
 public:
  // Builds the zones, plaques and pages in `scene`'s view (hidden) and arms the widget.
  void build(eng::Scene& scene, OptionsHooks hooks);
  // Takes the widget's listener off the shared display's piece (the board's clean-up).
  void release();
  // The widget is busy: the pyramid and the treasure icon ignore taps.
  bool busy() const { return busy_; }
  // The widget takes presses (the host speech and the statistics panel stop it).
  void setEnabled(bool on) { enabled_ = on; }
  // The shade, shared with the statistics panel.
  eng::Ref<eng::Rect> shade;
  // Help texts, by topic 2 to 9.
  static const std::vector<std::pair<std::string, std::string>>& topics();
  static const std::string& credits();

 private:
  void press();
  void openPopout();
  void closePopout(bool forPage);
  void openPanel();
  void closePanel(double toX, double toY);
  void showZones(const std::vector<eng::Ref<eng::Circle>>& zones, bool on);
  void openPlaque(bool restart);
  void answerNo();
  void openHelp();
  void showTopicList(bool on);
  void openTopic(int topic);
  void closeHelp();
  void openAbout();
  void closeAbout();
  eng::Ref<eng::Circle> zone(double r, double x, double y, double alpha, const std::string& name);

  eng::Scene* scene_ = nullptr;
  OptionsHooks hooks_;
  bool busy_ = false, enabled_ = true, popOut_ = false, panelOut_ = false, pageOpen_ = false;
  int holding_ = 0;  // +1 up, -1 down
  eng::Ref<eng::Circle> settingsZone_, helpZone_, aboutZone_, quitZone_, restartZone_, upZone_, downZone_;
  eng::Ref<eng::Group> plaque_;
  eng::Ref<eng::Text> plaqueText_;
  eng::Ref<eng::RoundedRect> yes_, no_;
  bool restartPlaque_ = false;
  eng::Ref<eng::Image> helpPlaque_, listClose_, topicClose_;
  eng::Ref<eng::Text> title_, topicText_, creditsText_;
  std::vector<eng::Ref<eng::Text>> listTitles_;
  std::vector<eng::Ref<eng::Image>> marks_;
  std::vector<eng::Ref<eng::RoundedRect>> topicZones_;
  std::vector<eng::Ref<eng::Image>> links_;
  eng::Ref<eng::Image> aboutClose_;
};

}  // namespace board
