// `menu`: the main menu, one scene of sliding pages over one backdrop. Its parts are split by
// page: the entry, the page frame and the back key (menu.cpp), the contestants page, the name
// keyboard and the play panel (contestants.cpp), the local and world scores (scores.cpp), the
// bonus games and the word-search picker (bonus.cpp), and help, about, statistics, volume and
// quit (extras.cpp).
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/QuitAppExit.h"
#include "core/sceneframe.h"
#include "core/volume.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/net.h"

namespace frontend {

// A touch zone that answers only while armed; a disarmed zone lets the touch through.
struct Zone {
  eng::Ref<eng::Rect> rect;
  bool armed = false;
  void arm(bool on) { armed = on; }
  void show(bool on) {
    if (rect) rect->isVisible = on;
  }
};

// A button picture with its lit twin.
struct Lamp {
  eng::Ref<eng::Image> off, on;
  void lit(bool l) {
    if (off) off->isVisible = !l;
    if (on) on->isVisible = l;
  }
  bool isLit() const { return on && on->isVisible; }
};

class Menu : public core::GameScene {
 public:
  Menu();
  void show() override;
  void hide() override;

  // Timings the tests read.
  static constexpr double kSlideMs = 500;

 private:
  // ----- menu.cpp: entry, page frame, clean-up
  void buildScreen();
  void buildColumns();
  // Makes the zone `z` (a member: its armed flag is read at every touch).
  void zone(Zone& z, eng::Group& parent, double w, double h, double x, double y, const std::string& name,
            eng::Phase phase, std::function<void()> fn);
  Lamp lamp(eng::Group& parent, const std::string& file, double x, double y, double w = 259, double h = 125);
  void slide(const eng::Ref<eng::DisplayObject>& obj, std::optional<double> x, std::optional<double> y,
             double ms = kSlideMs, eng::Ease ease = eng::Ease::linear, std::function<void()> done = {});
  void closePages();
  void openContestants();
  void recountAsked();
  void menuRemVar();
  void clickCh2();
  int highestFlaggedSlot() const;
  void setNameZones(bool on);
  void rightColumnHome();
  void rightColumnAway();
  bool onKeyEvent(const eng::KeyEvent& e);  // the back key

  // ----- contestants.cpp
  void buildContestants();
  void buildKeyboard();
  void buildPlayPanel();
  void drawNames();
  void toggleSlot(int slot);
  void updateSelectionButtons();
  void openKeyboard(int slot, bool firstStart);
  void typeKey(char c);
  void typeSpace();
  void typeBackspace();
  void typeOk();
  void panelDown(bool bounce);
  void panelUp();
  bool panelStandsDown() const;
  bool panelAboveRest() const;
  double panelDownY() const;
  double panelRestY() const;
  void changeDifficulty(int by);
  void showDifficulty();
  void playTapped();
  void blinkCursor();

  // ----- scores.cpp
  void buildScores();
  bool mergeScores();
  void drawTables();
  void startWorld(bool online);
  void insertTable();
  void openScores();
  void showTable(int table);
  void showNewScores();
  void closeWorldTable();
  void showNoConnection();

  // ----- bonus.cpp
  void buildBonus();
  void readTitles();
  void openBonusPage();
  void bonusTapped(int slot);
  void startBonusGame();
  void clearBonusMarks();
  void openPicker();
  void pickerTapped(int tile);

  // ----- extras.cpp
  void buildHelp();
  void buildAbout();
  void buildStats();
  void buildVolume();
  void openHelp();
  void topicTapped(int topic);
  void topicBack();
  void openAbout();
  void openStats();
  void drawPips();
  void volumeFrame();
  void exitTouched();

  // ----- state of one visit
  double w_ = 0, h_ = 0, raise_ = 0;
  bool online_ = false, probeAnswered_ = false;
  eng::NetHandle probe_;
  int selectedCount_ = 0;
  std::array<bool, 5> selected_{};  // slots 1..4
  int editSlot_ = 0;
  int lastPyramid_ = 1;
  bool contestantsOpen_ = true, scoresOpen_ = false, helpOpen_ = false, aboutOpen_ = false, bonusOpen_ = false,
       pickerOpen_ = false, statsOpen_ = false;
  bool pickerJustClosed_ = false;
  int shownTable_ = 0;  // 1 easy, 2 medium, 3 hard, 4 world; 0 none
  bool scoreEntered_ = false;
  bool handingOver_ = false;
  eng::Sound backSound_, clickSound_, palviron_;

  // The backdrop and the world table's frame.
  eng::Ref<eng::Image> backdrop_, frame_, backTable_;

  // Columns and their buttons.
  eng::Ref<eng::Group> leftCol_, rightCol_, tableCol_;
  Lamp mainLamp_, scoresLamp_, helpLamp_, aboutLamp_, statsLamp_, diffLamp_, bonusLamp_;
  std::array<Lamp, 5> tableLamp_;  // 1..4
  Zone mainZone_, scoresZone_, helpZone_, aboutZone_, statsZone_, bonusZone_, quitZone_;
  std::array<Zone, 5> tableZone_;
  eng::Ref<eng::Image> loadingSign_, noWifiSign_;
  bool worldArmed_ = false, worldUnavailable_ = false;

  // Contestants page and keyboard.
  eng::Ref<eng::Group> contestants_;
  std::array<eng::Ref<eng::Image>, 5> markOn_;
  std::array<eng::Ref<eng::Text>, 5> nameText_;
  std::array<Zone, 5> nameZone_, editZone_;
  eng::Ref<eng::Group> keyboard_;
  std::vector<Zone> keyZones_;
  Zone spaceZone_, backSpaceZone_, okZone_;
  eng::Ref<eng::Image> cursor_;
  eng::TweenHandle blinkOut_, blinkIn_;
  std::vector<eng::Ref<eng::Text>> typedGlyphs_;
  std::string typed_;
  double cursorOffset_ = 1;
  bool keyboardOpen_ = false;

  // Play panel and difficulty.
  eng::Ref<eng::Group> playPanel_;
  eng::Ref<eng::Image> playUnlit_, playLit_;
  Zone playZone_;
  eng::TweenHandle panelMove_;
  std::array<eng::Ref<eng::Text>, 4> diffLabel_;  // 1..3
  Zone diffLeft_, diffRight_;
  bool diffEnabled_ = false;
  bool playTaken_ = false;

  // Scores.
  std::array<eng::Ref<eng::Group>, 4> localTable_;  // 1..3
  eng::Ref<eng::Image> worldPanel_;
  bool worldStarted_ = false, worldLoaded_ = false;
  eng::Ref<eng::Group> worldTable_;
  eng::Subscription backKey_;
  bool backKeySeen_ = false;
  bool firstStart_ = false;  // `new` as the entry found it

  // Bonus page and picker.
  eng::Ref<eng::Group> bonusPage_, picker_;
  std::array<eng::Ref<eng::Image>, 6> bonusPadlock_;
  std::array<Zone, 6> bonusZone5_;
  int bonusGame_ = 0;
  std::array<int, 4> wsTotal_{};  // the word searches of each difficulty, 1..3
  std::vector<std::string> titles_;
  std::vector<eng::Ref<eng::Text>> titleText_;
  std::array<eng::Ref<eng::Image>, 9> tilePadlock_;
  std::array<Zone, 9> tileZone_;
  int pickerFirst_ = 1;

  // Help, about, statistics.
  eng::Ref<eng::Group> helpPage_, aboutPage_;
  std::array<eng::Ref<eng::Image>, 6> topicPlaque_;  // 1..5
  std::array<Zone, 6> topicZone_;                    // 1..4 topics, 5 back
  std::array<eng::Ref<eng::Text>, 5> topicText_;
  std::array<double, 5> topicRowY_{};
  Zone fbZone_, websiteZone_, emailZone_, twitterZone_;
  eng::Ref<eng::Image> statsPanel_;

  // Volume.
  std::optional<core::Volume> volume_;
  std::array<eng::Ref<eng::Image>, 14> pips_;
  bool plusHeld_ = false, minusHeld_ = false;
  Zone plusZone_, minusZone_;

  // Quit.
  core::QuitOpener quit_;
};

}  // namespace frontend
